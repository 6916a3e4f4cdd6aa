#pragma once

// A table of the design report, laid down the pages of a flow.

#include "drawing/DesignReportFlow.h"

#include <QColor>
#include <QString>

#include <vector>

struct TTableRow {
    std::vector<QString> Cells;
    bool Bold = false;
    QColor Colour = Qt::black;
    QColor Fill = Qt::transparent;
};

struct TTable {
    QString Caption; // repeated, with "(continued)", on every page the table spans
    std::vector<QString> Header;
    std::vector<Qt::Alignment> Align; // per column; right-aligned numbers by default
    std::vector<TTableRow> Rows;
    bool Stretch = true;             // share the spare width among the columns
    std::vector<double> FixedShares; // optional: fractions of the width per column
};

// Adds a table, its caption and header rows repeated on every page it spans.
void AddTable(TFlow& flow, const TFonts& fonts, TTable table);
