/*
 * Tests how a building travels between its three forms: the TBuilding value, the JSON text of a
 * file and the texts of the input window. Round trips start from the default building and from a
 * deliberately awkward one and compare exactly. The refusal tests damage a good document or
 * building in one place and look for the key in the message, so that the damage is the sole cause.
 * The last group works on real files in a scratch folder and checks what a save leaves behind,
 * also when it fails. MessageOf turns an expected TUserError into text for these checks.
 */
#include "buildingfile/BuildingFile.h"

#include "engine/CheckAndCalculate.h"
#include "engine/CheckLogLines.h"
#include "engine/InputDescriptions.h"
#include "engine/InputTexts.h"
#include "engine/UserError.h"
#include "platform/Files.h"
#include "tests/support/FileText.h"
#include "tests/support/ScratchFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace fs = std::filesystem;
using Json = nlohmann::json;
using ::testing::HasSubstr;

namespace {

// A building that differs from the defaults in every choice and has values
// whose shortest texts are awkward (0.1 + 0.2, negative zero, exponents).
TBuilding OddBuilding() {
    TBuilding b;
    b.Breadth = 40;
    b.Depth = 20.25;
    // As a double the sum is 0.30000000000000004, so a writer that rounds to fewer than 17
    // significant digits changes it.
    b.Height = 0.1 + 0.2;
    // Negative zero compares equal to zero as a double, so a lost sign shows up in the comparison
    // of texts, not of values.
    b.HeightOfReduction = -0.0;
    b.Hb = 1e-7;
    b.StructureType = TStructureType::RC;
    b.BuildingShape = TBuildingShape::Circular;
    b.ZoneType = TZoneType::Edge;
    b.TopographicMultiplier = 1.0 / 3.0;
    b.Mh = 123456789.125;
    b.WindDirection = -30;
    b.ReturnPeriod = TReturnPeriod::TenYears;
    b.Nx = 0.5;
    b.Ny = 2.5e-3;
    b.CornerType = TCornerType::Rounded;
    b.CornerW = 1;
    b.CornerTheta = 45;
    // The largest finite double: a text rounded upwards would overflow when read back.
    b.CornerR = 1.7976931348623157e308;
    // Three levels are Ground, one floor and the Roof, the fewest a building may have. The roof
    // level is 4.2 + 3.6 = 7.8 m.
    b.Levels = {{4.2, 40, 20.25}, {3.6, 39.5, 20}, {0, 39, 19.5}};
    return b;
}

// Gives the message of a TUserError, or a marker that matches none of the expected texts when
// nothing is thrown. Another type of exception is not caught and fails the test by itself.
std::string MessageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const TUserError& e) {
        return e.what();
    }
    return "(nothing thrown)";
}

// Each test gets its own fixture object and with it its own scratch folder, so the files of one
// test cannot be seen by another.
class TempFolder : public ::testing::Test {
  protected:
    // File names without their folder, in whatever order the system lists them; the tests compare
    // against a single name, where order does not matter.
    std::vector<fs::path> Entries() const {
        std::vector<fs::path> e;
        for (const auto& entry : fs::directory_iterator(m_folder.Path()))
            e.push_back(entry.path().filename());
        return e;
    }
    TScratchFolder m_folder;
};

} // namespace

TEST(BuildingFile, DefaultBuildingIsTheInputWindowsWorkedExample) {
    const TBuilding b = DefaultBuilding();
    // An assertion rather than an expectation, because the lines below index the levels up to 67.
    ASSERT_EQ(b.Levels.size(), 68u); // Ground, 66 floors, Roof
    double height = 0;
    // Stops short of the Roof, whose floor height has nothing above it to carry. Adding 67 decimal
    // fractions gathers rounding errors, hence the tolerance on the sum.
    for (std::size_t i = 0; i + 1 < b.Levels.size(); ++i)
        height += b.Levels[i].FloorHeight;
    EXPECT_NEAR(height, 295.1, 1e-9);
    EXPECT_EQ(b.Levels.front().FloorHeight, 7.0);
    EXPECT_EQ(b.Levels[67].FloorHeight, 0.0);
    EXPECT_EQ(ChoiceText(b.StructureType), "Steel/Concrete");
    EXPECT_EQ(ChoiceText(b.BuildingShape), "Rectangular");
    EXPECT_EQ(ChoiceText(b.ZoneType), "Other");
    EXPECT_EQ(ChoiceText(b.CornerType), "No");
    EXPECT_EQ(YearsOf(b.ReturnPeriod), 1);
    EXPECT_EQ(b.Mh, 60396.5);
    EXPECT_EQ(b.Nx, 0.147);
    EXPECT_EQ(b.Ny, 0.159);
}

