#pragma once
// Storey loads for a structural analysis model: the last calculation's
// along-wind storey forces and storey torques as load patterns in the
// model's global axes, the share of each that goes straight into the
// foundation, and the load combinations of the Code's Table 2-1.
//
// Patterns. The four wind cases (W+X1, W+X2, W-X1, W-X2) are kept for
// reference; the combinations take, as Table 2-1 (§2.2.4) does, Wz,x1 =
// Max(Wz,+x1, Wz,-x1) and Wz,x2 = Max(Wz,+x2, Wz,-x2): the envelopes WX1 and
// WX2, level by level the larger of the two cases' (modified) storey forces,
// acting along +X1 and +X2, and WT.
//
// Axes and signs. By default the model's global X lies along the building's
// X1 axis and global Y along X2; with X1AlongY, X1 lies along global Y and X2
// along global X. A pattern's forces act in the direction its wind blows:
// W+X1 along +X1, W-X1 along -X1, and so on. Mz is positive anticlockwise
// seen from above (right-hand rule about +Z).
//
// Torsion. The calculation takes each storey's eccentricities e1 and e2 as
// positive distances and, per row, the largest of the four products e * Wz,
// so the storey torque T is a magnitude with no sense of its own (Table 2-1
// applies it either way). WT applies T anticlockwise (Mz = +T); the
// combinations take WT with either sign. Mirroring the axes (X1AlongY) leaves
// WT as it is for the same reason.

#include "engine/TDesignResults.h"

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A wind case's design storey forces summed from the top, per storey row
// (1 Ground .. N+2 Roof): the storey shear at a level is the sum of the
// forces at and above it, the overturning moment about it the sum of each
// force above times its height above the level (lever arm Z). At Ground they
// are the base shear (FzTotal) and the base moment Σ Z · Fz.
struct TStoreyActions {
    TRowArray Shear{};  // kN
    TRowArray Moment{}; // kN*m
};
TStoreyActions StoreyShearsAndMoments(const TDesignResults& results, TWindCaseId windCase);

enum class TLoadPatternId { PlusX1, PlusX2, MinusX1, MinusX2, EnvelopeX1, EnvelopeX2, Torsion };
constexpr std::array<TLoadPatternId, 7> AllLoadPatterns{
    TLoadPatternId::PlusX1,  TLoadPatternId::PlusX2,     TLoadPatternId::MinusX1,
    TLoadPatternId::MinusX2, TLoadPatternId::EnvelopeX1, TLoadPatternId::EnvelopeX2,
    TLoadPatternId::Torsion};

// "W+X1", "W+X2", "W-X1", "W-X2", "WX1", "WX2", "WT": the names the files and
// the combinations give the patterns.
const char* LoadPatternName(TLoadPatternId pattern);
// The wind case a pattern carries; none for the envelopes and WT.
std::optional<TWindCaseId> LoadPatternCase(TLoadPatternId pattern);
// Whether a pattern holds storey forces (every one but WT, which holds torques).
constexpr bool IsForcePattern(TLoadPatternId pattern) {
    return pattern != TLoadPatternId::Torsion;
}
// The sense of a force pattern along its building axis: +1 along +X1 or +X2
// (W+X1, W+X2 and the envelopes), -1 along -X1 or -X2.
constexpr double AxisSense(TLoadPatternId pattern) {
    return pattern == TLoadPatternId::MinusX1 || pattern == TLoadPatternId::MinusX2 ? -1 : 1;
}
// A pattern's storey values (kN or kN*m) per row, and their sum.
struct TPatternValues {
    TRowArray Rows{};
    double Total = 0;
};
TPatternValues PatternValues(const TDesignResults& results, TLoadPatternId pattern);

struct TPlanPoint {
    double X = 0; // m, model coordinates
    double Y = 0; // m
    bool operator==(const TPlanPoint&) const = default;
};

// The factors of Table 2-1 (§2.2.4): one row per load case, on (Wx1, Wx2, ΔTz).
using TCombinationFactors = std::array<std::array<double, 3>, 3>;
constexpr TCombinationFactors Table21Factors{{{1.00, 0.55, 0.55},   // case 1: X1 governs
                                              {0.55, 1.00, 0.55},   // case 2: X2 governs
                                              {0.55, 0.55, 1.00}}}; // case 3: torsion governs
constexpr int FactorX1 = 0, FactorX2 = 1, FactorTorsion = 2;

