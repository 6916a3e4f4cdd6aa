#include "engine/CheckAndCalculate.h"
#include "engine/CheckedDivide.h"
#include "engine/StoreyLumping.h"
#include "engine/UserError.h"

#include <cmath>

namespace {

// The frequency, damping ratio and peak factor of the axis across which a
// case's across-wind response acts: wind along X1 excites the mode of Ny.
struct TAcrossWindMode {
    double n;
    double xi;
    double gry;
};

TAcrossWindMode ModeOf(const TDesignResults& r, TWindCaseId c) {
    if (AxisOf(c) == TAxisId::X1)
        return {r.Input.Ny, r.XiY, r.Axis(TAxisId::X1).Gry};
    return {r.Input.Nx, r.XiX, r.Axis(TAxisId::X2).Gry};
}

// §2.2.1, Figure 2-4: the along-wind base moment about the ground, Σ Z·Fz.
double BaseMoment(const TRowArray& z, const TRowArray& fz, int lastRow) {
    double m = 0;
    for (int row = 1; row <= lastRow; ++row)
        m += z[row] * fz[row];
    return m;
}

// Eq 2-2, §2.2.3: the across-wind peak factor.
double PeakFactor(double n) {
    return std::sqrt(2 * std::log(1800 * n));
}

void CaseMoments(TDesignResults& r, TWindCaseId c) {
    TWindCase& wc = r.Case(c);
    const int lastRow = r.Input.StoreyCount + 2;
    const TAcrossWindMode mode = ModeOf(r, c);
    wc.Qh = wc.Qz[lastRow];
    // Eq 2-2 (§2.2.3) with (BD)b as it is.
    const double a = r.AirDensity * (mode.gry / r.PressureFactor) / std::sqrt(mode.xi) /
                     std::pow(mode.n, 1.3) / std::pow(r.BDb, 0.15);
    const double v = std::sqrt(2 * r.PressureFactor * wc.Qh / r.AirDensity);
    wc.Mx = a * std::pow(0.215 * v / (1 + 3.7 * r.Ivh), 3.3) * r.Input.Hb * r.Input.Hb / 3;
    wc.My = BaseMoment(r.Profile.Z, wc.Fz, lastRow);
}

double Larger(double a, double b) {
    return a > b ? a : b;
}

} // namespace

// Eq 3-4's range of He/H.
bool TurbulenceFactorApplies(const TDesignResults& r) {
    const double s = r.Ze / r.Input.H;
    return s >= 0.25 && s <= 0.5;
}

// (BD)b of Eq 2-2 (§2.2.3) and Eq 2-4 (§2.4.1): (3/H) ∫ b·d dz from 2H/3 to H.
double UpperThirdPlanArea(const TStoreyProfile& p, int storeyCount) {
    const int lastRow = storeyCount + 2;
    const double top = p.Z[lastRow];
    const double bottom = 2 * top / 3;
    auto area = [&p](int row) { return p.B[row] * p.D[row]; };
    // The trapezoid rule is exact for b·d linear between levels; the level
    // below 2H/3 and the one above it give the area there.
    double integral = 0;
    for (int row = 1; row < lastRow; ++row) {
        const double z0 = p.Z[row], z1 = p.Z[row + 1];
        if (z1 <= bottom)
            continue;
        double a0 = area(row);
        const double a1 = area(row + 1);
        double from = z0;
        if (z0 < bottom) {
            a0 += (a1 - a0) * (bottom - z0) / (z1 - z0);
            from = bottom;
        }
        integral += (a0 + a1) / 2 * (z1 - from);
    }
    return integral / (top - bottom);
}

// §2.2.3: the conditions for the modification.
bool AlongWindModificationApplies(const TDesignResults& r) {
    const TDesignInput& in = r.Input;
    const double minBD = in.B < in.D ? in.B : in.D;
    return in.H >= 100 || CheckedDivide(in.H, minBD) >= 5 || in.Ny <= 0.5 || in.Nx <= 0.5;
}

void CalculateAcrossWind(TDesignResults& r) {
    const int n = r.Input.StoreyCount;
    const int lastRow = n + 2;
    r.Axis(TAxisId::X1).Gry = PeakFactor(r.Input.Ny);
    // Eq 2-2, §2.2.3: ρ, and 1.4 on Qh in V (Eq 2-4 takes Sr instead).
    r.AirDensity = 0.0012; // t/m^3
    r.PressureFactor = 1.4;

    r.BDb = UpperThirdPlanArea(r.Profile, n);
    // Eq 2-4, §2.4.1: the acceleration takes (BD)b at most H²/9.
    const double cap = r.Input.H * r.Input.H / 9;
    r.BDbAcceleration = r.BDb < cap ? r.BDb : cap;

    // Eq 3-3 at the top, with Eq 3-4's factor where He/H lies in 0.25 .. 0.5.
    r.Ivh = 0.087 * std::pow(r.Ze / 500, -0.11);
    if (TurbulenceFactorApplies(r))
        r.Ivh *= 4 - 6 * r.Ze / r.Input.H;

    CaseMoments(r, TWindCaseId::PlusX1);
    r.Axis(TAxisId::X2).Gry = PeakFactor(r.Input.Nx);
    CaseMoments(r, TWindCaseId::PlusX2);
    CaseMoments(r, TWindCaseId::MinusX1);
    CaseMoments(r, TWindCaseId::MinusX2);

    if (!AlongWindModificationApplies(r))
        return;

    // §2.2.3 (a)-(d): each case's along-wind load is raised to the larger
    // across-wind base moment of the other axis when its own along-wind base
    // moment about the ground is smaller, so that its Σ Z·Fz becomes that moment.
    const double mFromX1 = Larger(r.Case(TWindCaseId::PlusX1).Mx, r.Case(TWindCaseId::MinusX1).Mx);
    const double mFromX2 = Larger(r.Case(TWindCaseId::PlusX2).Mx, r.Case(TWindCaseId::MinusX2).Mx);
    for (TWindCaseId c :
         {TWindCaseId::MinusX2, TWindCaseId::PlusX2, TWindCaseId::MinusX1, TWindCaseId::PlusX1}) {
        TWindCase& wc = r.Case(c);
        const double m = AxisOf(c) == TAxisId::X2 ? mFromX1 : mFromX2;
        if (wc.My == 0)
            throw TUserError(TUserErrorKind::CalculationFailed, "Floating point division by zero");
        const double f = m / std::fabs(wc.My);
        if (!(f > 1))
            continue;
        for (int row = 1; row <= lastRow; ++row)
            wc.Wz[row] = wc.Wz[row] * m / std::fabs(wc.My);
        LumpToStoreys(wc.Wz, r.Profile.FloorHeight, n, wc.Fz);
        double total = 0;
        for (int row = 1; row <= lastRow; ++row)
            total += wc.Fz[row];
        wc.FzTotal = total;
    }
}
