#pragma once
// Occupant comfort, §2.4.2 and Figure 2-6: the peak acceleration of each
// wind case, at the frequency of the mode its across-wind response excites
// (Ny for ±X1, Nx for ±X2), against the limit for the occupancy, for both
// return periods. The limits are the figure's curves as formulas, which hold
// from 0.1 to 1 Hz; outside that range the figure itself must be read.

#include "engine/TDesignResults.h"

#include <array>

enum class TOccupancy { OfficesAndHotels, Residences };
constexpr TOccupancy AllOccupancies[] = {TOccupancy::OfficesAndHotels, TOccupancy::Residences};

// "offices and hotels", "residences": as a sentence uses them.
const char* OccupancyName(TOccupancy occupancy);

// The range of frequencies the curves hold for.
constexpr double ComfortCurveMinFrequency = 0.1; // Hz
constexpr double ComfortCurveMaxFrequency = 1.0; // Hz

// The limit acceleration (m/s^2) at `frequency` Hz for a return period.
double ComfortLimitAt(TOccupancy occupancy, TReturnPeriod returnPeriod, double frequency);
// Ratio of the 10-year to the 1-year limit: (0.55 / 0.25)^1.65, about 3.67.
double ComfortTenYearFactor();

struct TComfortCheck {
    TWindCaseId Case{};
    TReturnPeriod ReturnPeriod{};
    double Frequency = 0;    // Hz
    double Acceleration = 0; // m/s^2
    double Limit = 0;        // m/s^2
    double Ratio = 0;        // Acceleration / Limit
    // Outside 0.1 .. 1 Hz the limit is the formula's, and Figure 2-6 governs.
    bool InCurveRange = true;
    // Reaching the limit is not exceeding it.
    bool Exceeded() const { return Acceleration > Limit; }
};

// The eight checks: the cases in AllWindCases order, each for 1 year, then 10 years.
using TComfortChecks = std::array<TComfortCheck, 8>;
TComfortChecks ComfortChecks(const TDesignResults& results, TOccupancy occupancy);
// The check with the largest Az / limit; the first of equal ones.
const TComfortCheck& GoverningComfortCheck(const TComfortChecks& checks);
