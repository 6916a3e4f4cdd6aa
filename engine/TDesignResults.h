#pragma once
// The whole calculation state: inputs, storey profile, the two wind axes, the
// four wind cases, torsion and the building-level scalars. Plain data; the
// calculation steps (CheckAndCalculate.h) fill it, everything else reads it.

#include "engine/InputChoices.h"

#include <array>
#include <optional>

// Storey rows are numbered as the storey grid's rows: 1 is Ground, 2..N+1 the
// floors 1..N, N+2 the Roof. Index 0 is unused so that row r is element r.
constexpr int MaxStoreyCount = 198;
constexpr int MaxStoreyRows = MaxStoreyCount + 2; // Ground, 198 floors, Roof
using TRowArray = std::array<double, MaxStoreyRows + 1>;

// The inputs as the calculation reads them from the texts (engine/InputFlow.h).
struct TDesignInput {
    double D = 0;     // m, overall depth (along wind X1)
    double B = 0;     // m, overall breadth (across wind X1)
    double H = 0;     // m, typed height; the roof level Z(N+2) after a calculation
    double Theta = 0; // degrees, the bearing the +X1 wind comes from, clockwise from North
    double Nx = 0;    // Hz, mode aligned with wind X1
    double Ny = 0;    // Hz, mode aligned with wind X2
    TBuildingShape BuildingShape{};
    TZoneType ZoneType{};
    TStructureType StructureType{};
    double HeightOfReduction = 0; // m, reduction of reference height by sheltering
    double St = 0;                // topographic multiplier
    int StoreyCount = 0;          // N, floors between Ground and Roof
    double Hb = 0;                // m, height of the building structure
    TReturnPeriod ReturnPeriod{};
    double Mh = 0; // ton, mass above 2Hb/3
    TCornerType CornerType{};
    double CornerW = 0;     // m, wedge width of cut-out corners
    double CornerTheta = 0; // degrees, angle of cut-out corners
    double CornerR = 0;     // m, radius of rounded corners

    bool operator==(const TDesignInput&) const = default;
};

struct TStoreyProfile {
    TRowArray FloorHeight{}; // m, from the level of row r to row r+1 (rows 1..N+1)
    TRowArray B{};           // m, storey breadth
    TRowArray D{};           // m, storey depth
    TRowArray Z{};           // m, level above ground; 0 at row 1
    TRowArray Ze{};          // m, effective height
    TRowArray Qoz{};         // kPa, reference pressure at Ze

    bool operator==(const TStoreyProfile&) const = default;
};

enum class TAxisId { X1 = 0, X2 = 1 };
enum class TWindCaseId { PlusX1 = 0, PlusX2 = 1, MinusX1 = 2, MinusX2 = 3 };
constexpr std::array<TWindCaseId, 4> AllWindCases{TWindCaseId::PlusX1, TWindCaseId::PlusX2,
                                                  TWindCaseId::MinusX1, TWindCaseId::MinusX2};

// +X1 and -X1 share axis X1; +X2 and -X2 share axis X2.
constexpr TAxisId AxisOf(TWindCaseId c) {
    return (c == TWindCaseId::PlusX1 || c == TWindCaseId::MinusX1) ? TAxisId::X1 : TAxisId::X2;
}

struct TWindAxis {
    double L05p = 0;          // m, half-perimeter length around a tributary area
    double Ss = 0;            // size factor
    double Sqh = 0;           // size and dynamic factor at the top
    TRowArray Sqz{};          // size and dynamic factor per row
    TRowArray Cf{};           // force coefficient per row, corner shape included (§4.2.2)
    TRowArray Eccentricity{}; // m, e1 (X1) or e2 (X2) per row
    double Gry = 0;           // peak factor of the across-wind response

    bool operator==(const TWindAxis&) const = default;
};

struct TWindCase {
    double Direction = 0; // degrees in [0, 360), the bearing the case's wind comes from
    double STheta = 0;    // directional factor: the largest over the 90° sector about Direction
    TRowArray Qz{};       // kPa, design pressure
    TRowArray Wz{};       // kN/m, along-wind load per unit height (modified where due)
    TRowArray Fz{};       // kN, storey force
    double FzTotal = 0;   // kN, sum of Fz over rows 1..N+2
    double Qh = 0;        // kPa, Qz at the roof row before any modification
    double Mx = 0;        // kN*m, across-wind base moment
    double My = 0; // kN*m, along-wind base moment about the ground, Σ Z·Fz (before modification)
    double Az = 0; // m/s^2, acceleration at the calculation's return period
    std::array<double, 2> AzByPeriod{}; // m/s^2, at 1 year and at 10 years (AzIndex)

    bool operator==(const TWindCase&) const = default;
};

// Both return periods, in AzByPeriod's order.
constexpr std::array<TReturnPeriod, 2> AllReturnPeriods{TReturnPeriod::OneYear,
                                                        TReturnPeriod::TenYears};
constexpr int AzIndex(TReturnPeriod period) {
    return period == TReturnPeriod::TenYears ? 1 : 0;
}

struct TTorsionResult {
    TRowArray DeltaTz{}; // kN*m/m, torsion per unit height
    TRowArray T{};       // kN*m, storey torque
    double TTotal = 0;   // kN*m, sum of T over rows 1..N+2

    bool operator==(const TTorsionResult&) const = default;
};

struct TDesignResults {
    TDesignInput Input;
    TStoreyProfile Profile;
    std::array<TWindAxis, 2> Axes{};  // X1, X2
    std::array<TWindCase, 4> Cases{}; // +X1, +X2, -X1, -X2
    TTorsionResult Torsion;
    double Ze = 0;                 // m, effective height of the building (row N+2)
    double XiX = 0, XiY = 0;       // damping ratios for structure loads (H/D, H/B)
    double XiAccX = 0, XiAccY = 0; // damping ratios for accelerations
    double Ivh = 0;                // turbulence intensity at the top
    double BDb = 0;                // m^2, mean plan area over the top third of the height
    double BDbAcceleration = 0;    // m^2, BDb capped at H^2/9 for the acceleration (Eq 2-4)
    double PeakAz = 0;             // m/s^2, largest Az
    std::optional<TWindCaseId> PeakDirection; // the case of PeakAz; none before a calculation
    double AirDensity = 0;                    // t/m^3, so that kPa gives m/s
    double PressureFactor = 0;
    double ReturnPeriodFactor = 0; // 0.25 (1 year) or 0.55 (10 years)
    double ModeExponent = 0;

    TWindAxis& Axis(TAxisId a) { return Axes[static_cast<int>(a)]; }
    const TWindAxis& Axis(TAxisId a) const { return Axes[static_cast<int>(a)]; }
    TWindCase& Case(TWindCaseId c) { return Cases[static_cast<int>(c)]; }
    const TWindCase& Case(TWindCaseId c) const { return Cases[static_cast<int>(c)]; }

    bool operator==(const TDesignResults&) const = default;
};
