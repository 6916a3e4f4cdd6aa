// Storey loads for the analysis model: what each pattern carries, its signs
// in the model's axes, the ground share, the combinations of Table 2-1 and
// the settings' checks.

#include "engine/StoreyLoads.h"
#include "engine/UserError.h"
#include "tests/engine/Fixtures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tuple>

#include <map>
#include <string>
#include <vector>

using ::testing::HasSubstr;

namespace {

// Seven storeys of three heights, plan and depth changing level by level and
// a setback at floor 4; Ny <= 0.5 modifies the X2 cases only.
TInputTexts UnevenBuilding() {
    // Grid row 1 is Ground, row f + 1 is floor f and row 9 is the Roof. The setback from 28 to 22
    // therefore stands in row 5, and the last height is 0 because no storey rises from the Roof.
    TInputTexts t = UniformBuilding(7, 3.4, 30, 14);
    const char* heights[] = {"4.5", "3.8", "3", "3.4", "3.8", "3", "3.4", "3.8", "0"};
    const char* breadths[] = {"30", "30", "29", "28", "22", "22", "21", "20", "20"};
    const char* depths[] = {"14", "14", "15", "16", "12", "12", "13", "14", "12"};
    for (int row = 1; row <= 9; ++row) {
        t.Grid[row][1] = heights[row - 1];
        t.Grid[row][2] = breadths[row - 1];
        t.Grid[row][3] = depths[row - 1];
    }
    t.Fields[TField::Ny] = "0.45";
    t.Fields[TField::Hb] = "28.7";
    return t;
}

struct TBuildingCase {
    const char* Name;
    TInputTexts Texts;
    // Only turns the result in the model's axes; the calculation itself runs on the same texts
    // either way.
    bool X1AlongY;
};

// Each building comes in both orientations, so that a sum which is right only while X1 lies along
// global X shows up.
std::vector<TBuildingCase> BuildingCases() {
    return {{"DefaultTower", DefaultInputTexts(), false},
            {"DefaultTowerX1AlongY", DefaultInputTexts(), true},
            {"UnevenBuilding", UnevenBuilding(), false},
            {"UnevenBuildingX1AlongY", UnevenBuilding(), true}};
}

} // namespace

// What an engineer checks first: the storey loads put into the model plus
// what goes straight into the foundation give back the case's total, in the
// direction the wind blows.
TEST(StoreyLoads, EachPatternAndItsGroundShareAddUpToTheCaseTotal) {
    // Adds the forces of all levels to the ground share and compares the sum with the total the
    // calculation reports. The ground share is row 1 of the same force column and is kept outside
    // Levels, so a pattern that dropped it, or put it on floor 1 as well, would miss the total.
    for (const TBuildingCase& building : BuildingCases()) {
        SCOPED_TRACE(building.Name);
        const TCalculationRun run = Calculate(building.Texts);
        const TDesignResults& r = run.Results;
        TStoreyLoadSettings settings;
        settings.X1AlongY = building.X1AlongY;
        const TStoreyLoads loads = BuildStoreyLoads(r, settings);
        const int n = r.Input.StoreyCount;

        for (TLoadPatternId id : AllLoadPatterns) {
            SCOPED_TRACE(LoadPatternName(id));
            const TLoadPattern& p = loads.Pattern(id);
            ASSERT_EQ(p.Levels.size(), static_cast<std::size_t>(n + 1)); // floors 1..N and Roof
            double fx = p.Ground.Fx, fy = p.Ground.Fy, mz = p.Ground.Mz;
            for (const TLevelLoad& level : p.Levels) {
                fx += level.Force.Fx;
                fy += level.Force.Fy;
                mz += level.Force.Mz;
            }
            // Torsion is the pattern without a force: its sum is a moment only, and both
            // horizontal components must be exactly zero. It leaves the loop here because the sign
            // and axis rules below apply to forces.
            if (!IsForcePattern(id)) {
                EXPECT_REL(mz, r.Torsion.TTotal, 1e-12);
                EXPECT_EQ(p.Ground.Mz, r.Torsion.T[1]);
                EXPECT_EQ(fx, 0);
                EXPECT_EQ(fy, 0);
                continue;
            }
            const TPatternValues values = PatternValues(r, id);
            // Only the two minus cases act against the axis. Envelopes are positive, and
            // combinations give them their sign through the factor.
            const bool minus = id == TLoadPatternId::MinusX1 || id == TLoadPatternId::MinusX2;
            const bool x1 = id == TLoadPatternId::PlusX1 || id == TLoadPatternId::MinusX1 ||
                            id == TLoadPatternId::EnvelopeX1;
            // Exclusive or: an X1 pattern acts along global X unless X1 lies along Y, and an X2
            // pattern acts along global X only when X1 lies along Y.
            const bool alongX = x1 != building.X1AlongY;
            const double expected = minus ? -values.Total : values.Total;
            EXPECT_REL(alongX ? fx : fy, expected, 1e-12);
            EXPECT_EQ(alongX ? fy : fx, 0);
            EXPECT_EQ(mz, 0);
            // The pattern's ground share carries the wind's sign while the rows hold magnitudes,
            // so the sign is taken off before comparing.
            EXPECT_EQ(std::fabs(alongX ? p.Ground.Fx : p.Ground.Fy), values.Rows[1]);
            // With a zero ground share the sum above would hold even if the share were left out,
            // so the input must give a real one.
            EXPECT_GT(values.Rows[1], 0) << "the ground share is not empty";
            // Patterns that stand for a single wind case must also agree with that case's own
            // total; the others yield no case and skip this.
            if (const std::optional<TWindCaseId> c = LoadPatternCase(id))
                EXPECT_EQ(values.Total, r.Case(*c).FzTotal);
        }
    }
}

