#include "engine/UserError.h"
#include "tests/engine/Fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr auto Red = TLogColour::Red;
constexpr auto Green = TLogColour::Green;

std::vector<TCheckLogLine> LogOf(const TInputTexts& t) {
    return Calculate(t).Log.Lines();
}

bool Has(const std::vector<TCheckLogLine>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const TCheckLogLine& l) { return l.Text == text; });
}

bool HasLine(const std::vector<TCheckLogLine>& lines, TLogColour colour, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const TCheckLogLine& l) {
        return l.Colour == colour && l.Text == text;
    });
}

} // namespace

TEST(CheckLog, DefaultBuildingNeedsAWindTunnel) {
    const std::vector<TCheckLogLine> log = LogOf(DefaultInputTexts());
    ASSERT_EQ(log.size(), 49u);
    EXPECT_EQ(log[0],
              (TCheckLogLine{Red, false, "H>200m, building should be wind tunnel tested."}));
    // Only verdicts are coloured: blank lines, headings and values are not.
    EXPECT_EQ(log[1], (TCheckLogLine{TLogColour::Default, false, " "}));
    EXPECT_EQ(log[2], (TCheckLogLine{TLogColour::Default, true, "Direction X1"}));
    EXPECT_EQ(log[3], (TCheckLogLine{TLogColour::Default, true,
                                     "H = 295.100 m, B = 46.900 m, D = 46.900 m, Ny = 0.159 Hz"}));
    EXPECT_EQ(log[4].Text, "H >= 100m");
    EXPECT_EQ(log[5].Text, "H/[B,D]min >=5");
    EXPECT_EQ(log[6].Text, "Ny <= 0.5Hz");
    EXPECT_EQ(log[7].Text,
              "The calculated along-wind forces should be modified with across-wind base moment.");
    EXPECT_EQ(log[9], (TCheckLogLine{TLogColour::Default, true,
                                     "Mx1x1 = 11864773.260 kN·m, M-x1x1 = 11864773.260 kN·m, "
                                     "My1y1 = 7361788.185 kN·m, M-y1y1 = 7361788.185 kN·m"}));
    EXPECT_EQ(log[11], (TCheckLogLine{TLogColour::Default, true,
                                      "(Mx1x1, M-x1x1)max/(My2y2, M-y2y2)max = 1.650"}));
    EXPECT_EQ(log[13],
              (TCheckLogLine{Red, true, "(Mx1x1, M-x1x1)max/(My2y2, M-y2y2)max =1.650 > 1.5"}));
    EXPECT_EQ(log[15],
              (TCheckLogLine{
                  Red, true,
                  "The Standard Method does not apply. Building should be wind tunnel tested."}));
    EXPECT_EQ(log[17], (TCheckLogLine{TLogColour::Default, true, "B/D =1.000"}));
    EXPECT_EQ(
        log[18],
        (TCheckLogLine{Green, true,
                       "B/D <= 6, the requirement for torsional force calculation is satisfied."}));
    EXPECT_EQ(log[20], (TCheckLogLine{TLogColour::Default, true, "He/D =6.292"}));
    EXPECT_EQ(log[23],
              (TCheckLogLine{TLogColour::Default, true, "Effective height, Ze =295.100 m"}));
    EXPECT_EQ(log[25], (TCheckLogLine{TLogColour::Default, true, " "}));
    EXPECT_EQ(log[26], (TCheckLogLine{TLogColour::Default, true, "Direction X2"}));
    EXPECT_EQ(log[27].Text, "H = 295.100 m, B = 46.900 m, D = 46.900 m, Nx = 0.147 Hz");
    EXPECT_EQ(log[28], (TCheckLogLine{TLogColour::Default, true, "H >= 100m"}));
    EXPECT_EQ(
        log.back(),
        (TCheckLogLine{Green, true,
                       "Ze <= 500, wind reference pressure Qo,z can be obtained from Table 3-1."}));
}

