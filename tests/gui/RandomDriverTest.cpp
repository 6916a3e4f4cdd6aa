// A seeded random user of the input window: typing valid and invalid texts
// into fields and cells, pressing a command's shortcut while still typing into
// a cell, undoing and redoing from a focused field, confirming or abandoning
// storey counts, inserting and deleting storeys, choosing list items, pasting
// blocks, editing sheet cells by hand, calculating, opening result windows,
// saving and reopening files. After every completed calculation the building
// is saved and the window's texts (report, five sheets, peak view, Check log)
// must equal what tavorel-cli prints for that file; a refused calculation must
// change nothing; a command pressed while typing must work on what was typed.
//
//   TAVOREL_SOAK_ACTIONS   how many actions (default 4000)
//   TAVOREL_SOAK_SEED      the seed (default fixed, so that make test repeats)
// A run is a fixed number of actions, so a seed replays exactly on any
// machine and under the sanitizers. A failure prints the seed and the
// actions so far, to replay them.

#include "buildingfile/BuildingFile.h"
#include "engine/NumberText.h"
#include "gui/ApplicationSetup.h"
#include "gui/InputWindow.h"
#include "gui/PeakAccelerationWindow.h"
#include "gui/ReportWindow.h"
#include "gui/SheetWindow.h"
#include "report/CaseNames.h"
#include "tests/gui/QtTestSupport.h"
#include "tests/gui/RecordingPrompts.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <algorithm>
#include <random>
#include <string_view>

