#include "engine/CheckAndCalculate.h"

#include "engine/CheckLogLines.h"
#include "engine/InputDescriptions.h"
#include "engine/NumberText.h"
#include "engine/StoreyRows.h"
#include "engine/UserError.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

void SumStoreyLevels(const TRowArray& floorHeight, int storeyCount, TRowArray& z) {
    z[1] = 0;
    for (int row = 2; row <= storeyCount + 2; ++row)
        z[row] = z[row - 1] + floorHeight[row - 1];
}

namespace {

// The lowest frequency for which the across-wind peak factor
// sqrt(2 ln(1800 n)) of Eq 2-2 (§2.2.3) exists.
constexpr double MinFrequency = 1.0 / 1800; // Hz

struct TReader {
    const IInputSource& source;
    char sep;
    double Number(TField f) const { return ReadFieldNumber(source, f, sep); }
    int Integer(TField f) const { return ReadFieldInteger(source, f); }
    double Cell(int col, int row, int n) const { return ReadCellNumber(source, col, row, n, sep); }
};

void Refuse(const std::string& message, TInputPlace place = {}) {
    throw TUserError(TUserErrorKind::CalculationFailed, message, place);
}

// Limits that keep every step of the calculation finite, far beyond any
// building: a length below a millimetre (the grid shows no less) or above a
// kilometre, a frequency above 100 Hz, a topographic multiplier above 10 or a
// mass under a ton would only overflow a later step, naming nothing.
constexpr double MinLength = 0.001;  // m
constexpr double MaxLength = 1000;   // m
constexpr double MaxFrequency = 100; // Hz
constexpr double MaxTopographicMultiplier = 10;
constexpr double MinMass = 1; // ton

void RequirePositive(double value, TField field) {
    if (!(value > 0))
        Refuse(std::string(FieldName(field)) + ": must be greater than 0", {field});
}

// The name is a view, made into a message only when the value is refused.
void RequireAtLeast(double value, double limit, const char* unit, std::string_view name,
                    TInputPlace place, char sep) {
    if (!(value >= limit))
        Refuse(std::string(name) + ": must be at least " + FormatShortest(limit, sep) + unit,
               place);
}

void RequireAtMost(double value, double limit, const char* unit, std::string_view name,
                   TInputPlace place, char sep) {
    if (!(value <= limit))
        Refuse(std::string(name) + ": must not exceed " + FormatShortest(limit, sep) + unit, place);
}

// A length greater than 0 (checked first, with its own message) within the
// limits above.
void RequireLength(double value, std::string_view name, TInputPlace place, char sep) {
    RequireAtLeast(value, MinLength, " m", name, place, sep);
    RequireAtMost(value, MaxLength, " m", name, place, sep);
}

void RequireLength(double value, TField field, char sep) {
    RequirePositive(value, field);
    RequireLength(value, FieldName(field), {field}, sep);
}

void RequireFrequency(double value, TField field, char sep) {
    if (!(value >= MinFrequency))
        Refuse(std::string(FieldName(field)) + ": must be at least 1/1800 Hz (0.000556 Hz)",
               {field});
    RequireAtMost(value, MaxFrequency, " Hz", FieldName(field), {field}, sep);
}

// Inputs that would lower the loads without a word are refused: a reduction
// of the reference height is not negative, a cut-out's angle lies within
// 0..90 degrees, and a corner's size is at most half the smaller plan side.
// Only the chosen corner type's dimensions are checked.
void RequireLoadPreservingInputs(const TDesignInput& in, char sep) {
    if (!(in.HeightOfReduction >= 0))
        Refuse(std::string(FieldName(TField::HeightOfReduction)) + ": must not be negative",
               {TField::HeightOfReduction});
    const double halfSide = 0.5 * (in.B < in.D ? in.B : in.D);
    auto requireCornerSize = [halfSide, sep](double value, TField field) {
        if (!(value >= 0 && value <= halfSide))
            Refuse(std::string(FieldName(field)) +
                       ": must lie between 0 and half the smaller of B and D (" +
                       FormatFixed(halfSide, 3, sep) + " m)",
                   {field});
    };
    if (in.CornerType == TCornerType::CutOuts) {
        requireCornerSize(in.CornerW, TField::CornerW);
        if (!(in.CornerTheta >= 0 && in.CornerTheta <= 90))
            Refuse(std::string(FieldName(TField::CornerTheta)) +
                       ": must lie between 0 and 90 degrees",
                   {TField::CornerTheta});
    } else if (in.CornerType == TCornerType::Rounded) {
        requireCornerSize(in.CornerR, TField::CornerR);
    }
}

// Hb is the height of the structure without its roof features, so it never
// stands above the roof level. Both are compared as building files write them,
// to the millimetre, so that a roof level summed from the floor heights
// (92.80000000000001) equals the Hb typed beside it (92.8).
void RequireHbWithinRoof(const TDesignInput& in, char sep) {
    auto millimetres = [](double metres) { return std::round(metres * 1000); };
    if (millimetres(in.Hb) > millimetres(in.H))
        Refuse(std::string(FieldName(TField::Hb)) +
                   ": must not exceed the roof level H = " + FormatFixed(in.H, 3, sep) + " m",
               {TField::Hb});
}

// The value of a list's position; a position that chooses no item is refused.
template <class TValue> TValue RequireChoice(int position) {
    const std::optional<TValue> value = ChoiceAt<TValue>(position);
    if (!value)
        Refuse(ChoiceRefusalMessage(TChoiceValues<TValue>::Choice));
    return *value;
}

// Fields in the order the source is read (AllFields); each converts at once, so the first
// bad text is the one reported.
void ReadInputs(TDesignInput& in, const TReader& read) {
    in.StoreyCount = read.Integer(TField::StoreyCount);
    in.D = read.Number(TField::Depth);
    in.B = read.Number(TField::Breadth);
    // H is not read: it is the roof level, computed from the storey grid.
    in.Theta = read.Number(TField::WindDirection);
    in.Nx = read.Number(TField::Nx);
    in.Ny = read.Number(TField::Ny);
    const int shape = read.source.GetChoiceIndex(TChoice::BuildingShape);
    const int zone = read.source.GetChoiceIndex(TChoice::ZoneType);
    const int structure = read.source.GetChoiceIndex(TChoice::StructureType);
    in.HeightOfReduction = read.Number(TField::HeightOfReduction);
    in.St = read.Number(TField::TopographicMultiplier);
    in.StoreyCount = read.Integer(TField::StoreyCount);
    in.Hb = read.Number(TField::Hb);
    const int period = read.source.GetChoiceIndex(TChoice::ReturnPeriod);
    // Any position is taken: one that selects no item means no corner effect.
    in.CornerType = ChoiceAt<TCornerType>(read.source.GetChoiceIndex(TChoice::CornerType))
                        .value_or(TCornerType::Unlisted);
    in.Mh = read.Number(TField::Mh);
    in.CornerW = read.Number(TField::CornerW);
    in.CornerTheta = read.Number(TField::CornerTheta);
    in.CornerR = read.Number(TField::CornerR);

    // Checked before anything is computed, so that no step divides by zero
    // or takes the logarithm of a negative number.
    if (in.StoreyCount < 1 || in.StoreyCount > MaxStoreyCount)
        Refuse(StoreyCountRangeMessage(), {TField::StoreyCount});
    RequireLength(in.D, TField::Depth, read.sep);
    RequireLength(in.B, TField::Breadth, read.sep);
    // θ is a bearing: any value of at most a full turn either way is brought
    // into [0, 360); beyond that, or not a number, it was typed for something else.
    if (!(std::fabs(in.Theta) <= 360))
        Refuse(std::string(FieldName(TField::WindDirection)) +
                   ": must be a bearing from -360 to 360 degrees",
               {TField::WindDirection});
    RequireFrequency(in.Nx, TField::Nx, read.sep);
    RequireFrequency(in.Ny, TField::Ny, read.sep);
    in.BuildingShape = RequireChoice<TBuildingShape>(shape);
    in.ZoneType = RequireChoice<TZoneType>(zone);
    in.StructureType = RequireChoice<TStructureType>(structure);
    // The topographic multiplier is never below 1: a smaller one would lower
    // every load without a word.
    if (!(in.St >= 1))
        Refuse(std::string(FieldName(TField::TopographicMultiplier)) + ": must be at least 1",
               {TField::TopographicMultiplier});
    RequireAtMost(in.St, MaxTopographicMultiplier, "", FieldName(TField::TopographicMultiplier),
                  {TField::TopographicMultiplier}, read.sep);
    in.ReturnPeriod = RequireChoice<TReturnPeriod>(period);
    RequirePositive(in.Hb, TField::Hb);
    RequirePositive(in.Mh, TField::Mh);
    RequireAtLeast(in.Mh, MinMass, " ton", FieldName(TField::Mh), {TField::Mh}, read.sep);
    RequireLoadPreservingInputs(in, read.sep);
}

void ReadStoreyGrid(TDesignResults& r, const TReader& read) {
    const int n = r.Input.StoreyCount;
    TStoreyProfile& p = r.Profile;
    // The roof row's floor height is not used: nothing stands above it.
    for (int row = 1; row <= n + 1; ++row)
        p.FloorHeight[row] = read.Cell(GridFloorHeightColumn, row, n);
    for (int row = 1; row <= n + 2; ++row) {
        p.B[row] = read.Cell(GridBreadthColumn, row, n);
        p.D[row] = read.Cell(GridDepthColumn, row, n);
    }
    // The cell's name is made only for a refusal: this runs for every cell of
    // every calculation of a sweep.
    auto requireLengthCell = [n, sep = read.sep](double value, int col, int row) {
        if (value >= MinLength && value <= MaxLength)
            return;
        const std::string name = StoreyGridCellName(col, row, n);
        if (!(value > 0))
            Refuse(name + ": must be greater than 0", {{}, col, row});
        RequireLength(value, name, {{}, col, row}, sep);
    };
    for (int row = 1; row <= n + 1; ++row)
        requireLengthCell(p.FloorHeight[row], GridFloorHeightColumn, row);
    for (int row = 1; row <= n + 2; ++row) {
        requireLengthCell(p.B[row], GridBreadthColumn, row);
        requireLengthCell(p.D[row], GridDepthColumn, row);
    }
}

void ComputeStoreyLevels(TDesignResults& r) {
    const int lastRow = r.Input.StoreyCount + 2;
    TStoreyProfile& p = r.Profile;
    SumStoreyLevels(p.FloorHeight, r.Input.StoreyCount, p.Z);
    r.Input.H = p.Z[lastRow];
    // Ze = max(Z - Hr, 0.25 Z): §3.3, Appendix A2.
    for (int row = 1; row <= lastRow; ++row) {
        const double reduced = p.Z[row] - r.Input.HeightOfReduction;
        const double quarter = 0.25 * p.Z[row];
        p.Ze[row] = reduced > quarter ? reduced : quarter;
    }
    r.Ze = p.Ze[lastRow];
}

// Without a branch per row, so that the loop runs in vector registers: a
// value is infinite or NaN when its exponent bits are all ones.
bool AllFinite(const TRowArray& a, int lastRow) {
    constexpr std::uint64_t ExponentBits = 0x7ff0000000000000;
    std::uint64_t notFinite = 0;
    for (int row = 1; row <= lastRow; ++row)
        notFinite |= (std::bit_cast<std::uint64_t>(a[row]) & ExponentBits) == ExponentBits;
    return notFinite == 0;
}

// The last guard: no infinity or NaN may reach the views.
void RequireFiniteResults(const TDesignResults& r) {
    const int lastRow = r.Input.StoreyCount + 2;
    bool ok = true;
    for (const TRowArray* a :
         {&r.Profile.Z, &r.Profile.Ze, &r.Profile.Qoz, &r.Torsion.DeltaTz, &r.Torsion.T})
        ok = ok && AllFinite(*a, lastRow);
    for (const TWindAxis& ax : r.Axes) {
        ok = ok && AllFinite(ax.Sqz, lastRow) && AllFinite(ax.Cf, lastRow) &&
             AllFinite(ax.Eccentricity, lastRow);
        for (double v : {ax.L05p, ax.Ss, ax.Sqh, ax.Gry})
            ok = ok && std::isfinite(v);
    }
    for (const TWindCase& c : r.Cases) {
        ok = ok && AllFinite(c.Qz, lastRow) && AllFinite(c.Wz, lastRow) && AllFinite(c.Fz, lastRow);
        for (double v :
             {c.STheta, c.FzTotal, c.Qh, c.Mx, c.My, c.Az, c.AzByPeriod[0], c.AzByPeriod[1]})
            ok = ok && std::isfinite(v);
    }
    for (double v : {r.Input.H, r.Ze, r.XiX, r.XiY, r.XiAccX, r.XiAccY, r.Ivh, r.BDb,
                     r.BDbAcceleration, r.PeakAz, r.Torsion.TTotal})
        ok = ok && std::isfinite(v);
    if (!ok)
        Refuse("Invalid floating point operation");
}

void CopyRows(const TRowArray& from, TRowArray& to, int lastRow) {
    std::copy(from.begin() + 1, from.begin() + lastRow + 1, to.begin() + 1);
}

// Moves a finished calculation into the shared state: every scalar, and rows
// 1..N+2 of every per-row array. Rows above keep what a calculation with more
// storeys left there; nothing reads them.
void Commit(const TDesignResults& w, TDesignResults& r) {
    // A field added to a record must be added here too.
    static_assert(sizeof(TStoreyProfile) == 6 * sizeof(TRowArray));
    static_assert(sizeof(TTorsionResult) == 2 * sizeof(TRowArray) + sizeof(double));
    static_assert(sizeof(TWindAxis) == 3 * sizeof(TRowArray) + 4 * sizeof(double));
    static_assert(sizeof(TWindCase) == 3 * sizeof(TRowArray) + 9 * sizeof(double));
    static_assert(sizeof(TDesignResults) == sizeof(TDesignInput) + sizeof(TStoreyProfile) +
                                                2 * sizeof(TWindAxis) + 4 * sizeof(TWindCase) +
                                                sizeof(TTorsionResult) + 14 * sizeof(double));
    const int lastRow = w.Input.StoreyCount + 2;
    r.Input = w.Input;
    for (auto [from, to] : {std::pair{&w.Profile.FloorHeight, &r.Profile.FloorHeight},
                            {&w.Profile.B, &r.Profile.B},
                            {&w.Profile.D, &r.Profile.D},
                            {&w.Profile.Z, &r.Profile.Z},
                            {&w.Profile.Ze, &r.Profile.Ze},
                            {&w.Profile.Qoz, &r.Profile.Qoz},
                            {&w.Torsion.DeltaTz, &r.Torsion.DeltaTz},
                            {&w.Torsion.T, &r.Torsion.T}})
        CopyRows(*from, *to, lastRow);
    r.Torsion.TTotal = w.Torsion.TTotal;
    for (int a = 0; a < 2; ++a) {
        const TWindAxis& from = w.Axes[a];
        TWindAxis& to = r.Axes[a];
        to.L05p = from.L05p, to.Ss = from.Ss, to.Sqh = from.Sqh, to.Gry = from.Gry;
        CopyRows(from.Sqz, to.Sqz, lastRow);
        CopyRows(from.Cf, to.Cf, lastRow);
        CopyRows(from.Eccentricity, to.Eccentricity, lastRow);
    }
    for (int c = 0; c < 4; ++c) {
        const TWindCase& from = w.Cases[c];
        TWindCase& to = r.Cases[c];
        to.Direction = from.Direction, to.STheta = from.STheta, to.FzTotal = from.FzTotal,
        to.Qh = from.Qh;
        to.Mx = from.Mx, to.My = from.My, to.Az = from.Az, to.AzByPeriod = from.AzByPeriod;
        CopyRows(from.Qz, to.Qz, lastRow);
        CopyRows(from.Wz, to.Wz, lastRow);
        CopyRows(from.Fz, to.Fz, lastRow);
    }
    r.Ze = w.Ze, r.XiX = w.XiX, r.XiY = w.XiY, r.XiAccX = w.XiAccX, r.XiAccY = w.XiAccY;
    r.Ivh = w.Ivh, r.BDb = w.BDb, r.BDbAcceleration = w.BDbAcceleration, r.PeakAz = w.PeakAz,
    r.PeakDirection = w.PeakDirection;
    r.AirDensity = w.AirDensity, r.PressureFactor = w.PressureFactor;
    r.ReturnPeriodFactor = w.ReturnPeriodFactor, r.ModeExponent = w.ModeExponent;
}

} // namespace

