#pragma once
// Storey loads from a wind tunnel test held against the Code's minimum
// (§6.4, Figure 6-1; the Explanatory Notes, amended 2023, compare total base
// moments), and the loads adopted from them.
//
// Per component (along X1, along X2, torsion) the tunnel's envelope is the
// largest base moment about the ground over its cases (|Σ Z·Fx|, |Σ Z·Fy|) or
// the largest base torque (|Σ Mz|). The floor is a fraction of the Standard
// Method's design base moment or torque (the last calculation) and, with a
// Removal Testing Configuration, of that configuration's own envelope. Where
// the tunnel's envelope lies below its floor, that component of every tunnel
// case is raised by floor / envelope.
//
// Where §6.4 leaves a reading open, the one taken is on the safe side and is
// written down once, in WindTunnelReadings() and the fractions of
// WindTunnel.cpp.

#include "engine/StoreyLoads.h"
#include "engine/TDesignResults.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// One load case as the laboratory gives it: per storey row (2 = floor 1 ..
// N+2 = Roof; row 1, Ground, where the file has it), in the building's axes.
struct TTunnelCase {
    std::string Name;
    TRowArray Fx{}; // kN, along X1
    TRowArray Fy{}; // kN, along X2
    TRowArray Mz{}; // kN*m, anticlockwise seen from above
    bool operator==(const TTunnelCase&) const = default;
};

struct TTunnelLoads {
    int StoreyCount = 0;
    std::vector<TTunnelCase> Cases;
    bool operator==(const TTunnelLoads&) const = default;
};

// The wind tunnel loads a building keeps (File ▸ Wind Tunnel Loads…, the
// building file's "windTunnel"): the laboratory's cases as it gave them, in
// the analysis model's axes (Fx along global X, Fy along global Y; the
// storey-load settings say which of them X1 lies along), for the storey grid
// of Tested.StoreyCount storeys whose levels stood at Z, with the Removal
// Testing Configuration's for the same grid and the declaration of a
// building beyond the Code's scope.
struct TTunnelInput {
    TTunnelLoads Tested;
    std::optional<TTunnelLoads> Removal;
    bool DeclaredBeyondScope = false;
    // m, each level's height above ground when the loads were given, rows
    // 1..Tested.StoreyCount+2 as TStoreyProfile::Z; 0 above. The loads act
    // at these heights, whatever the rows are numbered later.
    TRowArray Z{};
    bool operator==(const TTunnelInput&) const = default;
};

// The levels loads given for the building of `results` are given for: its
// Profile.Z, rows 1..N+2, 0 above.
TRowArray TunnelLevels(const TDesignResults& results);

// `given` along the building's X1 and X2: Fx and Fy swapped where X1 lies
// along global Y.
TTunnelLoads InBuildingAxes(TTunnelLoads given, bool x1AlongY);

// How far a level may lie from where the loads were given for it and still
// be the same level: the storey grid's millimetre, so that heights written
// or typed again to the millimetre keep the loads.
constexpr double TunnelLevelTolerance = 0.001; // m

// Why `input` cannot be used for a storey grid of `storeyCount` storeys with
// its levels at `z` (m, rows 1..N+2, as TStoreyProfile::Z): it was given for
// another count, or a level now lies more than TunnelLevelTolerance from
// where it was when the loads were given (a storey inserted and another
// deleted, a floor height changed), so the laboratory's loads would act at
// heights they were not measured at. Names the first such level, its heights
// written with `decimalSeparator`. Empty when it suits.
std::string TunnelLevelsFault(const TTunnelInput& input, int storeyCount, const TRowArray& z,
                              char decimalSeparator);

// The three components compared: the base moment of the forces along X1 and
// along X2, and the base torque.
enum class TTunnelComponent { AlongX1 = 0, AlongX2 = 1, Torsion = 2 };
constexpr std::array<TTunnelComponent, 3> AllTunnelComponents{
    TTunnelComponent::AlongX1, TTunnelComponent::AlongX2, TTunnelComponent::Torsion};
// "X1", "X2", "Torsion".
const char* TunnelComponentName(TTunnelComponent component);

// A case's base moments about the ground, Σ Z·Fx and Σ Z·Fy, and its base
// torque Σ Mz (kN*m), signed, in AllTunnelComponents order.
std::array<double, 3> TunnelBaseActions(const TTunnelCase& c, const TStoreyProfile& profile,
                                        int storeyCount);
// A case's base shears Σ Fx, Σ Fy (kN) and base torque Σ Mz (kN*m).
std::array<double, 3> TunnelBaseShears(const TTunnelCase& c, int storeyCount);

