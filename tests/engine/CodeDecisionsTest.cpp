// How the calculation follows the Code's own text where a reading had to be
// chosen; each expected figure is worked from the Code's equations.
#include "engine/Comfort.h"
#include "engine/InputDescriptions.h"
#include "engine/UserError.h"
#include "tests/engine/Fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Eq 4-1 with h = He/d taken at most 12.
double Eq41(double he, double b, double d) {
    const double h = std::min(he / d, 12.0);
    return 1.1 + 0.055 * h /
                     std::exp(std::pow(std::fabs(std::log(0.6 * (b / d) * (1 - 0.011 * h))),
                                       1.7 - 0.0013 * h * h));
}

TInputTexts Circular(int storeys, double floorHeight, double diameter) {
    TInputTexts t = UniformBuilding(storeys, floorHeight, diameter, diameter);
    t.Choices[int(TChoice::BuildingShape)] = PositionOf(TBuildingShape::Circular);
    return t;
}

} // namespace

// §4.2: 0.75 up to H/d = 6; beyond it the Code gives no value, Eq 4-1 stands
// in and the Check log says so in red after the height line.
TEST(CodeText, CircularPlanForceCoefficient) {
    TCalculationRun stocky = Calculate(Circular(19, 4, 30)); // H = 80, H/d = 2.667
    for (TAxisId axis : {TAxisId::X1, TAxisId::X2})
        for (int row = 1; row <= 21; ++row)
            EXPECT_EQ(stocky.Results.Axis(axis).Cf[row], 0.75) << row;
    TCalculationRun atSix = Calculate(Circular(44, 4, 30)); // H = 180, H/d = 6 exactly
    EXPECT_EQ(atSix.Results.Axis(TAxisId::X1).Cf[10], 0.75);
    EXPECT_EQ(atSix.Log.Lines()[1].Colour, TLogColour::Default);

    TCalculationRun slender = Calculate(Circular(49, 4, 30)); // H = 200, H/d = 6.667
    const TDesignResults& r = slender.Results;
    EXPECT_DOUBLE_EQ(r.Axis(TAxisId::X1).Cf[10], Eq41(200, 30, 30));
    EXPECT_EQ(slender.Log.Lines()[1],
              (TCheckLogLine{TLogColour::Red, false,
                             "H/d = 6.667 > 6: the Code gives no force coefficient for a "
                             "circular building this slender; data from wind tunnel testing "
                             "should be used."}));
}

// §4.2.2: every level's Cf from its own b and d, He/d at most 12, times the
// corner factor of that level's b.
TEST(CodeText, ForceCoefficientOfEachLevelFromItsOwnPlan) {
    TInputTexts t = UniformBuilding(29, 4, 40, 30); // H = 120, He = 120
    for (int row = 16; row <= 31; ++row)            // a 30 x 20 tower from Z = 60 m up
        t.Grid[row][GridBreadthColumn] = "30", t.Grid[row][GridDepthColumn] = "20";
    t.Fields[TField::CornerR] = "2";
    const TDesignResults r = Calculate(t, PositionOf(TCornerType::Rounded)).Results;
    const TWindAxis& x1 = r.Axis(TAxisId::X1);
    const TWindAxis& x2 = r.Axis(TAxisId::X2);
    // Eq 4-3: 1 - 2.5 r/b with b the level's breadth across the wind.
    EXPECT_NEAR(x1.Cf[10], Eq41(120, 40, 30) * (1 - 2.5 * 2 / 40), 1e-12);
    EXPECT_NEAR(x1.Cf[20], Eq41(120, 30, 20) * (1 - 2.5 * 2 / 30), 1e-12); // He/d = 6
    EXPECT_NEAR(x2.Cf[10], Eq41(120, 30, 40) * (1 - 2.5 * 2 / 30), 1e-12);
    EXPECT_NEAR(x2.Cf[20], Eq41(120, 20, 30) * (1 - 2.5 * 2 / 20), 1e-12);
    // Wz takes the level's own Cf.
    const TWindCase& plus = r.Case(TWindCaseId::PlusX1);
    EXPECT_NEAR(plus.Wz[20] / plus.Qz[20] / x1.Sqz[20] / 30,
                x1.Cf[20] * plus.Wz[10] / plus.Qz[10] / x1.Sqz[10] / 40 / x1.Cf[10], 1e-12);
}

// §2.2.3, Eq 2-4: (BD)b is the mean b·d over the top third of the height,
// b·d linear between levels; the acceleration takes it at most H²/9.
TEST(CodeText, UpperThirdPlanAreaAndItsCap) {
    // Levels at 0, 4 and 9 m of 100, 200 and 300 m²: at 2H/3 = 6 m the area is
    // 240 m², so (BD)b = (240 + 300) / 2 = 270 m²; H²/9 = 9 m².
    TInputTexts toy = UniformBuilding(1, 4, 10, 10);
    toy.Grid[2][GridFloorHeightColumn] = "5";
    toy.Grid[2][GridBreadthColumn] = "20";
    toy.Grid[3][GridBreadthColumn] = "30";
    toy.Fields[TField::Hb] = "9";
    const TDesignResults small = Calculate(toy).Results;
    EXPECT_NEAR(small.BDb, 270, 1e-9);
    EXPECT_NEAR(small.BDbAcceleration, 9, 1e-9);

    // 60 m, 40 x 40 m: (BD)b = 1600 m², the acceleration takes 400 m².
    TInputTexts sixty = UniformBuilding(19, 3, 40, 40);
    sixty.Fields[TField::WindDirection] = "0";
    sixty.Fields[TField::Nx] = "0.3";
    sixty.Fields[TField::Ny] = "0.3";
    sixty.Fields[TField::Mh] = "5000";
    sixty.Fields[TField::Hb] = "60";
    sixty.Fields[TField::TopographicMultiplier] = "1";
    sixty.Fields[TField::HeightOfReduction] = "0";
    sixty.Choices = {0, 0, 0, 0}; // rectangular, Other, RC, 1 year
    const TDesignResults r = Calculate(sixty).Results;
    EXPECT_NEAR(r.BDb, 1600, 1e-9);
    EXPECT_NEAR(r.BDbAcceleration, 400, 1e-9);
    // Eq 2-4 worked independently with (BD)b = 400 m².
    EXPECT_REL(r.Case(TWindCaseId::PlusX1).AzByPeriod[0], 0.04338932127107135, 1e-9);
    EXPECT_REL(r.Case(TWindCaseId::PlusX1).AzByPeriod[1], 0.1593603518565909, 1e-9);
}

