// The building file's optional "windTunnel" object: absent, it changes
// nothing; present, it round-trips, holds the largest loads a building keeps
// within the file's size, and is checked as strictly as every key.

#include "buildingfile/BuildingFile.h"
#include "engine/UserError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using Json = nlohmann::json;
using ::testing::HasSubstr;

namespace {

// A list for this building holds Storeys + 2 = 68 numbers: Ground, levels 1 to 66 and the Roof.
constexpr int Storeys = 66; // the default building's

// Runs f and gives the text of the TUserError it throws, or "(accepted)" when it returns normally,
// so one string comparison covers both outcomes. A wrong Kind is reported without stopping, and
// the message is still returned; an exception of another type is not caught here.
std::string MessageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const TUserError& e) {
        EXPECT_EQ(e.Kind(), TUserErrorKind::InputRefused);
        return e.what();
    }
    return "(accepted)";
}

// Fx and Fy differ from row to row, so a shifted or swapped list shows up in a comparison. Rows
// count from 1: row 1 is Ground and row storeys + 2 the Roof. With scale 12.5 and 66 storeys, Fx
// at the Roof is 12.5 * 68 + 0.1 = 850.1.
TTunnelLoads Cases(int storeys, std::initializer_list<const char*> names, double scale) {
    TTunnelLoads loads;
    loads.StoreyCount = storeys;
    for (const char* name : names) {
        TTunnelCase c{name};
        for (int row = 1; row <= storeys + 2; ++row) {
            c.Fx[row] = scale * row + 0.1;
            // Dividing by 3 gives numbers without a short decimal form, such as -12.5 / 3, so an
            // exact round trip needs the file to keep full double precision.
            c.Fy[row] = -scale * row / 3;
            // Ground alone gets 0, which tells the two ends of the list apart.
            c.Mz[row] = row == 1 ? 0 : 7.25e5 * scale;
        }
        loads.Cases.push_back(std::move(c));
    }
    return loads;
}

// Levels of uneven storeys, as a storey grid of `storeys` puts them.
TRowArray Levels(int storeys) {
    // Row 1, Ground, is not written below, so the braces must zero it: row 2 adds to it. The
    // levels run 0, 3.2, 7.55, 10.75, with 4.35 added at rows divisible by 3.
    TRowArray z{};
    for (int row = 2; row <= storeys + 2; ++row)
        z[row] = z[row - 1] + (row % 3 == 0 ? 4.35 : 3.2);
    return z;
}

// The levels follow the storey count of the tested loads alone, so a removal set for another grid
// leaves Z unchanged and the mismatch is left for the writer to find.
TTunnelInput Input(TTunnelLoads tested, std::optional<TTunnelLoads> removal, bool beyondScope) {
    TTunnelInput input{std::move(tested), std::move(removal), beyondScope};
    // Read from input, since `tested` has already been moved from.
    input.Z = Levels(input.Tested.StoreyCount);
    return input;
}

// A case of the default building, as a file holds it: every list of 68 numbers.
Json CaseJson(const char* name) {
    return {{"case", name},
            {"fx", Json(std::vector<double>(Storeys + 2, 1.5))},
            {"fy", Json(std::vector<double>(Storeys + 2, 0))},
            {"mz", Json(std::vector<double>(Storeys + 2, -2))}};
}

// An object the reader accepts without "removal" and "beyondScope". The levels are multiples of
// 4.5, so z[4] is 18 and z[67] is 301.5; a refusal case below quotes the 18.0.
Json ValidObject() {
    std::vector<double> z(Storeys + 2);
    for (std::size_t k = 1; k < z.size(); ++k)
        z[k] = 4.5 * k;
    // The inner braces around CaseJson make "loads" an array of one case.
    return {{"storeyCount", Storeys}, {"z", z}, {"loads", {CaseJson("A")}}};
}

} // namespace

