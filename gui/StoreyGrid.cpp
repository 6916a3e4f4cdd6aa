#include "gui/StoreyGrid.h"

#include "engine/InputDescriptions.h"
#include "engine/NumberText.h"
#include "engine/StoreyRows.h"
#include "gui/HeaderCorner.h"
#include "gui/WidgetPorts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <algorithm>
#include <functional>

namespace {

constexpr int LabelColumnWidth = 45; // px, the least; "Ground" in bold may need more
constexpr int DataColumnWidth = 73;  // px
constexpr int RowHeight = 24;        // px

// The spare row under the Roof is labelled blank.
QString RowLabel(int row, int storeyCount) {
    return row == storeyCount + 3 ? QStringLiteral(" ")
                                  : QString::fromStdString(StoreyRowLabel(row, storeyCount));
}

bool IsBlock(const QString& text) {
    QString trimmed = text;
    trimmed.remove(QLatin1Char('\r'));
    while (trimmed.endsWith(QLatin1Char('\n')))
        trimmed.chop(1);
    return trimmed.contains(QLatin1Char('\t')) || trimmed.contains(QLatin1Char('\n'));
}

// The cell editor: a block pasted into it goes into the grid as a block,
// and undo and redo are the window's, not the editor's own.
class TCellDelegate : public QStyledItemDelegate {
  public:
    TCellDelegate(QObject* parent, std::function<void(QWidget*)> pasteBlock)
        : QStyledItemDelegate(parent), m_pasteBlock(std::move(pasteBlock)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* editor = qobject_cast<QWidget*>(watched);
        if (editor &&
            (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (IsUndoOrRedoKey(*key))
                return event->type() == QEvent::ShortcutOverride; // the window's shortcut runs
            if (event->type() == QEvent::KeyPress && key->matches(QKeySequence::Paste) &&
                IsBlock(QApplication::clipboard()->text())) {
                m_pasteBlock(editor);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

  private:
    std::function<void(QWidget*)> m_pasteBlock;
};

} // namespace

TStoreyGrid::TStoreyGrid(QTableWidget* table, TBuildingModel& model, IUserPrompts& prompts)
    : QObject(table), m_table(table), m_model(model), m_prompts(prompts) {
    m_table->setColumnCount(StoreyGridColumns - 1);
    QStringList headers;
    for (int c = FirstInputGridColumn; c < StoreyGridColumns; ++c)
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
    m_table->setItemDelegate(
        new TCellDelegate(m_table, [this](QWidget* editor) { PasteFromEditor(editor); }));

    SetHeaderCornerText(*m_table, QString::fromUtf8(StoreyGridHeader(GridLabelColumn)),
                        Qt::AlignCenter);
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

    connect(m_table, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (m_updating)
            return;
        m_model.SetCell(item->column() + 1, item->row() + 1, item->text().toStdString());
    });
}

void TStoreyGrid::SetItemText(int col, int row, const QString& text, bool computed) {
    QTableWidgetItem* item = m_table->item(row - 1, col - 1);
    if (!item) {
        if (text.isEmpty() && !computed)
            return;
        item = new QTableWidgetItem(text);
        if (computed) {
            // Z and Ze are the calculation's: shaded, not for typing into,
            // and passed over by Tab.
            item->setFlags(Qt::ItemIsSelectable);
            item->setBackground(m_table->palette().brush(QPalette::Window));
            item->setForeground(m_table->palette().brush(QPalette::Text));
        }
        m_table->setItem(row - 1, col - 1, item);
        return;
    }
    if (item->text() != text)
        item->setText(text);
}

void TStoreyGrid::Show(const TCalculation* computed) {
    m_updating = true;
    const int count = m_model.StoreyCount();
    if (count != m_storeyCount) {
        m_storeyCount = count;
        m_table->setRowCount(count + 2); // rows 1..N+2; row 0 is the header view
        QStringList labels;
        for (int row = 1; row <= count + 2; ++row)
            labels << RowLabel(row, count);
        m_table->setVerticalHeaderLabels(labels);
        FitRowLabelColumn(*m_table, LabelColumnWidth);
    }
    for (int row = 1; row <= count + 2; ++row) {
        for (int col = FirstInputGridColumn; col <= LastInputGridColumn; ++col)
            SetItemText(col, row, QString::fromStdString(m_model.Cell(col, row)), false);
        for (int col : {GridZColumn, GridZeColumn})
            SetItemText(
                col, row,
                computed ? QString::fromStdString(computed->LevelText(col, row)) : QString(), true);
    }
    m_updating = false;
}

QString TStoreyGrid::CellText(int col, int row) const {
    if (col < 0 || col >= StoreyGridColumns || row < 0 || row >= RowCount())
        return {};
    if (row == 0)
        return QString::fromUtf8(StoreyGridHeader(col));
    if (col == GridLabelColumn)
        return RowLabel(row, m_storeyCount);
    if (row > m_storeyCount + 2)
        return {}; // the spare row is always empty
    const QTableWidgetItem* item = m_table->item(row - 1, col - 1);
    return item ? item->text() : QString();
}

void TStoreyGrid::ShowFromTop() {
    m_table->setCurrentIndex(QModelIndex());
    m_table->scrollToTop();
    m_table->horizontalScrollBar()->setValue(0);
}

bool TStoreyGrid::CommitOpenEditor() {
    // Editing starts at the current cell, and moving away commits it: an open
    // editor is the current cell's (the view's own record of it).
    QWidget* editor = m_table->indexWidget(m_table->currentIndex());
    if (!editor)
        return false;
    QAbstractItemDelegate* delegate = m_table->itemDelegate();
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

void TStoreyGrid::InsertAtCurrent() {
    CommitOpenEditor();
    // The new floor goes above the current level, the floors above it moving
    // up one: grid row r + 1 for the level in row r. Above the Roof there is
    // no level to put it under, so there it becomes the top floor.
    const int roofRow = m_model.StoreyCount() + 2;
    const int row = std::min(std::max(m_table->currentRow() + 2, 2), roofRow);
    const int column = std::max(m_table->currentColumn(), 0);
    if (m_model.InsertStorey(row))
        m_table->setCurrentCell(row - 1, column);
    else
        emit StoreyCommandRefused(
            QStringLiteral("No storey inserted: the grid holds %1 storeys, the most a building "
                           "may have.")
                .arg(MaxStoreyCount));
}

void TStoreyGrid::DeleteCurrent() {
    CommitOpenEditor();
    const int row = m_table->currentRow() + 1;
    if (m_model.DeleteStorey(row))
        return;
    emit StoreyCommandRefused(
        row == 1 || row == m_model.StoreyCount() + 2
            ? QStringLiteral("Ground and the Roof cannot be deleted: select a floor.")
            : QStringLiteral("No storey deleted: a building has at least one storey."));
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
    if (m_table->currentRow() < 0)
        return {};
    const int row = m_table->currentRow() + 1;
    const int col = m_table->currentColumn() + 1;
    const QList<QTableWidgetSelectionRange> ranges = m_table->selectedRanges();
    if (!IsBlock(text)) {
        // One value over a selection fills every selected cell, as spreadsheets do.
        QString value = text;
        value.remove(QLatin1Char('\r'));
        value.remove(QLatin1Char('\n'));
        const std::string block = value.trimmed().toStdString();
        const QString refusal = QString::fromStdString(m_model.PastedCellRefusal(block, 1, 1));
        if (!refusal.isEmpty()) {
            emit PasteRefused(refusal);
            return refusal;
        }
        if (ranges.isEmpty())
            m_model.SetCell(col, row, block);
        for (const auto& r : ranges)
            m_model.FillCells(
                {r.topRow() + 1, r.leftColumn() + 1, r.bottomRow() + 1, r.rightColumn() + 1},
                block);
        return {};
    }
    const std::string block = text.toStdString();
    bool addStoreys = false;
    const int needed = m_model.StoreysNeededForPaste(row, block);
    if (needed > 0) {
        // A block longer than the rows below the current cell: offer to add
        // the storeys it needs, as many as the grid can hold.
        const int lines =
            static_cast<int>(text.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size());
        const QString question =
            QStringLiteral("The block has %1 rows, %2 more than the grid holds below the "
                           "current cell. Add %3 storeys for them?")
                .arg(lines)
                .arg(row + lines - 1 - (m_model.StoreyCount() + 2))
                .arg(needed);
        addStoreys = m_prompts.Confirm(m_table, question);
    }
    const QString refusal = QString::fromStdString(m_model.PasteBlock(col, row, block, addStoreys));
    if (!refusal.isEmpty())
        emit PasteRefused(refusal);
    return refusal;
}

void TStoreyGrid::PasteFromEditor(QWidget* editor) {
    // The block goes into the grid from the cell being edited; the editor
    // closes without putting the block into that one cell.
    emit m_table->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    PasteText(QApplication::clipboard()->text());
}

void TStoreyGrid::ClearSelectedCells() {
    for (const auto& r : m_table->selectedRanges())
        m_model.ClearCells(
            {r.topRow() + 1, r.leftColumn() + 1, r.bottomRow() + 1, r.rightColumn() + 1});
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
        // Tab walks the typed cells, then leaves the grid after the last one
        // (and Shift+Tab before the first), so that the grid never traps the focus.
        const bool atLast = m_table->currentRow() == m_table->rowCount() - 1 &&
                            m_table->currentColumn() >= LastInputGridColumn - 1;
        const bool atFirst = m_table->currentRow() <= 0 && m_table->currentColumn() <= 0;
        if ((key->key() == Qt::Key_Tab && atLast) || (key->key() == Qt::Key_Backtab && atFirst)) {
            LeaveTable(key->key() == Qt::Key_Tab);
            return true;
        }
        // Enter moves down a row, as in a spreadsheet; a cell editor confirmed
        // with Enter passes the key on to the grid, so this serves both. The
        // editor commits its text from the event loop: the move waits for
        // that, so that the editor is not closed under it first.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier) {
            if (m_table->indexWidget(m_table->currentIndex()))
                QMetaObject::invokeMethod(this, &TStoreyGrid::MoveDown, Qt::QueuedConnection);
            else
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