// The loads are the modified along-wind forces the sheets show, level by
// level: the Roof first, then floors N down to 1.
TEST(StoreyLoads, LevelsCarryTheModifiedStoreyForcesFromTheRoofDown) {
    const TCalculationRun run = Calculate(UnevenBuilding());
    const TDesignResults& r = run.Results;
    // Guards the input: without a modification in force, modified and unmodified forces could not
    // be told apart and the comparison below would prove less.
    ASSERT_TRUE(AlongWindModificationApplies(r));
    const TStoreyLoads loads = BuildStoreyLoads(r, {});
    const TLoadPattern& plusX2 = loads.Pattern(TLoadPatternId::PlusX2);
    const std::vector<std::string> stories{"Roof", "7", "6", "5", "4", "3", "2", "1"};
    for (std::size_t i = 0; i < stories.size(); ++i) {
        const TLevelLoad& level = plusX2.Levels[i];
        EXPECT_EQ(level.Story, stories[i]);
        // Levels run downwards while rows run upwards: with seven storeys index 0 is row 9, the
        // Roof, and index 7 is row 2, floor 1. Row 1 is Ground and appears in no level.
        EXPECT_EQ(level.Row, 9 - static_cast<int>(i));
        // With default settings X1 lies along global X, so an X2 case is read from Fy. The value
        // is copied without arithmetic, which is why exact equality holds.
        EXPECT_EQ(level.Force.Fy, r.Case(TWindCaseId::PlusX2).Fz[level.Row]);
        EXPECT_EQ(loads.Pattern(TLoadPatternId::Torsion).Levels[i].Force.Mz,
                  r.Torsion.T[level.Row]);
    }
}

namespace {

// Two storeys whose every case carries different, round forces, so that a
// pattern that took another case's forces or the wrong sign shows.
TDesignResults HandBuilding() {
    TDesignResults r;
    r.Input.StoreyCount = 2;
    // Column 0 is padding because rows count from 1: Ground, floor 1, floor 2, Roof. No number
    // occurs twice, so any mix-up of case or row changes the result, and Ground is never zero, so
    // its sign can be checked. The four totals are 75, 79, 83 and 87.
    const double fz[4][5] = {{0, 5, 10, 20, 40},  // +X1, rows 1..4
                             {0, 6, 11, 21, 41},  // +X2
                             {0, 7, 12, 22, 42},  // -X1
                             {0, 8, 13, 23, 43}}; // -X2
    for (int c = 0; c < 4; ++c) {
        for (int row = 1; row <= 4; ++row) {
            r.Cases[c].Fz[row] = fz[c][row];
            // Totals are summed from the rows here because no calculation runs on this building;
            // they rely on a new TDesignResults starting at zero.
            r.Cases[c].FzTotal += fz[c][row];
        }
    }
    // The torsion rows have their own magnitudes, with a total of 601, so a moment cannot be
    // mistaken for a force.
    const double t[] = {0, 1, 100, 200, 300};
    for (int row = 1; row <= 4; ++row) {
        r.Torsion.T[row] = t[row];
        r.Torsion.TTotal += t[row];
    }
    return r;
}

} // namespace

