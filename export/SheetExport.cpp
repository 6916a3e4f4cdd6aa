#include "SheetExport.h"

#include <QMessageBox>

// Placeholder until the workbook writer lands.
void SaveThisSheet(const TSheetTable&, const QString&, QWidget* parent) {
    QMessageBox::information(parent, QStringLiteral("Tavorel"), QStringLiteral("Export is not yet available."));
}

void SaveAllSheets(const TResultSources&, QWidget* parent) {
    QMessageBox::information(parent, QStringLiteral("Tavorel"), QStringLiteral("Export is not yet available."));
}
