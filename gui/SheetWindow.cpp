#include "gui/SheetWindow.h"

#include "engine/NumberText.h"
#include "engine/UserError.h"
#include "gui/HeaderCorner.h"
#include "gui/NumberCellDelegate.h"
#include "gui/WindowPlacement.h"
#include "gui/WorkbookExport.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSize>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>
#include <exception>
#include <utility>

namespace {

constexpr int LabelColumnWidth = 45;
constexpr int RowHeight = 24;
constexpr int DesignRows = 18;   // rows in view at the window's first size
constexpr int FewestColumns = 3; // columns in view at the least size
constexpr int FewestRows = 5;
constexpr int MomentEditWidth = 129;
constexpr int SheetLevelColumn = 4; // Z(m), the level the diagram draws a row at

// The sheet's grid asks for room for all its columns, and makes do with a
// few when the screen is small: it scrolls.
class TSheetGrid : public QTableWidget {
  public:
    using QTableWidget::QTableWidget;

    QSize sizeHint() const override { return Frame(horizontalHeader()->length(), DesignRows); }
    QSize minimumSizeHint() const override {
        int columns = 0;
        for (int col = 0; col < std::min(FewestColumns, columnCount()); ++col)
            columns += columnWidth(col);
        return Frame(columns, FewestRows);
    }

