// tavorel-cli end to end: the built program run on files, its standard
// output, standard error and exit status compared.

#include "engine/NumberText.h"
#include "tests/support/FileText.h"
#include "tests/support/Process.h"
#include "tests/support/ScratchFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Json = nlohmann::json;
using ::testing::HasSubstr;

namespace {

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream s(text);
    for (std::string line; std::getline(s, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        cells.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos)
            return cells;
        start = tab + 1;
    }
}

class Cli : public ::testing::Test {
  protected:
    // Runs tavorel-cli with the arguments; standard input from `input` (a
    // file in the test folder) or /dev/null.
    TProcessRun Run(const std::vector<std::string>& args, const std::string& input = "") {
        return RunProcess(TAVOREL_CLI, args, m_folder.Path(),
                          input.empty() ? fs::path() : m_folder.Path() / input);
    }

    // The template written to b.json, as a document to edit.
    Json Template() {
        const TProcessRun t = Run({"template"});
        EXPECT_EQ(t.Status, 0) << t.Err;
        WriteFileText(m_folder.Path() / "b.json", t.Out);
        return Json::parse(t.Out);
    }

    TScratchFolder m_folder;
};

} // namespace

TEST_F(Cli, ReportOfTheTemplateIsTheDefaultBuildings) {
    Template();
    const TProcessRun r = Run({"report", "b.json"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Err, "");
    const std::vector<std::string> lines = SplitLines(r.Out);
    EXPECT_THAT(lines, ::testing::Contains("Ignore the Effect of Corner Shape"));
    EXPECT_THAT(lines, ::testing::Contains("  Storey: 66"));
    int floors = 0;
    for (const std::string& line : lines) {
        if (line.rfind("Floor ", 0) == 0)
            ++floors;
        if (line.rfind("  Return period, R = ", 0) == 0) {
            EXPECT_EQ(line.back(), '1') << line;
        }
    }
    EXPECT_EQ(floors, 66);

    // Standard input gives the same.
    const TProcessRun fromStdin = Run({"report", "-"}, "b.json");
    EXPECT_EQ(fromStdin.Status, 0) << fromStdin.Err;
    EXPECT_EQ(fromStdin.Out, r.Out);
}

// A file whose height is not its roof level calculates with the roof level,
// as the window does, and says so on stderr: one line naming the file.
TEST_F(Cli, HeightThatIsNotTheRoofLevelIsNamedOnStderr) {
    Json doc = Template();
    const TProcessRun asWritten = Run({"report", "b.json"});
    doc["height"] = 300;
    WriteFileText(m_folder.Path() / "b.json", doc.dump());
    const TProcessRun r = Run({"report", "b.json"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Out, asWritten.Out);
    EXPECT_EQ(r.Err, "tavorel-cli: b.json: The file's height, 300 m, is not the roof level of its "
                     "levels, 295.1 m: H is the roof level, so H = 295.1 m is used.\n");
    const TProcessRun fromStdin = Run({"peak", "-"}, "b.json");
    EXPECT_EQ(fromStdin.Status, 0) << fromStdin.Err;
    EXPECT_THAT(fromStdin.Err, HasSubstr("tavorel-cli: standard input: The file's height"));
}

TEST_F(Cli, SheetIsTheGridAsTabSeparatedValues) {
    Template();
    const TProcessRun r = Run({"sheet", "b.json", "-X1"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    const std::vector<std::string> lines = SplitLines(r.Out);
    ASSERT_EQ(lines.size(), 70u); // headers, Ground, 66 floors, Roof, Total
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : lines) {
        rows.push_back(SplitTabs(line));
        ASSERT_EQ(rows.back().size(), 11u) << line;
    }
    EXPECT_EQ(rows[0][10], "Fz,-x1(kN)");
    EXPECT_EQ(rows[1][0], "Ground");
    EXPECT_EQ(rows[68][0], "Roof");
    EXPECT_EQ(rows[69][0], "Total");

    // The total is the sum of the printed storey forces, to their precision.
    double sum = 0;
    for (int row = 1; row <= 68; ++row)
        sum += TextToFloat(rows[row][10], '.');
    const double total = TextToFloat(rows[69][10], '.');
    EXPECT_NEAR(total, sum, 0.0005 * 69) << "total " << rows[69][10];
    EXPECT_GT(total, 0);

    const TProcessRun torsion = Run({"sheet", "b.json", "torsion"});
    EXPECT_EQ(torsion.Status, 0) << torsion.Err;
    EXPECT_EQ(SplitLines(torsion.Out).size(), 70u);
}

TEST_F(Cli, ChecksAreColourBoldAndText) {
    Template();
    const TProcessRun r = Run({"checks", "b.json"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    const std::vector<std::string> lines = SplitLines(r.Out);
    ASSERT_FALSE(lines.empty());
    const std::regex shape("(default|red|green)\t[01]\t.+");
    for (const std::string& line : lines)
        EXPECT_TRUE(std::regex_match(line, shape)) << line;
    // The default building is 295.1 m high.
    EXPECT_EQ(lines[0], "red\t0\tH>200m, building should be wind tunnel tested.");
    // Only verdicts are coloured.
    EXPECT_THAT(lines, ::testing::Contains("default\t1\tDirection X1"));
    EXPECT_THAT(lines, ::testing::Contains("red\t1\tThe Standard Method does not apply. Building "
                                           "should be wind tunnel tested."));
}

TEST_F(Cli, PeakAndJsonDescribeTheSameCalculation) {
    Template();
    const TProcessRun peak = Run({"peak", "b.json"});
    ASSERT_EQ(peak.Status, 0) << peak.Err;
    const std::vector<std::string> lines = SplitLines(peak.Out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "Return period, R = 1 year(s)");
    EXPECT_EQ(lines.back(), "Please check the peak acceleration limits according to Figure 2-6");

    const TProcessRun json = Run({"json", "b.json"});
    ASSERT_EQ(json.Status, 0) << json.Err;
    const Json doc = Json::parse(json.Out);
    EXPECT_EQ(doc["input"]["storeyCount"], 66);
    EXPECT_EQ(doc["input"]["structureType"], 3);
    // H is the roof level, the sum of the floor heights.
    EXPECT_NEAR(doc["input"]["h"].get<double>(), 295.1, 1e-9);
    ASSERT_EQ(doc["profile"].size(), 68u);
    EXPECT_EQ(doc["profile"][0]["level"], "Ground");
    EXPECT_EQ(doc["profile"][67]["level"], "Roof");
    EXPECT_EQ(doc["profile"][67]["z"], doc["input"]["h"]);
    for (const char* c : {"+X1", "+X2", "-X1", "-X2"}) {
        ASSERT_EQ(doc["cases"][c]["rows"].size(), 68u) << c;
        double sum = 0;
        for (const Json& row : doc["cases"][c]["rows"])
            sum += row["fz"].get<double>();
        EXPECT_NEAR(doc["cases"][c]["fzTotal"].get<double>(), sum, 1e-6 * std::abs(sum)) << c;
        // Shear and overturning moment at every level are the sums over the
        // storey forces above it, the moment with the lever arm Z.
        const Json& rows = doc["cases"][c]["rows"];
        for (std::size_t level = 0; level < rows.size(); ++level) {
            const double z = doc["profile"][level]["z"].get<double>();
            double shear = 0, moment = 0;
            for (std::size_t above = level; above < rows.size(); ++above) {
                const double fz = rows[above]["fz"].get<double>();
                shear += fz;
                moment += fz * (doc["profile"][above]["z"].get<double>() - z);
            }
            EXPECT_NEAR(rows[level]["storeyShear"].get<double>(), shear, 1e-9 * sum) << c;
            EXPECT_NEAR(rows[level]["overturningMoment"].get<double>(), moment,
                        1e-9 * sum * doc["input"]["h"].get<double>())
                << c << " level " << level;
        }
        EXPECT_EQ(doc["cases"][c]["baseMoment"], rows[0]["overturningMoment"]) << c;
    }
    EXPECT_EQ(doc["axes"]["X2"]["rows"].size(), 68u);
    EXPECT_EQ(doc["torsion"]["rows"].size(), 68u);
    // The peak shown is the one in the document.
    EXPECT_EQ(lines[1], "Peak acceleration Az = " +
                            FormatFixed(doc["peakAz"].get<double>(), 5, '.') + " m/s2");
}

TEST_F(Cli, VersionAndHelp) {
    const TProcessRun v = Run({"--version"});
    EXPECT_EQ(v.Status, 0);
    EXPECT_EQ(v.Out, std::string("tavorel-cli ") + TAVOREL_VERSION + "\n");
    const TProcessRun h = Run({"--help"});
    EXPECT_EQ(h.Status, 0);
    EXPECT_THAT(h.Out, HasSubstr("sheet FILE NAME"));
}

// Small buildings kept in tests/cli/buildings, each showing one rule of the
// calculation end to end. An expected output is a file beside the building
// (NAME.COMMAND.txt); where a text changes on purpose, write it again with
// `tavorel-cli COMMAND NAME.tavorel.json > NAME.COMMAND.txt` and read the diff.
struct TBuildingRun {
    const char* Name;
    const char* Command;
    const char* Building; // NAME of NAME.tavorel.json
    int Status;
    const char* Err; // the whole standard error; on success empty
};

class CliBuilding : public Cli, public ::testing::WithParamInterface<TBuildingRun> {};

TEST_P(CliBuilding, PrintsWhatTheFileBesideItHolds) {
    const TBuildingRun& b = GetParam();
    const fs::path folder = TAVOREL_TEST_BUILDINGS;
    const TProcessRun r =
        Run({b.Command, (folder / (std::string(b.Building) + ".tavorel.json")).string()});
    EXPECT_EQ(r.Status, b.Status) << r.Err;
    EXPECT_EQ(r.Err, b.Err);
    const std::string expected =
        b.Status == 0 ? ReadFileText(folder / (std::string(b.Building) + "." + b.Command + ".txt"))
                      : "";
    EXPECT_EQ(r.Out, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Buildings, CliBuilding,
    ::testing::Values(
        // Nx alone below 0.5 Hz: the X2 block names Nx and asks for the
        // modification; the peak in direction -X2 is given with Nx.
        TBuildingRun{"LowNxChecks", "checks", "low-nx", 0, ""},
        TBuildingRun{"LowNxPeak", "peak", "low-nx", 0, ""},
        // +X1 (0.0936 m/s² at Ny = 0.165 Hz) over the residences' limits while
        // the largest Az, at Nx = 0.12 Hz, is within its own.
        TBuildingRun{"ComfortPerCaseChecks", "checks", "comfort-per-case", 0, ""},
        TBuildingRun{"ComfortPerCasePeak", "peak", "comfort-per-case", 0, ""},
        // B and D typed for another plan than the storey grid's: two red lines
        // after the height line; the peak in direction -X1 is given with Ny.
        TBuildingRun{"PlanSizeMismatchChecks", "checks", "plan-size-mismatch", 0, ""},
        TBuildingRun{"PlanSizeMismatchPeak", "peak", "plan-size-mismatch", 0, ""},
        // A 45-storey table under the Hb of a taller building.
        TBuildingRun{"HbAboveRoofReport", "report", "hb-above-roof", 1,
                     "Hb: must not exceed the roof level H = 152.300 m\n"},
        TBuildingRun{"HbAboveRoofChecks", "checks", "hb-above-roof", 1,
                     "Hb: must not exceed the roof level H = 152.300 m\n"},
        TBuildingRun{"HbAboveRoofPeak", "peak", "hb-above-roof", 1,
                     "Hb: must not exceed the roof level H = 152.300 m\n"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The report of the low-Nx building: the loads of +X1 and -X1 are scaled by
// the across-wind moment of the X2 cases over their own along-wind moment
// (325952.167 / 242593.960), the X2 cases are not.
TEST_F(Cli, ReportScalesTheCasesTheCheckLogAsksFor) {
    const TProcessRun r =
        Run({"report", std::string(TAVOREL_TEST_BUILDINGS) + "/low-nx.tavorel.json"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    std::vector<std::string> factors;
    std::string total;
    for (const std::string& line : SplitLines(r.Out)) {
        if (line.find("is factored with") != std::string::npos)
            factors.push_back(line);
        if (line.rfind("Total:", 0) == 0)
            total = line;
    }
    EXPECT_EQ(factors,
              (std::vector<std::string>{"  Along-wind force Wz,+X1 is factored with = 1.328",
                                        "  Along-wind force Wz,-X1 is factored with = 1.328"}));
    EXPECT_EQ(total, "Total:               Fz,+x1=6005.026   Fz,+x2= 4037.911   Fz,-x1=6005.026   "
                     "Fz,-x2= 4185.639   T=6005.026 ");
}

// Each failure: its exit status, one line on standard error naming the
// problem, nothing on standard output.
struct TFailure {
    const char* Name;
    std::function<void(Json&)> Edit; // on the template; null: no change
    std::vector<std::string> Args;
    int Status;
    const char* Message;
    const char* FileText = nullptr; // written instead of the edited template
};

class CliFailure : public Cli, public ::testing::WithParamInterface<TFailure> {};

TEST_P(CliFailure, ExitsWithOneLineAndNoOutput) {
    const TFailure& f = GetParam();
    Json doc = Template();
    if (f.Edit)
        f.Edit(doc);
    WriteFileText(m_folder.Path() / "b.json", f.FileText ? std::string(f.FileText) : doc.dump(2));
    const TProcessRun r = Run(f.Args);
    EXPECT_EQ(r.Status, f.Status) << r.Err;
    EXPECT_EQ(r.Out, "");
    EXPECT_THAT(r.Err, HasSubstr(f.Message));
    EXPECT_EQ(SplitLines(r.Err).size(), 1u) << r.Err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliFailure,
    ::testing::Values(
        TFailure{"MissingFile",
                 nullptr,
                 {"report", "none.json"},
                 2,
                 "Cannot read \"none.json\": No such file"},
        TFailure{"NotJson",
                 nullptr,
                 {"report", "b.json"},
                 2,
                 "Not a valid JSON document",
                 "Storey 66\n"},
        TFailure{"MissingKey",
                 [](Json& j) { j.erase("ny"); },
                 {"report", "b.json"},
                 2,
                 "ny: the key is missing"},
        TFailure{"MisspeltKey",
                 [](Json& j) {
                     j["windDirecton"] = j["windDirection"];
                     j.erase("windDirection");
                 },
                 {"checks", "b.json"},
                 2,
                 "\"windDirecton\": unknown key"},
        TFailure{"StringForANumber",
                 [](Json& j) { j["levels"][3]["d"] = "46.9"; },
                 {"sheet", "b.json", "+X1"},
                 2,
                 "levels[3].d: expected a number"},
        TFailure{"NoStoreys",
                 [](Json& j) {
                     j["levels"] = Json::array({j["levels"][0], j["levels"][67]});
                 },
                 {"report", "b.json"},
                 2,
                 "levels: 2 levels make 0 storeys"},
        TFailure{"TooManyStoreys",
                 [](Json& j) {
                     while (j["levels"].size() < 201)
                         j["levels"].insert(j["levels"].begin(), j["levels"][0]);
                 },
                 {"json", "b.json"},
                 2,
                 "levels: 201 levels make 199 storeys"},
        TFailure{"ZeroFrequency",
                 [](Json& j) { j["nx"] = 0; },
                 {"report", "b.json"},
                 1,
                 "Nx: must be at least"},
        TFailure{"ZeroDepthInOneLevel",
                 [](Json& j) { j["levels"][10]["d"] = 0; },
                 {"sheet", "b.json", "torsion"},
                 1,
                 "Storey grid, row 11 (storey 10), D(m): must be greater than 0"},
        TFailure{"UnknownSheet", nullptr, {"sheet", "b.json", "X1"}, 2, "unknown sheet \"X1\""},
        TFailure{"UnknownCommand", nullptr, {"draw", "b.json"}, 2, "unknown command \"draw\""},
        TFailure{"MissingArgument", nullptr, {"report"}, 2, "expected 1 argument"}),
    [](const auto& info) { return std::string(info.param.Name); });
