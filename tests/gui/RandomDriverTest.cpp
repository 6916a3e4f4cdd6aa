// A seeded random user of the input window: typing valid and invalid texts
// into fields and cells, confirming or abandoning storey counts, choosing list
// items, pasting blocks, calculating, opening result windows, saving and
// reopening files. After every completed calculation the building is saved
// and the window's texts (report, five sheets, peak view, Check log) must
// equal what tavorel-cli prints for that file; a refused calculation must
// change nothing.
//
//   TAVOREL_SOAK_SECONDS   how long to run (default 30)
//   TAVOREL_SOAK_SEED      the seed (default fixed, so that make test repeats)
// A failure prints the seed and the actions so far, to replay them.

#include "buildingfile/BuildingFile.h"
#include "engine/NumberText.h"
#include "gui/ApplicationSetup.h"
#include "gui/InputWindow.h"
#include "gui/PeakAccelerationWindow.h"
#include "gui/ReportWindow.h"
#include "gui/SheetWindow.h"
#include "report/CaseNames.h"
#include "tests/gui/RecordingPrompts.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <random>

namespace {

constexpr unsigned DefaultSeed = 20261217;
constexpr int DefaultSeconds = 30;

int EnvironmentNumber(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

// A field with the range its plausible values come from.
struct TFieldRange {
    const char* Edit;
    double Low, High;
};
const TFieldRange Fields[] = {
    {"depthEdit", 10, 80},
    {"breadthEdit", 10, 80},
    {"windDirectionEdit", 0, 360},
    {"nxEdit", 0.08, 1.2},
    {"nyEdit", 0.08, 1.2},
    {"heightOfReductionEdit", 0, 8},
    {"topographicMultiplierEdit", 1, 1.3},
    {"hbEdit", 10, 300},
    {"mhEdit", 1000, 90000},
    {"cornerWEdit", 0, 4},
    {"cornerThetaEdit", 0, 90},
    {"cornerREdit", 0, 4},
};
const char* const BadTexts[] = {"", "abc", "1,5", "-3", "0", "1e999", "4a", " ", "0.5"};
const char* const Lists[] = {"buildingShapeList", "zoneTypeList", "structureTypeList",
                             "returnPeriodList", "cornerTypeList"};

class TDriver {
  public:
    TDriver(unsigned seed, QString folder) : m_random(seed), m_seed(seed), m_folder(folder) {
        m_window = std::make_unique<InputWindow>(m_prompts);
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
        (void)QTest::qWaitForWindowActive(m_window.get());
    }

    // Runs actions until `seconds` have passed; false on the first disagreement.
    bool Run(int seconds) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < seconds * 1000LL) {
            if (!Step())
                return false;
            ++m_steps;
        }
        qInfo("random driver: seed %u, %d actions, %d calculations compared with tavorel-cli, %d "
              "refused",
              m_seed, m_steps, m_compared, m_refused);
        return true;
    }

    QString Failure() const {
        return QStringLiteral("seed %1 failed: %2\nactions:\n  %3")
            .arg(m_seed)
            .arg(m_failure, m_actions.join(QStringLiteral("\n  ")));
    }