// Floor 2 (row 3) of the hand building, by pattern and axes: the wind's
// direction gives the sign, the option which global axis X1 lies along.
TEST(StoreyLoads, SignsAndAxesOfEveryPatternWorkedByHand) {
    struct {
        TLoadPatternId Pattern;
        bool X1AlongY;
        // Fx, Fy and Mz in the model's axes. For -X1 row 3 holds 22, which gives Fx = -22, or Fy =
        // -22 once X1 lies along Y. The torsion of 200 acts about the vertical axis and is the
        // same in both orientations.
        TLevelForce Floor2;
    } cases[] = {
        {TLoadPatternId::PlusX1, false, {20, 0, 0}},
        {TLoadPatternId::PlusX2, false, {0, 21, 0}},
        {TLoadPatternId::MinusX1, false, {-22, 0, 0}},
        {TLoadPatternId::MinusX2, false, {0, -23, 0}},
        {TLoadPatternId::Torsion, false, {0, 0, 200}},
        {TLoadPatternId::PlusX1, true, {0, 20, 0}},
        {TLoadPatternId::PlusX2, true, {21, 0, 0}},
        {TLoadPatternId::MinusX1, true, {0, -22, 0}},
        {TLoadPatternId::MinusX2, true, {-23, 0, 0}},
        {TLoadPatternId::Torsion, true, {0, 0, 200}},
    };
    const TDesignResults r = HandBuilding();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(LoadPatternName(c.Pattern)) + (c.X1AlongY ? " X1 along Y" : ""));
        TStoreyLoadSettings settings;
        settings.X1AlongY = c.X1AlongY;
        const TStoreyLoads loads = BuildStoreyLoads(r, settings);
        const TLoadPattern& p = loads.Pattern(c.Pattern);
        ASSERT_EQ(p.Levels.size(), 3u);
        EXPECT_EQ(p.Levels[0].Story, "Roof");
        EXPECT_EQ(p.Levels[1].Story, "2");
        // Compares all three components, so a force left on the other axis fails as well as a
        // wrong value.
        EXPECT_EQ(p.Levels[1].Force, c.Floor2);
        // Ground and total lie along the same axis, with the same sign.
        const double floor2 = c.Floor2.Fx + c.Floor2.Fy + c.Floor2.Mz;
        // One component of each load is nonzero, so adding the three yields its signed value. The
        // products below are positive only when both signs agree and neither value is zero: for
        // -X1 the ground gives -7 and floor 2 gives -22.
        const double ground = p.Ground.Fx + p.Ground.Fy + p.Ground.Mz;
        const double total = p.Total.Fx + p.Total.Fy + p.Total.Mz;
        EXPECT_GT(ground * floor2, 0);
        EXPECT_GT(total * floor2, 0);
    }
}

