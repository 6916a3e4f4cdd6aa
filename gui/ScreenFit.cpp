#include "gui/ScreenFit.h"

#include "gui/WindowPlacement.h"

#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace {
constexpr int ScreenMargin = 12; // px kept free on each side of the frame
} // namespace

void FitWindowOnScreen(QWidget& window, QSize wanted, const QRect& available) {
    // Before the window is shown its frame is unknown: assume a usual one.
    const QSize usualFrame = QSize(0, 0) - ClientSizeOfOuter(QSize(0, 0));
    const QSize frame = (window.frameGeometry().size() - window.size()).expandedTo(usualFrame);
    const QSize room = available.size() - frame - QSize(2 * ScreenMargin, 2 * ScreenMargin);

    const int scrollBar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &window);
    QSize size = wanted;
    if (size.height() > room.height())
        size.rwidth() += scrollBar;
    if (size.width() > room.width())
        size.rheight() += scrollBar;
    size = size.boundedTo(room).expandedTo(window.minimumSizeHint()).expandedTo(QSize(1, 1));
    window.resize(size);

    const QSize outer = size + frame;
    const QPoint topLeft(available.left() + std::max(0, (available.width() - outer.width()) / 2),
                         available.top() + std::max(0, (available.height() - outer.height()) / 2));
    window.move(topLeft);
}
