/*
 * Works out window sizes and positions in outer coordinates, frame included, assuming one usual
 * frame size until a window is visible and its real borders can be measured. Cascading and tiling
 * are plain rectangle arithmetic that returns frames for the caller to apply; CentreOver moves its
 * window itself. QRect's right() and bottom() are the last pixels inside, hence the + 1 and - 1
 * corrections.
 */
#include "gui/WindowPlacement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// A usual window frame: borders on three sides and a title bar.
constexpr int FrameWidth = 16;
constexpr int FrameHeight = 39;
} // namespace

QSize ClientSizeOfOuter(QSize outer) {
    return {outer.width() - FrameWidth, outer.height() - FrameHeight};
}

QFont ResultWindowFont() {
    QFont font = QApplication::font();
    font.setPointSize(8);
    return font;
}

void CentreOver(QWidget* window, QWidget* over) {
    const QSize outer(window->width() + FrameWidth, window->height() + FrameHeight);
    QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen();
    // With no screen the area is the window's own size at the origin, so both clamps below give 0.
    const QRect area = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), outer);
    const QPoint centre = over ? over->frameGeometry().center() : area.center();
    QPoint topLeft(centre.x() - outer.width() / 2, centre.y() - outer.height() / 2);
    // Keep the title bar on the screen even when the input window is not.
    topLeft.setX(std::clamp(topLeft.x(), area.left(),
                            std::max(area.left(), area.right() + 1 - outer.width())));
    // The inner max keeps the upper limit from falling below the lower, as std::clamp requires; a
    // window taller than the area sits at its top.
    topLeft.setY(std::clamp(topLeft.y(), area.top(),
                            std::max(area.top(), area.bottom() + 1 - outer.height())));
    window->move(topLeft);
}

QRect CascadedFrame(const QRect& wanted, const std::vector<QRect>& open, const QRect& available,
                    int step, QSize least) {
    if (open.empty())
        return wanted;
    // Left and top are maximised separately, so frames at (100, 300) and (400, 50) with a step of
    // 30 give (430, 330). Starting from the lowest int lets frames at negative coordinates count.
    QPoint topLeft(std::numeric_limits<int>::min(), std::numeric_limits<int>::min());
    for (const QRect& frame : open)
        topLeft = QPoint(std::max(topLeft.x(), frame.left()), std::max(topLeft.y(), frame.top()));
    topLeft += QPoint(step, step);
    // Kept on the screen when the others are partly off it. Across, the
    // window moves back left rather than lose width: its columns stay whole.
    topLeft.setX(std::clamp(topLeft.x(), available.left(),
                            std::max(available.left(), available.right() + 1 - wanted.width())));
    // The top has no upper limit here: one too low leaves a small or negative height, which the
    // test against `least` turns down.
    topLeft.setY(std::max(topLeft.y(), available.top()));
    const QSize size(std::min(wanted.width(), available.width()),
                     std::min(wanted.height(), available.bottom() + 1 - topLeft.y()));
    if (size.width() < least.width() || size.height() < least.height())
        return wanted;
    return {topLeft, size};
}

std::vector<QRect> TiledFrames(int count, const QRect& available) {
    std::vector<QRect> frames;
    if (count <= 0)
        return frames;
    // Landscape screens take more columns than rows.
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    // Division rounded up: 5 windows take 3 columns and (5 + 2) / 3 = 2 rows, the last holding 2.
    const int rows = (count + columns - 1) / columns;
    for (int i = 0; i < count; ++i) {
        const int row = i / columns;
        // The last row's windows share its whole width.
        const int inRow = row == rows - 1 ? count - row * columns : columns;
        const int column = i % columns;
        // Multiplying before dividing makes each right edge the next window's left: a width of
        // 1000 in three gives 0, 333, 666 and 1000, with no gap.
        const int left = available.left() + available.width() * column / inRow;
        const int right = available.left() + available.width() * (column + 1) / inRow;
        const int top = available.top() + available.height() * row / rows;
        const int bottom = available.top() + available.height() * (row + 1) / rows;
        frames.emplace_back(QPoint(left, top), QPoint(right - 1, bottom - 1));
    }
    return frames;
}

QMargins UsualFrameBorders() {
    // Left 8, top 31, right 8, bottom 8, which add up to the frame's 16 by 39.
    return {FrameWidth / 2, FrameHeight - FrameWidth / 2, FrameWidth / 2, FrameWidth / 2};
}

QMargins FrameBorders(const QWidget& window) {
    if (!window.isVisible())
        return UsualFrameBorders();
    const QRect outer = window.frameGeometry(), inner = window.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}
