// `tavorel-cli tunnel` end to end on the default tower and the tunnel files
// the engine's tests work by hand (tests/engine/tunnel).

#include "buildingfile/BuildingFile.h"
#include "engine/CheckAndCalculate.h"
#include "engine/WindTunnelFile.h"
#include "tests/export/ExportTestSupport.h"
#include "tests/support/FileText.h"
#include "tests/support/Process.h"
#include "tests/support/ScratchFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Json = nlohmann::json;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

const std::string Tested = std::string(TAVOREL_TUNNEL_FIXTURES) + "/default-tower.csv";
const std::string Removal = std::string(TAVOREL_TUNNEL_FIXTURES) + "/default-tower-removal.csv";

// The first line where two outputs differ, both versions; empty when they agree.
std::string FirstDifferentLine(const std::string& a, const std::string& b) {
    std::istringstream x(a), y(b);
    std::string p, q;
    for (int line = 1;; ++line) {
        const bool more = static_cast<bool>(std::getline(x, p));
        if (more != static_cast<bool>(std::getline(y, q)) || (more && p != q))
            return "line " + std::to_string(line) + ": \"" + p + "\" against \"" + q + "\"";
        if (!more)
            return {};
    }
}

// The levels of `b`'s storey grid, as loads given for it record them.
TRowArray LevelsOf(const TBuilding& b) {
    TRowArray floorHeight{}, z{};
    for (std::size_t i = 0; i < b.Levels.size(); ++i)
        floorHeight[i + 1] = b.Levels[i].FloorHeight;
    SumStoreyLevels(floorHeight, static_cast<int>(b.Levels.size()) - 2, z);
    return z;
}

class CliTunnel : public ::testing::Test {
  protected:
    void SetUp() override {
        const TProcessRun t = Run({"template"});
        ASSERT_EQ(t.Status, 0) << t.Err;
        WriteFileText(File("tower.json"), t.Out);
    }
    TProcessRun Run(const std::vector<std::string>& args) {
        return RunProcess(TAVOREL_CLI, args, m_folder.Path());
    }
    fs::path File(const std::string& name) const { return m_folder.Path() / name; }
    Json RunJson(std::vector<std::string> args) {
        args.push_back("--json");
        const TProcessRun t = Run(args);
        EXPECT_EQ(t.Status, 0) << t.Err;
        return Json::parse(t.Out);
    }

    TScratchFolder m_folder;
};

} // namespace

// The text a person reads: the rule, then the table per axis with the
// figures the engine's test works by hand.
TEST_F(CliTunnel, PrintsTheRuleAndTheTablePerAxis) {
    const TProcessRun t = Run({"tunnel", "tower.json", "--loads", Tested});
    ASSERT_EQ(t.Status, 0) << t.Err;
    EXPECT_EQ(t.Err, "");
    EXPECT_THAT(t.Out, StartsWith("Wind tunnel loads against the Code's minimum (§6.4)\n"
                                  "§6.4, Figure 6-1: the building lies beyond the Code's scope "
                                  "(H = 295.100 m > 200 m;"));
    EXPECT_THAT(t.Out, HasSubstr("\nX1\t7816000.0\tWT000\t13047573.0\t0.599\t\t10438058.4\t"
                                 "0.80 × Standard Method\t1.335\n"));
    EXPECT_THAT(t.Out, HasSubstr("\nX2\t10248500.0\tWT090\t11864773.3\t0.864\t\t9491818.6\t"
                                 "0.80 × Standard Method\t1.000\n"));
    EXPECT_THAT(t.Out, HasSubstr("\nWT000\tX1\t7816000.0\t0.599\t1.335\t10438058.4\t0.800\n"));
}

