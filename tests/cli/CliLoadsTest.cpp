// `tavorel-cli loads` end to end: the built program on building files, its
// CSV checked against the results `tavorel-cli json` gives for the same file.

#include "engine/NumberText.h"
#include "tests/export/ExportTestSupport.h"
#include "tests/support/FileText.h"
#include "tests/support/Process.h"
#include "tests/support/ScratchFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <tuple>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Json = nlohmann::json;
using ::testing::HasSubstr;

namespace {

// Drives the `loads` command on building files made from the program's own template and checks its
// CSV, JSON, workbook and analysis-program outputs against each other and against `json`.
// WriteBuilding puts a building into the fixture's scratch folder, Run starts the program there,
// so arguments are bare file names, and Csv turns printed text into rows. PatternRows then picks
// one load pattern out of those rows by story. The tests go from the numbers themselves to the
// settings, the workbook, the refusals and the files for other programs.
class CliLoads : public ::testing::Test {
  protected:
    TProcessRun Run(const std::vector<std::string>& args) {
        return RunProcess(TAVOREL_CLI, args, m_folder.Path());
    }
    fs::path File(const std::string& name) const { return m_folder.Path() / name; }

    // The default building, with `storeyLoads` when given.
    void WriteBuilding(const std::string& name, const Json& storeyLoads = nullptr) {
        const TProcessRun t = Run({"template"});
        // A failed ASSERT leaves only this helper, not the test that called it; the test goes on
        // without the file and fails at its first run on it.
        ASSERT_EQ(t.Status, 0) << t.Err;
        Json doc = Json::parse(t.Out);
        // The default argument is a JSON null, which leaves the template's own storey loads as
        // they are. A given object replaces the whole entry and is not merged into it.
        if (!storeyLoads.is_null())
            doc["storeyLoads"] = storeyLoads;
        WriteFileText(File(name), doc.dump(1));
    }

    std::vector<std::vector<std::string>> Csv(const std::string& text) {
        // ReadCsv works on a file, so the text takes a detour through out.csv. Each call
        // overwrites that file, but the rows returned earlier are not affected.
        WriteFileText(File("out.csv"), text);
        return ReadCsv(File("out.csv"));
    }

    TScratchFolder m_folder;
};

// The rows of one pattern, keyed by story.
std::map<std::string, std::vector<std::string>>
PatternRows(const std::vector<std::vector<std::string>>& csv, const std::string& pattern) {
    std::map<std::string, std::vector<std::string>> rows;
    // Rows 0 and 1 are headings. In the data rows, field 0 is the story, 1 the diaphragm, 2 the
    // pattern, 3 to 5 the loads Fx, Fy and Mz, and 6 and 7 the point's X and Y. A repeated story
    // would replace the earlier row, so a map of 67 entries shows that no level is missing.
    for (std::size_t i = 2; i < csv.size(); ++i)
        if (csv[i][2] == pattern)
            rows[csv[i][0]] = csv[i];
    return rows;
}

} // namespace

