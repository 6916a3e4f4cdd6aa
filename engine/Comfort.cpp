#include "engine/Comfort.h"

#include "engine/CheckAndCalculate.h"

#include <cmath>

namespace {

// Figure 2-6's 1-year curves (§2.4.2) as formulas, a f^-0.445 (m/s^2, f in Hz).
constexpr double OneYearOfficesCoefficient = 0.0612;
constexpr double OneYearResidencesCoefficient = 0.0408;
constexpr double FrequencyExponent = -0.445;

} // namespace

const char* OccupancyName(TOccupancy occupancy) {
    return occupancy == TOccupancy::OfficesAndHotels ? "offices and hotels" : "residences";
}

// Figure 2-6's 10-year curves: the 1-year ones times (0.55 / 0.25)^1.65, Sr of §2.4.1.
double ComfortTenYearFactor() {
    return std::pow(0.55 / 0.25, 1.65);
}

// Figure 2-6, §2.4.2.
double ComfortLimitAt(TOccupancy occupancy, TReturnPeriod returnPeriod, double frequency) {
    const double coefficient = occupancy == TOccupancy::OfficesAndHotels
                                   ? OneYearOfficesCoefficient
                                   : OneYearResidencesCoefficient;
    const double period = returnPeriod == TReturnPeriod::TenYears ? ComfortTenYearFactor() : 1.0;
    return period * coefficient * std::pow(frequency, FrequencyExponent);
}

TComfortChecks ComfortChecks(const TDesignResults& results, TOccupancy occupancy) {
    TComfortChecks checks{};
    std::size_t i = 0;
    for (TWindCaseId c : AllWindCases) {
        for (TReturnPeriod period : AllReturnPeriods) {
            TComfortCheck& check = checks[i++];
            check.Case = c;
            check.ReturnPeriod = period;
            check.Frequency = AcrossWindFrequency(results.Input, c);
            check.Acceleration = results.Case(c).AzByPeriod[AzIndex(period)];
            check.Limit = ComfortLimitAt(occupancy, period, check.Frequency);
            check.Ratio = check.Acceleration / check.Limit;
            check.InCurveRange = check.Frequency >= ComfortCurveMinFrequency &&
                                 check.Frequency <= ComfortCurveMaxFrequency;
        }
    }
    return checks;
}

const TComfortCheck& GoverningComfortCheck(const TComfortChecks& checks) {
    const TComfortCheck* governing = &checks.front();
    for (const TComfortCheck& check : checks)
        if (check.Ratio > governing->Ratio)
            governing = &check;
    return *governing;
}