namespace {

constexpr unsigned DefaultSeed = 20261217;
constexpr int DefaultActions = 4000;

// Falls back when the variable is unset or does not parse as an int, so a mistyped number runs the
// default and gives no error.
int EnvironmentNumber(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

// A field with the range its plausible values come from.
struct TFieldRange {
    // Edit is the widget's object name, by which Child finds the field and RepairInputInFocus
    // recognises it. Field is the same input in the building's model, read after an undo to
    // compare the two.
    const char* Edit;
    TField Field;
    double Low, High;
};
// Step draws an index into this table, so adding, removing or moving an entry changes what a given
// seed does from then on.
const TFieldRange Fields[] = {
    {"depthEdit", TField::Depth, 10, 80},
    {"breadthEdit", TField::Breadth, 10, 80},
    {"windDirectionEdit", TField::WindDirection, 0, 360},
    {"nxEdit", TField::Nx, 0.08, 1.2},
    {"nyEdit", TField::Ny, 0.08, 1.2},
    {"heightOfReductionEdit", TField::HeightOfReduction, 0, 8},
    {"topographicMultiplierEdit", TField::TopographicMultiplier, 1, 1.3},
    {"hbEdit", TField::Hb, 10, 300},
    {"mhEdit", TField::Mh, 1000, 90000},
    {"cornerWEdit", TField::CornerW, 0, 4},
    {"cornerThetaEdit", TField::CornerTheta, 0, 90},
    {"cornerREdit", TField::CornerR, 0, 4},
};

TField FieldOf(const char* edit) {
    // The string_view makes this a comparison of characters; two const char pointers would compare
    // by address.
    for (const TFieldRange& f : Fields)
        if (std::string_view(edit) == f.Edit)
            return f.Field;
    return TField::Depth;
}
// Not all of these are refused everywhere: "0.5" is plausible for nxEdit, whose range is 0.08 to
// 1.2, and "0" parses as a number. "1e999" exceeds a double, "1,5" has a comma where these tests
// write a point, and "4a" only starts as a number. The empty text makes TypeInto press Delete.
const char* const BadTexts[] = {"", "abc", "1,5", "-3", "0", "1e999", "4a", " ", "0.5"};
const char* const Lists[] = {"buildingShapeList", "zoneTypeList", "structureTypeList",
                             "returnPeriodList", "cornerTypeList"};

// Owns one input window and drives it with drawn actions. Run repeats Step; each action is logged,
// carried out through the widgets and, where it can be judged, checked against the model or,
// through Compare, against tavorel-cli. A check that fails stores its reason with Fail and returns
// false up to Run, which stops there, so the window is never driven on after a disagreement.
class TDriver {
  public:
    TDriver(unsigned seed, QString folder) : m_random(seed), m_seed(seed), m_folder(folder) {
        m_prompts.savePath = m_folder + QStringLiteral("/shortcut.tavorel.json");
        m_prompts.exportPath = m_folder + QStringLiteral("/shortcut.pdf");
        m_window = std::make_unique<InputWindow>(m_prompts);
        m_window->show();
        // Keyboard focus belongs to the active window: RepairInputInFocus relies on
        // QApplication::focusWidget, which finds nothing useful while the window is inactive.
        QApplication::setActiveWindow(m_window.get());
        (void)QTest::qWaitForWindowActive(m_window.get());
    }

    // Runs `actions` actions; false on the first disagreement.
    bool Run(int actions) {
        // A failing step is not counted, so m_steps is the number of steps that passed.
        while (m_steps < actions) {
            if (!Step())
                return false;
            ++m_steps;
        }
        CloseResultWindows();
        qInfo("random driver: seed %u, %d actions, %d calculations compared with tavorel-cli, %d "
              "refused",
              m_seed, m_steps, m_compared, m_refused);
        return true;
    }

    // The seed, what failed and the actions up to it, the last ones first
    // (a test message is cut after some lines).
    QString Failure() const {
        QStringList actions = m_actions;
        std::reverse(actions.begin(), actions.end());
        // The count is of logged actions, not of steps: a refused calculation can log its
        // correction as a second entry. The two texts go into one arg call, which fills both
        // places at once, so a percent sign in the reason is not taken for a placeholder.
        return QStringLiteral("seed %1 failed after %2 actions: %3\nactions, the last first:\n  %4")
            .arg(m_seed)
            .arg(m_actions.size())
            .arg(m_failure, actions.join(QStringLiteral("\n  ")));
    }

  private:
    // The names are a contract with the input window: renaming a widget there breaks the driver
    // here. The window keeps ownership of the child.
    template <class T> T* Child(const char* name) {
        T* child = m_window->findChild<T*>(QString::fromLatin1(name));
        Q_ASSERT(child);
        return child;
    }
    // Gives 0 to n - 1 and needs n of at least 1, so a list or table it picks from must not be
    // empty. Each draw advances the one generator, so an added, dropped or reordered draw changes
    // every later action of a seed.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(m_random) < p; }
    QString Number(double low, double high, int decimals) {
        const double v = std::uniform_real_distribution<double>(low, high)(m_random);
        return QString::fromStdString(FormatFixed(v, decimals, '.'));
    }
    // About one text in 25 comes from BadTexts. The others have 0 to 3 decimals, and rounding can
    // leave the range: a drawn nx of 0.3 with no decimals becomes "0", a number that the
    // calculation refuses.
    QString SomeText(double low, double high) {
        if (Chance(0.04))
            return QString::fromLatin1(BadTexts[Pick(std::size(BadTexts))]);
        return Number(low, high, Pick(4));
    }
    void Log(const QString& action) { m_actions << action; }

    // Replaces the whole text, because the keys land on a full selection. An empty text would send
    // no keys and leave the old one standing, hence Delete. No Enter is sent; a caller that wants
    // the text confirmed presses it afterwards.
    void TypeInto(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, text);
    }

    // The visible editor of the grid's current cell after typing `text`'s
    // first character into it; null when none opened.
    QLineEdit* OpenCellEditor(QTableWidget* grid, const QString& text) {
        // The first key goes to the grid, which opens the editor with it; the caller sends the
        // rest to the editor. For "4.25" the grid gets "4" and the editor ".25". The text must not
        // be empty.
        QTest::keyClicks(grid, text.left(1));
        // Editors are children of the viewport, and one from an earlier edit can linger hidden
        // until Qt deletes it, so only a visible one counts.
        for (QLineEdit* editor : grid->viewport()->findChildren<QLineEdit*>())
            if (editor->isVisible())
                return editor;
        return nullptr;
    }

    // Closes every visible top-level window but the input window, so also the sheets that earlier
    // steps left open.
    void CloseResultWindows() {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != m_window.get() && window->isVisible())
                window->close();
    }

