#pragma once
// Every field of the calculation state as one JSON document, for scripts and
// regression checks: full precision, the point as decimal separator.

#include "engine/TDesignResults.h"

#include <string>

std::string ResultsToJson(const TDesignResults& results);
