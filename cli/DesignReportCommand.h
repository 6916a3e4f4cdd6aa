#pragma once
// tavorel-cli design-report FILE OUT.pdf [--force]: the design report of a
// building file, made without a display.

#include "cli/Calculated.h"

#include <string>

// Writes the report of `calculated` to `out`; `fileName` is the building
// file as the page header names it. Throws TUserError when it cannot.
void WriteCliDesignReport(const TCalculated& calculated, const std::string& fileName,
                          const std::string& out);
