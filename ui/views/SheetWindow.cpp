/*
 * Builds a result sheet and reads it back as a table. The TResultSheet constructor first creates
 * the controls from a TSheetLayout, then fills in the table, the moments and the load diagram, so
 * a sheet is complete before it is shown. Row 0 and column 0 of a table live in the grid's
 * headers, which shifts the indexes by one between FillGrid and Table. Saving goes through Table,
 * so it takes the cells as the user left them, not the calculated results.
 */
#include "SheetWindow.h"

#include "SheetExport.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#include "Unit8.h"
#include "UserError.h"
#include "WindowPlacement.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QStyleOptionHeader>
#include <QStylePainter>
#include <QTableWidget>

#include <exception>

namespace {

constexpr int LabelColumnWidth = 45;
// For grid column 0, which is column 1 of the table; the row labels sit in the vertical header.
constexpr int FloorHeightColumnWidth = 75;
constexpr int ValueColumnWidth = 64;
constexpr int RowHeight = 24;
constexpr QSize PanelSize(273, 513);

// The table's corner cell carries the label column's header ("Storey"); the
// table view paints its corner button blank, so it is painted here.
class TCornerText : public QObject {
  public:
    // The button is the filter's parent, so the filter is destroyed together with it.
    TCornerText(QAbstractButton* corner, const QString& text) : QObject(corner), m_text(text) {}

    // Returning true for a paint event keeps the button's own blank painting from covering the
    // text. Other events pass through, so a click on the corner still selects the whole table.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint)
            return false;
        // The cast holds because FillGrid installs the filter on the corner button alone.
        auto* button = static_cast<QAbstractButton*>(watched);
        QStyleOptionHeader option;
        option.initFrom(button);
        option.rect = button->rect();
        option.text = m_text;
        option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        option.position = QStyleOptionHeader::OnlyOneSection;
        option.orientation = Qt::Horizontal;
        option.state |= QStyle::State_Raised;
        QStylePainter painter(button);
        painter.drawControl(QStyle::CE_Header, option);
        return true;
    }

  private:
    QString m_text;
};

// No layout manages the label, so adjustSize is what fits it to its text. A label that gets its
// text later needs the call again, as the moment labels do in FormCreate.
QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, QPoint at) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(at);
    label->adjustSize();
    return label;
}

// Reads the bytes as UTF-8, the encoding toStdString writes when Table goes the other way.
QString Text(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

// The layout is read during construction and not kept, so a temporary will do. BuildControls must
// run before FormCreate, which writes through the control pointers it sets.
TResultSheet::TResultSheet(TSheetId sheet, const TSheetLayout& layout,
                           const TResultSources& sources, QWidget* over)
    : m_sheet(sheet) {
    setWindowTitle(QString::fromUtf8(SheetCaption(sheet)));
    setFont(ResultWindowFont());
    setFixedSize(ClientSizeOfOuter(layout.OuterSize));
    BuildControls(layout);
    FormCreate(layout, sources, over);
}

void TResultSheet::BuildControls(const TSheetLayout& layout) {
    if (layout.HasTitle)
        AddLabel(this, "Label1", QStringLiteral("Along-wind force Fz"), layout.Title);

    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QString::fromLatin1(layout.GridName));
    m_grid->setGeometry(layout.Grid);
    m_grid->setColumnCount(SheetColumns - 1);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Cells can be edited, but nothing is connected to their changes: the moments and the diagram
    // keep showing the calculated values.
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                            QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    m_grid->setShowGrid(true);
    m_grid->setWordWrap(false);
    // The fixed row and column are the table's headers: row 0 above, the
    // row labels at the left.
    QHeaderView* top = m_grid->horizontalHeader();
    top->setMinimumSectionSize(8);
    top->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A header that is too long is cut off without an ellipsis; FillGrid adds the tooltip that
    // shows it whole.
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
        // The addresses of the two layout members tell the passes apart below, so the loop must
        // run over pointers into `layout`, not over copies.
        for (const auto* place : {&layout.Across, &layout.Along}) {
            QLabel* label = AddLabel(this, place->LabelName, QString(), place->Label);
            auto* edit = new QLineEdit(this);
            edit->setObjectName(QString::fromLatin1(place->EditName));
            edit->setGeometry(QRect(place->Edit, QSize(129, 21)));
            // With TForm4's numbers the edit starts at x = 8 and is 129 wide, so it ends at 137;
            // the unit goes to 136 + 4 = 140, leaving a gap of 3 pixels.
            AddLabel(this, place->UnitName, QStringLiteral("kN·m"), place->Unit + QPoint(4, 0));
            if (place == &layout.Across)
                m_acrossLabel = label, m_across = edit;
            else
                m_alongLabel = label, m_along = edit;
        }
    }

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel2"));
    panel->setGeometry(QRect(layout.Panel, PanelSize));
    AddLabel(panel, "Label2", QStringLiteral("Load diagram"), QPoint(8, 8));
    m_image = new QLabel(panel);
    m_image->setObjectName(QString::fromLatin1(layout.ImageName));
    m_image->setGeometry(0, 24, LoadDiagramWidth, LoadDiagramHeight);
    m_image->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* save = new QPushButton(QStringLiteral("Save this sheet"), this);
    save->setObjectName(QStringLiteral("Button1"));
    save->setGeometry(QRect(layout.Button, QSize(129, 25)));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a moment field
    // would then press Save.
    save->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, [this] { Button1Click(); });
}

