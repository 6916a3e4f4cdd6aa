#pragma once
// The storey grid over a QTableWidget. Cells are addressed as the
// calculation addresses them: column 0 holds the row labels and row 0 the
// column headers (both shown in the table's header views, so they stay in
// sight while scrolling), row 1 is Ground, rows 2..N+1 the floors, N+2 the
// Roof and N+3 the spare row.
//
// Changing the storey count never throws typed cells away: the cells of every
// floor up to the largest count live on while hidden, and the Roof row keeps
// its own cells wherever it moves.

#include "engine/TDesignResults.h"

#include "gui/UserPrompts.h"

#include <QObject>
#include <QString>
#include <array>
#include <vector>

class QTableWidget;

class TStoreyGrid : public QObject {
    Q_OBJECT
  public:
    static constexpr int Columns = 6; // label, floor height, B, D, Z, Ze

    // `prompts` asks whether to add storeys for a pasted block; `separator`
    // reads pasted numbers.
    TStoreyGrid(QTableWidget* table, IUserPrompts& prompts, char separator);

    // N + 4 rows as the calculation numbers them: headers, Ground, floors
    // 1..N, Roof and a spare row that is always empty and not shown. Floors
    // above the previous count come back with what they held. True when any
    // floor came back with something typed in it.
    bool SetStoreyCount(int storeyCount);
    // An empty floor at `row` (2..N+2), the rows from there moving up a floor;
    // false when the grid already holds 198 storeys or `row` is no floor place.
    bool InsertStorey(int row);
    // Removes the floor at `row` (2..N+1); false for Ground, Roof or the last floor.
    bool DeleteStorey(int row);
    int StoreyCount() const { return m_storeyCount; }
    int RowCount() const { return m_storeyCount + 4; }

    QString CellText(int col, int row) const;
    // Data cells only (columns 1..5, rows 1..N+2); other addresses are ignored.
    void SetCellText(int col, int row, const QString& text);
    // Drops the cells of hidden floors, so that a new building starts afresh.
    void ForgetHiddenFloors();

    // Spreadsheet exchange: rows separated by newlines, cells by tabs.
    QString SelectionAsText() const;
    // A block refused (a cell that is no number, a header row) is named in
    // the returned message, and nothing is pasted; empty when pasted.
    QString PasteText(const QString& text);
    void ClearSelectedCells();

  signals:
    void CellsEdited();                       // by the user's typing, pasting or clearing
    void StoreyCountChanged(int storeyCount); // by inserting, deleting or pasting storeys
    void PasteRefused(const QString& message);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    using TRowCells = std::array<QString, Columns - 1>; // columns 1..5
    TRowCells TakeRow(int row) const;
    void PutRow(int row, const TRowCells& cells);
    bool IsDataCell(int col, int row) const;
    void MoveDown();
    void LeaveTable(bool forward);
    void InsertAtCurrent();
    void DeleteCurrent();
    // Rows 1..N+2 laid out anew from `rows` (Ground first, Roof last).
    void Relayout(const std::vector<TRowCells>& rows);
    void MarkComputed(int row);

    QTableWidget* m_table;
    IUserPrompts& m_prompts;
    char m_separator;
    int m_storeyCount = 0;
    bool m_built = false;
    bool m_updating = false; // programmatic writes are not user edits
    // Floors 1..198 by floor number (index 0 unused) and the Roof.
    std::array<TRowCells, MaxStoreyCount + 1> m_floors{};
    TRowCells m_roof{};
};