// The factors of Table 2-1 on (Wx1, Wx2, ΔTz) with every sign: a negative
// sign on an axis takes its minus pattern, a negative torsion WT at -factor.
TEST(StoreyLoads, TwentyFourCombinationsOfTable21) {
    using P = TLoadPatternId;
    // One expected row per combination: the patterns and factors of its first two terms, then the
    // factor of the third, which is torsion throughout.
    struct TExpected {
        const char* Name;
        P X1;
        double F1;
        P X2;
        double F2;
        double FT;
    };
    // The order is part of what is checked. Within each block of eight the X1 sign changes slowest
    // and the torsion sign fastest, so the index is 8 * (case - 1), plus 4 for -X1, 2 for -X2 and
    // 1 for -T. Both signs of an axis use the same envelope pattern; only the factor turns
    // negative.
    const TExpected expected[] = {
        {"W1+X1+X2+T", P::EnvelopeX1, 1, P::EnvelopeX2, 0.55, 0.55},
        {"W1+X1+X2-T", P::EnvelopeX1, 1, P::EnvelopeX2, 0.55, -0.55},
        {"W1+X1-X2+T", P::EnvelopeX1, 1, P::EnvelopeX2, -0.55, 0.55},
        {"W1+X1-X2-T", P::EnvelopeX1, 1, P::EnvelopeX2, -0.55, -0.55},
        {"W1-X1+X2+T", P::EnvelopeX1, -1, P::EnvelopeX2, 0.55, 0.55},
        {"W1-X1+X2-T", P::EnvelopeX1, -1, P::EnvelopeX2, 0.55, -0.55},
        {"W1-X1-X2+T", P::EnvelopeX1, -1, P::EnvelopeX2, -0.55, 0.55},
        {"W1-X1-X2-T", P::EnvelopeX1, -1, P::EnvelopeX2, -0.55, -0.55},
        {"W2+X1+X2+T", P::EnvelopeX1, 0.55, P::EnvelopeX2, 1, 0.55},
        {"W2+X1+X2-T", P::EnvelopeX1, 0.55, P::EnvelopeX2, 1, -0.55},
        {"W2+X1-X2+T", P::EnvelopeX1, 0.55, P::EnvelopeX2, -1, 0.55},
        {"W2+X1-X2-T", P::EnvelopeX1, 0.55, P::EnvelopeX2, -1, -0.55},
        {"W2-X1+X2+T", P::EnvelopeX1, -0.55, P::EnvelopeX2, 1, 0.55},
        {"W2-X1+X2-T", P::EnvelopeX1, -0.55, P::EnvelopeX2, 1, -0.55},
        {"W2-X1-X2+T", P::EnvelopeX1, -0.55, P::EnvelopeX2, -1, 0.55},
        {"W2-X1-X2-T", P::EnvelopeX1, -0.55, P::EnvelopeX2, -1, -0.55},
        {"W3+X1+X2+T", P::EnvelopeX1, 0.55, P::EnvelopeX2, 0.55, 1},
        {"W3+X1+X2-T", P::EnvelopeX1, 0.55, P::EnvelopeX2, 0.55, -1},
        {"W3+X1-X2+T", P::EnvelopeX1, 0.55, P::EnvelopeX2, -0.55, 1},
        {"W3+X1-X2-T", P::EnvelopeX1, 0.55, P::EnvelopeX2, -0.55, -1},
        {"W3-X1+X2+T", P::EnvelopeX1, -0.55, P::EnvelopeX2, 0.55, 1},
        {"W3-X1+X2-T", P::EnvelopeX1, -0.55, P::EnvelopeX2, 0.55, -1},
        {"W3-X1-X2+T", P::EnvelopeX1, -0.55, P::EnvelopeX2, -0.55, 1},
        {"W3-X1-X2-T", P::EnvelopeX1, -0.55, P::EnvelopeX2, -0.55, -1},
    };
    const std::vector<TLoadCombination> combinations = BuildLoadCombinations(Table21Factors);
    // Must stop the test on a mismatch, since the loop indexes the expected rows by the
    // combinations' count.
    ASSERT_EQ(combinations.size(), std::size(expected));
    for (std::size_t i = 0; i < combinations.size(); ++i) {
        const TLoadCombination& c = combinations[i];
        const TExpected& e = expected[i];
        SCOPED_TRACE(e.Name);
        EXPECT_EQ(c.Name, e.Name);
        // Integer division gives the case: indices 0 to 7 are case 1, 8 to 15 case 2 and 16 to 23
        // case 3.
        EXPECT_EQ(c.Table21Case, static_cast<int>(i / 8) + 1);
        EXPECT_EQ(c.Terms[0].Pattern, e.X1);
        EXPECT_EQ(c.Terms[0].Factor, e.F1);
        EXPECT_EQ(c.Terms[1].Pattern, e.X2);
        EXPECT_EQ(c.Terms[1].Factor, e.F2);
        EXPECT_EQ(c.Terms[2].Pattern, P::Torsion);
        EXPECT_EQ(c.Terms[2].Factor, e.FT);
    }

    // Changed factors go where they belong.
    TCombinationFactors factors = Table21Factors;
    // The first index is the case less one, so these two change W2's torsion and W3's X1. The
    // values differ from those in the table, so a factor read from the wrong case or column shows.
    factors[1][FactorTorsion] = 0.7;
    factors[2][FactorX1] = 0.6;
    const std::vector<TLoadCombination> changed = BuildLoadCombinations(factors);
    // Index 9 is 8 + 1, case 2 with only the torsion negative; index 20 is 16 + 4, case 3 with
    // only X1 negative. The sign is applied to the changed factor.
    EXPECT_EQ(changed[9].Terms[2].Factor, -0.7);  // W2+X1+X2-T
    EXPECT_EQ(changed[20].Terms[0].Factor, -0.6); // W3-X1+X2+T
    EXPECT_EQ(changed[20].Terms[0].Pattern, P::EnvelopeX1);
    EXPECT_EQ(changed[0].Terms[2].Factor, 0.55); // case 1 untouched
}

