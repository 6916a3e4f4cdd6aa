#include "engine/CheckAndCalculate.h"

#include <cmath>

// Sr of a return period (§2.4.1): 0.25 for 1 year, 0.55 for 10 years.
double ReturnPeriodFactorOf(TReturnPeriod returnPeriod) {
    return returnPeriod == TReturnPeriod::TenYears ? 0.55 : 0.25;
}

void CalculatePeakAcceleration(TDesignResults& r) {
    r.ReturnPeriodFactor = ReturnPeriodFactorOf(r.Input.ReturnPeriod);
    r.ModeExponent = 1.5;
    const double k = r.ModeExponent;
    const int lastRow = r.Input.StoreyCount + 2;
    // Mode shape at the roof row; the building's Ze is that row's, so it is 1.
    // Not in the Code: Eq 2-4's (Z/Hb)^k would exceed 1 where H exceeds Hb.
    const double modeShape = std::pow(r.Profile.Ze[lastRow] / r.Ze, k);

    // Eq 2-4 (§2.4.1), with (BD)b at most H²/9, at each case's own frequency
    // (§2.4.2) and for both return periods.
    for (TWindCaseId c : AllWindCases) {
        TWindCase& wc = r.Case(c);
        const bool alongX1 = AxisOf(c) == TAxisId::X1;
        const double n = AcrossWindFrequency(r.Input, c);
        const double xiA = alongX1 ? r.XiAccY : r.XiAccX;
        const double g = r.Axis(AxisOf(c)).Gry;
        const double a = r.AirDensity * g / std::sqrt(xiA) / std::pow(n, 1.3) /
                         std::pow(r.BDbAcceleration, 0.15);
        for (TReturnPeriod period : AllReturnPeriods) {
            const double sr = ReturnPeriodFactorOf(period);
            const double v = std::sqrt(2 * sr * wc.Qh / r.AirDensity);
            wc.AzByPeriod[AzIndex(period)] = a * std::pow(0.215 * v / (1 + 3.7 * r.Ivh), 3.3) *
                                             r.Input.Hb / 3 / r.Input.Mh * (2 + k) / 3 * modeShape;
        }
        wc.Az = wc.AzByPeriod[AzIndex(r.Input.ReturnPeriod)];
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
    for (TWindCaseId c : AllWindCases)
        if (p == r.Case(c).Az)
            r.PeakDirection = c;
}

double AcrossWindFrequency(const TDesignInput& in, TWindCaseId c) {
    return AxisOf(c) == TAxisId::X1 ? in.Ny : in.Nx;
}
