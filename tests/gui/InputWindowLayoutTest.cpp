// The input window's layout: it fits its screen, every control can be scrolled
// to, nothing overlaps or is cut, and the room it grows by goes to the storey
// grid and the Check log. On the offscreen platform the screen is 800x600, or
// the size TAVOREL_TEST_SCREEN gives ("1920x1200").

#include "gui/ApplicationSetup.h"
#include "gui/InputWindow.h"
#include "gui/ScreenFit.h"
#include "gui/WindowPlacement.h"
#include "tests/gui/QtTestSupport.h"
#include "tests/gui/RecordingPrompts.h"
#include "tests/gui/TestScreen.h"
#include "tests/gui/WindowDriving.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>

#include <map>
#include <memory>

namespace {

QScrollArea* Scroll(InputWindow& form) {
    return Child<QScrollArea>(form, "clientScroll");
}

void ResizeAndSettle(InputWindow& form, QSize size) {
    form.resize(size);
    QApplication::processEvents(); // the layouts follow from the event loop
    QApplication::processEvents();
}

// The window's size with its whole client area in view, the figures beside
// the grid as on a wide screen.
QSize FullSize(InputWindow& form) {
    const QSize shown = form.size();
    ResizeAndSettle(form, QSize(4000, 3000));
    const QSize full =
        form.sizeHint() - Scroll(form)->sizeHint() + Child<QWidget>(form, "clientArea")->sizeHint();
    ResizeAndSettle(form, shown);
    return full;
}

// The controls the form places: the client area's children and its group
// boxes' children (not the parts inside a list, grid or log).
QList<QWidget*> PlacedControls(InputWindow& form) {
    QWidget* client = Child<QWidget>(form, "clientArea");
    QList<QWidget*> controls;
    for (QWidget* widget : client->findChildren<QWidget*>()) {
        QWidget* parent = widget->parentWidget();
        if (widget->isVisibleTo(&form) &&
            (parent == client || (qobject_cast<QGroupBox*>(parent) && parent->parent() == client)))
            controls << widget;
    }
    return controls;
}

QRect InClientArea(InputWindow& form, QWidget* widget) {
    QWidget* client = Child<QWidget>(form, "clientArea");
    return QRect(widget->mapTo(client, QPoint(0, 0)), widget->size());
}

// The width a control needs to show its text whole: 0 when it shows none,
// -1 when it wraps it.
int TextRoom(QWidget* widget) {
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->wordWrap() ? -1 : label->fontMetrics().horizontalAdvance(label->text());
    if (auto* button = qobject_cast<QPushButton*>(widget))
        return button->fontMetrics().horizontalAdvance(button->text()) + 8;
    if (auto* list = qobject_cast<QComboBox*>(widget))
        return list->sizeHint().width(); // its longest item
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        return group->fontMetrics().horizontalAdvance(group->title()) + 8;
    return 0;
}

// Sizes of the controls that should not change as the window grows.
std::map<QString, QSize> SteadySizes(InputWindow& form) {
    std::map<QString, QSize> sizes;
    for (QWidget* widget : PlacedControls(form)) {
        const QString name = widget->objectName();
        if (name.endsWith("Edit") || name.endsWith("List") || name.endsWith("Figure") ||
            name.endsWith("Button") || name == "buildingGroup" || name == "windClimateGroup" ||
            name == "frequencyGroup" || name == "cornerGroup")
            sizes[name] = widget->size();
    }
    return sizes;
}

} // namespace

class InputWindowLayoutTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { SetUpApplication(); }

    // On its screen (800x600 on the offscreen platform, smaller than the
    // window's full size) the window's frame lies inside the available area.
    void startingWindowLiesInsideTheScreen() {
        TRecordingPrompts rec;
        auto form = ShownForm(rec);
        const QRect available = form->screen()->availableGeometry();
        QVERIFY2(available.contains(form->frameGeometry()),
                 qPrintable(QStringLiteral("frame %1,%2 %3x%4 outside %5x%6")
                                .arg(form->frameGeometry().x())
                                .arg(form->frameGeometry().y())
                                .arg(form->frameGeometry().width())
                                .arg(form->frameGeometry().height())
                                .arg(available.width())
                                .arg(available.height())));
        // Cut short only where the screen is too small: it still uses most of it.
        const QSize full = FullSize(*form);
        QVERIFY(form->width() >= std::min(full.width(), available.width() * 3 / 4));
        QVERIFY(form->height() >= std::min(full.height(), available.height() * 3 / 4));
    }

    // Help > User Guide opens inside the screen too, at a large display scale
    // as well: its text scrolls instead.
    void userGuideLiesInsideTheScreen() {
        TRecordingPrompts rec;
        auto form = ShownForm(rec);
        Child<QAction>(*form, "userGuideAction")->trigger();
        QWidget* guide = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->findChild<QTextBrowser*>("userGuideText"))
                guide = window;
        QVERIFY(guide);
        const QRect frame = guide->frameGeometry();
        const QRect available = guide->screen()->availableGeometry();
        QVERIFY2(available.contains(frame),
                 qPrintable(QStringLiteral("frame %1,%2 %3x%4 outside %5x%6")
                                .arg(frame.x())
                                .arg(frame.y())
                                .arg(frame.width())
                                .arg(frame.height())
                                .arg(available.width())
                                .arg(available.height())));
        guide->close();
    }

    // On a screen with room for it, the window opens showing its whole client
    // area. Runs again in a child process with such a screen.
    void largeScreenShowsTheWholeWindowAtStart() {
        if (qEnvironmentVariableIsEmpty(TestScreenVariable)) {
            const TProcessRun child =
                RunProcess(PathFromQt(QCoreApplication::applicationFilePath()),
                           {"largeScreenShowsTheWholeWindowAtStart"}, {}, {},
                           {std::string(TestScreenVariable) + "=1920x1200"});
            const QByteArray output = QByteArray::fromStdString(child.Out + child.Err);
            QVERIFY2(child.Status == 0, output.constData());
            QVERIFY2(output.contains("PASS   : InputWindowLayoutTest::largeScreen"),
                     output.constData());
            return;
        }
        TRecordingPrompts rec;
        auto form = ShownForm(rec);
        const QRect available = form->screen()->availableGeometry();
        QVERIFY2(available.width() >= 1600, "not on the large screen");
        QCOMPARE(form->size(), FullSize(*form));
        QVERIFY(available.contains(form->frameGeometry()));
        // The figures in their column beside the grid.
        QWidget* grid = Child<QWidget>(*form, "storeyGrid");
        QVERIFY(Child<QWidget>(*form, "buildingFigure")->mapTo(form.get(), QPoint(0, 0)).x() >
                grid->mapTo(form.get(), QPoint(grid->width(), 0)).x());
        QScrollArea* scroll = Scroll(*form);
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        QVERIFY(!scroll->verticalScrollBar()->isVisible());
    }

    // Across the window nothing is out of view: the inputs, every column of
    // the storey grid (a tall building's, with its scroll bar), the buttons
    // and the figures lie within the view's width. A screen too narrow for
    // the figures beside the grid (1920x1080 at scale 2) has them below the
    // Output buttons.
    void nothingNeedsScrollingSideways() {
        TRecordingPrompts rec;
        auto form = ShownForm(rec);
        if (form->screen()->availableGeometry().width() < 960)
            QSKIP("a screen narrower than 1920x1080 at scale 2");
        auto* count = Child<QLineEdit>(*form, "storeyCountEdit");
        count->setFocus();
        count->selectAll();
        QTest::keyClicks(count, "198");
        QTest::keyClick(count, Qt::Key_Return);
        QApplication::processEvents();
        QCOMPARE(form->StoreyCount(), 198);

        QScrollArea* scroll = Scroll(*form);
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        const int viewWidth = scroll->viewport()->width();
        for (const char* name :
             {"breadthEdit", "mhEdit", "nyEdit", "cornerThetaEdit", "cornerRUnit", "storeyGrid",
              "checkLog", "calculateButton", "saveAllSheetsButton", "minusX2Button", "reportButton",
              "storeyLoadsButton", "buildingFigure", "loadedAreaFigure", "cornersFigure"}) {
            QWidget* widget = Child<QWidget>(*form, name);
            const int left = widget->mapTo(scroll->viewport(), QPoint(0, 0)).x();
            QVERIFY2(left >= 0 && left + widget->width() <= viewWidth,
                     qPrintable(QStringLiteral("%1 spans %2 to %3 of %4")
                                    .arg(name)
                                    .arg(left)
                                    .arg(left + widget->width())
                                    .arg(viewWidth)));
        }
        auto* grid = Child<QTableWidget>(*form, "storeyGrid");
        QVERIFY(grid->verticalScrollBar()->isVisible());
        QVERIFY(!grid->horizontalScrollBar()->isVisible());
        QVERIFY(grid->horizontalHeader()->length() <= grid->viewport()->width());
    }

    // Whatever the screen cuts off can be scrolled into view. (For a field
    // the scroll area shows only its cursor: whole controls are checked.)
    void everyControlCanBeScrolledTo_data() {
        QTest::addColumn<QString>("control");
        for (const char* name :
             {"calculateButton", "saveAllSheetsButton", "reportButton", "minusX2Button",
              "cornerGroup", "outputGroup", "cornersFigure", "loadedAreaFigureCaption"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void everyControlCanBeScrolledTo() {
        QFETCH(QString, control);
        TRecordingPrompts rec;
        auto form = ShownForm(rec);
        QScrollArea* scroll = Scroll(*form);
        QWidget* widget = Child<QWidget>(*form, control);
        scroll->ensureWidgetVisible(widget, 0, 0);
        QApplication::processEvents();
        const QRect inViewport(widget->mapTo(scroll->viewport(), QPoint(0, 0)), widget->size());
        QVERIFY2(scroll->viewport()->rect().contains(inViewport), qPrintable(control));
        QVERIFY(widget->isVisible());
    }

    // Tab moves to a control out of view and scrolls it in.
    void tabScrollsTheNextControlIntoView_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<QString>("to");
        QTest::newRow("down to the last Output button")
            << "peakAccelerationButton" << true << "reportButton";
        QTest::newRow("back to the left column")
            << "plusX1Button" << false << "saveAllSheetsButton";
    }
    void tabScrollsTheNextControlIntoView() {
        QFETCH(QString, from);
        QFETCH(bool, forward);
        QFETCH(QString, to);
        TRecordingPrompts rec;
        auto form = ShownForm(rec);
        QScrollArea* scroll = Scroll(*form);
        QWidget* target = Child<QWidget>(*form, to);
        // Start scrolled away from the target.
        QScrollBar* across = scroll->horizontalScrollBar();
        QScrollBar* down = scroll->verticalScrollBar();
        across->setValue(forward ? across->minimum() : across->maximum());
        down->setValue(forward ? down->minimum() : down->maximum());
        QApplication::processEvents();
        auto inView = [&] {
            const QRect r(target->mapTo(scroll->viewport(), QPoint(0, 0)), target->size());
            return scroll->viewport()->rect().contains(r);
        };
        QVERIFY2(!inView(), "the screen shows the whole window: nothing to scroll");

        QWidget* start = Child<QWidget>(*form, from);
        start->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(start, forward ? Qt::Key_Tab : Qt::Key_Backtab);
        QApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), target);
        QVERIFY(inView());
    }

    // Tab walks the controls in the order they had before the layouts: down
    // the left column into the grid, and along the Output buttons.
    void tabOrderIsKept_data() {
        QTest::addColumn<QStringList>("order");
        // H (computed) and the corner sizes (disabled at start) take no stop.
        QTest::newRow("left column") << QStringList{"breadthEdit",
                                                    "depthEdit",
                                                    "heightOfReductionEdit",
                                                    "hbEdit",
                                                    "hbFollowsRoofCheck",
                                                    "storeyCountEdit",
                                                    "structureTypeList",
                                                    "buildingShapeList",
                                                    "zoneTypeList",
                                                    "topographicMultiplierEdit",
                                                    "mhEdit",
                                                    "windDirectionEdit",
                                                    "returnPeriodList",
                                                    "nxEdit",
                                                    "nyEdit",
                                                    "cornerTypeList",
                                                    "storeyGrid"};
        QTest::newRow("output buttons") << QStringList{
            "saveAllSheetsButton", "plusX1Button",  "plusX2Button",           "minusX1Button",
            "minusX2Button",       "torsionButton", "peakAccelerationButton", "reportButton"};
    }
    void tabOrderIsKept() {
        QFETCH(QStringList, order);
        TRecordingPrompts rec;
        auto form = ShownForm(rec);
        Child<QWidget>(*form, order.front())->setFocus(Qt::TabFocusReason);
        for (const QString& name : order) {
            QWidget* expected = Child<QWidget>(*form, name);
            QWidget* focus = QApplication::focusWidget();
            QVERIFY2(focus == expected || expected->isAncestorOf(focus),
                     qPrintable(name + " expected, focus on " +
                                (focus ? focus->objectName() : QString("nothing"))));
            QTest::keyClick(focus, Qt::Key_Tab);
        }
    }

    // At its full size the window shows the whole client area: no scroll bars.
    void fullSizeNeedsNoScrolling() {
        TRecordingPrompts rec;
        auto form = ShownForm(rec);
        ResizeAndSettle(*form, FullSize(*form));
        QScrollArea* scroll = Scroll(*form);
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        QVERIFY(!scroll->verticalScrollBar()->isVisible());
        QCOMPARE(Child<QWidget>(*form, "clientArea")->size(), scroll->viewport()->size());
    }

    // Nothing overlaps, nothing leaves its group box or covers its title, and
    // every caption's text fits: at the start-up size (the client area at its
    // minimum, scrolled), at the full size and larger.
    void controlsNeitherOverlapNorCutTheirTexts_data() {
        QTest::addColumn<QSize>("growth"); // beyond the full size; -1: as started
        QTest::newRow("as started") << QSize(-1, -1);
        QTest::newRow("full size") << QSize(0, 0);
        QTest::newRow("larger") << QSize(400, 300);
    }
    void controlsNeitherOverlapNorCutTheirTexts() {
        QFETCH(QSize, growth);
        TRecordingPrompts rec;
        auto form = ShownForm(rec);
        // An edit shows the notice over the Check log; it must find room too.
        auto* edit = Child<QLineEdit>(*form, "windDirectionEdit");
        edit->setFocus();
        edit->selectAll();
        QApplication::clipboard()->setText("30");
        QTest::keySequence(edit, QKeySequence::Paste);
        QVERIFY(Child<QLabel>(*form, "checkNotice")->isVisibleTo(form.get()));
        if (growth.isValid())
            ResizeAndSettle(*form, FullSize(*form) + growth);
        else
            QApplication::processEvents();

        QWidget* client = Child<QWidget>(*form, "clientArea");
        QVERIFY(client->width() >= client->minimumSizeHint().width());
        QVERIFY(client->height() >= client->minimumSizeHint().height());
        const QList<QWidget*> controls = PlacedControls(*form);
        QVERIFY(controls.size() > 40);
        for (QWidget* widget : controls) {
            const QString name = widget->objectName();
            QVERIFY2(client->rect().contains(InClientArea(*form, widget)), qPrintable(name));
            if (auto* group = qobject_cast<QGroupBox*>(widget->parentWidget()))
                QVERIFY2(group->contentsRect().contains(widget->geometry()), qPrintable(name));
            const int room = TextRoom(widget);
            if (room > 0)
                QVERIFY2(widget->width() >= room, qPrintable(QStringLiteral("%1: %2 wide, needs %3")
                                                                 .arg(name)
                                                                 .arg(widget->width())
                                                                 .arg(room)));
            if (auto* label = qobject_cast<QLabel*>(widget); label && label->wordWrap())
                QVERIFY2(label->height() >= label->heightForWidth(label->width()),
                         qPrintable(name));
            QVERIFY2(widget->height() >= widget->fontMetrics().height(), qPrintable(name));
        }
        for (int i = 0; i < controls.size(); ++i)
            for (int j = i + 1; j < controls.size(); ++j) {
                QWidget* a = controls[i];
                QWidget* b = controls[j];
                if (a->isAncestorOf(b) || b->isAncestorOf(a))
                    continue;
                QVERIFY2(!InClientArea(*form, a).intersects(InClientArea(*form, b)),
                         qPrintable(a->objectName() + " overlaps " + b->objectName()));
            }
    }

    // The notice that inputs changed shows above the Check log without
    // moving it.
    void checkNoticeLeavesTheLogInPlace() {
        TRecordingPrompts rec;
        auto form = ShownForm(rec);
        auto* notice = Child<QLabel>(*form, "checkNotice");
        QWidget* log = Child<QWidget>(*form, "checkLog");
        QVERIFY(!notice->isVisibleTo(form.get()));
        const QRect before = log->geometry();
        auto* edit = Child<QLineEdit>(*form, "nxEdit");
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClicks(edit, "1");
        QApplication::processEvents();
        QVERIFY(notice->isVisibleTo(form.get()));
        QCOMPARE(log->geometry(), before);
        QVERIFY(notice->geometry().bottom() < before.top());
        QVERIFY(notice->width() >= notice->fontMetrics().horizontalAdvance(notice->text()));
    }

    // Grown beyond its full size, the window gives the extra height to the
    // storey grid and the Check log together, and the extra width to the
    // middle column; the left column's groups and fields, the buttons and
    // the figures keep their sizes.
    void growingWidensAndLengthensTheGridAndTheLog_data() {
        QTest::addColumn<QSize>("growth");
        QTest::newRow("taller") << QSize(0, 300);
        QTest::newRow("wider") << QSize(350, 0);
        QTest::newRow("both") << QSize(200, 150);
    }
    void growingWidensAndLengthensTheGridAndTheLog() {
        QFETCH(QSize, growth);
        TRecordingPrompts rec;
        auto form = ShownForm(rec);
        const QSize full = FullSize(*form);
        ResizeAndSettle(*form, full);
        QWidget* grid = Child<QWidget>(*form, "storeyGrid");
        QWidget* log = Child<QWidget>(*form, "checkLog");
        const QSize gridBefore = grid->size();
        const QSize logBefore = log->size();
        const std::map<QString, QSize> steadyBefore = SteadySizes(*form);

        ResizeAndSettle(*form, full + growth);
        QCOMPARE(form->size(), full + growth);
        const QSize gridGrowth = grid->size() - gridBefore;
        const QSize logGrowth = log->size() - logBefore;
        // All the extra height, shared between the two.
        QCOMPARE(gridGrowth.height() + logGrowth.height(), growth.height());
        QVERIFY(gridGrowth.height() >= growth.height() / 4);
        QVERIFY(logGrowth.height() >= growth.height() / 4);
        QCOMPARE(gridGrowth.width(), growth.width());
        QCOMPARE(logGrowth.width(), growth.width());
        const std::map<QString, QSize> steadyAfter = SteadySizes(*form);
        QVERIFY(steadyBefore.size() > 30);
        for (const auto& [name, size] : steadyBefore) {
            QVERIFY2(steadyAfter.count(name), qPrintable(name));
            QVERIFY2(steadyAfter.at(name) == size, qPrintable(name));
        }
        QVERIFY(!Scroll(*form)->verticalScrollBar()->isVisible());
    }

    // The sizing at start on screens of every kind: the window as large as
    // it wants when there is room, else cut to the screen; the frame always
    // inside the available area and centred in it.
    void fittingToAScreen_data() {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QSize>("wanted");
        QTest::addColumn<bool>("cut");
        const QSize form(1186, 719);
        QTest::newRow("large screen") << QRect(0, 0, 2560, 1400) << form << false;
        QTest::newRow("small window") << QRect(0, 0, 1366, 728) << QSize(640, 400) << false;
        QTest::newRow("1366x768 with a panel") << QRect(0, 0, 1366, 728) << form << true;
        QTest::newRow("1920x1080 at scale 2") << QRect(0, 0, 960, 540) << form << true;
        QTest::newRow("second screen, right") << QRect(1920, 0, 1280, 800) << form << false;
        QTest::newRow("panel on top, left screen") << QRect(-1280, 32, 1280, 992) << form << false;
        QTest::newRow("tiny") << QRect(0, 0, 640, 480) << form << true;
    }
    void fittingToAScreen() {
        QFETCH(QRect, available);
        QFETCH(QSize, wanted);
        QFETCH(bool, cut);
        QWidget window;
        FitWindowOnScreen(window, wanted, available);
        const QSize frame = QSize(0, 0) - ClientSizeOfOuter(QSize(0, 0));
        const QRect outer(window.pos(), window.size() + frame);
        QVERIFY2(available.contains(outer), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                           .arg(outer.x())
                                                           .arg(outer.y())
                                                           .arg(outer.width())
                                                           .arg(outer.height())));
        if (cut) {
            QVERIFY(window.width() < wanted.width() || window.height() < wanted.height());
            // The screen is used, with only a margin left.
            QVERIFY(outer.width() >= std::min(wanted.width(), available.width() - 40));
            QVERIFY(outer.height() >= available.height() - 40);
        } else {
            QCOMPARE(window.size(), wanted);
        }
        QVERIFY(qAbs((outer.left() - available.left()) - (available.right() - outer.right())) <= 1);
        QVERIFY(qAbs((outer.top() - available.top()) - (available.bottom() - outer.bottom())) <= 1);
    }

    // Cut in height only, the window takes a scroll bar's width more, so
    // that it need not scroll sideways as well.
    void cutInHeightMakesRoomForTheScrollBar() {
        QWidget window;
        const QSize wanted(700, 900);
        FitWindowOnScreen(window, wanted, QRect(0, 0, 1280, 600));
        QVERIFY(window.height() < wanted.height());
        QCOMPARE(window.width(),
                 wanted.width() +
                     window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &window));
    }
};

int main(int argc, char* argv[]) {
    return RunOnTestScreen<InputWindowLayoutTest>(argc, argv);
}
#include "InputWindowLayoutTest.moc"