TEST(BuildingFile, JsonRoundTripKeepsEveryValueExactly) {
    for (const TBuilding& b : {DefaultBuilding(), OddBuilding()}) {
        const std::string text = BuildingToJson(b);
        // Two comparisons: the value must survive the trip, and writing it again must give the
        // same text, so that opening and saving a file leaves it unchanged.
        EXPECT_EQ(ParseBuildingJson(text), b) << text;
        EXPECT_EQ(BuildingToJson(ParseBuildingJson(text)), text);
    }
}

TEST(BuildingFile, JsonHasTheKeysInOrderAndOneLinePerLevel) {
    const std::string text = BuildingToJson(DefaultBuilding());
    const char* keys[] = {"format",
                          "version",
                          "breadth",
                          "depth",
                          "height",
                          "heightOfReduction",
                          "hb",
                          "structureType",
                          "buildingShape",
                          "zoneType",
                          "topographicMultiplier",
                          "mh",
                          "windDirection",
                          "returnPeriod",
                          "nx",
                          "ny",
                          "cornerType",
                          "cornerW",
                          "cornerTheta",
                          "cornerR",
                          "levels"};
    // Each search starts where the previous key was found. A key that stands earlier in the text
    // is then not found, which is how the order is tested.
    std::size_t at = 0;
    for (const char* key : keys) {
        // The closing quote and the colon belong to the search text; without them "height" would
        // also match "heightOfReduction".
        const std::string quoted = std::string(1, '"').append(key).append("\":");
        const std::size_t found = text.find(quoted, at);
        ASSERT_NE(found, std::string::npos) << key << " missing or out of order";
        at = found;
    }
    EXPECT_THAT(text, HasSubstr("\"format\": \"tavorel-building\",\n  \"version\": 1,"));
    // A whole number keeps its ".0", and a level takes one line with its keys in this order.
    EXPECT_THAT(text, HasSubstr("    { \"floorHeight\": 7.0, \"b\": 46.9, \"d\": 46.9 },\n"));
}

// Every key comes back, except the height: that is the roof level computed
// from the levels (4.2 + 3.6 m for the odd building), whatever the file held,
// and the window shows it as the calculation writes it.
TEST(BuildingFile, InputTextsRoundTripWithEitherSeparator) {
    const struct {
        TBuilding Building;
        double RoofLevel;
        std::string Shown;
    } cases[] = {{DefaultBuilding(), 295.1, "295.100"}, {OddBuilding(), 7.8, "7.800"}};
    for (char sep : {'.', ','}) {
        for (const auto& c : cases) {
            const TInputTexts t = BuildingToInputTexts(c.Building, sep);
            TBuilding expected = c.Building;
            // The height is the one value that may change: the odd building goes in with 0.1 + 0.2
            // and must come back with 7.8. The other values are compared as they were.
            expected.Height = c.RoofLevel;
            EXPECT_EQ(InputTextsToBuilding(t, sep), expected) << "separator " << sep;
            std::string shown = c.Shown;
            // The table holds the texts with a point; for the comma run "295.100" becomes
            // "295,100".
            std::replace(shown.begin(), shown.end(), '.', sep);
            EXPECT_EQ(t.Fields.at(TField::Height), shown);
        }
    }
}

TEST(BuildingFile, ChoiceTextsSelectTheWindowsListPositions) {
    // Positions count from 0 in the window's lists, while the file holds the item's text, or a
    // number for the return period. This pins the positions themselves, which a round trip alone
    // would not do.
    const TInputTexts t = BuildingToInputTexts(OddBuilding(), '.');
    EXPECT_EQ(t.Choices[static_cast<int>(TChoice::BuildingShape)], 1); // "Circular"
    EXPECT_EQ(t.Choices[static_cast<int>(TChoice::ZoneType)], 2);      // "Edge"
    EXPECT_EQ(t.Choices[static_cast<int>(TChoice::StructureType)], 0); // "RC Building"
    EXPECT_EQ(t.Choices[static_cast<int>(TChoice::ReturnPeriod)], 1);  // "10"
    EXPECT_EQ(t.Choices[static_cast<int>(TChoice::CornerType)], 2);    // "Rounded"
}

// Every item of every list the window offers is a choice a file can hold:
// it reads to that list position and is written back as it was read. The
// return period's items are its years, which the file holds as a number.
TEST(BuildingFile, EveryItemOfTheWindowsListsIsAChoiceOfTheFile) {
    const Json base = Json::parse(BuildingToJson(DefaultBuilding()));
    for (TChoice choice : AllChoices) {
        const TChoiceDescription& list = Describe(choice);
        for (int i = 0; i < list.ItemCount; ++i) {
            const std::string item = list.Items[static_cast<std::size_t>(i)];
            SCOPED_TRACE(std::string(list.Key) + " = " + item);
            // A fresh copy for each item, so that the choice under test is the only difference
            // from the default building.
            Json doc = base;
            if (choice == TChoice::ReturnPeriod)
                doc[list.Key] = std::stoi(item);
            else
                doc[list.Key] = item;
            const TBuilding b = ParseBuildingJson(doc.dump());
            // Checked in both directions: the item must lead to its position, and the saved value
            // must equal the one that was read.
            EXPECT_EQ(BuildingToInputTexts(b, '.').Choices[static_cast<int>(choice)], i);
            EXPECT_EQ(Json::parse(BuildingToJson(b))[list.Key], doc[list.Key]);
        }
    }
}

