// The result texts against a hand-filled record of a two-storey building whose
// every value is stated here, so that each expected text can be read off.

#include "report/ResultTexts.h"

#include "engine/InputTexts.h"
#include "engine/NumberText.h"
#include "engine/UserError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using TLines = std::vector<std::string>;
using TRow = std::vector<std::string>;

// Parentheses choose the constructor of a count and a character, here 95 dashes; with braces the
// same two values would be read as a list of two characters.
const std::string Rule(95, '-');

// Fills consecutive rows from row 1, the Ground, and leaves row 0 and the rows past the list as
// they were. Nothing checks the length, so a list must not hold more values than the array has
// rows after row 0.
void SetRows(TRowArray& a, std::initializer_list<double> rows) {
    int r = 1;
    for (double v : rows)
        a[r++] = v;
}

// N = 2: rows 1 Ground, 2 and 3 the floors, 4 Roof.
TDesignResults SmallBuilding() {
    // The four row values of each load add up to its stated total, such as 10.5 + 20.25 + 30 + 15
    // = 75.75. The base moments are independent of the loads and Profile.Z is not filled here, so
    // a text that worked a moment out again from Z and Fz would not match.
    TDesignResults r;
    TDesignInput& in = r.Input;
    in.B = 30;
    in.D = 40;
    in.H = 120; // tall enough for the along-wind loads to be modified
    in.HeightOfReduction = 1.5;
    in.Hb = 118;
    in.StoreyCount = 2;
    in.St = 1.1;
    in.Mh = 2500.25;
    in.Theta = 15;
    // Both frequencies lie below 0.5 Hz, which asks for modified loads just as the height does. A
    // test that wants unmodified loads has to replace H, Nx and Ny together.
    in.Nx = 0.25;
    in.Ny = 0.3;
    in.CornerType = TCornerType::CutOuts;
    in.CornerW = 1.2;
    in.CornerTheta = 30;
    // Filled although a cut-out corner prints just w and θ: the corner tests change the type alone
    // and then expect r = 0.800 from this record.
    in.CornerR = 0.8;

    // Set apart from the height: H less the height of reduction would be 118.5, so the expected
    // 118.250 can come from this field alone.
    r.Ze = 118.25;
    r.XiX = 0.02;
    r.XiY = 0.025;
    r.XiAccX = 0.01;
    r.XiAccY = 0.015;
    r.Ivh = 0.1234;
    r.BDb = 1200;
    // Equal to BDb, and the expected report then has a single (BD)b line. The building in
    // ResultTextsCalculationTest.cpp, with 13.444 against 320, gets a second line for the
    // acceleration.
    r.BDbAcceleration = 1200;
    SetRows(r.Profile.Qoz, {1.0, 1.5, 2.0, 2.5});

    TWindAxis& x1 = r.Axis(TAxisId::X1);
    // This assigns the whole axis, so it has to stand before the SetRows calls, whose rows it
    // would otherwise wipe out. The numbers reappear in the report as L0.5p = 70.000, Ss = 0.950,
    // Sq,h = 1.050 and Gry = 3.500.
    x1 = {70, 0.95, 1.05, {}, {}, {}, 3.5};
    SetRows(x1.Sqz, {0.91, 0.92, 0.93, 0.94});
    SetRows(x1.Cf, {1.3, 1.3, 1.3, 1.3});
    SetRows(x1.Eccentricity, {4.5, 4.6, 4.7, 4.8});
    TWindAxis& x2 = r.Axis(TAxisId::X2);
    x2 = {75, 0.9, 1.1, {}, {}, {}, 3.6};
    SetRows(x2.Sqz, {0.81, 0.82, 0.83, 0.84});
    // One level differs from the others, so the report gives the range "1.200 to 1.250" for X2,
    // while the uniform 1.3 of X1 is printed as a single value.
    SetRows(x2.Cf, {1.2, 1.25, 1.2, 1.2});
    SetRows(x2.Eccentricity, {6.0, 6.1, 6.2, 6.3});

    // Modification factors, larger Mx of the other axis over |My|:
    // +X1 8000/4000 = 2, +X2 5000/10000, -X1 8000/6400 = 1.25, -X2 5000/5000 = 1.
    const double sTheta[4] = {0.95, 0.9, 0.85, 0.8};
    // Indexed like Cases: +X1, +X2, -X1, -X2. The other axis of an X1 case is therefore entries 1
    // and 3, and that of an X2 case entries 0 and 2.
    const double mx[4] = {5000, 8000, 4000, 6000};
    // The negative moment of -X1 shows that the factor divides by the magnitude: 8000 / 6400 =
    // 1.25 is above one and printed, whereas a signed quotient of -1.25 would drop the line. The
    // moment itself is still printed with its sign.
    const double my[4] = {4000, 10000, -6400, 5000};
    const double az[4] = {0.011, 0.012, 0.013, 0.014};
    for (int c = 0; c < 4; ++c) {
        TWindCase& wc = r.Cases[c];
        wc.STheta = sTheta[c];
        wc.Mx = mx[c];
        wc.My = my[c];
        wc.Az = az[c];
    }
    TWindCase& p1 = r.Case(TWindCaseId::PlusX1);
    SetRows(p1.Fz, {10.5, 20.25, 30, 15});
    p1.FzTotal = 75.75;
    TWindCase& p2 = r.Case(TWindCaseId::PlusX2);
    SetRows(p2.Fz, {11, 22, 33, 16.5});
    p2.FzTotal = 82.5;
    TWindCase& m1 = r.Case(TWindCaseId::MinusX1);
    // These are the Qoz rows times this case's Sθ of 0.85, for example 1.5 × 0.85 = 1.275. The
    // sheet reads them from the record, so a change to Qoz above does not carry over to them.
    SetRows(m1.Qz, {0.85, 1.275, 1.7, 2.125});
    SetRows(m1.Wz, {3.25, 6.5, 9.75, 13});
    SetRows(m1.Fz, {12, 24, 36, 18});
    m1.FzTotal = 90;
    TWindCase& m2 = r.Case(TWindCaseId::MinusX2);
    SetRows(m2.Fz, {13, 26, 39, 19.5});
    m2.FzTotal = 97.5;
    // Qz, Wz of the other cases only need to tell the cases apart.
    for (TWindCaseId c : {TWindCaseId::PlusX1, TWindCaseId::PlusX2, TWindCaseId::MinusX2}) {
        // The case's position in Cases plus one, so +X1 has 1, +X2 has 2 and -X2 has 4. Floor 1,
        // at row 2, then shows Qz of 0.2, 0.4 and 0.8, the numbers that the along-wind sheets
        // expect.
        const int k = static_cast<int>(c) + 1;
        SetRows(r.Case(c).Qz, {k * 0.1, k * 0.2, k * 0.3, k * 0.4});
        SetRows(r.Case(c).Wz, {k * 1.0, k * 2.0, k * 3.0, k * 4.0});
    }

    SetRows(r.Torsion.DeltaTz, {0.5, 0.75, 1.0, 1.25});
    // The negative Roof value checks that a sign comes through to the report and the sheet; it
    // also counts in the total, 1.5 + 3 + 4.5 - 2.25 = 6.75.
    SetRows(r.Torsion.T, {1.5, 3, 4.5, -2.25});
    r.Torsion.TTotal = 6.75;
    return r;
}

