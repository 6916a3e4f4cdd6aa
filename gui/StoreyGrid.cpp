#include "gui/StoreyGrid.h"

#include "engine/InputTexts.h"
#include "engine/NumberText.h"
#include "engine/StoreyRows.h"
#include "gui/HeaderCorner.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>

#include <algorithm>

namespace {

constexpr int LabelColumnWidth = 45;   // px
constexpr int DataColumnWidth = 73;    // px
constexpr int RowHeight = 24;          // px
constexpr int FirstComputedColumn = 4; // Z, then Ze

// The spare row under the Roof is labelled blank.
QString RowLabel(int row, int storeyCount) {
    return row == storeyCount + 3 ? QStringLiteral(" ")
                                  : QString::fromStdString(StoreyRowLabel(row, storeyCount));
}

} // namespace

TStoreyGrid::TStoreyGrid(QTableWidget* table, IUserPrompts& prompts, char separator)
    : QObject(table), m_table(table), m_prompts(prompts), m_separator(separator) {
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

    // The grid's own commands, in its context menu and on its keys.
    auto addCommand = [this](const QString& text, QList<QKeySequence> keys, auto handler) {
        auto* action = new QAction(text, m_table);
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, this, handler);
        m_table->addAction(action);
    };
    addCommand(QStringLiteral("Insert Storey"),
               {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal),
                QKeySequence(Qt::Key_Insert)},
               &TStoreyGrid::InsertAtCurrent);
    addCommand(QStringLiteral("Delete Storey"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
               &TStoreyGrid::DeleteCurrent);
    m_table->setContextMenuPolicy(Qt::ActionsContextMenu);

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
    m_table->setRowCount(storeyCount + 2); // rows 1..N+2; row 0 is the header view

    bool restored = false;
    for (int floor = 1; floor <= storeyCount; ++floor) {
        if (floor > oldCount)
            for (const QString& cell : m_floors[floor])
                restored = restored || !cell.isEmpty();
        PutRow(floor + 1, m_floors[floor]);
    }
    PutRow(storeyCount + 2, m_roof);

    QStringList labels;
    for (int row = 1; row <= storeyCount + 2; ++row)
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
    if (row > m_storeyCount + 2)
        return {}; // the spare row is always empty
    const QTableWidgetItem* item = m_table->item(row - 1, col - 1);
    return item ? item->text() : QString();
}

bool TStoreyGrid::IsDataCell(int col, int row) const {
    return col >= 1 && col < Columns && row >= 1 && row <= m_storeyCount + 2;
}

void TStoreyGrid::SetCellText(int col, int row, const QString& text) {
    if (!IsDataCell(col, row))
        return;
    const bool wasUpdating = m_updating;
    m_updating = true;
    if (QTableWidgetItem* item = m_table->item(row - 1, col - 1))
        item->setText(text);
    else if (!text.isEmpty() || col >= FirstComputedColumn)
        m_table->setItem(row - 1, col - 1, new QTableWidgetItem(text));
    if (col >= FirstComputedColumn)
        MarkComputed(row);
    m_updating = wasUpdating;
}

// Z and Ze are the calculation's: shaded, and not for typing into.
void TStoreyGrid::MarkComputed(int row) {
    for (int col = FirstComputedColumn; col < Columns; ++col) {
        QTableWidgetItem* item = m_table->item(row - 1, col - 1);
        if (!item) {
            item = new QTableWidgetItem();
            m_table->setItem(row - 1, col - 1, item);
        }
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        item->setBackground(m_table->palette().brush(QPalette::Window));
    }
}

void TStoreyGrid::Relayout(const std::vector<TRowCells>& rows) {
    const int count = static_cast<int>(rows.size()) - 2;
    m_updating = true;
    m_storeyCount = count;
    m_table->setRowCount(count + 2);
    QStringList labels;
    for (int row = 1; row <= count + 2; ++row) {
        PutRow(row, rows[row - 1]);
        labels << RowLabel(row, count);
    }
    m_table->setVerticalHeaderLabels(labels);
    m_updating = false;
}

bool TStoreyGrid::InsertStorey(int row) {
    if (m_storeyCount >= MaxStoreyCount || row < 2 || row > m_storeyCount + 2)
        return false;
    std::vector<TRowCells> rows;
    for (int r = 1; r <= m_storeyCount + 2; ++r)
        rows.push_back(TakeRow(r));
    rows.insert(rows.begin() + (row - 1), TRowCells{});
    Relayout(rows);
    emit StoreyCountChanged(m_storeyCount);
    emit CellsEdited();
    return true;
}

