#pragma once
// The building file's "storeyLoads" object: the settings of the storey loads
// for an analysis model, read, checked and written. Shared by the files of
// this folder.

#include "buildingfile/JsonValues.h"
#include "engine/StoreyLoads.h"

#include <string>

namespace BuildingFile {

// The storey loads' own rules, named under "storeyLoads.".
void CheckStoreyLoads(const TStoreyLoadSettings& settings, int storeyCount);

// The "storeyLoads" object: every key optional (its default when left out),
// no other key, every value checked as the storey loads check it, for the
// building's storey count.
TStoreyLoadSettings ReadStoreyLoads(const Json& v, int storeyCount);

// The "storeyLoads" object with every key, one per line.
std::string StoreyLoadsObject(const TStoreyLoadSettings& s);

} // namespace BuildingFile
