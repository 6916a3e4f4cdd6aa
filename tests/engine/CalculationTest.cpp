#include "engine/InputDescriptions.h"
#include "engine/NumberText.h"
#include "engine/UserError.h"
#include "tests/engine/Fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <numeric>

namespace {

double SumRows(const TRowArray& a, int lastRow) {
    double s = 0;
    for (int row = 1; row <= lastRow; ++row)
        s += a[row];
    return s;
}

// The texts as typed where the comma is the decimal separator.
TInputTexts WithDecimalComma(TInputTexts t) {
    for (auto& [field, text] : t.Fields)
        std::replace(text.begin(), text.end(), '.', ',');
    for (std::size_t row = 1; row < t.Grid.size(); ++row)
        for (int col = 1; col < StoreyGridColumns; ++col)
            std::replace(t.Grid[row][col].begin(), t.Grid[row][col].end(), '.', ',');
    return t;
}

double CfFormula(double h, double b, double d) {
    return 1.1 + 0.055 * h /
                     std::exp(std::pow(std::fabs(std::log(0.6 * (b / d) * (1 - 0.011 * h))),
                                       1.7 - 0.0013 * h * h));
}

} // namespace

TEST(DefaultBuilding, LevelsAndTheRoofLevelComeFromTheGrid) {
    TCalculationRun run = Calculate(DefaultInputTexts());
    const TDesignResults& r = run.Results;
    ASSERT_EQ(r.Input.StoreyCount, 66);
    EXPECT_NEAR(r.Input.H, 295.1, 1e-9);
    EXPECT_EQ(LevelText(r, GridZColumn, 1), "0.000");
    EXPECT_EQ(LevelText(r, GridZColumn, 2), "7.000");
    EXPECT_EQ(LevelText(r, GridZColumn, 3), "13.600");
    EXPECT_EQ(LevelText(r, GridZColumn, 68), "295.100");
    EXPECT_EQ(LevelText(r, GridZeColumn, 68), "295.100");  // no height of reduction: Ze = Z
    EXPECT_EQ(LevelText(r, GridZColumn, 69), "");          // the spare row has no level
    EXPECT_EQ(LevelText(r, GridFloorHeightColumn, 2), ""); // nor has a typed column
    // The window is only read: the calculation's levels are its own.
    EXPECT_EQ(run.Window.Texts().Grid, DefaultInputTexts().Grid);
    EXPECT_EQ(run.Window.Texts().Fields, DefaultInputTexts().Fields);
    EXPECT_DOUBLE_EQ(r.Ze, r.Profile.Ze[68]);
    const double directions[] = {45, 315, 225, 135};
    for (int c = 0; c < 4; ++c)
        EXPECT_DOUBLE_EQ(r.Cases[c].Direction, directions[c]);
    // Rows: (66 + 1) / 3 rounds to 22, so the top 23 rows, all 46.9 m square.
    EXPECT_NEAR(r.BDb, 46.9 * 46.9, 1e-9);
}

TEST(DefaultBuilding, TotalsAreTheSumsOfTheirRowsAndDoNotAccumulate) {
    TCalculationRun run = Calculate(DefaultInputTexts());
    const int lastRow = 68;
    for (const TWindCase& c : run.Results.Cases)
        EXPECT_REL(c.FzTotal, SumRows(c.Fz, lastRow), 1e-12);
    EXPECT_REL(run.Results.Torsion.TTotal, SumRows(run.Results.Torsion.T, lastRow), 1e-12);

    const TDesignResults first = run.Results;
    CheckAndCalculate(run.Results, run.Window, run.Log, '.');
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(run.Results.Cases[c].FzTotal, first.Cases[c].FzTotal);
    EXPECT_EQ(run.Results.Torsion.TTotal, first.Torsion.TTotal);
}

TEST(DefaultBuilding, ModificationScalesLoadsByTheAcrossWindMomentRatio) {
    TCalculationRun run = Calculate(DefaultInputTexts());
    const TDesignResults& r = run.Results;
    ASSERT_TRUE(AlongWindModificationApplies(r));
    const double mFromX1 =
        std::max(r.Case(TWindCaseId::PlusX1).Mx, r.Case(TWindCaseId::MinusX1).Mx);
    const double mFromX2 =
        std::max(r.Case(TWindCaseId::PlusX2).Mx, r.Case(TWindCaseId::MinusX2).Mx);
    for (TWindCaseId id : AllWindCases) {
        const TWindCase& c = r.Case(id);
        const TAxisId axis = AxisOf(id);
        const TWindAxis& ax = r.Axis(axis);
        const TRowArray& width = axis == TAxisId::X1 ? r.Profile.B : r.Profile.D;
        const double m = axis == TAxisId::X1 ? mFromX2 : mFromX1;
        const double f = m / std::fabs(c.My);
        ASSERT_GT(f, 1) << "every case of the default tower is modified";
        for (int row = 1; row <= 68; ++row) {
            const double unmodified = c.Qz[row] * ax.Sqz[row] * width[row] * ax.Cf[row];
            EXPECT_REL(c.Wz[row], unmodified * f, 1e-12) << "case " << int(id) << " row " << row;
        }
        // My keeps the moment about the ground of the unmodified forces, and
        // the modified forces' moment is the across-wind moment they were raised to.
        double myUnmodified = 0, myModified = 0;
        for (int row = 1; row <= 68; ++row) {
            myUnmodified += r.Profile.Z[row] * c.Fz[row] / f;
            myModified += r.Profile.Z[row] * c.Fz[row];
        }
        EXPECT_REL(c.My, myUnmodified, 1e-9);
        EXPECT_REL(myModified, m, 1e-9);
    }
}

