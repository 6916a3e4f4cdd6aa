#pragma once
// tavorel-cli design-report FILE OUT.pdf [--force] [--tunnel TUNNEL.csv ...]:
// the design report of a building file, made without a display, with a
// section on wind tunnel loads when they are given.

#include "cli/Calculated.h"
#include "engine/WindTunnel.h"

#include <string>

// Writes the report of `calculated` to `out`; its page header names the
// building file the calculation was read from; `tunnel`, a check made from
// the same calculation, adds its section. Throws TUserError when it cannot;
// names on stderr the characters no font could print.
void WriteCliDesignReport(const TCalculated& calculated, const std::string& out,
                          const TTunnelCheck* tunnel = nullptr);