TEST(StoreyLoads, StoryNamesFromAPatternAndPointsPerLevel) {
    const TDesignResults r = HandBuilding();
    TStoreyLoadSettings settings;
    // %03d writes the level's number padded with zeros to three digits, and %% writes one percent
    // sign, so floor 2 becomes L002-%.
    settings.StoryNames = "L%03d-%%";
    settings.RoofName = "L%03d-%%";
    settings.Diaphragm = "DIA 1";
    settings.Centre = {12.5, -3};
    // Floor 2 and the Roof get points of their own; floor 1 has none and must fall back to Centre,
    // as the last check in the loop shows.
    settings.LevelCentres[2] = {1, 2};
    settings.LevelCentres[RoofLevelKey] = {-4, 8.25};
    const TStoreyLoads loads = BuildStoreyLoads(r, settings);
    EXPECT_EQ(loads.Diaphragm, "DIA 1");
    // Names and points belong to the level, not to the load, so every pattern must show the same
    // ones.
    for (const TLoadPattern& p : loads.Patterns) {
        ASSERT_EQ(p.Levels.size(), 3u);
        EXPECT_EQ(p.Levels[0].Story, "L003-%"); // the Roof is number N + 1
        EXPECT_EQ(p.Levels[1].Story, "L002-%");
        EXPECT_EQ(p.Levels[2].Story, "L001-%");
        EXPECT_EQ(p.Levels[0].At, (TPlanPoint{-4, 8.25}));
        EXPECT_EQ(p.Levels[1].At, (TPlanPoint{1, 2}));
        EXPECT_EQ(p.Levels[2].At, (TPlanPoint{12.5, -3}));
    }
    settings.StoryNames = "Story%d";
    settings.RoofName = "Roof";
    EXPECT_EQ(FloorStoryName(settings, 198), "Story198");
    // A roof name without a number is used as it stands, whatever the storey count.
    EXPECT_EQ(RoofStoryName(settings, 198), "Roof");

    // Lowered to one storey: floor 2's point no longer applies, the Roof's does.
    const TStoreyLoadSettings lowered = ForStoreyCount(settings, 1);
    EXPECT_EQ(lowered.LevelCentres.count(2), 0u);
    EXPECT_EQ(lowered.LevelCentres.at(RoofLevelKey), (TPlanPoint{-4, 8.25}));
    // When every level still exists nothing may be dropped or altered, so the whole settings
    // compare equal.
    EXPECT_EQ(ForStoreyCount(settings, 2), settings);
}