// Storey grid texts as typed, deliberately not in the "%0.3f" form, so that
// any reformatting shows. Row N+3 is filled too: only its Z and Ze reach a sheet.
TTextSource GridFor(int storeyCount) {
    TInputTexts t;
    // The grid needs its rows before the loop writes to them, up to row N+3, which stands behind
    // the sheet's Total line.
    ResizeStoreyGrid(t, storeyCount);
    for (int row = 1; row <= storeyCount + 3; ++row) {
        // The row number ends every text, so a cell taken from the wrong row is seen at once: row
        // 2 holds "3.52", "b2", "d2", "z2" and "ze2". Most of these are not numbers at all, so
        // they can reach a sheet just by being copied.
        const std::string n = FormatFixed(row, 0, '.');
        t.Grid[row][1] = "3.5" + n;
        t.Grid[row][2] = "b" + n;
        t.Grid[row][3] = "d" + n;
        t.Grid[row][4] = "z" + n;
        t.Grid[row][5] = "ze" + n;
    }
    return TTextSource(t);
}

const TListTexts Lists{"Steel/Concrete", "Rectangular", "Other", "50"};

// A sheet's calculation: the results, the storey grid they were computed
// from, and levels Z = 10 r and Ze = 10 r + 1 at row r.
TCalculation SheetSource(const TDesignResults& r, const TTextSource& grid, char sep = '.') {
    TCalculation calculation;
    // A copy, so the levels written below do not reach the caller's record.
    calculation.Results = r;
    calculation.Inputs = grid.Texts();
    calculation.DecimalSeparator = sep;
    // Every row gets a level, whatever the storey count, so that one helper serves buildings from
    // no floors to the largest. With two storeys row 5 holds Z = 50, yet the Total line must show
    // the grid's "z5", which tells the two sources apart.
    for (int row = 1; row <= MaxStoreyRows; ++row) {
        calculation.Results.Profile.Z[row] = 10.0 * row;
        calculation.Results.Profile.Ze[row] = 10.0 * row + 1;
    }
    return calculation;
}

// Keeps the order of the report, so comparing the result with a list checks which cases are
// factored, their numbers and their sequence.
TLines FactorLines(const TLines& report) {
    TLines out;
    for (const std::string& line : report)
        if (line.find("is factored with") != std::string::npos)
            out.push_back(line);
    return out;
}

// The corner lines sit between the frequency line and the first separator.
TLines CornerLines(const TLines& report) {
    TLines out;
    size_t i = 0;
    // Finding the prefix at position 0 means that the line starts with it. If no line does, the
    // loop ends at the size, the step below goes one past it, and the second loop's bound gives an
    // empty result instead of reading beyond the report.
    while (i < report.size() && report[i].rfind("  Fundamental frequency", 0) != 0)
        ++i;
    for (++i; i < report.size() && report[i] != "  "; ++i)
        out.push_back(report[i]);
    return out;
}