TEST(WindTunnelObject, LoadsRoundTripAndReadAsTheLaboratoryGaveThem) {
    TBuilding b = DefaultBuilding();
    const std::string plain = BuildingToJson(b);
    // Without tunnel loads the key is left out altogether, not written as null, and reading such a
    // file leaves the optional empty.
    EXPECT_EQ(plain.find("windTunnel"), std::string::npos);
    EXPECT_FALSE(ParseBuildingJson(plain).WindTunnel.has_value());

    // Set so that "storeyLoads" is in the text too and the order of the two keys can be compared.
    b.StoreyLoads = TStoreyLoadSettings{};
    // One name holds a character outside ASCII, and the removal set has its own scale, so a mix-up
    // of the two sets would show.
    b.WindTunnel = Input(Cases(Storeys, {"WT000", "WT010 – north"}, 12.5),
                         Cases(Storeys, {"R000"}, -0.3), true);
    const std::string text = BuildingToJson(b);
    // Equal structs show that no value is lost or rounded; equal texts show that saving an opened
    // file again changes nothing.
    EXPECT_EQ(ParseBuildingJson(text), b);
    EXPECT_EQ(BuildingToJson(ParseBuildingJson(text)), text);
    // The object last, a case's lists Ground first and the Roof last.
    EXPECT_GT(text.find("\"windTunnel\""), text.find("\"storeyLoads\""));
    const Json doc = Json::parse(text);
    const Json& tunnel = doc["windTunnel"];
    EXPECT_EQ(tunnel["storeyCount"], Storeys);
    EXPECT_EQ(tunnel["beyondScope"], true);
    // The levels the loads were given for, Ground to Roof, in metres.
    ASSERT_EQ(tunnel["z"].size(), Storeys + 2u);
    EXPECT_EQ(tunnel["z"][0], 0);
    // Rows count from 1 in memory and from 0 in the file, so Z[68], the Roof, is z[67].
    EXPECT_EQ(tunnel["z"][Storeys + 1], b.WindTunnel->Z[Storeys + 2]);
    EXPECT_EQ(tunnel["loads"][1]["case"], "WT010 – north");
    EXPECT_EQ(tunnel["loads"][0]["fx"].size(), Storeys + 2u);
    EXPECT_EQ(tunnel["loads"][0]["fx"][Storeys + 1], 12.5 * (Storeys + 2) + 0.1);
    EXPECT_EQ(tunnel["removal"][0]["mz"][0], 0);

    // Loads given for another storey grid are kept as given: the outputs,
    // not the file, refuse them.
    b.WindTunnel = Input(Cases(Storeys - 1, {"A"}, 1), std::nullopt, false);
    // The loads are for 65 storeys and the building has 66, yet both writing and reading accept
    // them.
    EXPECT_EQ(ParseBuildingJson(BuildingToJson(b)), b);
    EXPECT_EQ(Json::parse(BuildingToJson(b))["windTunnel"].count("removal"), 0u);
}

// As many loads as a building keeps, each number as long as JSON writes one,
// stay within the file's size and read back.
TEST(WindTunnelObject, TheLargestLoadsABuildingKeepsFitTheFile) {
    TBuilding b = DefaultBuilding();
    b.WindTunnel.emplace();
    // Starts at row 2 because Ground has to stay at 0: the reader refuses another value there.
    for (int row = 2; row <= MaxStoreyCount + 2; ++row) // the longest text a level can have
        b.WindTunnel->Z[row] = 1.2345678901234567 * row;
    TTunnelLoads& loads = b.WindTunnel->Tested;
    loads.StoreyCount = MaxStoreyCount;
    for (int c = 0; c < 500; ++c) { // 500 cases of 200 levels: 100000 loads
        // The number keeps the names distinct, since a repeated case name is refused.
        TTunnelCase one{"C" + std::to_string(c)};
        // A sign, a long mantissa and a three-digit exponent make the text long. row + c runs from
        // 1 to 699, so the exponent stays between -300 and -298 and the values do not underflow to
        // zero.
        for (int row = 1; row <= MaxStoreyCount + 2; ++row)
            one.Fx[row] = one.Fy[row] = one.Mz[row] = -1.2345678901234567e-300 * (row + c);
        loads.Cases.push_back(std::move(one));
    }
    const std::string text = BuildingToJson(b);
    EXPECT_LE(text.size(), MaxBuildingFileBytes);
    EXPECT_EQ(ParseBuildingText(text), b);

    // One removal case of 200 levels brings 100000 to 100200: the limit counts both sets together.
    b.WindTunnel->Removal = Cases(MaxStoreyCount, {"R"}, 1);
    EXPECT_THAT(MessageOf([&] { BuildingToJson(b); }),
                HasSubstr("windTunnel: 100200 loads (cases times levels); a building file keeps "
                          "at most 100000"));
}

