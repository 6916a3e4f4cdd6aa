#pragma once
// Lumping a load per metre of height onto the storey levels, the one step the
// along-wind, across-wind and torsion loads share.

#include "engine/TDesignResults.h"

// Half of each storey's load (q of its lower level times its height) to each
// of its two levels; rows 1..storeyCount+2 of the result are written.
void LumpToStoreys(const TRowArray& q, const TRowArray& floorHeight, int storeyCount,
                   TRowArray& out);
