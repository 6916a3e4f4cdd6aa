/*
 * Turns storey grid row numbers into the words users read, a floor number being one less than its
 * row. Cell names build on the same labels.
 */
#include "engine/StoreyRows.h"

#include "engine/InputTexts.h"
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

std::string StoreyGridCellName(int col, int row, int storeyCount) {
    std::string label = StoreyRowLabel(row, storeyCount);
    // Only floors get the word, since a bare number in brackets would be unclear; Ground and Roof
    // stand alone.
    if (row >= 2 && row <= storeyCount + 1)
        label = "storey " + label;
    std::string name = "Storey grid, row " + FormatFixed(row, 0, '.');
    if (!label.empty())
        name += " (" + label + ")";
    return name + ", " + StoreyGridHeader(col);
}