// With no flag: CSV of the five patterns in the default axes; the storey
// loads plus the ground share (from --json) make each case's total as
// `tavorel-cli json` reports it, in the direction its wind blows.
TEST_F(CliLoads, CsvAddsUpWithTheGroundSharesToTheCalculatedTotals) {
    WriteBuilding("b.json");
    const TProcessRun csvRun = Run({"loads", "b.json"});
    ASSERT_EQ(csvRun.Status, 0) << csvRun.Err;
    EXPECT_EQ(csvRun.Err, "");
    // --csv only names the default, so both runs must print the same text.
    EXPECT_EQ(Run({"loads", "b.json", "--csv"}).Out, csvRun.Out);
    const TProcessRun jsonRun = Run({"loads", "b.json", "--json"});
    ASSERT_EQ(jsonRun.Status, 0) << jsonRun.Err;
    const TProcessRun resultsRun = Run({"json", "b.json"});
    ASSERT_EQ(resultsRun.Status, 0) << resultsRun.Err;
    const Json loads = Json::parse(jsonRun.Out);
    const Json results = Json::parse(resultsRun.Out);

    const auto csv = Csv(csvRun.Out);
    // Two heading rows, then seven patterns (four wind cases, torsion and two envelopes) at 67
    // levels, the 66 storeys and the Roof: 471 rows.
    ASSERT_EQ(csv.size(), 2u + 7 * 67);
    struct {
        const char* Pattern;
        const char* Case; // in `json`'s cases, or nullptr for torsion
        int Column;       // 3 Fx, 4 Fy, 5 Mz
        // Turns the total from `json`, which has no direction, into the signed sum: the loads of
        // W-X1 and W-X2 are negative.
        double Sign;
    } patterns[] = {{"W+X1", "+X1", 3, 1},
                    {"W+X2", "+X2", 4, 1},
                    {"W-X1", "-X1", 3, -1},
                    {"W-X2", "-X2", 4, -1},
                    {"WT", nullptr, 5, 1}};
    for (int p = 0; p < 5; ++p) {
        const auto& pattern = patterns[p];
        SCOPED_TRACE(pattern.Pattern);
        const auto rows = PatternRows(csv, pattern.Pattern);
        ASSERT_EQ(rows.size(), 67u);
        double sum = 0;
        for (const auto& [story, row] : rows) {
            // Adds up the printed values, already rounded to three decimals, so the tolerance of
            // the comparison below has to allow for the rounding.
            sum += TextToFloat(row[pattern.Column], '.');
            for (int col = 3; col <= 5; ++col) {
                // A pattern acts along one component only, and the other two must print as plain
                // zero, without a minus sign.
                if (col != pattern.Column) {
                    EXPECT_EQ(row[col], "0.000") << story;
                }
            }
        }
        // The wind cases have the same index in the JSON as in this table, but torsion comes at 6
        // there, not at 4. The CSV has no row for the ground share, so it is taken from here to
        // complete the total.
        const Json& share = loads["patterns"][p == 4 ? 6 : p]["ground"];
        const double ground = share[pattern.Column == 3 ? "fx" : pattern.Column == 4 ? "fy" : "mz"];
        const double total = pattern.Case ? results["cases"][pattern.Case]["fzTotal"].get<double>()
                                          : results["torsion"]["tTotal"].get<double>();
        // Each of the 67 printed values can be off by half of its last decimal, 0.0005, which
        // allows 0.0335 in all.
        EXPECT_NEAR(sum + ground, pattern.Sign * total, 0.0005 * 67);
        EXPECT_GT(pattern.Sign * ground, 0) << "the ground share goes the same way";
    }
    // Table 2-1's envelopes: the larger of the two cases of an axis at every level.
    for (const auto& [envelope, plus, minus, column] :
         {std::tuple{"WX1", "W+X1", "W-X1", 3}, {"WX2", "W+X2", "W-X2", 4}}) {
        const auto rows = PatternRows(csv, envelope);
        const auto plusRows = PatternRows(csv, plus);
        const auto minusRows = PatternRows(csv, minus);
        ASSERT_EQ(rows.size(), 67u);
        // The minus case is negative, so its sign is turned before the comparison: 12.5 and -13.1
        // give 13.1. Exact equality is possible because the values on both sides are read from the
        // same three-decimal text.
        for (const auto& [story, row] : rows)
            EXPECT_EQ(TextToFloat(row[column], '.'),
                      std::max(TextToFloat(plusRows.at(story)[column], '.'),
                               -TextToFloat(minusRows.at(story)[column], '.')))
                << envelope << " " << story;
    }
    // The levels run from the top down: the 67 rows of the first pattern are rows 2 to 68, from
    // the Roof to story 1.
    EXPECT_EQ(csv[2][0], "Roof");
    EXPECT_EQ(csv[68][0], "1");

    const TProcessRun combinations = Run({"loads", "b.json", "--combinations"});
    ASSERT_EQ(combinations.Status, 0) << combinations.Err;
    const auto combinationRows = Csv(combinations.Out);
    // One heading row and 72 data rows.
    ASSERT_EQ(combinationRows.size(), 1u + 72);
    EXPECT_EQ(combinationRows[1], (std::vector<std::string>{"W1+X1+X2+T", "WX1", "1"}));
}