// §2.2.1, Figure 2-4: My is the moment about the ground, Σ Z·Fz, so a case
// raised to an across-wind moment carries exactly that moment.
TEST(CodeText, ModifiedCaseCarriesItsTargetMomentAboutTheGround) {
    TInputTexts t = DefaultInputTexts();
    t.Fields[TField::HeightOfReduction] = "30";
    const TDesignResults r = Calculate(t).Results;
    const double fromX1 = std::max(r.Case(TWindCaseId::PlusX1).Mx, r.Case(TWindCaseId::MinusX1).Mx);
    const double fromX2 = std::max(r.Case(TWindCaseId::PlusX2).Mx, r.Case(TWindCaseId::MinusX2).Mx);
    // Worked independently: the -X2 case's across-wind moment.
    EXPECT_REL(fromX2, 12557991.88294665, 1e-9);
    for (TWindCaseId c : AllWindCases) {
        const TWindCase& wc = r.Case(c);
        double moment = 0;
        for (int row = 1; row <= 68; ++row)
            moment += r.Profile.Z[row] * wc.Fz[row];
        EXPECT_REL(moment, AxisOf(c) == TAxisId::X1 ? fromX2 : fromX1, 1e-9) << int(c);
    }
}

// §2.4.2, Figure 2-6: each case at its own frequency, both return periods.
// The +X1 case of this tower (0.0936 m/s² at Ny = 0.165 Hz) exceeds the
// 1-year limit for residences, 0.0408 × 0.165^-0.445 = 0.09097 m/s², though
// the largest Az (±X2, at 0.12 Hz) lies below its own.
TEST(CodeText, ComfortJudgesEveryCaseAtItsOwnFrequency) {
    TInputTexts t = UniformBuilding(40, 4, 20, 40); // H = 164
    t.Fields[TField::Nx] = "0.12";
    t.Fields[TField::Ny] = "0.165";
    t.Fields[TField::Mh] = "27500";
    t.Fields[TField::Hb] = "164";
    t.Fields[TField::WindDirection] = "135";
    t.Fields[TField::TopographicMultiplier] = "1";
    t.Fields[TField::HeightOfReduction] = "0";
    t.Choices = {0, 0, PositionOf(TStructureType::SteelConcrete), 0};
    const TDesignResults r = Calculate(t).Results;
    const TComfortChecks checks = ComfortChecks(r, TOccupancy::Residences);
    const TComfortCheck& plusX1 = checks[0];
    EXPECT_EQ(plusX1.Case, TWindCaseId::PlusX1);
    EXPECT_EQ(plusX1.ReturnPeriod, TReturnPeriod::OneYear);
    EXPECT_EQ(plusX1.Frequency, 0.165);
    EXPECT_NEAR(plusX1.Acceleration, 0.0936, 0.00005);
    EXPECT_NEAR(plusX1.Limit, 0.0408 * std::pow(0.165, -0.445), 1e-15);
    EXPECT_TRUE(plusX1.Exceeded());
    const TComfortCheck& governing = GoverningComfortCheck(checks);
    EXPECT_EQ(governing.Case, TWindCaseId::PlusX1);
    EXPECT_GT(governing.Ratio, 1);
    // The peak of the chosen return period lies below its own limit.
    EXPECT_EQ(r.PeakDirection, TWindCaseId::MinusX2);
    EXPECT_LT(r.PeakAz, ComfortLimitAt(TOccupancy::Residences, TReturnPeriod::OneYear, 0.12));
    // 10 years: Sr 0.55 against 0.25, Az in proportion to Sr^1.65, as the limit.
    EXPECT_REL(checks[1].Acceleration / plusX1.Acceleration, std::pow(0.55 / 0.25, 1.65), 1e-12);
    EXPECT_REL(checks[1].Limit / plusX1.Limit, std::pow(0.55 / 0.25, 1.65), 1e-12);
}

// θ is a bearing: up to a full turn either way is brought into [0, 360),
// anything else is refused naming the field.
TEST(CodeText, WindDirectionBeyondAFullTurnIsRefused) {
    for (const char* theta : {"360", "-360", "359.9"}) {
        TInputTexts t = DefaultInputTexts();
        t.Fields[TField::WindDirection] = theta;
        EXPECT_NO_THROW(Calculate(t)) << theta;
    }
    for (const char* theta : {"360.5", "-400", "1e300"}) {
        TInputTexts t = DefaultInputTexts();
        t.Fields[TField::WindDirection] = theta;
        TTextSource window(t);
        TDesignResults results;
        TCheckLogLines log;
        try {
            CheckAndCalculate(results, window, log, '.');
            ADD_FAILURE() << theta;
        } catch (const TUserError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Wind Direction (θ): must be a bearing from -360 to 360 degrees");
            EXPECT_EQ(e.Place().Field, TField::WindDirection);
        }
    }
}
