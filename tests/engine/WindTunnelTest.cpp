// Wind tunnel loads held against the Code's minimum (§6.4): the tunnel files
// read, the envelopes, the floors and the factors, on the default tower.
//
// tunnel/default-tower.csv loads three levels of the default tower and
// leaves the rest at zero, so that the base moments can be worked by hand:
// floor 1 lies at Z = 7.0 m, floor 20 at Z = 95.0 m (7.0 + 6.6 + 5.8 + 6.0 +
// 5.5 + 5.1 + 13 × 4.2 + 4.4), the Roof at Z = 295.1 m.
//   WT000  Fx 2000, 20000, 20000   Fy 0, 1000, 2000    Mz 0, 40000, 60000
//   WT090  Fx 0, 0, 1000           Fy 3000, 30000, 25000  Mz 0, 50000, 70000
//   WT180  Fx -2000, -24000, -18000  Fy 0               Mz 0, 0, -90000
// tunnel/default-tower-removal.csv: R000 with Fx 40000, Fy 30000, Mz 200000
// at the Roof only.

#include "engine/WindTunnel.h"
#include "engine/CheckAndCalculate.h"
#include "engine/InputDescriptions.h"
#include "engine/UserError.h"
#include "engine/WindTunnelFile.h"
#include "tests/engine/Fixtures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

using ::testing::HasSubstr;

namespace {

std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(TAVOREL_TUNNEL_FIXTURES) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

constexpr int DefaultStoreys = 66;
constexpr int Floor1 = 2, Floor20 = 21, RoofRow = DefaultStoreys + 2; // storey rows

// By hand, Σ Z·F over floor 1, floor 20 and the Roof.
double HandMoment(double f1, double f20, double roof) {
    return 7.0 * f1 + 95.0 * f20 + 295.1 * roof;
}

struct TDefaultTower {
    TCalculationRun Run = Calculate(DefaultInputTexts());
    TTunnelLoads Tested =
        ParseTunnelLoads(Fixture("default-tower.csv"), DefaultStoreys, '.', false);
    TTunnelLoads Removal =
        ParseTunnelLoads(Fixture("default-tower-removal.csv"), DefaultStoreys, '.', false);
};

// The storey grid of `t` after a storey is inserted at floor 10 and floor 40
// is deleted: the count stays, floors 10 to 39 move up a floor, and the new
// floor 10 has the cells of the floor it was inserted at.
TInputTexts InsertedAtTenDeletedAtForty(TInputTexts t) {
    for (int row = 41; row >= 12; --row)
        for (int col = FirstInputGridColumn; col <= LastInputGridColumn; ++col)
            t.Grid[row][col] = t.Grid[row - 1][col];
    return t;
}

// Why CheckTunnelInput refuses `input` for `results`; empty when it checks them.
std::string Refusal(const TDesignResults& results, const TTunnelInput& input) {
    try {
        CheckTunnelInput(results, input, false, '.');
    } catch (const TUserError& e) {
        EXPECT_EQ(e.Kind(), TUserErrorKind::InputRefused);
        return e.what();
    }
    return {};
}

} // namespace

TEST(WindTunnel, ReadsTheFixtureLevelByLevelIntoStoreyRows) {
    const TDefaultTower tower;
    ASSERT_EQ(tower.Tested.Cases.size(), 3u);
    const TTunnelCase& wt000 = tower.Tested.Cases[0];
    EXPECT_EQ(wt000.Name, "WT000");
    EXPECT_EQ(wt000.Fx[Floor1], 2000);
    EXPECT_EQ(wt000.Fx[Floor20], 20000);
    EXPECT_EQ(wt000.Fy[RoofRow], 2000);
    EXPECT_EQ(wt000.Mz[Floor20], 40000);
    EXPECT_EQ(wt000.Fx[Floor20 + 1], 0);
    EXPECT_EQ(tower.Tested.Cases[2].Name, "WT180");

    // The hand figures of the envelopes.
    const TStoreyProfile& profile = tower.Run.Results.Profile;
    const auto wt000Base = TunnelBaseActions(wt000, profile, DefaultStoreys);
    EXPECT_REL(wt000Base[0], HandMoment(2000, 20000, 20000), 1e-12); // 7 816 000
    EXPECT_REL(wt000Base[1], HandMoment(0, 1000, 2000), 1e-12);      // 685 200
    EXPECT_REL(wt000Base[2], 100000, 1e-12);
    const auto wt180Base = TunnelBaseActions(tower.Tested.Cases[2], profile, DefaultStoreys);
    EXPECT_REL(wt180Base[0], HandMoment(-2000, -24000, -18000), 1e-12); // -7 605 800
}

