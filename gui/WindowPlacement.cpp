#include "gui/WindowPlacement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>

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
    const QRect area = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), outer);
    const QPoint centre = over ? over->frameGeometry().center() : area.center();
    QPoint topLeft(centre.x() - outer.width() / 2, centre.y() - outer.height() / 2);
    // Keep the title bar on the screen even when the input window is not.
    topLeft.setX(std::clamp(topLeft.x(), area.left(),
                            std::max(area.left(), area.right() + 1 - outer.width())));
    topLeft.setY(std::clamp(topLeft.y(), area.top(),
                            std::max(area.top(), area.bottom() + 1 - outer.height())));
    window->move(topLeft);
}