bool TStoreyGrid::DeleteStorey(int row) {
    if (m_storeyCount <= 1 || row < 2 || row > m_storeyCount + 1)
        return false;
    std::vector<TRowCells> rows;
    for (int r = 1; r <= m_storeyCount + 2; ++r)
        rows.push_back(TakeRow(r));
    rows.erase(rows.begin() + (row - 1));
    Relayout(rows);
    emit StoreyCountChanged(m_storeyCount);
    emit CellsEdited();
    return true;
}

// The new floor goes above the current one (above Ground when Ground is current).
void TStoreyGrid::InsertAtCurrent() {
    const int row = std::max(m_table->currentRow() + 1, 2);
    if (InsertStorey(row))
        m_table->setCurrentCell(row - 1, std::max(m_table->currentColumn(), 0));
}

void TStoreyGrid::DeleteCurrent() {
    DeleteStorey(m_table->currentRow() + 1);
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

QString TStoreyGrid::PasteText(const QString& text) {
    QString block = text;
    block.remove(QLatin1Char('\r'));
    if (block.endsWith(QLatin1Char('\n')))
        block.chop(1);
    if (block.isEmpty() || m_table->currentRow() < 0)
        return {};
    const QStringList lines = block.split(QLatin1Char('\n'));
    const int row0 = m_table->currentRow() + 1;
    const int col0 = m_table->currentColumn() + 1;

    // Every cell that lands in an input column must be a number (or empty):
    // a header row or a note copied along is refused before anything changes.
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(QLatin1Char('\t'));
        for (int j = 0; j < cells.size() && col0 + j < FirstComputedColumn; ++j) {
            const QString cell = cells[j].trimmed();
            double value = 0;
            if (!cell.isEmpty() && !TryTextToFloat(cell.toStdString(), m_separator, value)) {
                const QString message =
                    QStringLiteral("Paste refused: the block's row %1, column %2 holds '%3', "
                                   "which is not a number%4.")
                        .arg(i + 1)
                        .arg(j + 1)
                        .arg(cell)
                        .arg(QString::fromStdString(
                            DecimalSeparatorHint(cell.toStdString(), m_separator)));
                emit PasteRefused(message);
                return message;
            }
        }
    }

    const QList<QTableWidgetSelectionRange> ranges = m_table->selectedRanges();
    const bool singleValue = lines.size() == 1 && !lines.front().contains(QLatin1Char('\t'));
    if (!singleValue) {
        // A block longer than the rows below the current cell: offer to add
        // the storeys it needs, as many as the grid can hold.
        const int needed = row0 + static_cast<int>(lines.size()) - 1 - (m_storeyCount + 2);
        if (needed > 0 && m_storeyCount < MaxStoreyCount) {
            const int added = std::min(needed, MaxStoreyCount - m_storeyCount);
            const QString question =
                QStringLiteral("The block has %1 rows, %2 more than the grid holds below the "
                               "current cell. Add %3 storeys for them?")
                    .arg(lines.size())
                    .arg(needed)
                    .arg(added);
            if (m_prompts.Confirm(m_table, question)) {
                std::vector<TRowCells> rows;
                for (int r = 1; r <= m_storeyCount + 2; ++r)
                    rows.push_back(TakeRow(r));
                rows.insert(rows.end() - 1, static_cast<std::size_t>(added), TRowCells{});
                Relayout(rows);
                emit StoreyCountChanged(m_storeyCount);
            }
        }
    }

    m_updating = true;
    const int lastDataRow = m_storeyCount + 2;
    if (singleValue && !ranges.isEmpty()) {
        // One value over a selection fills every selected cell, as spreadsheets do.
        for (const auto& range : ranges)
            for (int r = range.topRow(); r <= range.bottomRow(); ++r)
                for (int c = range.leftColumn(); c <= range.rightColumn(); ++c)
                    if (r + 1 <= lastDataRow && c + 1 < FirstComputedColumn)
                        SetCellText(c + 1, r + 1, lines.front());
    } else {
        for (int i = 0; i < lines.size() && row0 + i <= lastDataRow; ++i) {
            const QStringList cells = lines[i].split(QLatin1Char('\t'));
            for (int j = 0; j < cells.size() && col0 + j < FirstComputedColumn; ++j)
                SetCellText(col0 + j, row0 + i, cells[j].trimmed());
        }
    }
    m_updating = false;
    emit CellsEdited();
    return {};
}

void TStoreyGrid::ClearSelectedCells() {
    m_updating = true;
    for (const auto& range : m_table->selectedRanges())
        for (int r = range.topRow(); r <= range.bottomRow(); ++r)
            for (int c = range.leftColumn(); c <= range.rightColumn(); ++c)
                if (c + 1 < FirstComputedColumn)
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