TEST(ReportLines, WholeReportOfSmallBuilding) {
    // For the X2 cases breadth and depth change places: B/D is 30 / 40 = 0.750 along X1 but 40 /
    // 30 = 1.333 along X2, and H/D goes from 120 / 40 = 3 to 120 / 30 = 4.
    const TLines expected = {
        "1. Basic information (Wind X1):",
        "  Breadth of building B = 30.000 m",
        "  Depth of building D = 40.000 m",
        "  Height of building H = 120.000 m",
        "  Height of reduction = 1.500 m",
        "  Height of building structure above ground level Hb = 118.000 m",
        "  Storey: 2",
        "  Structure type:Steel/Concrete",
        "  Building shape:Rectangular",
        "  Zone type: Other",
        "  Topography multiplier St = 1.100",
        "  Mass of building above 2Hb/3, Mh = 2500.250 ton",
        "  Wind direction θ (the bearing the +X1 wind comes from, clockwise from north) = 15.000 "
        "degree",
        "  Return period, R = 50",
        "  Fundamental frequency: Nx = 0.250 Hz  Ny = 0.300 Hz",
        "Consider the Effect of Corner Shape. It is a Cut-outs Corner",
        "  w = 1.200 m  θ= 30.000 degree",
        "  ",
        Rule,
        "  ",
        "2. Calculation procedure:",
        "Effective height Ze = 118.250  (§3.3, Appendix A2)",
        "By looking up Table C2-1 and C2-2 in Appendix C2, the Damping Ratio for structure loads "
        "are: ",
        "ξx = 0.020  ξy = 0.025",
        "The Damping Ratio for Accelerations are: ",
        "ξx = 0.010  ξy = 0.015",
        "Turbulence intensity Iv,h = 0.123  (Eq 3-3)",
        "(BD)b = 1200.000 m2  (§2.2.3: the mean b·d over the top third of the height)",
        "  ",
        "1) Wind X1:",
        "  B/D = 0.750",
        "  H/D = 3.000",
        "  Directional wind effects Sθ= 0.950"
        "  (Appendix A1.1, Table A1-1: the largest over 315-45 degrees, at 45)",
        "  Force coefficient Cf = 1.300  (§4.2.2, Eq 4-1 at each level)",
        "  Size and dynamic factor Sq,h = 1.050  (§5.2, Eq 5-1)",
        "  Half-perimeter length around a tributary area L0.5p = 70.000  (§5.2)",
        "  Size factor Ss = 0.950  (Appendix C1, Eq C1-1a)",
        "  Gry = 3.500  (§2.2.3, Eq 2-2)",
        "  Across-wind base moment Mx1x1 = 5000.000  (§2.2.3, Eq 2-2)",
        "  Along-wind base moment about the ground My1y1 = Σ Z·Fz = 4000.000  (§2.2.1, Figure 2-4)",
        "  Along-wind force Wz,+X1 is factored with = 2.000",
        "  The Acceleration Az,+x1 = 0.011 m/s2  (§2.4.1, Eq 2-4)",
        "  ",
        "2) Wind X2:",
        "  B/D = 1.333",
        "  H/D = 4.000",
        "  Directional wind effects Sθ= 0.900"
        "  (Appendix A1.1, Table A1-1: the largest over 315-45 degrees, at 45)",
        "  Force coefficient Cf = 1.200 to 1.250  (§4.2.2, Eq 4-1 at each level)",
        "  Size and dynamic factor Sq,h = 1.100  (§5.2, Eq 5-1)",
        "  Half-perimeter length around a tributary area L0.5p = 75.000  (§5.2)",
        "  Size factor Ss = 0.900  (Appendix C1, Eq C1-1a)",
        "  Gry = 3.600  (§2.2.3, Eq 2-2)",
        "  Across-wind base moment Mx2x2 = 8000.000  (§2.2.3, Eq 2-2)",
        "  Along-wind base moment about the ground My2y2 = Σ Z·Fz = 10000.000  (§2.2.1, Figure "
        "2-4)",
        "  The Acceleration Az,+x2 = 0.012 m/s2  (§2.4.1, Eq 2-4)",
        "  ",
        "3) Wind -X1:",
        "  B/D = 0.750",
        "  H/D = 3.000",
        "  Directional wind effects Sθ= 0.850"
        "  (Appendix A1.1, Table A1-1: the largest over 315-45 degrees, at 45)",
        "  Force coefficient Cf = 1.300  (§4.2.2, Eq 4-1 at each level)",
        "  Size and dynamic factor Sq,h = 1.050  (§5.2, Eq 5-1)",
        "  Half-perimeter length around a tributary area L0.5p = 70.000  (§5.2)",
        "  Size factor Ss = 0.950  (Appendix C1, Eq C1-1a)",
        "  Gry = 3.500  (§2.2.3, Eq 2-2)",
        "  Across-wind base moment M-x1x1 = 4000.000  (§2.2.3, Eq 2-2)",
        "  Along-wind base moment about the ground M-y1y1 = Σ Z·Fz = -6400.000  (§2.2.1, Figure "
        "2-4)",
        "  Along-wind force Wz,-X1 is factored with = 1.250",
        "  The Acceleration Az,-x1 = 0.013 m/s2  (§2.4.1, Eq 2-4)",
        "  ",
        "4) Wind -X2:",
        "  B/D = 1.333",
        "  H/D = 4.000",
        "  Directional wind effects Sθ= 0.800"
        "  (Appendix A1.1, Table A1-1: the largest over 315-45 degrees, at 45)",
        "  Force coefficient Cf = 1.200 to 1.250  (§4.2.2, Eq 4-1 at each level)",
        "  Size and dynamic factor Sq,h = 1.100  (§5.2, Eq 5-1)",
        "  Half-perimeter length around a tributary area L0.5p = 75.000  (§5.2)",
        "  Size factor Ss = 0.900  (Appendix C1, Eq C1-1a)",
        "  Gry = 3.600  (§2.2.3, Eq 2-2)",
        "  Across-wind base moment M-x2x2 = 6000.000  (§2.2.3, Eq 2-2)",
        "  Along-wind base moment about the ground M-y2y2 = Σ Z·Fz = 5000.000  (§2.2.1, Figure "
        "2-4)",
        "  The Acceleration Az,-x2 = 0.014 m/s2  (§2.4.1, Eq 2-4)",
        "  ",
        Rule,
        "  ",
        "3. Calculation results:",
        "Ground floor   Fz,+x1=10.500   Fz,+x2= 11.000   Fz,-x1=12.000   Fz,-x2= 13.000   "
        "T=1.500 ",
        "Floor  1           Fz,+x1=20.250   Fz,+x2= 22.000   Fz,-x1=24.000   Fz,-x2= 26.000   "
        "T=3.000 ",
        "Floor  2           Fz,+x1=30.000   Fz,+x2= 33.000   Fz,-x1=36.000   Fz,-x2= 39.000   "
        "T=4.500 ",
        "Roof                Fz,+x1=15.000   Fz,+x2= 16.500   Fz,-x1=18.000   Fz,-x2= 19.500   "
        "T=-2.250 ",
        "Total:               Fz,+x1=75.750   Fz,+x2= 82.500   Fz,-x1=90.000   Fz,-x2= 97.500   "
        "T=6.750 ",
    };
    const TLines actual = BuildReportLines(SmallBuilding(), Lists, '.');
    // Equal sizes must be certain before the loop indexes both lists; comparing line by line then
    // names the line that differs instead of printing two whole reports.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(actual[i], expected[i]) << "line " << i;
}