// Every refusal names the setting as the building file does; a pattern with
// a '%' it does not know is refused, never passed on to a formatter.
TEST(StoreyLoads, BadSettingsAreRefusedNamingTheSetting) {
    // Each case spoils one setting of an otherwise default set. The limits are tested just outside
    // or well beyond: 65 bytes against 64, a factor of 11 against 10, and \xC3, which opens a
    // two-byte UTF-8 sequence that never ends.
    struct {
        const char* Name;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*Change)(TStoreyLoadSettings&);
        // A part of the expected text, starting with the setting's name; null marks settings that
        // must be accepted.
        const char* Message;
    } cases[] = {
        {"no number", [](TStoreyLoadSettings& s) { s.StoryNames = "Story"; },
         "storyNames: must hold"},
        {"two numbers", [](TStoreyLoadSettings& s) { s.StoryNames = "%d-%d"; },
         "storyNames: must hold"},
        {"printf string", [](TStoreyLoadSettings& s) { s.StoryNames = "%s%d"; },
         "storyNames: '%' is followed by"},
        {"printf n", [](TStoreyLoadSettings& s) { s.StoryNames = "%d%n"; },
         "storyNames: '%' is followed by"},
        {"width without zero", [](TStoreyLoadSettings& s) { s.StoryNames = "%5d"; },
         "storyNames: '%' is followed by"},
        {"trailing percent", [](TStoreyLoadSettings& s) { s.StoryNames = "%d%"; },
         "storyNames: '%' is followed by"},
        {"empty", [](TStoreyLoadSettings& s) { s.StoryNames = ""; }, "storyNames: empty"},
        {"line break", [](TStoreyLoadSettings& s) { s.StoryNames = "A\n%d"; },
         "storyNames: holds a line break"},
        {"blank at the end", [](TStoreyLoadSettings& s) { s.Diaphragm = "D1 "; },
         "diaphragm: begins or ends with a blank"},
        {"not UTF-8", [](TStoreyLoadSettings& s) { s.Diaphragm = "D\xC3"; },
         "diaphragm: not a valid UTF-8"},
        {"too long", [](TStoreyLoadSettings& s) { s.Diaphragm = std::string(65, 'D'); },
         "diaphragm: longer than 64 bytes"},
        {"roof with two numbers", [](TStoreyLoadSettings& s) { s.RoofName = "R%d%d"; },
         "roofName: may hold the number"},
        {"roof named as a floor", [](TStoreyLoadSettings& s) { s.RoofName = "2"; },
         "roofName: the Roof would have the name of floor 2"},
        {"roof numbered as a floor", [](TStoreyLoadSettings& s) { s.RoofName = "%d"; }, nullptr},
        {"diaphragm with two numbers", [](TStoreyLoadSettings& s) { s.Diaphragm = "D%d%d"; },
         "diaphragm: may hold the number"},
        {"diaphragm with a printf string", [](TStoreyLoadSettings& s) { s.Diaphragm = "D%s"; },
         "diaphragm: '%' is followed by"},
        {"node of a floor the building lacks", [](TStoreyLoadSettings& s) { s.LevelNodes[3] = 7; },
         "levelNodes.3: the building has no such level"},
        {"node number 0", [](TStoreyLoadSettings& s) { s.LevelNodes[1] = 0; },
         "levelNodes.1: a node number lies between 1 and 99999999"},
        {"one node for two levels",
         [](TStoreyLoadSettings& s) {
             // Two levels may not share a node. The refusal names the Roof as the one that repeats
             // it and level 1 as the one that holds it.
             s.LevelNodes[1] = 7;
             s.LevelNodes[RoofLevelKey] = 7;
         },
         "levelNodes.Roof: node 7 already takes the loads of level 1"},
        {"centre far away", [](TStoreyLoadSettings& s) { s.Centre.Y = 1e6; },
         "centre.y: must lie between -100000 and 100000 m"},
        {"centre not a number", [](TStoreyLoadSettings& s) { s.Centre.X = std::nan(""); },
         "centre.x: must lie between"},
        {"point of a floor the building lacks",
         [](TStoreyLoadSettings& s) { s.LevelCentres[3] = {}; },
         "levelCentres.3: the building has no such level (floors 1 to 2, then Roof)"},
        {"point of the Roof far away",
         [](TStoreyLoadSettings& s) {
             // Only X is out of range, so the message must name the coordinate as well as the
             // level.
             s.LevelCentres[RoofLevelKey] = {-2e5, 0};
         },
         "levelCentres.Roof.x: must lie between"},
        {"negative factor", [](TStoreyLoadSettings& s) { s.Factors[1][2] = -0.55; },
         "factors[1][2]: must lie between 0 and 10"},
        {"huge factor", [](TStoreyLoadSettings& s) { s.Factors[0][0] = 11; },
         "factors[0][0]: must lie between 0 and 10"},
    };
    // Two storeys make floor 3 an unknown level and let a Roof called "2" collide with a floor.
    const TDesignResults r = HandBuilding();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Fresh settings for each case keep one case's fault from being reported in the next.
        TStoreyLoadSettings settings;
        c.Change(settings);
        // The Roof named "%d" becomes "3", the number after the last floor, so it clashes with no
        // floor and passes.
        if (!c.Message) {
            EXPECT_NO_THROW(BuildStoreyLoads(r, settings));
            continue;
        }
        try {
            BuildStoreyLoads(r, settings);
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here and fails the test by itself.
            ADD_FAILURE() << "accepted";
        } catch (const TUserError& e) {
            EXPECT_EQ(e.Kind(), TUserErrorKind::InputRefused);
            EXPECT_THAT(e.what(), HasSubstr(c.Message));
        }
    }
}

// A label is accepted only in the exact form the grid writes. A lenient number parser would take
// "05", "+5" or " 5" for floor 5, so these are listed beside floors outside 1 to 5 and other
// spellings of the Roof.
TEST(StoreyLoads, LevelLabelsReadBackOnlyAsTheGridWritesThem) {
    EXPECT_EQ(LevelKeyOfLabel("Roof", 5), RoofLevelKey);
    EXPECT_EQ(LevelKeyOfLabel("5", 5), 5);
    // Writing a key and reading it back must return the same key, here for a three-digit floor.
    EXPECT_EQ(LevelKeyOfLabel(LevelKeyLabel(198), 198), 198);
    for (const char* bad : {"6", "0", "05", "+5", " 5", "5 ", "", "roof", "Ground", "1e1"})
        EXPECT_EQ(LevelKeyOfLabel(bad, 5), std::nullopt) << bad;
}

