// The adopted wind tunnel cases in every storey-load file: after the
// Standard Method's seven patterns, named after the cases, in the model's
// axes, in no combination; without them every file is as it was.

#include "engine/CheckAndCalculate.h"
#include "engine/CheckLogLines.h"
#include "engine/InputTexts.h"
#include "engine/WindTunnel.h"
#include "engine/WindTunnelFile.h"
#include "export/AnalysisImportFiles.h"
#include "export/StoreyLoadFiles.h"
#include "report/StoreyLoadTexts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <string>

using ::testing::HasSubstr;

namespace {

struct TTunnelTower {
    TDesignResults Results;
    TTunnelCheck Check;
    TStoreyLoadSettings Settings;
    TStoreyLoads Plain;
    TStoreyLoads WithTunnel;
};

TTunnelTower DefaultTowerWithTunnel(bool x1AlongY) {
    TTunnelTower t;
    TTextSource window(DefaultInputTexts());
    TCheckLogLines log;
    CheckAndCalculate(t.Results, window, log, '.');
    std::ifstream in(std::string(TAVOREL_TUNNEL_FIXTURES) + "/default-tower.csv");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const int n = t.Results.Input.StoreyCount;
    t.Check = CheckTunnelLoads(t.Results, ParseTunnelLoads(text, n, '.', x1AlongY), std::nullopt,
                               {}, false);
    t.Settings.X1AlongY = x1AlongY;
    t.Settings.Diaphragm = "D%d"; // one per level, as SAP2000 needs
    for (int floor = 1; floor <= n; ++floor)
        t.Settings.LevelNodes[floor] = floor;
    t.Settings.LevelNodes[RoofLevelKey] = n + 1;
    t.Plain = BuildStoreyLoads(t.Results, t.Settings);
    t.WithTunnel = WithTunnelPatterns(t.Plain, t.Check, x1AlongY);
    return t;
}

std::vector<std::string> Column(const TImportTable& table, std::size_t col) {
    std::vector<std::string> values;
    for (const auto& row : table.Rows)
        values.push_back(row[col]);
    return values;
}

} // namespace

TEST(TunnelPatterns, WithoutTunnelCasesEveryFileIsAsItWas) {
    TTunnelTower t = DefaultTowerWithTunnel(false);
    TTunnelCheck none = t.Check;
    none.Adopted.clear();
    const TStoreyLoads same = WithTunnelPatterns(t.Plain, none, false);
    EXPECT_EQ(StoreyLoadsCsv(same), StoreyLoadsCsv(t.Plain));
    EXPECT_EQ(StoreyLoadsJson(same, t.Settings), StoreyLoadsJson(t.Plain, t.Settings));
    EXPECT_EQ(MidasGenMgt(same), MidasGenMgt(t.Plain));
    const auto a = EtabsImportTables(same), b = EtabsImportTables(t.Plain);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i].Rows, b[i].Rows) << a[i].Name;
}

// The files carry each adopted case's storey loads at the Standard Method's
// levels, in the model's axes: WT000's Roof force along X1, raised by the
// X1 factor, lies along global X, or along global Y with X1 along Y.
TEST(TunnelPatterns, EveryFileCarriesTheAdoptedCasesAfterTheStandardMethods) {
    for (bool x1AlongY : {false, true}) {
        SCOPED_TRACE(x1AlongY ? "X1AlongY" : "X1AlongX");
        const TTunnelTower t = DefaultTowerWithTunnel(x1AlongY);
        const TStoreyLoads& loads = t.WithTunnel;
        ASSERT_GT(t.Check.Component(TTunnelComponent::AlongX1).Factor, 1);
        ASSERT_EQ(loads.TunnelPatterns.size(), 3u);

        // CSV: WT000 at the Roof. The file gives it in the model's axes:
        // global X lies along X1, or along X2 with X1 along Y, and takes
        // that axis's factor.
        auto factor = [&](TTunnelComponent c) { return t.Check.Component(c).Factor; };
        const double fxFactor =
            factor(x1AlongY ? TTunnelComponent::AlongX2 : TTunnelComponent::AlongX1);
        const double fyFactor =
            factor(x1AlongY ? TTunnelComponent::AlongX1 : TTunnelComponent::AlongX2);
        const std::string roof = "\nRoof,D67,WT000," + LoadText(20000 * fxFactor, '.') + "," +
                                 LoadText(2000 * fyFactor, '.') + "," +
                                 LoadText(60000 * factor(TTunnelComponent::Torsion), '.') + ",";
        EXPECT_NE(StoreyLoadsCsv(loads).find(roof), std::string::npos) << roof;

        // JSON: the patterns in order, each case's total its base shears.
        const auto json = nlohmann::json::parse(StoreyLoadsJson(loads, t.Settings));
        ASSERT_EQ(json["patterns"].size(), AllLoadPatterns.size() + 3);
        EXPECT_EQ(json["patterns"][7]["name"], "WT000");
        EXPECT_EQ(json["patterns"][9]["name"], "WT180");
        const auto shears = TunnelBaseShears(t.Check.Adopted[0], t.Results.Input.StoreyCount);
        EXPECT_NEAR(json["patterns"][7]["total"][x1AlongY ? "fy" : "fx"].get<double>(), shears[0],
                    1e-6);
        EXPECT_EQ(json["combinations"].size(), 24u);

        // ETABS and SAP2000: patterns, user loads and cases; combinations unchanged.
        const auto etabs = EtabsImportTables(loads);
        EXPECT_THAT(Column(etabs[0], 0),
                    ::testing::ElementsAre("W+X1", "W+X2", "W-X1", "W-X2", "WX1", "WX2", "WT",
                                           "WT000", "WT090", "WT180"));
        EXPECT_EQ(etabs[1].Rows.size(), 10u * 67u);
        EXPECT_EQ(etabs[1].Rows[7 * 67][0], "WT000");
        EXPECT_EQ(etabs[1].Rows[7 * 67][1], "1"); // a pattern's first row
        EXPECT_EQ(Column(etabs[2], 0).back(), "WT180");
        EXPECT_EQ(etabs[3].Rows, EtabsImportTables(t.Plain)[3].Rows);
        const auto sap = Sap2000ImportTables(loads);
        EXPECT_EQ(sap[1].Rows.size(), 10u * 67u);
        EXPECT_EQ(Column(sap[3], 0).back(), "WT180");

        // MIDAS Gen: a load case and nodal loads per adopted case.
        const std::string mgt = MidasGenMgt(loads);
        EXPECT_THAT(mgt, HasSubstr("\n   WT090, W, Wind tunnel case as adopted"));
        EXPECT_THAT(mgt, HasSubstr("\n*USE-STLD, WT180\n"));

        // The workbook: a block per adopted case after WT.
        const auto sheets = StoreyLoadWorksheets(loads);
        ASSERT_EQ(sheets[0].Blocks.size(), 10u);
        EXPECT_EQ(sheets[0].Blocks[8].Title, "WT090");
        EXPECT_EQ(sheets[0].Blocks[8].FirstRow, UserLoadsTitleRow(8, 66));
    }
}
