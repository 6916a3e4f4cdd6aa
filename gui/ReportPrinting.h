#pragma once
// The calculation report on paper or in a PDF file: the text paginated, each
// page headed with the program's name, the building file and the date, and
// numbered "Page i of n" at its foot.

#include <QDate>
#include <QPagedPaintDevice>
#include <QString>

struct TReportPageHeader {
    QString BuildingFileName; // empty for a building not saved to a file
    QDate Date;
};

// The building's name as the header shows it.
QString ReportHeaderBuildingText(const QString& buildingFileName);

// Paints `text` (lines separated by '\n', long lines wrapped) onto the pages
// of `device`, which must not be painted on yet. Returns the number of pages,
// 0 when the device could not be opened for painting.
int PaintReportPages(QPagedPaintDevice& device, const QString& text,
                     const TReportPageHeader& header);

// Writes the report as an A4 PDF file at `path`. On failure returns false and
// sets `error` to a message for the user.
bool ExportReportPdf(const QString& path, const QString& text, const TReportPageHeader& header,
                     QString* error = nullptr);