// The default tower's X1 envelope lies below 80 % of the Standard Method's
// and is raised; X2 lies above and stands. The tower is taller than 200 m, so
// the Code asks for a Removal Testing Configuration; without one the 80 %
// rule stands in, and the check says so.
TEST(WindTunnel, DefaultTowerRaisesX1AndTorsionToEightyPercentAndLeavesX2) {
    const TDefaultTower tower;
    const TDesignResults& r = tower.Run.Results;
    const std::array<double, 3> standard = StandardMethodBaseActions(r);
    // The Standard Method's side: the design Σ Z·Fz of ±X1 and ±X2, TTotal.
    EXPECT_REL(standard[0], 13047573.04, 1e-9);
    EXPECT_REL(standard[1], 11864773.26, 1e-9);
    EXPECT_REL(standard[2], r.Torsion.TTotal, 1e-12);

    const TTunnelCheck check =
        CheckTunnelLoads(r, tower.Tested, std::nullopt, BeyondCodeScopeReasons(r, '.'), false);
    EXPECT_EQ(check.Rule, TTunnelRule::BeyondScopeWithoutRemoval);
    ASSERT_FALSE(check.BeyondScopeReasons.empty());
    EXPECT_EQ(check.BeyondScopeReasons[0], "H = 295.100 m > 200 m");
    EXPECT_THAT(TunnelRuleText(check), HasSubstr("Removal Testing Configuration; none was given"));

    const double x1Tested = HandMoment(2000, 20000, 20000); // WT000: 7 816 000
    const double x2Tested = HandMoment(3000, 30000, 25000); // WT090: 10 248 500
    const TTunnelComponentCheck& x1 = check.Component(TTunnelComponent::AlongX1);
    const TTunnelComponentCheck& x2 = check.Component(TTunnelComponent::AlongX2);
    const TTunnelComponentCheck& t = check.Component(TTunnelComponent::Torsion);
    EXPECT_REL(x1.Tunnel, x1Tested, 1e-12);
    EXPECT_EQ(x1.TunnelCase, "WT000"); // |WT180| = 7 605 800 is smaller
    EXPECT_REL(x1.Floor, 0.80 * standard[0], 1e-12);
    EXPECT_LT(x1.Tunnel / standard[0], 0.80);                    // 0.599
    EXPECT_REL(x1.Factor, 0.80 * standard[0] / x1Tested, 1e-12); // 1.3355
    EXPECT_EQ(x1.Governing, TFloorSource::StandardMethod);
    EXPECT_EQ(GoverningFigureText(x1, '.'), "0.80 × Standard Method");

    EXPECT_REL(x2.Tunnel, x2Tested, 1e-12);
    EXPECT_GT(x2.Tunnel / standard[1], 0.80); // 0.864
    EXPECT_EQ(x2.Factor, 1);

    EXPECT_REL(t.Tunnel, 120000, 1e-12); // WT090's 50000 + 70000
    EXPECT_EQ(t.TunnelCase, "WT090");
    EXPECT_REL(t.Factor, 0.80 * standard[2] / 120000, 1e-12);

    // Every case's X1 and torsion scaled, X2 untouched, signs kept.
    for (std::size_t c = 0; c < check.Adopted.size(); ++c) {
        SCOPED_TRACE(check.Adopted[c].Name);
        for (int row = 1; row <= RoofRow; ++row) {
            EXPECT_DOUBLE_EQ(check.Adopted[c].Fx[row], tower.Tested.Cases[c].Fx[row] * x1.Factor);
            EXPECT_EQ(check.Adopted[c].Fy[row], tower.Tested.Cases[c].Fy[row]);
            EXPECT_DOUBLE_EQ(check.Adopted[c].Mz[row], tower.Tested.Cases[c].Mz[row] * t.Factor);
        }
    }
    // The governing case now meets its floor exactly.
    EXPECT_REL(TunnelBaseActions(check.Adopted[0], r.Profile, DefaultStoreys)[0], x1.Floor, 1e-12);
}

