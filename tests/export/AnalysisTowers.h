#pragma once
// The towers the analysis programs' files are read back for, and what those
// files must hold whatever their layout: each pattern's case total and
// Table 2-1's combinations.

#include "engine/InputTexts.h"
#include "engine/StoreyLoads.h"
#include "engine/TDesignResults.h"

#include <map>
#include <string>

TDesignResults Calculate(const TInputTexts& texts);

struct TTower {
    const char* Name;
    TInputTexts (*Texts)();
};

// The default tower, and 198 floors of 3 m that step in twice.
extern const TTower Towers[2];

// The case total of a pattern in the model's axes (X1 along global X).
TLevelForce CaseTotal(const TDesignResults& r, TLoadPatternId id);

// Table 2-1's factors on (X1, X2, torsion) and the 24 sign choices: what
// each combination must hold, by name, pattern by pattern.
std::map<std::string, std::map<std::string, double>> Table21Combinations();
