// A whole calculation of a small building, read back through the result
// texts. The expected numbers were worked out by hand from the formulas, not
// taken from a run of the program.

#include "report/ResultTexts.h"

#include "engine/Calculation.h"
#include "engine/CheckAndCalculate.h"
#include "engine/CheckLogLines.h"
#include "engine/InputTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using TLines = std::vector<std::string>;

// Two storeys on a 20 m x 16 m plan (B x D), RC, 1-year return period,
// wind direction 30 degrees, height of reduction 2 m.
//
// Levels: floor heights 4, 3.5, 3.5 give Z = 0, 4, 7.5, 11; H = 11.
// Ze = max(Z - 2, Z / 4) = 0, 2, 5.5, 9.
// Qoz: 1.585 while Ze <= 2.5; 3.7 (5.5/500)^0.16 = 1.79814, 3.7 (9/500)^0.16 = 1.94556.
// H <= 50: L05p = H/1.5 + 2b and Sqz = 1.1 Ss (zone "Other").
//   X1: b = 20, d = 16: L05p = 47.333, Ss = exp(0.17 - 0.07 L05p^0.32) = 0.93191,
//       Sqz = 1.02510, Cf (h = Ze/d = 0.5625) = 1.12731.
//   X2: b = 16, d = 20: L05p = 39.333, Ss = 0.94489, Sqz = 1.03938, Cf (h = 0.45) = 1.11361.
// S-theta, the largest of Table A1-1 over each case's 90-degree sector: +X1 (30 deg,
//   345..75) 0.84667 at 75, +X2 (300 deg, 255..345) 0.82667 at 255, -X1 (210 deg,
//   165..255) 0.85, -X2 (120 deg, 75..165) 0.85.
// Wz = Qoz St Stheta Sqz b Cf; Fz lumps half of each storey's load to its two levels:
//   -X1 Wz = 31.1378, 31.1378, 35.3250, 38.2211 -> Fz = 62.2755, 116.7665, 116.3099,
//   61.8188; total 357.1706.
//   +X1 total 355.7699, +X2 total 278.3408, -X2 total 286.1972.
// Not modified: H < 100, H / min(B, D) = 0.69, Ny = 0.6 > 0.5.
// Torsion: e1 = (0.05 + 0.03 x 0.25) x 20 = 1.15, e2 = 0.05 x 16 = 0.8; -X1 governs,
//   DeltaTz = 1.15 Wz(-X1); T = 71.6168, 134.2815, 133.7564, 71.0916; total 410.7462.
// Acceleration: damping 0.020 (H/B, H/D below 4), BDb = 320, capped at H^2/9 = 13.444
//   for the acceleration, Ivh = 0.13534 (Ze/H = 0.82); the X1 cases govern through the
//   lower Ny, -X1 through its larger S-theta: Az(-X1) = 0.009415 m/s².
TInputTexts SmallBuildingTexts() {
    TInputTexts t;
    t.Fields = {{TField::Depth, "16"},
                {TField::Breadth, "20"},
                {TField::Height, "11"},
                {TField::WindDirection, "30"},
                {TField::Nx, "0.7"},
                {TField::Ny, "0.6"},
                {TField::HeightOfReduction, "2"},
                {TField::TopographicMultiplier, "1"},
                {TField::StoreyCount, "2"},
                {TField::Hb, "11"},
                {TField::Mh, "1500"},
                {TField::CornerW, "0"},
                {TField::CornerTheta, "0"},
                {TField::CornerR, "0"}};
    t.Choices = {0, 0, 0, 0}; // Rectangular, Other, RC Building, 1 year
    ResizeStoreyGrid(t, 2);
    const char* floorHeights[] = {"4", "3.5", "3.5", "0"};
    for (int row = 1; row <= 4; ++row) {
        t.Grid[row][1] = floorHeights[row - 1];
        t.Grid[row][2] = "20";
        t.Grid[row][3] = "16";
    }
    return t;
}

class CalculatedBuilding : public testing::Test {
  protected:
    void SetUp() override {
        results.Input.CornerType = TCornerType::None;
        CheckAndCalculate(results, window, log, '.');
    }
    TDesignResults results;
    TTextSource window{SmallBuildingTexts()};
    TCheckLogLines log;
    TCalculation Calculation() const { return ::CalculateTexts(SmallBuildingTexts(), '.'); }
};