// The record has values for rows 1 to 4, so with ten storeys the later rows print as zero unless
// they are set here. Floor k stands at row k + 1, which makes row 11 floor 10, just below the Roof
// at row 12.
TEST(ReportLines, FloorNumbersAlignUpToNineAndDecimalCommaApplies) {
    TDesignResults r = SmallBuilding();
    r.Input.StoreyCount = 10;
    r.Case(TWindCaseId::PlusX1).Fz[11] = 0.5;
    // Checks rounding to three decimals and that the report does not group thousands: the expected
    // text is "1234,568".
    r.Torsion.T[11] = 1234.5678;
    const TLines lines = BuildReportLines(r, Lists, ',');
    const auto results = std::find(lines.begin(), lines.end(), "3. Calculation results:");
    // Counts the heading and the 13 lines after it. Had the heading not been found, the difference
    // would be 0 and the test would stop here, before results is indexed.
    ASSERT_EQ(lines.end() - results, 1 + 13); // Ground, 10 floors, Roof, Total
    // Floor numbers are set in two places, "Floor  1" and "Floor 10", so the first load begins at
    // the same column for both, after 19 characters.
    EXPECT_EQ(results[2].substr(0, 19), "Floor  1           ");
    EXPECT_EQ(results[10].substr(0, 19), "Floor  9           ");
    EXPECT_EQ(results[11], "Floor 10           Fz,+x1=0,500   Fz,+x2= 0,000   Fz,-x1=0,000   "
                           "Fz,-x2= 0,000   T=1234,568 ");
    EXPECT_EQ(results[12].substr(0, 20), "Roof                ");
    EXPECT_EQ(lines[1], "  Breadth of building B = 30,000 m");
    // The storey count is a whole number and has no decimals, whichever separator is used.
    EXPECT_EQ(lines[6], "  Storey: 10");
    EXPECT_EQ(lines[14], "  Fundamental frequency: Nx = 0,250 Hz  Ny = 0,300 Hz");
}

struct TCornerCase {
    const char* Name;
    TCornerType CornerType;
    TLines Expected;
};

class CornerLinesTest : public testing::TestWithParam<TCornerCase> {};

TEST_P(CornerLinesTest, FollowCornerType) {
    TDesignResults r = SmallBuilding();
    // Nothing but the type changes. The record keeps w, θ and r filled, so the type alone decides
    // which of them is printed.
    r.Input.CornerType = GetParam().CornerType;
    EXPECT_EQ(CornerLines(BuildReportLines(r, Lists, '.')), GetParam().Expected);
}

