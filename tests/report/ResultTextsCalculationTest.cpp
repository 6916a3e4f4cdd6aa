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
// S-theta: +X1 at 30 deg 0.83333, +X2 at 300 deg 0.80667, -X1 at 210 deg 0.84333,
//   -X2 at 120 deg 0.85.
// Wz = Qoz St Stheta Sqz b Cf; Fz lumps half of each storey's load to its two levels:
//   +X1 Wz = 30.5272, 30.5272, 34.6324, 37.4717 -> Fz = 61.0544, 114.4770, 114.0292,
//   60.6066; total 350.1673.
//   -X1 Wz = 30.8935, 30.8935, 35.0480, 37.9213 -> Fz = 61.7870, 115.8507, 115.3976,
//   61.3339; total 354.3693.
//   +X2 total 271.6067, -X2 total 286.1972.
// Not modified: H < 100, H / min(B, D) = 0.69, Ny = 0.6 > 0.5.
// Torsion: e1 = (0.05 + 0.03 x 0.25) x 20 = 1.15, e2 = 0.05 x 16 = 0.8; -X1 governs,
//   DeltaTz = 1.15 Wz(-X1); T = 71.0551, 133.2283, 132.7072, 70.5340; total 407.5247.
// Acceleration: damping 0.020 (H/B, H/D below 4), BDb = 320, Ivh = 0.13534
//   (Ze/H = 0.82); the X1 cases govern through the lower Ny, -X1 through its larger
//   S-theta: Az(-X1) = 5.777E-003.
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
        results.Input.CornerType = CornerNone;
        CheckAndCalculate(results, window, log, '.');
    }
    TDesignResults results;
    TTextWindow window{SmallBuildingTexts()};
    TCheckLogLines log;
    TCalculation Calculation() const { return ::Calculate(SmallBuildingTexts(), '.'); }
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
             "Effective height Ze = 9.000",
             "(BD)b = 320.000",
             "  The Acceleration Az,-x1 = 0.006",
             "Ground floor   Fz,+x1=61.054   Fz,+x2= 47.357   Fz,-x1=61.787   Fz,-x2= 49.901   "
             "T=71.055 ",
             "Floor  1           Fz,+x1=114.477   Fz,+x2= 88.794   Fz,-x1=115.851   "
             "Fz,-x2= 93.564   T=133.228 ",
             "Floor  2           Fz,+x1=114.029   Fz,+x2= 88.447   Fz,-x1=115.398   "
             "Fz,-x2= 93.198   T=132.707 ",
             "Roof                Fz,+x1=60.607   Fz,+x2= 47.009   Fz,-x1=61.334   "
             "Fz,-x2= 49.535   T=70.534 ",
             "Total:               Fz,+x1=350.167   Fz,+x2= 271.607   Fz,-x1=354.369   "
             "Fz,-x2= 286.197   T=407.525 ",
         })
        EXPECT_TRUE(Contains(report, line)) << line;
    for (const std::string& line : report)
        EXPECT_EQ(line.find("is factored with"), std::string::npos) << line;
}

TEST_F(CalculatedBuilding, SheetsShowHandWorkedValues) {
    const TSheetTable expected = {
        {"Storey", "Floor height(m)", "B(m)", "D(m)", "Z(m)", "Ze(m)", "Qoz(kPa)", "Qz(kPa)", "Sqz",
         "Wz,-x1(kN/m)", "Fz,-x1(kN)"},
        {"Ground", "4", "20", "16", "0.000", "0.000", "1.585", "1.337", "1.025", "30.894",
         "61.787"},
        {"1", "3.5", "20", "16", "4.000", "2.000", "1.585", "1.337", "1.025", "30.894", "115.851"},
        {"2", "3.5", "20", "16", "7.500", "5.500", "1.798", "1.516", "1.025", "35.048", "115.398"},
        {"Roof", "0", "20", "16", "11.000", "9.000", "1.946", "1.641", "1.025", "37.921", "61.334"},
        {"Total", "", "", "", "", "", "", "", "", "", "354.369"},
    };
    EXPECT_EQ(BuildSheetTable(Calculation(), TSheetId::MinusX1), expected);

    const TSheetTable torsion = BuildSheetTable(Calculation(), TSheetId::Torsion);
    ASSERT_EQ(torsion.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(torsion[4].begin() + 6, torsion[4].end()),
              std::vector<std::string>({"1.150", "0.800", "1.946", "43.610", "70.534"}));
    EXPECT_EQ(torsion[5][10], "407.525");
}

TEST_F(CalculatedBuilding, PeakLinesShowHandWorkedPeak) {
    const TLines expected = {"Return period, R = 1 year(s)",
                             "Peak acceleration Az = 5.78E-003 m/s2",
                             "Peak acceleration appears in direction: -X1",
                             "Frequency, Ny = 0.600 Hz",
                             " ",
                             "Please check the peak acceleration limits according to Figure 2-6"};
    EXPECT_EQ(BuildPeakLines(results, "1", '.'), expected);
}

} // namespace
