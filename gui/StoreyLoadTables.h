#pragma once
// The tables of the Storey Loads window: the look they share, the levels'
// table that asks for a dozen rows and scrolls, and each filled from the
// report's texts.

#include "engine/StoreyLoads.h"
#include "report/ResultTexts.h"

#include <QTableWidget>

// The levels' table asks for room for the Standard Method's columns and a
// dozen rows, and makes do with less: it scrolls, as it does to the adopted
// wind tunnel cases after them.
class TLevelTable : public QTableWidget {
  public:
    using QTableWidget::QTableWidget;

    QSize sizeHint() const override;
};

// What every table of the window shares: rows of one height, texts neither
// wrapped nor cut short in the headers, several cells selectable for copying.
void SetUpStoreyLoadTable(QTableWidget& table);

// The height that shows the header and `rows` rows of `table`.
int TableHeight(const QTableWidget& table, int rows);

// Shows a table of texts whose row 0 is the header: read-only, numbers
// right-aligned, the name in the first column (a level, a case) left-aligned.
void FillNamedRows(QTableWidget& table, const TSheetTable& texts);

// A component a pattern does not load is there for the table's shape: it
// is shown grey, so that the loads stand out.
void GreyZeros(QTableWidget& table, int firstColumn, char separator);

// The levels with their loads: each level's point (bold when it is the
// level's own rather than the plan centre) and MIDAS Gen node can be typed
// into; the rest is read-only.
void ShowLevelLoads(QTableWidget& table, const TStoreyLoads& loads,
                    const TStoreyLoadSettings& settings, char separator);

// The combination factors; one changed from Table 2-1 is shaded and says
// what the Table gives.
void ShowFactors(QTableWidget& table, const TCombinationFactors& factors, char separator);
