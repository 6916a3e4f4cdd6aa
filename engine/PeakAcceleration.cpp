#include "engine/CheckAndCalculate.h"

#include <cmath>

void CalculatePeakAcceleration(TDesignResults& r) {
    if (r.Input.ReturnPeriod == ReturnPeriod1Year)
        r.ReturnPeriodFactor = 0.25;
    if (r.Input.ReturnPeriod == ReturnPeriod10Years)
        r.ReturnPeriodFactor = 0.55;
    r.ModeExponent = 1.5;
    const double k = r.ModeExponent;
    const int lastRow = r.Input.StoreyCount + 2;
    // Mode shape at the roof row; the building's Ze is that row's, so it is 1.
    const double modeShape = std::pow(r.Profile.Ze[lastRow] / r.Ze, k);

    for (TWindCaseId c : AllWindCases) {
        TWindCase& wc = r.Case(c);
        const bool alongX1 = AxisOf(c) == TAxisId::X1;
        const double n = AcrossWindFrequency(r.Input, c);
        const double xiA = alongX1 ? r.XiAccY : r.XiAccX;
        const double g = r.Axis(AxisOf(c)).Gry;
        const double a =
            r.AirDensity * g / std::sqrt(xiA) / std::pow(n, 1.3) / std::pow(r.BDb, 0.15);
        const double v = std::sqrt(2 * r.ReturnPeriodFactor * wc.Qh / r.AirDensity);
        wc.Az = a * std::pow(0.215 * v / (1 + 3.7 * r.Ivh), 3.3) * r.Input.Hb / 3 / r.Input.Mh *
                (2 + k) / 3 * modeShape;
    }

    const double az1 = r.Case(TWindCaseId::PlusX1).Az;
    const double az2 = r.Case(TWindCaseId::PlusX2).Az;
    const double az3 = r.Case(TWindCaseId::MinusX1).Az;
    const double az4 = r.Case(TWindCaseId::MinusX2).Az;
    double p = az1 > az2 ? az1 : az2;
    if (!(p > az3))
        p = az3;
    if (!(p > az4))
        p = az4;
    r.PeakAz = p;
    // On a tie the last of the equal cases gives the direction.
    const double cases[] = {az1, az2, az3, az4};
    for (int i = 0; i < 4; ++i)
        if (p == cases[i])
            r.PeakDirection = i + 1;
}

double AcrossWindFrequency(const TDesignInput& in, TWindCaseId c) {
    return AxisOf(c) == TAxisId::X1 ? in.Ny : in.Nx;
}

std::optional<TWindCaseId> PeakCase(const TDesignResults& r) {
    for (TWindCaseId c : AllWindCases)
        if (r.PeakDirection == static_cast<int>(c) + 1)
            return c;
    return std::nullopt;
}