// A diaphragm pattern names each level's diaphragm as the story names are
// named, the Roof numbered N + 1; a fixed name is every level's. Each level
// carries its elevation above Ground and its node.
TEST(StoreyLoads, DiaphragmsByPatternElevationsAndNodesPerLevel) {
    const TDesignResults r = HandBuilding();
    TStoreyLoadSettings settings;
    settings.Diaphragm = "D%02d";
    settings.LevelNodes[1] = 501;
    const TStoreyLoads loads = BuildStoreyLoads(r, settings);
    const std::vector<TLevelLoad>& levels = loads.Pattern(TLoadPatternId::Torsion).Levels;
    ASSERT_EQ(levels.size(), 3u);
    // The Roof of a two-storey building is number 3, padded by %02d to D03.
    EXPECT_EQ(levels[0].Diaphragm, "D03");
    EXPECT_EQ(levels[2].Diaphragm, "D01");
    for (std::size_t i = 0; i < levels.size(); ++i)
        EXPECT_EQ(levels[i].Z, r.Profile.Z[levels[i].Row]);
    EXPECT_EQ(levels[2].Node, 501);
    // A level without an entry has no node at all, which differs from a node number of 0, a value
    // the settings refuse.
    EXPECT_EQ(levels[0].Node, std::nullopt);
    // Without a number the name is the same on every level, but %% must still shrink to a single
    // percent sign.
    settings.Diaphragm = "Core 100%%";
    EXPECT_EQ(BuildStoreyLoads(r, settings).Patterns[0].Levels[1].Diaphragm, "Core 100%");
    // With no storeys left floor 1's node is dropped, and as it was the only entry the map ends up
    // empty.
    EXPECT_EQ(ForStoreyCount(settings, 0).LevelNodes.size(), 0u);
}

// A block of points as pasted from a spreadsheet or read from a CSV file.
TEST(StoreyLoads, LevelPointsFromAPastedBlock) {
    TStoreyLoadSettings settings;
    // Lines may name a level by its story name as well as by its grid label, so with this pattern
    // "L2" and "2" both mean floor 2.
    settings.StoryNames = "L%d";
    const int n = 4; // Roof, 4, 3, 2, 1 from the top
    struct {
        const char* Name;
        const char* Text;
        // The decimal mark, which also settles what a comma means: under ',' the text "1,5" is one
        // number, while under '.' the line "Roof,1,2" has three fields.
        char Separator;
        // Where lines without a level begin, counted from the top with the Roof as 0. With four
        // storeys index 1 is floor 4, so the first block fills floors 4 and 3.
        int FirstIndex;
        // HasNodeColumn and Node are kept apart because an empty node field is not the same as no
        // node column: "L4;1;1;" has the column but no number in it.
        std::vector<TLevelPointRow> Rows; // LevelKey, At, HasNodeColumn, Node
    } cases[] = {
        {"two columns from the second level down, tabs and decimal commas",
         "1,5\t-2\n3\t4,25\r\n",
         ',',
         1,
         {{4, {1.5, -2}, false, {}}, {3, {3, 4.25}, false, {}}}},
        {"header, units, labels and names, CSV",
         "Story,X,Y\n,m,m\nRoof,1,2\nL2,3,4\n\n1,5,6\n",
         '.',
         0,
         {{RoofLevelKey, {1, 2}, false, {}}, {2, {3, 4}, false, {}}, {1, {5, 6}, false, {}}}},
        {"with nodes, semicolons, one left empty",
         "Roof;0;0;1005\nL4;1;1;\n",
         ',',
         0,
         {{RoofLevelKey, {0, 0}, true, 1005}, {4, {1, 1}, true, {}}}},
        {"blanks between fields", "  2   7.5   8\n", '.', 0, {{2, {7.5, 8}, false, {}}}},
    };
    // The blocks also show what is passed over: header and unit lines before the data, empty
    // lines, and blanks in front of the first field.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::vector<TLevelPointRow> rows =
            ParseLevelPoints(c.Text, settings, n, c.Separator, c.FirstIndex);
        ASSERT_EQ(rows.size(), c.Rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].LevelKey, c.Rows[i].LevelKey) << i;
            EXPECT_EQ(rows[i].At, c.Rows[i].At) << i;
            EXPECT_EQ(rows[i].HasNodeColumn, c.Rows[i].HasNodeColumn) << i;
            EXPECT_EQ(rows[i].Node, c.Rows[i].Node) << i;
        }
    }

    struct {
        const char* Text;
        int FirstIndex;
        const char* Message;
    } refusals[] = {
        {"1\t2\n3\t4\n", 4, "line 2: more lines than levels"},
        {"Roof,1,2\n5,1,2\n", 0, "line 2: the building has no level \"5\""},
        {"Roof,1,2\nL4,1,2\nRoof,3,4\n", 0, "line 3: level Roof is already on line 1"},
        {"1,2\n1,2,3\n", 0, "line 1: every line needs the same fields (3)"},
        {"1,x\n", 0, "line 1: \"x\" is not a number"},
        {"1,1,2e6\n", 0, "line 1: Y must lie between"},
        {"1,1,2,-5\n", 0, "line 1: \"-5\" is not a node number"},
        {"a,b\nc,d\ne,f\n1,2\n", 0, "line 3: \"e\" is not a number"},
        {"1,2,3,4,5\n", 0, "line 1: expected X and Y, or the level"},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.Text);
        try {
            ParseLevelPoints(c.Text, settings, n, '.', c.FirstIndex);
            ADD_FAILURE() << "accepted";
        } catch (const TUserError& e) {
            EXPECT_EQ(e.Kind(), TUserErrorKind::InputRefused);
            EXPECT_THAT(e.what(), HasSubstr(c.Message));
        }
    }

    // Points replace those given; a node column sets or clears nodes, its
    // absence leaves them as they were.
    settings.LevelNodes = {{1, 11}, {4, 44}};
    const TStoreyLoadSettings withNodes =
        WithLevelPoints(settings, ParseLevelPoints("L4,1,1,\n1,2,2,12\n", settings, n, '.'));
    // Floor 4's empty node field removes node 44 and floor 1's 12 replaces 11, which leaves a
    // single entry.
    EXPECT_EQ(withNodes.LevelNodes, (std::map<int, int>{{1, 12}}));
    EXPECT_EQ(withNodes.LevelCentres.at(4), (TPlanPoint{1, 1}));
    // This line has two fields and so no node column; nodes 11 and 44 must both survive.
    EXPECT_EQ(WithLevelPoints(settings, ParseLevelPoints("3,4\n", settings, n, '.')).LevelNodes,
              settings.LevelNodes);
}