// A low, uneven building: plan and storey height change from level to level,
// the typed height (100 m) differs from the roof level and is ignored: every
// step, the damping look-up included, uses the roof level; sheltering reduces
// Ze; the modification applies (Nx and Ny <= 0.5) but every case's along-wind
// moment exceeds the across-wind one. The expected figures were worked out
// independently from the Code's equations, not from this code.
TEST(Calculation, UnevenBuildingMatchesHandWorkedFigures) {
    TInputTexts t = DefaultInputTexts();
    t.Grid.clear();
    ResizeStoreyGrid(t, 7);
    const char* heights[] = {"3.4", "3.8", "3", "3.4", "3.8", "3", "3.4", "3.8", "3"};
    const char* breadths[] = {"20.7", "21.4", "22.1", "22.8", "23.5",
                              "24.2", "24.9", "25.6", "26.3"};
    const char* depths[] = {"13.3", "14.6", "15.9", "17.2", "12", "13.3", "14.6", "15.9", "17.2"};
    for (int row = 1; row <= 9; ++row) {
        t.Grid[row][1] = heights[row - 1];
        t.Grid[row][2] = breadths[row - 1];
        t.Grid[row][3] = depths[row - 1];
    }
    t.Fields = {{TField::Breadth, "30"},
                {TField::Depth, "14"},
                {TField::Height, "100"},
                {TField::HeightOfReduction, "2"},
                {TField::Hb, "27"},
                {TField::StoreyCount, "7"},
                {TField::TopographicMultiplier, "1.1"},
                {TField::Mh, "3000"},
                {TField::WindDirection, "30"},
                {TField::Nx, "0.4"},
                {TField::Ny, "0.45"},
                {TField::CornerW, "0"},
                {TField::CornerTheta, "0"},
                {TField::CornerR, "0"}};
    t.Choices = {0, 2, 0, 1}; // Rectangular, Edge, RC building, 10 years
    TCalculationRun run = Calculate(t);
    const TDesignResults& r = run.Results;
    constexpr double Rel = 1e-9;

    EXPECT_REL(r.Input.H, 27.6, Rel);
    EXPECT_EQ(LevelText(r, GridZeColumn, 4), "8.200"); // Z = 10.2 less 2
    // Damping from the roof level 27.6 m: H/D = 1.97 and H/B = 0.92 both clamp.
    EXPECT_REL(r.XiX, 0.03, Rel);
    EXPECT_REL(r.XiAccX, 0.02, Rel);
    EXPECT_REL(r.XiY, 0.03, Rel);
    EXPECT_REL(r.XiAccY, 0.02, Rel);
    EXPECT_REL(r.Ivh, 0.1206422857344071, Rel);
    // (BD)b over the top third, 18.4 m to 27.6 m: 3642.139 m³ / 9.2 m; the
    // acceleration takes H²/9 = 84.64 m² instead.
    EXPECT_REL(r.BDb, 395.8847101449276, Rel);
    EXPECT_REL(r.BDbAcceleration, 84.63999999999999, Rel);

    const TWindAxis& x1 = r.Axis(TAxisId::X1);
    const TWindAxis& x2 = r.Axis(TAxisId::X2);
    EXPECT_REL(x1.L05p, 78.40000000000001, Rel);
    EXPECT_REL(x2.L05p, 46.4, Rel);
    // The 'Other' curve although the zone is Edge.
    EXPECT_REL(x1.Ss, 0.8934457618111158, Rel);
    EXPECT_REL(x2.Ss, 0.9333339257954318, Rel);
    EXPECT_REL(x1.Sqh, 1.206633687402634, Rel);
    EXPECT_REL(x2.Sqh, 1.265683502919336, Rel);
    // Cf of each level from its own plan.
    const double cfX1[] = {1.204097916674203, 1.192738314451159, 1.182991554905585,
                           1.174649479836949, 1.213331699417364, 1.204804160084608,
                           1.196431622031858, 1.187960216936274, 1.180158901446364};
    const double cfX2[] = {1.126452665904236, 1.128223963873319, 1.129699193197047,
                           1.130912778322025, 1.11548135339378,  1.117274754507628,
                           1.118878124181834, 1.120296675421655, 1.121540632214484};
    for (int row = 1; row <= 9; ++row) {
        EXPECT_REL(x1.Cf[row], cfX1[row - 1], Rel) << "row " << row;
        EXPECT_REL(x2.Cf[row], cfX2[row - 1], Rel) << "row " << row;
    }
    EXPECT_REL(x1.Eccentricity[4], 1.362697674418605, Rel);
    EXPECT_REL(x2.Eccentricity[4], 0.86, Rel);

    // Sθ the largest over each case's sector (+X1 at 75°, +X2 at 255°, -X1 at
    // 165°, -X2 at 90°); no case is modified (every factor is below 1).
    struct {
        TWindCaseId Id;
        double STheta, Mx, My, Az, Az1Year, Wz4, Fz4, FzTotal;
    } cases[] = {
        {TWindCaseId::PlusX1, 0.8466666666666667, 11907.68457423242, 20854.42869003048,
         0.07933209035586176, 0.0215998867689108, 46.98788559958606, 143.8467409752734,
         1361.368019948563},
        {TWindCaseId::PlusX2, 0.8266666666666667, 13223.37203252045, 12106.35733510804,
         0.08809754225125747, 0.02398647166248395, 34.80864731227632, 104.0008162657206,
         815.2061025379857},
        {TWindCaseId::MinusX1, 0.85, 11985.13657329984, 20936.53273999123, 0.07984809570937561,
         0.02174038044754771, 47.17287727517498, 144.4130667271446, 1366.727736562534},
        {TWindCaseId::MinusX2, 0.85, 13844.84956317183, 12448.06903408286, 0.09223798713022764,
         0.02511379781962291, 35.79114945415508, 106.9363231764466, 838.2159522063964},
    };
    for (const auto& c : cases) {
        const TWindCase& wc = r.Case(c.Id);
        SCOPED_TRACE(int(c.Id));
        EXPECT_REL(wc.STheta, c.STheta, Rel);
        EXPECT_REL(wc.Mx, c.Mx, Rel);
        EXPECT_REL(wc.My, c.My, Rel);
        EXPECT_REL(wc.Az, c.Az, Rel);
        EXPECT_REL(wc.AzByPeriod[1], c.Az, Rel);
        EXPECT_REL(wc.AzByPeriod[0], c.Az1Year, Rel);
        EXPECT_REL(wc.Wz[4], c.Wz4, Rel);
        EXPECT_REL(wc.Fz[4], c.Fz4, Rel);
        EXPECT_REL(wc.FzTotal, c.FzTotal, Rel);
    }
    EXPECT_REL(r.Torsion.DeltaTz[4], 64.28237015851519, Rel);
    EXPECT_REL(r.Torsion.T[4], 196.8446923957765, Rel);
    EXPECT_REL(r.Torsion.TTotal, 2214.377811409423, Rel);
    EXPECT_REL(r.PeakAz, 0.09223798713022764, Rel);
    EXPECT_EQ(r.PeakDirection, TWindCaseId::MinusX2);
}

