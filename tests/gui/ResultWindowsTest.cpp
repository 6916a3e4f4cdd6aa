// The result windows on the offscreen platform: what each shows against the
// shared text functions, the load diagram's pixels, the comfort chart's
// placement of the building's point, and the report's PDF.

#include "gui/ResultWindows.h"
#include "drawing/ComfortChart.h"
#include "engine/CheckAndCalculate.h"
#include "engine/CheckLogLines.h"
#include "engine/InputTexts.h"
#include "engine/NumberText.h"
#include "gui/LoadDiagramView.h"
#include "gui/PeakAccelerationWindow.h"
#include "gui/ReportWindow.h"
#include "gui/SheetWindow.h"
#include "report/ResultTexts.h"
#include "tests/gui/DefaultBuilding.h"
#include "tests/gui/QtTestSupport.h"
#include "tests/gui/RecordingPrompts.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QStyle>
#include <QTableWidget>
#include <QTextEdit>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// Puts newlines between the lines and none after the last, the form in which toPlainText() returns
// a text, so that the two can be compared directly. No lines give an empty string.
QString Joined(const std::vector<std::string>& lines) {
    QStringList list;
    for (const std::string& line : lines)
        list << QString::fromStdString(line);
    return list.join(QLatin1Char('\n'));
}

// The window gets no parent, so the returned pointer is its only owner and destroys it at the end
// of the test. It is not shown here; a test that needs keyboard focus shows and activates it
// itself.
std::unique_ptr<SheetWindow> Sheet(TSheetId id, const TResultSources& sources) {
    return std::make_unique<SheetWindow>(id, sources, nullptr);
}

// The bounds are narrow on purpose: a pixel half covered by a red line on white is about (255,
// 127, 127) and does not count. The drawing tests therefore allow a pixel or two where they
// compare positions.
bool IsRed(QRgb c) {
    return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
}
bool IsBlue(QRgb c) {
    return qBlue(c) > 200 && qRed(c) < 60 && qGreen(c) < 60;
}
// Red and blue have to be excluded by name, because qGray weighs the channels 11:16:5: pure red
// comes to 87 and pure blue to 39, both under 128. Without the exclusion bars and axes would count
// as text.
bool IsDark(QRgb c) {
    return qGray(c) < 128 && !IsRed(c) && !IsBlue(c);
}

// Leftmost and rightmost red pixel of device-pixel row y; {-1, -1} if none.
std::pair<int, int> RedSpan(const QImage& image, int y) {
    // -1 can stand for "none" because no pixel has a negative x.
    std::pair<int, int> span{-1, -1};
    for (int x = 0; x < image.width(); ++x)
        if (IsRed(image.pixel(x, y))) {
            // Set once, at the first red pixel, while the right end moves on with each further
            // one. Gaps between them are not noticed: an outlined bar gives its two outer edges
            // just as a filled one does.
            if (span.first < 0)
                span.first = x;
            span.second = x;
        }
    return span;
}

// Takes a plain function pointer, so a test can pass one of the colour functions above or a lambda
// that captures nothing.
int CountIn(const QImage& image, QRect area, bool (*match)(QRgb)) {
    int n = 0;
    // Clipped first, since QImage::pixel() must not be asked for a point outside the image. An
    // area wholly outside becomes empty, its bottom above its top, and the count is 0.
    area = area.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += match(image.pixel(x, y)) ? 1 : 0;
    return n;
}

// Five levels of a small tower, tall enough that no label covers another bar:
// Ground 0 m, 100, 200, 250, Roof 290 m; H = 300 m, so that the axis ends
// clear of the Roof bar.
struct TDiagramFixture {
    // Rows are numbered from 1: Ground is row 1, the storeys are rows 2 to N + 1 and the Roof is
    // row N + 2, here 5. Element 0 of the arrays stays zero.
    int N = 3;
    double H = 300;
    TRowArray Z{};
    TRowArray F{};
    TDiagramFixture() {
        // These lists count from 0 and the rows from 1, hence the r - 1 below: row 2 gets level
        // 100 and value 40. The values are chosen for easy ratios to the largest: 20 is a half of
        // it and -5 an eighth, to the other side.
        const double z[] = {0, 100, 200, 250, 290};
        const double f[] = {10, 40, 0, -5,
                            20}; // largest in row 2, zero in row 3, negative in row 4
        for (int r = 1; r <= 5; ++r)
            Z[r] = z[r - 1], F[r] = f[r - 1];
    }
    // Returns an independent copy, so a test can alter one member, such as the height, and leave
    // the fixture as it was.
    TLoadDiagramData Data() const {
        TLoadDiagramData data;
        data.StoreyCount = N;
        data.Height = H;
        data.Levels = Z;
        data.Values = F;
        data.Quantity = QStringLiteral("Storey force Fz");
        data.Unit = QStringLiteral("kN");
        return data;
    }
};

// The one size at which the drawing tests render, so that an image and the layout asked for
// separately describe the same picture. Inside the one-pixel frame 271 x 487 pixels remain.
constexpr QSize DiagramSize(273, 489);

// The view has no parent and is never shown; the tests read its outcome and layout and have it
// render into an image. The caller owns it.
std::unique_ptr<TLoadDiagramView> ViewOf(const TLoadDiagramData& data) {
    auto view = std::make_unique<TLoadDiagramView>();
    view->SetData(data);
    view->resize(DiagramSize);
    return view;
}

// The middle of row r's band (level r-1 up to level r), in device pixels.
int BandMiddle(const TLoadDiagramLayout& layout, const TRowArray& levels, int r, qreal ratio) {
    // The ratio is applied before rounding, so that the row is rounded once. Rounding first and
    // doubling afterwards could miss the middle by a further device pixel. Halfway up a band the
    // scan stays clear of the bar's horizontal edges.
    return qRound(ratio * (layout.LevelY(levels[r]) + layout.LevelY(levels[r - 1])) / 2);
}

// A building of equal storeys 3 m high, calculated as the window would.
struct TUniformBuilding : TDefaultBuilding {
    // Begins with the default building's texts and replaces what depends on the storey count, then
    // calculates into the object the base class already holds. The fields not set here keep their
    // default texts.
    explicit TUniformBuilding(int storeys) {
        TInputTexts t = DefaultInputTexts();
        ResizeStoreyGrid(t, storeys);
        // Ground and Roof add two rows to the storeys. The last row gets height 0, as nothing
        // stands above it, so the heights add up to 3 * (storeys + 1): for 198 storeys 199 * 3 =
        // 597 m.
        for (int row = 1; row <= storeys + 2; ++row) {
            t.Grid[row][1] = row <= storeys + 1 ? "3" : "0";
            t.Grid[row][2] = "46.9";
            t.Grid[row][3] = "46.9";
        }
        // Worked out from the same count as the grid, so that the height fields agree with the sum
        // of the storey heights. The point used as separator here must be the one handed to the
        // calculation below.
        const std::string height = FormatFixed(3.0 * (storeys + 1), 3, '.');
        t.Fields[TField::StoreyCount] = FormatFixed(storeys, 0, '.');
        t.Fields[TField::Height] = height;
        t.Fields[TField::Hb] = height;
        *Calculation = ::CalculateTexts(t, '.');
    }
};