// Which of §6.4's minimums applies.
enum class TTunnelRule {
    // 80 % of the Standard Method's loads.
    StandardMethod,
    // With a Removal Testing Configuration: 70 % of the Standard Method's
    // along-wind loads and 80 % of the configuration's.
    Relaxed,
    // Beyond the Code's scope (Figure 6-1): 80 % of the Removal Testing
    // Configuration's loads and 70 % of the Standard Method's along-wind loads.
    BeyondScope,
    // Beyond the Code's scope but tested without a Removal Testing
    // Configuration: the Code asks for one; 80 % of the Standard Method
    // stands in until it is given.
    BeyondScopeWithoutRemoval,
};

// Where the floor of a component came from.
enum class TFloorSource { StandardMethod, Removal };

struct TTunnelComponentCheck {
    double Tunnel = 0;             // kN*m, the tunnel's envelope (a magnitude)
    std::string TunnelCase;        // the case that gives it
    double StandardMethod = 0;     // kN*m, the Standard Method's largest design value
    double StandardFraction = 0;   // 0.80 or 0.70
    std::optional<double> Removal; // kN*m, the removal configuration's envelope
    std::string RemovalCase;       // the removal case that gives it
    double RemovalFraction = 0;    // 0.80 where there is a removal configuration
    double Floor = 0;              // kN*m, the larger of the fractions' values
    TFloorSource Governing = TFloorSource::StandardMethod;
    double Factor = 1; // floor / tunnel where the tunnel lies below its floor, else 1
};

// The check and the adopted loads, with everything they were made from.
struct TTunnelCheck {
    int StoreyCount = 0;
    TTunnelRule Rule = TTunnelRule::StandardMethod;
    // The Check log's red wind-tunnel verdicts, and whether the user said the
    // building lies beyond the Code's scope for a reason the program cannot
    // see (unusual shape, complicated topography or surroundings).
    std::vector<std::string> BeyondScopeReasons;
    bool DeclaredBeyondScope = false;
    TTunnelLoads Tested;                               // as the laboratory gave them
    std::optional<TTunnelLoads> Removal;               // the Removal Testing Configuration
    std::array<TTunnelComponentCheck, 3> Components{}; // AllTunnelComponents order
    std::vector<TTunnelCase> Adopted; // the tested cases with each component factored

    const TTunnelComponentCheck& Component(TTunnelComponent c) const {
        return Components[static_cast<int>(c)];
    }
};

// The Standard Method's largest design base moment along each axis (Σ Z·Fz
// of the four cases after the across-wind modification) and its base torque
// TTotal, in AllTunnelComponents order.
std::array<double, 3> StandardMethodBaseActions(const TDesignResults& results);

// The check of `tested` (and `removal`) against the calculation `results`,
// which must be of the same building. `beyondScopeReasons` are the Check
// log's (BeyondCodeScopeReasons). Throws TUserError (input refused) when a
// component that must be raised has no base moment in the tunnel loads.
TTunnelCheck CheckTunnelLoads(const TDesignResults& results, const TTunnelLoads& tested,
                              const std::optional<TTunnelLoads>& removal,
                              std::vector<std::string> beyondScopeReasons,
                              bool declaredBeyondScope);

// The check of a building's own tunnel loads against its calculation
// `results`, as the window's outputs and tavorel-cli's make it: the loads
// turned into the building's axes (`x1AlongY` as the storey loads are built
// with), the Check log's beyond-scope reasons written with
// `decimalSeparator`. Throws TUserError (input refused) with
// TunnelLevelsFault's message when the loads were given for other levels
// than those of `results`, and as CheckTunnelLoads does.
TTunnelCheck CheckTunnelInput(const TDesignResults& results, const TTunnelInput& input,
                              bool x1AlongY, char decimalSeparator);

// The storey loads with the check's adopted cases as TunnelPatterns, at the
// levels, points and diaphragms of the Standard Method's patterns, in the
// model's axes (x1AlongY as the loads were built with). The Ground row's
// share goes to the foundation, as the Standard Method's does.
TStoreyLoads WithTunnelPatterns(TStoreyLoads loads, const TTunnelCheck& check, bool x1AlongY);

// One sentence naming the rule applied and why.
std::string TunnelRuleText(const TTunnelCheck& check);
// The figure that governs a component's floor: "0.80 × Standard Method",
// "0.80 × removal configuration (case R090)".
std::string GoverningFigureText(const TTunnelComponentCheck& component, char decimalSeparator);
// How §6.4 is read where it leaves a choice, one sentence each, for the
// report's assumptions and the command's output.
const std::vector<std::string>& WindTunnelReadings();