TEST(Calculation, CircularBuildingLoadsBothSidesOfAnAxisAlike) {
    TInputTexts t = DefaultInputTexts();
    t.Choices[int(TChoice::BuildingShape)] = 1; // Circular
    t.Fields[TField::WindDirection] = "17";
    TCalculationRun run = Calculate(t);
    const TDesignResults& r = run.Results;
    for (TWindCaseId id : AllWindCases)
        EXPECT_EQ(r.Case(id).STheta, 1.0);
    for (int row = 1; row <= 68; ++row) {
        EXPECT_EQ(r.Case(TWindCaseId::PlusX1).Fz[row], r.Case(TWindCaseId::MinusX1).Fz[row]);
        EXPECT_EQ(r.Case(TWindCaseId::PlusX2).Wz[row], r.Case(TWindCaseId::MinusX2).Wz[row]);
    }
}

// §5.2: Eq 5-3 (L0.5p = H/1.5 + 2b, Sq,z = 1.1 Ss) below 50 m; from 50 m up
// Eq 5-1 and 5-2 with L0.5p = b.
TEST(Calculation, FiftyMetresTakesTheTallBuildingEquations) {
    // 9 storeys of 5 m over a 5 m ground storey: H = 50; 8 + 1 storeys: H = 45.
    for (int storeys : {8, 9}) {
        TCalculationRun run = Calculate(UniformBuilding(storeys, 5, 30, 20));
        const TDesignResults& r = run.Results;
        const TWindAxis& x1 = r.Axis(TAxisId::X1);
        if (r.Input.H < 50) {
            EXPECT_DOUBLE_EQ(x1.L05p, 45 / 1.5 + 2 * 30);
            EXPECT_DOUBLE_EQ(x1.Sqz[1], 1.1 * x1.Ss);
            EXPECT_DOUBLE_EQ(x1.Sqz[storeys + 2], 1.1 * x1.Ss);
        } else {
            EXPECT_EQ(x1.L05p, 30);
            EXPECT_DOUBLE_EQ(x1.Sqz[storeys + 2], x1.Sqh); // Z = H at the roof
            EXPECT_DOUBLE_EQ(x1.Sqz[1], x1.Sqh - 1.2 * (x1.Sqh - std::pow(10 / r.Input.H, 0.14)));
        }
    }
}

// §5.2 and Appendix C1 (amended 2023): the overall loads take the 'Other'
// curve, Eq C1-1a, whatever the zone type.
TEST(Calculation, ZoneTypeDoesNotChangeTheOverallLoads) {
    TInputTexts t = UniformBuilding(20, 4, 10, 30);
    const TDesignResults other = Calculate(t).Results;
    EXPECT_NEAR(other.Axis(TAxisId::X1).Ss, std::exp(0.17 - 0.07 * std::pow(10, 0.32)), 1e-12);
    for (int zone : {1, 2}) { // Corner, Edge
        t.Choices[int(TChoice::ZoneType)] = zone;
        const TDesignResults r = Calculate(t).Results;
        EXPECT_EQ(PositionOf(r.Input.ZoneType), zone);
        EXPECT_EQ(r.Axes, other.Axes);
        EXPECT_EQ(r.Cases, other.Cases);
    }
}

TEST(Calculation, ForceCoefficientBeyondItsRangeIsTakenAtTwelve) {
    // Ze / d = 15 for X1: the formula is evaluated at h = 12, not left stale.
    TInputTexts t = UniformBuilding(29, 5, 20, 10); // H = 150, d = 10
    TCalculationRun run = Calculate(t);
    EXPECT_DOUBLE_EQ(run.Results.Axis(TAxisId::X1).Cf[7], CfFormula(12, 20, 10));
    EXPECT_DOUBLE_EQ(run.Results.Axis(TAxisId::X2).Cf[7], CfFormula(7.5, 10, 20));
    // Twelve exactly is still inside the range.
    TCalculationRun atLimit = Calculate(UniformBuilding(23, 5, 20, 10)); // H = 120
    EXPECT_DOUBLE_EQ(atLimit.Results.Axis(TAxisId::X1).Cf[7], CfFormula(12, 20, 10));
}

TEST(Calculation, CornerShapesReduceTheForceCoefficient) {
    const double plain = Calculate(DefaultInputTexts()).Results.Axis(TAxisId::X1).Cf[68];
    // The corner list's positions.
    const int None = PositionOf(TCornerType::None);
    const int CutOuts = PositionOf(TCornerType::CutOuts);
    const int Rounded = PositionOf(TCornerType::Rounded);
    struct {
        int CornerType;
        const char* W;
        const char* Theta;
        const char* R;
        double Factor;
    } cases[] = {
        {CutOuts, "10", "0", "0", 1.0},                  // cos 0 = 1
        {CutOuts, "14.539", "60", "0", 1 - 0.5 * 0.62},  // w/b = 0.31
        {CutOuts, "23.45", "60", "0", 1 - 0.5 * 0.62},   // w/b = 0.5
        {CutOuts, "4.69", "60", "0", 1 - 0.5 * 2 * 0.1}, // w/b = 0.1
        {Rounded, "0", "0", "4.69", 0.75},               // r/b = 0.1
        {Rounded, "0", "0", "2.345", 0.875},             // r/b = 0.05
        {Rounded, "0", "0", "20", 0.75},                 // r/b > 0.1
        {None, "-5", "400", "-3", 1.0},                  // unused sizes are not checked
        {-1, "10", "60", "10", 1.0},                     // no item chosen
    };
    for (const auto& c : cases) {
        TInputTexts t = DefaultInputTexts();
        t.Fields[TField::CornerW] = c.W;
        t.Fields[TField::CornerTheta] = c.Theta;
        t.Fields[TField::CornerR] = c.R;
        const double cf = Calculate(t, c.CornerType).Results.Axis(TAxisId::X1).Cf[68];
        EXPECT_NEAR(cf / plain, c.Factor, 1e-4)
            << "corner " << c.CornerType << " w " << c.W << " r " << c.R;
    }
}

TEST(Calculation, TurbulenceIntensityJumpsAtAQuarterOfTheHeight) {
    TInputTexts t = UniformBuilding(30, 4, 40, 40); // H = 124
    t.Fields[TField::HeightOfReduction] = "100";    // Ze = max(Z - 100, Z / 4) = 31 at the roof
    TCalculationRun run = Calculate(t);
    const TDesignResults& r = run.Results;
    ASSERT_DOUBLE_EQ(r.Ze / r.Input.H, 0.25);
    EXPECT_DOUBLE_EQ(r.Ivh, 2.5 * 0.087 * std::pow(r.Ze / 500, -0.11));
    EXPECT_EQ(LevelText(r, GridZeColumn, 1), "0.000");
    EXPECT_EQ(LevelText(r, GridZeColumn, 32), "31.000");
}