// Text pixels of the value labels: every labelled row's rectangle holds some,
// and there are none elsewhere right of the height axis (bars are red, grid
// lines light, so every dark pixel there is text).
void VerifyLabelsDrawnWhereChosen(const QImage& image, const TLoadDiagramLayout& layout) {
    // Starts a pixel clear of the height axis and stops short of the frame at the right and
    // bottom, since both lines are dark and would be taken for text. The two rows added above the
    // plot take in a label that reaches over its top. A failed check returns from this helper
    // only: the test is marked failed, but its caller runs on.
    const QRect area(QPoint(qCeil(layout.AxisX) + 1, qFloor(layout.Plot.top()) - 2),
                     QPoint(image.width() - 2, image.height() - 2));
    QList<QRect> labels;
    // Labelled holds row numbers, and LabelRects is indexed by row, not by the position in
    // Labelled.
    for (int r : layout.Labelled) {
        const QRect box = layout.LabelRects[r].toAlignedRect();
        QVERIFY2(CountIn(image, box, IsDark) > 0, qPrintable(QStringLiteral("row %1").arg(r)));
        // The text must be found in the label's own rectangle, but for the search below the
        // rectangle is widened by a pixel on each side, so that the soft edge of a letter is not
        // reported as stray text.
        labels << box.adjusted(-1, -1, 1, 1);
    }
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (IsDark(image.pixel(x, y)))
                QVERIFY2(std::any_of(labels.begin(), labels.end(),
                                     [&](const QRect& box) { return box.contains(x, y); }),
                         qPrintable(QStringLiteral("text at %1, %2").arg(x).arg(y)));
}

} // namespace

// Qt Test runs the private slots in the order declared, and a slot ending in _data first fills the
// table of rows for the test of the same name. The class has no fields and each test makes its own
// building or fixture, so no test relies on one that ran before it.
class ResultWindowsTest : public QObject {
    Q_OBJECT

  private slots:
    void eachButtonOpensItsWindow_data();
    void eachButtonOpensItsWindow();
    void reportShowsReportLines();
    void reportKeepsLinesBeforeAFault();
    void reportExportsPdf();
    void sheetShowsSharedTable_data();
    void sheetShowsSharedTable();
    void sheetReadsBackEditedCell();
    void sheetCellTakesNumbersOnly_data();
    void sheetCellTakesNumbersOnly();
    void sheetDiagramFollowsHandEdits();
    void sheetWithoutDiagramScaleStillOpens_data();
    void sheetWithoutDiagramScaleStillOpens();
    void sheetDiagramOfDefaultBuilding();
    void diagramScalesAndLabelsBars();
    void diagramAtHighDensity();
    void diagramWithoutScale_data();
    void diagramWithoutScale();
    void diagramOf198Storeys_data();
    void diagramOf198Storeys();
    void peakShowsPeakLines();
    void comfortCurvesAndPoint();
    void comfortPointPlacement_data();
    void comfortPointPlacement();
};

// The ids travel as int, because a test column of an enum type would need that type registered
// with Qt's meta-type system; the test casts them back.
void ResultWindowsTest::eachButtonOpensItsWindow_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("sheet"); // -1: not a sheet
    QTest::newRow("report") << int(TResultWindowId::Report) << "Calculation Information" << -1;
    QTest::newRow("+X1") << int(TResultWindowId::PlusX1) << "Wind +X1" << int(TSheetId::PlusX1);
    QTest::newRow("+X2") << int(TResultWindowId::PlusX2) << "Wind +X2" << int(TSheetId::PlusX2);
    QTest::newRow("-X1") << int(TResultWindowId::MinusX1) << "Wind -X1" << int(TSheetId::MinusX1);
    QTest::newRow("-X2") << int(TResultWindowId::MinusX2) << "Wind -X2" << int(TSheetId::MinusX2);
    QTest::newRow("torsion") << int(TResultWindowId::Torsion) << "Torsion"
                             << int(TSheetId::Torsion);
    QTest::newRow("peak") << int(TResultWindowId::PeakAcceleration) << "Peak Acceleration" << -1;
}

// Creating a window must leave it hidden and raise no message: showing it is the caller's step.
void ResultWindowsTest::eachButtonOpensItsWindow() {
    QFETCH(int, id);
    QFETCH(QString, caption);
    QFETCH(int, sheet);
    TDefaultBuilding building;
    const auto window = CreateResultWindow(TResultWindowId(id), building.Sources(), nullptr);
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), caption);
    QVERIFY(!window->isVisible());
    // The factory's return type does not tell which window was made. The cast gives null for
    // anything but a sheet, and the comparison works both ways: a report that turned out to be a
    // sheet fails just as a sheet that is none.
    const auto* asSheet = dynamic_cast<const SheetWindow*>(window.get());
    QCOMPARE(asSheet != nullptr, sheet >= 0);
    if (asSheet)
        QCOMPARE(int(asSheet->Sheet()), sheet);
    QVERIFY2(building.Messages.isEmpty(), qPrintable(building.Messages.join('\n')));
}

// The text is compared with the shared line builder first. That alone would also pass if the
// builder itself went wrong, so some lines are then checked against fixed texts.
void ResultWindowsTest::reportShowsReportLines() {
    TDefaultBuilding building;
    const TResultSources sources = building.Sources();
    ReportWindow form(sources, nullptr);
    QCOMPARE(form.findChild<QPlainTextEdit*>("reportText"), form.ReportText());
    const QString text = form.ReportText()->toPlainText();
    QCOMPARE(text, Joined(BuildReportLines(building.Results, building.Calculation->Lists, '.')));
    const QStringList lines = text.split('\n');
    QCOMPARE(lines.first(), QStringLiteral("1. Basic information (Wind X1):"));
    // The list's contains() wants a whole line, so the two leading spaces count. The default
    // building has 66 storeys, a number on which other tests here rely too.
    QVERIFY(lines.contains(QStringLiteral("  Storey: 66")));
    QVERIFY(lines.contains(QStringLiteral("Ignore the Effect of Corner Shape")));
    QVERIFY(lines.contains(QStringLiteral("  Return period, R = 1")));
    QVERIFY(lines.last().startsWith(QStringLiteral("Total:")));
}

