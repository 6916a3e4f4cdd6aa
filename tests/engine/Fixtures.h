#pragma once
#include "engine/Calculation.h"
#include "engine/CheckAndCalculate.h"
#include "engine/CheckLogLines.h"
#include "engine/InputTexts.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>

// A uniform tower: `storeys` floors of `floorHeight` over a ground storey of
// the same height, every level `b` by `d`; otherwise the default inputs.
TInputTexts UniformBuilding(int storeys, double floorHeight, double b, double d);

// One calculation of a test building: its results, the inputs it was made
// from, and its Check log.
struct TCalculationRun {
    TDesignResults Results;
    TTextSource Window{TInputTexts{}};
    TCheckLogLines Log;
};

// Runs one calculation and fails the test on an error.
TCalculationRun Calculate(const TInputTexts& texts, int cornerType = 0);

std::string Fixed3(double v);

// Z or Ze of a row as the storey grid shows the calculation's levels.
std::string LevelText(const TDesignResults& results, int col, int row, char separator = '.');

// Relative comparison that prints both values.
#define EXPECT_REL(actual, expected, rel)                                                          \
    EXPECT_NEAR((actual), (expected), std::fabs(expected) * (rel) + 1e-12)
