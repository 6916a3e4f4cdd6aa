// The input window driven as a user drives it: keystrokes into its fields and
// grid, list choices, button clicks, clipboard and file commands.

#include "gui/InputWindow.h"
#include "buildingfile/BuildingFile.h"
#include "engine/CheckAndCalculate.h"
#include "engine/CheckLogLines.h"
#include "engine/InputTexts.h"
#include "gui/ApplicationSetup.h"
#include "gui/ReportWindow.h"
#include "gui/SheetWindow.h"
#include "tests/gui/QtTestSupport.h"
#include "tests/gui/RecordingPrompts.h"
#include "tests/gui/WindowDriving.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextEdit>
#include <QWheelEvent>

#include <memory>

namespace {

using TRecorder = TRecordingPrompts;

QString Cell(InputWindow& form, int col, int row) {
    const TInputTexts texts = form.ReadInputTexts();
    if (row < 0 || row >= static_cast<int>(texts.Grid.size()) || col < 0 ||
        col >= StoreyGridColumns)
        return {};
    return QString::fromStdString(texts.Grid[row][col]);
}

// Rows as the calculation numbers them: headers, Ground to Roof, and the
// spare row; the table itself shows Ground to Roof only.
int GridRows(InputWindow& form) {
    return Child<QTableWidget>(form, "storeyGrid")->rowCount() + 2;
}

// Columns 1..5 of rows 1..N+3, as the user sees them.
QStringList DataCells(InputWindow& form) {
    QStringList cells;
    for (int row = 1; row < GridRows(form); ++row)
        for (int col = 1; col <= 5; ++col)
            cells << Cell(form, col, row);
    return cells;
}

// Makes a grid cell current and types into it, as into a spreadsheet.
void TypeIntoCell(InputWindow& form, int col, int row, const QString& text) {
    auto* grid = Child<QTableWidget>(form, "storeyGrid");
    grid->setFocus();
    grid->setCurrentCell(row - 1, col - 1);
    // The first key opens the cell's editor; the rest go to the editor.
    if (text.isEmpty()) {
        QTest::keyClick(grid, Qt::Key_Delete);
        return;
    }
    QTest::keyClicks(grid, text.left(1));
    // The current cell's editor: one closed before may still await deletion.
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
    if (!editor)
        qFatal("typing into the grid opened no editor");
    QTest::keyClicks(editor, text.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the editor commits from the event loop
}

// Replaces a field's whole text in one edit: select all, then paste.
void ReplaceText(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Delete);
    } else {
        QApplication::clipboard()->setText(text);
        QTest::keySequence(edit, QKeySequence::Paste);
    }
}

QString StatusNoticeText(InputWindow& form) {
    return Child<QLabel>(form, "statusNotice")->text();
}

bool StatusNoticeIsRed(InputWindow& form) {
    return Child<QLabel>(form, "statusNotice")->palette().color(QPalette::WindowText) ==
           QColor(255, 0, 0);
}

// Warnings about item editors that Qt writes to stderr while a test drives
// the window.
QStringList RecordedWarnings;
void RecordWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if ((type == QtWarningMsg || type == QtCriticalMsg) && message.contains("editor"))
        RecordedWarnings << message;
}

} // namespace

class InputWindowTest : public QObject {
    Q_OBJECT
  private slots:
    // As the program's main does.
    void initTestCase() {
        // Settings need a name to be kept under (Windows keeps none without);
        // the tests' own, away from the program's.
        QCoreApplication::setOrganizationName(QStringLiteral("Tavorel"));
        QCoreApplication::setApplicationName(QStringLiteral("Tavorel tests"));
        SetUpApplication();
    }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void startUpShowsTheDefaultBuildingCalculated() {
        TRecorder rec;
        auto shown = ShownForm(rec);
        InputWindow& form = *shown;
        QVERIFY2(rec.errors.isEmpty(), qPrintable(rec.errors.join('\n')));

        // The Check log is the engine's log of the default building, line by
        // line in its colour and weight.
        TTextSource defaults(DefaultInputTexts());
        TDesignResults expectedResults{};
        TCheckLogLines expected;
        CheckAndCalculate(expectedResults, defaults, expected, '.');
        QTextDocument* log = Child<QTextEdit>(form, "checkLog")->document();
        QCOMPARE(log->blockCount(), static_cast<int>(expected.Lines().size()));
        for (int i = 0; i < log->blockCount(); ++i) {
            const QTextBlock block = log->findBlockByNumber(i);
            const TCheckLogLine& line = expected.Lines()[i];
            QCOMPARE(block.text(), QString::fromStdString(line.Text));
            const QTextCharFormat format = block.begin().fragment().charFormat();
            const QColor colour = line.Colour == TLogColour::Red     ? QColor(255, 0, 0)
                                  : line.Colour == TLogColour::Green ? QColor(0, 128, 0)
                                                                     : QColor();
            if (colour.isValid())
                QCOMPARE(format.foreground().color(), colour);
            else
                QCOMPARE(format.foreground().style(), Qt::NoBrush);
            QCOMPARE(format.fontWeight() == QFont::Bold, line.Bold);
        }
        QVERIFY(form.Results() == expectedResults);

        QCOMPARE(GridRows(form), 70);
        QCOMPARE(Cell(form, 0, 0), QString("Storey"));
        QCOMPARE(Cell(form, 1, 0), QString("Floor height(m)"));
        QCOMPARE(Cell(form, 0, 1), QString("Ground"));
        QCOMPARE(Cell(form, 0, 67), QString("66"));
        QCOMPARE(Cell(form, 0, 68), QString("Roof"));
        QCOMPARE(Cell(form, 0, 69), QString(" "));
        QCOMPARE(Cell(form, 4, 68), QString("295.100"));
        QCOMPARE(Child<QLineEdit>(form, "heightEdit")->text(), QString("295.100"));
        QCOMPARE(Child<QComboBox>(form, "structureTypeList")->currentText(),
                 QString("Steel/Concrete"));
        for (const char* edit : {"cornerWEdit", "cornerThetaEdit", "cornerREdit"})
            QVERIFY(!Child<QLineEdit>(form, edit)->isEnabled());
        QCOMPARE(form.ReadInputTexts().Choices[int(TChoice::CornerType)], 0);
        QCOMPARE(form.windowTitle(), QString("Tavorel[*]"));
        QVERIFY(!form.isWindowModified());
        QVERIFY(!form.InputsChangedSinceCalculation());
    }