// A fault while the lines are being built must not leave the window empty: the lines finished
// before it are shown, and the fault is reported once.
void ResultWindowsTest::reportKeepsLinesBeforeAFault() {
    TDefaultBuilding building;
    // Changed after the calculation has run, so that only the building of the report meets the
    // zero.
    building.Results.Input.D = 0; // the first ratio line divides by D
    ReportWindow form(building.Sources(), nullptr);
    QCOMPARE(building.Messages, QStringList{QStringLiteral("Floating point division by zero")});
    const QStringList lines = form.ReportText()->toPlainText().split('\n');
    QCOMPARE(lines.first(), QStringLiteral("1. Basic information (Wind X1):"));
    // The heading is finished before the first ratio is worked out, which makes it the last line
    // to survive.
    QCOMPARE(lines.last(), QStringLiteral("1) Wind X1:"));
}

// Reads the PDF back through an external program, since the file's bytes do not show its text in
// plain form. Where the program is missing the test is skipped, not failed.
void ResultWindowsTest::reportExportsPdf() {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    TDefaultBuilding building;
    ReportWindow form(building.Sources(), nullptr);
    TScratchFolder dir;
    const QString path = FilePath(dir, QStringLiteral("report.pdf"));
    QString error;
    // The date is passed in, so that the printed one can be looked for below whatever day the test
    // runs.
    QVERIFY2(form.ExportPdf(path, &error, QDate(2024, 3, 5)), qPrintable(error));

    // With -layout the words of a line stay together as on the page, and the final - sends the
    // text to standard output, not to a file.
    const TProcessRun process =
        RunProcess(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    QCOMPARE(process.Status, 0);
    const QString text = QString::fromStdString(process.Out);
    QVERIFY(text.contains(QStringLiteral("1. Basic information (Wind X1):")));
    QVERIFY(text.contains(QStringLiteral("Tavorel")));
    QVERIFY(text.contains(QStringLiteral("unsaved building")));
    QVERIFY(text.contains(QStringLiteral("2024-03-05")));
    // 66 floors do not fit one page: the last page carries the totals.
    const int pages = text.count(QLatin1Char('\f'));
    // pdftotext ends each page with a form feed, so their number is the number of pages.
    QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));
    // arg() replaces every %1 at once: with three pages this looks for "Page 3 of 3".
    QVERIFY(text.contains(QStringLiteral("Page %1 of %1").arg(pages)));
    // Sections count from 0, so with three pages section 2 starts after the second form feed and
    // holds the last page.
    QVERIFY(text.section(QLatin1Char('\f'), pages - 1).contains(QStringLiteral("Total:")));

    // Must stand before the call that causes the warning. It also demands the warning: if none
    // comes, the test fails.
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    // QPainter does not create folders, so a path into a missing one makes the export fail. It has
    // to return false and explain itself through error.
    QVERIFY(!form.ExportPdf(FilePath(dir, QStringLiteral("no such folder/report.pdf")), &error));
    QVERIFY(error.contains(QStringLiteral("could not be written")));
}

// The four wind sheets differ in their last header alone. Names of the child widgets are given as
// data too, so that the test finds them by object name and compares them with the window's
// accessors.
void ResultWindowsTest::sheetShowsSharedTable_data() {
    QTest::addColumn<int>("sheet");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("acrossEdit"); // empty: no moment boxes
    QTest::addColumn<QString>("alongEdit");
    QTest::addColumn<QString>("lastHeader");
    QTest::addColumn<QString>("diagramUnit");
    QTest::newRow("+X1") << int(TSheetId::PlusX1) << "sheetGrid"
                         << "loadDiagram"
                         << "acrossMomentEdit"
                         << "alongMomentEdit"
                         << "Fz,+x1(kN)"
                         << "kN";
    QTest::newRow("+X2") << int(TSheetId::PlusX2) << "sheetGrid"
                         << "loadDiagram"
                         << "acrossMomentEdit"
                         << "alongMomentEdit"
                         << "Fz,+x2(kN)"
                         << "kN";
    QTest::newRow("-X1") << int(TSheetId::MinusX1) << "sheetGrid"
                         << "loadDiagram"
                         << "acrossMomentEdit"
                         << "alongMomentEdit"
                         << "Fz,-x1(kN)"
                         << "kN";
    QTest::newRow("-X2") << int(TSheetId::MinusX2) << "sheetGrid"
                         << "loadDiagram"
                         << "acrossMomentEdit"
                         << "alongMomentEdit"
                         << "Fz,-x2(kN)"
                         << "kN";
    // A torsion sheet has no moment boxes. Its grid header writes the unit with an asterisk and
    // the diagram with a raised dot, so the two texts must not be merged into one column.
    QTest::newRow("torsion") << int(TSheetId::Torsion) << "sheetGrid"
                             << "loadDiagram"
                             << ""
                             << ""
                             << "T(kN*m)"
                             << "kN·m";
}

