/*
 * Lays out a calculation's results as worksheets made of blocks, each a table of texts with an
 * optional number per cell. The summary stacks its blocks downwards, each placed from the position
 * and row count of the one above, so a block must be filled before the next is made. A sheet's own
 * worksheet has just the title rows and one captioned table at a fixed row.
 */
#include "export/ResultsWorkbook.h"

#include "engine/CheckAndCalculate.h"
#include "engine/NumberText.h"
#include "engine/StoreyLoads.h"
#include "report/DesignReportContent.h"
#include "report/ResultTexts.h"

#include <cmath>
#include <functional>
#include <optional>
#include <utility>

namespace {

// A cell of a summary table: its text and, for a number, the number itself.
struct TSummaryCell {
    std::string Text;
    // Empty for a cell that is text only.
    std::optional<TCellNumber> Number;
};

TSummaryCell Label(std::string text) {
    return {std::move(text), std::nullopt};
}

// A finite 2.5 with 3 decimals gives the text "2.500" and the number 2.5 with its decimals. NaN
// and infinity go in as text alone, since a worksheet cell has no numeric form for them.
TSummaryCell Number(double value, int decimals, char sep) {
    if (!std::isfinite(value))
        return {FormatFixed(value, decimals, sep), std::nullopt};
    return {FormatFixed(value, decimals, sep), TCellNumber{value, decimals}};
}

// Table and Numbers grow together, so the same row and column index finds a cell's text and its
// number in both.
void AddRow(TWorkbookBlock& block, const std::vector<TSummaryCell>& cells) {
    std::vector<std::string> texts;
    std::vector<std::optional<TCellNumber>> numbers;
    for (const TSummaryCell& cell : cells) {
        texts.push_back(cell.Text);
        numbers.push_back(cell.Number);
    }
    block.Table.push_back(std::move(texts));
    block.Numbers.push_back(std::move(numbers));
}

// A titled block starting one empty row below the block before it.
TWorkbookBlock BlockBelow(const TWorkbookBlock& above, std::string title) {
    TWorkbookBlock block;
    block.Title = std::move(title);
    // A table of 7 rows starting at row 7 ends at row 13; 7 + 7 + 1 puts the next title at row 15
    // and leaves row 14 empty.
    block.FirstRow = TableFirstRow(above) + static_cast<int>(above.Table.size()) + 1;
    return block;
}

TWorkbookBlock WindCaseBlock(const TCalculation& calculation) {
    const TDesignResults& r = calculation.Results;
    const char sep = calculation.DecimalSeparator;
    TWorkbookBlock block;
    block.Title = "Base shears and base moments";
    block.FirstRow = FirstRowUnderTitle;
    std::vector<TSummaryCell> header = {Label("Quantity")};
    for (TWindCaseId c : AllWindCases)
        header.push_back(Label(std::string("Wind ") + CaseName(c)));
    header.push_back(Label("Unit"));
    AddRow(block, header);

    // Asks `value` for each case in the order the header used, which keeps the figures under their
    // headings; label and unit take the outer columns.
    const auto row = [&](std::string label, const std::function<double(TWindCaseId)>& value,
                         int decimals, std::string unit) {
        std::vector<TSummaryCell> cells = {Label(std::move(label))};
        for (TWindCaseId c : AllWindCases)
            cells.push_back(Number(value(c), decimals, sep));
        cells.push_back(Label(std::move(unit)));
        AddRow(block, cells);
    };
    row(
        "Base shear Σ Fz", [&](TWindCaseId c) { return r.Case(c).FzTotal; }, 3, "kN");
    row(
        "Design base moment Σ Z·Fz",
        [&](TWindCaseId c) { return StoreyShearsAndMoments(r, c).Moment[1]; }, 3, "kN·m");
    row(
        "Along-wind base moment My, before modification",
        [&](TWindCaseId c) { return r.Case(c).My; }, 3, "kN·m");
    row(
        "Across-wind base moment Mx", [&](TWindCaseId c) { return r.Case(c).Mx; }, 3, "kN·m");
    // A case for which no factor is returned shows 1.000, the factor that changes nothing.
    row(
        "Modification factor on Wz",
        [&](TWindCaseId c) { return AlongWindLoadFactor(r, c).value_or(1.0); }, 3, "");
    row(
        "Directional factor Sθ", [&](TWindCaseId c) { return r.Case(c).STheta; }, 3, "");
    return block;
}

TWorkbookBlock BuildingBlock(const TCalculation& calculation, const TWorkbookBlock& above) {
    const TDesignResults& r = calculation.Results;
    const char sep = calculation.DecimalSeparator;
    TWorkbookBlock block = BlockBelow(above, "Torsion and peak acceleration");
    AddRow(block, {Label("Base torque Σ T"), Number(r.Torsion.TTotal, 3, sep), Label("kN·m")});
    const std::optional<TWindCaseId> peak = r.PeakDirection;
    // Without a peak direction the last cell is an empty text, so the row keeps its four cells.
    AddRow(block, {Label("Peak acceleration Az"), Number(r.PeakAz, 4, sep), Label("m/s²"),
                   Label(peak ? std::string("wind ") + CaseName(*peak) : std::string())});
    AddRow(block,
           {Label("Return period"), Label(calculation.Lists.ReturnPeriod), Label("year(s)")});
    return block;
}

TWorkbookBlock RedLinesBlock(const TCalculation& calculation, const TWorkbookBlock& above) {
    TWorkbookBlock block = BlockBelow(above, "Check log, red lines");
    for (const TCheckLogLine& line : calculation.CheckLog)
        if (line.Colour == TLogColour::Red)
            AddRow(block, {Label(line.Text)});
    // The heading then never stands over an empty table.
    if (block.Table.empty())
        AddRow(block, {Label("None")});
    return block;
}

} // namespace

