#pragma once
// Occupant comfort in words (§2.4.2, Figure 2-6): the verdict for an
// occupancy over the eight checks (four cases, two return periods), as the
// peak view, the design report and tavorel-cli write it.

#include "engine/Comfort.h"

#include <string>

// An acceleration in m/s² as the peak view, its comfort table and the design
// report write it: five decimals, "0.05441", so that a column of them lines
// up and a checker can work Az/limit out to the printed thousandth.
constexpr int AccelerationDecimals = 5;
std::string AccelerationText(double acceleration, char sep);

// "1 year", "10 years".
std::string ReturnPeriodName(TReturnPeriod returnPeriod);

struct TComfortVerdictText {
    std::string Text;
    bool Exceeded = false; // a limit is exceeded
};
// "Residences: Wind +X1 at 1 year exceeds its limit, Az/limit = 1.030."
// or "Offices and hotels: every case is within its limit for both return
// periods; the largest Az/limit is 0.598 (Wind +X1, 1 year)."; followed, when
// a frequency lies outside 0.1 .. 1 Hz, by a sentence saying to read Figure 2-6.
TComfortVerdictText ComfortVerdict(const TComfortChecks& checks, TOccupancy occupancy, char sep);
