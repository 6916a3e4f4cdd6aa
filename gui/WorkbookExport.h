#pragma once
// "Save this sheet" and "Save All Sheets": the Qt side of the spreadsheet
// export. Each command writes a new workbook under a name of its own in the
// user's temporary folder and hands it to the desktop's spreadsheet
// application, where it appears as a new workbook for the user to save, edit
// or print. Errors are reported to the user in message boxes over `parent`.

#include "export/ResultsWorkbook.h"
#include "export/WorkbookWriter.h"
#include "gui/ResultWindows.h"
#include "gui/UserPrompts.h"
#include "report/ResultTexts.h"

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <string>

// The title rows of a workbook exported now from `calculation`: its building
// file, the building's project, today's date and this program's version.
TWorkbookTitle ExportTitle(const TCalculation& calculation, const std::string& project);

// One sheet's worksheet as it stands, edited cells included and marked;
// `separator` reads what the user typed into it.
void SaveThisSheet(const TWorksheet& sheet, const QString& caption, char separator, QWidget* parent,
                   IUserPrompts& prompts);

// "Summary" and the five sheets, built afresh from the sources.
void SaveAllSheets(const TResultSources& sources, QWidget* parent);

// "Tavorel <caption> 2026-12-17 10-42-05.xlsx", with " (2)", " (3)" ... for
// the n-th try; characters that no file name may hold become '-'.
QString ExportFileName(const QString& caption, const QDateTime& time, int attempt);