// With the Removal Testing Configuration: 80 % of its envelope against 70 %
// of the Standard Method's along-wind moment. R000's Roof force gives X1
// 0.8 × 295.1 × 40000 = 9 443 200 > 0.7 × 13 047 573 = 9 133 301 (the removal
// governs), X2 0.8 × 295.1 × 30000 = 7 082 400 < 0.7 × 11 864 773 = 8 305 341
// (the Standard Method governs, and the tunnel's 10 248 500 lies above it),
// torsion 0.8 × 200000 = 160 000 > 0.8 × TTotal = 137 040.
TEST(WindTunnel, RemovalConfigurationGovernsWhereItsEightyPercentIsTheLarger) {
    const TDefaultTower tower;
    const TDesignResults& r = tower.Run.Results;
    const std::array<double, 3> standard = StandardMethodBaseActions(r);
    const TTunnelCheck check =
        CheckTunnelLoads(r, tower.Tested, tower.Removal, BeyondCodeScopeReasons(r, '.'), false);
    EXPECT_EQ(check.Rule, TTunnelRule::BeyondScope);

    const TTunnelComponentCheck& x1 = check.Component(TTunnelComponent::AlongX1);
    EXPECT_REL(*x1.Removal, 295.1 * 40000, 1e-12);
    EXPECT_EQ(x1.StandardFraction, 0.70);
    EXPECT_EQ(x1.Governing, TFloorSource::Removal);
    EXPECT_REL(x1.Floor, 9443200, 1e-12);
    EXPECT_REL(x1.Factor, 9443200 / HandMoment(2000, 20000, 20000), 1e-12); // 1.2082
    EXPECT_EQ(GoverningFigureText(x1, '.'), "0.80 × removal configuration (R000)");

    const TTunnelComponentCheck& x2 = check.Component(TTunnelComponent::AlongX2);
    EXPECT_EQ(x2.Governing, TFloorSource::StandardMethod);
    EXPECT_REL(x2.Floor, 0.70 * standard[1], 1e-12);
    EXPECT_EQ(x2.Factor, 1);

    // The base torque is no along-wind load: its Standard Method floor stays 80 %.
    const TTunnelComponentCheck& t = check.Component(TTunnelComponent::Torsion);
    EXPECT_EQ(t.StandardFraction, 0.80);
    EXPECT_EQ(t.Governing, TFloorSource::Removal);
    EXPECT_REL(t.Factor, 160000.0 / 120000.0, 1e-12);
}

// Which rule applies: the building within or beyond the Code's scope, with
// or without a removal configuration. A 35 m tower of 30 m by 30 m lies
// within the scope (frequencies 1.2 Hz); the user may declare it beyond (complicated topography).
TEST(WindTunnel, TheRuleFollowsScopeAndRemovalConfiguration) {
    TInputTexts texts = UniformBuilding(9, 3.5, 30, 30);
    texts.Fields[TField::Nx] = texts.Fields[TField::Ny] = "1.2";
    const TCalculationRun run = Calculate(texts);
    const TDesignResults& r = run.Results;
    ASSERT_THAT(BeyondCodeScopeReasons(r, '.'), ::testing::IsEmpty());
    TTunnelLoads loads{9, {TTunnelCase{"A"}}};
    loads.Cases[0].Fx[11] = loads.Cases[0].Fy[11] = loads.Cases[0].Mz[11] = 1;
    struct TRow {
        const char* Name;
        bool Removal, Declared;
        TTunnelRule Rule;
        double AlongFraction;
    };
    for (const TRow& row :
         {TRow{"WithinScope", false, false, TTunnelRule::StandardMethod, 0.80},
          TRow{"WithinScopeRemoval", true, false, TTunnelRule::Relaxed, 0.70},
          TRow{"Declared", false, true, TTunnelRule::BeyondScopeWithoutRemoval, 0.80},
          TRow{"DeclaredRemoval", true, true, TTunnelRule::BeyondScope, 0.70}}) {
        SCOPED_TRACE(row.Name);
        const TTunnelCheck check =
            CheckTunnelLoads(r, loads, row.Removal ? std::optional(loads) : std::nullopt,
                             BeyondCodeScopeReasons(r, '.'), row.Declared);
        EXPECT_EQ(check.Rule, row.Rule);
        EXPECT_EQ(check.Component(TTunnelComponent::AlongX1).StandardFraction, row.AlongFraction);
        EXPECT_EQ(check.Component(TTunnelComponent::AlongX2).StandardFraction, row.AlongFraction);
        EXPECT_EQ(check.Component(TTunnelComponent::Torsion).StandardFraction, 0.80);
    }
}

