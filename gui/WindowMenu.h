#pragma once
// The input window's Window menu and the placing of the result windows: a new
// one opens below and right of those already open, every title bar in view;
// Tile shares the screen between them; the menu lists the open windows and
// brings the one chosen forward.

#include <QObject>

#include <functional>
#include <vector>

class QMenu;
class QWidget;
class TResultWindow;

class TWindowMenu : public QObject {
  public:
    // `openWindows` gives the result windows shown, in the menu's order.
    TWindowMenu(QMenu& menu, QWidget& inputWindow,
                std::function<std::vector<TResultWindow*>()> openWindows);

    // Places `window`, not yet shown, beside the result windows open.
    void PlaceBesideOpenWindows(TResultWindow& window) const;
    // Shares the input window's screen between the open result windows.
    void TileClicked() const;

  private:
    void Fill();

    QMenu& m_menu;
    QWidget& m_inputWindow;
    std::function<std::vector<TResultWindow*>()> m_openWindows;
};
