#pragma once
// Sizing a window whose contents scroll so that it fits on its screen.

#include <QRect>
#include <QSize>

class QWidget;

// Sizes `window` to `wanted` (its size with every control in view), or less so
// that its frame fits into `available` with a margin, and centres the frame
// there. A dimension cut short leaves room for the other's scroll bar.
void FitWindowOnScreen(QWidget& window, QSize wanted, const QRect& available);