// Loading the template must give the calculation exactly what the window's
// own defaults give it.
TEST(BuildingFile, DefaultBuildingCalculatesAsTheWindowDefaults) {
    // Both buildings go through this one path, so a difference in the results can only come from
    // their texts.
    auto calculate = [](const TInputTexts& texts, TDesignResults& r, TCheckLogLines& log) {
        TTextSource window(texts);
        CheckAndCalculate(r, window, log, '.');
    };
    // The braces zero both results, so that members the calculation leaves alone hold the same
    // value on both sides.
    TDesignResults fromWindow{}, fromFile{};
    TCheckLogLines windowLog, fileLog;
    calculate(DefaultInputTexts(), fromWindow, windowLog);
    // The default building takes the whole way of a template: written as JSON, parsed and turned
    // into window texts.
    calculate(BuildingToInputTexts(ParseBuildingJson(BuildingToJson(DefaultBuilding())), '.'),
              fromFile, fileLog);
    EXPECT_EQ(fileLog.Lines(), windowLog.Lines());
    // Compared without tolerance: equal input must give the same doubles to the last bit.
    for (TWindCaseId c : AllWindCases) {
        EXPECT_EQ(fromFile.Case(c).FzTotal, fromWindow.Case(c).FzTotal);
        EXPECT_EQ(fromFile.Case(c).Az, fromWindow.Case(c).Az);
    }
    EXPECT_EQ(fromFile.Torsion.TTotal, fromWindow.Torsion.TTotal);
    EXPECT_EQ(fromFile.XiX, fromWindow.XiX);
    EXPECT_EQ(fromFile.PeakAz, fromWindow.PeakAz);
}

// ---- Refusals of the reader: every message names the key ----

struct TRefusal {
    const char* Name;
    std::function<void(Json&)> Edit; // applied to the default building's JSON
    const char* Message;             // expected in the error text
};

class Refusal : public ::testing::TestWithParam<TRefusal> {};

TEST_P(Refusal, NamesTheKey) {
    // Starts from the intact default building, so the edit is the one thing the reader can object
    // to.
    Json doc = Json::parse(BuildingToJson(DefaultBuilding()));
    GetParam().Edit(doc);
    EXPECT_THAT(MessageOf([&] { ParseBuildingJson(doc.dump()); }), HasSubstr(GetParam().Message));
}