// One way to spoil the valid object, with the message it must lead to.
struct TTunnelRefusal {
    // Becomes part of the test's name, so googletest needs it unique and without spaces or
    // punctuation.
    const char* Name;
    std::function<void(Json&)> Edit; // of ValidObject()
    // Matched as a part of the text, so it may stop before the message ends.
    const char* Message;
};

class WindTunnelObjectRefusal : public ::testing::TestWithParam<TTunnelRefusal> {};

TEST_P(WindTunnelObjectRefusal, NamesTheKey) {
    Json doc = Json::parse(BuildingToJson(DefaultBuilding()));
    doc["windTunnel"] = ValidObject();
    // The unspoilt object has to pass first; otherwise the refusal below could come from
    // ValidObject() and not from the edit.
    ASSERT_EQ(MessageOf([&] { ParseBuildingJson(doc.dump()); }), "(accepted)");
    GetParam().Edit(doc["windTunnel"]);
    EXPECT_THAT(MessageOf([&] { ParseBuildingJson(doc.dump()); }), HasSubstr(GetParam().Message));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, WindTunnelObjectRefusal,
    ::testing::Values(
        TTunnelRefusal{"NotAnObject", [](Json& t) { t = "WT.csv"; },
                       "windTunnel: expected an object, found a string"},
        TTunnelRefusal{"UnknownKey", [](Json& t) { t["cases"] = 1; },
                       "windTunnel.\"cases\": unknown key"},
        TTunnelRefusal{"StoreyCountMissing", [](Json& t) { t.erase("storeyCount"); },
                       "windTunnel.storeyCount: the key is missing"},
        TTunnelRefusal{"StoreyCountNotWhole", [](Json& t) { t["storeyCount"] = 66.5; },
                       "windTunnel.storeyCount: expected a whole number from 1 to 198, found "
                       "66.5"},
        TTunnelRefusal{"StoreyCountBeyondTheGrid", [](Json& t) { t["storeyCount"] = 199; },
                       "windTunnel.storeyCount: expected a whole number from 1 to 198"},
        TTunnelRefusal{"LevelsMissing", [](Json& t) { t.erase("z"); },
                       "windTunnel.z: the key is missing"},
        TTunnelRefusal{"LevelsOneShort", [](Json& t) { t["z"].erase(67); },
                       "windTunnel.z: expected 68 numbers (Ground, 1 to 66, Roof), found 67 "
                       "numbers"},
        TTunnelRefusal{"LevelsAsANumber", [](Json& t) { t["z"] = 295.1; },
                       "windTunnel.z: expected 68 numbers (Ground, 1 to 66, Roof), found a "
                       "number"},
        TTunnelRefusal{"LevelAsText", [](Json& t) { t["z"][12] = "54"; },
                       "windTunnel.z[12]: expected a number, found a string"},
        TTunnelRefusal{"GroundAboveZero", [](Json& t) { t["z"][0] = 1.5; },
                       "windTunnel.z[0]: Ground lies at 0 m, found 1.5"},
        TTunnelRefusal{"LevelBelowTheOneUnder", [](Json& t) { t["z"][5] = 13.5; },
                       "windTunnel.z[5]: 13.5 m lies no higher than the level below (18.0 m)"},
        TTunnelRefusal{"LoadsMissing", [](Json& t) { t.erase("loads"); },
                       "windTunnel.loads: the key is missing"},
        TTunnelRefusal{"LoadsAsAnObject", [](Json& t) { t["loads"] = CaseJson("A"); },
                       "windTunnel.loads: expected an array of load cases, found an object"},
        TTunnelRefusal{"NoCase", [](Json& t) { t["loads"] = Json::array(); },
                       "windTunnel.loads: no load case"},
        TTunnelRefusal{"CaseAsAList", [](Json& t) { t["loads"][0] = Json::array(); },
                       "windTunnel.loads[0]: expected an object of case, fx, fy and mz, found "
                       "an array"},
        TTunnelRefusal{"ComponentMisspelt",
                       [](Json& t) { t["loads"][0]["fz"] = t["loads"][0]["fx"]; },
                       "windTunnel.loads[0].\"fz\": unknown key"},
        TTunnelRefusal{"ComponentMissing", [](Json& t) { t["loads"][0].erase("mz"); },
                       "windTunnel.loads[0].mz: the key is missing"},
        TTunnelRefusal{"NameAsANumber", [](Json& t) { t["loads"][0]["case"] = 0; },
                       "windTunnel.loads[0].case: expected a string, found a number"},
        TTunnelRefusal{"StandardMethodName", [](Json& t) { t["loads"][0]["case"] = "WX1"; },
                       "windTunnel.loads[0].case: the case name \"WX1\" is taken by the "
                       "Standard Method's loads"},
        TTunnelRefusal{"NameTwice", [](Json& t) { t["loads"].push_back(CaseJson("A")); },
                       "windTunnel.loads[1].case: \"A\" is the name of windTunnel.loads[0] too"},
        TTunnelRefusal{"ListOneLevelShort", [](Json& t) { t["loads"][0]["fy"].erase(0); },
                       "windTunnel.loads[0].fy: expected 68 numbers (Ground, 1 to 66, Roof), "
                       "found 67 numbers"},
        TTunnelRefusal{"ListAsANumber", [](Json& t) { t["loads"][0]["fy"] = 0; },
                       "windTunnel.loads[0].fy: expected 68 numbers (Ground, 1 to 66, Roof), "
                       "found a number"},
        TTunnelRefusal{"ValueAsText", [](Json& t) { t["loads"][0]["mz"][3] = "12"; },
                       "windTunnel.loads[0].mz[3]: expected a number, found a string"},
        TTunnelRefusal{"ValueBeyondAnyTest", [](Json& t) { t["loads"][0]["fx"][67] = 2e9; },
                       "windTunnel.loads[0].fx[67]: 2000000000.0 lies beyond ±1e9 kN"},
        TTunnelRefusal{"DeclarationAsANumber", [](Json& t) { t["beyondScope"] = 1; },
                       "windTunnel.beyondScope: expected true or false, found a number"},
        TTunnelRefusal{"RemovalOfAnotherGrid",
                       [](Json& t) {
                           // The file has a single storeyCount for both sets, so a removal set for
                           // another grid shows as lists of the wrong length, here 69 numbers in
                           // fx instead of 68.
                           t["removal"] = {CaseJson("R")};
                           t["removal"][0]["fx"].push_back(0);
                       },
                       "windTunnel.removal[0].fx: expected 68 numbers"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Saving refuses what reading would refuse, before a file is touched.
TEST(WindTunnelObject, WritingRefusesWhatReadingWould) {
    TBuilding b = DefaultBuilding();
    b.WindTunnel = Input(Cases(Storeys, {"A", "A"}, 1), std::nullopt, false);
    EXPECT_THAT(MessageOf([&] { BuildingToJson(b); }),
                HasSubstr("windTunnel.loads[1].case: \"A\" is the name of windTunnel.loads[0]"));
    // In memory each set carries its own StoreyCount, which the single key of the file cannot
    // express, so the writer has to compare the two.
    b.WindTunnel = Input(Cases(Storeys, {"A"}, 1), Cases(Storeys - 1, {"R"}, 1), false);
    EXPECT_THAT(MessageOf([&] { BuildingToJson(b); }),
                HasSubstr("windTunnel.removal: the loads are for 65 storeys, those of \"loads\" "
                          "for 66"));
    b.WindTunnel = Input(Cases(Storeys, {"A"}, 1), std::nullopt, false);
    // Equal heights are refused as well: levels must rise strictly. Row 40 in memory is z[39] in
    // the message.
    b.WindTunnel->Z[40] = b.WindTunnel->Z[39];
    EXPECT_THAT(MessageOf([&] { BuildingToJson(b); }),
                ::testing::AllOf(HasSubstr("windTunnel.z[39]: "),
                                 HasSubstr(" m lies no higher than the level below")));
}