// Row 0 and column 0 become headers and the rest cells: table[1][1] goes to item(0, 0), and a
// table of 11 rows gives 10 grid rows. Every row must hold at least SheetColumns texts, as they
// are indexed without a check. An empty table leaves the grid without rows.
void TResultSheet::FillGrid(const TSheetTable& table) {
    const int rows = static_cast<int>(table.size());
    if (rows == 0)
        return;
    m_cornerText = Text(table[0][0]);
    if (auto* corner = m_grid->findChild<QAbstractButton*>()) {
        corner->installEventFilter(new TCornerText(corner, m_cornerText));
        corner->update();
    }
    QStringList headers;
    for (int col = 1; col < SheetColumns; ++col)
        headers << Text(table[0][col]);
    // This creates the header items that the tooltip loop dereferences, so it has to come first.
    m_grid->setHorizontalHeaderLabels(headers);
    // The narrow columns cut some headers short; the whole text is a hover away.
    for (int col = 0; col < SheetColumns - 1; ++col)
        m_grid->horizontalHeaderItem(col)->setToolTip(headers[col]);

    // The rows must exist before setItem can place anything in them; the grid then owns the items.
    m_grid->setRowCount(rows - 1);
    QStringList labels;
    for (int row = 1; row < rows; ++row) {
        labels << Text(table[row][0]);
        for (int col = 1; col < SheetColumns; ++col)
            m_grid->setItem(row - 1, col - 1, new QTableWidgetItem(Text(table[row][col])));
    }
    m_grid->setVerticalHeaderLabels(labels);
}

void TResultSheet::FormCreate(const TSheetLayout& layout, const TResultSources& sources,
                              QWidget* over) {
    CentreOver(this, over);
    // Both pointers are required: they are dereferenced below.
    Q_ASSERT(sources.Results && sources.MainWindow);
    const TDesignResults& results = *sources.Results;
    const char sep = sources.DecimalSeparator;

    // Each part is shown even when another could not be built; the user is
    // told of the first failure.
    QString failure;
    // Runs one step and keeps the text of the first std::exception, so a later failure does not
    // replace it.
    auto attempt = [&](auto&& step) {
        try {
            step();
        } catch (const std::exception& e) {
            if (failure.isEmpty())
                failure = QString::fromStdString(e.what());
        }
    };
    // The table is built inside the step, so a failure there is caught too; the grid then stays
    // without rows and the moments are still tried.
    attempt([&] { FillGrid(BuildSheetTable(results, m_sheet, *sources.MainWindow, sep)); });
    // The moment controls are null on a sheet without moments, so this must test the same flag as
    // BuildControls.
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

    // The dialog is still being built and not yet on show, so the window below it, if there is
    // one, supplies the pixel ratio.
    const qreal ratio = over ? over->devicePixelRatioF() : devicePixelRatioF();
    m_diagram = MakeLoadDiagramSurface(QSize(LoadDiagramWidth, LoadDiagramHeight), ratio);
    m_outcome = DrawLoadDiagram(m_diagram, results.Input.StoreyCount, results.Input.H,
                                results.Profile.Z, SheetDiagramValues(results, m_sheet), sep);
    m_image->setPixmap(QPixmap::fromImage(m_diagram));
    // Drawing reports trouble by its outcome, which becomes the message when neither the table nor
    // the moments failed before it.
    if (m_outcome != TLoadDiagramOutcome::Drawn && failure.isEmpty())
        failure = LoadDiagramFailureText(m_outcome);

    // Parented to `over` because this sheet is not visible yet; the message comes up before the
    // sheet does.
    if (!failure.isEmpty())
        ShowResultMessage(sources, over, failure);
}

// The reverse of FillGrid: item(0, 0) returns to table[1][1]. The corner text comes from
// m_cornerText, since the grid has no item for it. A missing item leaves an empty text, and a grid
// without rows still gives the header row.
TSheetTable TResultSheet::Table() const {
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

// Exceptions must not leave a handler called by Qt's event loop, so a failed save ends here in a
// warning.
void TResultSheet::Button1Click() {
    try {
        SaveThisSheet(Table(), windowTitle(), this);
    } catch (const std::exception& e) {
        QMessageBox::warning(this, QStringLiteral("Tavorel"), QString::fromStdString(e.what()));
    }
}

std::unique_ptr<TResultSheet> CreateSheetWindow(TSheetId sheet, const TResultSources& sources,
                                                QWidget* over) {
    switch (sheet) {
    case TSheetId::PlusX1:
        return std::make_unique<TForm4>(sources, over);
    case TSheetId::PlusX2:
        return std::make_unique<TForm5>(sources, over);
    case TSheetId::MinusX1:
        return std::make_unique<TForm6>(sources, over);
    case TSheetId::MinusX2:
        return std::make_unique<TForm7>(sources, over);
    case TSheetId::Torsion:
        return std::make_unique<TForm8>(sources, over);
    }
    // Reached for a value outside the enumeration; callers get no window.
    return nullptr;
}