    // A cell typed into, and a command's shortcut pressed before Enter: the
    // command must work on the text typed.
    bool ShortcutWhileTyping() {
        const int col = 1 + Pick(3);
        // The grid has two rows more than there are storeys, and all of them can be drawn: with 10
        // storeys, rows 1 to 12. Model rows and columns count from 1, the widget's from 0, hence
        // the - 1 below.
        const int row = 1 + Pick(m_window->StoreyCount() + 2);
        // Only plausible numbers are typed here, never a BadTexts entry, so that a refusal after
        // the shortcut points to some other input.
        const QString text = col == 1 ? Number(2.8, 6, Pick(3)) : Number(15, 70, Pick(3));
        const char* keys[] = {"Ctrl+Return", "Ctrl+S", "Ctrl+R"};
        // Calculating and saving get about 45 percent of the draws each, the report 10.
        const int which = Chance(0.9) ? Pick(2) : 2; // the report is the slowest
        // Logged before the keys go out, so that a failed check finds this action at the head of
        // Failure's list.
        Log(QStringLiteral("type \"%1\" into cell %2,%3 and press %4 without Enter")
                .arg(text)
                .arg(col)
                .arg(row)
                .arg(QLatin1String(keys[which])));
        auto* grid = Child<QTableWidget>("storeyGrid");
        grid->setFocus();
        grid->setCurrentCell(row - 1, col - 1);
        QLineEdit* editor = OpenCellEditor(grid, text);
        if (!editor)
            return Fail("typing into a cell opened no editor");
        QTest::keyClicks(editor, text.mid(1));
        // A refusal is recognised by the recorded errors growing during the action. Calculate,
        // Compare and the reopening step count in the same way, so the number has to be taken
        // before the key or click.
        const int errors = m_prompts.errors.size();
        const int key = which == 0 ? Qt::Key_Return : which == 1 ? Qt::Key_S : Qt::Key_R;
        // The key goes to the open editor, where a user's keyboard would be; sent to the window it
        // would not test whether a command gets past a cell still being edited.
        QTest::keyClick(editor, Qt::Key(key), Qt::ControlModifier);
        QCoreApplication::processEvents();
        // Checked before the refusal is looked at: even a command that is refused must first have
        // taken the typed text into the building.
        if (m_window->Model().Cell(col, row) != text.toStdString())
            return Fail(QStringLiteral("the building holds \"%1\", not the text typed before the "
                                       "shortcut")
                            .arg(QString::fromStdString(m_window->Model().Cell(col, row))));
        if (m_prompts.errors.size() > errors) {
            ++m_refused;
            return true; // another input is refused, and the user was told
        }
        if (which == 1 && m_window->isWindowModified())
            return Fail("saved while typing, the building is still marked modified");
        // Calculating and reporting both have to work from the new text, so the cell is read from
        // the calculation's own copy of the inputs and not from the model.
        if (which != 1 && m_window->Calculation().GridCell(col, row) != text.toStdString())
            return Fail("the calculation did not read the text typed before the shortcut");
        // Compare needs a calculation made from the inputs as they now stand, because tavorel-cli
        // works from the saved file. A save alone does not promise one.
        return which == 0 ? Compare() : true;
    }