// The JSON: factors and adopted moments agree with the floors; the removal
// configuration changes the rule and, along X1 and in torsion, the governing
// figure.
TEST_F(CliTunnel, JsonCarriesTheFloorsFactorsAndAdoptedMoments) {
    const Json plain = RunJson({"tunnel", "tower.json", "--loads", Tested});
    EXPECT_EQ(plain["rule"], "beyondScopeWithoutRemoval");
    const Json& x1 = plain["components"][0];
    EXPECT_NEAR(x1["floor"].get<double>(), 0.8 * x1["standardMethod"].get<double>(), 1e-6);
    EXPECT_NEAR(x1["factor"].get<double>(), x1["floor"].get<double>() / 7816000.0, 1e-12);
    EXPECT_EQ(plain["components"][1]["factor"], 1.0);
    EXPECT_NEAR(plain["cases"][0]["adoptedBaseMoments"]["x1"].get<double>(),
                x1["floor"].get<double>(), 1e-6);

    const Json removal = RunJson({"tunnel", "tower.json", "--loads", Tested, "--removal", Removal});
    EXPECT_EQ(removal["rule"], "beyondScope");
    EXPECT_EQ(removal["components"][0]["governedBy"], "removal");
    EXPECT_EQ(removal["components"][0]["removalCase"], "R000");
    EXPECT_NEAR(removal["components"][0]["floor"].get<double>(), 0.8 * 295.1 * 40000, 1e-6);
    EXPECT_EQ(removal["components"][1]["governedBy"], "standardMethod");
    EXPECT_EQ(removal["components"][1]["standardFraction"], 0.7);
    EXPECT_EQ(removal["components"][2]["governedBy"], "removal");

    // With X1 along global Y the file's Fx lies along X2.
    const Json swapped = RunJson({"tunnel", "tower.json", "--loads", Tested, "--x1-along-y"});
    EXPECT_NEAR(swapped["components"][1]["tunnel"].get<double>(), 7816000.0, 1e-6);
    EXPECT_NEAR(swapped["components"][0]["tunnel"].get<double>(), 10248500.0, 1e-6);
}

// Refusals exit with 2, say why on one line and print nothing.
TEST_F(CliTunnel, RefusalsExitWithTwoNamingTheFileAndLine) {
    WriteFileText(File("bad.csv"), "Case,Level,Fx,Fy,Mz\n,,kN,kN,kN-m\nA,Basement,1,2,3\n");
    struct TRow {
        const char* Name;
        std::vector<std::string> Args;
        const char* Message;
    };
    const TRow rows[] = {
        {"NoLoads", {"tunnel", "tower.json"}, "no wind tunnel loads: add --loads TUNNEL.csv"},
        {"LevelNotInGrid",
         {"tunnel", "tower.json", "--loads", "bad.csv"},
         "tavorel-cli tunnel: --loads bad.csv: line 3: the building has no level \"Basement\""},
        {"RemovalRefused",
         {"tunnel", "tower.json", "--loads", Tested, "--removal", "bad.csv"},
         "--removal bad.csv: line 3:"},
        {"Unreadable", {"tunnel", "tower.json", "--loads", "missing.csv"}, "cannot read"},
        {"UnknownOption", {"tunnel", "tower.json", "--loads", Tested, "--csv"}, "unknown option"},
        {"LoadsRefusedTunnel",
         {"loads", "tower.json", "--tunnel", "bad.csv"},
         "tavorel-cli loads: --tunnel bad.csv: line 3:"},
        {"LoadsRemovalAlone",
         {"loads", "tower.json", "--removal", Removal},
         "--removal and --beyond-scope go with --tunnel TUNNEL.csv only"},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const TProcessRun t = Run(row.Args);
        EXPECT_EQ(t.Status, 2);
        EXPECT_EQ(t.Out, "");
        EXPECT_THAT(t.Err, HasSubstr(row.Message));
    }
}

// `loads --tunnel` puts the adopted cases after the Standard Method's patterns.
TEST_F(CliTunnel, LoadsCarriesTheAdoptedCasesAsPatterns) {
    const Json loads = RunJson({"loads", "tower.json", "--tunnel", Tested, "--removal", Removal});
    ASSERT_EQ(loads["patterns"].size(), 10u);
    EXPECT_EQ(loads["patterns"][6]["name"], "WT");
    EXPECT_EQ(loads["patterns"][7]["name"], "WT000");
    // WT000's X1 raised to 0.80 × R000's Σ Z·Fx: its Roof force 20000 × 9443200 / 7816000.
    EXPECT_NEAR(loads["patterns"][7]["levels"][0]["fx"].get<double>(),
                20000.0 * 9443200.0 / 7816000.0, 1e-6);
}

// `design-report --tunnel` gains the section; read back with pdftotext.
TEST_F(CliTunnel, DesignReportCarriesTheSection) {
    const TProcessRun made =
        Run({"design-report", "tower.json", "r.pdf", "--tunnel", Tested, "--removal", Removal});
    ASSERT_EQ(made.Status, 0) << made.Err;
    const TProcessRun text = RunProcess("pdftotext", {"r.pdf", "-"}, m_folder.Path());
    ASSERT_EQ(text.Status, 0) << text.Err;
    EXPECT_THAT(text.Out, HasSubstr("7. Wind tunnel loads against the Code's minimum"));
    EXPECT_THAT(text.Out, HasSubstr("0.80 × removal configuration (R000)"));
    EXPECT_THAT(text.Out, HasSubstr("Figure 7.1 Storey shears over the height"));
    const TProcessRun refused = Run({"design-report", "tower.json", "s.pdf", "--removal", Removal});
    EXPECT_EQ(refused.Status, 2);
    EXPECT_FALSE(fs::exists(File("s.pdf")));
}