TEST(Calculation, PeakDirectionTakesTheLastOfEqualCases) {
    // Square, circular, Nx = Ny: four equal accelerations, the last wins.
    TInputTexts t = UniformBuilding(30, 4, 40, 40);
    t.Choices[int(TChoice::BuildingShape)] = 1;
    t.Fields[TField::Nx] = "0.2";
    t.Fields[TField::Ny] = "0.2";
    TCalculationRun run = Calculate(t);
    EXPECT_EQ(run.Results.Case(TWindCaseId::PlusX1).Az, run.Results.Case(TWindCaseId::MinusX2).Az);
    EXPECT_EQ(run.Results.PeakDirection, TWindCaseId::MinusX2);
    // Wind 45 and 225 share the directional factor; a stiffer X2 mode makes
    // them the largest: +X1 and -X1 tie and -X1 is named.
    t.Choices[int(TChoice::BuildingShape)] = 0;
    t.Fields[TField::Nx] = "0.4";
    run = Calculate(t);
    EXPECT_EQ(run.Results.Case(TWindCaseId::PlusX1).Az, run.Results.Case(TWindCaseId::MinusX1).Az);
    EXPECT_EQ(run.Results.PeakAz, run.Results.Case(TWindCaseId::MinusX1).Az);
    EXPECT_EQ(run.Results.PeakDirection, TWindCaseId::MinusX1);
}

TEST(Calculation, TenYearAccelerationsFollowTheReturnPeriodFactor) {
    TInputTexts t = DefaultInputTexts();
    const TDesignResults oneYear = Calculate(t).Results;
    t.Choices[int(TChoice::ReturnPeriod)] = 1;
    const TDesignResults tenYears = Calculate(t).Results;
    for (int c = 0; c < 4; ++c)
        EXPECT_REL(tenYears.Cases[c].Az / oneYear.Cases[c].Az, std::pow(0.55 / 0.25, 1.65), 1e-12);
}

TEST(Calculation, FullHeightTowerFillsEveryRow) {
    TCalculationRun run = Calculate(UniformBuilding(MaxStoreyCount, 3, 50, 40));
    const TDesignResults& r = run.Results;
    EXPECT_DOUBLE_EQ(r.Profile.Z[MaxStoreyRows], 199 * 3.0);
    EXPECT_GT(r.Case(TWindCaseId::MinusX2).Fz[MaxStoreyRows], 0);
    EXPECT_NE(r.Torsion.T[MaxStoreyRows], 0);
    EXPECT_EQ(LevelText(r, GridZColumn, MaxStoreyRows), "597.000");
}

TEST(Calculation, FewerStoreysLeaveTheRowsAboveUntouched) {
    TCalculationRun run = Calculate(UniformBuilding(10, 4, 30, 30));
    const TDesignResults tall = run.Results;
    TTextSource lower(UniformBuilding(5, 4, 30, 30));
    CheckAndCalculate(run.Results, lower, run.Log, '.');
    for (int row = 8; row <= 12; ++row) {
        EXPECT_EQ(run.Results.Profile.Z[row], tall.Profile.Z[row]);
        EXPECT_EQ(run.Results.Case(TWindCaseId::PlusX1).Fz[row],
                  tall.Case(TWindCaseId::PlusX1).Fz[row]);
    }
    EXPECT_NE(run.Results.Case(TWindCaseId::PlusX1).Fz[7],
              tall.Case(TWindCaseId::PlusX1).Fz[7]); // the new roof
}

// Either frequency at or below 0.5 Hz asks for the modification, as does a
// height or a slenderness at its limit; each row sits on one side of one limit.
TEST(Calculation, ModificationConditionLooksAtBothFrequencies) {
    TDesignResults r;
    struct {
        const char* Row;
        double H, B, D, Nx, Ny;
        bool Applies;
    } cases[] = {
        {"every limit clear", 90, 30, 30, 0.6, 0.6, false},
        {"H just below 100", 99.999, 30, 30, 0.6, 0.6, false},
        {"H of 100", 100, 30, 30, 0.6, 0.6, true},
        {"H above 100", 150, 30, 30, 0.6, 0.6, true},
        {"H/B just below 5", 90, 18.001, 30, 0.6, 0.6, false},
        {"H/B of 5", 90, 18, 30, 0.6, 0.6, true},
        {"H/D of 5", 90, 30, 18, 0.6, 0.6, true},
        {"H/D just below 5", 89.9, 30, 18, 0.6, 0.6, false},
        {"Ny of 0.5", 90, 30, 30, 0.6, 0.5, true},
        {"Ny just above 0.5", 90, 30, 30, 0.6, 0.501, false},
        {"Nx of 0.5", 90, 30, 30, 0.5, 0.6, true},
        {"Nx just above 0.5", 90, 30, 30, 0.501, 0.6, false},
        {"Nx below 0.5 alone", 90, 30, 30, 0.35, 0.8, true},
    };
    for (const auto& c : cases) {
        r.Input.H = c.H, r.Input.B = c.B, r.Input.D = c.D, r.Input.Nx = c.Nx, r.Input.Ny = c.Ny;
        EXPECT_EQ(AlongWindModificationApplies(r), c.Applies) << c.Row;
    }
}

namespace {

// 28 storeys of 3.2 m over a ground storey of 3.2 m, 20 m square; Nx and Ny
// as given: below 100 m and not slender, so only a frequency can ask for the
// modification.
TInputTexts LowSquareTower(const char* nx, const char* ny) {
    TInputTexts t = UniformBuilding(28, 3.2, 20, 20); // roof at 92.8 m
    t.Fields[TField::Nx] = nx;
    t.Fields[TField::Ny] = ny;
    t.Fields[TField::Mh] = "4000";
    t.Fields[TField::WindDirection] = "45";
    t.Choices[int(TChoice::StructureType)] = PositionOf(TStructureType::SteelConcrete);
    t.Choices[int(TChoice::ReturnPeriod)] = 0;
    return t;
}

} // namespace