    bool Step() {
        // The user comes back to the input window from a sheet left open.
        if (QApplication::activeWindow() != m_window.get())
            QApplication::setActiveWindow(m_window.get());
        // Of the 14 equal chances, typing into a field, typing into a cell and calculating have
        // two each; the other actions have one. The default branch is 9 alone. Raising the 14
        // without adding a case would send the new numbers there too.
        switch (Pick(14)) {
        case 10:
            return ShortcutWhileTyping();
        case 11: {
            // Undo and redo from a focused field act on the building.
            const TFieldRange& f = Fields[Pick(std::size(Fields))];
            const bool undo = Chance(0.7);
            Log(QStringLiteral("%1 from %2").arg(undo ? "undo" : "redo", QLatin1String(f.Edit)));
            auto* edit = Child<QLineEdit>(f.Edit);
            if (!edit->isEnabled())
                return true;
            // A copy, since the key press below changes the model's own state.
            const TBuildingState before = m_window->Model().State();
            // Asked before the key press, because undoing alters both answers. With nothing to
            // undo or redo, an unchanged building is right.
            const bool possible = undo ? m_window->Model().CanUndo() : m_window->Model().CanRedo();
            edit->setFocus();
            // A QLineEdit has an undo of its own for these keys. If it took them, only the field's
            // text would change and the building would stay as it was, which the two checks below
            // catch.
            QTest::keyClick(edit, Qt::Key_Z,
                            undo ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
            if (possible && m_window->Model().State() == before)
                return Fail("undo or redo from a field changed nothing");
            if (edit->text().toStdString() != m_window->Model().FieldText(FieldOf(f.Edit)))
                return Fail("a field shows another text than the building's");
            return true;
        }
        case 12: {
            const bool insert = Chance(0.5);
            const int row = 1 + Pick(m_window->StoreyCount() + 2);
            Log(QStringLiteral("%1 storey at row %2").arg(insert ? "insert" : "delete").arg(row));
            auto* grid = Child<QTableWidget>("storeyGrid");
            grid->setFocus();
            grid->setCurrentCell(row - 1, 0);
            QTest::keyClick(grid, insert ? Qt::Key_Plus : Qt::Key_Minus, Qt::ControlModifier);
            // Holds whether or not the insertion or deletion was carried out: the grid and the
            // building must agree either way.
            if (grid->rowCount() != m_window->StoreyCount() + 2)
                return Fail("the grid shows another storey count than the building's");
            return true;
        }
        case 13: {
            // A sheet left open with a cell edited by hand; calculations refresh it.
            const char* buttons[] = {"plusX1Button", "plusX2Button", "minusX1Button",
                                     "minusX2Button", "torsionButton"};
            const char* button = buttons[Pick(std::size(buttons))];
            Child<QPushButton>(button)->click();
            // Edits one cell of the first visible sheet found, which need not be the one whose
            // button was just clicked, as earlier sheets may still be open.
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* sheet = dynamic_cast<SheetWindow*>(window); sheet && sheet->isVisible()) {
                    QTableWidget* table = sheet->Grid();
                    const int row = Pick(table->rowCount()), col = 5 + Pick(5);
                    const QString text = Number(-50, 500, 3);
                    Log(QStringLiteral("edit cell %1,%2 of %3 to \"%4\"")
                            .arg(row)
                            .arg(col)
                            .arg(sheet->windowTitle(), text));
                    // A table cell without an item returns null, and then nothing is edited.
                    if (QTableWidgetItem* item = table->item(row, col))
                        item->setText(text);
                    break;
                }
            // In about 70 percent of cases the sheets stay open, so later calculations meet
            // windows with edited cells.
            if (Chance(0.3)) {
                Log(QStringLiteral("close the result windows"));
                CloseResultWindows();
            }
            return true;
        }
        case 0:
        case 1: {
            const TFieldRange& f = Fields[Pick(std::size(Fields))];
            const QString text = SomeText(f.Low, f.High);
            Log(QStringLiteral("type \"%1\" into %2").arg(text, QLatin1String(f.Edit)));
            TypeInto(Child<QLineEdit>(f.Edit), text);
            return true;
        }
        case 2:
        case 3: {
            const int col = 1 + Pick(3);
            const int row = 1 + Pick(m_window->StoreyCount() + 2);
            const QString text = col == 1 ? SomeText(2.8, 6) : SomeText(15, 70);
            Log(QStringLiteral("type \"%1\" into cell %2,%3").arg(text).arg(col).arg(row));
            auto* grid = Child<QTableWidget>("storeyGrid");
            grid->setFocus();
            grid->setCurrentCell(row - 1, col - 1);
            // An empty text has no first character to open an editor with, so the cell is cleared
            // from the grid itself.
            if (text.isEmpty()) {
                QTest::keyClick(grid, Qt::Key_Delete);
                return true;
            }
            // Here a cell that opens no editor is no failure, unlike in ShortcutWhileTyping,
            // because the text may be one of BadTexts.
            if (QLineEdit* editor = OpenCellEditor(grid, text)) {
                QTest::keyClicks(editor, text.mid(1));
                QTest::keyClick(editor, Qt::Key_Return);
            }
            QCoreApplication::processEvents();
            return true;
        }
        case 4: {
            auto* count = Child<QLineEdit>("storeyCountEdit");
            switch (Pick(4)) {
            case 0:
                Log(QStringLiteral("storey count: arrow %1").arg(Chance(0.5) ? "up" : "down"));
                count->setFocus();
                // The direction is read back from the log entry, so the key pressed is the one
                // logged and no second draw is made.
                QTest::keyClick(count, m_actions.back().endsWith("up") ? Qt::Key_Up : Qt::Key_Down);
                break;
            case 1: {
                // One number far above the 1 to 40 of the other branches, and one text that is no
                // number.
                const QString typed = Chance(0.5) ? QStringLiteral("500") : QStringLiteral("4a");
                Log(QStringLiteral("storey count: \"%1\" and Enter").arg(typed));
                TypeInto(count, typed);
                QTest::keyClick(count, Qt::Key_Return);
                break;
            }
            case 2: {
                const QString typed = QString::number(1 + Pick(40));
                Log(QStringLiteral("storey count: \"%1\", abandoned").arg(typed));
                // The old text is typed back before Enter, so what gets confirmed is the count the
                // field showed at the start.
                const QString before = count->text();
                TypeInto(count, typed);
                TypeInto(count, before);
                QTest::keyClick(count, Qt::Key_Return);
                break;
            }
            default: {
                const QString typed = QString::number(1 + Pick(40));
                Log(QStringLiteral("storey count: \"%1\" and Enter").arg(typed));
                TypeInto(count, typed);
                QTest::keyClick(count, Qt::Key_Return);
            }
            }
            return true;
        }
        case 5: {
            const char* name = Lists[Pick(std::size(Lists))];
            auto* list = Child<QComboBox>(name);
            const int item = Pick(list->count());
            if (list->isEditable() && Chance(0.3)) {
                // Lower case, so that the typed text can differ from the item in case alone.
                const QString typed = list->itemText(item).toLower();
                Log(QStringLiteral("type \"%1\" into %2").arg(typed, QLatin1String(name)));
                list->setFocus();
                list->lineEdit()->selectAll();
                // A completer could add to or replace what is typed. It stays off this list for
                // the rest of the run.
                list->setCompleter(nullptr);
                QTest::keyClicks(list->lineEdit(), typed);
            } else {
                Log(QStringLiteral("choose item %1 of %2").arg(item).arg(QLatin1String(name)));
                list->setCurrentIndex(item);
            }
            return true;
        }
        case 6: {
            const int rows = 1 + Pick(4), cols = 1 + Pick(3);
            // The block never passes column 3: three columns can only start at 1, one column at 1,
            // 2 or 3. Its rows may run past the bottom: with 10 storeys, four rows pasted at row
            // 12 reach three beyond the grid.
            const int row = 1 + Pick(m_window->StoreyCount() + 2), col = 1 + Pick(4 - cols);
            QStringList lines;
            for (int r = 0; r < rows; ++r) {
                QStringList cells;
                for (int c = 0; c < cols; ++c)
                    cells << (col + c == 1 ? SomeText(2.8, 6) : SomeText(15, 70));
                lines << cells.join('\t');
            }
            // Rows are joined with a bar in the log, to keep the action on one line; the clipboard
            // gets real line breaks.
            Log(QStringLiteral("paste \"%1\" at %2,%3").arg(lines.join("|")).arg(col).arg(row));
            auto* grid = Child<QTableWidget>("storeyGrid");
            grid->setFocus();
            grid->setCurrentCell(row - 1, col - 1);
            QApplication::clipboard()->setText(lines.join('\n'));
            QTest::keySequence(grid, QKeySequence::Paste);
            return true;
        }
        case 7:
        case 8:
            Log(QStringLiteral("Check And Calculate"));
            return Calculate();
        default: {
            if (Chance(0.5)) {
                const char* buttons[] = {"reportButton",          "plusX1Button",  "plusX2Button",
                                         "minusX1Button",         "minusX2Button", "torsionButton",
                                         "peakAccelerationButton"};
                const char* button = buttons[Pick(std::size(buttons))];
                Log(QStringLiteral("open and close %1").arg(QLatin1String(button)));
                Child<QPushButton>(button)->click();
                CloseResultWindows();
                return true;
            }
            Log(QStringLiteral("save and reopen"));
            const QString path = m_folder + QStringLiteral("/reopened.tavorel.json");
            const int errors = m_prompts.errors.size();
            if (!m_window->SaveBuildingFile(path)) {
                // Drops the messages the refused save added.
                m_prompts.errors.resize(errors); // a text that is no number: nothing saved
                return true;
            }
            // The reopened building is calculated; inputs the calculation
            // refuses (a zero Nx is a number) are refused again, as they should.
            m_window->OpenBuildingFile(path);
            return m_prompts.errors.size() == errors ? Compare() : true;
        }
        }
    }