// A component that must be raised but has nothing to raise is refused.
TEST(WindTunnel, RefusesToRaiseAComponentTheTunnelLoadsLack) {
    const TDefaultTower tower;
    TTunnelLoads noTorque = tower.Tested;
    for (TTunnelCase& c : noTorque.Cases)
        c.Mz = {};
    try {
        CheckTunnelLoads(tower.Run.Results, noTorque, std::nullopt, {}, false);
        FAIL() << "not refused";
    } catch (const TUserError& e) {
        EXPECT_EQ(e.Kind(), TUserErrorKind::InputRefused);
        EXPECT_THAT(e.what(), HasSubstr("no base torque"));
    }
}

// Spellings of the units, MN scaled to kN, Ground accepted, tabs, and the
// model's axes swapped with x1AlongY.
TEST(WindTunnelFile, ReadsUnitsSeparatorsAndAxes) {
    const std::string text = "case\tlevel\tFX\tFy\tMz\n"
                             "\t\tMN\tkN\tMN·m\n"
                             "A\tGround\t0.5\t7\t0.25\n"
                             "A\t1\t1\t2\t3\n"
                             "A\tRoof\t-1.5\t0\t0\n";
    const TTunnelLoads loads = ParseTunnelLoads(text, 1, '.', false);
    ASSERT_EQ(loads.Cases.size(), 1u);
    EXPECT_EQ(loads.Cases[0].Fx[1], 500);
    EXPECT_EQ(loads.Cases[0].Fx[2], 1000);
    EXPECT_EQ(loads.Cases[0].Fx[3], -1500);
    EXPECT_EQ(loads.Cases[0].Fy[2], 2);
    EXPECT_EQ(loads.Cases[0].Mz[2], 3000);
    const TTunnelLoads swapped = ParseTunnelLoads(text, 1, '.', true);
    EXPECT_EQ(swapped.Cases[0].Fy[2], 1000); // global X lies along X2
    EXPECT_EQ(swapped.Cases[0].Fx[2], 2);
    EXPECT_EQ(swapped.Cases[0].Mz[2], 3000);
    // A comma as decimal separator: fields at semicolons.
    const TTunnelLoads comma = ParseTunnelLoads(
        "Case;Level;Fx;Fy;Mz\n;;kN;kN;kNm\nA;1;1,5;0;0\nA;Roof;0;0;0\n", 1, ',', false);
    EXPECT_EQ(comma.Cases[0].Fx[2], 1.5);
}

// Every refusal names the line at fault (a case that lacks levels, the line
// where it begins).
TEST(WindTunnelFile, RefusesWhatItCannotTakeNamingTheLine) {
    const std::string head = "Case,Level,Fx,Fy,Mz\n,,kN,kN,kN-m\n";
    const std::string full = "A,1,1,2,3\nA,2,1,2,3\nA,Roof,1,2,3\n";
    struct TRow {
        const char* Name;
        std::string Text;
        const char* Message;
    };
    const TRow rows[] = {
        {"NoHeader", "A,1,1,2,3\n", "line 1: expected the header Case,Level,Fx,Fy,Mz"},
        {"NoUnitsRow", "Case,Level,Fx,Fy,Mz\n" + full,
         "line 2: expected the units row ,,kN,kN,kN-m"},
        {"ForceInNewtons", "Case,Level,Fx,Fy,Mz\n,,N,kN,kN-m\n" + full,
         "line 2: the unit of Fx, \"N\", is none of kN, MN"},
        {"TorqueAsForce", "Case,Level,Fx,Fy,Mz\n,,kN,kN,kN\n" + full,
         "line 2: the unit of Mz, \"kN\", is none of kN-m"},
        {"LevelNotInGrid", head + "A,1,1,2,3\nA,3,1,2,3\n",
         "line 4: the building has no level \"3\" (Ground, 1 to 2, Roof)"},
        {"LevelWrittenOtherwise", head + "A,01,1,2,3\n",
         "line 3: the building has no level \"01\""},
        {"CaseLacksLevels", head + full + "B,Roof,1,2,3\n",
         "line 6: case B lacks 2 levels: 1, 2; every case gives every floor and the Roof"},
        {"NotANumber", head + "A,1,1,two,3\n", "line 3: Fy \"two\" is not a number"},
        {"DecimalComma", head + "A;1;1,5;0;0\n", "line 3: Fx \"1,5\" is not a number"},
        {"LevelTwice", head + full + "A,2,0,0,0\n",
         "line 6: level 2 of case A is already on line 4"},
        {"TooFewFields", head + "A,1,1,2\n", "line 3: expected 5 fields"},
        {"StandardMethodName", head + "WX1,1,1,2,3\n",
         "line 3: the case name \"WX1\" is taken by the Standard Method's loads"},
        {"CombinationName", head + "W1+X1-X2+T,1,1,2,3\n", "is taken by the Standard Method's"},
        {"CommaInName", "Case\tLevel\tFx\tFy\tMz\n\t\tkN\tkN\tkN-m\nA,B\t1\t1\t2\t3\n",
         "line 3: the case name \"A,B\" holds a comma"},
        {"NoCase", head, "no load case"},
        {"Empty", "", "no header Case,Level,Fx,Fy,Mz"},
        {"Infinite", head + "A,1,1e400,0,0\n", "line 3: Fx \"1e400\""},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        try {
            ParseTunnelLoads(row.Text, 2, '.', false);
            ADD_FAILURE() << "not refused";
        } catch (const TUserError& e) {
            EXPECT_EQ(e.Kind(), TUserErrorKind::InputRefused);
            EXPECT_THAT(e.what(), HasSubstr(row.Message));
        }
    }
}