  private:
    template <class T> T* Child(const char* name) {
        T* child = m_window->findChild<T*>(QString::fromLatin1(name));
        Q_ASSERT(child);
        return child;
    }
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(m_random) < p; }
    QString Number(double low, double high, int decimals) {
        const double v = std::uniform_real_distribution<double>(low, high)(m_random);
        return QString::fromStdString(FormatFixed(v, decimals, '.'));
    }
    QString SomeText(double low, double high) {
        if (Chance(0.04))
            return QString::fromLatin1(BadTexts[Pick(std::size(BadTexts))]);
        return Number(low, high, Pick(4));
    }
    void Log(const QString& action) { m_actions << action; }

    void TypeInto(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, text);
    }

    bool Step() {
        switch (Pick(10)) {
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
            if (text.isEmpty()) {
                QTest::keyClick(grid, Qt::Key_Delete);
                return true;
            }
            QTest::keyClicks(grid, text.left(1));
            if (auto* editor = grid->viewport()->findChild<QLineEdit*>()) {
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
                QTest::keyClick(count, m_actions.back().endsWith("up") ? Qt::Key_Up : Qt::Key_Down);
                break;
            case 1: {
                const QString typed = Chance(0.5) ? QStringLiteral("500") : QStringLiteral("4a");
                Log(QStringLiteral("storey count: \"%1\" and Enter").arg(typed));
                TypeInto(count, typed);
                QTest::keyClick(count, Qt::Key_Return);
                break;
            }
            case 2: {
                const QString typed = QString::number(1 + Pick(40));
                Log(QStringLiteral("storey count: \"%1\", abandoned").arg(typed));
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
                const QString typed = list->itemText(item).toLower();
                Log(QStringLiteral("type \"%1\" into %2").arg(typed, QLatin1String(name)));
                list->setFocus();
                list->lineEdit()->selectAll();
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
            const int row = 1 + Pick(m_window->StoreyCount() + 2), col = 1 + Pick(4 - cols);
            QStringList lines;
            for (int r = 0; r < rows; ++r) {
                QStringList cells;
                for (int c = 0; c < cols; ++c)
                    cells << (col + c == 1 ? SomeText(2.8, 6) : SomeText(15, 70));
                lines << cells.join('\t');
            }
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
                for (QWidget* window : QApplication::topLevelWidgets())
                    if (window != m_window.get() && window->isVisible())
                        window->close();
                return true;
            }
            Log(QStringLiteral("save and reopen"));
            const QString path = m_folder + QStringLiteral("/reopened.tavorel.json");
            const int errors = m_prompts.errors.size();
            if (!m_window->SaveBuildingFile(path)) {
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
        const TDesignResults before = m_window->Results();
        const QString logBefore = Child<QTextEdit>("checkLog")->toHtml();
        const int errors = m_prompts.errors.size();
        Child<QPushButton>("calculateButton")->click();
        if (m_prompts.errors.size() > errors) {
            ++m_refused;
            if (!(m_window->Results() == before))
                return Fail("a refused calculation changed the results");
            if (Child<QTextEdit>("checkLog")->toHtml() != logBefore)
                return Fail("a refused calculation changed the Check log");
            if (Chance(0.8))
                RepairInputInFocus();
            return true;
        }
        return Compare();
    }

    // The window puts the focus on the input a refusal names; a user
    // corrects it there, as the driver mostly does.
    void RepairInputInFocus() {
        QWidget* focus = QApplication::focusWidget();
        if (auto* grid = qobject_cast<QTableWidget*>(focus)) {
            const int col = grid->currentColumn() + 1, row = grid->currentRow() + 1;
            const QString text = col == 1 ? Number(2.8, 6, 2) : Number(15, 70, 1);
            Log(QStringLiteral("correct cell %1,%2 to \"%3\"").arg(col).arg(row).arg(text));
            grid->setCurrentCell(row - 1, col - 1);
            QTest::keyClicks(grid, text.left(1));
            if (auto* editor = grid->viewport()->findChild<QLineEdit*>()) {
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

    QString Cli(const QStringList& arguments) {
        QProcess cli;
        cli.start(QStringLiteral(TAVOREL_CLI), arguments);
        cli.waitForFinished(60000);
        if (cli.exitStatus() != QProcess::NormalExit || cli.exitCode() != 0)
            m_failure =
                QStringLiteral("tavorel-cli %1 failed: %2")
                    .arg(arguments.join(' '), QString::fromUtf8(cli.readAllStandardError()));
        return QString::fromUtf8(cli.readAllStandardOutput());
    }

    // The Check log as tavorel-cli prints it: colour, bold, text per line.
    QString CheckLogLines() {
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
        if (roof && col == 1 && !TryTextToFloat(window, '.', a))
            return cli == "0";
        return col >= 1 && col <= 3 && TryTextToFloat(window, '.', a) &&
               TryTextToFloat(cli, '.', b) && a == b;
    }

    bool Compare() {
        const QString file = m_folder + QStringLiteral("/calculated.tavorel.json");
        const int errors = m_prompts.errors.size();
        if (!m_window->SaveBuildingFile(file))
            return Fail("a calculated building could not be saved: " +
                        m_prompts.errors.mid(errors).join("; "));
        const TResultSources sources = m_window->ResultSources();
        const auto report = CreateResultWindow(TResultWindowId::Report, sources, m_window.get());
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
            const SheetWindow sheet(id, sources, m_window.get());
            const TSheetTable table = sheet.Table();
            const QStringList lines = Cli({"sheet", file, SheetCommandName(id)}).split('\n');
            if (lines.size() != static_cast<qsizetype>(table.size()) + 1)
                return Fail(QStringLiteral("sheet %1 has %2 rows, tavorel-cli %3")
                                .arg(SheetCaption(id))
                                .arg(table.size())
                                .arg(lines.size() - 1));
            for (std::size_t r = 0; r < table.size(); ++r) {
                const QStringList cells = lines[static_cast<qsizetype>(r)].split('\t');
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
    void initTestCase() { SetUpApplication(); }

    void windowAgreesWithTheCommandLineTool() {
        const unsigned seed =
            static_cast<unsigned>(EnvironmentNumber("TAVOREL_SOAK_SEED", DefaultSeed));
        const int seconds = EnvironmentNumber("TAVOREL_SOAK_SECONDS", DefaultSeconds);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        TDriver driver(seed, folder.path());
        QVERIFY2(driver.Run(seconds), qPrintable(driver.Failure()));
    }
};

QTEST_MAIN(RandomDriverTest)
#include "RandomDriverTest.moc"
