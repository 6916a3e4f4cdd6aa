// What the input window and its result windows say about the state of the
// building, and where the result windows go: a building opened whose
// calculation is refused has none, and nothing of the building before stays
// on show; a passing message goes with the next action; result windows open
// beside one another, and the Window menu lists and tiles them. On the
// offscreen platform the screen is 800x600, or the size TAVOREL_TEST_SCREEN
// gives ("1920x1080").

#include "buildingfile/BuildingFile.h"
#include "gui/ApplicationSetup.h"
#include "gui/InputWindow.h"
#include "gui/ResultWindows.h"
#include "gui/WindowPlacement.h"
#include "tests/gui/QtTestSupport.h"
#include "tests/gui/RecordingPrompts.h"
#include "tests/gui/TestScreen.h"
#include "tests/gui/WindowDriving.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

#include <memory>

namespace {

// The result window shown with `title`, or null.
QDialog* ShownWindow(const QString& title) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(widget))
            if (dialog->isVisible() && dialog->windowTitle() == title)
                return dialog;
    return nullptr;
}

QString Describe(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The texts of the Window menu's items, as it shows them.
QStringList WindowMenuItems(InputWindow& form) {
    auto* menu = Child<QMenu>(form, "windowMenu");
    emit menu->aboutToShow();
    QStringList items;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            items << action->text();
    return items;
}

} // namespace

class WindowStateTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QCoreApplication::setOrganizationName(QStringLiteral("Tavorel"));
        QCoreApplication::setApplicationName(QStringLiteral("Tavorel tests"));
        SetUpApplication();
    }

    // A file the calculation refuses (Nx = 0 is a number, but no frequency)
    // opened over a calculated building: the Check log, an open sheet and
    // the status bar say there is no calculation of this building, and no
    // result of the building before can be opened or saved; once the input
    // is corrected, everything shows the new building's calculation.
    void refusedFileLeavesNoResultOfTheBuildingBefore() {
        TScratchFolder dir;
        TRecordingPrompts rec;
        rec.openPath = FilePath(dir, "no-frequency.tavorel.json");
        TBuilding refused = DefaultBuilding();
        refused.Nx = 0;
        refused.Mh = 50000;
        SaveBuildingFile(refused, rec.openPath.toStdString());

        auto shown = ShownForm(rec);
        InputWindow& form = *shown;
        auto* log = Child<QTextEdit>(form, "checkLog");
        const QString logBefore = log->toPlainText();
        QVERIFY(logBefore.contains("H = 295.100 m"));
        Child<QPushButton>(form, "plusX1Button")->click();
        QDialog* sheet = ShownWindow("Wind +X1");
        QVERIFY(sheet);

        Child<QAction>(form, "openAction")->trigger();
        QCOMPARE(rec.errors.size(), 1);
        QVERIFY2(rec.errors.front().startsWith("Nx"), qPrintable(rec.errors.front()));
        QCOMPARE(form.BuildingFilePath(), rec.openPath);
        const QString noCalculation = QStringLiteral("No calculation of this building");
        QVERIFY2(log->toPlainText().startsWith(noCalculation), qPrintable(log->toPlainText()));
        QVERIFY(log->toPlainText().contains(rec.errors.front()));
        QVERIFY(!log->toPlainText().contains("H = 295.100 m"));
        const QString status = Child<QLabel>(form, "statusNotice")->text();
        QVERIFY2(status.startsWith(noCalculation) && status.contains(rec.errors.front()),
                 qPrintable(status));
        // The open sheet hides the other building's table and says why.
        auto* notice = sheet->findChild<QLabel*>("noCalculationNotice");
        QVERIFY(notice && notice->isVisible());
        QVERIFY(notice->text().startsWith(noCalculation));
        QVERIFY(!sheet->findChild<QTableWidget*>("sheetGrid")->isVisible());
        // No other window of the building before opens, and nothing is saved.
        Child<QPushButton>(form, "torsionButton")->click();
        QVERIFY(!ShownWindow("Torsion"));
        Child<QPushButton>(form, "saveAllSheetsButton")->click();
        QCOMPARE(rec.openedFiles.size(), 0);
        QCOMPARE(rec.errors.size(), 3);
        QVERIFY(rec.errors[1].startsWith(noCalculation) && rec.errors[2].startsWith(noCalculation));

        // Corrected, the building is calculated and shown everywhere.
        auto* nx = Child<QLineEdit>(form, "nxEdit");
        nx->setFocus();
        nx->selectAll();
        QTest::keyClicks(nx, "0.2");
        QTest::keyClick(&form, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(rec.errors.size(), 3);
        QVERIFY(!log->toPlainText().contains(noCalculation));
        QCOMPARE(Child<QLabel>(form, "statusNotice")->text(), QString("Calculated"));
        QVERIFY(!notice->isVisible());
        auto* grid = sheet->findChild<QTableWidget*>("sheetGrid");
        QVERIFY(grid->isVisible());
        QVERIFY(dynamic_cast<TResultWindow*>(sheet));
        QCOMPARE(form.Results().Input.Mh, 50000.0);
    }

    // A message about a refused command goes once the user does something
    // that succeeds, rather than staying over the state of the building.
    // The program's window shows before it calculates its default building,
    // then calculates it as the default window does; a building opened
    // before the window shows is not calculated a second time (a refused
    // one would tell its refusal twice).
    void startingCalculationComesOnceTheWindowShows() {
        using TStart = InputWindow::TStartingCalculation;
        TRecordingPrompts rec;
        InputWindow now(rec);
        InputWindow later(rec, nullptr, TStart::AfterShow);
        QVERIFY(!later.HasCalculation());
        later.show();
        QVERIFY(QTest::qWaitForWindowExposed(&later));
        QTRY_VERIFY(later.HasCalculation());
        QVERIFY(later.Results() == now.Results());
        QCOMPARE(Child<QTextEdit>(later, "checkLog")->toPlainText(),
                 Child<QTextEdit>(now, "checkLog")->toPlainText());

        TScratchFolder dir;
        const QString path = FilePath(dir, "no-frequency.tavorel.json");
        TBuilding refused = DefaultBuilding();
        refused.Nx = 0;
        SaveBuildingFile(refused, path.toStdString());
        InputWindow opened(rec, nullptr, TStart::AfterShow);
        QVERIFY(!opened.OpenBuildingFile(path) || !opened.HasCalculation());
        QCOMPARE(rec.errors.size(), 1);
        opened.show();
        QVERIFY(QTest::qWaitForWindowExposed(&opened));
        QTest::qWait(50);
        QCOMPARE(rec.errors.size(), 1);
        QVERIFY(!opened.HasCalculation());
    }

    // The program's icon is set once the event loop runs (the window
    // manager need not read seven pictures before it maps the window), at
    // every size shipped.
    void programIconComesOnceTheEventLoopRuns() {
        TRecordingPrompts rec;
        InputWindow form(rec, nullptr, InputWindow::TStartingCalculation::AfterShow);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_VERIFY(!QApplication::windowIcon().isNull());
        const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
        for (const int size : {16, 24, 32, 48, 64, 128, 256})
            QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
    }

    void passingMessageGoesWithTheNextAction() {
        TRecordingPrompts rec;
        auto shown = ShownForm(rec);
        InputWindow& form = *shown;
        auto* grid = Child<QTableWidget>(form, "storeyGrid");
        grid->setFocus();
        grid->setCurrentCell(0, 0); // Ground
        QTest::keyClick(grid, Qt::Key_Minus, Qt::ControlModifier);
        QVERIFY2(form.statusBar()->currentMessage().contains("cannot be deleted"),
                 qPrintable(form.statusBar()->currentMessage()));

        grid->setCurrentCell(5, 0); // a floor
        QTest::keyClick(grid, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(form.StoreyCount(), 65);
        QCOMPARE(form.statusBar()->currentMessage(), QString());

        grid->setCurrentCell(0, 0);
        QTest::keyClick(grid, Qt::Key_Minus, Qt::ControlModifier);
        QVERIFY(!form.statusBar()->currentMessage().isEmpty());
        QTest::keyClick(&form, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(form.statusBar()->currentMessage(), QString());
        QCOMPARE(Child<QLabel>(form, "statusNotice")->text(), QString("Calculated"));
    }

    // Hb kept equal to H is blank while H is (a floor height blank), and
    // the calculation then names the floor height, not Hb.
    void hbFollowingTheRoofIsBlankWhileHIs() {
        TRecordingPrompts rec;
        auto shown = ShownForm(rec);
        InputWindow& form = *shown;
        auto* h = Child<QLineEdit>(form, "heightEdit");
        auto* hb = Child<QLineEdit>(form, "hbEdit");
        QCOMPARE(hb->text(), h->text());
        auto* grid = Child<QTableWidget>(form, "storeyGrid");
        grid->setFocus();
        grid->setCurrentCell(4, 0); // floor 4's height
        QTest::keyClick(grid, Qt::Key_Delete);
        QCOMPARE(h->text(), QString());
        QCOMPARE(hb->text(), QString());
        QTest::keyClick(&form, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(rec.errors.size(), 1);
        QVERIFY2(rec.errors.front().startsWith("Storey grid, row 5 (storey 4), Floor height(m)"),
                 qPrintable(rec.errors.front()));
        // Typed again, both show the new roof level.
        grid->setFocus();
        grid->setCurrentCell(4, 0);
        QTest::keyClicks(grid, "5");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        QVERIFY(!h->text().isEmpty());
        QCOMPARE(hb->text(), h->text());
    }

    // The five sheets opened one after the other each leave the title bars
    // of those before in view, inside the screen; the Window menu lists
    // them after the input window, and Tile shares the screen between them.
    void resultWindowsOpenBesideEachOtherAndTile() {
        TRecordingPrompts rec;
        auto shown = ShownForm(rec);
        InputWindow& form = *shown;
        const QRect available = form.screen()->availableGeometry();
        const QStringList buttons = {"plusX1Button", "plusX2Button", "minusX1Button",
                                     "minusX2Button", "torsionButton"};
        const QStringList titles = {"Wind +X1", "Wind +X2", "Wind -X1", "Wind -X2", "Torsion"};
        QList<QDialog*> windows;
        for (int i = 0; i < buttons.size(); ++i) {
            Child<QPushButton>(form, buttons[i])->click();
            QApplication::processEvents();
            windows << ShownWindow(titles[i]);
            QVERIFY(windows.back());
        }
        QVERIFY2(rec.errors.isEmpty(), qPrintable(rec.errors.join('\n')));
        // At least a title bar's height between any two tops, as a usual
        // frame has it.
        const int titleBar = 24;
        for (int i = 0; i < windows.size(); ++i) {
            const QRect frame = windows[i]->frameGeometry();
            QVERIFY2(available.contains(frame),
                     qPrintable(titles[i] + ": " + Describe(frame) + " in " + Describe(available)));
            for (int j = 0; j < i; ++j) {
                const QRect before = windows[j]->frameGeometry();
                QVERIFY2(frame.top() >= before.top() + titleBar,
                         qPrintable(titles[i] + " " + Describe(frame) + " over " + titles[j] + " " +
                                    Describe(before)));
            }
        }

        QStringList expected{QStringLiteral("&1 ") + AppTitleOf(form)};
        for (int i = 0; i < titles.size(); ++i)
            expected << QStringLiteral("&%1 %2").arg(i + 2).arg(titles[i]);
        QStringList items = WindowMenuItems(form);
        QCOMPARE(items.takeFirst(), QString("&Tile Result Windows"));
        QCOMPARE(items, expected);
        // The item brings its window forward.
        auto* menu = Child<QMenu>(form, "windowMenu");
        menu->actions().at(3)->trigger(); // after Tile and the separator: +X1
        QVERIFY(QTest::qWaitForWindowActive(windows[0]));

        Child<QAction>(form, "tileWindowsAction")->trigger();
        QApplication::processEvents();
        for (int i = 0; i < windows.size(); ++i) {
            const QRect frame = windows[i]->frameGeometry();
            QVERIFY2(available.contains(frame), qPrintable(titles[i] + ": " + Describe(frame)));
            for (int j = 0; j < i; ++j)
                QVERIFY2(!frame.intersects(windows[j]->frameGeometry()),
                         qPrintable(titles[i] + " overlaps " + titles[j]));
        }
    }

    // Where a window goes beside others: a step below the lowest, kept whole
    // across and on the screen, cut in height only down to its least size.
    void cascadedFrame_data() {
        QTest::addColumn<QList<QRect>>("open");
        QTest::addColumn<QRect>("wanted");
        QTest::addColumn<QRect>("expected");
        const QRect wanted(100, 100, 400, 300);
        QTest::newRow("alone") << QList<QRect>{} << wanted << wanted;
        QTest::newRow("a step below and right of the lowest")
            << QList<QRect>{{100, 100, 400, 300}, {200, 50, 400, 300}} << wanted
            << QRect(230, 130, 400, 300);
        QTest::newRow("back left rather than narrower")
            << QList<QRect>{{580, 100, 400, 300}} << wanted << QRect(600, 130, 400, 300);
        QTest::newRow("cut in height at the bottom")
            << QList<QRect>{{100, 600, 400, 300}} << QRect(100, 100, 400, 400)
            << QRect(130, 630, 400, 370);
        QTest::newRow("too short there: where it goes alone")
            << QList<QRect>{{100, 850, 400, 300}} << wanted << wanted;
        QTest::newRow("others off the screen")
            << QList<QRect>{{-600, -600, 400, 300}} << wanted << QRect(0, 0, 400, 300);
    }
    void cascadedFrame() {
        QFETCH(QList<QRect>, open);
        QFETCH(QRect, wanted);
        QFETCH(QRect, expected);
        const QRect screen(0, 0, 1000, 1000);
        QCOMPARE(CascadedFrame(wanted, {open.begin(), open.end()}, screen, 30, QSize(200, 200)),
                 expected);
    }

  private:
    static QString AppTitleOf(InputWindow& form) {
        return form.windowTitle().remove(QStringLiteral("[*]"));
    }
};

int main(int argc, char* argv[]) {
    return RunOnTestScreen<WindowStateTest>(argc, argv);
}
#include "WindowStateTest.moc"
