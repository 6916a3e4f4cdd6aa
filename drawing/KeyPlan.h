#pragma once
// The key plan of the design report: the building's plan seen from above with
// North up, its axes X1 and X2, the bearing θ, and the four wind cases as
// arrows coming from the bearings of their winds, each named with its Sθ.

#include "report/DesignReportContent.h"

#include <QFont>
#include <QPainter>
#include <QSizeF>

// The height the key plan takes at `width`, in the painter's units.
double KeyPlanHeight(double width);

// Paints `plan` into a box of `size` at the painter's origin; texts in `font`.
void PaintKeyPlan(QPainter& painter, QSizeF size, const TReportKeyPlan& plan, const QFont& font);
