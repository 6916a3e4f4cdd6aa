#pragma once
// The building file's "windTunnel" object: the wind tunnel loads the building
// keeps, read, checked and written. Shared by the files of this folder.
//
//   "windTunnel": {
//     "storeyCount": 66,
//     "beyondScope": false,
//     "z": [0, 7.0, 13.6, ..., 295.1],
//     "loads": [
//       { "case": "WT000", "fx": [...], "fy": [...], "mz": [...] }, ...
//     ],
//     "removal": [ ... ]
//   }
//
// Each case gives Fx, Fy (kN) and Mz (kN·m) per level, Ground first, then
// floors 1 … storeyCount and the Roof, in the analysis model's axes as the
// laboratory gave them (TTunnelInput); "z" gives the height above ground (m)
// of each of those levels when the loads were given. "removal" (the Removal
// Testing Configuration) and "beyondScope" may be left out. The storey count
// and the levels are the loads' own: a building whose grid has since changed
// still opens, and its outputs leave the loads out until they are given
// again.

#include "buildingfile/JsonValues.h"
#include "engine/WindTunnel.h"

#include <cstddef>
#include <string>

namespace BuildingFile {

// Loads (cases times levels, both sets together) a building file keeps: at
// three numbers of at most 26 characters each, the file stays below
// MaxBuildingFileBytes.
constexpr std::size_t MaxWindTunnelLoads = 100000;

// The object's own rules, named under "windTunnel.": a storey count of 1 to
// 198 shared by both sets, levels rising from Ground at 0, 1 to
// MaxTunnelCases cases per set, each named as a storey-load pattern can be
// and once per set, every value within ±MaxTunnelLoad, at most
// MaxWindTunnelLoads loads.
void CheckWindTunnel(const TTunnelInput& input);

// The "windTunnel" object: "storeyCount", "z" and "loads" required,
// "beyondScope" and "removal" optional, no other key; each case of exactly
// "case", "fx", "fy" and "mz", each list (and "z") of storeyCount + 2 numbers.
TTunnelInput ReadWindTunnel(const Json& v);

// The "windTunnel" object, a key per line and a line per list of a case.
std::string WindTunnelObject(const TTunnelInput& input);

} // namespace BuildingFile