// Per-level points are keyed by floor number, 1..N; the Roof by this key,
// whatever the storey count.
constexpr int RoofLevelKey = MaxStoreyCount + 1;

struct TStoreyLoadSettings {
    bool X1AlongY = false;         // X1 along global Y (X2 along global X)
    std::string StoryNames = "%d"; // floors 1..N; "%d" is the floor number
    std::string RoofName = "Roof"; // may hold "%d" too, then N + 1
    // The diaphragm of every level: a fixed name, or a pattern holding "%d"
    // (the floor number, N + 1 at the Roof) for a diaphragm per level.
    std::string Diaphragm = "D1";
    TPlanPoint Centre;                      // m, centre of area of every level...
    std::map<int, TPlanPoint> LevelCentres; // ...but these, by floor or RoofLevelKey
    // The node of each level that takes its loads in a MIDAS Gen model, by
    // floor or RoofLevelKey; levels without one cannot go to MIDAS Gen.
    std::map<int, int> LevelNodes;
    TCombinationFactors Factors = Table21Factors;
    bool operator==(const TStoreyLoadSettings&) const = default;
};

// Limits of the settings, each refused beyond it with a message naming it.
constexpr std::size_t MaxStoreyLoadNameBytes = 64; // a name or name pattern
constexpr double MaxPlanCoordinate = 100000;       // m, either sign
constexpr double MaxCombinationFactor = 10;        // factors lie in 0..10
constexpr int MaxNodeNumber = 99999999;            // node numbers lie in 1..this

// The faults of single settings: the reason (without the setting's name), or
// nothing when the value is accepted. Callers put their own name for the
// setting in front (a file key, a command-line flag, a window caption).
//
// A floor-name pattern holds "%d" exactly once (so that every floor gets a
// name of its own), or "%0Wd" for W digits with leading zeros (W from 1 to
// 9); "%%" is a percent sign; any other '%' is refused. A roof name may hold
// the number at most once. Names are UTF-8 of at most MaxStoreyLoadNameBytes
// bytes, not empty, with no control characters and no blank at either end.
// A diaphragm name, like the Roof's, may hold the number at most once: with
// it every level has a diaphragm of its own, without it all share one.
std::optional<std::string> StoryNamePatternFault(std::string_view pattern);
std::optional<std::string> RoofNameFault(std::string_view pattern);
std::optional<std::string> DiaphragmNameFault(std::string_view pattern);
std::optional<std::string> PlanCoordinateFault(double metres);
std::optional<std::string> CombinationFactorFault(double factor);
std::optional<std::string> NodeNumberFault(long long node);

// The setting names of the building file's "storeyLoads" object, used in
// the messages of CheckStoreyLoadSettings.
constexpr const char* X1AlongYKey = "x1AlongY";
constexpr const char* StoryNamesKey = "storyNames";
constexpr const char* RoofNameKey = "roofName";
constexpr const char* DiaphragmKey = "diaphragm";
constexpr const char* CentreKey = "centre";
constexpr const char* LevelCentresKey = "levelCentres";
constexpr const char* LevelNodesKey = "levelNodes";
constexpr const char* FactorsKey = "factors";

// Every setting for a building of `storeyCount` storeys: the faults above,
// per-level points and nodes of levels the building has, no node taking two
// levels, and a roof name that is no floor's name. Throws TUserError (input refused) "<key>:
// <reason>", the key as the building file names it ("roofName", "levelCentres[Roof].x",
// "factors[2][3]").
void CheckStoreyLoadSettings(const TStoreyLoadSettings& settings, int storeyCount);

// The settings without the per-level points and nodes of floors a building of
// `storeyCount` storeys lacks: what applies after the storey count was
// lowered, and what is saved with it (as the storey grid keeps, but does
// not save, the floors above the count).
TStoreyLoadSettings ForStoreyCount(TStoreyLoadSettings settings, int storeyCount);

// The names of floor `floor` (1..N) and of the Roof. The settings must have
// passed their checks.
std::string FloorStoryName(const TStoreyLoadSettings& settings, int floor);
std::string RoofStoryName(const TStoreyLoadSettings& settings, int storeyCount);
// The diaphragm of a level (floor number or RoofLevelKey).
std::string LevelDiaphragmName(const TStoreyLoadSettings& settings, int levelKey, int storeyCount);

// Levels as analysis programs list them, from the top: index 0 is the Roof,
// index i the floor N + 1 - i.
int LevelKeyAtIndex(int index, int storeyCount);