// Nx alone at or below 0.5 Hz scales the cases whose along-wind moment is
// below the other axis's across-wind moment (here +X1 and -X1), as Ny does
// with the axes swapped.
TEST(Calculation, LowFrequencyOfEitherAxisModifiesTheLoads) {
    const TDesignResults nxLow = Calculate(LowSquareTower("0.35", "0.8")).Results;
    const TWindCase& plusX1 = nxLow.Case(TWindCaseId::PlusX1);
    const double mx2 =
        std::max(nxLow.Case(TWindCaseId::PlusX2).Mx, nxLow.Case(TWindCaseId::MinusX2).Mx);
    EXPECT_EQ(Fixed3(plusX1.FzTotal), "6005.026");
    // Unmodified: 4469.315 kN at Sθ = 0.84 read at one bearing, now 0.85 over the sector.
    EXPECT_REL(plusX1.FzTotal, 4469.315 * 0.85 / 0.84 * mx2 / plusX1.My, 1e-6);
    EXPECT_EQ(Fixed3(nxLow.Case(TWindCaseId::MinusX1).FzTotal), "6005.026");
    // The X2 cases' along-wind moments exceed the X1 across-wind moments.
    EXPECT_EQ(Fixed3(nxLow.Case(TWindCaseId::PlusX2).FzTotal), "4037.911");
    EXPECT_EQ(Fixed3(nxLow.Case(TWindCaseId::MinusX2).FzTotal), "4185.639");

    // Swapped frequencies: the X2 cases are scaled instead.
    const TDesignResults nyLow = Calculate(LowSquareTower("0.8", "0.35")).Results;
    EXPECT_EQ(Fixed3(nyLow.Case(TWindCaseId::PlusX2).FzTotal), "6005.026");
    EXPECT_EQ(Fixed3(nyLow.Case(TWindCaseId::PlusX1).FzTotal), "4185.639");

    // Half a hertz exactly still asks for it; just above, nothing is scaled.
    // (A topographic multiplier of 1.3 raises the across-wind moments more
    // than the along-wind ones, so that the factor exceeds 1 at 0.5 Hz.)
    TInputTexts half = LowSquareTower("0.5", "0.8");
    half.Fields[TField::TopographicMultiplier] = "1.3";
    TInputTexts aboveHalf = half;
    aboveHalf.Fields[TField::Nx] = "0.501";
    for (const TInputTexts& t : {half, aboveHalf}) {
        const TDesignResults r = Calculate(t).Results;
        const bool scaled = r.Input.Nx <= 0.5;
        EXPECT_EQ(AlongWindModificationApplies(r), scaled);
        const TWindAxis& x1 = r.Axis(TAxisId::X1);
        const double mx2 =
            std::max(r.Case(TWindCaseId::PlusX2).Mx, r.Case(TWindCaseId::MinusX2).Mx);
        for (TWindCaseId c : {TWindCaseId::PlusX1, TWindCaseId::MinusX1}) {
            const TWindCase& wc = r.Case(c);
            const double f = scaled ? mx2 / wc.My : 1;
            EXPECT_GT(mx2 / wc.My, 1) << r.Input.Nx;
            for (int row = 1; row <= 30; ++row)
                EXPECT_REL(wc.Wz[row], wc.Qz[row] * x1.Sqz[row] * 20 * x1.Cf[row] * f, 1e-12)
                    << "Nx " << r.Input.Nx << " case " << int(c) << " row " << row;
        }
    }
}

// ---- Refusals: the first bad input is named and nothing changes ----

struct TRefusal {
    const char* Name;
    void (*Spoil)(TInputTexts&);
    const char* Message;
};

class RefusalTest : public ::testing::TestWithParam<TRefusal> {};