// A building file that keeps its wind tunnel loads gives every command what
// the same loads as files give it, in either axes; loads kept for another
// storey count, or for levels that have since moved, are refused by name,
// and files given on the command line replace them.
TEST_F(CliTunnel, TheBuildingFilesOwnLoadsStandForTheFiles) {
    TBuilding kept = ParseBuildingJson(ReadFileText(File("tower.json")));
    kept.WindTunnel = TTunnelInput{ParseTunnelLoads(ReadFileText(Tested), 66, '.', false),
                                   ParseTunnelLoads(ReadFileText(Removal), 66, '.', false), false};
    kept.WindTunnel->Z = LevelsOf(kept);
    for (bool x1AlongY : {false, true}) {
        SCOPED_TRACE(x1AlongY);
        kept.StoreyLoads = TStoreyLoadSettings{};
        kept.StoreyLoads->X1AlongY = x1AlongY;
        TBuilding plain = kept;
        plain.WindTunnel.reset();
        WriteFileText(File("kept.json"), BuildingToJson(kept));
        WriteFileText(File("plain.json"), BuildingToJson(plain));
        auto withFiles = [&](std::vector<std::string> args, const char* flag) {
            args.insert(args.begin() + 2, {flag, Tested, "--removal", Removal});
            return args;
        };
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"loads", "plain.json"},
              std::vector<std::string>{"loads", "plain.json", "--json"},
              std::vector<std::string>{"tunnel", "plain.json"}}) {
            SCOPED_TRACE(args.back());
            const bool tunnel = args[0] == "tunnel";
            std::vector<std::string> own = args;
            own[1] = "kept.json";
            const TProcessRun fromFiles = Run(withFiles(args, tunnel ? "--loads" : "--tunnel"));
            const TProcessRun fromBuilding = Run(own);
            ASSERT_EQ(fromFiles.Status, 0) << fromFiles.Err;
            ASSERT_EQ(fromBuilding.Status, 0) << fromBuilding.Err;
            EXPECT_EQ(FirstDifferentLine(fromBuilding.Out, fromFiles.Out), "");
        }
    }
    const TProcessRun report = Run({"design-report", "kept.json", "kept.pdf"});
    ASSERT_EQ(report.Status, 0) << report.Err;
    const TProcessRun text = RunProcess("pdftotext", {"kept.pdf", "-"}, m_folder.Path());
    EXPECT_THAT(text.Out, HasSubstr("0.80 × removal configuration (R000)"));

    // Floor 12 two millimetres higher: the same count, but level 13 and
    // every level above it are not where the loads were given for.
    TBuilding moved = kept;
    moved.Levels[12].FloorHeight += 0.002;
    moved.Height = RoofLevel(moved.Levels);
    WriteFileText(File("moved-levels.json"), BuildingToJson(moved));
    kept.WindTunnel->Tested.StoreyCount = kept.WindTunnel->Removal->StoreyCount = 65;
    WriteFileText(File("other-grid.json"), BuildingToJson(kept));
    for (const auto& [file, message] :
         {std::pair{"other-grid.json", "windTunnel: the loads are given for 65 storeys and the "
                                       "building has 66: their levels are no longer the "
                                       "building's"},
          std::pair{"moved-levels.json", "windTunnel: the loads were given for other levels: "
                                         "level 13 was at 65.400 m and is now at 65.402 m"}})
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"loads", file}, std::vector<std::string>{"tunnel", file},
              std::vector<std::string>{"design-report", file, "o.pdf"}}) {
            SCOPED_TRACE(args[0] + " " + file);
            const TProcessRun t = Run(args);
            EXPECT_EQ(t.Status, 2);
            EXPECT_EQ(t.Out, "");
            EXPECT_THAT(t.Err, HasSubstr("tavorel-cli " + args[0] + ": " + message));
        }
    EXPECT_FALSE(fs::exists(File("o.pdf")));
    const TProcessRun replaced = Run({"loads", "other-grid.json", "--tunnel", Tested});
    EXPECT_EQ(replaced.Status, 0) << replaced.Err;
    EXPECT_THAT(replaced.Out, HasSubstr(",WT090,"));
}