// An unlisted type writes no corner line at all, unlike None, which says that the effect is
// ignored. The Name fields become part of the test names, so they must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    ReportLines, CornerLinesTest,
    testing::Values(TCornerCase{"None", TCornerType::None, {"Ignore the Effect of Corner Shape"}},
                    TCornerCase{"CutOuts",
                                TCornerType::CutOuts,
                                {"Consider the Effect of Corner Shape. It is a Cut-outs Corner",
                                 "  w = 1.200 m  θ= 30.000 degree"}},
                    TCornerCase{"Rounded",
                                TCornerType::Rounded,
                                {"Consider the Effect of Corner Shape. It is a Rounded Corner",
                                 "  r = 0.800 m "}},
                    TCornerCase{"NoItemSelected", TCornerType::Unlisted, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

// The cases stand on both sides of each limit. Loads are modified when H is at least 100, H /
// min(B, D) at least 5, or either frequency at most 0.5, and one of these is enough. The limits
// themselves count as reached: 50 / 10 = 5 is modified, 49.9 / 10 = 4.99 is not.
struct TModificationCase {
    const char* Name;
    double H, B, D, Nx, Ny;
    double Mx[4], My[4]; // +X1, +X2, -X1, -X2
    // The full text of each factor line in report order; an empty list demands that there is none.
    TLines Expected;
};

class ModificationLineTest : public testing::TestWithParam<TModificationCase> {};

// In NxAtHalf, +X1 takes the larger X2 moment, 300 against 200, over 200 and gives 1.5; +X2 takes
// 100 over 50 and gives 2. -X1 has 300 / 400 and -X2 has 100 / 100, so neither is written.
TEST_P(ModificationLineTest, WrittenOnlyForFactorAboveOne) {
    const TModificationCase& p = GetParam();
    TDesignResults r = SmallBuilding();
    r.Input.H = p.H;
    r.Input.B = p.B;
    r.Input.D = p.D;
    r.Input.Nx = p.Nx;
    r.Input.Ny = p.Ny;
    for (int c = 0; c < 4; ++c) {
        r.Cases[c].Mx = p.Mx[c];
        r.Cases[c].My = p.My[c];
    }
    EXPECT_EQ(FactorLines(BuildReportLines(r, Lists, '.')), p.Expected);
}

// The part that the expected +X1 lines share; a case adds its factor as printed, with three
// decimals.
const std::string PlusX1Factor = "  Along-wind force Wz,+X1 is factored with = ";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    ReportLines, ModificationLineTest,
    testing::Values(
        // H / min(B, D) = 3, Nx and Ny above 0.5: never, whatever the moments.
        TModificationCase{"SqueezedBuildingNotModified", 90, 30, 30, 0.6, 0.6,
                          {1e6, 1e6, 1e6, 1e6}, {1, 1, 1, 1}, {}},
        TModificationCase{"BothFrequenciesJustAboveHalf", 90, 30, 30, 0.501, 0.501,
                          {1e6, 1e6, 1e6, 1e6}, {1, 1, 1, 1}, {}},
        // Either frequency asks for it, for the cases of both axes.
        TModificationCase{"NxAtHalf", 90, 30, 30, 0.5, 0.6,
                          {100, 300, 100, 200}, {200, 50, 400, 100},
                          {PlusX1Factor + "1.500",
                           "  Along-wind force Wz,+X2 is factored with = 2.000"}},
        // +X1 300/200, +X2 100/50, -X1 300/400, -X2 exactly 1.
        TModificationCase{"NyAtHalf", 90, 30, 30, 0.6, 0.5,
                          {100, 300, 100, 200}, {200, 50, 400, 100},
                          {PlusX1Factor + "1.500",
                           "  Along-wind force Wz,+X2 is factored with = 2.000"}},
        TModificationCase{"HeightAt100", 100, 30, 30, 0.6, 0.6,
                          {0, 300, 0, 0}, {100, 1e6, 1e6, 1e6}, {PlusX1Factor + "3.000"}},
        // 50 / min(10, 20) = 5; the larger width would give 2.5.
        TModificationCase{"SlendernessAt5ByBreadth", 50, 10, 20, 0.6, 0.6,
                          {0, 300, 0, 0}, {100, 1e6, 1e6, 1e6}, {PlusX1Factor + "3.000"}},
        TModificationCase{"SlendernessAt5ByDepth", 50, 20, 10, 0.6, 0.6,
                          {0, 300, 0, 0}, {100, 1e6, 1e6, 1e6}, {PlusX1Factor + "3.000"}},
        TModificationCase{"SlendernessJustBelow5", 49.9, 10, 20, 0.6, 0.6,
                          {0, 300, 0, 0}, {100, 1e6, 1e6, 1e6}, {}},
        // The moments of the other axis are compared as signed numbers: 300,
        // not the 900 of -X2.
        TModificationCase{"LargerMomentIsSigned", 100, 30, 30, 0.6, 0.6,
                          {0, 300, 0, -900}, {200, 1e6, 1e6, 1e6}, {PlusX1Factor + "1.500"}}),
    [](const auto& info) { return std::string(info.param.Name); });
// clang-format on

struct TFaultCase {
    // Message is compared with the whole text of the error, and LastLineBefore is the report line
    // that must have been written just before the division failed.
    const char* Name;
    double H, B, D, MyPlusX1;
    const char* Message;
    const char* LastLineBefore;
};

class ReportFaultTest : public testing::TestWithParam<TFaultCase> {};

// A zero divisor must not print as a number; the lines before it stay for
// the window to show with the message.
TEST_P(ReportFaultTest, StopsWithMessageAndKeepsEarlierLines) {
    const TFaultCase& p = GetParam();
    TDesignResults r = SmallBuilding();
    r.Input.H = p.H;
    r.Input.B = p.B;
    r.Input.D = p.D;
    // In the zero breadth case neither H = 90 nor this Ny asks for modified loads. The expected
    // error shows that the division by min(0, 40) is carried out even though Nx stays at 0.25 and
    // would ask for them.
    r.Input.Ny = 0.6;
    r.Case(TWindCaseId::PlusX1).My = p.MyPlusX1;
    TLines lines;
    try {
        // The appending form is used because it writes into the caller's list, which still holds
        // the finished lines after the throw. BuildReportLines returns its list and so hands back
        // nothing when it throws, as the last check expects.
        AppendReportLines(lines, r, Lists, '.');
        // Ends the test when no error came; without it a report that ran through would go on to
        // the checks below with no sign that the throw was missing.
        FAIL() << "no error";
    } catch (const TUserError& e) {
        EXPECT_STREQ(e.what(), p.Message);
    }
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), p.LastLineBefore);
    EXPECT_THROW(BuildReportLines(r, Lists, '.'), TUserError);
}