TEST_P(RefusalTest, NamesTheProblemAndChangesNothing) {
    // Start from a completed calculation of another building.
    TCalculationRun run = Calculate(UniformBuilding(12, 3.5, 30, 25));
    TInputTexts spoilt = DefaultInputTexts();
    GetParam().Spoil(spoilt);
    TTextSource window(spoilt);
    const TDesignResults before = run.Results;
    const std::vector<TCheckLogLine> logBefore = run.Log.Lines();
    try {
        CheckAndCalculate(run.Results, window, run.Log, '.');
        FAIL() << "accepted";
    } catch (const TUserError& e) {
        EXPECT_STREQ(e.what(), GetParam().Message);
    }
    EXPECT_TRUE(run.Results == before);
    EXPECT_EQ(run.Log.Lines(), logBefore);
    EXPECT_EQ(window.Texts().Grid, spoilt.Grid);
    EXPECT_EQ(window.Texts().Fields, spoilt.Fields);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, RefusalTest,
    ::testing::Values(
        TRefusal{"BreadthNotANumber", [](TInputTexts& t) { t.Fields[TField::Breadth] = "abc"; },
                 "Breadth (B): 'abc' is not a valid floating point value"},
        TRefusal{"FirstBadFieldWins",
                 [](TInputTexts& t) {
                     t.Fields[TField::Breadth] = "x";
                     t.Fields[TField::Depth] = "y";
                 },
                 "Depth (D): 'y' is not a valid floating point value"},
        TRefusal{"EmptyStoreyCount", [](TInputTexts& t) { t.Fields[TField::StoreyCount] = ""; },
                 "Storey: '' is not a valid integer value"},
        TRefusal{"NoStoreys", [](TInputTexts& t) { t.Fields[TField::StoreyCount] = "0"; },
                 "Storey: the number of storeys must lie between 1 and 198"},
        TRefusal{"TooManyStoreys", [](TInputTexts& t) { t.Fields[TField::StoreyCount] = "199"; },
                 "Storey: the number of storeys must lie between 1 and 198"},
        TRefusal{"ZeroBreadth", [](TInputTexts& t) { t.Fields[TField::Breadth] = "0"; },
                 "Breadth (B): must be greater than 0"},
        TRefusal{"NegativeDepth", [](TInputTexts& t) { t.Fields[TField::Depth] = "-46.9"; },
                 "Depth (D): must be greater than 0"},
        TRefusal{"ZeroFrequency", [](TInputTexts& t) { t.Fields[TField::Nx] = "0"; },
                 "Nx: must be at least 1/1800 Hz (0.000556 Hz)"},
        TRefusal{"TinyFrequency", [](TInputTexts& t) { t.Fields[TField::Ny] = "0.0005"; },
                 "Ny: must be at least 1/1800 Hz (0.000556 Hz)"},
        TRefusal{"ZeroTopography",
                 [](TInputTexts& t) { t.Fields[TField::TopographicMultiplier] = "0"; },
                 "Topographic Multiplier (St): must be at least 1"},
        TRefusal{"TopographyBelowOne",
                 [](TInputTexts& t) { t.Fields[TField::TopographicMultiplier] = "0.3"; },
                 "Topographic Multiplier (St): must be at least 1"},
        TRefusal{"NegativeHeightOfReduction",
                 [](TInputTexts& t) { t.Fields[TField::HeightOfReduction] = "-2"; },
                 "Height of Reduction: must not be negative"},
        TRefusal{"CutOutAngleAbove90",
                 [](TInputTexts& t) {
                     t.Choices[int(TChoice::CornerType)] = PositionOf(TCornerType::CutOuts);
                     t.Fields[TField::CornerTheta] = "100";
                 },
                 "Cut-outs Corner θ: must lie between 0 and 90 degrees"},
        TRefusal{"CutOutAngleOfAFullTurn",
                 [](TInputTexts& t) {
                     t.Choices[int(TChoice::CornerType)] = PositionOf(TCornerType::CutOuts);
                     t.Fields[TField::CornerTheta] = "400";
                 },
                 "Cut-outs Corner θ: must lie between 0 and 90 degrees"},
        TRefusal{"NegativeCutOutWidth",
                 [](TInputTexts& t) {
                     t.Choices[int(TChoice::CornerType)] = PositionOf(TCornerType::CutOuts);
                     t.Fields[TField::CornerW] = "-1";
                 },
                 "Cut-outs Corner w: must lie between 0 and half the smaller of B and D "
                 "(23.450 m)"},
        TRefusal{"CutOutWiderThanHalfTheSide",
                 [](TInputTexts& t) {
                     t.Choices[int(TChoice::CornerType)] = PositionOf(TCornerType::CutOuts);
                     t.Fields[TField::CornerW] = "23.46";
                 },
                 "Cut-outs Corner w: must lie between 0 and half the smaller of B and D "
                 "(23.450 m)"},
        TRefusal{"NegativeRadius",
                 [](TInputTexts& t) {
                     t.Choices[int(TChoice::CornerType)] = PositionOf(TCornerType::Rounded);
                     t.Fields[TField::CornerR] = "-1";
                 },
                 "Rounded Corner r: must lie between 0 and half the smaller of B and D "
                 "(23.450 m)"},
        TRefusal{"RadiusAboveHalfTheSide",
                 [](TInputTexts& t) {
                     t.Choices[int(TChoice::CornerType)] = PositionOf(TCornerType::Rounded);
                     t.Fields[TField::CornerR] = "30";
                 },
                 "Rounded Corner r: must lie between 0 and half the smaller of B and D "
                 "(23.450 m)"},
        TRefusal{"ZeroMass", [](TInputTexts& t) { t.Fields[TField::Mh] = "0"; },
                 "Mh: must be greater than 0"},
        TRefusal{"ZeroHb", [](TInputTexts& t) { t.Fields[TField::Hb] = "0"; },
                 "Hb: must be greater than 0"},
        TRefusal{"HbAMillimetreAboveTheRoof",
                 [](TInputTexts& t) { t.Fields[TField::Hb] = "295.101"; },
                 "Hb: must not exceed the roof level H = 295.100 m"},
        TRefusal{"TypedStructureType",
                 [](TInputTexts& t) { t.Choices[int(TChoice::StructureType)] = -1; },
                 "Structure Type: choose one of the listed types"},
        TRefusal{"TypedReturnPeriod",
                 [](TInputTexts& t) { t.Choices[int(TChoice::ReturnPeriod)] = -1; },
                 "Return Period, R: choose one of the listed periods"},
        TRefusal{"EmptyCell", [](TInputTexts& t) { t.Grid[30][2] = ""; },
                 "Storey grid, row 30 (storey 29), B(m): '' is not a valid floating point value"},
        TRefusal{"ZeroDepthInOneLevel", [](TInputTexts& t) { t.Grid[5][3] = "0"; },
                 "Storey grid, row 5 (storey 4), D(m): must be greater than 0"},
        TRefusal{"ZeroGroundStorey", [](TInputTexts& t) { t.Grid[1][1] = "0"; },
                 "Storey grid, row 1 (Ground), Floor height(m): must be greater than 0"},
        TRefusal{"RoofBreadth", [](TInputTexts& t) { t.Grid[68][2] = "-1"; },
                 "Storey grid, row 68 (Roof), B(m): must be greater than 0"},
        // Inputs that would overflow a later step are refused at their limit.
        TRefusal{"OverflowingFloorHeight", [](TInputTexts& t) { t.Grid[5][1] = "1e308"; },
                 "Storey grid, row 5 (storey 4), Floor height(m): must not exceed 1000 m"},
        TRefusal{"FloorHeightAboveAKilometre", [](TInputTexts& t) { t.Grid[1][1] = "1000.01"; },
                 "Storey grid, row 1 (Ground), Floor height(m): must not exceed 1000 m"},
        TRefusal{"LevelBreadthUnderAMillimetre", [](TInputTexts& t) { t.Grid[68][2] = "0.0009"; },
                 "Storey grid, row 68 (Roof), B(m): must be at least 0.001 m"},
        TRefusal{"OverflowingDepth", [](TInputTexts& t) { t.Fields[TField::Depth] = "1e200"; },
                 "Depth (D): must not exceed 1000 m"},
        TRefusal{"BreadthUnderAMillimetre",
                 [](TInputTexts& t) { t.Fields[TField::Breadth] = "1e-300"; },
                 "Breadth (B): must be at least 0.001 m"},
        TRefusal{"OverflowingFrequency", [](TInputTexts& t) { t.Fields[TField::Nx] = "1e308"; },
                 "Nx: must not exceed 100 Hz"},
        TRefusal{"OverflowingPressure",
                 [](TInputTexts& t) { t.Fields[TField::TopographicMultiplier] = "1e300"; },
                 "Topographic Multiplier (St): must not exceed 10"},
        TRefusal{"MassUnderATon", [](TInputTexts& t) { t.Fields[TField::Mh] = "1e-310"; },
                 "Mh: must be at least 1 ton"}),
    [](const auto& info) { return std::string(info.param.Name); });

// A shorter storey table pasted under an Hb typed for a taller building: the
// across-wind moments and accelerations, which grow with Hb, would be several
// times too large. Hb is refused in the user's own number format and the field
// is named, so that the window can focus it.
TEST(Calculation, HbAboveTheRoofLevelIsRefused) {
    TInputTexts t = DefaultInputTexts(); // Hb 295.100
    ResizeStoreyGrid(t, 45);
    t.Fields[TField::StoreyCount] = "45";
    t.Grid[1][1] = "8.3";
    for (int row = 2; row <= 46; ++row)
        t.Grid[row][1] = "3.2"; // roof at 8.3 + 45 x 3.2 = 152.3 m
    for (int row = 1; row <= 47; ++row)
        t.Grid[row][2] = t.Grid[row][3] = "46.9";
    TTextSource window(WithDecimalComma(t));
    TDesignResults results;
    TCheckLogLines log;
    try {
        CheckAndCalculate(results, window, log, ',');
        FAIL() << "accepted";
    } catch (const TUserError& e) {
        EXPECT_STREQ(e.what(), "Hb: must not exceed the roof level H = 152,300 m");
        ASSERT_TRUE(e.Place().Field.has_value());
        EXPECT_EQ(*e.Place().Field, TField::Hb);
    }

    window.Texts().Fields[TField::Hb] = "152,3";
    CheckAndCalculate(results, window, log, ',');
    EXPECT_NEAR(results.Input.H, 152.3, 1e-9);
}

