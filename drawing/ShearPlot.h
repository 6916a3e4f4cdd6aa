#pragma once
// The design report's plot of storey shears over the height (section 7):
// panels side by side, each with the shear across and the level's height Z
// up, a line per series and a legend below.

#include "report/DesignReportContent.h"

#include <QFont>
#include <QPainter>
#include <QSizeF>

// Paints `plot`'s panels into a box of `size` at the painter's origin; texts
// in `font`, numbers with `decimalSeparator`.
void PaintShearPlot(QPainter& painter, QSizeF size, const TReportShearPlot& plot, const QFont& font,
                    char decimalSeparator);
