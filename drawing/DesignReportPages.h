#pragma once
// The design report's pages: its content (report/DesignReportContent) laid
// out down A4 pages and painted with Qt, every page headed with the project,
// the building file and the date and numbered "Sheet i of n", long tables
// repeating their header rows on each page. The load diagrams and the comfort
// chart are the very drawings the windows show, made from the calculation the
// content was made from.

#include "engine/Calculation.h"
#include "report/DesignReportContent.h"

class QPdfWriter;

// Paints `content` on `writer`, page after page; returns the number of pages,
// 0 when the writer cannot be painted on.
int PaintDesignReportPages(QPdfWriter& writer, const TDesignReportContent& content,
                           const TCalculation& calculation);