// The roof level summed from the floor heights may fall a hair below the
// level as written: seven storeys of 2.9 m add up to 20.299999999999997.
TEST(Calculation, HbIsComparedWithTheRoofLevelToTheMillimetre) {
    struct {
        const char* Hb;
        bool Accepted;
    } cases[] = {{"20.3", true}, {"20.3004", true}, {"1", true}, {"20.301", false}};
    for (const auto& c : cases) {
        TInputTexts t = UniformBuilding(6, 2.9, 20, 20);
        t.Fields[TField::Hb] = c.Hb;
        TTextSource window(t);
        TDesignResults results;
        TCheckLogLines log;
        bool accepted = true;
        try {
            CheckAndCalculate(results, window, log, '.');
        } catch (const TUserError& e) {
            accepted = false;
            EXPECT_STREQ(e.what(), "Hb: must not exceed the roof level H = 20.300 m") << c.Hb;
        }
        EXPECT_EQ(accepted, c.Accepted) << c.Hb;
    }
}

TEST(Calculation, RoofFloorHeightIsNotRead) {
    TInputTexts t = DefaultInputTexts();
    t.Grid[68][1] = "not read";
    TCalculationRun run = Calculate(t);
    EXPECT_NEAR(run.Results.Input.H, 295.1, 1e-9);
}

TEST(Calculation, DecimalCommaReadsAndWritesCommas) {
    TInputTexts t = DefaultInputTexts();
    for (auto& [field, text] : t.Fields)
        for (char& ch : text)
            if (ch == '.')
                ch = ',';
    for (auto& row : t.Grid)
        for (int col = 1; col <= 3; ++col)
            for (char& ch : row[col])
                if (ch == '.')
                    ch = ',';
    TDesignResults r;
    TTextSource window(t);
    TCheckLogLines log;
    CheckAndCalculate(r, window, log, ',');
    EXPECT_EQ(LevelText(r, GridZColumn, 68, ','), "295,100");
    EXPECT_EQ(LevelText(r, GridZColumn, 1, ','), "0,000");
    EXPECT_EQ(LevelText(r, GridZColumn, 2, ','), "7,000");
    EXPECT_EQ(r, Calculate(DefaultInputTexts()).Results);
}

TEST(Calculation, CommitsEveryFieldItComputes) {
    // Two buildings that differ in every computed quantity: whatever the
    // second calculation does not hand over would still read as the first's.
    TInputTexts first = UniformBuilding(MaxStoreyCount, 4, 60, 45);
    first.Choices = {0, 1, 0, 1};
    TInputTexts second = UniformBuilding(MaxStoreyCount, 3.5, 35, 28);
    second.Fields[TField::WindDirection] = "300";
    second.Fields[TField::HeightOfReduction] = "3";
    second.Fields[TField::Nx] = "0.2";
    second.Fields[TField::Ny] = "0.3";
    // A circular plan: Sθ is 1 in every case (every sector of a rectangular
    // plan's four reaches 0.85 in at least two of them).
    second.Choices[int(TChoice::BuildingShape)] = 1;
    TCalculationRun run = Calculate(first);
    const TDesignResults a = run.Results;
    TTextSource window(second);
    CheckAndCalculate(run.Results, window, run.Log, '.');
    const TDesignResults& b = run.Results;

    const int row = 5;
    auto differs = [&](const char* name, double x, double y) { EXPECT_NE(x, y) << name; };
    differs("FloorHeight", a.Profile.FloorHeight[row], b.Profile.FloorHeight[row]);
    differs("B", a.Profile.B[row], b.Profile.B[row]);
    differs("D", a.Profile.D[row], b.Profile.D[row]);
    differs("Z", a.Profile.Z[row], b.Profile.Z[row]);
    differs("Ze", a.Profile.Ze[row], b.Profile.Ze[row]);
    differs("Qoz", a.Profile.Qoz[row], b.Profile.Qoz[row]);
    differs("DeltaTz", a.Torsion.DeltaTz[row], b.Torsion.DeltaTz[row]);
    differs("T", a.Torsion.T[row], b.Torsion.T[row]);
    differs("TTotal", a.Torsion.TTotal, b.Torsion.TTotal);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const TWindAxis &x = a.Axes[i], &y = b.Axes[i];
        differs("L05p", x.L05p, y.L05p), differs("Ss", x.Ss, y.Ss), differs("Sqh", x.Sqh, y.Sqh);
        differs("Cf", x.Cf[row], y.Cf[row]), differs("Gry", x.Gry, y.Gry);
        differs("Sqz", x.Sqz[row], y.Sqz[row]),
            differs("Eccentricity", x.Eccentricity[row], y.Eccentricity[row]);
    }
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const TWindCase &x = a.Cases[i], &y = b.Cases[i];
        differs("Direction", x.Direction, y.Direction), differs("STheta", x.STheta, y.STheta);
        differs("FzTotal", x.FzTotal, y.FzTotal), differs("Qh", x.Qh, y.Qh),
            differs("Mx", x.Mx, y.Mx);
        differs("My", x.My, y.My), differs("Az", x.Az, y.Az);
        differs("Az 1 year", x.AzByPeriod[0], y.AzByPeriod[0]);
        differs("Az 10 years", x.AzByPeriod[1], y.AzByPeriod[1]);
        differs("Qz", x.Qz[row], y.Qz[row]), differs("Wz", x.Wz[row], y.Wz[row]),
            differs("Fz", x.Fz[row], y.Fz[row]);
    }
    differs("Ze", a.Ze, b.Ze), differs("XiX", a.XiX, b.XiX), differs("XiY", a.XiY, b.XiY);
    differs("XiAccX", a.XiAccX, b.XiAccX), differs("XiAccY", a.XiAccY, b.XiAccY),
        differs("Ivh", a.Ivh, b.Ivh);
    differs("BDb", a.BDb, b.BDb), differs("PeakAz", a.PeakAz, b.PeakAz);
    differs("BDbAcceleration", a.BDbAcceleration, b.BDbAcceleration);
    differs("ReturnPeriodFactor", a.ReturnPeriodFactor, b.ReturnPeriodFactor);
    EXPECT_EQ(b, Calculate(second).Results);
}

