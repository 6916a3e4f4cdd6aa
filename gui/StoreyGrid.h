#pragma once
// The storey grid: a view of the building model's storey rows over a
// QTableWidget. Cells are addressed as the calculation addresses them:
// column 0 holds the row labels and row 0 the column headers (both shown in
// the table's header views, so they stay in sight while scrolling), row 1 is
// Ground, rows 2..N+1 the floors, N+2 the Roof.
//
// What the user types, pastes, clears, inserts or deletes goes into the
// model; the grid shows the model again when it changes. Z and Ze are the
// last calculation's, shown only beside the storey levels they were computed
// from, and never take the focus.

#include "engine/Calculation.h"
#include "engine/InputTexts.h"
#include "gui/UserPrompts.h"
#include "model/BuildingModel.h"

#include <QObject>
#include <QString>

class QTableWidget;

class TStoreyGrid : public QObject {
    Q_OBJECT
  public:
    // `prompts` asks whether to add storeys for a pasted block.
    TStoreyGrid(QTableWidget* table, TBuildingModel& model, IUserPrompts& prompts);

    // Shows the model's rows; Z and Ze from `computed` (the calculation's
    // levels), or empty when null.
    void Show(const TCalculation* computed);
    int StoreyCount() const { return m_storeyCount; }
    int RowCount() const { return m_storeyCount + 4; }
    // A cell as shown; the header row, the labels, and empty past the Roof.
    QString CellText(int col, int row) const;

    // Scrolled to Ground and the first column, no cell current: as a
    // building just opened is shown.
    void ShowFromTop();

    // The cell being typed into goes into the model, as Enter would put it;
    // true when there was one.
    bool CommitOpenEditor();

    // Spreadsheet exchange: rows separated by newlines, cells by tabs.
    QString SelectionAsText() const;
    // A block refused (a cell that is no number, a header row, more columns
    // than the typed ones from the current cell on) is named in the returned
    // message, and nothing is pasted; empty when pasted.
    QString PasteText(const QString& text);
    void ClearSelectedCells();

  signals:
    void PasteRefused(const QString& message);
    // A storey could not be inserted or deleted there, and why.
    void StoreyCommandRefused(const QString& message);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void MoveDown();
    void LeaveTable(bool forward);
    void InsertAtCurrent();
    void DeleteCurrent();
    void SetItemText(int col, int row, const QString& text, bool computed);
    // The cell editor saw Ctrl+V with a block on the clipboard.
    void PasteFromEditor(QWidget* editor);

    QTableWidget* m_table;
    TBuildingModel& m_model;
    IUserPrompts& m_prompts;
    int m_storeyCount = -1;
    bool m_updating = false; // the grid's own writes are not the user's edits
};