// A number over zero and zero over zero have different messages: B / D is 30 / 0 in ZeroDepth but
// 0 / 0 in NothingCalculatedYet. Both fail on the first line of the X1 block, so its heading is
// the last line left. A zero along-wind moment fails later, in the factor 8000 / 0, after the
// moment line has been written as 0.000.
INSTANTIATE_TEST_SUITE_P(
    ReportLines, ReportFaultTest,
    testing::Values(
        TFaultCase{"ZeroDepth", 120, 30, 0, 4000, "Floating point division by zero", "1) Wind X1:"},
        TFaultCase{"NothingCalculatedYet", 0, 0, 0, 0, "Invalid floating point operation",
                   "1) Wind X1:"},
        // B / D is 0 and H / D fine; the slenderness test then divides by B.
        TFaultCase{"ZeroBreadthInSlenderness", 90, 0, 40, 4000, "Floating point division by zero",
                   "  Along-wind base moment about the ground My1y1 = Σ Z·Fz = 4000.000  (§2.2.1, "
                   "Figure 2-4)"},
        TFaultCase{"ZeroAlongWindMoment", 120, 30, 40, 0, "Floating point division by zero",
                   "  Along-wind base moment about the ground My1y1 = Σ Z·Fz = 0.000  (§2.2.1, "
                   "Figure 2-4)"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ResultTexts, StoreyCountOutsideArraysIsRefused) {
    TDesignResults r = SmallBuilding();
    const TTextSource grid = GridFor(2);
    // The first counts outside the range on either side. Zero is a valid count, with sheets of its
    // own in NoFloorsGivesGroundRoofAndTotal.
    for (int n : {-1, MaxStoreyCount + 1}) {
        r.Input.StoreyCount = n;
        EXPECT_THROW(BuildReportLines(r, Lists, '.'), TUserError) << n;
        EXPECT_THROW(BuildSheetTable(SheetSource(r, grid), TSheetId::PlusX1), TUserError) << n;
    }
    // The largest building reaches the arrays' last row with its roof.
    r.Input.StoreyCount = MaxStoreyCount;
    // For the largest building the Roof, at row N + 2, is the row with index MaxStoreyRows.
    // Distinct values there show that the last row is really read.
    r.Profile.Qoz[MaxStoreyRows] = 7.5;
    r.Torsion.T[MaxStoreyRows] = -1;
    const TSheetTable table =
        BuildSheetTable(SheetSource(r, GridFor(MaxStoreyCount)), TSheetId::Torsion);
    // The table has a header, Ground, N floors, Roof and Total, N + 4 rows in all. Since the
    // header takes index 0, a sheet row has the same index as its row in the result arrays.
    ASSERT_EQ(table.size(), static_cast<size_t>(MaxStoreyCount + 4));
    EXPECT_EQ(table[MaxStoreyRows][0], "Roof");
    EXPECT_EQ(table[MaxStoreyRows][8], "7.500");
    EXPECT_EQ(table[MaxStoreyRows + 1][0], "Total");
    EXPECT_EQ(BuildReportLines(r, Lists, '.').back().substr(0, 6), "Total:");
    // The Total line closes the report, so the Roof is the line before it.
    EXPECT_NE(BuildReportLines(r, Lists, '.').end()[-2].find("T=-1.000 "), std::string::npos);
}

// A level row joins three sources: floor height, B and D are the grid's texts as typed, Z and Ze
// come from the calculated profile, and the rest from the results. The Total row has no calculated
// level and falls back on the grid's texts for Z and Ze.
TEST(SheetTable, MinusX1SheetOfSmallBuilding) {
    const TSheetTable expected = {
        {"Storey", "Floor height(m)", "B(m)", "D(m)", "Z(m)", "Ze(m)", "Qoz(kPa)", "Qz(kPa)", "Sqz",
         "Wz,-x1(kN/m)", "Fz,-x1(kN)"},
        {"Ground", "3.51", "b1", "d1", "10.000", "11.000", "1.000", "0.850", "0.910", "3.250",
         "12.000"},
        {"1", "3.52", "b2", "d2", "20.000", "21.000", "1.500", "1.275", "0.920", "6.500", "24.000"},
        {"2", "3.53", "b3", "d3", "30.000", "31.000", "2.000", "1.700", "0.930", "9.750", "36.000"},
        {"Roof", "3.54", "b4", "d4", "40.000", "41.000", "2.500", "2.125", "0.940", "13.000",
         "18.000"},
        {"Total", "", "", "", "z5", "ze5", "", "", "", "", "90.000"},
    };
    EXPECT_EQ(BuildSheetTable(SheetSource(SmallBuilding(), GridFor(2)), TSheetId::MinusX1),
              expected);
}

// e1 is the eccentricity of axis X1 and e2 that of X2. Qoz moves to column 8 here, two places to
// the right of where the along-wind sheets have it.
TEST(SheetTable, TorsionSheetOfSmallBuilding) {
    const TSheetTable expected = {
        {"Storey", "Floor height(m)", "B(m)", "D(m)", "Z(m)", "Ze(m)", "e1(m)", "e2(m)", "Qoz(kPa)",
         "ΔTz(kN*m/m)", "T(kN*m)"},
        {"Ground", "3.51", "b1", "d1", "10.000", "11.000", "4.500", "6.000", "1.000", "0.500",
         "1.500"},
        {"1", "3.52", "b2", "d2", "20.000", "21.000", "4.600", "6.100", "1.500", "0.750", "3.000"},
        {"2", "3.53", "b3", "d3", "30.000", "31.000", "4.700", "6.200", "2.000", "1.000", "4.500"},
        {"Roof", "3.54", "b4", "d4", "40.000", "41.000", "4.800", "6.300", "2.500", "1.250",
         "-2.250"},
        {"Total", "", "", "", "z5", "ze5", "", "", "", "", "6.750"},
    };
    const TDesignResults r = SmallBuilding();
    EXPECT_EQ(BuildSheetTable(SheetSource(r, GridFor(2)), TSheetId::Torsion), expected);
    EXPECT_STREQ(SheetCaption(TSheetId::Torsion), "Torsion");
    // Comparing addresses shows that the function returns a reference into the record, not a copy,
    // so the record must outlive whatever draws from it. This is also why r is a named variable
    // here.
    EXPECT_EQ(&SheetDiagramValues(r, TSheetId::Torsion), &r.Torsion.T);
}

// One row of expectations for each wind case. Caption, headers and moment labels write the
// direction in different ways, "+X1", "+x1", "x1x1" or "-x1x1", so each is spelled out in full.
struct TAlongWindSheet {
    const char* Name;
    TSheetId Sheet;
    TWindCaseId Case;
    const char* Caption;
    const char* WzHeader;
    const char* FzHeader;
    TRow Floor1; // columns 6..10 of row 2
    const char* Total;
    TSheetMoments Moments;
};

class AlongWindSheetTest : public testing::TestWithParam<TAlongWindSheet> {};

// Each sheet shows its own case, and the Sqz of its case's axis.
TEST_P(AlongWindSheetTest, ShowsItsOwnCase) {
    const TAlongWindSheet& p = GetParam();
    const TDesignResults r = SmallBuilding();
    const TSheetTable table = BuildSheetTable(SheetSource(r, GridFor(2)), p.Sheet);
    EXPECT_STREQ(SheetCaption(p.Sheet), p.Caption);
    // The two lookups must undo each other, so that going from a sheet to its case and back ends
    // at the same sheet.
    EXPECT_EQ(SheetCase(p.Sheet), p.Case);
    EXPECT_EQ(SheetOfCase(p.Case), p.Sheet);
    ASSERT_EQ(table.size(), 6u);
    EXPECT_EQ(table[0][9], p.WzHeader);
    EXPECT_EQ(table[0][10], p.FzHeader);
    // Taking everything from column 6 to the end also fixes the width: a sheet with an extra or a
    // missing column would not match the five expected texts.
    EXPECT_EQ(TRow(table[2].begin() + 6, table[2].end()), p.Floor1);
    EXPECT_EQ(table[5][10], p.Total);
    const TSheetMoments m = BuildSheetMoments(r, p.Case, '.');
    EXPECT_EQ(m.AcrossLabel, p.Moments.AcrossLabel);
    EXPECT_EQ(m.Across, p.Moments.Across);
    EXPECT_EQ(m.AlongLabel, p.Moments.AlongLabel);
    EXPECT_EQ(m.Along, p.Moments.Along);
    EXPECT_EQ(&SheetDiagramValues(r, p.Sheet), &r.Case(p.Case).Fz);
}

// Sqz belongs to the axis, so both X1 sheets show 0.920 on floor 1 and both X2 sheets 0.820, while
// Qz, Wz and Fz differ from case to case.
INSTANTIATE_TEST_SUITE_P(
    SheetTable, AlongWindSheetTest,
    testing::Values(TAlongWindSheet{"PlusX1",
                                    TSheetId::PlusX1,
                                    TWindCaseId::PlusX1,
                                    "Wind +X1",
                                    "Wz,+x1(kN/m)",
                                    "Fz,+x1(kN)",
                                    {"1.500", "0.200", "0.920", "2.000", "20.250"},
                                    "75.750",
                                    {"Across-wind base moment Mx1x1", "5000.000",
                                     "Along-wind base moment My1y1", "4000.000"}},
                    TAlongWindSheet{"PlusX2",
                                    TSheetId::PlusX2,
                                    TWindCaseId::PlusX2,
                                    "Wind +X2",
                                    "Wz,+x2(kN/m)",
                                    "Fz,+x2(kN)",
                                    {"1.500", "0.400", "0.820", "4.000", "22.000"},
                                    "82.500",
                                    {"Across-wind base moment Mx2x2", "8000.000",
                                     "Along-wind base moment My2y2", "10000.000"}},
                    TAlongWindSheet{"MinusX1",
                                    TSheetId::MinusX1,
                                    TWindCaseId::MinusX1,
                                    "Wind -X1",
                                    "Wz,-x1(kN/m)",
                                    "Fz,-x1(kN)",
                                    {"1.500", "1.275", "0.920", "6.500", "24.000"},
                                    "90.000",
                                    {"Across-wind base moment M-x1x1", "4000.000",
                                     "Along-wind base moment M-y1y1", "-6400.000"}},
                    TAlongWindSheet{"MinusX2",
                                    TSheetId::MinusX2,
                                    TWindCaseId::MinusX2,
                                    "Wind -X2",
                                    "Wz,-x2(kN/m)",
                                    "Fz,-x2(kN)",
                                    {"1.500", "0.800", "0.820", "8.000", "26.000"},
                                    "97.500",
                                    {"Across-wind base moment M-x2x2", "6000.000",
                                     "Along-wind base moment M-y2y2", "5000.000"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(SheetTable, NoFloorsGivesGroundRoofAndTotal) {
    TDesignResults r = SmallBuilding();
    // Without floors the Roof moves up to row 2 and the Total to grid row 3, hence "3.52" for the
    // Roof and "z3" and "ze3" in the last row.
    r.Input.StoreyCount = 0;
    const char* totals[] = {"75.750", "82.500", "90.000", "97.500", "6.750"}; // AllSheets order
    for (int s = 0; s < 5; ++s) {
        const TSheetTable table = BuildSheetTable(SheetSource(r, GridFor(0)), AllSheets[s]);
        ASSERT_EQ(table.size(), 4u) << SheetCaption(AllSheets[s]);
        EXPECT_EQ(table[1][0], "Ground");
        EXPECT_EQ(table[2][0], "Roof");
        EXPECT_EQ(table[2][1], "3.52");
        // The totals are the record's stored ones. For +X1 the two rows shown add up to 10.5 +
        // 20.25 = 30.75, yet 75.750 is expected, so the sheet does not sum its rows.
        EXPECT_EQ(table[3], TRow({"Total", "", "", "", "z3", "ze3", "", "", "", "", totals[s]}));
    }
}

TEST(SheetTable, DecimalCommaFormatsNumbersButNotGridText) {
    TDesignResults r = SmallBuilding();
    // Row 3 is floor 2. The stored total is left at 82.5, which no longer equals the sum of the
    // rows, and must still be printed as it is.
    r.Case(TWindCaseId::PlusX2).Fz[3] = 12.5;
    TTextSource grid = GridFor(2);
    // The column comes first and the row second: this is the floor height of row 3, read back as
    // table[3][1].
    grid.SetCellText(1, 3, "4.2"); // typed before the separator changed: shown as typed
    const TSheetTable table = BuildSheetTable(SheetSource(r, grid, ','), TSheetId::PlusX2);
    EXPECT_EQ(table[3][10], "12,500");
    EXPECT_EQ(table[3][1], "4.2");
    EXPECT_EQ(table[5][10], "82,500");
    EXPECT_EQ(BuildSheetMoments(r, TWindCaseId::MinusX1, ',').Along, "-6400,000");
}

struct TPeakCase {
    const char* Name;
    double PeakAz;
    // Empty means that nothing has been calculated. The direction and frequency lines are then
    // left out, and no comfort table is expected.
    std::optional<TWindCaseId> PeakDirection;
    char Separator;
    TLines Expected;
};

class PeakLinesTest : public testing::TestWithParam<TPeakCase> {};

TEST_P(PeakLinesTest, ShowPeakDirectionAndFrequency) {
    const TPeakCase& p = GetParam();
    TDesignResults r = SmallBuilding(); // Nx 0.25, Ny 0.3
    r.PeakAz = p.PeakAz;
    r.PeakDirection = p.PeakDirection;
    // The return period is a text that goes into the first line; it does not select among the
    // accelerations, as PeakAz is set directly.
    TLines lines = BuildPeakLines(r, "10", p.Separator);
    // After a calculation the comfort table stands before the closing line.
    if (p.PeakDirection) {
        // The table is built again from the same record, so this test checks its place among the
        // lines; its contents are checked in ComfortTableOfEveryCaseAndReturnPeriod.
        TLines comfort;
        AppendComfortLines(comfort, r, p.Separator);
        // Makes certain that stepping back over the closing line and the whole table stays inside
        // the list.
        ASSERT_GT(lines.size(), comfort.size() + 1);
        const auto at = lines.end() - 1 - static_cast<std::ptrdiff_t>(comfort.size());
        EXPECT_EQ(TLines(at, lines.end() - 1), comfort);
        // With the table cut out, the remaining lines can be compared with a short expected list
        // that has the same form with and without a calculation.
        lines.erase(at, lines.end() - 1);
    }
    EXPECT_EQ(lines, p.Expected);
}

// §2.4.2: each case at its own frequency for both return periods, with the
// limits of Figure 2-6 for both occupancies, worked by hand: +X1 at Ny =
// 0.3 Hz, 1 year, offices 0.0612 × 0.3^-0.445 = 0.10458 m/s², so Az = 0.011
// gives 0.105; residences 0.0408 × 0.3^-0.445 = 0.06972 m/s², 0.158. At 10
// years the limits are (0.55/0.25)^1.65 = 3.674 times as large; this record's
// accelerations 4 times: -X1 (0.052 m/s² at 0.3 Hz) governs with 0.135.
TEST(PeakLines, ComfortTableOfEveryCaseAndReturnPeriod) {
    TDesignResults r = SmallBuilding(); // Nx 0.25, Ny 0.3
    // -X2 has the largest acceleration, 0.056 m/s² at 10 years, but at 0.25 Hz its office limit is
    // higher, about 0.417, which gives 0.134. The summary has to name -X1 with 0.135, so it goes
    // by the ratio and not by the peak direction.
    r.PeakDirection = TWindCaseId::MinusX2;
    for (TWindCase& c : r.Cases)
        c.AzByPeriod = {c.Az, 4 * c.Az};
    TLines comfort;
    AppendComfortLines(comfort, r, '.');
    // Two heading lines, four cases at two return periods, one verdict for each of the two
    // occupancies and one more line. The verdicts are therefore at 10 and 11.
    ASSERT_EQ(comfort.size(), 2u + 8 + 2 + 1);
    EXPECT_EQ(comfort[2], "+X1   1 year    0.300   0.01100    0.10458                    0.105     "
                          "0.06972            0.158");
    EXPECT_EQ(comfort[3].substr(0, 16), "+X1   10 years  ");
    EXPECT_EQ(comfort[10], "Offices and hotels: every case is within its limit for both return "
                           "periods; the largest Az/limit is 0.135 (Wind -X1 at 10 years).");
    // Index 0 is the 1-year value. 0.07 lies just above the residential limit of 0.06972, a ratio
    // of 1.004, but well below the 0.10458 for offices, so only the residences' verdict changes.
    r.Case(TWindCaseId::PlusX1).AzByPeriod[0] = 0.07;
    // The function adds to the end of the list, so without clearing, index 11 would still be the
    // verdict of the first table.
    comfort.clear();
    AppendComfortLines(comfort, r, '.');
    EXPECT_EQ(comfort[11], "Residences: the acceleration exceeds the comfort limit: Wind +X1 at "
                           "1 year (Az/limit = 1.004).");
}

// Ends the expected list of each peak case, whether or not anything has been calculated.
const std::string Closing = "Please check the peak acceleration limits according to Figure 2-6";

// The accelerations have five decimals and the frequencies three. A positive direction is written
// without its sign, "X1", a negative one as "-X1".
INSTANTIATE_TEST_SUITE_P(
    PeakLines, PeakLinesTest,
    testing::Values(
        TPeakCase{
            "NothingCalculatedYet",
            0,
            std::nullopt,
            '.',
            {"Return period, R = 10 year(s)", "Peak acceleration Az = 0.00000 m/s2", " ", Closing}},
        TPeakCase{"PlusX1UsesNy",
                  0.05,
                  TWindCaseId::PlusX1,
                  '.',
                  {"Return period, R = 10 year(s)", "Peak acceleration Az = 0.05000 m/s2",
                   "Peak acceleration appears in direction: X1", "Frequency, Ny = 0.300 Hz", " ",
                   Closing}},
        // Wind along X2 excites the X1 mode: the value and its label are Nx.
        TPeakCase{"PlusX2UsesNx",
                  0.05,
                  TWindCaseId::PlusX2,
                  '.',
                  {"Return period, R = 10 year(s)", "Peak acceleration Az = 0.05000 m/s2",
                   "Peak acceleration appears in direction: X2", "Frequency, Nx = 0.250 Hz", " ",
                   Closing}},
        TPeakCase{"MinusX1UsesNy",
                  0.1234,
                  TWindCaseId::MinusX1,
                  '.',
                  {"Return period, R = 10 year(s)", "Peak acceleration Az = 0.12340 m/s2",
                   "Peak acceleration appears in direction: -X1", "Frequency, Ny = 0.300 Hz", " ",
                   Closing}},
        TPeakCase{"MinusX2DecimalComma",
                  0.0156,
                  TWindCaseId::MinusX2,
                  ',',
                  {"Return period, R = 10 year(s)", "Peak acceleration Az = 0,01560 m/s2",
                   "Peak acceleration appears in direction: -X2", "Frequency, Nx = 0,250 Hz", " ",
                   Closing}}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