// The roof level, never the typed H, decides every step, so a second press
// gives the first press's answer, and the typed H changes nothing.
TEST(Calculation, SecondPressGivesTheFirstAnswer) {
    TInputTexts t = UniformBuilding(40, 3.4, 45, 45); // roof at 139.4 m: H/D = 3.1
    t.Fields[TField::Height] = "300";                 // H/D = 6.7 would interpolate the damping
    TCalculationRun run = Calculate(t);
    const TDesignResults first = run.Results;
    const std::vector<TCheckLogLine> firstLog = run.Log.Lines();
    EXPECT_NEAR(run.Results.Input.H, 139.4, 1e-9);
    CheckAndCalculate(run.Results, run.Window, run.Log, '.');
    EXPECT_TRUE(run.Results == first);
    EXPECT_EQ(run.Log.Lines(), firstLog);

    t.Fields[TField::Height] = "139.4";
    EXPECT_TRUE(Calculate(t).Results == first);
}

// A limit in a message is written as the user types numbers, and the input
// is named by its place.
TEST(Calculation, LimitsAreWrittenWithTheUsersSeparator) {
    const TInputTexts comma = WithDecimalComma(DefaultInputTexts());
    struct {
        void (*Spoil)(TInputTexts&);
        const char* Message;
        TInputPlace Place;
    } cases[] = {
        {[](TInputTexts& t) {
             t.Choices[int(TChoice::CornerType)] = PositionOf(TCornerType::Rounded);
             t.Fields[TField::CornerR] = "30";
         },
         "Rounded Corner r: must lie between 0 and half the smaller of B and D (23,450 m)",
         {TField::CornerR}},
        {[](TInputTexts& t) { t.Grid[7][3] = "0,0005"; },
         "Storey grid, row 7 (storey 6), D(m): must be at least 0,001 m",
         {{}, 3, 7}},
    };
    for (const auto& c : cases) {
        TInputTexts t = comma;
        c.Spoil(t);
        TTextSource window(t);
        TDesignResults results;
        TCheckLogLines log;
        try {
            CheckAndCalculate(results, window, log, ',');
            ADD_FAILURE() << "accepted: " << c.Message;
        } catch (const TUserError& e) {
            EXPECT_STREQ(e.what(), c.Message);
            EXPECT_EQ(e.Place().Field, c.Place.Field) << c.Message;
            EXPECT_EQ(e.Place().GridColumn, c.Place.GridColumn) << c.Message;
            EXPECT_EQ(e.Place().GridRow, c.Place.GridRow) << c.Message;
        }
    }
}

// Where the comma is the decimal separator, "6.0" is refused with the reason:
// the message says which separator to use. Texts that hold no digit, and every
// text where the point is the separator, keep the plain message.
TEST(Calculation, RefusedNumberSaysWhichDecimalSeparatorToUse) {
    struct {
        const char* Row;
        char Separator;
        void (*Spoil)(TInputTexts&);
        const char* Message;
    } cases[] = {
        {"field, point in a comma locale", ',',
         [](TInputTexts& t) { t.Fields[TField::Nx] = "6.0"; },
         "Nx: '6.0' is not a valid floating point value; use ',' as the decimal separator"},
        {"cell, point in a comma locale", ',', [](TInputTexts& t) { t.Grid[3][1] = "6.0"; },
         "Storey grid, row 3 (storey 2), Floor height(m): '6.0' is not a valid floating point "
         "value; use ',' as the decimal separator"},
        {"thousands separator in a comma locale", ',',
         [](TInputTexts& t) { t.Fields[TField::Mh] = "60.396,5"; },
         "Mh: '60.396,5' is not a valid floating point value; use ',' as the decimal separator"},
        {"empty cell in a comma locale", ',', [](TInputTexts& t) { t.Grid[3][2] = ""; },
         "Storey grid, row 3 (storey 2), B(m): '' is not a valid floating point value"},
        {"word in a comma locale", ',', [](TInputTexts& t) { t.Fields[TField::Ny] = "abc"; },
         "Ny: 'abc' is not a valid floating point value"},
        {"comma in a point locale", '.', [](TInputTexts& t) { t.Fields[TField::Nx] = "6,0"; },
         "Nx: '6,0' is not a valid floating point value"},
    };
    for (const auto& c : cases) {
        TInputTexts t =
            c.Separator == ',' ? WithDecimalComma(DefaultInputTexts()) : DefaultInputTexts();
        c.Spoil(t);
        TTextSource window(t);
        TDesignResults results;
        TCheckLogLines log;
        try {
            CheckAndCalculate(results, window, log, c.Separator);
            ADD_FAILURE() << "accepted: " << c.Row;
        } catch (const TUserError& e) {
            EXPECT_STREQ(e.what(), c.Message) << c.Row;
        }
    }
}

// At every corner of the accepted inputs (each length, frequency, multiplier
// and mass at one of its limits) the calculation completes: it stops on any
// result that is not finite, so the limits leave no input that overflows a
// later step unnamed.
TEST(Calculation, InputsAtTheirLimitsGiveFiniteResults) {
    const double lengths[] = {0.001, 1000};
    const char* frequencies[] = {"0.000556", "100"};
    for (int storeys : {1, MaxStoreyCount})
        for (int corner = 0; corner < 1 << 10; ++corner) {
            auto pick = [corner](int bit) { return (corner >> bit) & 1; };
            const double floorHeight = lengths[pick(0)];
            TInputTexts t = UniformBuilding(storeys, floorHeight, lengths[pick(1)],
                                            lengths[pick(2)]); // Hb = H
            t.Fields[TField::Breadth] = FormatShortest(lengths[pick(3)], '.');
            t.Fields[TField::Depth] = FormatShortest(lengths[pick(4)], '.');
            t.Fields[TField::Nx] = frequencies[pick(5)];
            t.Fields[TField::Ny] = frequencies[pick(6)];
            t.Fields[TField::TopographicMultiplier] = pick(7) ? "10" : "1";
            t.Fields[TField::Mh] = pick(8) ? "1e300" : "1";
            if (pick(9))
                t.Fields[TField::Hb] = "0.001";
            SCOPED_TRACE("storeys " + std::to_string(storeys) + " corner " +
                         std::to_string(corner));
            Calculate(t);
        }
}