bool Contains(const TLines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_F(CalculatedBuilding, ReportShowsHandWorkedValues) {
    const TLines report =
        BuildReportLines(results, {"RC Building", "Rectangular", "Other", "1"}, '.');
    for (const char* line : {
             "  Height of building H = 11.000 m",
             "  Storey: 2",
             "Ignore the Effect of Corner Shape",
             "Effective height Ze = 9.000  (§3.3, Appendix A2)",
             "(BD)b = 320.000 m2  (§2.2.3: the mean b·d over the top third of the height)",
             "(BD)b for the acceleration = H²/9 = 13.444 m2  (Eq 2-4)",
             "  The Acceleration Az,-x1 = 0.009 m/s2  (§2.4.1, Eq 2-4)",
             "Ground floor   Fz,+x1=62.031   Fz,+x2= 48.531   Fz,-x1=62.275   Fz,-x2= 49.901   "
             "T=71.617 ",
             "Floor  1           Fz,+x1=116.309   Fz,+x2= 90.995   Fz,-x1=116.767   "
             "Fz,-x2= 93.564   T=134.282 ",
             "Floor  2           Fz,+x1=115.854   Fz,+x2= 90.640   Fz,-x1=116.310   "
             "Fz,-x2= 93.198   T=133.756 ",
             "Roof                Fz,+x1=61.576   Fz,+x2= 48.175   Fz,-x1=61.819   "
             "Fz,-x2= 49.535   T=71.092 ",
             "Total:               Fz,+x1=355.770   Fz,+x2= 278.341   Fz,-x1=357.171   "
             "Fz,-x2= 286.197   T=410.746 ",
         })
        EXPECT_TRUE(Contains(report, line)) << line;
    for (const std::string& line : report)
        EXPECT_EQ(line.find("is factored with"), std::string::npos) << line;
}

TEST_F(CalculatedBuilding, SheetsShowHandWorkedValues) {
    const TSheetTable expected = {
        {"Storey", "Floor height(m)", "B(m)", "D(m)", "Z(m)", "Ze(m)", "Qoz(kPa)", "Qz(kPa)", "Sqz",
         "Wz,-x1(kN/m)", "Fz,-x1(kN)"},
        {"Ground", "4", "20", "16", "0.000", "0.000", "1.585", "1.347", "1.025", "31.138",
         "62.275"},
        {"1", "3.5", "20", "16", "4.000", "2.000", "1.585", "1.347", "1.025", "31.138", "116.767"},
        {"2", "3.5", "20", "16", "7.500", "5.500", "1.798", "1.528", "1.025", "35.325", "116.310"},
        {"Roof", "0", "20", "16", "11.000", "9.000", "1.946", "1.654", "1.025", "38.221", "61.819"},
        {"Total", "", "", "", "", "", "", "", "", "", "357.171"},
    };
    EXPECT_EQ(BuildSheetTable(Calculation(), TSheetId::MinusX1), expected);

    const TSheetTable torsion = BuildSheetTable(Calculation(), TSheetId::Torsion);
    ASSERT_EQ(torsion.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(torsion[4].begin() + 6, torsion[4].end()),
              std::vector<std::string>({"1.150", "0.800", "1.946", "43.954", "71.092"}));
    EXPECT_EQ(torsion[5][10], "410.746");
}

TEST_F(CalculatedBuilding, PeakLinesShowHandWorkedPeak) {
    const TLines expected = {"Return period, R = 1 year(s)", "Peak acceleration Az = 0.00942 m/s2",
                             "Peak acceleration appears in direction: -X1",
                             "Frequency, Ny = 0.600 Hz", " "};
    const TLines lines = BuildPeakLines(results, "1", '.');
    ASSERT_GT(lines.size(), expected.size());
    EXPECT_EQ(TLines(lines.begin(), lines.begin() + expected.size()), expected);
    EXPECT_EQ(lines.back(), "Please check the peak acceleration limits according to Figure 2-6");
}

} // namespace
