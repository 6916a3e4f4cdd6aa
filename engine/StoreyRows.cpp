#include "engine/StoreyRows.h"

#include "engine/NumberText.h"
#include "engine/TDesignResults.h"

std::string StoreyRowLabel(int row, int storeyCount) {
    if (row == 1)
        return "Ground";
    if (row == storeyCount + 2)
        return "Roof";
    if (row < 1 || row > storeyCount + 2)
        return {};
    return FormatFixed(row - 1, 0, '.'); // a floor number, never with a locale's separators
}

std::string StoreyCountRangeMessage() {
    return "Storey: the number of storeys must lie between 1 and " +
           FormatFixed(MaxStoreyCount, 0, '.');
}
