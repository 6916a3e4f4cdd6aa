// The "Storey Loads" window driven from the input window: its table against
// the files it saves, read back by independent readers; its settings kept
// with the building from Open to Save; refused edits; stale results.

#include "gui/StoreyLoadsWindow.h"
#include "buildingfile/BuildingFile.h"
#include "gui/InputWindow.h"
#include "report/StoreyLoadTexts.h"
#include "tests/export/ExportTestSupport.h"
#include "tests/gui/QtTestSupport.h"
#include "tests/gui/RecordingPrompts.h"
#include "tests/gui/TestScreen.h"
#include "tests/gui/WindowDriving.h"
#include "tests/support/FileText.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {

// Clicks the button in the input window, then looks for the result among the application's
// top-level widgets, since the click itself returns nothing. Hidden windows are passed over, so
// only one on screen counts. qFatal ends the program, which is why no return follows it.
StoreyLoadsWindow* OpenStoreyLoads(InputWindow& form) {
    Child<QPushButton>(form, "storeyLoadsButton")->click();
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = dynamic_cast<StoreyLoadsWindow*>(widget); window && window->isVisible())
            return window;
    qFatal("the storey loads window did not open");
}

// Replaces the field's whole text as a user would: select, delete, type, Return. Without the
// deletion an empty text would leave the old one standing, and without Return the edit would not
// be committed, so a check straight after it could still see the old setting.
void Type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// A table cell committed as the item delegate commits it; the window
// answers once the edit is over.
void EditCell(QTableWidget* table, int row, int col, const QString& text) {
    // The cell must already hold an item: QTableWidget::item gives null for a cell without one.
    // processEvents then lets queued work run, so that callers can read the corrected cell, the
    // error or the new setting on their next line.
    table->item(row, col)->setText(text);
    QApplication::processEvents();
}

QString Cell(QTableWidget* table, int row, int col) {
    const QTableWidgetItem* item = table->item(row, col);
    return item ? item->text() : QStringLiteral("<none>");
}

// The tallest building the program takes, its floors not all alike.
TBuilding TallBuilding() {
    TBuilding b = DefaultBuilding();
    // Two entries more than the storey count: the load table shows MaxStoreyCount + 1 levels, the
    // Roof among them, and Ground comes on top of these.
    b.Levels.resize(MaxStoreyCount + 2);
    // Every third level, from index 0, gets 4.2 and the others 3.5. The second value falls by 0.05
    // a level from 46.9 to 44.95 and starts again after 40 levels, so neighbouring levels differ
    // and a row read from the wrong level is likely to show.
    for (std::size_t i = 0; i < b.Levels.size(); ++i)
        b.Levels[i] = {i % 3 == 0 ? 4.2 : 3.5, 46.9 - 0.05 * static_cast<double>(i % 40), 46.9};
    // Nothing stands above the last level, so its floor height is nil. This comes before RoofLevel
    // reads the levels, and Height and Hb are both taken from that result to keep them in step
    // with the storeys.
    b.Levels.back().FloorHeight = 0;
    b.Height = RoofLevel(b.Levels);
    b.Hb = b.Height;
    return b;
}

} // namespace

class StoreyLoadsWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // What the engineer copies into the model must be what the window
    // shows: the CSV and the workbook read back give the window's table,
    // level by level and pattern by pattern, at 198 storeys.
    void savedFilesReadBackAsTheWindowsTable() {
        QSKIP_WITHOUT_WORKBOOK_READER();
        TScratchFolder dir;
        TRecordingPrompts rec;
        TBuilding tall = TallBuilding();
        // StoreyLoads is optional, so it is given a value holding the defaults before the two
        // lines below reach into it.
        tall.StoreyLoads = TStoreyLoadSettings{};
        tall.StoreyLoads->StoryNames = "L%03d";
        // Level 100 alone gets its own point. With 199 levels in the table and the Roof in row 0,
        // level n stands in row 199 - n, so this point must show in row 99, which is checked below
        // as levels - 100.
        tall.StoreyLoads->LevelCentres[100] = {5.5, -2.25};
        rec.openPath = FilePath(dir, "tall.tavorel.json");
        // The building goes in through a file and the Open action, so the settings set above must
        // survive being written and read before the window shows them.
        SaveBuildingFile(tall, rec.openPath.toStdString());
        auto form = ShownForm(rec);
        Child<QAction>(*form, "openAction")->trigger();
        QVERIFY2(rec.errors.isEmpty(), qPrintable(rec.errors.join('\n')));
        StoreyLoadsWindow* window = OpenStoreyLoads(*form);

        // exportPath is the answer the recording prompts give when a file is asked for, so it has
        // to be set before each click.
        rec.exportPath = FilePath(dir, "loads.csv");
        Child<QPushButton>(*window, "saveCsvButton")->click();
        rec.exportPath = FilePath(dir, "loads.xlsx");
        Child<QPushButton>(*window, "saveWorkbookButton")->click();
        rec.exportPath = FilePath(dir, "loads.json");
        Child<QPushButton>(*window, "saveJsonButton")->click();
        QVERIFY2(rec.warnings.isEmpty(), qPrintable(rec.warnings.join('\n')));
        // One title is recorded for each file asked for, so three show that each of the three
        // buttons got as far as asking.
        QCOMPARE(rec.exportTitles.size(), 3);

        const auto csv = ReadCsv(FilePath(dir, "loads.csv").toStdString());
        const TReadWorkbook book = ReadWorkbook(FilePath(dir, "loads.xlsx").toStdString());
        const TReadWorkbook userLoads = book.Worksheet("User Loads");
        QTableWidget* table = window->LoadTable();
        const int levels = MaxStoreyCount + 1;
        QCOMPARE(table->rowCount(), levels);
        // The CSV has two lines ahead of its data, then one line per level for each pattern.
        QCOMPARE(int(csv.size()), 2 + int(AllLoadPatterns.size()) * levels);
        QCOMPARE(Cell(table, 0, 0), QStringLiteral("Roof"));
        QCOMPARE(Cell(table, levels - 1, 0), QStringLiteral("L001"));
        QCOMPARE(Cell(table, levels - 100, 1), QStringLiteral("5.500"));
        for (int p = 0; p < int(AllLoadPatterns.size()); ++p) {
            const TLoadPatternId pattern = AllLoadPatterns[p];
            // A block on the sheet takes levels + 4 rows. With 199 levels the first title is in
            // row 1 and its data start in row 4; the second title is in row 204 and its data start
            // in row 207.
            const int title = 1 + p * (levels + 4); // title, header, units, levels, a blank
            for (int row = 0; row < levels; ++row) {
                const auto& line = csv[static_cast<std::size_t>(2 + p * levels + row)];
                // Story, Fx, Fy, Mz, X, Y: the window's columns, the CSV's, the sheet's.
                const std::pair<int, int> columns[] = {{0, 0},
                                                       {StoreyLoadGridColumn(pattern, 0), 3},
                                                       {StoreyLoadGridColumn(pattern, 1), 4},
                                                       {StoreyLoadGridColumn(pattern, 2), 5},
                                                       {1, 6},
                                                       {2, 7}};
                for (const auto& [windowColumn, csvColumn] : columns) {
                    // The comparison is between texts, not numbers, so the decimals shown must
                    // agree as well as the values.
                    const QString shown = Cell(table, row, windowColumn);
                    QCOMPARE(QString::fromStdString(line[csvColumn]), shown);
                    // From column 3 up the sheet's column numbers are the same as the CSV's
                    // indices; only Story differs, 0 in the CSV and 1 on the sheet.
                    const int sheetColumn = csvColumn == 0 ? 1 : csvColumn;
                    // A null cell means the sheet has nothing at that place. It is checked before
                    // it is dereferenced, and the message gives the pattern and row, which the
                    // loop would otherwise hide.
                    const TReadCell* cell = userLoads.At(title + 3 + row, sheetColumn);
                    QVERIFY2(cell, qPrintable(QStringLiteral("pattern %1 row %2").arg(p).arg(row)));
                    QCOMPARE(QString::fromStdString(ShownText(*cell, '.')), shown);
                }
                // The pattern's name is a column of the CSV but not of the window's table, where
                // the pattern is told by the column, so it is checked apart from the pairs above.
                QCOMPARE(QString::fromStdString(line[2]), QString(LoadPatternName(pattern)));
            }
        }
        QCOMPARE(window->CombinationTable()->rowCount(), 24);
        QVERIFY(QFile::exists(FilePath(dir, "loads.json")));

        // Shears and moments, the Roof first: at the Roof the shear is its
        // storey force and the moment nil; at Ground the shear is the case's
        // total the ground table shows.
        QTableWidget* actions = window->StoreyActionsTable();
        // Ground is the extra row, last in the table: it has shears and moments but no row in the
        // load table.
        QCOMPARE(actions->rowCount(), levels + 1);
        QCOMPARE(Cell(actions, levels, 0), QStringLiteral("Ground"));
        QCOMPARE(Cell(actions, 0, 2),
                 Cell(table, 0, StoreyLoadGridColumn(TLoadPatternId::PlusX1, 0)));
        QCOMPARE(Cell(actions, 0, 3), QStringLiteral("0.000"));
        // Column 2 holds the shear of the first case and column 4 that of the second. Their totals
        // are in the ground table's rows 0 and 1, under column 4 for Fx and column 5 for Fy.
        QCOMPARE(Cell(actions, levels, 2), Cell(window->GroundTable(), 0, 4));
        QCOMPARE(Cell(actions, levels, 4), Cell(window->GroundTable(), 1, 5));
    }

    // The settings are the building's: a change marks it modified, Save
    // writes them, Open brings them back, New forgets them; setting the
    // defaults back in a building without them is no change.
    void settingsTravelWithTheBuilding() {
        TScratchFolder dir;
        TRecordingPrompts rec;
        auto form = ShownForm(rec);
        StoreyLoadsWindow* window = OpenStoreyLoads(*form);
        // Opening the window must not itself count as an edit, or the checks of the modified mark
        // below would prove nothing.
        QVERIFY(!form->isWindowModified());

        auto* diaphragm = Child<QLineEdit>(*window, "diaphragmEdit");
        Type(diaphragm, QStringLiteral("CORE"));
        QVERIFY(form->isWindowModified());
        QCOMPARE(form->Model().State().StoreyLoads->Diaphragm, std::string("CORE"));
        // D1 is the default. Typing it back must remove the settings from the building altogether,
        // not store a set equal to the defaults; that is why the modified mark goes out as well.
        Type(diaphragm, QStringLiteral("D1"));
        QVERIFY(!form->isWindowModified());
        QVERIFY(!form->Model().State().StoreyLoads.has_value());

        auto* axes = Child<QComboBox>(*window, "axesList");
        // The second entry lays X1 along Y. The +X1 case then has no Fx, and its force moves to
        // the next column, Fy.
        axes->setCurrentIndex(1);
        QVERIFY(form->isWindowModified());
        QTableWidget* table = window->LoadTable();
        const int fx = StoreyLoadGridColumn(TLoadPatternId::PlusX1, 0);
        QCOMPARE(Cell(table, 0, fx), QStringLiteral("0.000"));
        QVERIFY(Cell(table, 0, fx + 1) != QStringLiteral("0.000"));

        rec.savePath = FilePath(dir, "set.tavorel.json");
        Child<QAction>(*form, "saveAsAction")->trigger();
        QVERIFY2(rec.errors.isEmpty(), qPrintable(rec.errors.join('\n')));
        QVERIFY(!form->isWindowModified());
        // The saved file is read directly, without the window, so a setting that lived only in the
        // window would be caught here.
        QVERIFY(LoadBuildingFile(rec.savePath.toStdString()).StoreyLoads->X1AlongY);

        // The same window and its widgets stay in use through New and Open: they must follow the
        // building without being opened again. New puts the first entry back, so the second one
        // seen after Open can only come from the file.
        Child<QAction>(*form, "newAction")->trigger();
        QCOMPARE(axes->currentIndex(), 0);
        QVERIFY(!form->Model().State().StoreyLoads.has_value());
        rec.openPath = rec.savePath;
        Child<QAction>(*form, "openAction")->trigger();
        QCOMPARE(axes->currentIndex(), 1);
        QCOMPARE(Cell(table, 0, fx), QStringLiteral("0.000"));
        QVERIFY(!form->isWindowModified());
    }

    // A setting that cannot be used is refused with a message naming it and
    // changes nothing; a level's own point, a factor and their undoing.
    void editsAreCheckedAndShownAtOnce() {
        TRecordingPrompts rec;
        auto form = ShownForm(rec);
        StoreyLoadsWindow* window = OpenStoreyLoads(*form);

        auto* storyNames = Child<QLineEdit>(*window, "storyNamesEdit");
        // "Story" has no %d, so every floor would get the same name. The refusal also has to put
        // the old text back in the field.
        Type(storyNames, QStringLiteral("Story"));
        QCOMPARE(rec.errors.size(), 1);
        QVERIFY(rec.errors[0].startsWith(QStringLiteral("Story names: must hold")));
        QCOMPARE(storyNames->text(), QStringLiteral("%d"));
        // With the names still at %d, floor 5 is already called "5", so the Roof cannot take that
        // name.
        Type(Child<QLineEdit>(*window, "roofNameEdit"), QStringLiteral("5"));
        QCOMPARE(rec.errors.size(), 2);
        QVERIFY(
            rec.errors[1].startsWith(QStringLiteral("Roof name: the Roof would have the name")));
        // Refused although it is written as a number. After three refusals the building must still
        // be unmodified.
        Type(Child<QLineEdit>(*window, "centreXEdit"), QStringLiteral("1e9"));
        QCOMPARE(rec.errors.size(), 3);
        QVERIFY(!form->isWindowModified());

        QTableWidget* table = window->LoadTable();
        EditCell(table, 0, 1, QStringLiteral("abc"));
        QCOMPARE(rec.errors.size(), 4);
        QCOMPARE(rec.errors[3], QStringLiteral("Level Roof, X (m): 'abc' is not a number"));
        QCOMPARE(Cell(table, 0, 1), QStringLiteral("0.000"));
        // A good value adds no error, is shown with three decimals and is set in bold as the
        // level's own; the level below keeps the common point.
        EditCell(table, 0, 1, QStringLiteral("12.5"));
        QCOMPARE(rec.errors.size(), 4);
        QCOMPARE(Cell(table, 0, 1), QStringLiteral("12.500"));
        QVERIFY(table->item(0, 1)->font().bold());
        QCOMPARE(Cell(table, 1, 1), QStringLiteral("0.000"));
        QVERIFY(form->isWindowModified());
        Type(Child<QLineEdit>(*window, "storyNamesEdit"), QStringLiteral("Story%d"));
        // The default building has 66 floors below the Roof, so row 1 is floor 66.
        QCOMPARE(Cell(table, 1, 0), QStringLiteral("Story66"));

        QTableWidget* factors = window->FactorTable();
        EditCell(factors, 2, 0, QStringLiteral("-1"));
        QCOMPARE(rec.errors.size(), 5);
        QVERIFY(rec.errors[4].contains(QStringLiteral("must lie between 0 and 10")));
        EditCell(factors, 2, 0, QStringLiteral("0.6"));
        QCOMPARE(rec.errors.size(), 5);
        // W3+X1+X2+T, the 17th combination, takes the envelope WX1 at the new factor.
        const int envelopeX1 = 1 + static_cast<int>(TLoadPatternId::EnvelopeX1);
        QCOMPARE(Cell(window->CombinationTable(), 16, envelopeX1), QStringLiteral("0.6"));
        QCOMPARE(form->Model().State().StoreyLoads->Factors[2][0], 0.6);
        auto* restore = Child<QPushButton>(*window, "restoreFactorsButton");
        QVERIFY(restore->isEnabled());
        // Restoring brings the factor back from 0.6 to 0.55 in the combinations. Clearing the
        // points is a separate button, and it returns the Roof to the common 0.000.
        restore->click();
        QCOMPARE(Cell(window->CombinationTable(), 16, envelopeX1), QStringLiteral("0.55"));
        Child<QPushButton>(*window, "clearPointsButton")->click();
        QCOMPARE(Cell(table, 0, 1), QStringLiteral("0.000"));
    }

    // Files of a calculation that is not that of the inputs are asked for
    // first; a "no" writes nothing.
    void staleResultsAreConfirmedBeforeSaving() {
        TScratchFolder dir;
        TRecordingPrompts rec;
        auto form = ShownForm(rec);
        StoreyLoadsWindow* window = OpenStoreyLoads(*form);
        // The breadth is changed but nothing is calculated, so the window still holds the results
        // of the old inputs and has to say so.
        Type(Child<QLineEdit>(*form, "breadthEdit"), QStringLiteral("50"));
        QVERIFY(window->InputsChanged());

        rec.exportPath = FilePath(dir, "stale.csv");
        // The answer is set before the click because the question is put during it. After a "no"
        // there must be neither a file dialog nor a file.
        rec.confirmAnswer = false;
        Child<QPushButton>(*window, "saveCsvButton")->click();
        QCOMPARE(rec.questions.size(), 1);
        QVERIFY(rec.exportTitles.isEmpty());
        QVERIFY(!QFile::exists(rec.exportPath));
        rec.confirmAnswer = true;
        Child<QPushButton>(*window, "saveCsvButton")->click();
        QVERIFY(QFile::exists(rec.exportPath));
    }

    // A block pasted from a spreadsheet sets every level's point and node;
    // "Save for Program…" writes the chosen program's file, or says what
    // that program cannot take.
    void pastedPointsGoIntoTheProgramFiles() {
        QSKIP_WITHOUT_WORKBOOK_READER();
        TScratchFolder dir;
        TRecordingPrompts rec;
        auto form = ShownForm(rec);
        Child<QPushButton>(*form, "calculateButton")->click();
        StoreyLoadsWindow* window = OpenStoreyLoads(*form);

        window->pointsPasted(QStringLiteral("Story\tX\tY\tNode\nRoof\t1\tx\t5\n"));
        QCOMPARE(rec.errors.size(), 1);
        QVERIFY(rec.errors[0].startsWith(QStringLiteral("Paste Points: line 2: \"x\"")));
        QVERIFY(window->Settings().LevelCentres.empty());

        QString block = QStringLiteral("Level\tX\tY\tNode\n");
        // Each floor gets values made from its own number: floor 1 has X 1 and node 201, floor 66
        // has X 66 and node 266. With the Roof at node 267 that makes 67 levels, one for each row
        // of the table.
        for (int floor = 1; floor <= 66; ++floor)
            block += QStringLiteral("%1\t%2\t-1.5\t%3\n").arg(floor).arg(floor).arg(200 + floor);
        block += QStringLiteral("Roof\t0.25\t0\t267\n");
        window->pointsPasted(block);
        QCOMPARE(rec.errors.size(), 1);
        QCOMPARE(window->Settings().LevelNodes.size(), std::size_t(67));
        QCOMPARE(Cell(window->LoadTable(), 0, 1), QStringLiteral("0.250"));
        // Row 66 is the last row, floor 1, and column 2 is its Y; with the Roof checked in row 0,
        // both ends of the block are seen to land on their levels.
        QCOMPARE(Cell(window->LoadTable(), 66, 2), QStringLiteral("-1.500"));

        auto* program = Child<QComboBox>(*window, "analysisProgramList");
        auto* save = Child<QPushButton>(*window, "saveForProgramButton");
        program->setCurrentIndex(2);
        rec.exportPath = FilePath(dir, "loads.mgt");
        save->click();
        QFile mgt(rec.exportPath);
        QVERIFY(mgt.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(mgt.readAll());
        QVERIFY(text.contains(QStringLiteral("*USE-STLD, W+X1\n*CONLOAD")));
        // 267 is the node pasted for the Roof, so finding it at the start of a line shows that the
        // pasted nodes reach the file.
        QVERIFY(text.contains(QStringLiteral("\n   267, ")));

        program->setCurrentIndex(1);
        // The levels still share the default diaphragm D1, which this program cannot take as it
        // is. Declining the offer must leave no file behind.
        rec.exportPath = FilePath(dir, "sap.xlsx");
        rec.confirmAnswer = false; // a diaphragm per level declined
        save->click();
        QCOMPARE(rec.questions.size(), 1);
        QVERIFY(rec.questions[0].contains(QStringLiteral("share the diaphragm \"D1\"")));
        QVERIFY(!QFile::exists(rec.exportPath));

        program->setCurrentIndex(0);
        rec.exportPath = FilePath(dir, "etabs.xlsx");
        save->click();
        const TReadWorkbook book = ReadWorkbook(rec.exportPath.toStdString());
        // front() on an empty list is undefined, so the list is checked first.
        QVERIFY(!book.SheetNames.empty());
        QCOMPARE(book.SheetNames.front(), std::string("Load Pattern Definitions"));

        program->setCurrentIndex(3);
        QCOMPARE(program->currentText(), QStringLiteral("ETABS text"));
        rec.exportPath = FilePath(dir, "etabs.e2k");
        save->click();
        QCOMPARE(rec.exportTitles.last(), QStringLiteral("Save Storey Loads for ETABS text"));
        QFile e2k(rec.exportPath);
        QVERIFY(e2k.open(QIODevice::ReadOnly));
        QVERIFY(e2k.readAll().startsWith("$ CONTROLS\n  UNITS  \"KN\"  \"M\"  \"C\"\n"));
        QVERIFY2(rec.warnings.isEmpty(), qPrintable(rec.warnings.join('\n')));
    }

    // A level's own point and node are the level's: a storey inserted below
    // it takes them up with it. The table shows each level's node.
    void levelPointsAndNodesStayWithTheirLevel() {
        TRecordingPrompts rec;
        auto form = ShownForm(rec);
        StoreyLoadsWindow* window = OpenStoreyLoads(*form);
        QTableWidget* table = window->LoadTable();
        // In a table of 67 rows floor n is in row 67 - n, which puts floor 19 in row 48.
        const int floor19 = 66 + 1 - 19; // the Roof first
        QCOMPARE(Cell(table, floor19, 0), QStringLiteral("19"));
        EditCell(table, floor19, StoreyLoadGridXColumn, QStringLiteral("7.25"));
        EditCell(table, floor19, StoreyLoadGridNodeColumn, QStringLiteral("1919"));
        // A refused node must leave the Roof's cell blank and floor 19's node as it was.
        EditCell(table, 0, StoreyLoadGridNodeColumn, QStringLiteral("1.5"));
        QCOMPARE(rec.errors.size(), 1);
        QCOMPARE(rec.errors[0], QStringLiteral("Level Roof, node: '1.5' is not a whole number"));
        QCOMPARE(Cell(table, floor19, StoreyLoadGridNodeColumn), QStringLiteral("1919"));
        QCOMPARE(Cell(table, 0, StoreyLoadGridNodeColumn), QString());

        TBuildingModel& model = form->Model();
        // The new storey is given the values of the row above it, column by column, before the
        // calculation is run on it.
        QVERIFY(model.InsertStorey(11)); // a new floor 10, as floor 11 was
        for (int col = GridFloorHeightColumn; col <= GridDepthColumn; ++col)
            model.SetCell(col, 11, model.Cell(col, 12));
        Child<QPushButton>(*form, "calculateButton")->click();
        // There are now 68 rows, so floor 20 is in row 68 - 20 = 48, where floor 19 stood before.
        // The row below is the new floor 19, once floor 18, and must have neither point nor node:
        // data kept by floor number would turn up there.
        const int floor20 = 67 + 1 - 20;
        QCOMPARE(Cell(table, floor20, 0), QStringLiteral("20"));
        QCOMPARE(Cell(table, floor20, StoreyLoadGridXColumn), QStringLiteral("7.250"));
        QCOMPARE(Cell(table, floor20, StoreyLoadGridNodeColumn), QStringLiteral("1919"));
        QCOMPARE(Cell(table, floor20 + 1, 0), QStringLiteral("19"));
        QCOMPARE(Cell(table, floor20 + 1, StoreyLoadGridXColumn), QStringLiteral("0.000"));
        QCOMPARE(Cell(table, floor20 + 1, StoreyLoadGridNodeColumn), QString());
        QVERIFY(table->item(floor20, StoreyLoadGridXColumn)->font().bold());
        // An empty text takes the node away. The Roof's node was refused earlier, so this was the
        // only one and the map must end up empty.
        EditCell(table, floor20, StoreyLoadGridNodeColumn, QString());
        QVERIFY(window->Settings().LevelNodes.empty());
    }

    // The window is a view of the building: an undo, a redo or a new
    // building in the input window shows in it at once, and what it saves
    // is what it shows.
    void undoInTheInputWindowShowsAtOnce() {
        TScratchFolder dir;
        TRecordingPrompts rec;
        auto form = ShownForm(rec);
        StoreyLoadsWindow* window = OpenStoreyLoads(*form);
        auto* centreX = Child<QLineEdit>(*window, "centreXEdit");
        QTableWidget* table = window->LoadTable();
        // True only if each row shows x in its X column. The row count is checked too, since an
        // empty table would otherwise pass.
        auto allLevelsAt = [table](const QString& x) {
            for (int row = 0; row < table->rowCount(); ++row)
                if (Cell(table, row, StoreyLoadGridXColumn) != x)
                    return false;
            return table->rowCount() == 67;
        };
        Type(centreX, QStringLiteral("5.5"));
        QVERIFY(form->isWindowModified());
        QVERIFY(allLevelsAt(QStringLiteral("5.500")));

        Child<QAction>(*form, "undoAction")->trigger();
        QVERIFY(!form->isWindowModified());
        QCOMPARE(centreX->text(), QStringLiteral("0"));
        QVERIFY(allLevelsAt(QStringLiteral("0.000")));
        rec.exportPath = FilePath(dir, "undone.csv");
        Child<QPushButton>(*window, "saveCsvButton")->click();
        const auto csv = ReadCsv(rec.exportPath.toStdString());
        QCOMPARE(int(csv.size()), 2 + 67 * int(AllLoadPatterns.size()));
        for (std::size_t line = 2; line < csv.size(); ++line)
            QCOMPARE(QString::fromStdString(csv[line][6]), QStringLiteral("0.000"));

        // The redo comes after a CSV was saved, so saving loads must not drop the undone step.
        Child<QAction>(*form, "redoAction")->trigger();
        QCOMPARE(centreX->text(), QStringLiteral("5.5"));
        QVERIFY(allLevelsAt(QStringLiteral("5.500")));
        Child<QAction>(*form, "newAction")->trigger();
        QCOMPARE(centreX->text(), QStringLiteral("0"));
        QVERIFY(allLevelsAt(QStringLiteral("0.000")));
        QVERIFY(rec.errors.isEmpty());
    }

    // One sign convention in both tabs: a case's storey shear at the Roof is
    // its force there along the case's axis, at Ground the case's total;
    // the moment takes the shear's sign.
    void storeyShearsTakeThePatternsSigns() {
        TRecordingPrompts rec;
        auto form = ShownForm(rec);
        StoreyLoadsWindow* window = OpenStoreyLoads(*form);
        QTableWidget* loads = window->LoadTable();
        QTableWidget* actions = window->StoreyActionsTable();
        const int ground = actions->rowCount() - 1;
        // The first four patterns take turns between X1 and X2, so c % 2 picks the axis. Each has
        // two columns, shear then moment, starting at column 2: c = 3 has its shear in column 8
        // and its moment in 9.
        for (int c = 0; c < 4; ++c) {
            const TLoadPatternId pattern = AllLoadPatterns[c];
            const int component = c % 2; // Fx along X1, Fy along X2
            const int shear = 2 + 2 * c;
            QCOMPARE(actions->horizontalHeaderItem(shear)->text(),
                     QString(LoadPatternName(pattern)) + QStringLiteral("\nV (kN)"));
            QCOMPARE(Cell(actions, 0, shear),
                     Cell(loads, 0, StoreyLoadGridColumn(pattern, component)));
            QCOMPARE(Cell(actions, ground, shear), Cell(window->GroundTable(), c, 4 + component));
            const bool minus =
                pattern == TLoadPatternId::MinusX1 || pattern == TLoadPatternId::MinusX2;
            // The shear and the moment are each compared with the same flag, so a minus case must
            // show both as negative and a plus case neither.
            QCOMPARE(Cell(actions, ground, shear).startsWith('-'), minus);
            QCOMPARE(Cell(actions, ground, shear + 1).startsWith('-'), minus);
        }
    }

    // What a program cannot take as set is said before a file is asked for,
    // with how to set it; SAP2000 is offered a diaphragm per level, and takes
    // the loads once it is accepted.
    void programsAreRefusedBeforeTheFileDialog() {
        TScratchFolder dir;
        TRecordingPrompts rec;
        auto form = ShownForm(rec);
        StoreyLoadsWindow* window = OpenStoreyLoads(*form);
        auto* program = Child<QComboBox>(*window, "analysisProgramList");
        auto* save = Child<QPushButton>(*window, "saveForProgramButton");

        program->setCurrentIndex(2); // MIDAS Gen, no nodes
        rec.exportPath = FilePath(dir, "loads.mgt");
        save->click();
        QCOMPARE(rec.errors.size(), 1);
        QVERIFY(rec.errors[0].startsWith(QStringLiteral("MIDAS Gen takes the loads at one node")));
        QVERIFY(rec.errors[0].contains(QStringLiteral("Paste Points: the fourth column")));
        // No title recorded means that the refusal came before any file was asked for.
        QVERIFY(rec.exportTitles.isEmpty());

        program->setCurrentIndex(1); // SAP2000, one diaphragm D1
        rec.exportPath = FilePath(dir, "sap.xlsx");
        rec.confirmAnswer = false;
        save->click();
        QCOMPARE(rec.questions.size(), 1);
        QVERIFY(rec.questions[0].contains(
            QStringLiteral("D%d gives D1 … D66, the Roof D67. Name them so and go on?")));
        QVERIFY(rec.exportTitles.isEmpty());
        // Declining the names must leave the building as it was; the offer alone is no edit.
        QVERIFY(!form->isWindowModified());

        rec.confirmAnswer = true;
        save->click();
        // The question is put again on the second click, as the first answer is not remembered.
        // This time the file is asked for once and written.
        QCOMPARE(rec.questions.size(), 2);
        QCOMPARE(rec.exportTitles.size(), 1);
        QVERIFY(QFile::exists(rec.exportPath));
        // Accepting changes the building's own setting, not just the file: the field and the model
        // both hold D%d afterwards.
        QCOMPARE(Child<QLineEdit>(*window, "diaphragmEdit")->text(), QStringLiteral("D%d"));
        QCOMPARE(form->Model().StoreyLoadSettings().Diaphragm, std::string("D%d"));
        // The one error is still that of the node refusal above; SAP2000 adds a question but no
        // error.
        QCOMPARE(rec.errors.size(), 1);
        QVERIFY2(rec.warnings.isEmpty(), qPrintable(rec.warnings.join('\n')));
    }

    // Opens the window with the tallest building, whose table has the most rows. Its frame, title
    // bar included, must lie within the part of the screen free for windows, and it must still be
    // at least half as wide as that part, so shrinking it to nothing is no way to pass.
    void windowFitsTheScreenAtTheMostStoreys() {
        TScratchFolder dir;
        TRecordingPrompts rec;
        rec.openPath = FilePath(dir, "tall.tavorel.json");
        SaveBuildingFile(TallBuilding(), rec.openPath.toStdString());
        auto form = ShownForm(rec);
        Child<QAction>(*form, "openAction")->trigger();
        StoreyLoadsWindow* window = OpenStoreyLoads(*form);
        // Pending layout and window events are handled first, so that the geometry read below is
        // the settled one.
        QApplication::processEvents();
        const QRect available = window->screen()->availableGeometry();
        QVERIFY(available.contains(window->frameGeometry()));
        QVERIFY(window->width() >= available.width() / 2);
        QVERIFY(rec.errors.isEmpty());
    }
};

int main(int argc, char* argv[]) {
    return RunOnTestScreen<StoreyLoadsWindowTest>(argc, argv);
}

#include "StoreyLoadsWindowTest.moc"