    bool Calculate() {
        // A building opened whose calculation was refused has none yet.
        const bool calculated = m_window->HasCalculation();
        // A copy to compare with after the click. Without a calculation the empty results only
        // fill the variable and are not compared.
        const TDesignResults before = calculated ? m_window->Results() : TDesignResults{};
        // Taken as HTML, so that a change of colour or weight counts as well as one of wording.
        const QString logBefore = Child<QTextEdit>("checkLog")->toHtml();
        const int errors = m_prompts.errors.size();
        Child<QPushButton>("calculateButton")->click();
        if (m_prompts.errors.size() > errors) {
            ++m_refused;
            if (m_window->HasCalculation() != calculated)
                return Fail("a refused calculation made or dropped a calculation");
            if (!calculated) {
                if (!Child<QTextEdit>("checkLog")->toPlainText().startsWith(NoCalculationText))
                    return Fail("the Check log of a building without a calculation says otherwise");
            } else if (!(m_window->Results() == before)) {
                return Fail("a refused calculation changed the results");
            } else if (Child<QTextEdit>("checkLog")->toHtml() != logBefore) {
                return Fail("a refused calculation changed the Check log");
            }
            // One refusal in five is left uncorrected, so that later actions also run on a
            // building that cannot be calculated.
            if (Chance(0.8))
                RepairInputInFocus();
            return true;
        }
        return Compare();
    }

