// What a user types is what every command works on: a cell or field still
// being typed into when a shortcut is pressed, undo from a field, hand edits
// in a sheet, the grid's keyboard and clipboard, and the sheets after the
// storey grid changed. Driven through the widgets only, as a user drives them.

#include "gui/ApplicationSetup.h"
#include "gui/InputWindow.h"
#include "tests/gui/QtTestSupport.h"
#include "tests/gui/RecordingPrompts.h"
#include "tests/gui/WindowDriving.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>

namespace {

using TRecorder = TRecordingPrompts;

QTableWidget* StoreyGrid(InputWindow& form) {
    return Child<QTableWidget>(form, "storeyGrid");
}

QString GridText(QTableWidget* grid, int col, int row) {
    const QTableWidgetItem* item = grid->item(row - 1, col - 1);
    return item ? item->text() : QString();
}

// Opens the editor of a cell and types into it, without confirming.
QLineEdit* TypeWithoutEnter(InputWindow& form, int col, int row, const QString& text) {
    QTableWidget* grid = StoreyGrid(form);
    grid->setFocus();
    grid->setCurrentCell(row - 1, col - 1);
    QTest::keyClicks(grid, text.left(1));
    QLineEdit* editor = nullptr;
    for (QLineEdit* open : grid->viewport()->findChildren<QLineEdit*>())
        if (open->isVisible())
            editor = open; // not one closed before and not yet deleted
    if (!editor)
        qFatal("typing into the grid opened no editor");
    QTest::keyClicks(editor, text.mid(1));
    return editor;
}

// Replaces a field's whole text in one edit, as pasting over a selection does.
void ReplaceText(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QApplication::clipboard()->setText(text);
    QTest::keySequence(edit, QKeySequence::Paste);
}

QJsonObject ReadJson(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

void SetStoreyCount(InputWindow& form, int count) {
    auto* edit = Child<QLineEdit>(form, "storeyCountEdit");
    ReplaceText(edit, QString::number(count));
    QTest::keyClick(edit, Qt::Key_Return);
}

// The first worksheet of a workbook read back with openpyxl:
// "row,col=value|note" for each cell that holds something.
QStringList WorkbookCells(const QString& path) {
#ifndef TAVOREL_PYTHON
    Q_UNUSED(path);
    return {};
#else
    const TProcessRun python =
        RunProcess(QStringLiteral(TAVOREL_PYTHON), {QStringLiteral(TAVOREL_DUMP_SCRIPT), path});
    QStringList cells;
    const QJsonArray books = QJsonDocument::fromJson(QByteArray::fromStdString(python.Out)).array();
    for (const QJsonValue& cell : books.at(0)["cells"].toArray()) {
        const QJsonValue value = cell["value"];
        cells << QStringLiteral("%1,%2=%3|%4")
                     .arg(cell["row"].toInt())
                     .arg(cell["col"].toInt())
                     .arg(value.isDouble() ? QString::number(value.toDouble(), 'f', 3)
                                           : value.toString(),
                          cell["comment"].toString());
    }
    return cells;
#endif
}

// The result window shown with `title`.
QDialog* ShownWindow(const QString& title) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(widget))
            if (dialog->isVisible() && dialog->windowTitle() == title)
                return dialog;
    return nullptr;
}

} // namespace

class EditingCommandsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { SetUpApplication(); }

    // A value typed into a cell and not yet confirmed is the building's the
    // moment a command runs: calculate, save, export, quit.
    void shortcutsWhileTypingIntoACellUseWhatWasTyped() {
        TScratchFolder dir;
        TRecorder rec;
        rec.savePath = FilePath(dir, "b.tavorel.json");
        rec.exportPath = FilePath(dir, "b.pdf");
        auto shown = ShownForm(rec);
        InputWindow& form = *shown;

        QLineEdit* editor = TypeWithoutEnter(form, 1, 1, "12");
        QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
        QVERIFY2(rec.errors.isEmpty(), qPrintable(rec.errors.join('\n')));
        QCOMPARE(form.Results().Profile.FloorHeight[1], 12.0);
        QCOMPARE(Child<QLineEdit>(form, "heightEdit")->text(), QString("300.100"));
        QCOMPARE(GridText(StoreyGrid(form), 4, 2), QString("12.000")); // Z of floor 1

        editor = TypeWithoutEnter(form, 1, 1, "13");
        QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(ReadJson(rec.savePath)["levels"].toArray()[0].toObject()["floorHeight"].toDouble(),
                 13.0);
        QVERIFY(!form.isWindowModified());

        editor = TypeWithoutEnter(form, 1, 1, "15");
        QTest::keyClick(editor, Qt::Key_R, Qt::ControlModifier);
        QVERIFY(QFile::exists(rec.exportPath));
        QCOMPARE(form.Results().Profile.FloorHeight[1], 15.0);

        editor = TypeWithoutEnter(form, 1, 1, "14");
        rec.saveChangesAnswer = TSaveChangesAnswer::Cancel;
        form.close(); // as Ctrl+Q does
        QCOMPARE(rec.saveChangesAsked, 1);
        QVERIFY(form.isVisible());
    }

    // Ctrl+Z undoes the building's last edit, whichever field has the focus.
    void undoInAFieldUndoesTheLastEditOfTheBuilding() {
        TRecorder rec;
        auto shown = ShownForm(rec);
        InputWindow& form = *shown;
        auto* breadth = Child<QLineEdit>(form, "breadthEdit");
        auto* depth = Child<QLineEdit>(form, "depthEdit");
        ReplaceText(breadth, "40");
        ReplaceText(depth, "30");
        breadth->setFocus();
        QTest::keyClick(breadth, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(depth->text(), QString("46.9"));
        QCOMPARE(breadth->text(), QString("40"));
        QTest::keyClick(breadth, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(breadth->text(), QString("46.9"));
        // Redo from both keys, Ctrl+Shift+Z and Ctrl+Y, each bound once: a key
        // bound twice is ambiguous to Qt, which then triggers nothing.
        static QStringList warnings;
        warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { warnings << text; });
        QTest::keyClick(breadth, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(breadth->text(), QString("40"));
        QCOMPARE(depth->text(), QString("46.9"));
        QTest::keyClick(breadth, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(breadth->text(), QString("46.9"));
        QTest::keyClick(breadth, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(breadth->text(), QString("40"));
        QTest::keyClick(breadth, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(depth->text(), QString("30"));
        qInstallMessageHandler(previous);
        QVERIFY2(warnings.filter(QStringLiteral("Ambiguous")).isEmpty(),
                 qPrintable(warnings.join(QLatin1Char('\n'))));
        auto* redo = form.findChild<QAction*>(QStringLiteral("redoAction"));
        QVERIFY(redo);
        const QList<QKeySequence> keys = redo->shortcuts();
        QCOMPARE(QSet<QKeySequence>(keys.begin(), keys.end()).size(), keys.size());
        QVERIFY(keys.contains(QKeySequence(QStringLiteral("Ctrl+Y"))));
        QVERIFY(keys.contains(QKeySequence(QStringLiteral("Ctrl+Shift+Z"))));
    }

    // A sheet shows its own calculation's storeys beside its results, even
    // after storeys were inserted, and says the inputs changed.
    void aSheetAfterInsertingAStoreyShowsItsOwnCalculation() {
        TRecorder rec;
        auto shown = ShownForm(rec);
        InputWindow& form = *shown;
        QTableWidget* grid = StoreyGrid(form);
        grid->setFocus();
        grid->setCurrentCell(3, 0); // floor 3
        QTest::keyClick(grid, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(form.StoreyCount(), 67);
        // Z and Ze belong to the levels they were computed for: none now.
        QCOMPARE(GridText(grid, 4, 5), QString());

        Child<QPushButton>(form, "plusX1Button")->click();
        QDialog* sheet = ShownWindow("Wind +X1");
        QVERIFY(sheet);
        auto* table = sheet->findChild<QTableWidget*>("sheetGrid");
        QCOMPARE(table->rowCount(), 66 + 3);                   // Ground, 66 floors, Roof, Total
        QCOMPARE(table->item(3, 0)->text(), QString("6.000")); // floor 3 as calculated
        QCOMPARE(table->item(3, 3)->text(), QString("19.400"));
        QVERIFY(sheet->findChild<QLabel*>("inputsChangedNotice")->isVisible());
    }

    // Cells edited in a sheet are shown as such, the Total follows them, the
    // workbook marks them, and a calculation that replaces them says so.
    void handEditedSheetCellsAreMarkedAndTotalled() {
#ifndef TAVOREL_PYTHON
        QSKIP("no workbook reader on this platform");
#endif
        TRecorder rec;
        auto shown = ShownForm(rec);
        InputWindow& form = *shown;
        Child<QPushButton>(form, "plusX1Button")->click();
        QDialog* sheet = ShownWindow("Wind +X1");
        QVERIFY(sheet);
        auto* table = sheet->findChild<QTableWidget*>("sheetGrid");
        QVERIFY(table);
        const int total = table->rowCount() - 1;
        const double before = table->item(total, 9)->text().toDouble();
        const double ground = table->item(0, 9)->text().toDouble();

        table->item(0, 9)->setText("999.5"); // as the cell's editor puts it
        double sum = 0;                      // of the values shown
        for (int row = 0; row < total; ++row)
            sum += table->item(row, 9)->text().toDouble();
        QCOMPARE(table->item(total, 9)->text(), QString::number(sum, 'f', 3));
        QVERIFY(qAbs(sum - (before - ground + 999.5)) < 0.01);
        QVERIFY(table->item(0, 9)->background().color() != table->item(1, 9)->background().color());
        QVERIFY(table->item(0, 9)->toolTip().contains("Edited by hand"));

        sheet->findChild<QPushButton*>("saveSheetButton")->click();
        QCOMPARE(rec.openedFiles.size(), 1);
        const QStringList cells = WorkbookCells(rec.openedFiles.front());
        QFile::remove(rec.openedFiles.front());
        // Four title rows, a blank row, the caption and the header come first.
        const int firstRow = 8;
        QVERIFY2(cells.contains(QString("%1,11=999.500|edited by hand").arg(firstRow)),
                 qPrintable(cells.join('\n')));
        const QString totalCell = QString("%1,11=").arg(total + firstRow);
        bool totalFound = false;
        for (const QString& cell : cells)
            if (cell.startsWith(totalCell)) {
                totalFound = true;
                QCOMPARE(cell.mid(totalCell.size()).section('|', 0, 0),
                         QString::number(sum, 'f', 3));
            }
        QVERIFY(totalFound);

        Child<QPushButton>(form, "calculateButton")->click();
        QVERIFY2(form.statusBar()->currentMessage().contains("1 cell edited by hand"),
                 qPrintable(form.statusBar()->currentMessage()));
        QCOMPARE(table->item(total, 9)->text().toDouble(), before);
    }

    // A design report made from inputs that differ from the building file
    // says so on its pages, rather than name the file as its source.
    void designReportOfUnsavedInputsSaysSo() {
#ifdef Q_OS_WIN
        QSKIP("the pages are read with the build machine's pdftotext");
#endif
        TScratchFolder dir;
        TRecorder rec;
        rec.savePath = FilePath(dir, "b.tavorel.json");
        rec.exportPath = FilePath(dir, "b.pdf");
        auto shown = ShownForm(rec);
        InputWindow& form = *shown;
        Child<QAction>(form, "saveAction")->trigger();
        ReplaceText(Child<QLineEdit>(form, "mhEdit"), "50000");
        Child<QAction>(form, "exportDesignReportAction")->trigger();
        QVERIFY2(rec.errors.isEmpty(), qPrintable(rec.errors.join('\n')));
        const TProcessRun text =
            RunProcess(QStringLiteral("pdftotext"), {rec.exportPath, QStringLiteral("-")});
        QVERIFY(text.Status != -1);
        const QString pages = QString::fromStdString(text.Out);
        QVERIFY2(pages.contains("unsaved changes to b.tavorel.json"), qPrintable(pages.left(600)));
    }

    // Hb follows the roof level of the storey grid while "= H" is on; a
    // height of its own above the roof level is refused, naming Hb.
    void hbFollowsThePastedStoreyTable() {
        TRecorder rec;
        auto shown = ShownForm(rec);
        InputWindow& form = *shown;
        auto* follows = Child<QCheckBox>(form, "hbFollowsRoofCheck");
        auto* hb = Child<QLineEdit>(form, "hbEdit");
        QVERIFY(follows->isChecked());
        SetStoreyCount(form, 45);
        QStringList rows{"6.5\t46.9\t46.9"};
        for (int floor = 1; floor <= 45; ++floor)
            rows << "3.24\t46.9\t46.9";
        rows << "0\t46.9\t46.9";
        QTableWidget* grid = StoreyGrid(form);
        grid->setFocus();
        grid->setCurrentCell(0, 0);
        QApplication::clipboard()->setText(rows.join('\n'));
        QTest::keySequence(grid, QKeySequence::Paste);
        QCOMPARE(hb->text(), QString("152.300"));
        Child<QPushButton>(form, "calculateButton")->click();
        QVERIFY2(rec.errors.isEmpty(), qPrintable(rec.errors.join('\n')));
        QCOMPARE(form.Results().Input.Hb, 152.3);

        ReplaceText(hb, "200");
        QVERIFY(!follows->isChecked());
        Child<QPushButton>(form, "calculateButton")->click();
        QCOMPARE(rec.errors, QStringList{"Hb: must not exceed the roof level H = 152.300 m"});
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(hb));
        follows->click();
        QCOMPARE(hb->text(), QString("152.300"));
    }

    // Tab walks the typed cells only; a block pasted while a cell is being
    // edited goes into the grid; a block too wide for where it is pasted is
    // refused with a message instead of losing its last columns.
    void gridKeyboardAndPaste() {
        TRecorder rec;
        auto shown = ShownForm(rec);
        InputWindow& form = *shown;
        SetStoreyCount(form, 2);
        QTableWidget* grid = StoreyGrid(form);
        grid->setFocus();
        grid->setCurrentCell(0, 0);
        for (int i = 1; i < 4 * 3; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(grid));
        QCOMPARE(grid->currentRow(), 3);    // the Roof
        QCOMPARE(grid->currentColumn(), 2); // D
        QTest::keyClick(grid, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != grid);

        // The Roof cannot go: the status bar says so rather than nothing happening.
        grid->setFocus();
        grid->setCurrentCell(3, 0);
        QTest::keyClick(grid, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(form.StoreyCount(), 2);
        QCOMPARE(form.statusBar()->currentMessage(),
                 QString("Ground and the Roof cannot be deleted: select a floor."));

        QApplication::clipboard()->setText("3.5\t41\t31\n3.6\t42\t32\n");
        QLineEdit* editor = TypeWithoutEnter(form, 1, 1, "9");
        QTest::keySequence(editor, QKeySequence::Paste);
        QCOMPARE(GridText(grid, 1, 1), QString("3.5"));
        QCOMPARE(GridText(grid, 3, 1), QString("31"));
        QCOMPARE(GridText(grid, 2, 2), QString("42"));

        grid->setFocus();
        grid->setCurrentCell(2, 1); // B of floor 2
        QApplication::clipboard()->setText("3.7\t43\t33\n");
        QTest::keySequence(grid, QKeySequence::Paste);
        QCOMPARE(rec.errors.size(), 1);
        QVERIFY2(rec.errors.front().startsWith("Paste refused: the block has 3 columns"),
                 qPrintable(rec.errors.front()));
        QCOMPARE(GridText(grid, 2, 3), QString("46.9"));
    }
};

QTEST_MAIN(EditingCommandsTest)
#include "EditingCommandsTest.moc"
