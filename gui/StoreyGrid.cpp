#include "gui/StoreyGrid.h"

#include "engine/InputTexts.h"
#include "engine/NumberText.h"
#include "engine/StoreyRows.h"
#include "gui/HeaderCorner.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>

#include <algorithm>

namespace {

constexpr int LabelColumnWidth = 45; // px
constexpr int DataColumnWidth = 73;  // px
constexpr int RowHeight = 24;        // px

// The spare row under the Roof is labelled blank.
QString RowLabel(int row, int storeyCount) {
    return row == storeyCount + 3 ? QStringLiteral(" ")
                                  : QString::fromStdString(StoreyRowLabel(row, storeyCount));
}

} // namespace

TStoreyGrid::TStoreyGrid(QTableWidget* table) : QObject(table), m_table(table) {
    m_table->setColumnCount(Columns - 1);
    QStringList headers;
    for (int c = 1; c < Columns; ++c)
        headers << QString::fromUtf8(StoreyGridHeader(c));
    m_table->setHorizontalHeaderLabels(headers);

    QHeaderView* top = m_table->horizontalHeader();
    top->setDefaultSectionSize(DataColumnWidth);
    top->setSectionResizeMode(QHeaderView::Fixed);
    top->setFixedHeight(RowHeight);
    top->setHighlightSections(false);
    QFont headerFont = top->font(); // "Floor height(m)" must fit its 73 px
    headerFont.setPointSizeF(headerFont.pointSizeF() - 1);
    top->setFont(headerFont);
    QHeaderView* side = m_table->verticalHeader();
    side->setDefaultSectionSize(RowHeight);
    side->setSectionResizeMode(QHeaderView::Fixed);
    side->setFixedWidth(LabelColumnWidth);
    side->setHighlightSections(false);

    m_table->setShowGrid(true);
    m_table->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Typing into the current cell edits it at once.
    m_table->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                             QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::SelectedClicked);
    m_table->setTabKeyNavigation(true);

    SetHeaderCornerText(*m_table, QString::fromUtf8(StoreyGridHeader(0)), Qt::AlignCenter);
    m_table->installEventFilter(this);

    connect(m_table, &QTableWidget::itemChanged, this, [this] {
        if (!m_updating)
            emit CellsEdited();
    });
}

TStoreyGrid::TRowCells TStoreyGrid::TakeRow(int row) const {
    TRowCells cells;
    for (int c = 1; c < Columns; ++c)
        cells[c - 1] = CellText(c, row);
    return cells;
}

void TStoreyGrid::PutRow(int row, const TRowCells& cells) {
    for (int c = 1; c < Columns; ++c)
        SetCellText(c, row, cells[c - 1]);
}

bool TStoreyGrid::SetStoreyCount(int storeyCount) {
    if (storeyCount < 0)
        storeyCount = 0;
    if (storeyCount > MaxStoreyCount)
        storeyCount = MaxStoreyCount;
    m_updating = true;
    if (m_built) {
        for (int floor = 1; floor <= m_storeyCount; ++floor)
            m_floors[floor] = TakeRow(floor + 1);
        m_roof = TakeRow(m_storeyCount + 2);
    }
    const int oldCount = m_built ? m_storeyCount : 0;
    m_storeyCount = storeyCount;
    m_built = true;
    m_table->setRowCount(storeyCount + 3); // rows 1..N+3; row 0 is the header view

    bool restored = false;
    for (int floor = 1; floor <= storeyCount; ++floor) {
        if (floor > oldCount)
            for (const QString& cell : m_floors[floor])
                restored = restored || !cell.isEmpty();
        PutRow(floor + 1, m_floors[floor]);
    }
    PutRow(storeyCount + 2, m_roof);
    PutRow(storeyCount + 3, TRowCells{});

    QStringList labels;
    for (int row = 1; row <= storeyCount + 3; ++row)
        labels << RowLabel(row, storeyCount);
    m_table->setVerticalHeaderLabels(labels);
    m_updating = false;
    return restored;
}

void TStoreyGrid::ForgetHiddenFloors() {
    for (int floor = m_storeyCount + 1; floor <= MaxStoreyCount; ++floor)
        m_floors[floor] = {};
}

QString TStoreyGrid::CellText(int col, int row) const {
    if (col < 0 || col >= Columns || row < 0 || row >= RowCount())
        return {};
    if (row == 0)
        return QString::fromUtf8(StoreyGridHeader(col));
    if (col == 0)
        return RowLabel(row, m_storeyCount);
    const QTableWidgetItem* item = m_table->item(row - 1, col - 1);
    return item ? item->text() : QString();
}

bool TStoreyGrid::IsDataCell(int col, int row) const {
    return col >= 1 && col < Columns && row >= 1 && row < RowCount();
}

void TStoreyGrid::SetCellText(int col, int row, const QString& text) {
    if (!IsDataCell(col, row))
        return;
    const bool wasUpdating = m_updating;
    m_updating = true;
    if (QTableWidgetItem* item = m_table->item(row - 1, col - 1))
        item->setText(text);
    else if (!text.isEmpty())
        m_table->setItem(row - 1, col - 1, new QTableWidgetItem(text));
    m_updating = wasUpdating;
}

