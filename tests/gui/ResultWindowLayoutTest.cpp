// The result windows' layouts: each fits its screen as it opens, a sheet gives
// the room it grows by to its grid and its load diagram, and the grid's
// columns show their texts whole. On the offscreen platform the screen is
// 800x600, or the size TAVOREL_TEST_SCREEN gives ("1920x1200").

#include "engine/CheckAndCalculate.h"
#include "engine/CheckLogLines.h"
#include "engine/InputTexts.h"
#include "gui/LoadDiagramView.h"
#include "gui/ResultWindows.h"
#include "gui/SheetWindow.h"
#include "gui/WindTunnelDialog.h"
#include "tests/gui/DefaultBuilding.h"
#include "tests/gui/RecordingPrompts.h"
#include "tests/gui/TestScreen.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {

void Settle() {
    QApplication::processEvents(); // the layouts follow from the event loop
    QApplication::processEvents();
}

void ShowAndSettle(QWidget& window) {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qWarning("the window was not exposed");
    Settle();
}

QString Describe(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class ResultWindowLayoutTest : public QObject {
    Q_OBJECT

  private slots:
    // Opened alone or over a window partly off the screen, every result
    // window lies inside the screen's available area.
    void everyWindowFitsTheScreen_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<QRect>("over");
        const std::pair<TResultWindowId, const char*> windows[] = {
            {TResultWindowId::Report, "report"},
            {TResultWindowId::PlusX1, "+X1"},
            {TResultWindowId::PlusX2, "+X2"},
            {TResultWindowId::MinusX1, "-X1"},
            {TResultWindowId::MinusX2, "-X2"},
            {TResultWindowId::Torsion, "torsion"},
            {TResultWindowId::PeakAcceleration, "peak"},
            {TResultWindowId::StoreyLoads, "storey loads"},
        };
        for (const auto& [id, name] : windows) {
            QTest::addRow("%s alone", name) << int(id) << QRect();
            QTest::addRow("%s over a window at the bottom right", name)
                << int(id) << QRect(500, 400, 600, 400);
            QTest::addRow("%s over a window above and left", name)
                << int(id) << QRect(-300, -200, 500, 400);
        }
    }
    void everyWindowFitsTheScreen() {
        QFETCH(int, window);
        QFETCH(QRect, over);
        TDefaultBuilding building;
        std::unique_ptr<QWidget> under;
        if (!over.isNull()) {
            under = std::make_unique<QWidget>();
            under->setGeometry(over);
        }
        const auto form =
            CreateResultWindow(TResultWindowId(window), building.Sources(), under.get());
        ShowAndSettle(*form);
        const QRect available = form->screen()->availableGeometry();
        QVERIFY2(available.contains(form->frameGeometry()),
                 qPrintable(Describe(form->frameGeometry()) + " in " + Describe(available)));
        // The screen's room is used rather than a scrap of it.
        QVERIFY(form->width() >= std::min(available.width() / 2, 500));
        QVERIFY(form->height() >= std::min(available.height() / 2, 400));
        QVERIFY(building.Prompts.errors.isEmpty());
        // The sheets and the report need no scrolling even on the small
        // test screen; the peak window's chart and the storey loads' tables
        // are too tall for it. On a screen 960 px wide (1920x1080 at scale
        // 2) none scrolls sideways: a long table scrolls down only.
        auto* scroll = form->findChild<QScrollArea*>("clientScroll");
        QVERIFY(scroll);
        if (available.width() >= 960)
            QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        if (TResultWindowId(window) != TResultWindowId::PeakAcceleration &&
            TResultWindowId(window) != TResultWindowId::StoreyLoads && available.height() >= 600) {
            QVERIFY(!scroll->horizontalScrollBar()->isVisible());
            QVERIFY(!scroll->verticalScrollBar()->isVisible());
        }
    }

    // The wind tunnel dialog opens inside the screen with its buttons in view
    // (at a display scale of 2 too), however long its texts.
    void windTunnelDialogFitsTheScreen() {
        TDefaultBuilding building;
        WindTunnelDialog dialog(building.Calculation, nullptr, false, building.Prompts);
        ShowAndSettle(dialog);
        const QRect available = dialog.screen()->availableGeometry();
        QVERIFY2(available.contains(dialog.frameGeometry()),
                 qPrintable(Describe(dialog.frameGeometry()) + " in " + Describe(available)));
        for (const char* name : {"acceptButton", "checkButton", "beyondScopeBox"}) {
            auto* widget = dialog.findChild<QWidget*>(name);
            QVERIFY2(widget, name);
            const QRect place(widget->mapTo(&dialog, QPoint(0, 0)), widget->size());
            QVERIFY2(dialog.rect().contains(place),
                     qPrintable(QString(name) + " at " + Describe(place) + " in " +
                                Describe(dialog.rect())));
        }
    }

    // As a sheet opens on the test screen (800x600, or 1920x1080 at a display
    // scale of 2), its button and moments are in view without scrolling, and
    // on a screen 960 px wide every column of its grid too, the storey
    // forces or torques at the right included; a hand edit's note moves none
    // of them.
    void sheetShowsItsResultsWithoutScrolling_data() {
        QTest::addColumn<int>("sheet");
        QTest::newRow("+X1") << int(TSheetId::PlusX1);
        QTest::newRow("-X2") << int(TSheetId::MinusX2);
        QTest::newRow("torsion") << int(TSheetId::Torsion);
    }
    void sheetShowsItsResultsWithoutScrolling() {
        QFETCH(int, sheet);
        TDefaultBuilding building;
        SheetWindow form(TSheetId(sheet), building.Sources(), nullptr);
        ShowAndSettle(form);
        auto* scroll = form.findChild<QScrollArea*>("clientScroll");
        auto* save = form.findChild<QPushButton*>("saveSheetButton");
        QVERIFY(scroll && save);
        QList<QWidget*> inView{save, form.Grid()};
        if (auto* moment = form.findChild<QLineEdit*>("alongMomentEdit"))
            inView << moment << form.findChild<QLineEdit*>("acrossMomentEdit");
        auto verifyInView = [&] {
            QVERIFY(!scroll->horizontalScrollBar()->isVisible());
            QVERIFY(!scroll->verticalScrollBar()->isVisible());
            for (QWidget* widget : inView) {
                const QRect place(widget->mapTo(scroll->viewport(), QPoint(0, 0)), widget->size());
                QVERIFY2(scroll->viewport()->rect().contains(place),
                         qPrintable(widget->objectName() + " at " + Describe(place)));
            }
        };
        verifyInView();
        if (form.screen()->availableGeometry().width() >= 960) {
            QTableWidget* grid = form.Grid();
            QVERIFY2(grid->horizontalHeader()->length() <= grid->viewport()->width(),
                     qPrintable(QStringLiteral("columns %1 px in %2 px")
                                    .arg(grid->horizontalHeader()->length())
                                    .arg(grid->viewport()->width())));
        }

        const QRect saveBefore = save->geometry();
        form.Grid()->item(3, form.Grid()->columnCount() - 1)->setText(QStringLiteral("1"));
        Settle();
        QVERIFY(form.findChild<QLabel*>("handEditNotice")->isVisible());
        verifyInView();
        QCOMPARE(save->geometry(), saveBefore);
    }

    // Grown, a sheet gives the room to its grid and its load diagram: all the
    // extra width shared between the two, all the extra height to each.
    void sheetGrowsItsGridAndDiagram_data() {
        QTest::addColumn<int>("sheet");
        QTest::addColumn<QSize>("growth");
        QTest::newRow("+X1 wider and taller") << int(TSheetId::PlusX1) << QSize(400, 300);
        QTest::newRow("-X2 taller") << int(TSheetId::MinusX2) << QSize(0, 250);
        QTest::newRow("torsion wider") << int(TSheetId::Torsion) << QSize(300, 0);
    }
    void sheetGrowsItsGridAndDiagram() {
        QFETCH(int, sheet);
        QFETCH(QSize, growth);
        TDefaultBuilding building;
        SheetWindow form(TSheetId(sheet), building.Sources(), nullptr);
        ShowAndSettle(form);
        // From a size with every control in view, so that nothing scrolls.
        const QSize start =
            form.findChild<QWidget*>("clientArea")->minimumSizeHint() + QSize(100, 20);
        form.resize(start);
        Settle();
        auto* scroll = form.findChild<QScrollArea*>("clientScroll");
        QVERIFY(scroll);
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        QVERIFY(!scroll->verticalScrollBar()->isVisible());
        QTableWidget* grid = form.Grid();
        TLoadDiagramView* diagram = form.Diagram();
        const QSize gridBefore = grid->size();
        const QSize diagramBefore = diagram->size();
        QVERIFY(diagramBefore.width() >= LoadDiagramMinimumWidth);
        QVERIFY(diagramBefore.height() >= LoadDiagramMinimumHeight);

        form.resize(start + growth);
        Settle();
        const QSize gridGrowth = grid->size() - gridBefore;
        const QSize diagramGrowth = diagram->size() - diagramBefore;
        QCOMPARE(gridGrowth.width() + diagramGrowth.width(), growth.width());
        QVERIFY(gridGrowth.width() >= growth.width() / 4);
        QVERIFY(diagramGrowth.width() >= growth.width() / 4);
        QCOMPARE(gridGrowth.height(), growth.height());
        QCOMPARE(diagramGrowth.height(), growth.height());
    }

    // Every column is as wide as its longest text, header or cell, so that a
    // total such as "13681.974" is never cut short.
    void columnsShowTheirLongestText_data() {
        QTest::addColumn<int>("sheet");
        QTest::newRow("+X1") << int(TSheetId::PlusX1);
        QTest::newRow("-X2") << int(TSheetId::MinusX2);
        QTest::newRow("torsion") << int(TSheetId::Torsion);
    }
    void columnsShowTheirLongestText() {
        QFETCH(int, sheet);
        TDefaultBuilding building;
        SheetWindow form(TSheetId(sheet), building.Sources(), nullptr);
        ShowAndSettle(form);
        QTableWidget* grid = form.Grid();
        QVERIFY(grid->rowCount() > 60);
        const QFontMetrics cells = grid->fontMetrics();
        const QFontMetrics headers = grid->horizontalHeader()->fontMetrics();
        int longest = 0;
        for (int col = 0; col < grid->columnCount(); ++col) {
            const QString header = grid->horizontalHeaderItem(col)->text();
            QVERIFY2(grid->columnWidth(col) >= headers.horizontalAdvance(header),
                     qPrintable(header));
            for (int row = 0; row < grid->rowCount(); ++row) {
                const QTableWidgetItem* item = grid->item(row, col);
                if (!item)
                    continue;
                longest = std::max<int>(longest, item->text().size());
                QVERIFY2(grid->columnWidth(col) >= cells.horizontalAdvance(item->text()),
                         qPrintable(QStringLiteral("row %1 column %2: %3")
                                        .arg(row)
                                        .arg(col)
                                        .arg(item->text())));
            }
        }
        QVERIFY(longest >= 8); // totals of several thousands, three decimals
    }
};

int main(int argc, char* argv[]) {
    return RunOnTestScreen<ResultWindowLayoutTest>(argc, argv);
}
#include "ResultWindowLayoutTest.moc"