// Messages give the path to the key, with indices from 0. The default building has levels 0 to 67,
// so levels[66] is the topmost floor, whose height is required; the Roof at 67 may leave its
// height out, as a later test shows. Braces around pairs that start with a string build a JSON
// object; Json::array is used where a list is meant and braces might be read that way.
INSTANTIATE_TEST_SUITE_P(
    Keys, Refusal,
    ::testing::Values(
        TRefusal{"MissingKey", [](Json& j) { j.erase("hb"); }, "hb: the key is missing"},
        TRefusal{"MisspeltKey", [](Json& j) { j["heigth"] = 1; }, "\"heigth\": unknown key"},
        TRefusal{"StringForNumber", [](Json& j) { j["levels"][3]["d"] = "46.9"; },
                 "levels[3].d: expected a number, found a string"},
        TRefusal{"BooleanForNumber", [](Json& j) { j["nx"] = true; }, "nx: expected a number"},
        TRefusal{"MissingLevelKey", [](Json& j) { j["levels"][0].erase("b"); },
                 "levels[0].b: the key is missing"},
        TRefusal{"UnknownLevelKey", [](Json& j) { j["levels"][5]["z"] = 1; },
                 "levels[5].\"z\": unknown key"},
        TRefusal{"FloorHeightBelowRoofIsNeeded",
                 [](Json& j) { j["levels"][66].erase("floorHeight"); },
                 "levels[66].floorHeight: the key is missing"},
        TRefusal{"LevelNotAnObject", [](Json& j) { j["levels"][1] = 4.2; },
                 "levels[1]: expected an object"},
        TRefusal{"UnknownChoiceText", [](Json& j) { j["structureType"] = "Steel"; },
                 "structureType: \"Steel\" is not \"RC Building\", \"Steel Building\" or "
                 "\"Steel/Concrete\""},
        TRefusal{"ChoiceTextIsCaseSensitive", [](Json& j) { j["cornerType"] = "rounded"; },
                 "cornerType:"},
        TRefusal{"ReturnPeriodOtherThan1Or10", [](Json& j) { j["returnPeriod"] = 50; },
                 "returnPeriod: expected 1 or 10"},
        TRefusal{"NoStoreys",
                 [](Json& j) {
                     // Ground and Roof alone: 2 levels less these two make 0 storeys.
                     j["levels"] = Json::array({j["levels"][0], j["levels"][1]});
                 },
                 "levels: 2 levels make 0 storeys"},
        TRefusal{"TooManyStoreys",
                 [](Json& j) {
                     // Copies of the Ground level are put in front until there are 201 levels,
                     // that is 199 storeys, one more than the limit.
                     while (j["levels"].size() < 201)
                         j["levels"].insert(j["levels"].begin(), j["levels"][0]);
                 },
                 "levels: 201 levels make 199 storeys"},
        TRefusal{"OtherFormat", [](Json& j) { j["format"] = "something-else"; },
                 "format: expected \"tavorel-building\""},
        TRefusal{"LaterVersion", [](Json& j) { j["version"] = 2; },
                 "version: this program reads version 1"},
        TRefusal{"ProjectNotAnObject", [](Json& j) { j["project"] = "Tower A"; },
                 "project: expected an object, found a string"},
        TRefusal{"UnknownProjectKey",
                 [](Json& j) {
                     j["project"] = {{"client", "X"}};
                 },
                 "project.\"client\": unknown key"},
        TRefusal{"ProjectNumberForText",
                 [](Json& j) {
                     // A number is not turned into text, even where its digits would do as a
                     // revision.
                     j["project"] = {{"revision", 2}};
                 },
                 "project.revision: expected a string, found a number"},
        TRefusal{"ProjectLineBreak",
                 [](Json& j) {
                     j["project"] = {{"project", "A\nB"}};
                 },
                 "project.project: a line break"},
        TRefusal{"ProjectTextTooLong",
                 [](Json& j) {
                     // One character beyond the limit of 200.
                     j["project"] = {{"engineer", std::string(201, 'e')}};
                 },
                 "project.engineer: longer than 200 characters"},
        TRefusal{"ApproverLineBreak",
                 [](Json& j) {
                     // A carriage return with a line feed is refused like a bare line feed.
                     j["project"] = {{"approver", "A\r\nB"}};
                 },
                 "project.approver: a line break"},
        TRefusal{"RevisionsNotAnArray",
                 [](Json& j) {
                     // The inner braces hold a pair that starts with a string, so this is one
                     // object where an array belongs, not an array of one revision.
                     j["project"] = {{"revisions", {{"rev", "A"}}}};
                 },
                 "project.revisions: expected an array of revisions, found an object"},
        TRefusal{"RevisionNotAnObject",
                 [](Json& j) {
                     // A single text in braces becomes an array with one string, so the refusal
                     // falls on element 0 and not on the array.
                     j["project"] = {{"revisions", {"A"}}};
                 },
                 "project.revisions[0]: expected an object, found a string"},
        TRefusal{"UnknownRevisionKey",
                 [](Json& j) {
                     // A revision may leave out its keys, so the two empty objects pass and the
                     // message has to carry index 2.
                     j["project"]["revisions"] =
                         Json::array({Json::object(), Json::object(), {{"client", "X"}}});
                 },
                 "project.revisions[2].\"client\": unknown key"},
        TRefusal{"RevisionNumberForText",
                 [](Json& j) {
                     j["project"]["revisions"] = Json::array({{{"rev", 2}}});
                 },
                 "project.revisions[0].rev: expected a string, found a number"},
        TRefusal{"RevisionTextTooLong",
                 [](Json& j) {
                     // The short "rev" is acceptable; the message must name "by", the key that is
                     // too long, and the third revision.
                     j["project"]["revisions"] =
                         Json::array({Json::object(),
                                      Json::object(),
                                      {{"rev", "C"}, {"by", std::string(201, 'b')}}});
                 },
                 "project.revisions[2].by: longer than 200 characters"},
        TRefusal{"RevisionLineBreak",
                 [](Json& j) {
                     j["project"]["revisions"] = Json::array({{{"description", "A\nB"}}});
                 },
                 "project.revisions[0].description: a line break"},
        TRefusal{"TooManyRevisions",
                 [](Json& j) {
                     // Set to an empty array first, then filled with 101 entries, one more than a
                     // history may hold.
                     j["project"]["revisions"] = Json::array();
                     for (int i = 0; i < 101; ++i)
                         j["project"]["revisions"].push_back({{"rev", "A"}});
                 },
                 "project.revisions: 101 revisions; a history holds at most 100"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Cases given as raw text, since a parsed Json value cannot hold such things as a syntax error, a
// key that appears twice or a number beyond the range of a double.
struct TTextRefusal {
    const char* Name;
    std::string Text;
    const char* Message;
};

class TextRefusal : public ::testing::TestWithParam<TTextRefusal> {};

TEST_P(TextRefusal, IsOneLineNamingTheProblem) {
    const std::string message = MessageOf([&] { ParseBuildingJson(GetParam().Text); });
    EXPECT_THAT(message, HasSubstr(GetParam().Message));
    // The message has to stay on one line even when it quotes a text from the file that contains a
    // line break, as the last case does.
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
}

// Replaces the first occurrence of `from` in the default building's text.
std::string DefaultWith(const std::string& from, const std::string& to) {
    std::string text = BuildingToJson(DefaultBuilding());
    // `from` must occur in the text: otherwise find returns npos and replace throws
    // std::out_of_range, so a case cannot quietly run on an unchanged document.
    text.replace(text.find(from), from.size(), to);
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextRefusal,
    ::testing::Values(
        TTextRefusal{"NotJson", "hello", "Not a valid JSON document: parse error at line 1"},
        TTextRefusal{"Empty", "", "Not a valid JSON document"},
        TTextRefusal{"TrailingComma", DefaultWith("\"cornerR\": 0.0,", "\"cornerR\": 0.0,,"),
                     "line 21"},
        TTextRefusal{"NotAnObject", "[1, 2]", "expected a JSON object, found an array"},
        TTextRefusal{"NumberOverflowNamesItsKey", DefaultWith("\"mh\": 60396.5", "\"mh\": 1e999"),
                     "mh: number overflow"},
        TTextRefusal{"OverflowInALevel", DefaultWith("\"d\": 46.9 }", "\"d\": -1e400 }"),
                     "levels[0].d: number overflow"},
        TTextRefusal{"OverflowAsAnArrayElement",
                     DefaultWith("{ \"floorHeight\": 6.6, \"b\": 46.9, \"d\": 46.9 }", "1e999"),
                     "levels[1]: number overflow"},
        TTextRefusal{"DuplicateKeyWouldHideAValue", DefaultWith("\"hb\":", "\"hb\": 1, \"hb\":"),
                     "hb: the key appears twice"},
        TTextRefusal{"DeepNesting", std::string(100000, '[') + std::string(100000, ']'),
                     "nests deeper"},
        TTextRefusal{"HugeArray",
                     "{\"levels\": [" +
                         [] {
                             // Makes 500001 zeros, about 1 MB of text. That is well below the 10
                             // MB limit for files, so it is the number of values that is refused
                             // here, not the size.
                             std::string s = "0";
                             for (int i = 0; i < 500000; ++i)
                                 s += ",0";
                             return s;
                         }() +
                         "]}",
                     "the document holds far more values than a building file"},
        TTextRefusal{"ControlCharacterInAText", DefaultWith("\"Other\"", "\"Oth\\ner\""),
                     "\"Oth\\ner\" is not"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(BuildingFile, ProjectTitleBlockIsOptionalAndRoundTrips) {
    const std::string plain = BuildingToJson(DefaultBuilding());
    // Without a title block the key is left out entirely, not written as an empty object.
    EXPECT_EQ(plain.find("\"project\""), std::string::npos);
    EXPECT_FALSE(ParseBuildingJson(plain).Project.has_value());

    TBuilding b = DefaultBuilding();
    // The members are given by position: the empty text after the checker is the approver, and the
    // last braces are an empty revision history. The quotes in the building's name must be escaped
    // in the file.
    b.Project = TProjectInfo{"Harbour Towers",
                             "Tower 2 \"East\"",
                             "J-1234",
                             "A. Engineer",
                             "C. Checker",
                             "",
                             "2026-12-17",
                             "B",
                             {}};
    const std::string text = BuildingToJson(b);
    EXPECT_EQ(ParseBuildingJson(text), b);
    EXPECT_LT(text.find("\"project\""), text.find("\"breadth\""));

    // Keys left out read as empty texts.
    Json doc = Json::parse(plain);
    // One key is enough for a title block to exist.
    doc["project"] = {{"jobNumber", "J-9"}};
    const TBuilding partial = ParseBuildingJson(doc.dump());
    ASSERT_TRUE(partial.Project.has_value());
    EXPECT_EQ(partial.Project->JobNumber, "J-9");
    EXPECT_EQ(partial.Project->Engineer, "");
}

// The approver and the revision history are written only when given, so a
// title block saved before they existed saves byte for byte as it was; once
// given they come back exactly, in any script.
TEST(BuildingFile, ApproverAndRevisionHistoryRoundTrip) {
    const std::string plain = BuildingToJson(DefaultBuilding());
    const std::string before = "  \"version\": 1,\n";
    // The title block is put in by hand right after the version line, in the writer's own
    // indentation, because the saved text is compared with it byte for byte below.
    const std::string older = [&] {
        std::string s = plain;
        s.insert(s.find(before) + before.size(), "  \"project\": {\n"
                                                 "    \"project\": \"Harbour Towers\",\n"
                                                 "    \"building\": \"大廈 A\",\n"
                                                 "    \"jobNumber\": \"J-1234\",\n"
                                                 "    \"engineer\": \"A. Engineer\",\n"
                                                 "    \"checker\": \"\",\n"
                                                 "    \"date\": \"2026-12-17\",\n"
                                                 "    \"revision\": \"B\"\n"
                                                 "  },\n");
        return s;
    }();
    const TBuilding old = ParseBuildingJson(older);
    EXPECT_EQ(BuildingToJson(old), older);
    EXPECT_EQ(old.Project->Approver, "");
    EXPECT_TRUE(old.Project->Revisions.empty());

    // `Written` holds pieces of the saved text that fix the place and layout of the new keys.
    // Where it is empty, as for the longest history, the round trip alone is tested; that case
    // sits exactly on both limits, which must still be accepted.
    const struct {
        const char* Name;
        std::string Approver;
        std::vector<TRevision> Revisions;
        std::vector<std::string> Written; // lines of the saved file
    } cases[] = {
        {"approver alone", "Ö. Approver", {}, {"    \"approver\": \"Ö. Approver\",\n"}},
        {"history alone",
         "",
         {{"A", "2026-11-01", "For tender", "AE"}, {"B", "2026-12-17", "Wind from 45°", "张"}},
         {"    \"revision\": \"B\",\n    \"revisions\": [\n",
          "      { \"rev\": \"A\", \"date\": \"2026-11-01\", \"description\": \"For tender\", "
          "\"by\": \"AE\" },\n",
          "      { \"rev\": \"B\", \"date\": \"2026-12-17\", \"description\": \"Wind from 45°\", "
          "\"by\": \"张\" }\n    ]\n  },\n"}},
        {"both, a revision partly empty",
         "C. Approver",
         {{"", "", "Sent for comment", ""}},
         {"    \"checker\": \"\",\n    \"approver\": \"C. Approver\",\n    \"date\"",
          "      { \"rev\": \"\", \"date\": \"\", \"description\": \"Sent for comment\", "
          "\"by\": \"\" }\n"}},
        {"the longest history",
         std::string(MaxProjectTextLength, 'a'),
         std::vector<TRevision>(MaxRevisionCount, TRevision{"Z", "", "", "é"}),
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts from the older title block, so approver and history do not carry over
        // from the case before.
        TBuilding b = old;
        b.Project->Approver = c.Approver;
        b.Project->Revisions = c.Revisions;
        const std::string text = BuildingToJson(b);
        EXPECT_EQ(ParseBuildingJson(text), b);
        EXPECT_EQ(BuildingToJson(ParseBuildingJson(text)), text);
        for (const std::string& line : c.Written)
            EXPECT_THAT(text, HasSubstr(line));
    }
}

// What the writer would write and the reader refuse is refused on saving.
TEST(BuildingFile, WriterRefusesATitleBlockItCouldNotReadBack) {
    TBuilding b = DefaultBuilding();
    b.Project = TProjectInfo{};
    b.Project->Revisions.resize(MaxRevisionCount + 1);
    EXPECT_THAT(MessageOf([&] { BuildingToJson(b); }),
                HasSubstr("project.revisions: 101 revisions"));
    // Back to an acceptable number first, since otherwise the message could still be about the
    // count. The date below is likewise cleared before the approver is made too long.
    b.Project->Revisions.resize(3);
    b.Project->Revisions[1].Date = "1\n2";
    EXPECT_THAT(MessageOf([&] { BuildingToJson(b); }),
                HasSubstr("project.revisions[1].date: a line break"));
    b.Project->Revisions[1].Date.clear();
    // One character over the limit, the mirror of the longest text accepted in the round trip
    // above.
    b.Project->Approver = std::string(MaxProjectTextLength + 1, 'x');
    EXPECT_THAT(MessageOf([&] { BuildingToJson(b); }),
                HasSubstr("project.approver: longer than 200"));
}

TEST(BuildingFile, RoofFloorHeightMayBeLeftOut) {
    Json doc = Json::parse(BuildingToJson(DefaultBuilding()));
    // Level 67 is the Roof. Its missing floor height reads as 0, while the same key missing one
    // level lower is refused.
    doc["levels"][67].erase("floorHeight");
    const TBuilding b = ParseBuildingJson(doc.dump());
    EXPECT_EQ(b.Levels.back().FloorHeight, 0.0);
    EXPECT_EQ(b.Levels.back().B, 46.9);
}

// A file's height is the roof level as last computed; one that is not
// (edited by hand, another program's) is named, with the roof level that is
// used. The roof level counts to the millimetre, as the file writes it.
TEST(BuildingFile, HeightThatIsNotTheRoofLevelIsNamed) {
    // An empty notice means that the height agrees. At millimetre precision 295.1004 is still
    // 295.100, while 295.101 differs and is named, with both numbers written with the separator
    // asked for.
    const struct {
        const char* Name;
        double Height; // the default building's roof level is 295.1 m
        char Separator;
        std::string Notice;
    } cases[] = {
        {"the roof level", 295.1, '.', ""},
        {"within half a millimetre", 295.1004, '.', ""},
        {"another height", 300, '.',
         "The file's height, 300 m, is not the roof level of its levels, 295.1 m: H is the roof "
         "level, so H = 295.1 m is used."},
        {"a millimetre off, decimal comma", 295.101, ',',
         "The file's height, 295,101 m, is not the roof level of its levels, 295,1 m: H is the "
         "roof level, so H = 295,1 m is used."},
    };
    for (const auto& c : cases) {
        TBuilding b = DefaultBuilding();
        b.Height = c.Height;
        EXPECT_EQ(HeightNotice(b, c.Separator), c.Notice) << c.Name;
    }
}

TEST(BuildingFile, StoreyCountBoundsAreAccepted) {
    // The two ends of the range, 3 and 200 levels once Ground and Roof are added; 0 and 199
    // storeys are refused in the cases above.
    for (int storeys : {1, 198}) {
        TBuilding b = DefaultBuilding();
        b.Levels.assign(storeys + 2, {3.0, 20.0, 30.0});
        EXPECT_EQ(ParseBuildingJson(BuildingToJson(b)).Levels.size(),
                  static_cast<std::size_t>(storeys + 2));
    }
}

TEST(BuildingFile, WriterRefusesWhatCouldNotBeReadBack) {
    TBuilding b = DefaultBuilding();
    // JSON has no way to write NaN, so the writer has to refuse it and name the level and key.
    b.Levels[4].D = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THAT(MessageOf([&] { BuildingToJson(b); }), HasSubstr("levels[4].d"));
    // A fresh building each time, so that the earlier fault cannot supply the message.
    b = DefaultBuilding();
    b.ZoneType = static_cast<TZoneType>(7); // no item of the list
    EXPECT_THAT(MessageOf([&] { BuildingToJson(b); }), HasSubstr("zoneType"));
    b = DefaultBuilding();
    b.Levels.resize(2);
    // The way to the window's texts checks the number of levels too, not just the JSON writer.
    EXPECT_THAT(MessageOf([&] { BuildingToInputTexts(b, '.'); }), HasSubstr("levels: 2 levels"));
}

// ---- From the window's texts ----

TEST(BuildingFile, BadWindowTextsGiveTheCalculationsMessages) {
    struct TCase {
        std::function<void(TInputTexts&)> Edit;
        const char* Message;
    };
    // A choice of -1 stands for a list in which nothing is selected. The storey counts 0 and 199
    // lie just outside the accepted range.
    const TCase cases[] = {
        {[](TInputTexts& t) { t.Fields[TField::Breadth] = "abc"; },
         "'abc' is not a valid floating point value"},
        {[](TInputTexts& t) { t.Grid[10][3] = ""; }, "'' is not a valid floating point value"},
        {[](TInputTexts& t) { t.Fields[TField::StoreyCount] = "6a"; },
         "'6a' is not a valid integer value"},
        {[](TInputTexts& t) { t.Fields[TField::StoreyCount] = "0"; },
         "Storey: the number of storeys must lie between 1 and 198"},
        {[](TInputTexts& t) { t.Fields[TField::StoreyCount] = "199"; },
         "Storey: the number of storeys must lie between 1 and 198"},
        {[](TInputTexts& t) { t.Choices[static_cast<int>(TChoice::StructureType)] = -1; },
         "Structure Type: choose one"},
        {[](TInputTexts& t) { t.Choices[static_cast<int>(TChoice::ReturnPeriod)] = -1; },
         "Return Period, R: choose one"},
        {[](TInputTexts& t) { t.Choices[static_cast<int>(TChoice::CornerType)] = -1; },
         "Corner Type: choose one"},
    };
    for (const TCase& c : cases) {
        TInputTexts t = DefaultInputTexts();
        c.Edit(t);
        EXPECT_THAT(MessageOf([&] { InputTextsToBuilding(t, '.'); }), HasSubstr(c.Message));
    }
    // The Roof's floor height is not used by the calculation: a blank one saves as 0.
    TInputTexts t = DefaultInputTexts();
    // Grid rows are one ahead of the levels: row 68 holds level 67, the Roof.
    t.Grid[68][1] = "";
    EXPECT_EQ(InputTextsToBuilding(t, '.').Levels.back().FloorHeight, 0.0);
}

// ---- Files ----

TEST_F(TempFolder, SaveThenLoadGivesTheSameBuilding) {
    const fs::path file = m_folder.Path() / "b.tavorel.json";
    SaveBuildingFile(OddBuilding(), file.string());
    EXPECT_EQ(LoadBuildingFile(file.string()), OddBuilding());
    // The second save goes over the odd building's longer-lived file, so the load after it would
    // show any remains of the old content.
    SaveBuildingFile(DefaultBuilding(), file.string()); // over an existing file
    EXPECT_EQ(LoadBuildingFile(file.string()), DefaultBuilding());
    EXPECT_EQ(Entries(), std::vector<fs::path>{"b.tavorel.json"}); // no temporary file left
}

TEST_F(TempFolder, FailedSaveLeavesTheOldFileIntact) {
    const fs::path file = m_folder.Path() / "b.json";
    SaveBuildingFile(OddBuilding(), file.string());
    const std::string before = ReadFileText(file);

    // Refused before writing: a building that could not be read back.
    TBuilding bad = DefaultBuilding();
    // This corner type has no text a file could hold, so the save must stop before it touches the
    // existing file.
    bad.CornerType = TCornerType::Unlisted;
    EXPECT_THAT(MessageOf([&] { SaveBuildingFile(bad, file.string()); }), HasSubstr("cornerType"));
    EXPECT_EQ(ReadFileText(file), before);

#ifndef _WIN32
    // Failing half-way through writing: the file size limit stops the write.
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Exceeding the size limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with an error that the save can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // 256 bytes are far too few for 68 levels, so the write breaks off part-way. Only the soft
    // limit is lowered, which lets the process raise it again afterwards.
    small.rlim_cur = 256;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The message is kept and checked later, so that the limit and the handler are restored before
    // anything else is written or an expectation can fail.
    const std::string message =
        MessageOf([&] { SaveBuildingFile(DefaultBuilding(), file.string()); });
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_THAT(message, HasSubstr("Cannot save \"" + file.string() + "\": "));
    // The interrupted save must leave neither a shortened file under the old name nor a temporary
    // file beside it.
    EXPECT_EQ(ReadFileText(file), before);
    EXPECT_EQ(Entries(), std::vector<fs::path>{"b.json"});
#endif

    // A folder that does not exist.
    const fs::path nowhere = m_folder.Path() / "missing" / "b.json";
    // Saving does not create missing folders.
    EXPECT_THAT(MessageOf([&] { SaveBuildingFile(DefaultBuilding(), nowhere.string()); }),
                HasSubstr("No such file or directory"));
}

TEST_F(TempFolder, NamesInAnyScriptSaveAndLoad) {
    // Paths travel as UTF-8; Windows must not read them in its ANSI code page.
    const fs::path folder = m_folder.Path() / fs::path(u8"\u9805\u76ee");
    fs::create_directories(folder);
    const fs::path file = folder / fs::path(u8"\u5927\u5ec8.tavorel.json");
    SaveBuildingFile(OddBuilding(), Utf8FromPath(file));
    // Looks the file up by its real path. If saving and loading misread the name in the same way,
    // the load alone would still succeed.
    EXPECT_TRUE(fs::is_regular_file(file));
    EXPECT_EQ(LoadBuildingFile(Utf8FromPath(file)), OddBuilding());
    SaveBuildingFile(DefaultBuilding(), Utf8FromPath(file)); // replacing it
    EXPECT_EQ(LoadBuildingFile(Utf8FromPath(file)), DefaultBuilding());
    // One entry after two saves: the second replaced the first and no temporary file stayed
    // behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(TempFolder, SaveThroughALinkReplacesTheFileItPointsTo) {
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links need an administrator on Windows";
#endif
    const fs::path real = m_folder.Path() / "real.json";
    const fs::path link = m_folder.Path() / "link.json";
    SaveBuildingFile(OddBuilding(), real.string());
    fs::create_symlink(real, link);
    SaveBuildingFile(DefaultBuilding(), link.string());
    // Renaming a new file onto the link's own path would put a plain file in its place and leave
    // the old content in the real file; these two checks rule out both.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(LoadBuildingFile(real.string()), DefaultBuilding());
}

TEST_F(TempFolder, LoadRefusesWhatIsNotABuildingFile) {
    EXPECT_THAT(MessageOf([&] { LoadBuildingFile((m_folder.Path() / "none.json").string()); }),
                HasSubstr("Cannot read \"" + (m_folder.Path() / "none.json").string() +
                          "\": No such file or directory"));
    EXPECT_THAT(MessageOf([&] { LoadBuildingFile(m_folder.Path().string()); }),
                HasSubstr("it is a folder"));

    // Over 10 MB: refused before parsing, even though it is valid JSON.
    const fs::path big = m_folder.Path() / "big.json";
    std::string text = BuildingToJson(DefaultBuilding());
    // Blanks after the opening brace are allowed between JSON tokens, so the text grows past the
    // limit without changing its meaning.
    text.insert(1, std::string(MaxBuildingFileBytes, ' '));
    WriteFileText(big, text);
    EXPECT_THAT(MessageOf([&] { LoadBuildingFile(big.string()); }), HasSubstr("larger than 10 MB"));
    // ParseBuildingText applies the size limit too, while ParseBuildingJson does not. The last
    // line thus shows that the text is a valid building and that its size alone was the reason for
    // the refusals.
    EXPECT_THAT(MessageOf([&] { ParseBuildingText(text); }), HasSubstr("larger than 10 MB"));
    EXPECT_EQ(ParseBuildingJson(text), DefaultBuilding());
}
