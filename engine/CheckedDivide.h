#pragma once
// Division that stops the way the calculation's arithmetic faults do,
// instead of letting an infinite or undefined ratio reach a text.

#include "engine/UserError.h"

#include <cmath>

inline double CheckedDivide(double numerator, double denominator) {
    if (denominator == 0) {
        if (numerator == 0 || std::isnan(numerator))
            throw TUserError(TUserErrorKind::CalculationFailed, "Invalid floating point operation");
        throw TUserError(TUserErrorKind::CalculationFailed, "Floating point division by zero");
    }
    return numerator / denominator;
}