// §2.2.4, Table 2-1: the combinations take Wz,x1 = Max(Wz,+x1, Wz,-x1) and
// Wz,x2 likewise, level by level, on the design storey forces. Here (θ =
// 22.5°, no modification) Sθ is 0.845 for +X1 and 0.85 for -X1, 0.83 for +X2
// and 0.85 for -X2, so the envelopes are the minus cases' forces.
TEST(StoreyLoads, EnvelopesTakeTheLargerCaseAtEveryLevel) {
    // Plan and storey height are uniform and the plan is square, so opposite wind cases differ by
    // the directional factor alone and the ratio between them is known in advance.
    TInputTexts t = UniformBuilding(10, 4, 30, 30);
    t.Fields[TField::WindDirection] = "22.5";
    t.Fields[TField::Nx] = "0.8";
    t.Fields[TField::Ny] = "0.8";
    t.Fields[TField::Hb] = "44";
    const TDesignResults r = Calculate(t).Results;
    // A modification could change the two cases of an axis differently and spoil the fixed ratio
    // used below.
    ASSERT_FALSE(AlongWindModificationApplies(r));
    const TStoreyLoads loads = BuildStoreyLoads(r, {});
    // The first element names std::tuple and so fixes the type for the second, which is given in
    // bare braces.
    for (auto [envelope, plus, minus] :
         {std::tuple{TLoadPatternId::EnvelopeX1, TWindCaseId::PlusX1, TWindCaseId::MinusX1},
          {TLoadPatternId::EnvelopeX2, TWindCaseId::PlusX2, TWindCaseId::MinusX2}}) {
        const bool x1 = envelope == TLoadPatternId::EnvelopeX1;
        for (const TLevelLoad& level : loads.Pattern(envelope).Levels) {
            const double f = x1 ? level.Force.Fx : level.Force.Fy;
            EXPECT_GE(f, r.Case(plus).Fz[level.Row]) << level.Story;
            EXPECT_GE(f, r.Case(minus).Fz[level.Row]) << level.Story;
            // The envelope takes one of the two forces unchanged, so exact equality holds.
            EXPECT_EQ(f, std::max(r.Case(plus).Fz[level.Row], r.Case(minus).Fz[level.Row]));
            // Forces are proportional to the directional factor, so the envelope exceeds the plus
            // case by 0.85 / 0.845, about 1.006, for X1 and 0.85 / 0.83, about 1.024, for X2. This
            // also proves that the two cases really differ, so the maximum is not a tie.
            EXPECT_REL(f, r.Case(plus).Fz[level.Row] * (x1 ? 0.85 / 0.845 : 0.85 / 0.83), 1e-12);
        }
    }
    // Every combination is made of the two envelopes and WT.
    for (const TLoadCombination& c : loads.Combinations) {
        EXPECT_EQ(c.Terms[0].Pattern, TLoadPatternId::EnvelopeX1);
        EXPECT_EQ(c.Terms[1].Pattern, TLoadPatternId::EnvelopeX2);
        EXPECT_EQ(c.Terms[2].Pattern, TLoadPatternId::Torsion);
    }
}