// Three ways of counting meet here. The shared table has its headers in row 0 and column 0, the
// grid widget keeps them apart and counts data cells from 0, and result arrays count rows from 1.
// Grid cell (r, c) is therefore table cell (r + 1, c + 1) and array element r + 1.
void ResultWindowsTest::sheetShowsSharedTable() {
    QFETCH(int, sheet);
    QFETCH(QString, grid);
    QFETCH(QString, image);
    QFETCH(QString, acrossEdit);
    QFETCH(QString, alongEdit);
    QFETCH(QString, lastHeader);
    QFETCH(QString, diagramUnit);
    TDefaultBuilding building;
    const auto id = TSheetId(sheet);
    const auto form = Sheet(id, building.Sources());
    const TSheetTable expected = BuildSheetTable(*building.Calculation, id);
    QVERIFY(form->Table() == expected);

    // The grid itself: fixed header row and label column, N + 3 data rows.
    QTableWidget* table = form->findChild<QTableWidget*>(grid);
    QCOMPARE(table, form->Grid());
    // Grid row 0 is Ground, rows 1 to 66 are the storeys, 67 is the Roof and 68 the Total.
    QCOMPARE(table->rowCount(), 66 + 3);
    QCOMPARE(table->horizontalHeaderItem(9)->text(), lastHeader);
    QCOMPARE(table->verticalHeaderItem(0)->text(), QStringLiteral("Ground"));
    QCOMPARE(table->verticalHeaderItem(67)->text(), QStringLiteral("Roof"));
    QCOMPARE(table->verticalHeaderItem(68)->text(), QStringLiteral("Total"));
    // The current row's label is drawn in bold: "Ground" stays whole in it.
    QFont bold = table->verticalHeader()->font();
    bold.setBold(true);
    // Measured in the bold font, which is wider than the header's usual one, with the style's
    // margin added on both sides.
    QVERIFY(table->verticalHeader()->width() >=
            QFontMetrics(bold).horizontalAdvance(QStringLiteral("Ground")) +
                2 * table->style()->pixelMetric(QStyle::PM_HeaderMargin));
    QCOMPARE(table->item(0, 0)->text(),
             QString::fromStdString(building.Calculation->GridCell(1, 1)));
    // The Roof is element 68 of the values and row 67 of the grid. The Total below it leaves the
    // first column empty.
    const TRowArray& values = SheetDiagramValues(building.Results, id);
    QCOMPARE(table->item(67, 9)->text(), QString::fromStdString(FormatFixed(values[68], 3, '.')));
    QCOMPARE(table->item(68, 0)->text(), QString());

    auto* diagram = form->findChild<TLoadDiagramView*>(image);
    QVERIFY(diagram);
    QCOMPARE(diagram, form->Diagram());
    const QSize least(LoadDiagramMinimumWidth, LoadDiagramMinimumHeight);
    // The form has not been shown or resized, so this is the size the diagram was built with. The
    // expanding policy checked below is what lets a layout make it larger.
    QCOMPARE(diagram->size(), least);
    QCOMPARE(diagram->minimumSize(), least);
    QCOMPARE(diagram->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(diagram->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(diagram->Data().Unit, diagramUnit);
    // An exact comparison: the diagram has to hold the calculated numbers themselves, not numbers
    // read back from the grid's three-decimal texts.
    QVERIFY(diagram->Data().Values == values);
    QCOMPARE(form->DiagramOutcome(), TLoadDiagramOutcome::Drawn);

    if (acrossEdit.isEmpty()) {
        // No line edit may exist under any name. The test ends here for torsion, before
        // SheetCase() is asked for a wind case.
        QVERIFY(form->findChildren<QLineEdit*>().isEmpty());
        return;
    }
    const TSheetMoments moments = BuildSheetMoments(building.Results, SheetCase(id), '.');
    QCOMPARE(form->findChild<QLineEdit*>(acrossEdit)->text(),
             QString::fromStdString(moments.Across));
    QCOMPARE(form->findChild<QLineEdit*>(alongEdit)->text(), QString::fromStdString(moments.Along));
    QCOMPARE(form->findChild<QLabel*>("acrossMomentLabel")->text(),
             QString::fromStdString(moments.AcrossLabel));
    QCOMPARE(form->findChild<QLabel*>("alongMomentLabel")->text(),
             QString::fromStdString(moments.AlongLabel));
}

// Checks the whole way from the keyboard to the table the window hands out, so the sheet must
// really be shown, active and focused: keys go to the widget with the focus.
void ResultWindowsTest::sheetReadsBackEditedCell() {
    TDefaultBuilding building;
    const auto form = Sheet(TSheetId::MinusX1, building.Sources());
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QTableWidget* grid = form->Grid();
    grid->setFocus();
    grid->setCurrentCell(4, 6); // storey row 5, column Qz
    // Typing over a cell opens its editor; Return puts the text in the cell
    // (the delegate commits once the key has been handled).
    for (QChar c : QStringLiteral("12.5"))
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(grid->item(4, 6)->text(), QStringLiteral("12.5"));

    TSheetTable expected = BuildSheetTable(*building.Calculation, TSheetId::MinusX1);
    // Grid cell (4, 6) is table cell (5, 7). The whole table is compared afterwards, so an edit in
    // this column that changed another cell as well would fail.
    expected[5][7] = "12.5";
    QVERIFY(form->Table() == expected);
}

// A cell takes a number written with the calculation's decimal separator:
// a keystroke that cannot lead to one is refused, and a text that is no
// number never reaches the cell, nor the Total as a zero.
void ResultWindowsTest::sheetCellTakesNumbersOnly_data() {
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // empty: the calculated text stays
    QTest::newRow("point") << "."
                           << "12.5"
                           << "12.5";
    QTest::newRow("comma") << ","
                           << "12,5"
                           << "12,5";
    // The point is refused as it is typed and the digits around it are accepted, which leaves 125,
    // not 12.5.
    QTest::newRow("point where the comma is used") << ","
                                                   << "12.5"
                                                   << "125";
    QTest::newRow("exponent") << "."
                              << "2e3"
                              << "2e3";
    QTest::newRow("letters") << "."
                             << "abc"
                             << "";
    QTest::newRow("letters after digits") << "."
                                          << "7x"
                                          << "7";
    // A minus sign may begin a number, so the key itself is accepted, but alone it is no number.
    // This is the row in which Return cannot complete the edit.
    QTest::newRow("sign alone") << "."
                                << "-"
                                << "";
}

void ResultWindowsTest::sheetCellTakesNumbersOnly() {
    QFETCH(QString, separator);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    TDefaultBuilding building;
    // Set before the sheet is made, so that the sheet writes its texts and checks the typing with
    // this separator from the start.
    building.Calculation->DecimalSeparator = separator.at(0).toLatin1();
    const auto form = Sheet(TSheetId::PlusX1, building.Sources());
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QTableWidget* grid = form->Grid();
    // The last row is the Total and the last column the storey force, so that an edit of the force
    // has to show in the Total of the same column.
    const int total = grid->rowCount() - 1, fz = grid->columnCount() - 1;
    const QString calculated = grid->item(4, fz)->text();
    const QString totalBefore = grid->item(total, fz)->text();
    grid->setFocus();
    grid->setCurrentCell(4, fz);
    // The first character opens the editor and the rest goes to the widget that has the focus by
    // then. keyClicks() with the whole text would send every character to the grid. For a single
    // character the second call types nothing.
    QTest::keyClicks(QApplication::focusWidget(), typed.left(1));
    QTest::keyClicks(QApplication::focusWidget(), typed.mid(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents(); // the editor commits from the event loop
    // A text that is no number yet leaves the editor open; leaving it keeps the cell.
    if (grid->indexWidget(grid->currentIndex()))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Lets the editor close before the cell is read, whether Return or Escape ended it.
    QApplication::processEvents();
    QCOMPARE(grid->item(4, fz)->text(), shown.isEmpty() ? calculated : shown);
    // An edit that was refused must not be counted as a hand edit either.
    QCOMPARE(form->HandEditCount(), shown.isEmpty() ? 0 : 1);
    if (shown.isEmpty())
        QCOMPARE(grid->item(total, fz)->text(), totalBefore);
    else
        QVERIFY(grid->item(total, fz)->text() != totalBefore);

    // Put into the cell otherwise than by its editor, it is refused all the same.
    grid->item(5, fz)->setText(QStringLiteral("abc"));
    // setText() passes the editor's checks by, so it is the sheet that has to put the old text
    // back. The expected text is table cell (6, 10), which is grid cell (5, 9); the edit one row
    // higher has no bearing on it.
    QVERIFY(grid->item(5, fz)->text() != QStringLiteral("abc"));
    QCOMPARE(grid->item(5, fz)->text(), QString::fromStdString(BuildSheetTable(
                                            *building.Calculation, TSheetId::PlusX1)[6][10]));
}

// The load diagram draws the values and levels the sheet shows, hand edits
// included, and the calculation's again once they are replaced.
void ResultWindowsTest::sheetDiagramFollowsHandEdits() {
    TDefaultBuilding building;
    const auto form = Sheet(TSheetId::Torsion, building.Sources());
    QTableWidget* grid = form->Grid();
    const int value = grid->columnCount() - 1, level = 3; // T, Z
    const int row = 10;                                   // the storey row of grid row 9
    // Copies, taken before the first edit, because the diagram's data changes with each text set
    // below.
    const TRowArray calculatedValues = form->Diagram()->Data().Values;
    const TRowArray calculatedLevels = form->Diagram()->Data().Levels;
    // The window is not shown and no editor is opened: a changed item alone must bring the diagram
    // up to date.
    grid->item(row - 1, value)->setText(QStringLiteral("-250.5"));
    grid->item(row - 1, level)->setText(QStringLiteral("33"));
    QCOMPARE(form->Diagram()->Data().Values[row], -250.5);
    QCOMPARE(form->Diagram()->Data().Levels[row], 33.0);
    // The next row has to keep its value, which also catches an edit stored one row off.
    QCOMPARE(form->Diagram()->Data().Values[row + 1], calculatedValues[row + 1]);
    // Typed back as calculated, the cell is the calculation's again.
    grid->item(row - 1, value)
        ->setText(QString::fromStdString(
            BuildSheetTable(*building.Calculation, TSheetId::Torsion)[row][value + 1]));
    // The calculated number is back, more exact than the three decimals just written into the
    // cell. The edit of the level in the same row is independent of it and stays until Refresh().
    QCOMPARE(form->Diagram()->Data().Values[row], calculatedValues[row]);
    QCOMPARE(form->Diagram()->Data().Levels[row], 33.0);
    form->Refresh(building.Sources());
    QVERIFY(form->Diagram()->Data().Levels == calculatedLevels);
}

void ResultWindowsTest::sheetWithoutDiagramScaleStillOpens_data() {
    QTest::addColumn<int>("sheet");
    QTest::addColumn<bool>("zeroHeight"); // else zero values
    QTest::addColumn<int>("outcome");
    QTest::newRow("+X1 forces all zero")
        << int(TSheetId::PlusX1) << false << int(TLoadDiagramOutcome::NoPositiveValue);
    QTest::newRow("torques all zero")
        << int(TSheetId::Torsion) << false << int(TLoadDiagramOutcome::NoPositiveValue);
    QTest::newRow("-X2 with H = 0")
        << int(TSheetId::MinusX2) << true << int(TLoadDiagramOutcome::NoHeight);
}

// A sheet whose diagram cannot be scaled still opens with its full table. The results are altered
// after the calculation, so that only the diagram's own check can find the fault, and it reports
// it in a single message.
void ResultWindowsTest::sheetWithoutDiagramScaleStillOpens() {
    QFETCH(int, sheet);
    QFETCH(bool, zeroHeight);
    QFETCH(int, outcome);
    TDefaultBuilding building;
    const auto id = TSheetId(sheet);
    // Each sheet draws its own array: torsion the torques, a wind sheet the forces of its case.
    // Clearing the wrong one would leave the diagram with values to draw.
    if (zeroHeight) {
        building.Results.Input.H = 0;
    } else if (id == TSheetId::Torsion) {
        building.Results.Torsion.T.fill(0);
    } else {
        building.Results.Case(SheetCase(id)).Fz.fill(0);
    }
    const auto form = Sheet(id, building.Sources());
    QVERIFY(form);
    QCOMPARE(building.Messages.size(), 1);
    QVERIFY(building.Messages.first().contains(QStringLiteral("could not be scaled")));
    QCOMPARE(int(form->DiagramOutcome()), outcome);
    QVERIFY(form->Table() == BuildSheetTable(*building.Calculation, id));

    // A white image in its black frame, nothing else.
    const QImage image = form->RenderDiagram(DiagramSize, 1);
    QCOMPARE(image.pixel(0, 0), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(image.width() - 1, image.height() - 1), qRgb(0, 0, 0));
    const QRect inside = image.rect().adjusted(1, 1, -1, -1);
    // Anything that is not pure white counts, so even the faint edge of a line or letter fails.
    QCOMPARE(CountIn(image, inside, [](QRgb c) { return c != qRgb(255, 255, 255); }), 0);
}

// Compares the picture with the layout that the view gives for the same size. y grows downwards,
// so a greater height has a smaller y.
void ResultWindowsTest::sheetDiagramOfDefaultBuilding() {
    TDefaultBuilding building;
    const auto form = Sheet(TSheetId::PlusX1, building.Sources());
    const QImage image = form->RenderDiagram(DiagramSize, 1);
    QCOMPARE(image.size(), DiagramSize); // offscreen: one device pixel per pixel
    const TLoadDiagramData& data = form->Diagram()->Data();
    const TLoadDiagramLayout layout = form->Diagram()->Layout(DiagramSize);

    // The bars' axis rises from the ground to H = 295.1 m, no further.
    const int axis = qRound(layout.ZeroX);
    const int top = qRound(layout.LevelY(295.1));
    // The four-pixel width takes up rounding and the thickness of the line. Blue has to appear
    // just below the top of the axis; the next check covers column parts from inside the frame to
    // two rows above it, leaving the end of the line its soft edge.
    QVERIFY(CountIn(image, QRect(axis - 2, top + 1, 4, 3), IsBlue) > 0);
    QCOMPARE(CountIn(image, QRect(axis - 2, 1, 4, top - 2), IsBlue), 0);

    // The largest force's bar ends where the scale puts it, with room for
    // its label inside the frame.
    int largest = 1;
    // The strict comparison keeps the lowest row where two forces are equal.
    for (int r = 1; r <= layout.LastRow; ++r)
        if (data.Values[r] > data.Values[largest])
            largest = r;
    const int end = RedSpan(image, BandMiddle(layout, data.Levels, largest, 1)).second;
    // The end may be one pixel off, because the layout gives a fraction and the image whole
    // pixels.
    QVERIFY2(std::abs(end - layout.BarEndX(data.Values[largest])) <= 1,
             qPrintable(QString::number(end)));
    // Half of 273 is 136.5. A wrong scale used by layout and drawing alike would pass the
    // comparison above, but not this one.
    QVERIFY2(end > image.width() * 0.5, qPrintable(QString::number(end)));
    QVERIFY(QRectF(1, 1, 271, 487).contains(layout.LabelRects[largest]));
    VerifyLabelsDrawnWhereChosen(image, layout);
}

// Measures the bars in the image itself and compares their ratios, so that the scale is checked
// without trusting the layout's own scale factor.
void ResultWindowsTest::diagramScalesAndLabelsBars() {
    const TDiagramFixture d;
    const auto view = ViewOf(d.Data());
    QCOMPARE(view->Outcome(), TLoadDiagramOutcome::Drawn);
    const QImage image = view->Render(DiagramSize, 1);
    const TLoadDiagramLayout layout = view->Layout(DiagramSize);

    // In the middle of a band the bar's end is its one red pixel and the
    // axis its blue ones; lengths go with the values 40 (row 2), 20 (Roof)
    // and -5 (row 4), the negative one the other way.
    auto barLength = [&](int row) {
        // Returns a signed length, right of the axis positive. The axis is the mean of its blue
        // pixels plus a half: pixels 49 and 50 give 50.0, the line between them. A negative bar
        // ends at its leftmost red pixel, the others at their rightmost.
        const int y = BandMiddle(layout, d.Z, row, 1);
        int blue = 0, blueSum = 0;
        for (int x = 0; x < image.width(); ++x)
            if (IsBlue(image.pixel(x, y)))
                ++blue, blueSum += x;
        const auto [left, right] = RedSpan(image, y);
        const double axis = blue ? double(blueSum) / blue + 0.5 : -1;
        return d.F[row] < 0 ? left - axis : right - axis;
    };
    const double largest = barLength(2);
    QVERIFY2(largest > 0.5 * DiagramSize.width(), qPrintable(QString::number(largest)));
    // Were row 2's bar 160 pixels long, the Roof's would have to be 80 and row 4's -20. The length
    // of row 4 is negative, hence the sum in the second check. A pixel and a half allows for the
    // rounding of two ends.
    QVERIFY2(std::abs(barLength(5) - largest / 2) <= 1.5,
             qPrintable(QString::number(barLength(5))));
    QVERIFY2(std::abs(barLength(4) + largest / 8) <= 1.5,
             qPrintable(QString::number(barLength(4))));
    const int zeroX = qRound(layout.ZeroX);
    // Row 4's band runs from 200 to 250 m, and its negative bar must leave no red right of the
    // axis. Keeping 5 m away from both levels avoids the edges of the neighbouring bars.
    QCOMPARE(CountIn(image,
                     QRect(zeroX + 2, qRound(layout.LevelY(245)), DiagramSize.width() - zeroX - 4,
                           qRound(layout.LevelY(205) - layout.LevelY(245))),
                     IsRed),
             0);

    // Every non-zero value fits its label here; the zero row has none, and no
    // text is written beside its band. Ground hangs under the baseline.
    QCOMPARE(layout.Labelled, (std::vector<int>{1, 2, 4, 5}));
    const int axisX = qCeil(layout.AxisX) + 1;
    // The zero row's band runs from 100 to 200 m; 10 m at either end are left out.
    QCOMPARE(CountIn(image,
                     QRect(axisX, qRound(layout.LevelY(190)), DiagramSize.width() - axisX - 2,
                           qRound(layout.LevelY(110) - layout.LevelY(190))),
                     IsDark),
             0);
    QVERIFY(layout.LabelRects[1].top() > layout.BaseY);
    QVERIFY(layout.LabelRects[4].right() < layout.ZeroX);
    VerifyLabelsDrawnWhereChosen(image, layout);

    // Values that are not finite numbers leave their bars and labels out and
    // the scale alone.
    TDiagramFixture broken;
    // Neither row holds the largest or the smallest value, so 40 and -5 still set the scale, and
    // both it and the position of the axis must come out the same as before.
    broken.F[1] = std::numeric_limits<double>::infinity();
    broken.F[5] = std::nan("");
    const auto other = ViewOf(broken.Data());
    QCOMPARE(other->Outcome(), TLoadDiagramOutcome::Drawn);
    const QImage otherImage = other->Render(DiagramSize, 1);
    const TLoadDiagramLayout otherLayout = other->Layout(DiagramSize);
    QCOMPARE(otherLayout.ZeroX, layout.ZeroX);
    QCOMPARE(otherLayout.PixelsPerUnit, layout.PixelsPerUnit);
    QCOMPARE(otherLayout.Labelled, (std::vector<int>{2, 4}));
    const int roofBand = qRound(layout.LevelY(280));
    // 280 m lies within the Roof's band of 250 to 290 m, where the bar is now missing. Row 2's bar
    // has to keep its exact pixels.
    QCOMPARE(RedSpan(otherImage, roofBand), std::make_pair(-1, -1));
    QCOMPARE(RedSpan(otherImage, BandMiddle(layout, d.Z, 2, 1)),
             RedSpan(image, BandMiddle(layout, d.Z, 2, 1)));
    VerifyLabelsDrawnWhereChosen(otherImage, otherLayout);
}

// Layout() works in device-independent pixels whatever the ratio, so its positions are doubled
// here before they are looked up in the larger image.
void ResultWindowsTest::diagramAtHighDensity() {
    const TDiagramFixture d;
    const auto view = ViewOf(d.Data());
    const QImage one = view->Render(DiagramSize, 1);
    const QImage two = view->Render(DiagramSize, 2);
    QCOMPARE(two.size(), QSize(546, 978));
    QCOMPARE(two.devicePixelRatio(), 2.0);
    // The same geometry, twice as many device pixels.
    const TLoadDiagramLayout layout = view->Layout(DiagramSize);
    // Row 3 is left out, as its value is zero. Pixel x of the first image covers 2x and 2x + 1 in
    // the second, which with rounding accounts for the tolerance of 2.
    for (int row : {2, 4, 5}) {
        const auto [left1, right1] = RedSpan(one, BandMiddle(layout, d.Z, row, 1));
        const auto [left2, right2] = RedSpan(two, BandMiddle(layout, d.Z, row, 2));
        QVERIFY2(std::abs(left2 - 2 * left1) <= 2 && std::abs(right2 - 2 * right1) <= 2,
                 qPrintable(QStringLiteral("row %1: %2..%3 against %4..%5")
                                .arg(row)
                                .arg(left2)
                                .arg(right2)
                                .arg(left1)
                                .arg(right1)));
    }
    const int top = qRound(2 * layout.LevelY(d.H));
    const int axis = qRound(2 * layout.ZeroX);
    QVERIFY(CountIn(two, QRect(axis - 3, top + 1, 6, 1), IsBlue) > 0);
    // Starts at 2, one device-independent pixel in, to pass over the frame, and ends two device
    // pixels above the top of the axis.
    QCOMPARE(CountIn(two, QRect(axis - 3, 2, 6, top - 3), IsBlue), 0);
}

void ResultWindowsTest::diagramWithoutScale_data() {
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("largest"); // put in row 2, every other row zero
    QTest::addColumn<int>("outcome");
    const double inf = std::numeric_limits<double>::infinity();
    const int noHeight = int(TLoadDiagramOutcome::NoHeight);
    const int noValue = int(TLoadDiagramOutcome::NoPositiveValue);
    QTest::newRow("H zero") << 0.0 << 40.0 << noHeight;
    QTest::newRow("H negative") << -300.0 << 40.0 << noHeight;
    // A NaN fails every comparison, so a check for a height of zero or less would not catch it by
    // itself.
    QTest::newRow("H not a number") << std::nan("") << 40.0 << noHeight;
    QTest::newRow("all values zero") << 300.0 << 0.0 << noValue;
    // The scale is taken from the largest positive value. Negative values alone do not give one,
    // and neither does an infinite value, which is left out of it.
    QTest::newRow("only negative values") << 300.0 << -40.0 << noValue;
    QTest::newRow("only an infinite value") << 300.0 << inf << noValue;
}

void ResultWindowsTest::diagramWithoutScale() {
    QFETCH(double, height);
    QFETCH(double, largest);
    QFETCH(int, outcome);
    TDiagramFixture d;
    // Clears the fixture's own values, as any positive one left over would give the diagram a
    // scale.
    d.F.fill(0);
    d.F[2] = largest;
    TLoadDiagramData data = d.Data();
    data.Height = height;
    const auto view = ViewOf(data);
    QCOMPARE(int(view->Outcome()), outcome);
    const QImage image = view->Render(DiagramSize, 1);
    QCOMPARE(image.pixel(0, 0), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(image.width() - 1, image.height() - 1), qRgb(0, 0, 0));
    const QRect inside = image.rect().adjusted(1, 1, -1, -1);
    QCOMPARE(CountIn(image, inside, [](QRgb c) { return c != qRgb(255, 255, 255); }), 0);
    // The point lies well inside the picture. Without a scale there are no bars, so there is
    // nothing to name there.
    QCOMPARE(view->ToolTipAt(QPointF(150, 300)), QString());
}

void ResultWindowsTest::diagramOf198Storeys_data() {
    QTest::addColumn<int>("sheet");
    QTest::newRow("+X1 forces") << int(TSheetId::PlusX1);
    QTest::newRow("torques") << int(TSheetId::Torsion);
}

// The tallest building the program takes: 200 bars in 489 pixels. Labels
// are thinned so that none covers another; the ones that matter stay.
void ResultWindowsTest::diagramOf198Storeys() {
    QFETCH(int, sheet);
    TUniformBuilding building(MaxStoreyCount);
    // Makes sure the texts written by the fixture were accepted as meant before anything is read
    // from the diagram.
    QCOMPARE(building.Results.Input.StoreyCount, MaxStoreyCount);
    const auto form = Sheet(TSheetId(sheet), building.Sources());
    QVERIFY2(building.Messages.isEmpty(), qPrintable(building.Messages.join('\n')));
    QCOMPARE(form->DiagramOutcome(), TLoadDiagramOutcome::Drawn);
    const TLoadDiagramView* view = form->Diagram();
    const TRowArray& values = view->Data().Values;
    const TLoadDiagramLayout layout = view->Layout(DiagramSize);
    // 198 storeys with Ground and Roof make 200 rows, each with less than 2.5 pixels of the
    // height, far too little for a line of text.
    const int roof = MaxStoreyCount + 2;
    QCOMPARE(layout.LastRow, roof);

    int largest = 1;
    for (int r = 1; r <= roof; ++r)
        if (values[r] > values[largest])
            largest = r;
    const std::vector<int>& labelled = layout.Labelled;
    // Thinning must keep Ground, Roof and the largest value. The strict comparison above makes
    // that the lowest row of equal ones.
    for (int r : {1, largest, roof})
        QVERIFY2(std::find(labelled.begin(), labelled.end(), r) != labelled.end(),
                 qPrintable(QStringLiteral("row %1").arg(r)));
    // A range, not an exact count, since the height of a label depends on the font. Fewer than 10
    // would leave the diagram hard to read, and 100 or more would mean hardly any thinning.
    QVERIFY2(labelled.size() >= 10 && labelled.size() < 100,
             qPrintable(QString::number(labelled.size())));
    const QRectF inside(1, 1, DiagramSize.width() - 2, DiagramSize.height() - 2);
    for (size_t i = 0; i < labelled.size(); ++i) {
        const QRectF box = layout.LabelRects[labelled[i]];
        QVERIFY2(inside.contains(box), qPrintable(QStringLiteral("row %1").arg(labelled[i])));
        // Starting at i + 1 compares each pair once and no label with itself. Rectangles that
        // merely touch do not intersect, so labels may stand edge to edge.
        for (size_t j = i + 1; j < labelled.size(); ++j)
            QVERIFY2(
                !box.intersects(layout.LabelRects[labelled[j]]),
                qPrintable(QStringLiteral("rows %1 and %2").arg(labelled[i]).arg(labelled[j])));
    }
    VerifyLabelsDrawnWhereChosen(form->RenderDiagram(DiagramSize, 1), layout);

    // A taller diagram has room for more labels.
    QVERIFY(view->Layout(QSizeF(273, 978)).Labelled.size() > labelled.size());
}

void ResultWindowsTest::peakShowsPeakLines() {
    TDefaultBuilding building;
    // Taken before the return period is changed. The new text still has to appear in the window,
    // which shows that the sources lead to the calculation itself and not to a copy of its lists.
    TResultSources sources = building.Sources();
    building.Calculation->Lists.ReturnPeriod = "50"; // typed into the box after calculating
    PeakAccelerationWindow form(sources, nullptr);
    QCOMPARE(form.findChild<QTextEdit*>("peakText"), form.PeakText());
    QCOMPARE(form.PeakText()->toPlainText(), Joined(BuildPeakLines(building.Results, "50", '.')));
    QVERIFY(
        form.PeakText()->toPlainText().startsWith(QStringLiteral("Return period, R = 50 year(s)")));
    QLabel* picture = form.findChild<QLabel*>("comfortChart");
    QVERIFY(picture);
    // The pixmap may hold more pixels on a dense screen, so the size compared is the one with the
    // device pixel ratio divided out.
    QCOMPARE(picture->pixmap().deviceIndependentSize().toSize(), QSize(561, 465));
}

void ResultWindowsTest::comfortCurvesAndPoint() {
    QVERIFY(std::fabs(ComfortTenYearFactor() - 3.6726) < 1e-3);
    // At 1 Hz a power of the frequency is 1 whatever its exponent, which leaves the curve's bare
    // coefficient.
    QCOMPARE(ComfortLimit(TComfortCurve::OneYearOffices, 1.0), 0.0612);
    QCOMPARE(ComfortLimit(TComfortCurve::OneYearResidences, 1.0), 0.0408);
    // The second check tests the exponent: 0.1 to the power -0.445 is about 2.786, which makes the
    // one-year limit about 0.1137 and the ten-year limit, 3.6726 times that, about 0.417.
    const double atTenth = 0.0408 * std::pow(0.1, -0.445);
    QVERIFY(std::fabs(ComfortLimit(TComfortCurve::TenYearResidences, 0.1) -
                      atTenth * ComfortTenYearFactor()) < 1e-12);

    // The frequency printed beside the peak goes with the point.
    TDesignResults r;
    r.Input.Nx = 0.147;
    r.Input.Ny = 0.159;
    r.PeakAz = 0.05;
    // The X1 directions go with Ny and the X2 directions with Nx, for either sign. The two
    // frequencies differ, so a mix-up shows.
    const std::pair<TWindCaseId, double> cases[] = {{TWindCaseId::PlusX1, 0.159},
                                                    {TWindCaseId::PlusX2, 0.147},
                                                    {TWindCaseId::MinusX1, 0.159},
                                                    {TWindCaseId::MinusX2, 0.147}};
    for (const auto& [direction, frequency] : cases) {
        r.PeakDirection = direction;
        const auto point = ComfortPointOf(r);
        QVERIFY(point);
        QCOMPARE(point->Frequency, frequency);
        QCOMPARE(point->Acceleration, 0.05);
    }
    // Without a direction there is no telling which frequency belongs to the peak, so no point is
    // given even though the acceleration is still set.
    r.PeakDirection = std::nullopt; // no calculation has reached the peak
    QVERIFY(!ComfortPointOf(r));

    // The marker is drawn where the point belongs.
    const QSize size(561, 465);
    const TComfortPoint point{0.3, 0.05};
    const QImage chart = DrawComfortChart(size, 1, point, '.');
    // The plot area must come from the size the chart was drawn at, or the position would belong
    // to another picture. The point is inside both axes, so the marker is not moved to an edge.
    const QPointF at = PlaceComfortPoint(ComfortPlotArea(size), point)->Position;
    QVERIFY(IsRed(chart.pixel(at.toPoint())));
}

void ResultWindowsTest::comfortPointPlacement_data() {
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("acceleration");
    QTest::addColumn<QString>("edges"); // L R A B, or "" inside
    QTest::addColumn<double>("fx");     // expected x as a fraction of the plot, -1: don't check
    QTest::addColumn<double>("fy");     // expected y fraction from the bottom
    // Both axes are logarithmic. 1 Hz lies at 1 / 1.301 = 0.769 of the width, which in the test's
    // plot is x = 50 + 0.769 * 400, about 357.5.
    const double oneHz = std::log10(10.0) / std::log10(20.0); // axis 0.1 .. 2 Hz
    QTest::newRow("inside at 1 Hz, 0.1") << 1.0 << 0.1 << "" << oneHz << 0.5;
    // The lower ends of the axes belong to the plot: a point exactly on them is inside and sets no
    // edge flag.
    QTest::newRow("corner 0.1 Hz, 0.01") << 0.1 << 0.01 << "" << 0.0 << 0.0;
    QTest::newRow("below the frequency range") << 0.05 << 0.1 << "L" << 0.0 << 0.5;
    QTest::newRow("above 2 Hz") << 3.0 << 0.1 << "R" << 1.0 << 0.5;
    QTest::newRow("too large") << 0.5 << 3.0 << "A" << -1.0 << 1.0;
    // Zero and negative numbers have no logarithm. They must be held at the lower edge like any
    // value that is too small, without the position becoming infinite or NaN.
    QTest::newRow("zero peak") << 0.159 << 0.0 << "B" << -1.0 << 0.0;
    QTest::newRow("negative frequency, huge peak") << -1.0 << 1e9 << "LA" << 0.0 << 1.0;
}

void ResultWindowsTest::comfortPointPlacement() {
    QFETCH(double, frequency);
    QFETCH(double, acceleration);
    QFETCH(QString, edges);
    QFETCH(double, fx);
    QFETCH(double, fy);
    // The plot starts away from the origin and is not square, so a forgotten offset or exchanged
    // sides give a wrong position.
    const QRectF plot(50, 20, 400, 300);
    const auto place = PlaceComfortPoint(plot, {frequency, acceleration});
    QVERIFY(place);
    // The letters are added in the order L, R, A, B, and the expected texts have to keep to it, as
    // in "LA".
    QString got;
    if (place->Left)
        got += 'L';
    if (place->Right)
        got += 'R';
    if (place->Above)
        got += 'A';
    if (place->Below)
        got += 'B';
    QCOMPARE(got, edges);
    QCOMPARE(place->Inside(), edges.isEmpty());
    if (fx >= 0)
        QVERIFY(std::fabs(place->Position.x() - (plot.left() + fx * plot.width())) < 1e-9);
    // Fractions count upwards and y downwards, hence the subtraction from the bottom: 0.5 gives
    // 320 - 150 = 170.
    QVERIFY(std::fabs(place->Position.y() - (plot.bottom() - fy * plot.height())) < 1e-9);
    // Unlike a value outside the axes, a NaN cannot be moved to an edge, so no place is returned.
    QVERIFY(!PlaceComfortPoint(plot, {std::nan(""), 0.1}));
}

// Supplies a main() that creates the application object, without which no widget can be made, and
// runs the slots. The .moc include after it is needed because the Q_OBJECT class is defined in
// this source file and not in a header.
QTEST_MAIN(ResultWindowsTest)
#include "ResultWindowsTest.moc"
