#pragma once
// The five result sheets: the four along-wind sheets and the torsion sheet,
// one window class laid out from a table of what differs between them. Each
// shows its table in an editable grid, the load diagram of its values and,
// on the along-wind sheets, the two base moments; "Save this sheet" sends the
// grid as it stands. Cells the user edits by hand take numbers only; they are
// shown as such, the Total and the load diagram follow them, and a new
// calculation replaces them.

#include "export/WorkbookWriter.h"
#include "gui/LoadDiagramView.h"
#include "gui/ResultWindows.h"
#include "report/ResultTexts.h"

#include <QColor>

#include <QDialog>
#include <QImage>
#include <QSize>

#include <map>
#include <memory>
#include <string>
#include <utility>

class QLabel;
class QLineEdit;
class QTableWidget;
class TNumberCellDelegate;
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
    TLoadDiagramView* Diagram() const { return m_diagram; }
    // The load diagram as it would be drawn at `size` device-independent
    // pixels on a screen of `pixelRatio`.
    QImage RenderDiagram(QSize size, qreal pixelRatio) const;
    TLoadDiagramOutcome DiagramOutcome() const { return m_outcome; }

    void Refresh(const TResultSources& sources) override;
    int HandEditCount() const override { return static_cast<int>(m_edits.size()); }
    // The sheet's table as "Save this sheet" writes it: the shown texts,
    // numbers for every number shown, edited cells marked.
    TWorkbookBlock WorkbookBlock() const;
    // Its worksheet: the title rows of a workbook made now, the caption and
    // the table.
    TWorksheet Worksheet() const;
    // The background of a cell edited by hand.
    static const QColor EditedCellColour;

    // "Save this sheet".
    void saveSheetClicked();

  private:
    void BuildControls(const TSheetLayout& layout);
    void FillGrid(const TSheetTable& table);
    // A cell of the grid changed: by the user, or by the window itself.
    void cellEdited(int gridRow, int gridColumn);
    // The Total of the last column as the sum of the values shown above it.
    void UpdateTotal();
    // The load diagram of the values and levels shown, hand edits included.
    void UpdateDiagram();
    void MarkCell(int row, int col, bool edited);
    void Fill(const TSheetLayout& layout, const TResultSources& sources, QWidget* over);

    TSheetId m_sheet;
    QTableWidget* m_grid = nullptr;
    QString m_cornerText;
    TLoadDiagramView* m_diagram = nullptr;
    TLoadDiagramData m_calculatedDiagram; // as the calculation gave it
    TNumberCellDelegate* m_cellDelegate = nullptr;
    QLineEdit* m_across = nullptr;
    QLineEdit* m_along = nullptr;
    QLabel* m_acrossLabel = nullptr;
    QLabel* m_alongLabel = nullptr;
    TLoadDiagramOutcome m_outcome = TLoadDiagramOutcome::Drawn;
    TSheet m_calculated; // the sheet as the calculation made it
    std::shared_ptr<const TCalculation> m_calculation;
    std::string m_project; // the building's, for the title rows
    char m_separator = '.';
    std::map<std::pair<int, int>, QString> m_edits; // (row, col) of the table: the text typed
    QLabel* m_editNotice = nullptr;
    bool m_filling = false;
};
