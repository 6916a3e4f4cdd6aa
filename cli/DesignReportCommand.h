#pragma once
// tavorel-cli design-report FILE OUT.pdf [--force]: the design report of a
// building file, made without a display.

#include "cli/Calculated.h"

#include <string>

// Writes the report of `calculated` to `out`; its page header names the
// building file the calculation was read from. Throws TUserError when it
// cannot; names on stderr the characters no font could print.
void WriteCliDesignReport(const TCalculated& calculated, const std::string& out);
