#pragma once
// One completed calculation together with the exact inputs it was made from.
// Every output (sheets, report, peak view, design report, workbooks, storey
// loads) is made from such a record alone, so no output can mix two buildings
// or show a number its inputs did not give.

#include "engine/CheckLogLines.h"
#include "engine/InputTexts.h"
#include "engine/TDesignResults.h"

#include <array>
#include <string>
#include <vector>

// The texts of the four lists as their chosen items spell them.
struct TListTexts {
    std::string StructureType;
    std::string BuildingShape;
    std::string ZoneType;
    std::string ReturnPeriod;
    bool operator==(const TListTexts&) const = default;
};

struct TCalculation {
    // The texts the calculation read. Their Z and Ze columns and the H field
    // are not the calculation's: its levels are Results.Profile (LevelText).
    TInputTexts Inputs;
    TDesignResults Results{};
    TListTexts Lists;
    std::vector<TCheckLogLine> CheckLog;
    // The building file the inputs came from or went to; empty for a new one.
    std::string BuildingFilePath;
    // The inputs were those of the building file when they were calculated.
    bool InputsSaved = false;
    char DecimalSeparator = '.';

    // The file's name without its folder; empty for a new building.
    std::string BuildingFileName() const;
    // The storey count the calculation read: its rows are Inputs.Grid[1..N+2].
    int StoreyCount() const { return Results.Input.StoreyCount; }
    // A cell of the storey grid as calculated; empty outside it.
    const std::string& GridCell(int col, int row) const;
    // Z (GridZColumn) or Ze (GridZeColumn) of row 1..N+2 as the storey grid
    // shows it: three decimals with the calculation's separator. Empty for
    // any other row or column.
    std::string LevelText(int col, int row) const;
};

// "Check And Calculate" on the texts: the whole record, results, texts and
// Check log, where CheckAndCalculate fills a results record and a log from an
// input source. Throws TUserError as CheckAndCalculate does; a returned
// record is always complete.
TCalculation CalculateTexts(TInputTexts inputs, char decimalSeparator);

// The texts of the chosen items (ChoiceItemText); empty for a list that
// chooses none.
TListTexts ChosenListTexts(const std::array<int, ChoiceCount>& choices);
