#pragma once
// Shared by the tests of what the export layer writes: a small synthetic
// building, and a workbook read back against the blocks it was written from.

#include "engine/Calculation.h"
#include "engine/InputTexts.h"
#include "engine/TDesignResults.h"
#include "export/WorkbookWriter.h"
#include "tests/support/WorkbookReading.h"

#include <vector>

// Results and a storey grid for N storeys with distinct values in every row,
// negative ones and a "-0.000" among them; no calculation involved.
struct TSyntheticBuilding {
    TDesignResults Results;
    TTextSource Grid{TInputTexts{}};
    // The two as one calculation, with the point as decimal separator.
    TCalculation Calculation() const;
};
TSyntheticBuilding MakeBuilding(int storeyCount);

// Every table cell of every block shows exactly its text at its place, empty
// ones are absent, titles are where the blocks put them, and nothing else is
// on the worksheet.
void ExpectWorkbookShows(const TReadWorkbook& workbook, const std::vector<TWorkbookBlock>& blocks,
                         char decimalSeparator);
