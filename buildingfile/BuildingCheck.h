#pragma once
// What a building must be to be written or shown. Shared by the files of
// this folder.

#include "buildingfile/BuildingFile.h"

namespace BuildingFile {

// Refuses (TUserError naming the key) a building that could not be read back
// from a file: the same rules as reading.
void CheckBuilding(const TBuilding& b);

} // namespace BuildingFile
