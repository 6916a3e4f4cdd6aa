#include "engine/CheckAndCalculate.h"
#include "engine/CheckedDivide.h"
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

double PeakFactor(double n) {
    return std::sqrt(2 * std::log(1800 * n));
}

void CaseMoments(TDesignResults& r, TWindCaseId c) {
    TWindCase& wc = r.Case(c);
    const int lastRow = r.Input.StoreyCount + 2;
    const TAcrossWindMode mode = ModeOf(r, c);
    wc.Qh = wc.Qz[lastRow];
    const double a = r.AirDensity * (mode.gry / r.PressureFactor) / std::sqrt(mode.xi) /
                     std::pow(mode.n, 1.3) / std::pow(r.BDb, 0.15);
    const double v = std::sqrt(2 * r.PressureFactor * wc.Qh / r.AirDensity);
    wc.Mx = a * std::pow(0.215 * v / (1 + 3.7 * r.Ivh), 3.3) * r.Input.Hb * r.Input.Hb / 3;
    // The lever arm of each storey force is the row's effective height.
    double my = 0;
    for (int row = 1; row <= lastRow; ++row)
        my += r.Profile.Ze[row] * wc.Fz[row];
    wc.My = my;
}

double Larger(double a, double b) {
    return a > b ? a : b;
}

} // namespace

bool AlongWindModificationApplies(const TDesignResults& r) {
    const TDesignInput& in = r.Input;
    const double minBD = in.B < in.D ? in.B : in.D;
    return in.H >= 100 || CheckedDivide(in.H, minBD) >= 5 || in.Ny <= 0.5 || in.Nx <= 0.5;
}

void CalculateAcrossWind(TDesignResults& r) {
    const int n = r.Input.StoreyCount;
    const int lastRow = n + 2;
    r.Axis(TAxisId::X1).Gry = PeakFactor(r.Input.Ny);
    r.AirDensity = 0.0012; // t/m^3
    r.PressureFactor = 1.4;

    // Mean plan area of the upper third of the storeys, roof included.
    const long rows = std::lround((n + 1) / 3.0);
    double sum = 0;
    for (long row = lastRow - rows; row <= lastRow; ++row)
        sum += r.Profile.B[row] * r.Profile.D[row];
    r.BDb = sum / static_cast<double>(rows + 1);

    const double s = r.Ze / r.Input.H;
    r.Ivh = 0.087 * std::pow(r.Ze / 500, -0.11);
    if (s >= 0.25 && s <= 0.5)
        r.Ivh *= 4 - 6 * r.Ze / r.Input.H;

    CaseMoments(r, TWindCaseId::PlusX1);
    r.Axis(TAxisId::X2).Gry = PeakFactor(r.Input.Nx);
    CaseMoments(r, TWindCaseId::PlusX2);
    CaseMoments(r, TWindCaseId::MinusX1);
    CaseMoments(r, TWindCaseId::MinusX2);

    if (!AlongWindModificationApplies(r))
        return;

    // Each case's along-wind load is raised to the larger across-wind base
    // moment of the other axis when its own along-wind moment is smaller.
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