    void hintsSitOnTheCaptionLabels() {
        TRecorder rec;
        auto shown = ShownForm(rec);
        InputWindow& form = *shown;
        auto* label = Child<QLabel>(form, "heightLabel");
        QCOMPARE(label->toolTip(),
                 QString("Height of building structure(up to the top roof) above ground "
                         "level for the approaching wind direction under consideration."));
        QCOMPARE(label->toolTipDuration(), 60000);
        QCOMPARE(label->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, label), 800);
        // H is a result: read-only, and its hint says where it comes from.
        auto* height = Child<QLineEdit>(form, "heightEdit");
        QVERIFY(height->isReadOnly());
        QVERIFY(height->toolTip().contains("storey grid"));
        // Every other input carries its caption's hint itself, lists included.
        for (const char* input :
             {"breadthEdit", "depthEdit", "heightOfReductionEdit", "hbEdit", "storeyCountEdit",
              "structureTypeList", "buildingShapeList", "zoneTypeList", "topographicMultiplierEdit",
              "mhEdit", "windDirectionEdit", "returnPeriodList", "nxEdit", "nyEdit",
              "cornerTypeList", "cornerWEdit", "cornerThetaEdit", "cornerREdit"}) {
            auto* widget = Child<QWidget>(form, input);
            QVERIFY2(!widget->toolTip().isEmpty(), input);
            QCOMPARE(widget->toolTipDuration(), 60000);
        }
        QCOMPARE(Child<QLineEdit>(form, "nxEdit")->toolTip(),
                 Child<QLabel>(form, "nxLabel")->toolTip());
        // A figure a hint names is on screen under that number, and each number once.
        QStringList captions;
        for (const char* name : {"buildingFigureCaption", "loadedAreaFigureCaption",
                                 "windCasesFigureCaption", "cornersFigureCaption"})
            captions << Child<QLabel>(form, name)->text();
        QCOMPARE(captions, (QStringList{"Figure 1", "Figure 2", "Figure 3", "Figure 4"}));
        const QRegularExpression named("[Ff]igure (\\d+)");
        for (QWidget* widget : form.findChildren<QWidget*>()) {
            auto match = named.globalMatch(widget->toolTip());
            while (match.hasNext())
                QVERIFY2(captions.contains("Figure " + match.next().captured(1)),
                         qPrintable(widget->toolTip()));
        }
    }

    // Deleting the count and typing another passes through several counts;
    // none of them may lose what the user typed into the grid.
    // The count applies only when confirmed; changing it never loses what the
    // user typed into the grid, and the status bar says when rows come back.
    void storeyCountChangesKeepEveryTypedCell() {
        TRecorder rec;
        auto shown = ShownForm(rec);
        InputWindow& form = *shown;
        TypeIntoCell(form, 2, 41, "12.5"); // B of floor 40
        QCOMPARE(Cell(form, 2, 41), QString("12.5"));
        const QStringList before = DataCells(form);

        auto* count = Child<QLineEdit>(form, "storeyCountEdit");
        count->setFocus();
        count->end(false);
        QTest::keyClick(count, Qt::Key_Backspace); // "6", not yet confirmed
        QCOMPARE(GridRows(form), 70);
        QCOMPARE(StatusNoticeText(form), QString("Press Enter to apply the storey count."));
        QTest::keyClick(count, Qt::Key_Return);
        QCOMPARE(GridRows(form), 10);
        QCOMPARE(form.StoreyCount(), 6);
        QCOMPARE(Cell(form, 0, 8), QString("Roof"));
        QCOMPARE(Cell(form, 1, 8), QString("0.000")); // the Roof's own cells moved with it
        // Z and Ze were computed for other levels: not shown until calculated.
        QVERIFY(Cell(form, 4, 8).isEmpty());
        QCOMPARE(Cell(form, 0, 9), QString(" "));
        for (int col = 1; col <= 5; ++col)
            QVERIFY(Cell(form, col, 9).isEmpty());

        QTest::keyClick(count, Qt::Key_Backspace); // "": named in the status bar, no box
        QCOMPARE(GridRows(form), 10);
        QCOMPARE(StatusNoticeText(form), QString("Storey: '' is not a valid integer value"));
        QTest::keyClicks(count, "66");
        QCOMPARE(GridRows(form), 10); // typing passes through 6 and changes nothing
        QVERIFY(form.statusBar()->currentMessage().isEmpty());
        QTest::keyClick(count, Qt::Key_Return);
        QCOMPARE(GridRows(form), 70);
        QCOMPARE(DataCells(form), before);
        QVERIFY(form.statusBar()->currentMessage().contains("Storeys 7 to 66 come back"));
        QVERIFY(rec.errors.isEmpty());

        // An arrow key is a step, applied at once.
        QTest::keyClick(count, Qt::Key_Down);
        QCOMPARE(count->text(), QString("65"));
        QCOMPARE(GridRows(form), 69);
        QTest::keyClick(count, Qt::Key_Up);
        QCOMPARE(GridRows(form), 70);
        QCOMPARE(DataCells(form), before);
    }

    // Typing "500" or "4a" and confirming leaves the count in force, not a
    // count passed through while typing.
    void storeyCountTypedPastTheRangeKeepsTheCountInForce_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("500") << "500"
                             << "Storey: the number of storeys must lie between 1 and 198";
        QTest::newRow("4a") << "4a"
                            << "Storey: '4a' is not a valid integer value";
    }
    void storeyCountTypedPastTheRangeKeepsTheCountInForce() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        TRecorder rec;
        auto shown = ShownForm(rec);
        InputWindow& form = *shown;
        auto* count = Child<QLineEdit>(form, "storeyCountEdit");
        count->setFocus();
        count->selectAll();
        QTest::keyClicks(count, typed); // one key at a time, through "5", "50" or "4"
        QCOMPARE(GridRows(form), 70);
        QTest::keyClick(count, Qt::Key_Return);
        QCOMPARE(rec.errors, QStringList{message});
        QCOMPARE(form.StoreyCount(), 66);
        QCOMPARE(GridRows(form), 70);
        QCOMPARE(count->text(), QString("66"));
    }

    // Rows hidden by a smaller count belong to the building in the window:
    // opening another building forgets them.
    void openingABuildingForgetsHiddenRows() {
        TRecorder rec;
        auto shown = ShownForm(rec);
        InputWindow& form = *shown;
        TScratchFolder dir;
        TBuilding small = DefaultBuilding();
        small.Levels.erase(small.Levels.begin() + 11, small.Levels.end() - 1); // 10 storeys
        small.Height = RoofLevel(small.Levels);
        rec.openPath = FilePath(dir, "small.tavorel.json");
        SaveBuildingFile(small, rec.openPath.toStdString());
        QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(form.StoreyCount(), 10);
        auto* count = Child<QLineEdit>(form, "storeyCountEdit");
        ReplaceText(count, "20");
        QTest::keyClick(count, Qt::Key_Return);
        QCOMPARE(GridRows(form), 24);
        for (int row = 12; row <= 21; ++row) // floors 11..20 of the default building stay gone
            for (int col = 1; col <= 3; ++col)
                QVERIFY2(Cell(form, col, row).isEmpty(), qPrintable(Cell(form, col, row)));
        QVERIFY(form.statusBar()->currentMessage().isEmpty());
    }

    // A sheet never mixes two buildings: the default tower, then 10 storeys
    // calculated, then 66 typed without a calculation: the sheet shows the
    // 10 storeys calculated, whole, and says the inputs changed.
    void sheetShowsOnlyTheLastCalculation() {
        TRecorder rec;
        auto shown = ShownForm(rec);
        InputWindow& form = *shown;
        auto* count = Child<QLineEdit>(form, "storeyCountEdit");
        ReplaceText(count, "10");
        ReplaceText(Child<QLineEdit>(form, "hbEdit"), "57"); // the new roof level
        QTest::mouseClick(Child<QPushButton>(form, "calculateButton"), Qt::LeftButton);
        QCOMPARE(form.Results().Input.StoreyCount, 10);
        ReplaceText(count, "66");
        QTest::keyClick(count, Qt::Key_Return);
        QVERIFY(form.InputsChangedSinceCalculation());

        const auto sheet = CreateResultWindow(TResultWindowId::PlusX1, form.ResultSources(), &form);
        const TSheetTable table = static_cast<SheetWindow&>(*sheet).Table();
        QCOMPARE(int(table.size()), 14);
        QCOMPARE(table[11][0], std::string("10"));
        QCOMPARE(table[12][0], std::string("Roof"));
        QVERIFY(table == BuildSheetTable(form.Calculation(), TSheetId::PlusX1));
        for (int row = 1; row <= 13; ++row)
            QVERIFY(!table[row][10].empty());
        QVERIFY(sheet->findChild<QLabel*>("inputsChangedNotice")->isVisibleTo(sheet.get()));

        // The report is the last calculation's, whole, with the notice.
        const auto report =
            CreateResultWindow(TResultWindowId::Report, form.ResultSources(), &form);
        QVERIFY(static_cast<ReportWindow&>(*report).Text().contains("  Storey: 10\n"));
        QVERIFY(report->findChild<QLabel*>("inputsChangedNotice")->isVisibleTo(report.get()));
        QVERIFY(rec.errors.isEmpty());
    }

    // The keyboard as in a spreadsheet: Enter moves down a row, Tab leaves the
    // grid after its last cell, Ctrl+Return calculates from anywhere.
    void keyboardMovesThroughTheGridAndCalculates() {
        TRecorder rec;
        auto shown = ShownForm(rec);
        InputWindow& form = *shown;
        auto* grid = Child<QTableWidget>(form, "storeyGrid");
        TypeIntoCell(form, 2, 5, "40");
        QCOMPARE(grid->currentRow() + 1, 6); // the row below the one typed into
        QCOMPARE(grid->currentColumn() + 1, 2);
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->currentRow() + 1, 7);

        grid->setCurrentCell(grid->rowCount() - 1, 2); // D of the Roof: the last typed cell
        QTest::keyClick(grid, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != grid);
        QVERIFY(!grid->isAncestorOf(QApplication::focusWidget()));
        grid->setFocus();
        grid->setCurrentCell(0, 0);
        QTest::keyClick(grid, Qt::Key_Backtab);
        QVERIFY(QApplication::focusWidget() != grid);

        QVERIFY(form.InputsChangedSinceCalculation());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(!form.InputsChangedSinceCalculation());
        QCOMPARE(form.Results().Profile.B[5], 40.0);
        QVERIFY(rec.errors.isEmpty());
    }

    // Ordinary editing writes nothing to stderr: a cell confirmed with Enter
    // is committed by its own editor once, and the grid moves down after.
    void gridEditingWarnsOfNothing() {
        TRecorder rec;
        auto shown = ShownForm(rec);
        InputWindow& form = *shown;
        auto* grid = Child<QTableWidget>(form, "storeyGrid");
        RecordedWarnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(RecordWarning);
        TypeIntoCell(form, 1, 3, "4.2");
        TypeIntoCell(form, 2, 4, "40");
        TypeIntoCell(form, 3, 5, "35");
        QTest::keyClicks(grid, "3"); // typing on in the cell the grid moved to
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::mouseClick(Child<QPushButton>(form, "calculateButton"), Qt::LeftButton);
        qInstallMessageHandler(previous);
        QVERIFY2(RecordedWarnings.isEmpty(), qPrintable(RecordedWarnings.join('\n')));
        QCOMPARE(Cell(form, 1, 3), QString("4.2"));
        QCOMPARE(Cell(form, 2, 4), QString("40"));
        QCOMPARE(Cell(form, 3, 5), QString("35"));
        QCOMPARE(Cell(form, 3, 6), QString("3"));
        QCOMPARE(form.Results().Profile.D[5], 35.0);
        QVERIFY(rec.errors.isEmpty());
    }

    // The row labels are whole in the bold type a header gives its current
    // row, "Ground" the widest of them.
    void rowLabelsFitInBold() {
        TRecorder rec;
        auto shown = ShownForm(rec);
        InputWindow& form = *shown;
        QHeaderView* side = Child<QTableWidget>(form, "storeyGrid")->verticalHeader();
        QFont bold = side->font();
        bold.setBold(true);
        const int margins = 2 * side->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, side);
        for (const QString label : {"Ground", "Roof", "66"})
            QVERIFY2(side->width() >= QFontMetrics(bold).horizontalAdvance(label) + margins,
                     qPrintable(QStringLiteral("%1 in %2 px").arg(label).arg(side->width())));
    }

    // File ▸ New, Open Recent, where the dialogs start, and the status bar's
    // file and calculation state.
    void fileMenuAndStatusBar() {
        TRecorder rec;
        auto shown = ShownForm(rec);
        InputWindow& form = *shown;
        auto* fileStatus = Child<QLabel>(form, "fileStatus");
        QCOMPARE(fileStatus->text(), QString("New building"));
        QCOMPARE(StatusNoticeText(form), QString("Calculated"));

        TScratchFolder dir;
        rec.savePath = FilePath(dir, "tower.tavorel.json");
        ReplaceText(Child<QLineEdit>(form, "mhEdit"), "50000");
        QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(fileStatus->text().endsWith("tower.tavorel.json"));
        QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(rec.openFolder, QFileInfo(rec.savePath).absolutePath());

        // A refused calculation is named in the status bar.
        ReplaceText(Child<QLineEdit>(form, "nxEdit"), "0");
        QTest::mouseClick(Child<QPushButton>(form, "calculateButton"), Qt::LeftButton);
        QCOMPARE(StatusNoticeText(form),
                 QString("Refused: Nx: must be at least 1/1800 Hz (0.000556 Hz)"));

        // New: the default building again, after asking about the changes.
        rec.saveChangesAnswer = TSaveChangesAnswer::Discard;
        QTest::keyClick(&form, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(rec.saveChangesAsked, 1);
        QCOMPARE(fileStatus->text(), QString("New building"));
        QCOMPARE(Child<QLineEdit>(form, "mhEdit")->text(), QString("60396.5"));
        QCOMPARE(form.Results().Input.Mh, 60396.5);
        QVERIFY(!form.isWindowModified());

        // The file saved is first among the recent ones and opens from there.
        auto* recent = form.findChild<QMenu*>("recentMenu");
        QVERIFY(recent && !recent->actions().isEmpty());
        QVERIFY(recent->actions().front()->text().contains("tower.tavorel.json"));
        recent->actions().front()->trigger();
        QCOMPARE(form.Results().Input.Mh, 50000.0);
        QVERIFY(rec.errors.size() == 1); // the refusal above, nothing since
    }

    // The grid as a small spreadsheet: storeys inserted and deleted, a long
    // block adding storeys after asking, a header row refused, Z and Ze
    // computed only; every such edit undone and redone.
    void gridEditsUndoAndRedo() {
        TRecorder rec;
        auto shown = ShownForm(rec);
        InputWindow& form = *shown;
        auto* grid = Child<QTableWidget>(form, "storeyGrid");
        auto* count = Child<QLineEdit>(form, "storeyCountEdit");
        auto* undo = form.findChild<QAction*>("undoAction");
        auto* redo = form.findChild<QAction*>("redoAction");
        QVERIFY(undo && redo);
        ReplaceText(count, "10");
        QTest::keyClick(count, Qt::Key_Return);
        const QStringList ten = DataCells(form);

        // 15 rows pasted at Ground into 12 rows: 3 storeys more after the question.
        grid->setFocus();
        grid->setCurrentCell(0, 0);
        QStringList block;
        for (int i = 1; i <= 15; ++i)
            block << QString("3.%1\t2%1").arg(i % 10);
        QApplication::clipboard()->setText(block.join('\n'));
        QTest::keySequence(grid, QKeySequence::Paste);
        QCOMPARE(rec.questions.size(), 1);
        QVERIFY(rec.questions.front().contains("Add 3 storeys"));
        QCOMPARE(form.StoreyCount(), 13);
        QCOMPARE(count->text(), QString("13"));
        QCOMPARE(Cell(form, 1, 15), QString("3.5")); // the block's last row, on the Roof
        const QStringList pasted = DataCells(form);
        undo->trigger();
        QCOMPARE(form.StoreyCount(), 10);
        QCOMPARE(DataCells(form), ten);
        redo->trigger();
        QCOMPARE(DataCells(form), pasted);
        QCOMPARE(count->text(), QString("13"));

        // An inserted storey goes above the current one, renumbers the rows
        // and counts; undo takes it out.
        grid->setFocus();
        grid->setCurrentCell(3, 1);              // floor 3
        const QString floor3 = Cell(form, 1, 4); // rows count from Ground, 1
        const QString floor4 = Cell(form, 1, 5);
        QTest::keyClick(grid, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(form.StoreyCount(), 14);
        QCOMPARE(Cell(form, 1, 4), floor3); // floor 3 stays
        QCOMPARE(Cell(form, 0, 5), QString("4"));
        QVERIFY(Cell(form, 1, 5).isEmpty()); // the new floor 4, empty
        QCOMPARE(Cell(form, 1, 6), floor4);  // the old floor 4, now floor 5
        QCOMPARE(grid->currentRow(), 4);     // the new floor is the current one
        const QStringList inserted = DataCells(form);
        undo->trigger();
        QCOMPARE(DataCells(form), pasted);
        redo->trigger();
        QCOMPARE(DataCells(form), inserted);
        QTest::keyClick(grid, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(form.StoreyCount(), 13);
        QCOMPARE(DataCells(form), pasted);

        // A storey-count change is one step too.
        ReplaceText(count, "20");
        QTest::keyClick(count, Qt::Key_Return);
        QCOMPARE(form.StoreyCount(), 20);
        undo->trigger();
        QCOMPARE(form.StoreyCount(), 13);
        QCOMPARE(DataCells(form), pasted);

        // A header row is refused whole, naming its first text.
        grid->setFocus();
        grid->setCurrentCell(0, 0);
        QApplication::clipboard()->setText("Floor height(m)\tB(m)\n3.0\t20");
        QTest::keySequence(grid, QKeySequence::Paste);
        QCOMPARE(rec.errors, QStringList{"Paste refused: the block's row 1, column 1 holds "
                                         "'Floor height(m)', which is not a number."});
        QCOMPARE(DataCells(form), pasted);

        // Z and Ze are the calculation's: not editable.
        QVERIFY(!(grid->item(2, 3)->flags() & Qt::ItemIsEditable));
        QVERIFY(grid->item(2, 0)->flags() & Qt::ItemIsEditable);
    }

    // Result windows stay open beside the input window: two sheets at once
    // both refresh after a calculation and show the notice after an edit.
    void resultWindowsStayOpenAndRefresh() {
        TRecorder rec;
        auto shown = ShownForm(rec);
        InputWindow& form = *shown;
        QTest::mouseClick(Child<QPushButton>(form, "plusX1Button"), Qt::LeftButton);
        QTest::mouseClick(Child<QPushButton>(form, "torsionButton"), Qt::LeftButton);
        QList<SheetWindow*> sheets;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* sheet = dynamic_cast<SheetWindow*>(window); sheet && sheet->isVisible())
                sheets << sheet;
        QCOMPARE(sheets.size(), 2);
        QVERIFY(form.isVisible());

        ReplaceText(Child<QLineEdit>(form, "mhEdit"), "50000");
        for (SheetWindow* sheet : sheets) {
            QVERIFY(sheet->InputsChanged());
            QVERIFY(sheet->findChild<QLabel*>("inputsChangedNotice")->isVisibleTo(sheet));
        }
        ReplaceText(Child<QLineEdit>(form, "depthEdit"), "40");
        QTest::keyClick(&form, Qt::Key_Return, Qt::ControlModifier);
        for (SheetWindow* sheet : sheets) {
            QVERIFY(!sheet->InputsChanged());
            QVERIFY(sheet->Table() == BuildSheetTable(form.Calculation(), sheet->Sheet()));
        }
        // The same button brings the open window forward rather than a second one.
        QTest::mouseClick(Child<QPushButton>(form, "plusX1Button"), Qt::LeftButton);
        int open = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            open += dynamic_cast<SheetWindow*>(window) && window->isVisible() ? 1 : 0;
        QCOMPARE(open, 2);
        QVERIFY(rec.errors.isEmpty());
        form.close();
        for (SheetWindow* sheet : sheets)
            QVERIFY(!sheet->isVisible());
    }

    // Help: a user guide shipped with the program, and the About box.
    void helpMenuShowsTheGuideAndAbout() {
        TRecorder rec;
        auto shown = ShownForm(rec);
        InputWindow& form = *shown;
        form.findChild<QAction*>("userGuideAction")->trigger();
        QCOMPARE(rec.shownWindows, QStringList{"Tavorel User Guide"});
        QTextBrowser* guide = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* text = window->findChild<QTextBrowser*>("userGuideText"))
                guide = text;
        QVERIFY(guide);
        QVERIFY(guide->toPlainText().contains("Ctrl+Shift+Z"));
        form.findChild<QAction*>("aboutAction")->trigger();
        QCOMPARE(rec.information.size(), 1);
        for (const char* part :
             {"Tavorel", "Code of Practice on Wind Effects in Hong Kong, 2019", "Licence"})
            QVERIFY2(rec.information.front().contains(part), part);
        QVERIFY(rec.errors.isEmpty());
    }

    void storeyCountOutsideItsRangeIsRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString range = "Storey: the number of storeys must lie between 1 and 198";
        QTest::newRow("zero") << "0" << range;
        QTest::newRow("above 198") << "199" << range;
        QTest::newRow("negative") << "-3" << range;
        QTest::newRow("not a number") << "abc"
                                      << "Storey: 'abc' is not a valid integer value";
        QTest::newRow("empty") << ""
                               << "Storey: '' is not a valid integer value";
    }
    void storeyCountOutsideItsRangeIsRefused() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        TRecorder rec;
        auto shown = ShownForm(rec);
        InputWindow& form = *shown;
        const QStringList before = DataCells(form);
        auto* count = Child<QLineEdit>(form, "storeyCountEdit");
        ReplaceText(count, typed);
        QVERIFY(rec.errors.isEmpty()); // no box while the field is being typed into
        QTest::keyClick(count, Qt::Key_Return);
        QCOMPARE(rec.errors, QStringList{message});
        QCOMPARE(form.StoreyCount(), 66);
        QCOMPARE(count->text(), QString("66"));
        QCOMPARE(DataCells(form), before);
    }

    void cornerTypeEnablesItsDimensions_data() {
        QTest::addColumn<int>("startItem");
        QTest::addColumn<QString>("action"); // an item to choose, or "type:<text>"
        QTest::addColumn<int>("cornerType");
        QTest::addColumn<QList<bool>>("enabled"); // w, theta, r
        QTest::newRow("cut-outs") << 0 << "Cut-outs" << 1 << QList<bool>{true, true, false};
        QTest::newRow("rounded after cut-outs")
            << 1 << "Rounded" << 2 << QList<bool>{false, false, true};
        QTest::newRow("no after rounded") << 2 << "No" << 0 << QList<bool>{false, false, false};
        QTest::newRow("typed name of an item")
            << 0 << "type:rounded" << 2 << QList<bool>{false, false, true};
        QTest::newRow("typed text keeps the enabling")
            << 1 << "type:Chamfered" << -1 << QList<bool>{true, true, false};
    }
    void cornerTypeEnablesItsDimensions() {
        QFETCH(int, startItem);
        QFETCH(QString, action);
        QFETCH(int, cornerType);
        QFETCH(QList<bool>, enabled);
        TRecorder rec;
        auto shown = ShownForm(rec);
        InputWindow& form = *shown;
        auto* list = Child<QComboBox>(form, "cornerTypeList");
        list->setCurrentIndex(startItem);
        QLineEdit* edits[] = {Child<QLineEdit>(form, "cornerWEdit"),
                              Child<QLineEdit>(form, "cornerThetaEdit"),
                              Child<QLineEdit>(form, "cornerREdit")};
        const TField fields[] = {TField::CornerW, TField::CornerTheta, TField::CornerR};
        for (int i = 0; i < 3; ++i)
            form.Model().SetFieldText(fields[i], QString("%1.5").arg(i + 1).toStdString());

        if (action.startsWith("type:")) {
            list->setFocus();
            list->lineEdit()->selectAll();
            list->setCompleter(nullptr); // the text exactly as typed
            QTest::keyClicks(list->lineEdit(), action.mid(5));
        } else {
            list->setCurrentIndex(list->findText(action));
        }
        QCOMPARE(form.ReadInputTexts().Choices[int(TChoice::CornerType)], cornerType);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(edits[i]->isEnabled(), enabled[i]);
            QCOMPARE(edits[i]->text(), QString("%1.5").arg(i + 1));
        }
    }

    void badInputStopsTheCalculationWithItsMessage_data() {
        QTest::addColumn<QString>("control"); // a field name, or a grid cell "col,row"
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("letters in B") << "breadthEdit"
                                      << "abc"
                                      << "Breadth (B): 'abc' is not a valid floating point value";
        QTest::newRow("empty Ny") << "nyEdit"
                                  << ""
                                  << "Ny: '' is not a valid floating point value";
        QTest::newRow("comma in a point locale")
            << "1,10"
            << "4,2"
            << "Storey grid, row 10 (storey 9), Floor height(m): '4,2' is not a valid floating "
               "point value";
        QTest::newRow("zero depth of the Roof")
            << "3,68"
            << "0"
            << "Storey grid, row 68 (Roof), D(m): must be greater than 0";
        QTest::newRow("topographic multiplier below 1") << "topographicMultiplierEdit"
                                                        << "0.8"
                                                        << "Topographic Multiplier (St): must be "
                                                           "at least 1";
        QTest::newRow("Hb above the roof level")
            << "hbEdit"
            << "295.2"
            << "Hb: must not exceed the roof level H = 295.100 m";
        QTest::newRow("floor height that would overflow")
            << "1,5"
            << "1e308"
            << "Storey grid, row 5 (storey 4), Floor height(m): must not exceed 1000 m";
    }
    void badInputStopsTheCalculationWithItsMessage() {
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        TRecorder rec;
        auto shown = ShownForm(rec);
        InputWindow& form = *shown;
        const TDesignResults before = form.Results();
        const QString logBefore = Child<QTextEdit>(form, "checkLog")->toHtml();
        if (control.contains(',')) {
            TypeIntoCell(form, control.section(',', 0, 0).toInt(), control.section(',', 1).toInt(),
                         typed);
        } else {
            ReplaceText(Child<QLineEdit>(form, qPrintable(control)), typed);
        }
        QTest::mouseClick(Child<QPushButton>(form, "calculateButton"), Qt::LeftButton);
        QCOMPARE(rec.errors, QStringList{message});
        QVERIFY(form.Results() == before);
        QCOMPARE(Child<QTextEdit>(form, "checkLog")->toHtml(), logBefore);
        QVERIFY(form.InputsChangedSinceCalculation());
        // The input at fault has the focus, ready to be corrected.
        if (control.contains(',')) {
            auto* grid = Child<QTableWidget>(form, "storeyGrid");
            QCOMPARE(QApplication::focusWidget(), grid);
            QCOMPARE(grid->currentColumn() + 1, control.section(',', 0, 0).toInt());
            QCOMPARE(grid->currentRow() + 1, control.section(',', 1).toInt());
        } else {
            QCOMPARE(QApplication::focusWidget(), Child<QLineEdit>(form, qPrintable(control)));
        }
    }

    void inputsChangedNoticeFollowsTheLastCalculation() {
        TRecorder rec;
        auto shown = ShownForm(rec);
        InputWindow& form = *shown;
        auto* notice = Child<QLabel>(form, "checkNotice");
        auto* depth = Child<QLineEdit>(form, "depthEdit");
        depth->setFocus();
        depth->end(false);
        QTest::keyClicks(depth, "0"); // "46.90" is the same depth
        QVERIFY(!form.InputsChangedSinceCalculation());
        QCOMPARE(StatusNoticeText(form), QString("Calculated"));
        QVERIFY(!StatusNoticeIsRed(form)); // nothing to be done

        QTest::keyClick(depth, Qt::Key_Backspace);
        QTest::keyClick(depth, Qt::Key_Backspace); // "46."... still 46
        QTest::keyClicks(depth, "5");              // 46.5
        QVERIFY(form.InputsChangedSinceCalculation());
        QCOMPARE(StatusNoticeText(form), InputsChangedText);
        QVERIFY(StatusNoticeIsRed(form));
        QVERIFY(notice->isVisibleTo(&form));
        QCOMPARE(notice->text(), InputsChangedText);

        QTest::mouseClick(Child<QPushButton>(form, "calculateButton"), Qt::LeftButton);
        QVERIFY(rec.errors.isEmpty());
        QVERIFY(!notice->isVisibleTo(&form));
        QCOMPARE(StatusNoticeText(form), QString("Calculated"));
        QVERIFY(!StatusNoticeIsRed(form));
        QCOMPARE(form.Results().Input.D, 46.5);

        TypeIntoCell(form, 3, 5, "40"); // a storey's depth counts too
        QVERIFY(notice->isVisibleTo(&form));
    }

    void pasteAndCopyExchangeBlocksWithASpreadsheet() {
        TRecorder rec;
        auto shown = ShownForm(rec);
        InputWindow& form = *shown;
        auto* grid = Child<QTableWidget>(form, "storeyGrid");
        grid->setFocus();
        grid->setCurrentCell(2, 0); // floor 2, "Floor height(m)"
        QApplication::clipboard()->setText("3.1\t40\r\n3.2\t41\r\n");
        QTest::keySequence(grid, QKeySequence::Paste);
        QCOMPARE(Cell(form, 1, 3), QString("3.1"));
        QCOMPARE(Cell(form, 2, 3), QString("40"));
        QCOMPARE(Cell(form, 1, 4), QString("3.2"));
        QCOMPARE(Cell(form, 2, 4), QString("41"));
        QCOMPARE(Cell(form, 3, 3), QString("46.9")); // beside the block: untouched
        QVERIFY(form.InputsChangedSinceCalculation());

        // A block reaching past the Roof, storeys not added: it stops at the Roof.
        rec.confirmAnswer = false;
        grid->setCurrentCell(67, 1); // Roof, B
        QApplication::clipboard()->setText("50\n51\n52\n");
        QTest::keySequence(grid, QKeySequence::Paste);
        QCOMPARE(rec.questions.size(), 1);
        QCOMPARE(Cell(form, 2, 68), QString("50"));
        QVERIFY(Cell(form, 2, 69).isEmpty());
        QCOMPARE(form.StoreyCount(), 66);

        grid->setCurrentCell(2, 0);
        grid->setRangeSelected(QTableWidgetSelectionRange(2, 0, 3, 1), true);
        QTest::keySequence(grid, QKeySequence::Copy);
        QCOMPARE(QApplication::clipboard()->text(), QString("3.1\t40\n3.2\t41\n"));
        QVERIFY(rec.errors.isEmpty());
    }

    void savedBuildingOpensAsItWasSaved() {
        TScratchFolder dir;
        TRecorder rec;
        rec.savePath = FilePath(dir, "tower.tavorel.json");
        rec.openPath = rec.savePath;
        auto shown = ShownForm(rec);
        InputWindow& form = *shown;
        ReplaceText(Child<QLineEdit>(form, "mhEdit"), "50000");
        Child<QComboBox>(form, "zoneTypeList")->setCurrentIndex(2); // Edge
        TypeIntoCell(form, 2, 6, "40");
        QVERIFY(form.isWindowModified());

        Child<QAction>(form, "saveAction")->trigger();
        QVERIFY2(rec.errors.isEmpty(), qPrintable(rec.errors.join('\n')));
        QVERIFY(!form.isWindowModified());
        QCOMPARE(form.windowTitle(), QString("tower.tavorel.json[*] - Tavorel"));
        const TBuilding saved = LoadBuildingFile(rec.savePath.toStdString());
        QCOMPARE(saved.Mh, 50000.0);
        QCOMPARE(ChoiceText(saved.ZoneType), std::string("Edge"));
        QCOMPARE(saved.Levels.at(5).B, 40.0); // row 6 is level 5: Ground is level 0

        ReplaceText(Child<QLineEdit>(form, "mhEdit"), "1");
        ReplaceText(Child<QLineEdit>(form, "storeyCountEdit"), "12");
        QVERIFY(form.isWindowModified());
        Child<QAction>(form, "openAction")->trigger(); // discards the changes
        QCOMPARE(rec.saveChangesAsked, 1);
        QCOMPARE(Child<QLineEdit>(form, "mhEdit")->text(), QString("50000"));
        QCOMPARE(Child<QComboBox>(form, "zoneTypeList")->currentText(), QString("Edge"));
        QCOMPARE(GridRows(form), 70);
        QCOMPARE(Cell(form, 2, 6), QString("40"));
        QCOMPARE(form.Results().Input.Mh, 50000.0); // calculated on opening
        QVERIFY(!form.isWindowModified());
        QVERIFY(!form.InputsChangedSinceCalculation());
        QVERIFY(rec.errors.isEmpty());

        // A building opened shows its grid from Ground, wherever the last one was left.
        auto* grid = Child<QTableWidget>(form, "storeyGrid");
        grid->scrollToBottom();
        QVERIFY(grid->verticalScrollBar()->value() > 0);
        Child<QAction>(form, "openAction")->trigger();
        QCOMPARE(grid->verticalScrollBar()->value(), 0);
    }

    // A file whose height is not the roof level of its levels opens with the
    // roof level, and the status bar says so.
    void fileHeightThatIsNotTheRoofLevelIsNamed() {
        TScratchFolder dir;
        TRecorder rec;
        rec.openPath = FilePath(dir, "taller.tavorel.json");
        TBuilding building = DefaultBuilding();
        building.Height = 300;
        SaveBuildingFile(building, rec.openPath.toStdString());
        auto shown = ShownForm(rec);
        InputWindow& form = *shown;
        Child<QAction>(form, "openAction")->trigger();
        QVERIFY(rec.errors.isEmpty());
        QCOMPARE(form.Results().Input.H, 295.1);
        QCOMPARE(form.statusBar()->currentMessage(),
                 QString("The file's height, 300 m, is not the roof level of its levels, 295.1 m: "
                         "H is the roof level, so H = 295.1 m is used."));
    }

    // The file's objects beside the inputs (the title block) travel from
    // Open to Save, and changing them is a change of the building.
    void fileObjectsBesideTheInputsAreKept() {
        TScratchFolder dir;
        TRecorder rec;
        rec.openPath = FilePath(dir, "titled.tavorel.json");
        rec.savePath = FilePath(dir, "copy.tavorel.json");
        TBuilding titled = DefaultBuilding();
        titled.Project = TProjectInfo{"Harbour Towers", "Tower 2", "J-1", "", "", "", "", "A", {}};
        SaveBuildingFile(titled, rec.openPath.toStdString());
        auto shown = ShownForm(rec);
        InputWindow& form = *shown;
        Child<QAction>(form, "openAction")->trigger();
        QVERIFY(form.Model().State().Project == titled.Project);
        QVERIFY(!form.isWindowModified());

        std::optional<TProjectInfo> project = form.Model().State().Project;
        project->Revision = "B";
        form.Model().SetProject(project);
        QVERIFY(form.isWindowModified());
        Child<QAction>(form, "saveAsAction")->trigger();
        QVERIFY2(rec.errors.isEmpty(), qPrintable(rec.errors.join('\n')));
        QVERIFY(!form.isWindowModified());
        QCOMPARE(LoadBuildingFile(rec.savePath.toStdString()).Project->Revision, std::string("B"));

        Child<QAction>(form, "newAction")->trigger();
        QVERIFY(!form.Model().State().Project.has_value());
    }

    // The approver and the revision history typed into Project Details are
    // one edit, undone and redone as one, saved with the building and shown
    // again when the file is opened.
    void revisionHistoryIsSavedAndReopened() {
        TScratchFolder dir;
        TRecorder rec;
        rec.savePath = FilePath(dir, "history.tavorel.json");
        auto shown = ShownForm(rec);
        InputWindow& form = *shown;

        rec.dialogAnswer = [](QDialog& dialog) {
            dialog.show();
            QApplication::setActiveWindow(&dialog);
            if (!QTest::qWaitForWindowActive(&dialog))
                return false;
            dialog.findChild<QLineEdit*>("approverEdit")->setText("D. Approver");
            auto* add = dialog.findChild<QPushButton*>("addRevisionButton");
            for (const QString rev : {"A", "B"}) {
                QTest::mouseClick(add, Qt::LeftButton); // opens the new row's first cell
                QTest::keyClicks(QApplication::focusWidget(), rev);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QTest::keyClicks(QApplication::focusWidget(), "Tender " + rev + ", wind 45°");
            }
            // OK while the last cell is still being typed into.
            dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            return dialog.result() == QDialog::Accepted;
        };
        Child<QAction>(form, "projectDetailsAction")->trigger();
        const std::vector<TRevision> history{{"A", "", "Tender A, wind 45°", ""},
                                             {"B", "", "Tender B, wind 45°", ""}};
        const auto project = [&] { return form.Model().State().Project; };
        QVERIFY(project().has_value());
        QCOMPARE(project()->Approver, std::string("D. Approver"));
        QVERIFY(project()->Revisions == history);
        QVERIFY(form.isWindowModified());
        Child<QAction>(form, "undoAction")->trigger();
        QVERIFY(!project().has_value());
        Child<QAction>(form, "redoAction")->trigger();
        QVERIFY(project().has_value() && project()->Revisions == history);

        Child<QAction>(form, "saveAsAction")->trigger();
        QVERIFY2(rec.errors.isEmpty(), qPrintable(rec.errors.join('\n')));
        Child<QAction>(form, "newAction")->trigger();
        QVERIFY(!project().has_value());
        rec.openPath = rec.savePath;
        Child<QAction>(form, "openAction")->trigger();
        QVERIFY2(rec.errors.isEmpty(), qPrintable(rec.errors.join('\n')));
        QVERIFY(project().has_value() && project()->Revisions == history);

        QStringList rows;
        rec.dialogAnswer = [&](QDialog& dialog) {
            rows << dialog.findChild<QLineEdit*>("approverEdit")->text();
            auto* table = dialog.findChild<QTableWidget*>("revisionTable");
            for (int row = 0; row < table->rowCount(); ++row)
                rows << table->item(row, 0)->text() + " | " + table->item(row, 2)->text();
            return false; // cancelled
        };
        Child<QAction>(form, "projectDetailsAction")->trigger();
        QCOMPARE(rows,
                 (QStringList{"D. Approver", "A | Tender A, wind 45°", "B | Tender B, wind 45°"}));
        QVERIFY(!form.isWindowModified());
    }

    // The design report is made from a calculation of the inputs as they
    // stand: the window calculates first, and a refusal makes no report.
    void designReportCalculatesFirst() {
        TScratchFolder dir;
        TRecorder rec;
        rec.exportPath = FilePath(dir, "tower report.pdf");
        auto shown = ShownForm(rec);
        InputWindow& form = *shown;

        rec.dialogAnswer = [](QDialog& dialog) {
            dialog.findChild<QLineEdit*>("projectEdit")->setText("Harbour Towers");
            dialog.findChild<QLineEdit*>("jobNumberEdit")->setText("J-1234");
            return true;
        };
        Child<QAction>(form, "projectDetailsAction")->trigger();
        QVERIFY(form.Model().State().Project.has_value());
        QCOMPARE(form.Model().State().Project->JobNumber, std::string("J-1234"));
        QVERIFY(form.isWindowModified());

        ReplaceText(Child<QLineEdit>(form, "mhEdit"), "50000");
        QVERIFY(form.InputsChangedSinceCalculation());
        Child<QAction>(form, "exportDesignReportAction")->trigger();
        QVERIFY2(rec.errors.isEmpty(), qPrintable(rec.errors.join('\n')));
        QCOMPARE(rec.exportTitles, QStringList{"Export Design Report"});
        QVERIFY(!form.InputsChangedSinceCalculation());
        QCOMPARE(form.Results().Input.Mh, 50000.0);
        QFile pdf(rec.exportPath);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QCOMPARE(pdf.read(5), QByteArray("%PDF-"));
        pdf.close();
        QVERIFY(pdf.remove());

        // The report window's button does the same.
        const auto report =
            CreateResultWindow(TResultWindowId::Report, form.ResultSources(), &form);
        auto* button = report->findChild<QPushButton*>("designReportButton");
        QVERIFY(button && button->isEnabled());
        button->click();
        QVERIFY(QFileInfo::exists(rec.exportPath));
        QVERIFY(QFile::remove(rec.exportPath));

        ReplaceText(Child<QLineEdit>(form, "depthEdit"), "x");
        Child<QAction>(form, "exportDesignReportAction")->trigger();
        QCOMPARE(rec.errors.size(), 1);
        QVERIFY2(rec.errors.front().contains("Depth (D)"), qPrintable(rec.errors.front()));
        QCOMPARE(rec.exportTitles.size(), 2); // not asked where to write
        QVERIFY(!QFileInfo::exists(rec.exportPath));
    }

    // A title block with a character no font has: the report is written, and
    // the status bar names the character that prints as an empty box.
    void designReportNamesACharacterItCannotPrint() {
        TScratchFolder dir;
        TRecorder rec;
        rec.exportPath = FilePath(dir, "report.pdf");
        auto shown = ShownForm(rec);
        InputWindow& form = *shown;
        rec.dialogAnswer = [](QDialog& dialog) {
            dialog.findChild<QLineEdit*>("projectEdit")->setText(QStringLiteral("Tomb 𓀀"));
            return true;
        };
        Child<QAction>(form, "projectDetailsAction")->trigger();
        Child<QAction>(form, "exportDesignReportAction")->trigger();
        QVERIFY2(rec.errors.isEmpty(), qPrintable(rec.errors.join('\n')));
        QVERIFY(QFileInfo::exists(rec.exportPath));
        const QString status = form.statusBar()->currentMessage();
        QVERIFY2(status.startsWith("Design report written: ") &&
                     status.contains("No font has 𓀀 (U+13000): it prints as an empty box"),
                 qPrintable(status));
    }

    // Scrolling the window over a list leaves its choice alone; a list that
    // has the focus still steps with the wheel.
    void wheelOverAListScrollsInsteadOfChoosing() {
        TRecorder rec;
        auto shown = ShownForm(rec);
        InputWindow& form = *shown;
        auto* list = Child<QComboBox>(form, "returnPeriodList");
        auto wheel = [list] {
            const QPointF at(list->width() / 2.0, list->height() / 2.0);
            QWheelEvent event(at, list->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(list, &event);
        };
        Child<QLineEdit>(form, "mhEdit")->setFocus();
        wheel();
        QCOMPARE(list->currentIndex(), 0);
        QVERIFY(!form.InputsChangedSinceCalculation());
        list->setFocus();
        wheel();
        QCOMPARE(list->currentIndex(), 1);
    }

    void refusedFileChangesNothing() {
        TScratchFolder dir;
        TRecorder rec;
        rec.openPath = FilePath(dir, "broken.tavorel.json");
        QFile file(rec.openPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        std::string json = BuildingToJson(DefaultBuilding());
        json.replace(json.find("\"mh\""), 4, "\"mass\"");
        file.write(json.c_str());
        file.close();

        auto shown = ShownForm(rec);
        InputWindow& form = *shown;
        ReplaceText(Child<QLineEdit>(form, "mhEdit"), "123");
        const TInputTexts before = form.ReadInputTexts();
        rec.saveChangesAnswer = TSaveChangesAnswer::Discard;
        Child<QAction>(form, "openAction")->trigger();
        QCOMPARE(rec.errors.size(), 1);
        QVERIFY2(rec.errors.front().contains("mass"), qPrintable(rec.errors.front()));
        QVERIFY(form.ReadInputTexts().Fields == before.Fields);
        QVERIFY(form.BuildingFilePath().isEmpty());
    }

    void closingWithChangesAsksFirst() {
        TRecorder rec;
        auto shown = ShownForm(rec);
        InputWindow& form = *shown;
        QVERIFY(form.close()); // nothing changed: no question
        QCOMPARE(rec.saveChangesAsked, 0);

        form.show();
        ReplaceText(Child<QLineEdit>(form, "windDirectionEdit"), "30");
        rec.saveChangesAnswer = TSaveChangesAnswer::Cancel;
        QVERIFY(!form.close());
        QVERIFY(form.isVisible());
        rec.saveChangesAnswer = TSaveChangesAnswer::Discard;
        QVERIFY(form.close());
        QCOMPARE(rec.saveChangesAsked, 2);
    }

    void decimalCommaLocaleCalculatesWithCommas() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        TRecorder rec;
        auto shown = ShownForm(rec);
        InputWindow& form = *shown;
        QVERIFY2(rec.errors.isEmpty(), qPrintable(rec.errors.join('\n')));
        QCOMPARE(form.DecimalSeparator(), ',');
        QCOMPARE(Child<QLineEdit>(form, "heightEdit")->text(), QString("295,100"));
        QCOMPARE(Cell(form, 1, 1), QString("7,000"));
        QCOMPARE(Cell(form, 4, 68), QString("295,100"));
        QCOMPARE(Cell(form, 5, 68), QString("295,100"));
        QCOMPARE(Cell(form, 4, 2), QString("7,000"));
        QVERIFY(Child<QTextEdit>(form, "checkLog")
                    ->toPlainText()
                    .contains("H = 295,100 m, B = 46,900 m"));
        QVERIFY(!form.InputsChangedSinceCalculation());
    }

    void resultButtonsOpenTheirWindow_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("caption");
        QTest::newRow("plusX1Button") << "plusX1Button"
                                      << "Wind +X1";
        QTest::newRow("plusX2Button") << "plusX2Button"
                                      << "Wind +X2";
        QTest::newRow("minusX1Button") << "minusX1Button"
                                       << "Wind -X1";
        QTest::newRow("minusX2Button") << "minusX2Button"
                                       << "Wind -X2";
        QTest::newRow("torsionButton") << "torsionButton"
                                       << "Torsion";
        QTest::newRow("peakAccelerationButton") << "peakAccelerationButton"
                                                << "Peak Acceleration";
        QTest::newRow("reportButton") << "reportButton"
                                      << "Calculation Information";
    }
    void resultButtonsOpenTheirWindow() {
        QFETCH(QString, button);
        QFETCH(QString, caption);
        TRecorder rec;
        auto shown = ShownForm(rec);
        InputWindow& form = *shown;
        QTest::mouseClick(Child<QPushButton>(form, qPrintable(button)), Qt::LeftButton);
        QTest::mouseClick(Child<QPushButton>(form, qPrintable(button)), Qt::LeftButton);
        // The second press brings the same window forward.
        QCOMPARE(rec.shownWindows, (QStringList{caption, caption}));
        int dialogs = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            dialogs += qobject_cast<QDialog*>(widget) ? 1 : 0;
        QCOMPARE(dialogs, 1);
        QVERIFY2(rec.errors.isEmpty(), qPrintable(rec.errors.join('\n')));
        // The result windows go with the input window.
        shown.reset();
        for (QWidget* widget : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<QDialog*>(widget));
    }
};

QTEST_MAIN(InputWindowTest)
#include "InputWindowTest.moc"
