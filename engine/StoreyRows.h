#pragma once
// How the storey rows are named and counted, for every table that lists them:
// the storey grid, the sheets, the report, messages and files.
// Row 1 is Ground, rows 2..N+1 the floors 1..N, row N+2 the Roof.

#include <string>

// "Ground", "1".."N" or "Roof"; the empty text for any other row.
std::string StoreyRowLabel(int row, int storeyCount);

// The refusal of a storey count outside 1..MaxStoreyCount.
std::string StoreyCountRangeMessage();

// A storey grid cell as messages name it: "Storey grid, row 67 (storey 66),
// Floor height(m)", "Storey grid, row 1 (Ground), B(m)".
std::string StoreyGridCellName(int col, int row, int storeyCount);