QString TStoreyGrid::SelectionAsText() const {
    const QList<QTableWidgetSelectionRange> ranges = m_table->selectedRanges();
    int top, left, bottom, right;
    if (ranges.isEmpty()) {
        if (m_table->currentRow() < 0)
            return {};
        top = bottom = m_table->currentRow();
        left = right = m_table->currentColumn();
    } else {
        top = ranges.front().topRow();
        left = ranges.front().leftColumn();
        bottom = ranges.front().bottomRow();
        right = ranges.front().rightColumn();
        for (const auto& r : ranges) {
            top = std::min(top, r.topRow());
            left = std::min(left, r.leftColumn());
            bottom = std::max(bottom, r.bottomRow());
            right = std::max(right, r.rightColumn());
        }
    }
    QString text;
    for (int r = top; r <= bottom; ++r) {
        for (int c = left; c <= right; ++c) {
            if (c > left)
                text += QLatin1Char('\t');
            text += CellText(c + 1, r + 1);
        }
        text += QLatin1Char('\n');
    }
    return text;
}

void TStoreyGrid::PasteText(const QString& text) {
    QString block = text;
    block.remove(QLatin1Char('\r'));
    if (block.endsWith(QLatin1Char('\n')))
        block.chop(1);
    if (block.isEmpty() || m_table->currentRow() < 0)
        return;
    const QStringList lines = block.split(QLatin1Char('\n'));

    m_updating = true;
    const QList<QTableWidgetSelectionRange> ranges = m_table->selectedRanges();
    const bool singleValue = lines.size() == 1 && !lines.front().contains(QLatin1Char('\t'));
    const int lastDataRow = m_storeyCount + 2; // the spare row stays empty
    if (singleValue && !ranges.isEmpty()) {
        // One value over a selection fills every selected cell, as spreadsheets do.
        for (const auto& range : ranges)
            for (int r = range.topRow(); r <= range.bottomRow(); ++r)
                for (int c = range.leftColumn(); c <= range.rightColumn(); ++c)
                    if (r + 1 <= lastDataRow)
                        SetCellText(c + 1, r + 1, lines.front());
    } else {
        const int row0 = m_table->currentRow() + 1;
        const int col0 = m_table->currentColumn() + 1;
        for (int i = 0; i < lines.size() && row0 + i <= lastDataRow; ++i) {
            const QStringList cells = lines[i].split(QLatin1Char('\t'));
            for (int j = 0; j < cells.size() && col0 + j < Columns; ++j)
                SetCellText(col0 + j, row0 + i, cells[j].trimmed());
        }
    }
    m_updating = false;
    emit CellsEdited();
}

void TStoreyGrid::ClearSelectedCells() {
    m_updating = true;
    for (const auto& range : m_table->selectedRanges())
        for (int r = range.topRow(); r <= range.bottomRow(); ++r)
            for (int c = range.leftColumn(); c <= range.rightColumn(); ++c)
                SetCellText(c + 1, r + 1, {});
    m_updating = false;
    emit CellsEdited();
}

bool TStoreyGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_table && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy)) {
            QApplication::clipboard()->setText(SelectionAsText());
            return true;
        }
        if (key->matches(QKeySequence::Paste)) {
            PasteText(QApplication::clipboard()->text());
            return true;
        }
        if (key->matches(QKeySequence::Delete)) {
            ClearSelectedCells();
            return true;
        }
        // Tab walks the cells, then leaves the grid after the last one (and
        // Shift+Tab before the first), so that the grid never traps the focus.
        const bool atLast = m_table->currentRow() == m_table->rowCount() - 1 &&
                            m_table->currentColumn() == m_table->columnCount() - 1;
        const bool atFirst = m_table->currentRow() <= 0 && m_table->currentColumn() <= 0;
        if ((key->key() == Qt::Key_Tab && atLast) || (key->key() == Qt::Key_Backtab && atFirst)) {
            LeaveTable(key->key() == Qt::Key_Tab);
            return true;
        }
        // Enter moves down a row, as in a spreadsheet; a cell editor confirmed
        // with Enter passes the key on to the grid, so this serves both.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier) {
            MoveDown();
            return true;
        }
        return false;
    }
    return QObject::eventFilter(watched, event);
}

void TStoreyGrid::MoveDown() {
    const int row = m_table->currentRow();
    if (row >= 0 && row + 1 < m_table->rowCount())
        m_table->setCurrentCell(row + 1, m_table->currentColumn());
}

void TStoreyGrid::LeaveTable(bool forward) {
    QWidget* next = m_table;
    do {
        next = forward ? next->nextInFocusChain() : next->previousInFocusChain();
    } while (next != m_table && (m_table->isAncestorOf(next) || !next->isVisible() ||
                                 !next->isEnabled() || !(next->focusPolicy() & Qt::TabFocus)));
    if (next != m_table)
        next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}