    // The window puts the focus on the input a refusal names; a user
    // corrects it there, as the driver mostly does.
    void RepairInputInFocus() {
        // May be null, when no widget has the focus; the cast and the loop below both allow for
        // that, and the lists are then reset.
        QWidget* focus = QApplication::focusWidget();
        if (auto* grid = qobject_cast<QTableWidget*>(focus)) {
            const int col = grid->currentColumn() + 1, row = grid->currentRow() + 1;
            const QString text = col == 1 ? Number(2.8, 6, 2) : Number(15, 70, 1);
            Log(QStringLiteral("correct cell %1,%2 to \"%3\"").arg(col).arg(row).arg(text));
            grid->setCurrentCell(row - 1, col - 1);
            if (QLineEdit* editor = OpenCellEditor(grid, text)) {
                QTest::keyClicks(editor, text.mid(1));
                QTest::keyClick(editor, Qt::Key_Return);
            }
            QCoreApplication::processEvents();
            return;
        }
        for (const TFieldRange& f : Fields)
            if (focus && focus->objectName() == QLatin1String(f.Edit)) {
                const QString text = Number(f.Low, f.High, 2);
                Log(QStringLiteral("correct %1 to \"%2\"").arg(QLatin1String(f.Edit), text));
                TypeInto(static_cast<QLineEdit*>(focus), text);
                return;
            }
        // A list that chose nothing, or a corner size: choose the first item, no corner.
        Log(QStringLiteral("choose the first items"));
        for (const char* name : Lists)
            Child<QComboBox>(name)->setCurrentIndex(0);
    }

