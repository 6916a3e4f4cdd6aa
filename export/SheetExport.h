#pragma once
// "Save this sheet" and "Save All Sheets": the Qt side of the spreadsheet
// export. Each command writes a new workbook under a name of its own in the
// user's temporary folder and hands it to the desktop's spreadsheet
// application, where it appears as a new workbook for the user to save, edit
// or print. Errors are reported to the user in message boxes over `parent`.

#include "ResultTexts.h"
#include "ResultWindows.h"

#include <QDateTime>
#include <QString>
#include <QWidget>
#include <functional>

// One sheet's grid as it stands, edited cells included. Numbers are read with
// the decimal separator of the default locale, as the windows print them.
void SaveThisSheet(const TSheetTable& table, const QString& caption, QWidget* parent);

// The five sheets built afresh from the sources, one below the other.
void SaveAllSheets(const TResultSources& sources, QWidget* parent);

// What the export asks of the desktop. Tests replace these so that no
// application starts and no dialog waits for a click.
struct TExportDesktop {
    // Hands the workbook to the default application for .xlsx files; false
    // when nothing on the desktop takes it.
    std::function<bool(const QString& filePath)> OpenWorkbook;
    // Shows a failure in a message box.
    std::function<void(QWidget* parent, const QString& message)> ShowError;
    // Nothing could open the workbook: tells the user where it is and offers
    // to save a copy elsewhere. Returns the file chosen for the copy, or an
    // empty text when the user wants none.
    std::function<QString(QWidget* parent, const QString& filePath)> OfferCopy;
};

TExportDesktop& ExportDesktop();       // the one in force
TExportDesktop DefaultExportDesktop(); // QDesktopServices, QMessageBox, QFileDialog

// "Tavorel <caption> 2026-12-17 10-42-05.xlsx", with " (2)", " (3)" ... for
// the n-th try; characters that no file name may hold become '-'.
QString ExportFileName(const QString& caption, const QDateTime& time, int attempt);
