/*
 * Turns input texts into one record of texts, results and log, and answers lookups from that
 * record alone. The texts move into the source for the calculation and back out afterwards.
 */
#include "engine/Calculation.h"

#include "engine/CheckAndCalculate.h"
#include "engine/InputDescriptions.h"
#include "engine/NumberText.h"

TListTexts ChosenListTexts(const std::array<int, ChoiceCount>& choices) {
    auto item = [&choices](TChoice c) { return ChoiceItemText(c, choices[static_cast<int>(c)]); };
    return {item(TChoice::StructureType), item(TChoice::BuildingShape), item(TChoice::ZoneType),
            item(TChoice::ReturnPeriod)};
}

std::string TCalculation::BuildingFileName() const {
    // Either slash ends the folder part: "a/b\c.txt" gives "c.txt".
    const std::size_t slash = BuildingFilePath.find_last_of("/\\");
    return slash == std::string::npos ? BuildingFilePath : BuildingFilePath.substr(slash + 1);
}

const std::string& TCalculation::GridCell(int col, int row) const {
    // Static, because the returned reference must outlive the call.
    static const std::string none;
    if (row < 0 || row >= static_cast<int>(Inputs.Grid.size()) || col < 0 ||
        col >= StoreyGridColumns)
        return none;
    return Inputs.Grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

std::string TCalculation::LevelText(int col, int row) const {
    // With 3 storeys, rows 1 to 5 pass, row 5 being the roof level.
    if (row < 1 || row > StoreyCount() + 2 || (col != GridZColumn && col != GridZeColumn))
        return {};
    const TRowArray& levels = col == GridZColumn ? Results.Profile.Z : Results.Profile.Ze;
    return FormatFixed(levels[static_cast<std::size_t>(row)], 3, DecimalSeparator);
}

TCalculation CalculateTexts(TInputTexts inputs, char decimalSeparator) {
    TCalculation calculation;
    calculation.DecimalSeparator = decimalSeparator;
    calculation.Lists = ChosenListTexts(inputs.Choices);
    TTextSource source(std::move(inputs));
    TCheckLogLines log;
    CheckAndCalculate(calculation.Results, source, log, decimalSeparator);
    // Moved out only now, since CheckAndCalculate reads the texts through source; if it throws,
    // the caller receives no record.
    calculation.Inputs = std::move(source.Texts());
    calculation.CheckLog = log.Lines();
    return calculation;
}