// The block the window shows the building's own loads in reads back to the
// same numbers, with either decimal separator; values the conversion from MN
// leaves long, tiny ones and a Ground row included. Round figures read as a
// spreadsheet shows them.
TEST(WindTunnelFile, TheBlockOfKeptLoadsReadsBackToTheSameNumbers) {
    TTunnelLoads loads = ParseTunnelLoads(Fixture("default-tower.csv"), DefaultStoreys, '.', false);
    loads.Cases[0].Fx[Floor20] = 0.1234 * 1000; // 123.39999999999999
    loads.Cases[1].Mz[1] = -2.5e-7;
    loads.Cases[2].Fy[RoofRow] = -987654321.125;
    loads.Cases[2].Fx[Floor1] = 3e-300;
    EXPECT_NE(TunnelLoadsText(loads, '.').find("\nWT090\tRoof\t1000\t25000\t70000\n"),
              std::string::npos);
    for (char sep : {'.', ','}) {
        SCOPED_TRACE(sep);
        const std::string text = TunnelLoadsText(loads, sep);
        EXPECT_EQ(ParseTunnelLoads(text, DefaultStoreys, sep, false), loads);
    }
}

// The building's own loads are as the laboratory gave them, in the model's
// axes: checked with X1 along global Y they are turned as a file read with
// x1AlongY is; loads given for another storey grid are refused, not shifted.
TEST(WindTunnel, KeptLoadsAreTurnedIntoTheBuildingsAxesAndMustFitItsLevels) {
    const TDefaultTower tower;
    const TDesignResults& r = tower.Run.Results;
    TTunnelInput kept{tower.Tested, tower.Removal, true};
    kept.Z = TunnelLevels(r);
    const TTunnelCheck swapped = CheckTunnelInput(r, kept, true, '.');
    const TTunnelCheck fromFiles = CheckTunnelLoads(
        r, ParseTunnelLoads(Fixture("default-tower.csv"), DefaultStoreys, '.', true),
        ParseTunnelLoads(Fixture("default-tower-removal.csv"), DefaultStoreys, '.', true),
        BeyondCodeScopeReasons(r, '.'), true);
    EXPECT_EQ(swapped.Adopted, fromFiles.Adopted);
    EXPECT_EQ(swapped.Rule, TTunnelRule::BeyondScope);
    EXPECT_REL(swapped.Component(TTunnelComponent::AlongX2).Tunnel, HandMoment(2000, 20000, 20000),
               1e-12); // WT000's Fx now along X2

    for (int storeys : {DefaultStoreys - 1, DefaultStoreys + 1}) {
        SCOPED_TRACE(storeys);
        TTunnelInput other = kept;
        other.Removal->StoreyCount = storeys; // either set given for another grid
        EXPECT_THAT(TunnelLevelsFault(other, DefaultStoreys, r.Profile.Z, '.'),
                    HasSubstr("given for " + std::to_string(storeys) + " storeys"));
        try {
            CheckTunnelInput(r, other, false, '.');
            ADD_FAILURE() << "not refused";
        } catch (const TUserError& e) {
            EXPECT_EQ(e.Kind(), TUserErrorKind::InputRefused);
            EXPECT_EQ(std::string(e.what()),
                      TunnelLevelsFault(other, DefaultStoreys, r.Profile.Z, '.'));
        }
    }
    EXPECT_EQ(TunnelLevelsFault(kept, DefaultStoreys, r.Profile.Z, '.'), "");
    TTunnelInput tested = kept;
    tested.Tested.StoreyCount = 67;
    tested.Removal.reset();
    EXPECT_EQ(TunnelLevelsFault(tested, DefaultStoreys, r.Profile.Z, '.'),
              "the loads are given for 67 storeys and the building has 66: their levels are no "
              "longer the building's; give them again for its levels or clear them");
}

