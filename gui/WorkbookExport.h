#pragma once
// "Save this sheet" and "Save All Sheets": the Qt side of the spreadsheet
// export. Each command writes a new workbook under a name of its own in the
// user's temporary folder and hands it to the desktop's spreadsheet
// application, where it appears as a new workbook for the user to save, edit
// or print. Errors are reported to the user in message boxes over `parent`.

#include "export/WorkbookWriter.h"
#include "gui/ResultWindows.h"
#include "gui/UserPrompts.h"
#include "report/ResultTexts.h"

#include <QDateTime>
#include <QString>
#include <QWidget>

// One sheet as it stands, edited cells included and marked; `separator`
// reads what the user typed into it.
void SaveThisSheet(const TWorkbookBlock& sheet, const QString& caption, char separator,
                   QWidget* parent, IUserPrompts& prompts);

// The five sheets built afresh from the sources, one below the other.
void SaveAllSheets(const TResultSources& sources, QWidget* parent);

// "Tavorel <caption> 2026-12-17 10-42-05.xlsx", with " (2)", " (3)" ... for
// the n-th try; characters that no file name may hold become '-'.
QString ExportFileName(const QString& caption, const QDateTime& time, int attempt);