TWorkbookTitle WorkbookTitle(const TCalculation& calculation, std::string project, std::string date,
                             std::string program) {
    return {ReportedBuildingFile(calculation), std::move(project), std::move(date),
            std::move(program)};
}

// Its four rows and the empty one below them are what FirstRowUnderTitle counts on; a fifth row
// here needs that constant raised.
TWorkbookBlock TitleRowsBlock(const TWorkbookTitle& title) {
    TWorkbookBlock block;
    block.Table = {{"Building file", title.BuildingFile},
                   {"Project", title.Project},
                   {"Date", title.Date},
                   {"Program", title.Program}};
    // A project or file called "12" stays a name.
    block.TextColumns = {1};
    return block;
}

std::string WorksheetName(TSheetId sheet) {
    // Torsion is answered first because it belongs to no wind case, and SheetCase is asked only
    // for the others.
    if (sheet == TSheetId::Torsion)
        return "Torsion";
    std::string name = CaseName(SheetCase(sheet));
    // Only a leading hyphen is exchanged: "-X1" becomes "−X1", while "+X1" passes unchanged.
    if (name.front() == '-')
        name.replace(0, 1, "\u2212");
    return name;
}

TWorksheet SheetWorksheet(TSheetId sheet, TWorkbookBlock table, std::string caption,
                          const TWorkbookTitle& title) {
    // Whatever title and position the table came with are overwritten; its cells stay as they are.
    table.Title = std::move(caption);
    table.FirstRow = FirstRowUnderTitle;
    return {WorksheetName(sheet), {TitleRowsBlock(title), std::move(table)}};
}

std::vector<TWorkbookBlock> SummaryBlocks(const TCalculation& calculation,
                                          const TWorkbookTitle& title) {
    std::vector<TWorkbookBlock> blocks = {TitleRowsBlock(title), WindCaseBlock(calculation)};
    // Each call gets the last block finished so far, so the order of these two lines is the order
    // on the worksheet.
    blocks.push_back(BuildingBlock(calculation, blocks.back()));
    blocks.push_back(RedLinesBlock(calculation, blocks.back()));
    return blocks;
}

std::vector<TWorksheet> BuildAllSheetsWorkbook(const TCalculation& calculation,
                                               const TWorkbookTitle& title,
                                               const std::string& captionSuffix) {
    // The summary is built first, so an error thrown there ends the export before any other sheet
    // is built.
    std::vector<TWorksheet> sheets = {{SummaryWorksheetName, SummaryBlocks(calculation, title)}};
    for (TSheetId sheet : AllSheets)
        sheets.push_back(SheetWorksheet(sheet, SheetBlock(BuildSheet(calculation, sheet)),
                                        SheetCaption(sheet) + captionSuffix, title));
    return sheets;
}