    bool Fail(const QString& why) {
        m_failure = why;
        return false;
    }

    // A failed run still returns its output. Its error text is kept in m_failure, and Compare
    // reports that for the report, Check log and peak view instead of saying only that they
    // differ.
    QString Cli(const QStringList& arguments) {
        const TProcessRun cli = RunProcess(QStringLiteral(TAVOREL_CLI), arguments);
        if (cli.Status != 0)
            m_failure = QStringLiteral("tavorel-cli %1 failed: %2")
                            .arg(arguments.join(' '), QString::fromStdString(cli.Err));
        return QString::fromStdString(cli.Out);
    }

    // The Check log as tavorel-cli prints it: colour, bold, text per line.
    QString CheckLogLines() {
        // A bold red line X becomes red, 1 and X with tabs between. Any colour other than the
        // exact red and green is named default, so a new log colour needs a name here.
        QString out;
        const QTextDocument* document = Child<QTextEdit>("checkLog")->document();
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            const QTextCharFormat format = block.charFormat();
            const QColor colour = format.foreground().color();
            const QString name = !format.hasProperty(QTextFormat::ForegroundBrush) ? "default"
                                 : colour == QColor(255, 0, 0)                     ? "red"
                                 : colour == QColor(0, 128, 0)                     ? "green"
                                                                                   : "default";
            out += name + '\t' + (format.fontWeight() == QFont::Bold ? "1" : "0") + '\t' +
                   block.text() + '\n';
        }
        return out;
    }

    // Cells of a storey grid column hold what the user typed ("4.20"); the
    // file and so tavorel-cli hold the number ("4.2"). The Roof's floor
    // height is read by nothing: a text there that is no number is saved as 0.
    static bool SameCell(const std::string& window, const std::string& cli, int col, bool roof) {
        if (window == cli)
            return true;
        double a = 0, b = 0;
        // So "abc" in the window matches "0" from tavorel-cli. A Roof height that is a number goes
        // on to the comparison below, like other cells.
        if (roof && col == 1 && !TryTextToFloat(window, '.', a))
            return cli == "0";
        // Columns 1 to 3 compare as numbers, so "4.20" equals "4.2"; elsewhere a difference in
        // text is a difference.
        return col >= 1 && col <= 3 && TryTextToFloat(window, '.', a) &&
               TryTextToFloat(cli, '.', b) && a == b;
    }

    // Expects the window's calculation to match its current inputs. The building is saved first,
    // then each text is set against what tavorel-cli prints for that file. The first difference
    // ends the comparison, and only a full match is counted.
    bool Compare() {
        const QString file = m_folder + QStringLiteral("/calculated.tavorel.json");
        const int errors = m_prompts.errors.size();
        if (!m_window->SaveBuildingFile(file))
            return Fail("a calculated building could not be saved: " +
                        m_prompts.errors.mid(errors).join("; "));
        const TResultSources sources = m_window->ResultSources();
        const auto report = CreateResultWindow(TResultWindowId::Report, sources, m_window.get());
        // The command line output ends with a line break that the window's text lacks, hence the
        // added one, as for the peak view.
        if (static_cast<ReportWindow&>(*report).Text() + '\n' != Cli({"report", file}))
            return Fail(m_failure.isEmpty() ? "the report differs" : m_failure);
        if (CheckLogLines() != Cli({"checks", file}))
            return Fail(m_failure.isEmpty() ? "the Check log differs" : m_failure);
        const auto peak =
            CreateResultWindow(TResultWindowId::PeakAcceleration, sources, m_window.get());
        if (static_cast<PeakAccelerationWindow&>(*peak).PeakText()->toPlainText() + '\n' !=
            Cli({"peak", file}))
            return Fail(m_failure.isEmpty() ? "the peak view differs" : m_failure);
        for (TSheetId id : AllSheets) {
            // A new window for each sheet, so cells edited by hand in sheets left open do not
            // enter the comparison.
            const SheetWindow sheet(id, sources, m_window.get());
            const TSheetTable table = sheet.Table();
            const QStringList lines = Cli({"sheet", file, SheetCommandName(id)}).split('\n');
            // Splitting at line breaks leaves an empty piece after the last one: a table of 12
            // rows gives 13 pieces.
            if (lines.size() != static_cast<qsizetype>(table.size()) + 1)
                return Fail(QStringLiteral("sheet %1 has %2 rows, tavorel-cli %3")
                                .arg(SheetCaption(id))
                                .arg(table.size())
                                .arg(lines.size() - 1));
            for (std::size_t r = 0; r < table.size(); ++r) {
                const QStringList cells = lines[static_cast<qsizetype>(r)].split('\t');
                // The heading row passes -1 as its column and so must match exactly. The Roof is
                // the last row but one.
                for (int c = 0; c < SheetColumns; ++c)
                    if (c >= cells.size() || !SameCell(table[r][c], cells[c].toStdString(),
                                                       r > 0 ? c : -1, r + 2 == table.size()))
                        return Fail(QStringLiteral("sheet %1, row %2, column %3: \"%4\", "
                                                   "tavorel-cli \"%5\"")
                                        .arg(SheetCaption(id))
                                        .arg(r)
                                        .arg(c)
                                        .arg(QString::fromStdString(table[r][c]),
                                             c < cells.size() ? cells[c] : QString()));
            }
        }
        ++m_compared;
        return true;
    }

    std::mt19937 m_random;
    unsigned m_seed;
    QString m_folder;
    // Declared before m_window, which reports to it: members are destroyed in reverse order, so
    // the window goes first.
    TRecordingPrompts m_prompts;
    std::unique_ptr<InputWindow> m_window;
    QStringList m_actions;
    QString m_failure;
    int m_steps = 0, m_compared = 0, m_refused = 0;
};

} // namespace

class RandomDriverTest : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test runs this before the test function, so the application is set up before the driver
    // creates its window.
    void initTestCase() { SetUpApplication(); }

    void windowAgreesWithTheCommandLineTool() {
        const unsigned seed =
            static_cast<unsigned>(EnvironmentNumber("TAVOREL_SOAK_SEED", DefaultSeed));
        const int actions = EnvironmentNumber("TAVOREL_SOAK_ACTIONS", DefaultActions);
        // Declared before the driver, so the folder outlives the window that saves into it.
        TScratchFolder folder;
        TDriver driver(seed, QtPath(folder.Path()));
        QVERIFY2(driver.Run(actions), qPrintable(driver.Failure()));
    }
};

// The class has Q_OBJECT and is defined in a .cpp file, so its generated moc code has to be
// included below, after the definition.
QTEST_MAIN(RandomDriverTest)
#include "RandomDriverTest.moc"