// A level's label as the storey grid names it ("1".."N", "Roof") and back:
// the floor number or RoofLevelKey, or nothing.
std::string LevelKeyLabel(int levelKey);
std::optional<int> LevelKeyOfLabel(std::string_view label, int storeyCount);

struct TLevelForce {
    double Fx = 0; // kN, along global X
    double Fy = 0; // kN, along global Y
    double Mz = 0; // kN*m, anticlockwise seen from above
    bool operator==(const TLevelForce&) const = default;
};

// A storey force Fz of a case, or a torque T, in the model's axes.
TLevelForce PatternForce(TLoadPatternId pattern, double value, bool x1AlongY);

struct TLevelLoad {
    std::string Story;     // the level's name in the model
    std::string Diaphragm; // the level's diaphragm in the model
    int LevelKey = 0;      // floor number, or RoofLevelKey
    int Row = 0;           // storey row of the calculation (2..N+2)
    TLevelForce Force;
    TPlanPoint At;           // m, the level's centre of area
    double Z = 0;            // m, the level above Ground
    std::optional<int> Node; // the level's node in a MIDAS Gen model, when given
};

struct TLoadPattern {
    TLoadPatternId Id{};
    std::vector<TLevelLoad> Levels; // the Roof first, then floors N down to 1
    TLevelForce Ground; // the Ground row's share: into the foundation, not a storey load
    TLevelForce Total;  // FzTotal or TTotal in the model's axes: Levels plus Ground
};

struct TCombinationTerm {
    TLoadPatternId Pattern{};
    double Factor = 0;
};

struct TLoadCombination {
    std::string Name;    // "W1+X1-X2+T": Table 2-1 case, then the signs of X1, X2 and torsion
    int Table21Case = 0; // 1..3
    std::array<TCombinationTerm, 3> Terms{}; // X1, X2, torsion
};

// A load pattern that is none of the Standard Method's: an adopted wind
// tunnel case (engine/WindTunnel.h), named after the case.
struct TNamedLoadPattern {
    std::string Name;
    TLoadPattern Pattern; // its Id means nothing
};

struct TStoreyLoads {
    int StoreyCount = 0;
    std::string Diaphragm;                                     // the setting: a name or a pattern
    std::array<TLoadPattern, AllLoadPatterns.size()> Patterns; // in AllLoadPatterns order
    std::vector<TLoadCombination> Combinations;
    // The adopted wind tunnel cases, which every file carries after the
    // patterns above, in no combination (WithTunnelPatterns); none without a
    // tunnel check.
    std::vector<TNamedLoadPattern> TunnelPatterns;
    const TLoadPattern& Pattern(TLoadPatternId id) const { return Patterns[static_cast<int>(id)]; }
};

// The 24 combinations: for each case of Table 2-1, each sign of X1, X2 and
// torsion, on WX1, WX2 and WT; a negative sign gives the pattern's factor a
// negative sign.
std::vector<TLoadCombination> BuildLoadCombinations(const TCombinationFactors& factors);

// The patterns of the last calculation and the combinations. Checks the
// settings first (CheckStoreyLoadSettings).
TStoreyLoads BuildStoreyLoads(const TDesignResults& results, const TStoreyLoadSettings& settings);

// A block of per-level points as a person pastes it from a spreadsheet or
// writes it in a CSV file: one level per line, fields separated by tabs,
// semicolons, commas (with the point as decimal separator) or blanks.
//   X, Y                  levels in the order above, from `firstIndex` on;
//   Level, X, Y           the level by its name in the model or its label
//                         ("1" .. "N", "Roof");
//   Level, X, Y, Node     with the level's MIDAS Gen node (empty: none).
// Lines with no number at all at the top (a header, a units line) are
// skipped; empty lines too. Throws TUserError (input refused) "line L: ..."
// for a line that cannot be read, a level named twice or one the building
// lacks, a point or node out of range.
struct TLevelPointRow {
    int LevelKey = 0;
    TPlanPoint At;
    bool HasNodeColumn = false;
    std::optional<int> Node;
};
std::vector<TLevelPointRow> ParseLevelPoints(std::string_view text,
                                             const TStoreyLoadSettings& settings, int storeyCount,
                                             char decimalSeparator, int firstIndex = 0);
// The settings with the rows' points (and nodes, where the block has them).
TStoreyLoadSettings WithLevelPoints(TStoreyLoadSettings settings,
                                    const std::vector<TLevelPointRow>& rows);
