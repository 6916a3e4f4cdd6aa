#pragma once
// The layout of the result workbooks, Qt-free: "Save All Sheets" writes a
// worksheet "Summary" and one worksheet per sheet; "Save this sheet" writes
// its sheet alone. Every worksheet starts with the same title rows, saying
// which building, project, day and program made it.

#include "engine/Calculation.h"
#include "export/WorkbookWriter.h"
#include "report/CaseNames.h"

#include <string>
#include <vector>

// What the title rows say. Only texts: every number of a workbook comes from
// its calculation.
struct TWorkbookTitle {
    std::string BuildingFile; // as the design report names it; empty for a new building
    std::string Project;      // the title block's project; empty for none
    std::string Date;         // the day of the export, "2026-12-17"
    std::string Program;      // "Tavorel 0.1.0"
};

// The title of a workbook made from `calculation`.
TWorkbookTitle WorkbookTitle(const TCalculation& calculation, std::string project, std::string date,
                             std::string program);

// The title rows: rows 1 to 4, a label in column A and its text in column B.
TWorkbookBlock TitleRowsBlock(const TWorkbookTitle& title);
// Row of the first heading under the title rows, one empty row below them.
constexpr int FirstRowUnderTitle = 6;

// Worksheet names: "Summary", then "+X1", "+X2", "−X1", "−X2" (with the
// minus sign U+2212, which a worksheet name may hold) and "Torsion".
constexpr const char* SummaryWorksheetName = "Summary";
std::string WorksheetName(TSheetId sheet);

// One sheet's worksheet: the title rows, then `caption` and the table under it.
TWorksheet SheetWorksheet(TSheetId sheet, TWorkbookBlock table, std::string caption,
                          const TWorkbookTitle& title);

// The blocks of the worksheet "Summary": the title rows; the base shears,
// base moments, modification factors and Sθ of the four wind cases; the base
// torque and the peak acceleration; the Check log's red lines ("None" when
// there are none). Numbers go in as numbers. Throws TUserError where the
// result texts do (a zero along-wind moment).
std::vector<TWorkbookBlock> SummaryBlocks(const TCalculation& calculation,
                                          const TWorkbookTitle& title);

// The worksheets of "Save All Sheets", built afresh from one calculation:
// "Summary" and the five sheets, each sheet's caption followed by
// `captionSuffix` (a warning that the inputs changed since; empty for none).
std::vector<TWorksheet> BuildAllSheetsWorkbook(const TCalculation& calculation,
                                               const TWorkbookTitle& title,
                                               const std::string& captionSuffix = {});
