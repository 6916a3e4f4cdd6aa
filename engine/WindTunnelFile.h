#pragma once
// Wind tunnel storey loads as the laboratory hands them over, in a CSV file
// or a block pasted from a spreadsheet:
//
//   Case,Level,Fx,Fy,Mz
//   ,,kN,kN,kN-m
//   WT000,Roof,812.5,-40.2,1530
//   WT000,66,790.1,-38.9,1490
//   ...
//
// One line per case and level, in the analysis model's axes as the storey
// loads go out: Fx along X1 and Fy along X2, or the other way round with
// x1AlongY (TStoreyLoadSettings); Mz anticlockwise seen from above. Levels are named as the storey
// grid names them ("Ground", "1" .. "N", "Roof"); every case gives every floor and the Roof, Ground
// is optional. Fields are separated by tabs where the line has any, else semicolons, else commas
// (when the comma is no decimal separator). Units: kN or MN for the forces; kN-m, kN·m, kNm, kN*m
// or the same with MN for the torque.

#include "engine/WindTunnel.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

constexpr std::size_t MaxTunnelCases = 1000;
constexpr double MaxTunnelLoad = 1e9; // kN or kN*m, either sign

// The loads of a building of `storeyCount` storeys. Throws TUserError (input
// refused) "line L: ..." for the first line that cannot be read: no header or
// units row, a unit other than the above, a level the building lacks, a
// level given twice for a case, a text that is no number; and "case C: ..."
// for a case that lacks levels.
TTunnelLoads ParseTunnelLoads(std::string_view text, int storeyCount, char decimalSeparator,
                              bool x1AlongY);

// The text ParseTunnelLoads reads back to `loads` (with x1AlongY false): the
// header, the units row (kN, kN-m), then a line per case and level, the Roof
// first and Ground last, fields separated by tabs, each number in fixed
// notation with the fewest decimals that read back to the same value with
// `decimalSeparator`.
std::string TunnelLoadsText(const TTunnelLoads& loads, char decimalSeparator);

// Why a case cannot be named `name`: empty, too long, a control character, a
// comma, semicolon or quote (the analysis programs' field separators), or the
// name of a Standard Method pattern or combination. None when it can.
std::optional<std::string> TunnelCaseNameFault(std::string_view name);