TEST(CheckLog, LowRiseBuildingSkipsTheMomentLines) {
    TInputTexts t = UniformBuilding(5, 4, 40, 20); // H = 24
    t.Fields[TField::Nx] = "0.8";
    t.Fields[TField::Ny] = "0.9";
    const std::vector<TCheckLogLine> log = LogOf(t);
    EXPECT_EQ(log[0], (TCheckLogLine{Green, false, "H<=200m, satisfies requirements."}));
    // Each direction block names the frequency it tests: Ny for X1, Nx for X2.
    EXPECT_TRUE(HasLine(log, Green,
                        "H < 100m, H/[B,D]min <5 and Ny > 0.5Hz,the calculated along-wind forces "
                        "may be used without modification."));
    EXPECT_TRUE(HasLine(log, Green,
                        "H < 100m, H/[B,D]min <5 and Nx > 0.5Hz,the calculated along-wind forces "
                        "may be used without modification."));
    EXPECT_FALSE(Has(
        log, "The calculated along-wind forces should be modified with across-wind base moment."));
    EXPECT_TRUE(Has(log, "B/D =2.000"));
    EXPECT_TRUE(Has(log, "B/D =0.500"));
    EXPECT_TRUE(Has(log, "H = 24.000 m, B = 40.000 m, D = 20.000 m, Ny = 0.900 Hz")); // X1 block
    EXPECT_TRUE(Has(log, "H = 24.000 m, B = 20.000 m, D = 40.000 m, Nx = 0.800 Hz")); // X2 block
}

TEST(CheckLog, LimitsAtTheirBoundaries) {
    // H = 200 exactly, B/D = 6 and Ze/D = 12: all green at the boundary,
    // the limits being "exceeding" ones (§1.1(a), Figure 2-1).
    TInputTexts t = UniformBuilding(49, 4, 100, 16.6666666666666667); // H = 200
    const std::vector<TCheckLogLine> log = LogOf(t);
    EXPECT_EQ(log[0].Colour, Green);
    EXPECT_EQ(log[0].Text, "H<=200m, satisfies requirements.");
    EXPECT_EQ(LogOf(UniformBuilding(49, 4.01, 100, 16.6666666666666667))[0],
              (TCheckLogLine{Red, false, "H>200m, building should be wind tunnel tested."}));
    EXPECT_TRUE(Has(log, "B/D =6.000"));
    EXPECT_TRUE(
        Has(log, "B/D <= 6, the requirement for torsional force calculation is satisfied."));
    EXPECT_TRUE(Has(log, "He/D =12.000"));
    EXPECT_TRUE(
        Has(log, "He/D <= 12, the requirement for force coefficient calculation is satisfied."));

    TInputTexts wide = UniformBuilding(49, 4, 130, 20);
    const std::vector<TCheckLogLine> wideLog = LogOf(wide);
    EXPECT_TRUE(Has(
        wideLog,
        "B/D > 6, data from wind tunnel testing should be used in torsional force calculation."));
    EXPECT_TRUE(Has(wideLog,
                    "He/D <= 12, the requirement for force coefficient calculation is satisfied."));
}

TEST(CheckLog, FrequencyOfHalfAHertzNeedsModificationInItsOwnBlock) {
    TInputTexts t = UniformBuilding(5, 4, 40, 30); // H = 24, H/min = 0.8
    t.Fields[TField::Nx] = "0.5";                  // Nx: only the X2 block
    t.Fields[TField::Ny] = "0.9";
    const std::vector<TCheckLogLine> log = LogOf(t);
    const auto x2 = std::find_if(log.begin(), log.end(),
                                 [](const auto& l) { return l.Text == "Direction X2"; });
    ASSERT_NE(x2, log.end());
    auto trigger = [](const auto& l) { return l.Text == "Nx <= 0.5Hz"; };
    EXPECT_FALSE(std::any_of(log.begin(), x2, trigger));
    EXPECT_TRUE(std::any_of(x2, log.end(), trigger));
    EXPECT_FALSE(Has(log, "Ny <= 0.5Hz"));
}

TEST(CheckLog, ReplayReproducesColoursAndBold) {
    TCalculationRun run = Calculate(DefaultInputTexts());
    TCheckLogLines copy;
    run.Log.ReplayInto(copy);
    EXPECT_EQ(copy.Lines(), run.Log.Lines());
}

