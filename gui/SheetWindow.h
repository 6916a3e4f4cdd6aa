#pragma once
// The five result sheets: the four along-wind sheets and the torsion sheet,
// one window class laid out from a table of what differs between them. Each
// shows its table in an editable grid, the load diagram of its values and,
// on the along-wind sheets, the two base moments; "Save this sheet" sends the
// grid as it stands.

#include "gui/LoadDiagramView.h"
#include "gui/ResultWindows.h"
#include "report/ResultTexts.h"

#include <QDialog>
#include <QImage>
#include <QSize>

class QLabel;
class QLineEdit;
class QTableWidget;
struct TSheetLayout;

class SheetWindow : public TResultWindow {
  public:
    // Builds and fills the sheet, not shown (`over` is the window it is
    // centred over).
    SheetWindow(TSheetId sheet, const TResultSources& sources, QWidget* over);

    TSheetId Sheet() const { return m_sheet; }
    // The grid as it stands, cells edited by the user included: row 0 the
    // headers, column 0 the row labels.
    TSheetTable Table() const;
    QTableWidget* Grid() const { return m_grid; }
    LoadDiagramView* Diagram() const { return m_diagram; }
    // The load diagram as it would be drawn at `size` device-independent
    // pixels on a screen of `pixelRatio`.
    QImage RenderDiagram(QSize size, qreal pixelRatio) const;
    TLoadDiagramOutcome DiagramOutcome() const { return m_outcome; }

    void Refresh(const TResultSources& sources) override;

    // "Save this sheet".
    void saveSheetClicked();

  private:
    void BuildControls(const TSheetLayout& layout);
    void FillGrid(const TSheetTable& table);
    void Fill(const TSheetLayout& layout, const TResultSources& sources, QWidget* over);

    TSheetId m_sheet;
    QTableWidget* m_grid = nullptr;
    QString m_cornerText;
    LoadDiagramView* m_diagram = nullptr;
    QLineEdit* m_across = nullptr;
    QLineEdit* m_along = nullptr;
    QLabel* m_acrossLabel = nullptr;
    QLabel* m_alongLabel = nullptr;
    TLoadDiagramOutcome m_outcome = TLoadDiagramOutcome::Drawn;
};
