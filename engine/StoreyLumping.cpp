#include "engine/StoreyLumping.h"

// Not in the Code: each storey's load at its lower level over its height,
// half to each of its two levels.
void LumpToStoreys(const TRowArray& q, const TRowArray& floorHeight, int storeyCount,
                   TRowArray& out) {
    const int lastRow = storeyCount + 2;
    out[1] = q[1] * floorHeight[1] / 2;
    for (int row = 2; row <= lastRow - 1; ++row)
        out[row] = q[row - 1] * floorHeight[row - 1] / 2 + q[row] * floorHeight[row] / 2;
    out[lastRow] = q[lastRow - 1] * floorHeight[lastRow - 1] / 2;
}