const char* FieldName(TField field) {
    return Describe(field).Label;
}

namespace {
// A conversion message with the place of the text that failed in front and,
// for a number, which decimal separator it must use after it.
[[noreturn]] void RethrowAt(const TUserError& e, const std::string& where, TInputPlace place,
                            const std::string& hint = {}) {
    throw TUserError(e.Kind(), where + ": " + e.what() + hint, place);
}
} // namespace

double ReadFieldNumber(const IInputSource& source, TField field, char decimalSeparator) {
    const std::string text = source.GetFieldText(field);
    try {
        return TextToFloat(text, decimalSeparator);
    } catch (const TUserError& e) {
        RethrowAt(e, FieldName(field), {field}, DecimalSeparatorHint(text, decimalSeparator));
    }
}

int ReadFieldInteger(const IInputSource& source, TField field) {
    try {
        return TextToInt(source.GetFieldText(field));
    } catch (const TUserError& e) {
        RethrowAt(e, FieldName(field), {field});
    }
}

double ReadCellNumber(const IInputSource& source, int col, int row, int storeyCount,
                      char decimalSeparator) {
    const std::string text = source.GetCellText(col, row);
    try {
        return TextToFloat(text, decimalSeparator);
    } catch (const TUserError& e) {
        RethrowAt(e, StoreyGridCellName(col, row, storeyCount), {{}, col, row},
                  DecimalSeparatorHint(text, decimalSeparator));
    }
}

