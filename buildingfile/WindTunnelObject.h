#pragma once
// The building file's "windTunnel" object: the wind tunnel loads the building
// keeps, read, checked and written. Shared by the files of this folder.
//
//   "windTunnel": {
//     "storeyCount": 66,
//     "beyondScope": false,
//     "loads": [
//       { "case": "WT000", "fx": [...], "fy": [...], "mz": [...] }, ...
//     ],
//     "removal": [ ... ]
//   }
//
// Each case gives Fx, Fy (kN) and Mz (kN·m) per level, Ground first, then
// floors 1 … storeyCount and the Roof, in the analysis model's axes as the
// laboratory gave them (TTunnelInput). "removal" (the Removal Testing
// Configuration) and "beyondScope" may be left out. The storey count is the
// loads' own: a building whose grid has since changed still opens, and its
// outputs leave the loads out until they are given again.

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
// 198 shared by both sets, 1 to MaxTunnelCases cases per set, each named as a
// storey-load pattern can be and once per set, every value within
// ±MaxTunnelLoad, at most MaxWindTunnelLoads loads.
void CheckWindTunnel(const TTunnelInput& input);

// The "windTunnel" object: "storeyCount" and "loads" required, "beyondScope"
// and "removal" optional, no other key; each case of exactly "case", "fx",
// "fy" and "mz", each list of storeyCount + 2 numbers.
TTunnelInput ReadWindTunnel(const Json& v);

// The "windTunnel" object, a key per line and a line per list of a case.
std::string WindTunnelObject(const TTunnelInput& input);

} // namespace BuildingFile
