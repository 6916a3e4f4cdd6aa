/*
 * Rebuilds the Window menu each time it is about to open and works out where the result windows
 * go. Both rest on the list the given function returns at that moment, and no copy of it is kept
 * between calls. Positions are computed for whole frames, while setGeometry takes the area inside
 * the borders, so the borders come off just before each window is placed.
 */
#include "gui/WindowMenu.h"

#include "gui/ResultWindows.h"
#include "gui/WindowPlacement.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

QRect AvailableArea(const QWidget& window) {
    // Falls back to the primary screen, and to an empty rectangle when there is none.
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// What a cascade steps by: the input window's title bar, and never less
// than a usual one (a platform without frames has none to measure).
int CascadeStep(const QWidget& inputWindow) {
    return std::max(FrameBorders(inputWindow).top(), UsualFrameBorders().top());
}

// The window's borders: its own once shown, before that those of the input
// window, which the same window manager framed.
QMargins BordersOf(const QWidget& window, const QWidget& inputWindow) {
    return FrameBorders(window.isVisible() ? window : inputWindow);
}

void BringForward(QWidget* window) {
    // Restores a minimised window, which raise() would not; a maximised one returns to its normal
    // size too.
    window->showNormal();
    window->raise();
    window->activateWindow();
}

} // namespace

TWindowMenu::TWindowMenu(QMenu& menu, QWidget& inputWindow,
                         std::function<std::vector<TResultWindow*>()> openWindows)
    : QObject(&menu), m_menu(menu), m_inputWindow(inputWindow),
      m_openWindows(std::move(openWindows)) {
    connect(&m_menu, &QMenu::aboutToShow, this, &TWindowMenu::Fill);
    // Gives the menu its entries before it is first opened.
    Fill();
}

void TWindowMenu::Fill() {
    // Also deletes the old actions the menu owns, and their connections with them.
    m_menu.clear();
    const std::vector<TResultWindow*> open = m_openWindows();
    QAction* tile = m_menu.addAction(QStringLiteral("&Tile Result Windows"));
    tile->setObjectName(QStringLiteral("tileWindowsAction"));
    tile->setEnabled(!open.empty());
    connect(tile, &QAction::triggered, this, &TWindowMenu::TileClicked);
    m_menu.addSeparator();
    std::vector<QWidget*> windows{&m_inputWindow};
    windows.insert(windows.end(), open.begin(), open.end());
    for (std::size_t i = 0; i < windows.size(); ++i) {
        QWidget* window = windows[i];
        // "[*]" is Qt's placeholder for the modified mark, and windowTitle() returns it
        // unreplaced.
        QString title = window->windowTitle().remove(QStringLiteral("[*]"));
        // Only single digits serve as access keys: the input window gets "&1", the ninth entry
        // "&9", and later ones show the title alone.
        QAction* item =
            m_menu.addAction(i < 9 ? QStringLiteral("&%1 %2").arg(i + 1).arg(title) : title);
        item->setCheckable(true);
        item->setChecked(window->isActiveWindow());
        // With the window as context, the connection ends when it is destroyed, so the captured
        // pointer is not used afterwards.
        connect(item, &QAction::triggered, window, [window] { BringForward(window); });
    }
}

void TWindowMenu::PlaceBesideOpenWindows(TResultWindow& window) const {
    std::vector<QRect> open;
    for (const TResultWindow* other : m_openWindows())
        if (other != &window)
            open.push_back(other->frameGeometry());
    if (open.empty())
        return; // centred over the input window, as it was made
    const QMargins borders = BordersOf(window, m_inputWindow);
    const QSize frameSize(borders.left() + borders.right(), borders.top() + borders.bottom());
    // A content size of 800 × 600 with borders of 8 left, right and below and 31 above asks for a
    // frame of 816 × 639.
    const QRect wanted(window.pos(), window.size() + frameSize);
    const QRect frame =
        CascadedFrame(wanted, open, AvailableArea(m_inputWindow), CascadeStep(m_inputWindow),
                      window.LeastUnscrolledSize() + frameSize);
    window.setGeometry(frame.marginsRemoved(borders));
}

void TWindowMenu::TileClicked() const {
    const std::vector<TResultWindow*> open = m_openWindows();
    const std::vector<QRect> frames =
        TiledFrames(static_cast<int>(open.size()), AvailableArea(m_inputWindow));
    // Pairs frames[i] with open[i], so TiledFrames must give a rectangle for every window.
    for (std::size_t i = 0; i < open.size(); ++i) {
        open[i]->setGeometry(frames[i].marginsRemoved(BordersOf(*open[i], m_inputWindow)));
        open[i]->raise();
    }
}