// The building file's settings apply; the flags change them for the run.
TEST_F(CliLoads, FileSettingsApplyAndFlagsChangeThem) {
    // The nested lists become JSON objects because their entries are pairs that begin with a
    // string. The Roof gets a point of its own beside the common centre, to show which of the two
    // wins.
    WriteBuilding("set.json", {{"x1AlongY", true},
                               {"storyNames", "L%02d"},
                               {"diaphragm", "DA"},
                               {"centre", {{"x", 5}, {"y", 6}}},
                               {"levelCentres", {{"Roof", {{"x", 1}, {"y", 2}}}}}});
    const TProcessRun fromFile = Run({"loads", "set.json"});
    ASSERT_EQ(fromFile.Status, 0) << fromFile.Err;
    auto rows = PatternRows(Csv(fromFile.Out), "W+X1");
    ASSERT_EQ(rows.count("L01"), 1u);
    EXPECT_EQ(rows["L01"][1], "DA");
    EXPECT_EQ(rows["L01"][3], "0.000"); // X1 along global Y
    EXPECT_NE(rows["L01"][4], "0.000");
    // L01 has no entry in levelCentres and takes the common centre, while the Roof's own point
    // overrides it.
    EXPECT_EQ(rows["L01"][6], "5.000");
    EXPECT_EQ(rows["Roof"][6], "1.000");

    // The value "-2.5,0" begins with a hyphen and must still be read as the value of --centre, not
    // as another option.
    const TProcessRun flagged = Run({"loads", "set.json", "--diaphragm", "D9", "--centre", "-2.5,0",
                                     "--story-names", "Story%d", "--roof-name", "Story%d"});
    ASSERT_EQ(flagged.Status, 0) << flagged.Err;
    rows = PatternRows(Csv(flagged.Out), "W-X2");
    // The Roof takes part in the numbering when its name holds %d: with 66 storeys it becomes
    // Story67.
    ASSERT_EQ(rows.count("Story67"), 1u) << "the Roof is number N + 1";
    EXPECT_EQ(rows["Story67"][1], "D9");
    // The file gives the Roof its own X of 1, so -2.500 here shows that the flag overrides
    // levelCentres as well as the common centre.
    EXPECT_EQ(rows["Story67"][6], "-2.500") << "--centre is every level's point";
    EXPECT_EQ(rows["Story1"][4], "0.000");
    EXPECT_EQ(rows["Story1"][3].front(), '-') << "W-X2 along -X with X1 along Y";

    // The file already sets x1AlongY, so the flag must change nothing; if it toggled the option,
    // the two outputs would differ.
    const TProcessRun defaultAxes = Run({"loads", "set.json", "--x1-along-y"});
    EXPECT_EQ(defaultAxes.Out, fromFile.Out) << "the flag only ever sets the option";
}

TEST_F(CliLoads, WorkbookIsWrittenAndNeverReplacedUnasked) {
    SKIP_WITHOUT_WORKBOOK_READER();
    WriteBuilding("b.json");
    const TProcessRun first = Run({"loads", "b.json", "--xlsx", "loads.xlsx"});
    ASSERT_EQ(first.Status, 0) << first.Err;
    EXPECT_EQ(first.Out, "");
    const TReadWorkbook book = ReadWorkbook(File("loads.xlsx"));
    EXPECT_EQ(book.SheetNames, (std::vector<std::string>{"User Loads", "Combinations"}));
    const auto csv = Csv(Run({"loads", "b.json"}).Out);
    const TReadWorkbook userLoads = book.Worksheet("User Loads");
    ASSERT_NE(userLoads.At(4, 1), nullptr);
    // The worksheet's cells count from 1 and the CSV fields from 0. Worksheet row 4 is the first
    // data row, csv[2], and worksheet column 3 holds the CSV's field 3, Fx.
    EXPECT_EQ(userLoads.At(4, 1)->Text, csv[2][0]);
    ASSERT_NE(userLoads.At(4, 3), nullptr);
    EXPECT_EQ(ShownText(*userLoads.At(4, 3), '.'), csv[2][3]);

    // The second run meets the file of the first and must be refused as a command line error, with
    // status 2; the same command with --force then succeeds.
    const TProcessRun again = Run({"loads", "b.json", "--xlsx", "loads.xlsx"});
    EXPECT_EQ(again.Status, 2);
    EXPECT_THAT(again.Err, HasSubstr("already exists; add --force"));
    EXPECT_EQ(Run({"loads", "b.json", "--xlsx", "loads.xlsx", "--force"}).Status, 0);
}

