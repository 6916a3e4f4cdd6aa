#pragma once
// "Save this sheet" and "Save All Sheets": the Qt side of the spreadsheet
// export. Errors are reported to the user in message boxes over `parent`.

#include "ResultTexts.h"
#include "ResultWindows.h"

#include <QString>
#include <QWidget>

// One sheet's grid as it stands, edited cells included.
void SaveThisSheet(const TSheetTable& table, const QString& caption, QWidget* parent);

// The five sheets built afresh from the sources, one below the other.
void SaveAllSheets(const TResultSources& sources, QWidget* parent);