std::string ChoiceRefusalMessage(TChoice choice) {
    switch (choice) {
    case TChoice::BuildingShape:
        return "Building Shape: choose one of the listed shapes";
    case TChoice::ZoneType:
        return "Zone Type: choose one of the listed zones";
    case TChoice::StructureType:
        return "Structure Type: choose one of the listed types";
    case TChoice::ReturnPeriod:
        return "Return Period, R: choose one of the listed periods";
    case TChoice::CornerType:
        return "Corner Type: choose one of the listed corner types";
    }
    return {};
}

double CaseDirection(double theta, TWindCaseId c) {
    static constexpr double Offsets[] = {0, -90, -180, 90}; // +X1, +X2, -X1, -X2
    // fmod is exact, so a whole-degree θ gives whole-degree bearings.
    const double b = std::fmod(theta + Offsets[static_cast<int>(c)], 360.0);
    return b < 0 ? b + 360 : b;
}

void CheckAndCalculate(TDesignResults& results, const IInputSource& source, ICheckLog& log,
                       char decimalSeparator) {
    // Everything is computed into a working record and committed only when
    // every step has succeeded, so a refused input never leaves a half-new
    // state. Each step writes what it reads later.
    TDesignResults work;
    const TReader read{source, decimalSeparator};

    ReadInputs(work.Input, read);
    for (TWindCase& c : work.Cases)
        c.FzTotal = 0;
    work.Torsion.TTotal = 0;
    ReadStoreyGrid(work, read);
    for (TWindCaseId c : AllWindCases)
        work.Case(c).Direction = CaseDirection(work.Input.Theta, c);
    ComputeStoreyLevels(work); // H is the roof level from here on
    RequireHbWithinRoof(work.Input, decimalSeparator);
    LookUpDamping(work);
    ComputeReferencePressure(work);
    ComputeAxisLoads(work, TAxisId::X1);
    ComputeAxisLoads(work, TAxisId::X2);
    ComputeCaseLoads(work, TWindCaseId::MinusX1);
    ComputeCaseLoads(work, TWindCaseId::MinusX2);
    CalculateAcrossWind(work);
    CalculateTorsion(work);
    CalculatePeakAcceleration(work);
    RequireFiniteResults(work);
    TCheckLogLines newLog;
    WriteCheckLog(work, newLog, decimalSeparator);

    Commit(work, results);
    newLog.ReplayInto(log);
}
