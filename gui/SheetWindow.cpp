#include "gui/SheetWindow.h"

#include "engine/UserError.h"
#include "gui/HeaderCorner.h"
#include "gui/WindowPlacement.h"
#include "gui/WorkbookExport.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QSize>
#include <QTableWidget>

#include <exception>
#include <utility>

namespace {

constexpr int LabelColumnWidth = 45;
constexpr int FloorHeightColumnWidth = 75;
constexpr int ValueColumnWidth = 64;
constexpr int RowHeight = 24;
constexpr QSize PanelSize(273, 513);

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, QPoint at) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(at);
    label->adjustSize();
    return label;
}

QString Text(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

// Where a sheet's controls sit; each sheet has its own small differences.
struct TSheetLayout {
    QSize OuterSize; // window with its frame, as the user sees it
    QRect Grid;
    QPoint Panel; // 273 x 513, "Load diagram" over the diagram
    QPoint Button;
    bool HasTitle = false; // "Along-wind force Fz" over the grid
    QPoint Title;
    bool HasMoments = false;
    struct TMomentPlace {
        QPoint Label;
        QPoint Edit;
        QPoint Unit;
    } Across{}, Along{};
};

namespace {

// In TSheetId order: +X1, +X2, -X1, -X2, Torsion.
const TSheetLayout SheetLayouts[] = {
    {{1048, 568},
     {3, 24, 734, 449},
     {752, 8},
     {608, 488},
     true,
     {8, 8},
     true,
     {{8, 480}, {8, 496}, {136, 496}},
     {{224, 480}, {224, 496}, {352, 496}}},
    {{1047, 568},
     {3, 19, 742, 454},
     {752, 8},
     {616, 488},
     true,
     {8, 4},
     true,
     {{8, 484}, {8, 500}, {136, 504}},
     {{224, 484}, {224, 500}, {352, 504}}},
    {{1047, 568},
     {11, 8, 734, 465},
     {752, 8},
     {616, 488},
     false,
     {},
     true,
     {{16, 480}, {16, 496}, {144, 496}},
     {{232, 480}, {232, 496}, {360, 496}}},
    {{1048, 569},
     {3, 8, 734, 465},
     {752, 8},
     {608, 488},
     false,
     {},
     true,
     {{8, 480}, {8, 496}, {136, 496}},
     {{224, 480}, {224, 496}, {352, 496}}},
    {{1046, 562}, {3, 3, 734, 478}, {744, 0}, {608, 488}, false, {}, false, {}, {}},
};

} // namespace

SheetWindow::SheetWindow(TSheetId sheet, const TResultSources& sources, QWidget* over)
    : TResultWindow(sources), m_sheet(sheet) {
    const TSheetLayout& layout = SheetLayouts[static_cast<int>(sheet)];
    setWindowTitle(QString::fromUtf8(SheetCaption(sheet)));
    setFont(ResultWindowFont());
    setFixedSize(ClientSizeOfOuter(layout.OuterSize));
    BuildControls(layout);
    PlaceInputsChangedNotice(QRect(392, 484, 208, 34));
    CentreOver(this, over);
    Fill(layout, sources, over);
}

void SheetWindow::Refresh(const TResultSources& sources) {
    SetInputsChanged(sources.InputsChanged);
    Fill(SheetLayouts[static_cast<int>(m_sheet)], sources, this);
}

void SheetWindow::BuildControls(const TSheetLayout& layout) {
    if (layout.HasTitle)
        AddLabel(this, "forceTitle", QStringLiteral("Along-wind force Fz"), layout.Title);

    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("sheetGrid"));
    m_grid->setGeometry(layout.Grid);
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
    for (int col = 0; col < SheetColumns - 1; ++col)
        m_grid->setColumnWidth(col, col == 0 ? FloorHeightColumnWidth : ValueColumnWidth);
    QHeaderView* left = m_grid->verticalHeader();
    left->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    left->setMinimumSectionSize(8);
    left->setDefaultSectionSize(RowHeight);
    left->setSectionResizeMode(QHeaderView::Fixed);
    left->setFixedWidth(LabelColumnWidth);

    if (layout.HasMoments) {
        const std::pair<const TSheetLayout::TMomentPlace*, const char*> moments[] = {
            {&layout.Across, "acrossMoment"}, {&layout.Along, "alongMoment"}};
        for (const auto& [place, role] : moments) {
            const QString name = QString::fromLatin1(role);
            QLabel* label = AddLabel(this, qPrintable(name + "Label"), QString(), place->Label);
            auto* edit = new QLineEdit(this);
            edit->setObjectName(name + "Edit");
            edit->setGeometry(QRect(place->Edit, QSize(129, 21)));
            AddLabel(this, qPrintable(name + "Unit"), QStringLiteral("kN·m"),
                     place->Unit + QPoint(4, 0));
            if (place == &layout.Across)
                m_acrossLabel = label, m_across = edit;
            else
                m_alongLabel = label, m_along = edit;
        }
    }

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("diagramPanel"));
    panel->setGeometry(QRect(layout.Panel, PanelSize));
    AddLabel(panel, "diagramTitle", QStringLiteral("Load diagram"), QPoint(8, 8));
    m_diagram = new LoadDiagramView(panel);
    m_diagram->setObjectName(QStringLiteral("loadDiagram"));
    m_diagram->setGeometry(0, 24, LoadDiagramMinimumWidth, LoadDiagramMinimumHeight);

    auto* save = new QPushButton(QStringLiteral("Save this sheet"), this);
    save->setObjectName(QStringLiteral("saveSheetButton"));
    save->setGeometry(QRect(layout.Button, QSize(129, 25)));
    save->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, &SheetWindow::saveSheetClicked);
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
    // The narrow columns cut some headers short; the whole text is a hover away.
    for (int col = 0; col < SheetColumns - 1; ++col)
        m_grid->horizontalHeaderItem(col)->setToolTip(headers[col]);

    m_grid->setRowCount(rows - 1);
    QStringList labels;
    for (int row = 1; row < rows; ++row) {
        labels << Text(table[row][0]);
        for (int col = 1; col < SheetColumns; ++col)
            m_grid->setItem(row - 1, col - 1, new QTableWidgetItem(Text(table[row][col])));
    }
    m_grid->setVerticalHeaderLabels(labels);
}

void SheetWindow::Fill(const TSheetLayout& layout, const TResultSources& sources, QWidget* over) {
    Q_ASSERT(sources.Results && sources.MainWindow && sources.Prompts);
    const TDesignResults& results = *sources.Results;
    const char sep = sources.DecimalSeparator;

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
        FillGrid(BuildSheetTable(results, m_sheet, *sources.MainWindow, sep, sources.StoreyCount));
    });
    if (layout.HasMoments) {
        attempt([&] {
            const TSheetMoments moments = BuildSheetMoments(results, SheetCase(m_sheet), sep);
            m_acrossLabel->setText(Text(moments.AcrossLabel));
            m_acrossLabel->adjustSize();
            m_across->setText(Text(moments.Across));
            m_alongLabel->setText(Text(moments.AlongLabel));
            m_alongLabel->adjustSize();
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

void SheetWindow::saveSheetClicked() {
    if (!ConfirmOutputOfStaleResults(QStringLiteral("Save")))
        return;
    try {
        SaveThisSheet(Table(), windowTitle(), this, *m_prompts);
    } catch (const std::exception& e) {
        m_prompts->ShowWarning(this, QString::fromStdString(e.what()));
    }
}