// A command line or a setting that cannot be used is refused with exit 2,
// a message naming it, and nothing on standard output.
TEST_F(CliLoads, RefusalsNameTheFlagOrKey) {
    WriteBuilding("b.json");
    // The building has 67 levels, so a centre for level "70" has nothing to belong to.
    WriteBuilding("bad.json", {{"levelCentres", {{"70", {{"x", 0}, {"y", 0}}}}}});
    WriteFileText(File("bad.csv"), "Level,X,Y\n1,0,0\n67,0,0\n");
    // Each case needs at least one argument, because the trace below takes the last one as its
    // label. The messages are matched as substrings, so only the telling part is given.
    struct {
        std::vector<std::string> Args;
        const char* Message;
    } cases[] = {
        {{"loads"}, "tavorel-cli loads: no building file"},
        {{"loads", "b.json", "--csv", "--json"}, "--json and --csv cannot go together"},
        {{"loads", "b.json", "--force"}, "--force goes with --xlsx or --for only"},
        {{"loads", "b.json", "--for", "nastran", "x"},
         "--for: expected etabs, etabs-text, sap2000, sap2000-text or midas"},
        {{"loads", "b.json", "--for", "etabs"}, "--for etabs: the output file must follow"},
        {{"loads", "b.json", "--xlsx", "a.xlsx", "--for", "etabs", "b"}, "cannot go together"},
        {{"loads", "b.json", "--for", "sap2000", "s.xlsx"},
         "--for SAP2000: SAP2000 takes one user wind load per diaphragm"},
        {{"loads", "b.json", "--for", "midas", "m.mgt"},
         "--for MIDAS Gen: MIDAS Gen takes the loads at one node per level"},
        {{"loads", "b.json", "--diaphragm", "D%d%d"}, "--diaphragm: may hold the number"},
        {{"loads", "b.json", "--points", "missing.csv"}, "--points: cannot read \"missing.csv\""},
        {{"loads", "b.json", "--points", "bad.csv"}, "--points bad.csv: line 3: the building has"},
        {{"loads", "b.json", "--xlsx"}, "--xlsx: a value must follow"},
        {{"loads", "b.json", "--units", "kN"}, "unknown option \"--units\""},
        {{"loads", "b.json", "c.json"}, "one building file only"},
        {{"loads", "b.json", "--story-names", "%x%d"}, "--story-names: '%' is followed by"},
        {{"loads", "b.json", "--story-names", "Story"}, "--story-names: must hold"},
        {{"loads", "b.json", "--roof-name", "12"}, "roofName: the Roof would have the name"},
        {{"loads", "b.json", "--diaphragm", " D1"}, "--diaphragm: begins or ends with a blank"},
        {{"loads", "b.json", "--centre", "1;2"}, "--centre: expected X,Y"},
        {{"loads", "b.json", "--centre", "1,2e6"}, "--centre Y: must lie between"},
        {{"loads", "bad.json"}, "storeyLoads.levelCentres.\"70\": no such level"},
        {{"loads", "missing.json"}, "Cannot read \"missing.json\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Args.back());
        const TProcessRun r = Run(c.Args);
        EXPECT_EQ(r.Status, 2);
        EXPECT_THAT(r.Err, HasSubstr(c.Message));
        EXPECT_EQ(r.Out, "");
    }
    // The SAP2000 and MIDAS Gen cases were refused for their loads, not for a malformed command
    // line, and must not leave an output file behind either.
    EXPECT_TRUE(!fs::exists(File("s.xlsx")) && !fs::exists(File("m.mgt")));
}

// --for writes the file the program imports, never replacing one unasked;
// --points gives every level its point and MIDAS Gen node, by name or label.
TEST_F(CliLoads, ForAnalysisProgramWithPointsFromAFile) {
    SKIP_WITHOUT_WORKBOOK_READER();
    WriteBuilding("b.json", {{"storyNames", "L%d"}});
    // A heading line and a line of units come before the levels; the units line has no story name
    // and must not be taken for a level.
    std::string points = "Story\tX (m)\tY (m)\tNode\n\tm\tm\t\n";
    // Odd floors are given by number and even ones by story name, to cover both spellings. Floor 7
    // becomes "7", 7.5, -1 and node 107; floor 8 becomes "L8", 8.5, -1 and node 108.
    for (int floor = 1; floor <= 66; ++floor)
        points += (floor % 2 == 0 ? "L" : "") + std::to_string(floor) + "\t" +
                  std::to_string(floor) + ".5\t-1\t" + std::to_string(100 + floor) + "\n";
    points += "Roof\t0\t0\t167\n";
    WriteFileText(File("points.tsv"), points);

    const TProcessRun csvRun = Run({"loads", "b.json", "--points", "points.tsv"});
    ASSERT_EQ(csvRun.Status, 0) << csvRun.Err;
    auto rows = PatternRows(Csv(csvRun.Out), "WT");
    // L7 was listed as "7" and L8 as "L8", so these two rows prove that both spellings reach the
    // right level.
    EXPECT_EQ(rows["L7"][6], "7.500");
    EXPECT_EQ(rows["L8"][7], "-1.000");

    const TProcessRun midas =
        Run({"loads", "b.json", "--points", "points.tsv", "--for", "midas", "m.mgt"});
    ASSERT_EQ(midas.Status, 0) << midas.Err;
    EXPECT_EQ(midas.Out, "");
    const std::string mgt = ReadFileText(File("m.mgt"));
    // Torsion is a moment alone, so the Roof's node 167 has zeros in the fields before the moment.
    // Node 101 belongs to floor 1.
    EXPECT_THAT(mgt, HasSubstr("*USE-STLD, WT\n*CONLOAD"));
    EXPECT_THAT(mgt, HasSubstr("\n   167, 0.000, 0.000, 0, 0, 0, "));
    EXPECT_THAT(mgt, HasSubstr("\n   101, "));

    // D%d gives each level a diaphragm of its own. SAP2000 needs that, as it takes one user wind
    // load per diaphragm; with the default name the same export is refused in
    // RefusalsNameTheFlagOrKey.
    for (const char* program : {"etabs", "sap2000"}) {
        SCOPED_TRACE(program);
        const std::string out = std::string(program) + ".xlsx";
        const TProcessRun first =
            Run({"loads", "b.json", "--diaphragm", "D%d", "--for", program, out});
        ASSERT_EQ(first.Status, 0) << first.Err;
        const TReadWorkbook book = ReadWorkbook(File(out));
        ASSERT_FALSE(book.SheetNames.empty());
        EXPECT_EQ(book.SheetNames.front(), "Load Pattern Definitions");
        ASSERT_NE(book.At(1, 1), nullptr);
        EXPECT_EQ(book.At(1, 1)->Text, "TABLE:  Load Pattern Definitions");
        // Repeats the first command unchanged, so the existing file is the only reason left for a
        // refusal.
        const TProcessRun again =
            Run({"loads", "b.json", "--diaphragm", "D%d", "--for", program, out});
        EXPECT_EQ(again.Status, 2);
        EXPECT_THAT(again.Err, HasSubstr("already exists; add --force"));
        EXPECT_EQ(
            Run({"loads", "b.json", "--diaphragm", "D%d", "--for", program, out, "--force"}).Status,
            0);
    }

    // The same tables as the programs' text, to read and compare.
    ASSERT_EQ(
        Run({"loads", "b.json", "--diaphragm", "D%d", "--for", "sap2000-text", "s.s2k"}).Status, 0);
    // The Roof is level 67 in the numbering, so D%d names its diaphragm D67, and its row comes
    // first in the table.
    EXPECT_THAT(ReadFileText(File("s.s2k")),
                HasSubstr("TABLE:  \"AUTO WIND - USER\"\n   LoadPat=W+X1   Diaphragm=D67   "));
    ASSERT_EQ(Run({"loads", "b.json", "--diaphragm", "D%d", "--for", "etabs-text", "e.e2k"}).Status,
              0);
    // Here the story keeps its name "Roof" while its diaphragm is numbered: --diaphragm does not
    // touch the story names.
    EXPECT_THAT(ReadFileText(File("e.e2k")),
                HasSubstr("  WIND \"W+X1\"  \"USER\"\n  WIND  \"W+X1\"  USERLOAD  \"Roof\"  "
                          "\"D67\"  FX "));
}