// The laboratory's loads act at the heights it measured them at. A storey
// inserted at floor 10 and one deleted at floor 40 keep the count but, where
// the floors differ in height, move levels: the loads are refused, naming
// the first level that moved, rather than put at heights they were not
// measured at.
TEST(WindTunnel, LoadsAreRefusedOnceTheirLevelsHaveMoved) {
    const TDefaultTower tower;
    TTunnelInput given{tower.Tested, tower.Removal, false};
    given.Z = TunnelLevels(tower.Run.Results);
    ASSERT_EQ(Refusal(tower.Run.Results, given), "");

    // Floors 10 to 18 are all 4.2 m, so levels 11 to 19 stand where they
    // stood; level 20 now stands on floor 18's 4.2 m, not floor 19's 4.4 m.
    const TCalculationRun edited = Calculate(InsertedAtTenDeletedAtForty(DefaultInputTexts()));
    ASSERT_EQ(edited.Results.Input.StoreyCount, DefaultStoreys);
    EXPECT_EQ(Refusal(edited.Results, given),
              "the loads were given for other levels: level 20 was at 95.000 m and is now at "
              "94.800 m; give them again for this storey grid, or undo the change");
    EXPECT_THAT(TunnelLevelsFault(given, DefaultStoreys, edited.Results.Profile.Z, ','),
                HasSubstr("level 20 was at 95,000 m and is now at 94,800 m"));

    // Every floor of one height: the same edit leaves every level where it
    // stood, so each of the laboratory's loads still acts at the height it
    // was measured at, and the loads are taken as they are.
    const TInputTexts uniform = UniformBuilding(DefaultStoreys, 4.2, 46.9, 46.9);
    const TCalculationRun before = Calculate(uniform);
    const TCalculationRun after = Calculate(InsertedAtTenDeletedAtForty(uniform));
    TTunnelInput onUniform = given;
    onUniform.Z = TunnelLevels(before.Results);
    EXPECT_EQ(Refusal(after.Results, onUniform), "");
    EXPECT_EQ(CheckTunnelInput(after.Results, onUniform, false, '.').Adopted,
              CheckTunnelInput(before.Results, onUniform, false, '.').Adopted);
}

// A level is where the storey grid puts it to the millimetre: a floor height
// retyped within that leaves the loads standing, any more moves every level
// above it.
TEST(WindTunnel, LevelsWithinAMillimetreAreTheSameLevels) {
    const TDefaultTower tower;
    TTunnelInput given{tower.Tested, std::nullopt, false};
    given.Z = TunnelLevels(tower.Run.Results);
    struct TEdit {
        const char* Name;
        int Row; // whose floor height is typed
        const char* FloorHeight;
        const char* Refusal; // empty: the loads stand
    };
    for (const TEdit& edit : {
             TEdit{"floor 12 half a millimetre higher", 13, "4.2005", ""},
             TEdit{"floor 12 half a millimetre lower", 13, "4.1995", ""},
             TEdit{"floor 12 two millimetres higher", 13, "4.202",
                   "level 13 was at 65.400 m and is now at 65.402 m"},
             TEdit{"the top floor two millimetres lower", 67, "3.598",
                   "the Roof was at 295.100 m and is now at 295.098 m"},
         }) {
        SCOPED_TRACE(edit.Name);
        TInputTexts texts = DefaultInputTexts();
        texts.Fields[TField::Hb] = "290"; // below every roof level tried
        texts.Grid[edit.Row][GridFloorHeightColumn] = edit.FloorHeight;
        const std::string refusal = Refusal(Calculate(texts).Results, given);
        if (*edit.Refusal == 0)
            EXPECT_EQ(refusal, "");
        else
            EXPECT_THAT(refusal, HasSubstr(edit.Refusal));
    }
}