namespace {

// A results record with just what the Check log reads: no storeys, so Ground
// and Roof, both of plan b by d.
TDesignResults LogRecord(double h, double b, double d, double ze, double nx, double ny) {
    TDesignResults r;
    r.Input.H = h, r.Input.B = b, r.Input.D = d, r.Input.Nx = nx, r.Input.Ny = ny;
    for (int row : {1, 2})
        r.Profile.B[row] = b, r.Profile.D[row] = d;
    r.Ze = ze;
    for (TWindCase& c : r.Cases)
        c.Mx = 1, c.My = 2;
    return r;
}

std::vector<TCheckLogLine> OutputOf(const TDesignResults& r) {
    TCheckLogLines log;
    WriteCheckLog(r, log, '.');
    return log.Lines();
}

} // namespace

TEST(CheckLog, BoundariesOfEachLimit) {
    // H = 100 exactly opens the modification part without the plain line.
    std::vector<TCheckLogLine> log = OutputOf(LogRecord(100, 30, 30, 100, 0.6, 0.6));
    EXPECT_EQ(log[4].Text, "H >= 100m");
    EXPECT_EQ(log[5].Text,
              "The calculated along-wind forces should be modified with across-wind base moment.");

    // Ny = 0.5 exactly in the X1 block only; the X2 block tests Nx, and its own
    // conditions hold, but the loads are modified all the same (§2.2.3): it
    // says so in the normal colour and points to the X1 block.
    log = OutputOf(LogRecord(50, 30, 30, 50, 0.6, 0.5));
    EXPECT_EQ(log[4].Text, "Ny <= 0.5Hz");
    EXPECT_TRUE(HasLine(log, TLogColour::Default,
                        "H < 100m, H/[B,D]min <5 and Nx > 0.5Hz, but Ny <= 0.5Hz: the calculated "
                        "along-wind forces should be modified with across-wind base moment (see "
                        "Direction X1)."));
    EXPECT_FALSE(Has(log, "Nx <= 0.5Hz"));
    EXPECT_FALSE(std::any_of(log.begin(), log.end(), [](const TCheckLogLine& l) {
        return l.Text.find("may be used without modification") != std::string::npos;
    }));

    // A ratio of exactly 1.5 is within the standard method; just above it is not.
    TDesignResults r = LogRecord(50, 30, 30, 50, 0.4, 0.4);
    r.Case(TWindCaseId::PlusX1).Mx = 3; // (Mx1x1, M-x1x1)max / (My2y2, M-y2y2)max = 3 / 2
    log = OutputOf(r);
    EXPECT_FALSE(std::any_of(log.begin(), log.end(),
                             [](const TCheckLogLine& l) { return l.Colour == Red; }));
    EXPECT_TRUE(HasLine(log, Green, "The Standard Method applies."));
    r.Case(TWindCaseId::PlusX1).Mx = 3.002;
    log = OutputOf(r);
    EXPECT_TRUE(HasLine(log, Red, "(Mx1x1, M-x1x1)max/(My2y2, M-y2y2)max =1.501 > 1.5"));
    EXPECT_FALSE(Has(log, "(Mx2x2, M-x2x2)max/(My1y1, M-y1y1)max =0.500 > 1.5"));
    EXPECT_TRUE(HasLine(
        log, Red, "The Standard Method does not apply. Building should be wind tunnel tested."));
    EXPECT_FALSE(Has(log, "The Standard Method applies."));

    // Signed maxima: the larger moment, not the larger magnitude.
    r = LogRecord(50, 30, 30, 50, 0.4, 0.4);
    r.Case(TWindCaseId::MinusX2).My = -8;
    log = OutputOf(r);
    EXPECT_TRUE(Has(log, "(Mx1x1, M-x1x1)max/(My2y2, M-y2y2)max = 0.500"));
    EXPECT_TRUE(HasLine(log, Green, "The Standard Method applies."));

    // He/D above 12 and Ze above 500 are red.
    log = OutputOf(LogRecord(520, 100, 40, 501, 0.6, 0.6));
    EXPECT_TRUE(HasLine(log, Red,
                        "He/D > 12, data from wind tunnel testing should be used in force "
                        "coefficient calculation."));
    EXPECT_TRUE(HasLine(log, Red, "Ze > 500, please seek specialist for advice."));
    log = OutputOf(LogRecord(500, 100, 40, 500, 0.6, 0.6));
    EXPECT_TRUE(HasLine(log, Green,
                        "Ze <= 500, wind reference pressure Qo,z can be obtained from Table 3-1."));
}

