#pragma once
// The top-left corner of a table, over the row-label column, carries that
// column's header. A table view paints its corner button blank, so the text
// is painted by a filter on that button.

#include <QString>
#include <Qt>

class QTableView;

void SetHeaderCornerText(QTableView& table, const QString& text, Qt::Alignment alignment);

// Widens the row-label column from `least` px to its widest label in bold
// type with the style's margins: a header draws its current row's label in
// bold, and a label is never cut ("Ground" is the widest).
void FitRowLabelColumn(QTableView& table, int least);
