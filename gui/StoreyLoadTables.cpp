/*
 * Turns grids of text and a 3 by 3 set of factors into table items, and sizes the tables that show
 * them. SetUpStoreyLoadTable gives rows the fixed height that TableHeight later multiplies, so it
 * has to run for the computed heights to fit. ShowLevelLoads first has FillNamedRows rebuild every
 * item as read-only, then reopens and styles some of them; styling done before that rebuild would
 * be lost. ShowFactors works apart from this path and makes its own items, which stay editable.
 */
#include "gui/StoreyLoadTables.h"

#include "engine/NumberText.h"
#include "report/StoreyLoadTexts.h"

#include <QHeaderView>
#include <QStyle>

#include <algorithm>

namespace {

constexpr int RowHeight = 22;
constexpr int LevelRowsInView = 12; // at the window's first size
constexpr int FactorColumnWidth = 64;

QString Text(const std::string& s) {
    return QString::fromStdString(s);
}

// Numbers, right-aligned; a table's name column is aligned left afterwards.
QTableWidgetItem* ReadOnlyItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    // A new item is editable by default; ShowLevelLoads gives the flag back to the few columns
    // that take typing.
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

QSize TLevelTable::sizeHint() const {
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    int columns = 0;
    for (int col = 0; col < std::min(columnCount(), StoreyLoadGridColumns); ++col)
        columns += columnWidth(col);
    // Room for both scroll bars is reserved whether or not they show. The 12 rows in view account
    // for 12 * 22 = 264 px of the height.
    return {2 * frameWidth() + columns + scrollBar,
            TableHeight(*this, LevelRowsInView) + scrollBar};
}

void SetUpStoreyLoadTable(QTableWidget& table) {
    table.setWordWrap(false);
    table.setSelectionMode(QAbstractItemView::ExtendedSelection);
    table.horizontalHeader()->setTextElideMode(Qt::ElideNone);
    table.horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    table.verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table.verticalHeader()->setMinimumSectionSize(8);
    table.verticalHeader()->setDefaultSectionSize(RowHeight);
}

// Counts rows at RowHeight without asking the table for their real heights: 3 rows give 66 px,
// plus the header's hint, both frame edges and 2 px.
int TableHeight(const QTableWidget& table, int rows) {
    return 2 * table.frameWidth() + table.horizontalHeader()->sizeHint().height() +
           rows * RowHeight + 2;
}

// The first row of `texts` becomes the headers, so 6 rows of text give 5 table rows; empty `texts`
// leaves a table of no rows and no columns. Clearing deletes the old items, so no pointer to one
// may be kept across a call.
void FillNamedRows(QTableWidget& table, const TSheetTable& texts) {
    table.clear();
    const int columns = texts.empty() ? 0 : static_cast<int>(texts[0].size());
    table.setColumnCount(columns);
    table.setRowCount(texts.empty() ? 0 : static_cast<int>(texts.size()) - 1);
    if (texts.empty())
        return;
    QStringList headers;
    for (const std::string& header : texts[0])
        headers << Text(header);
    table.setHorizontalHeaderLabels(headers);
    for (std::size_t row = 1; row < texts.size(); ++row)
        for (int col = 0; col < static_cast<int>(texts[row].size()); ++col)
            table.setItem(static_cast<int>(row) - 1, col,
                          ReadOnlyItem(Text(texts[row][static_cast<std::size_t>(col)])));
    table.resizeColumnsToContents();
    // Every row needs a text in column 0, since its item is used here without a null check.
    for (int row = 0; row < table.rowCount(); ++row)
        table.item(row, 0)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

// Compares shown texts, not values, so `separator` must be the one the cells were written with.
// Cells without an item are passed over.
void GreyZeros(QTableWidget& table, int firstColumn, char separator) {
    const QString zero = Text(LoadText(0, separator));
    for (int row = 0; row < table.rowCount(); ++row)
        for (int col = firstColumn; col < table.columnCount(); ++col)
            if (QTableWidgetItem* item = table.item(row, col); item && item->text() == zero)
                item->setForeground(QColor(150, 150, 150));
}

// Table row r is matched to level r of the first pattern by position alone, so the grid must list
// the levels in that same order, and `loads` must hold at least one pattern. The changes made to
// items already in the table emit itemChanged, which a listener must tell from the user's typing.
void ShowLevelLoads(QTableWidget& table, const TStoreyLoads& loads,
                    const TStoreyLoadSettings& settings, char separator) {
    FillNamedRows(table, StoreyLoadGrid(loads, separator));
    const std::vector<TLevelLoad>& levels = loads.Patterns[0].Levels;
    for (int row = 0; row < table.rowCount(); ++row) {
        const TLevelLoad& level = levels[static_cast<std::size_t>(row)];
        const bool own = settings.LevelCentres.count(level.LevelKey) > 0;
        table.item(row, 0)->setToolTip(
            QStringLiteral("Diaphragm %1, %2 m above Ground%3")
                .arg(Text(level.Diaphragm), Text(LoadText(level.Z, separator)),
                     level.Node ? QStringLiteral(", MIDAS Gen node ") +
                                      Text(FormatFixed(*level.Node, 0, separator))
                                : QString()));
        for (int col : {StoreyLoadGridXColumn, StoreyLoadGridYColumn}) {
            QTableWidgetItem* item = table.item(row, col);
            item->setFlags(item->flags() | Qt::ItemIsEditable);
            QFont font = item->font();
            font.setBold(own);
            item->setFont(font);
            item->setToolTip(own ? QStringLiteral("This level's own point")
                                 : QStringLiteral("The plan centre of every level"));
        }
        QTableWidgetItem* node = table.item(row, StoreyLoadGridNodeColumn);
        node->setFlags(node->flags() | Qt::ItemIsEditable);
        node->setToolTip(QStringLiteral("The level's node in a MIDAS Gen model, where its "
                                        "loads act; empty for none"));
    }
    // Columns left of the first pattern's loads are not touched, so a zero there keeps its normal
    // colour.
    GreyZeros(table, StoreyLoadGridColumn(AllLoadPatterns[0], 0), separator);
    table.resizeColumnsToContents();
    // TLevelTable's size hint adds up the column widths, which have just changed, so the layout
    // must ask for it again.
    table.updateGeometry();
}

// Sets no row or column count: the table must already have its 3 rows and 3 columns, as items set
// outside them are not shown.
void ShowFactors(QTableWidget& table, const TCombinationFactors& factors, char separator) {
    for (int c = 0; c < 3; ++c) {
        for (int t = 0; t < 3; ++t) {
            const double factor = factors[c][t];
            const double table21 = Table21Factors[c][t];
            auto* item = new QTableWidgetItem(Text(FactorText(factor, separator)));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            const QString table21Text = Text(FactorText(table21, separator));
            // The comparison is exact, so a factor differing only in digits that are not shown
            // still counts as changed. Each call makes new items, so the colour goes once the
            // factor is back at its table value.
            if (factor != table21) {
                item->setBackground(QColor(255, 240, 170));
                item->setToolTip(QStringLiteral("Changed; Table 2-1 gives %1").arg(table21Text));
            } else {
                item->setToolTip(QStringLiteral("Table 2-1"));
            }
            table.setItem(c, t, item);
        }
    }
    table.resizeColumnsToContents();
    for (int t = 0; t < 3; ++t)
        table.setColumnWidth(t, std::max(table.columnWidth(t), FactorColumnWidth));
    table.setFixedHeight(TableHeight(table, 3));
    // The header's length is the sum of the column widths, so this must follow the widening above:
    // a 50 px column counts as 64, an 80 px one stays 80.
    table.setFixedWidth(2 * table.frameWidth() + table.verticalHeader()->sizeHint().width() +
                        table.horizontalHeader()->length() + 2);
}