TEST(CheckLog, ZeroAlongWindMomentIsADivisionByZero) {
    TDesignResults r = LogRecord(150, 30, 30, 150, 0.6, 0.6);
    for (TWindCase& c : r.Cases)
        c.My = 0;
    TCheckLogLines log;
    EXPECT_THROW(
        {
            try {
                WriteCheckLog(r, log, '.');
            } catch (const TUserError& e) {
                EXPECT_STREQ(e.what(), "Floating point division by zero");
                throw;
            }
        },
        TUserError);
}

// The overall B and D are matched against every level's breadth and depth,
// Ground to Roof, within 1 % of that level's size.
TEST(CheckLog, OverallPlanSizeMustMatchALevelOfTheGrid) {
    const std::string noBreadth = " matches no storey breadth in the storey grid ";
    struct {
        const char* Row;
        double B, D;
        std::vector<std::string> Lines; // red, between the height line and the blank
    } cases[] = {
        {"both match a level", 90, 60, {}},
        {"one per cent above a level", 101, 60, {}},
        {"one per cent below a level", 79.2, 60, {}},
        {"D matches the Roof only", 90, 45, {}},
        {"above the largest level",
         101.5,
         60,
         {"B = 101.500 m" + noBreadth + "(80.000 m to 100.000 m)."}},
        {"below the smallest level",
         79.1,
         60,
         {"B = 79.100 m" + noBreadth + "(80.000 m to 100.000 m)."}},
        {"between two levels", 95, 60, {"B = 95.000 m" + noBreadth + "(80.000 m to 100.000 m)."}},
        {"B and D, B first",
         50,
         70,
         {"B = 50.000 m" + noBreadth + "(80.000 m to 100.000 m).",
          "D = 70.000 m matches no storey depth in the storey grid (45.000 m to 60.000 m)."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Row);
        TDesignResults r = LogRecord(50, c.B, c.D, 50, 0.6, 0.6);
        r.Input.StoreyCount = 2; // Ground, 1, 2, Roof
        const double breadths[] = {100, 90, 80, 80}, depths[] = {60, 60, 60, 45};
        for (int row = 1; row <= 4; ++row)
            r.Profile.B[row] = breadths[row - 1], r.Profile.D[row] = depths[row - 1];
        const std::vector<TCheckLogLine> log = OutputOf(r);
        ASSERT_GT(log.size(), c.Lines.size() + 2);
        EXPECT_EQ(log[0].Text, "H<=200m, satisfies requirements.");
        for (std::size_t i = 0; i < c.Lines.size(); ++i)
            EXPECT_EQ(log[1 + i], (TCheckLogLine{Red, false, c.Lines[i]}));
        EXPECT_EQ(log[1 + c.Lines.size()].Text, " ");
        EXPECT_EQ(log[2 + c.Lines.size()].Text, "Direction X1");
    }
}

// B and D typed for another plan than the grid's: the calculation still runs
// and the Check log says so right after the height line.
TEST(CheckLog, OverallPlanSizeTypedForAnotherBuilding) {
    TInputTexts t = DefaultInputTexts(); // every level 46.9 by 46.9
    t.Fields[TField::Breadth] = "36";
    t.Fields[TField::Depth] = "24.6";
    const std::vector<TCheckLogLine> log = LogOf(t);
    ASSERT_GT(log.size(), 4u);
    EXPECT_EQ(log[1], (TCheckLogLine{Red, false,
                                     "B = 36.000 m matches no storey breadth in the storey grid "
                                     "(46.900 m to 46.900 m)."}));
    EXPECT_EQ(log[2], (TCheckLogLine{Red, false,
                                     "D = 24.600 m matches no storey depth in the storey grid "
                                     "(46.900 m to 46.900 m)."}));
    EXPECT_EQ(log[3].Text, " ");
}
