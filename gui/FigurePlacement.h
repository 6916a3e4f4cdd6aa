#pragma once
// Where the input window's figures go. Beside the storey grid, in a column of
// their own, when the window is wide enough for that column next to the inputs
// and the grid; below the Output buttons when it is not (a small screen, a
// large display scale), so that the window scrolls down to the figures instead
// of sideways to everything.

#include <QObject>
#include <QSize>

class QBoxLayout;
class QLayout;
class QScrollArea;

class TFigurePlacement : public QObject {
    Q_OBJECT
  public:
    // `figures` starts as the last item of `besideLayout`; `belowLayout` is the
    // column it moves to the end of when the window is narrow. `sideColumn`, the
    // column beside that one, has a spacer pushing its buttons to the foot.
    TFigurePlacement(QScrollArea& scroll, QBoxLayout& besideLayout, QBoxLayout& belowLayout,
                     QLayout& figures, QBoxLayout& sideColumn);

    // Measures the client area with the figures beside the grid, where they
    // stay until the scroll area is next resized (call once, when the widgets
    // are polished, before sizing the window to the client area).
    void Measure();
    bool FiguresBeside() const { return m_beside; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Place();

    QScrollArea& m_scroll;
    QBoxLayout& m_besideLayout;
    QBoxLayout& m_belowLayout;
    QLayout& m_figures;
    QBoxLayout& m_sideColumn;
    int m_sideSpacer = 0;  // the side column's spacer: its index
    int m_sideStretch = 0; // and its stretch factor beside the figures
    QSize m_besideMinimum; // the client area's least size with the figures beside
    bool m_beside = true;
};