  private:
    QSize Frame(int columnsWidth, int rows) const {
        const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        return {2 * frameWidth() + verticalHeader()->width() + columnsWidth + scrollBar,
                2 * frameWidth() + horizontalHeader()->height() + rows * RowHeight + scrollBar};
    }
};

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QString Text(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

// What differs between the sheets.
struct TSheetLayout {
    QSize OuterSize;       // the window's least first size, frame included
    bool HasTitle = false; // "Along-wind force Fz" over the grid
    bool HasMoments = false;
};

namespace {

// In TSheetId order: +X1, +X2, -X1, -X2, Torsion.
const TSheetLayout SheetLayouts[] = {
    {{1048, 568}, true, true},  {{1047, 568}, true, true},   {{1047, 568}, false, true},
    {{1048, 569}, false, true}, {{1046, 562}, false, false},
};

} // namespace

SheetWindow::SheetWindow(TSheetId sheet, const TResultSources& sources, QWidget* over)
    : TResultWindow(sources), m_sheet(sheet) {
    const TSheetLayout& layout = SheetLayouts[static_cast<int>(sheet)];
    setWindowTitle(QString::fromUtf8(SheetCaption(sheet)));
    setFont(ResultWindowFont());
    BuildControls(layout);
    Fill(layout, sources, over);
    FitOver(over, ClientSizeOfOuter(layout.OuterSize));
}

void SheetWindow::Refresh(const TResultSources& sources) {
    SetInputsChanged(sources.InputsChanged);
    Fill(SheetLayouts[static_cast<int>(m_sheet)], sources, this);
}

void SheetWindow::BuildControls(const TSheetLayout& layout) {
    QWidget* client = ClientArea();
    auto* columns = new QHBoxLayout(client);
    auto* left = new QVBoxLayout;
    // No stretch factors: the grid and the diagram each start from their
    // size hints and share what the window has more.
    columns->addLayout(left);

    if (layout.HasTitle)
        left->addWidget(AddLabel(client, "forceTitle", QStringLiteral("Along-wind force Fz")));

    m_grid = new TSheetGrid(client);
    m_grid->setObjectName(QStringLiteral("sheetGrid"));
    m_grid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_grid->setColumnCount(SheetColumns - 1);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                            QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    m_grid->setShowGrid(true);
    m_grid->setWordWrap(false);
    // The fixed row and column are the table's headers: row 0 above, the
    // row labels at the left.
    QHeaderView* top = m_grid->horizontalHeader();
    top->setMinimumSectionSize(8);
    top->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    top->setTextElideMode(Qt::ElideNone);
    top->setFixedHeight(RowHeight);
    top->setSectionResizeMode(QHeaderView::Interactive);
    QHeaderView* side = m_grid->verticalHeader();
    side->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    side->setMinimumSectionSize(8);
    side->setDefaultSectionSize(RowHeight);
    side->setSectionResizeMode(QHeaderView::Fixed);
    side->setFixedWidth(LabelColumnWidth);
    left->addWidget(m_grid, 1);

    if (layout.HasMoments) {
        auto* moments = new QGridLayout;
        moments->setVerticalSpacing(2);
        moments->setColumnStretch(4, 1);
        left->addLayout(moments);
        const char* roles[] = {"acrossMoment", "alongMoment"};
        for (int i = 0; i < 2; ++i) {
            const QString name = QString::fromLatin1(roles[i]);
            QLabel* label = AddLabel(client, qPrintable(name + "Label"), QString());
            auto* edit = new QLineEdit(client);
            edit->setObjectName(name + "Edit");
            edit->setFixedWidth(MomentEditWidth);
            QLabel* unit = AddLabel(client, qPrintable(name + "Unit"), QStringLiteral("kN·m"));
            moments->addWidget(label, 0, 2 * i, 1, 2);
            moments->addWidget(edit, 1, 2 * i);
            moments->addWidget(unit, 1, 2 * i + 1);
            (i == 0 ? m_acrossLabel : m_alongLabel) = label;
            (i == 0 ? m_across : m_along) = edit;
        }
    }
    // The notice beside the button, under the moments: one row for all
    // three would not fit a small screen.
    auto* bottom = new QHBoxLayout;
    left->addLayout(bottom);
    bottom->addWidget(InputsChangedNotice(), 1);
    // Two lines whatever it says, and its room kept while hidden: the note
    // never pushes the controls below it out of the window.
    m_editNotice = NewTwoLineNotice(QString(), client);
    m_editNotice->setObjectName(QStringLiteral("handEditNotice"));
    QSizePolicy kept = m_editNotice->sizePolicy();
    kept.setHorizontalPolicy(QSizePolicy::Ignored); // as wide as the grid, however long
    kept.setRetainSizeWhenHidden(true);
    m_editNotice->setSizePolicy(kept);
    m_editNotice->setVisible(false);
    left->insertWidget(left->indexOf(m_grid) + 1, m_editNotice);
    m_cellDelegate = new TNumberCellDelegate('.', m_grid);
    m_grid->setItemDelegate(m_cellDelegate);
    connect(m_grid, &QTableWidget::cellChanged, this, &SheetWindow::cellEdited);

    auto* save = new QPushButton(QStringLiteral("Save this sheet"), client);
    save->setObjectName(QStringLiteral("saveSheetButton"));
    save->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, &SheetWindow::saveSheetClicked);
    bottom->addWidget(save);

    auto* panel = new QWidget(client);
    panel->setObjectName(QStringLiteral("diagramPanel"));
    auto* stack = new QVBoxLayout(panel);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(AddLabel(panel, "diagramTitle", QStringLiteral("Load diagram")));
    m_diagram = new TLoadDiagramView(panel);
    m_diagram->setObjectName(QStringLiteral("loadDiagram"));
    stack->addWidget(m_diagram, 1);
    columns->addWidget(panel);
}

void SheetWindow::FillGrid(const TSheetTable& table) {
    const int rows = static_cast<int>(table.size());
    if (rows == 0)
        return;
    m_cornerText = Text(table[0][0]);
    SetHeaderCornerText(*m_grid, m_cornerText, Qt::AlignLeft | Qt::AlignVCenter);
    QStringList headers;
    for (int col = 1; col < SheetColumns; ++col)
        headers << Text(table[0][col]);
    m_grid->setHorizontalHeaderLabels(headers);
    // A header may still be cut once the user narrows its column.
    for (int col = 0; col < SheetColumns - 1; ++col)
        m_grid->horizontalHeaderItem(col)->setToolTip(headers[col]);

    m_filling = true;
    m_edits.clear();
    m_grid->setRowCount(rows - 1);
    QStringList labels;
    for (int row = 1; row < rows; ++row) {
        labels << Text(table[row][0]);
        for (int col = 1; col < SheetColumns; ++col)
            m_grid->setItem(row - 1, col - 1, new QTableWidgetItem(Text(table[row][col])));
    }
    m_filling = false;
    m_editNotice->setVisible(false);
    m_grid->setVerticalHeaderLabels(labels);
    FitRowLabelColumn(*m_grid, LabelColumnWidth);
    // Every total and header whole, however many digits.
    m_grid->resizeColumnsToContents();
    m_grid->updateGeometry();
}

void SheetWindow::Fill(const TSheetLayout& layout, const TResultSources& sources, QWidget* over) {
    Q_ASSERT(sources.Calculation && sources.Prompts);
    const TCalculation& calculation = *sources.Calculation;
    const TDesignResults& results = calculation.Results;
    const char sep = calculation.DecimalSeparator;
    m_separator = sep;
    m_calculation = sources.Calculation;
    m_project = sources.Project;
    m_cellDelegate->SetDecimalSeparator(sep);
    m_grid->setToolTip(
        QStringLiteral("Cells can be edited by hand, with a number written with '%1' as the "
                       "decimal separator: they turn yellow, the Total and the load diagram "
                       "follow them and \"Save this sheet\" marks them. Check And Calculate "
                       "replaces them with calculated values.")
            .arg(QChar::fromLatin1(sep)));

    // Each part is shown even when another could not be built; the user is
    // told of the first failure.
    QString failure;
    auto attempt = [&](auto&& step) {
        try {
            step();
        } catch (const std::exception& e) {
            if (failure.isEmpty())
                failure = QString::fromStdString(e.what());
        }
    };
    attempt([&] {
        m_calculated = {};
        m_calculated = BuildSheet(calculation, m_sheet);
        FillGrid(m_calculated.Texts);
    });
    if (layout.HasMoments) {
        attempt([&] {
            const TSheetMoments moments = BuildSheetMoments(results, SheetCase(m_sheet), sep);
            m_acrossLabel->setText(Text(moments.AcrossLabel));
            m_across->setText(Text(moments.Across));
            m_alongLabel->setText(Text(moments.AlongLabel));
            m_along->setText(Text(moments.Along));
        });
    }

    TLoadDiagramData diagram;
    diagram.StoreyCount = results.Input.StoreyCount;
    diagram.Height = results.Input.H;
    diagram.Levels = results.Profile.Z;
    diagram.Values = SheetDiagramValues(results, m_sheet);
    const bool torsion = m_sheet == TSheetId::Torsion;
    diagram.Quantity =
        torsion ? QStringLiteral("Storey torque T") : QStringLiteral("Storey force Fz");
    diagram.Unit = torsion ? QStringLiteral("kN·m") : QStringLiteral("kN");
    diagram.Separator = sep;
    m_calculatedDiagram = diagram;
    m_diagram->SetData(std::move(diagram));
    m_outcome = m_diagram->Outcome();
    if (m_outcome != TLoadDiagramOutcome::Drawn && failure.isEmpty())
        failure = LoadDiagramFailureText(m_outcome);

    if (!failure.isEmpty())
        sources.Prompts->ShowError(over, failure);
}

QImage SheetWindow::RenderDiagram(QSize size, qreal pixelRatio) const {
    return m_diagram->Render(size, pixelRatio);
}

TSheetTable SheetWindow::Table() const {
    const int rows = m_grid->rowCount();
    TSheetTable table(rows + 1, std::vector<std::string>(SheetColumns));
    table[0][0] = m_cornerText.toStdString();
    for (int col = 1; col < SheetColumns; ++col)
        if (const QTableWidgetItem* item = m_grid->horizontalHeaderItem(col - 1))
            table[0][col] = item->text().toStdString();
    for (int row = 1; row <= rows; ++row) {
        if (const QTableWidgetItem* item = m_grid->verticalHeaderItem(row - 1))
            table[row][0] = item->text().toStdString();
        for (int col = 1; col < SheetColumns; ++col)
            if (const QTableWidgetItem* item = m_grid->item(row - 1, col - 1))
                table[row][col] = item->text().toStdString();
    }
    return table;
}

const QColor SheetWindow::EditedCellColour{255, 242, 168};

void SheetWindow::cellEdited(int gridRow, int gridColumn) {
    if (m_filling)
        return;
    const int row = gridRow + 1, col = gridColumn + 1;
    if (row >= static_cast<int>(m_calculated.Texts.size()))
        return;
    QTableWidgetItem* item = m_grid->item(gridRow, gridColumn);
    const QString text = item->text();
    const bool edited = text.toStdString() != m_calculated.Texts[row][col];
    double value = 0;
    if (edited && !TryTextToFloat(text.toStdString(), m_separator, value)) {
        // Only a number goes into a cell: the cell keeps what it showed.
        const auto before = m_edits.find({row, col});
        const bool wasFilling = m_filling;
        m_filling = true;
        item->setText(before != m_edits.end() ? before->second
                                              : Text(m_calculated.Texts[row][col]));
        m_filling = wasFilling;
        return;
    }
    if (edited)
        m_edits[{row, col}] = text;
    else
        m_edits.erase({row, col});
    MarkCell(row, col, edited);
    UpdateTotal();
    UpdateDiagram();
    const int count = HandEditCount();
    m_editNotice->setText(
        QStringLiteral("%1 edited by hand (yellow): the Total and the load diagram follow them, "
                       "\"Save this sheet\" marks them, and Check And Calculate replaces them.")
            .arg(count == 1 ? QStringLiteral("1 cell") : QStringLiteral("%1 cells").arg(count)));
    m_editNotice->setVisible(count > 0);
}

void SheetWindow::MarkCell(int row, int col, bool edited) {
    QTableWidgetItem* item = m_grid->item(row - 1, col - 1);
    if (!item)
        return;
    const bool wasFilling = m_filling;
    m_filling = true;
    item->setBackground(edited ? QBrush(EditedCellColour) : QBrush());
    item->setToolTip(edited ? QStringLiteral("Edited by hand; calculated: %1")
                                  .arg(Text(m_calculated.Texts[row][col]))
                            : QString());
    m_filling = wasFilling;
}

void SheetWindow::UpdateTotal() {
    const int total = static_cast<int>(m_calculated.Texts.size()) - 1; // row N+3
    const int col = SheetColumns - 1;
    if (total < 1 || m_edits.count({total, col}))
        return; // a Total typed by hand stays as typed
    bool anyEdited = false;
    double sum = 0;
    for (int row = 1; row < total; ++row) {
        auto edit = m_edits.find({row, col});
        if (edit == m_edits.end()) {
            if (const auto& number = m_calculated.Numbers[row][col])
                sum += number->Value;
            continue;
        }
        anyEdited = true;
        double value = 0;
        if (TryTextToFloat(edit->second.trimmed().toStdString(), m_separator, value))
            sum += value;
    }
    // Without edits the Total is the calculation's own.
    const std::string text =
        anyEdited ? FormatFixed(sum, 3, m_separator) : m_calculated.Texts[total][col];
    const bool wasFilling = m_filling;
    m_filling = true;
    if (QTableWidgetItem* item = m_grid->item(total - 1, col - 1))
        item->setText(Text(text));
    m_filling = wasFilling;
}

void SheetWindow::UpdateDiagram() {
    TLoadDiagramData data = m_calculatedDiagram;
    const int lastRow = data.StoreyCount + 2; // the Roof
    for (const auto& [cell, text] : m_edits) {
        const auto [row, col] = cell;
        double value = 0;
        if (row < 1 || row > lastRow || !TryTextToFloat(text.toStdString(), m_separator, value))
            continue;
        if (col == SheetColumns - 1)
            data.Values[row] = value;
        else if (col == SheetLevelColumn)
            data.Levels[row] = value;
    }
    m_diagram->SetData(std::move(data));
}

TWorkbookBlock SheetWindow::WorkbookBlock() const {
    TWorkbookBlock block = SheetBlock(m_calculated);
    block.Table = Table();
    block.Table[0][0] = m_calculated.Texts.empty() ? std::string() : m_calculated.Texts[0][0];
    const int total = static_cast<int>(block.Table.size()) - 1;
    const int col = SheetColumns - 1;
    if (total >= 1 && block.Table[total][col] != m_calculated.Texts[total][col])
        block.Numbers[total][col] = ParseCellNumber(block.Table[total][col], m_separator);
    for (const auto& [cell, text] : m_edits) {
        const auto [row, column] = cell;
        // What the user typed is read as the user typed it.
        block.Numbers[row][column] = ParseCellNumber(text.trimmed().toStdString(), m_separator);
        block.EditedCells.insert({row, column});
    }
    return block;
}

TWorksheet SheetWindow::Worksheet() const {
    return SheetWorksheet(m_sheet, WorkbookBlock(), windowTitle().toStdString(),
                          ExportTitle(*m_calculation, m_project));
}

void SheetWindow::saveSheetClicked() {
    if (!ConfirmOutputOfStaleResults(QStringLiteral("Save")))
        return;
    try {
        SaveThisSheet(Worksheet(), windowTitle(), m_separator, this, *m_prompts);
    } catch (const std::exception& e) {
        m_prompts->ShowWarning(this, QString::fromStdString(e.what()));
    }
}
