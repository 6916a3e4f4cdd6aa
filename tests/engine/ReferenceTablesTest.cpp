/*
 * Checks the engine's table look-ups and short formulas against values worked by hand. Each test
 * calls the function directly on inputs it sets itself, so no full calculation runs and no state
 * passes between tests. Where a look-up also has a reading for the report, both are called and
 * must give the same value. Exact equality is asked where a constant or a shared result must come
 * back unchanged.
 */
#include "engine/CheckAndCalculate.h"
#include "engine/StoreyLumping.h"

#include <gtest/gtest.h>

#include <cmath>

struct TDampingCase {
    // Becomes the test's suffix, which GoogleTest limits to unique names of letters, digits and
    // underscores, hence At7_5 for 7.5.
    const char* Name;
    TStructureType StructureType;
    double Ratio;
    double ForLoads;
    double ForAccelerations;
};

class DampingTest : public ::testing::TestWithParam<TDampingCase> {};

TEST_P(DampingTest, InterpolatesBetweenRowsAndClampsOutside) {
    const TDampingCase& c = GetParam();
    const TDamping d = LookUpDampingRatio(c.StructureType, c.Ratio);
    EXPECT_NEAR(d.ForLoads, c.ForLoads, 1e-12);
    EXPECT_NEAR(d.ForAccelerations, c.ForAccelerations, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DampingTest,
    ::testing::Values(TDampingCase{"RcAt8", TStructureType::RC, 8, 0.015, 0.010},
                      TDampingCase{"RcAt7_5", TStructureType::RC, 7.5, 0.016, 0.0105},
                      TDampingCase{"RcAt7", TStructureType::RC, 7, 0.017, 0.011},
                      TDampingCase{"RcAt4", TStructureType::RC, 4, 0.030, 0.020},
                      TDampingCase{"RcBelow4", TStructureType::RC, 3, 0.030, 0.020},
                      TDampingCase{"RcFarAbove8", TStructureType::RC, 100, 0.015, 0.010},
                      TDampingCase{"SteelAt5_5", TStructureType::Steel, 5.5, 0.011, 0.0075},
                      TDampingCase{"CompositeAt6_5", TStructureType::SteelConcrete, 6.5, 0.014,
                                   0.0095}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ReferencePressure, ConstantAtAndBelowTwoAndAHalfMetres) {
    TDesignResults r;
    r.Input.StoreyCount = 2;
    r.Profile.Ze[1] = 0;
    r.Profile.Ze[2] = 2.5;
    r.Profile.Ze[3] = 2.6;
    r.Profile.Ze[4] = 500;
    ComputeReferencePressure(r);
    // Exact equality tells the constant from the power law, which at 2.5 m gives slightly more
    // than 1.585. At 2.6 m the law applies, with 2.6 / 500 = 0.0052.
    EXPECT_EQ(r.Profile.Qoz[1], 1.585);
    EXPECT_EQ(r.Profile.Qoz[2], 1.585);
    EXPECT_DOUBLE_EQ(r.Profile.Qoz[3], 3.7 * std::pow(0.0052, 0.16));
    EXPECT_DOUBLE_EQ(r.Profile.Qoz[4], 3.7);
}

// Appendix A1.1: the largest of Table A1-1 over the 90° sector about each
// case's bearing, worked by hand from the table (0° 0.82, 45° 0.84, 90°-180°
// 0.85, 225° 0.84, 270° 0.82, 315° 0.80), with where it lies.
TEST(DirectionalFactor, TakesTheLargestOverTheSectorOfEachCase) {
    struct {
        double Theta;
        double Value[4]; // +X1, +X2, -X1, -X2
        // Bearing of the maximum. Where the largest value holds over a stretch, the first bearing
        // from the sector's start counts: 157.5 for the sector 157.5° to 247.5°.
        double At[4];
    } cases[] = {
        // +X1 from 45: 0°..90°; +X2 from 315: 270°..0°; -X1 from 225; -X2 from 135.
        {45, {0.85, 0.82, 0.85, 0.85}, {90, 270, 180, 90}},
        // +X1 337.5°..67.5° peaks at its end (0.845); +X2 247.5°..337.5° at its start
        // (0.83): both between rows.
        {22.5, {0.845, 0.83, 0.85, 0.85}, {67.5, 247.5, 157.5, 90}},
        // Across north: 292.5°..22.5° for +X1.
        {337.5, {0.83, 0.845, 0.85, 0.85}, {22.5, 202.5, 112.5, 90}},
    };
    for (const auto& c : cases)
        for (int i = 0; i < 4; ++i) {
            const double bearing = CaseDirection(c.Theta, AllWindCases[i]);
            const TSThetaReading r = SThetaSectorReading(TBuildingShape::Rectangular, bearing);
            EXPECT_NEAR(r.Value, c.Value[i], 1e-12) << "theta " << c.Theta << " case " << i;
            EXPECT_NEAR(r.At, c.At[i], 1e-9) << "theta " << c.Theta << " case " << i;
            EXPECT_EQ(LookUpSTheta(TBuildingShape::Rectangular, bearing), r.Value);
        }
    const TSThetaReading across = SThetaSectorReading(TBuildingShape::Rectangular, 337.5);
    EXPECT_NEAR(across.From, 292.5, 1e-9);
    EXPECT_NEAR(across.To, 22.5, 1e-9);
    for (double dir : {0.0, 45.0, 137.0, 359.9})
        EXPECT_EQ(LookUpSTheta(TBuildingShape::Circular, dir), 1.0);
}

// The cases lie at 0, -90, +180 and +90 degrees from Theta, reduced to [0, 360): -400 gives 320,
// 230, 140 and 50, and 360 comes back as 0.
TEST(CaseDirections, TurnAndWrapIntoAFullCircle) {
    struct {
        double Theta;
        double Expected[4]; // +X1, +X2, -X1, -X2
    } cases[] = {{45, {45, 315, 225, 135}},  {0, {0, 270, 180, 90}},   {400, {40, 310, 220, 130}},
                 {-30, {330, 240, 150, 60}}, {360, {0, 270, 180, 90}}, {-400, {320, 230, 140, 50}}};
    for (const auto& c : cases) {
        for (int i = 0; i < 4; ++i) {
            const double d = CaseDirection(c.Theta, AllWindCases[i]);
            EXPECT_NEAR(d, c.Expected[i], 1e-9) << "theta " << c.Theta << " case " << i;
            EXPECT_GE(d, 0);
            EXPECT_LT(d, 360);
        }
    }
}

TEST(Eccentricity, CoefficientFollowsTheLineThroughBothBreakpoints) {
    EXPECT_EQ(EccentricityCoefficient(0.5), 0.05);
    EXPECT_EQ(EccentricityCoefficient(1), 0.05);
    // The slope is (0.2 - 0.05) / (6 - 1) = 0.03, so 3.5 gives 0.05 + 2.5 * 0.03 = 0.125.
    EXPECT_DOUBLE_EQ(EccentricityCoefficient(3.5), 0.125);
    EXPECT_EQ(EccentricityCoefficient(6), 0.2);
    EXPECT_DOUBLE_EQ(EccentricityCoefficient(8), 0.26); // not clamped
}

TEST(LumpToStoreys, HalvesEachStoreyOntoItsTwoLevels) {
    TRowArray q{}, h{}, out{};
    q[1] = 10, q[2] = 20, q[3] = 30; // the roof's own load is not used
    h[1] = 4, h[2] = 3;
    // The storeys carry 10 * 4 = 40 and 20 * 3 = 60, so level 2 gets 20 + 30 = 50.
    LumpToStoreys(q, h, 1, out);
    EXPECT_DOUBLE_EQ(out[1], 20);
    EXPECT_DOUBLE_EQ(out[2], 50);
    EXPECT_DOUBLE_EQ(out[3], 30);
    EXPECT_DOUBLE_EQ(out[1] + out[2] + out[3], 100);
}

// The report shows each look-up as two table rows and the point: a straight
// line through the rows gives the value the calculation used.
TEST(TableReadings, TheTwoRowsShownGiveTheValueUsed) {
    // A clamped reading has X0 equal to X1, which would divide by zero, so its Y0 is taken as it
    // is.
    auto interpolated = [](const TTableReading& r) {
        return r.X1 == r.X0 ? r.Y0 : r.Y0 + (r.X - r.X0) * (r.Y1 - r.Y0) / (r.X1 - r.X0);
    };
    // The step 0.0625 is a power of two, so s gathers no rounding error and lands exactly on whole
    // ratios too.
    for (TStructureType type :
         {TStructureType::RC, TStructureType::Steel, TStructureType::SteelConcrete})
        for (double s = 2.5; s <= 9.5; s += 0.0625)
            for (bool acc : {false, true}) {
                const TTableReading r = DampingReading(type, s, acc);
                const TDamping d = LookUpDampingRatio(type, s);
                EXPECT_EQ(r.Y, acc ? d.ForAccelerations : d.ForLoads);
                EXPECT_NEAR(interpolated(r), r.Y, 1e-15) << static_cast<int>(type) << " " << s;
                EXPECT_TRUE(r.X1 == r.X0 || (r.X0 <= s && s < r.X1)) << s;
            }
}
