// File ▸ Wind Tunnel Loads…: a pasted tunnel block checked against the last
// calculation of the default tower, and a refused block named by its line;
// loads accepted become the building's, and the Storey Loads window, its
// files and the design report carry them as tavorel-cli does, until they are
// undone, cleared or no longer fit the storey grid.

#include "gui/WindTunnelDialog.h"
#include "engine/Calculation.h"
#include "engine/InputTexts.h"
#include "gui/StoreyLoadsWindow.h"
#include "report/StoreyLoadTexts.h"
#include "tests/export/ExportTestSupport.h"
#include "tests/gui/QtTestSupport.h"
#include "tests/gui/RecordingPrompts.h"
#include "tests/gui/WindowDriving.h"
#include "tests/support/FileText.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>

#include <cmath>

namespace {

QString FixturePath(const char* name) {
    return QStringLiteral(TAVOREL_TUNNEL_FIXTURES "/") + QString::fromLatin1(name);
}

QString Fixture(const char* name) {
    QFile file(FixturePath(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no fixture %s", name);
    return QString::fromUtf8(file.readAll());
}

// Answers the Wind Tunnel Loads dialog: the fixtures pasted, then accepted.
bool AcceptFixtures(QDialog& dialog) {
    Child<QPlainTextEdit>(dialog, "testedEdit")->setPlainText(Fixture("default-tower.csv"));
    Child<QPlainTextEdit>(dialog, "removalEdit")
        ->setPlainText(Fixture("default-tower-removal.csv"));
    QTest::mouseClick(Child<QPushButton>(dialog, "acceptButton"), Qt::LeftButton);
    return dialog.result() == QDialog::Accepted;
}

StoreyLoadsWindow* OpenStoreyLoads(InputWindow& form) {
    Child<QPushButton>(form, "storeyLoadsButton")->click();
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = dynamic_cast<StoreyLoadsWindow*>(widget); window && window->isVisible())
            return window;
    qFatal("the storey loads window did not open");
}

// The CSV the window saves, read back.
std::vector<std::vector<std::string>> SavedCsv(StoreyLoadsWindow& window, TRecordingPrompts& rec,
                                               const QString& path) {
    rec.exportPath = path;
    Child<QPushButton>(window, "saveCsvButton")->click();
    return ReadCsv(path.toStdString());
}

// The rows of one load pattern.
std::vector<std::vector<std::string>> PatternRows(const std::vector<std::vector<std::string>>& csv,
                                                  const std::string& pattern) {
    std::vector<std::vector<std::string>> rows;
    for (const auto& row : csv)
        if (row.size() > 2 && row[2] == pattern)
            rows.push_back(row);
    return rows;
}

// A look at `widget`, where a folder is given for it.
void Shot(QWidget& widget, const char* name) {
    const QByteArray folder = qgetenv("TAVOREL_SHOT_FOLDER");
    if (folder.isEmpty())
        return;
    widget.show();
    if (!QTest::qWaitForWindowExposed(&widget))
        qWarning("%s was not shown", name);
    widget.grab().save(QString::fromLocal8Bit(folder) + '/' + QString::fromLatin1(name));
}

QString Run(const QString& program, const QStringList& arguments, const QString& folder) {
    const TProcessRun process = RunProcess(program, arguments, folder);
    if (process.Status != 0)
        qWarning("%s failed: %s", qPrintable(program), process.Err.c_str());
    return QString::fromStdString(process.Out);
}

// A design report's text from its section 7 on: the heading's second
// appearance, after the contents.
QString FromSectionSeven(const QString& pdf, const QString& folder) {
    const QString text = Run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}, folder);
    const QString heading = QStringLiteral("7. Wind tunnel loads against the Code's minimum");
    const qsizetype first = text.indexOf(heading);
    return first < 0 ? QString() : text.mid(text.indexOf(heading, first + 1));
}

} // namespace

class WindTunnelDialogTest : public QObject {
    Q_OBJECT
  private slots:
    void pastedLoadsAreCheckedAgainstTheLastCalculation() {
        TRecordingPrompts prompts;
        WindTunnelDialog dialog(
            std::make_shared<const TCalculation>(CalculateTexts(DefaultInputTexts(), '.')), nullptr,
            false, prompts);
        Child<QPlainTextEdit>(dialog, "testedEdit")->setPlainText(Fixture("default-tower.csv"));
        Child<QPlainTextEdit>(dialog, "removalEdit")
            ->setPlainText(Fixture("default-tower-removal.csv"));
        QTest::mouseClick(Child<QPushButton>(dialog, "checkButton"), Qt::LeftButton);
        QCOMPARE(prompts.errors, QStringList());
        const QString result = Child<QPlainTextEdit>(dialog, "resultText")->toPlainText();
        QVERIFY(result.startsWith(QStringLiteral("Wind tunnel loads against the Code's minimum")));
        QVERIFY(result.contains(QStringLiteral("\nX1\t7816000.0\tWT000\t13047573.0\t0.599\t"
                                               "11804000.0\t9443200.0\t0.80 × removal "
                                               "configuration (R000)\t1.208\n")));
        Shot(dialog, "wind-tunnel.png");
    }

    void aRefusedBlockIsNamedByItsLineAndLeavesTheResult() {
        TRecordingPrompts prompts;
        WindTunnelDialog dialog(
            std::make_shared<const TCalculation>(CalculateTexts(DefaultInputTexts(), '.')), nullptr,
            false, prompts);
        Child<QPlainTextEdit>(dialog, "testedEdit")
            ->setPlainText(QStringLiteral("Case,Level,Fx,Fy,Mz\n,,kN,kN,kN-m\nA,67,1,2,3\n"));
        QTest::mouseClick(Child<QPushButton>(dialog, "checkButton"), Qt::LeftButton);
        QCOMPARE(prompts.errors,
                 QStringList{QStringLiteral("Tunnel loads: line 3: the building has no level "
                                            "\"67\" (Ground, 1 to 66, Roof)")});
        QCOMPARE(Child<QPlainTextEdit>(dialog, "resultText")->toPlainText(), QString());
    }

    // Loads accepted in the dialog are the building's: the Storey Loads
    // window's CSV carries their adopted cases exactly as tavorel-cli loads
    // --tunnel writes them for the same building, the dialog shows them again
    // and clears them, and undo takes each step back.
    void acceptedLoadsGoToTheStoreyLoadsUntilUndoneOrCleared() {
        TScratchFolder dir;
        TRecordingPrompts rec;
        auto form = ShownForm(rec);
        StoreyLoadsWindow* window = OpenStoreyLoads(*form);
        rec.dialogAnswer = AcceptFixtures;
        Child<QAction>(*form, "windTunnelLoadsAction")->trigger();
        QCOMPARE(rec.errors, QStringList());
        QVERIFY(form->Model().WindTunnel());

        // The open window shows the adopted cases at once, in its table too.
        const auto csv = SavedCsv(*window, rec, FilePath(dir, "with.csv"));
        const auto wt000 = PatternRows(csv, "WT000");
        QCOMPARE(int(wt000.size()), 67);
        QCOMPARE(QString::fromStdString(wt000[0][0]), QStringLiteral("Roof"));
        // X1 raised to 0.80 × R000's base moment: 20000 × 9443200 / 7816000.
        QVERIFY(std::abs(std::stod(wt000[0][3]) - 20000.0 * 9443200.0 / 7816000.0) < 5e-4);
        QTableWidget* table = window->LoadTable();
        QCOMPARE(table->horizontalHeaderItem(StoreyLoadGridColumns)->text(),
                 QStringLiteral("WT000\nFx (kN)"));
        QCOMPARE(table->item(0, StoreyLoadGridColumns)->text(),
                 QString::fromStdString(wt000[0][3]));
        QVERIFY(!Child<QLabel>(*window, "problemLabel")->isVisible());
        table->scrollToItem(table->item(0, StoreyLoadGridColumns));
        Shot(*window, "storey-loads-tunnel.png");

        QFile::copy(QStringLiteral(TAVOREL_TUNNEL_FIXTURES "/default-tower.csv"),
                    FilePath(dir, "t.csv"));
        const QString building =
            Run(QStringLiteral(TAVOREL_CLI), {QStringLiteral("template")}, QtPath(dir.Path()));
        QFile file(FilePath(dir, "b.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(building.toUtf8());
        file.close();
        const QString cli =
            Run(QStringLiteral(TAVOREL_CLI),
                {QStringLiteral("loads"), QStringLiteral("b.json"), QStringLiteral("--tunnel"),
                 FixturePath("default-tower.csv"), QStringLiteral("--removal"),
                 FixturePath("default-tower-removal.csv")},
                QtPath(dir.Path()));
        QFile saved(FilePath(dir, "with.csv"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY2(saved.readAll() == cli.toUtf8(), "the window's CSV is not tavorel-cli's");

        Child<QAction>(*form, "undoAction")->trigger();
        QVERIFY(!form->Model().WindTunnel());
        QVERIFY(PatternRows(SavedCsv(*window, rec, FilePath(dir, "undone.csv")), "WT000").empty());
        QCOMPARE(table->columnCount(), StoreyLoadGridColumns);
        Child<QAction>(*form, "redoAction")->trigger();
        QCOMPARE(PatternRows(SavedCsv(*window, rec, FilePath(dir, "redone.csv")), "WT090").size(),
                 std::size_t(67));

        // The dialog opens on the building's loads, checked, and clears them.
        QString note, result, tested;
        rec.dialogAnswer = [&](QDialog& dialog) {
            note = Child<QLabel>(dialog, "keptNote")->text();
            result = Child<QPlainTextEdit>(dialog, "resultText")->toPlainText();
            tested = Child<QPlainTextEdit>(dialog, "testedEdit")->toPlainText();
            Shot(dialog, "wind-tunnel-kept.png");
            QTest::mouseClick(Child<QPushButton>(dialog, "clearButton"), Qt::LeftButton);
            return dialog.result() == QDialog::Accepted;
        };
        Child<QAction>(*form, "windTunnelLoadsAction")->trigger();
        QCOMPARE(rec.errors, QStringList());
        QCOMPARE(note, QStringLiteral("The building keeps these loads: 3 cases, and 1 case of the "
                                      "removal configuration"));
        QVERIFY(result.contains(QStringLiteral("0.80 × removal configuration (R000)")));
        QVERIFY(tested.contains(QStringLiteral("WT090\tRoof\t1000\t25000\t70000\n")));
        QVERIFY(!form->Model().WindTunnel());
        QVERIFY(PatternRows(SavedCsv(*window, rec, FilePath(dir, "cleared.csv")), "WT000").empty());
        Child<QAction>(*form, "undoAction")->trigger();
        QVERIFY(form->Model().WindTunnel());
    }

    // A storey inserted after the loads were accepted: they no longer fit
    // the grid, so once calculated the window leaves their patterns out and
    // says so in red, the status says so, and the design report asks before
    // it leaves its section out. Another deleted restores the count but not
    // the levels, and they stay out. Undone, they are back.
    void loadsThatNoLongerFitTheGridAreLeftOutAndSaidSo() {
        TScratchFolder dir;
        TRecordingPrompts rec;
        auto form = ShownForm(rec);
        rec.dialogAnswer = AcceptFixtures;
        Child<QAction>(*form, "windTunnelLoadsAction")->trigger();
        StoreyLoadsWindow* window = OpenStoreyLoads(*form);
        TBuildingModel& model = form->Model();
        QVERIFY(model.InsertStorey(12));
        for (int col : {GridFloorHeightColumn, GridBreadthColumn, GridDepthColumn})
            model.SetCell(col, 12, model.Cell(col, 13));
        Child<QPushButton>(*form, "calculateButton")->click();
        QCOMPARE(form->Results().Input.StoreyCount, 67);

        const QString notice = QStringLiteral(
            "Wind tunnel loads left out: the loads are given for 66 storeys and the building "
            "has 67");
        auto* problem = Child<QLabel>(*window, "problemLabel");
        QVERIFY(problem->isVisible());
        QVERIFY2(problem->text().startsWith(notice), qPrintable(problem->text()));
        QVERIFY2(Child<QLabel>(*form, "statusNotice")->text().startsWith(notice),
                 qPrintable(Child<QLabel>(*form, "statusNotice")->text()));
        Shot(*window, "storey-loads-tunnel-left-out.png");
        const auto csv = SavedCsv(*window, rec, FilePath(dir, "left-out.csv"));
        QVERIFY(PatternRows(csv, "WT000").empty());
        QCOMPARE(PatternRows(csv, "WT").size(), std::size_t(68)); // the Standard Method's stand

        rec.exportPath = FilePath(dir, "report.pdf");
        rec.confirmAnswer = false;
        Child<QAction>(*form, "exportDesignReportAction")->trigger();
        QCOMPARE(rec.questions.size(), 1);
        QVERIFY(rec.questions[0].startsWith(notice));
        QVERIFY(!QFile::exists(rec.exportPath));

        // Floor 40 deleted: the count is back, the levels are not. Floors 12
        // to 39 are the tested tower's floors 11 to 38, so level 20 stands on
        // a 4.2 m storey where the tested tower had 4.4 m.
        QVERIFY(model.DeleteStorey(41));
        Child<QPushButton>(*form, "calculateButton")->click();
        QCOMPARE(form->Results().Input.StoreyCount, 66);
        const QString moved = QStringLiteral(
            "Wind tunnel loads left out: the loads were given for other levels: level 20 was at "
            "95.000 m and is now at 94.800 m");
        QVERIFY2(problem->text().startsWith(moved), qPrintable(problem->text()));
        QVERIFY2(Child<QLabel>(*form, "statusNotice")->text().startsWith(moved),
                 qPrintable(Child<QLabel>(*form, "statusNotice")->text()));
        QVERIFY(PatternRows(SavedCsv(*window, rec, FilePath(dir, "moved.csv")), "WT000").empty());

        for (int step = 0; step < 5; ++step) // the deletion, the three cells and the insertion
            Child<QAction>(*form, "undoAction")->trigger();
        Child<QPushButton>(*form, "calculateButton")->click();
        QVERIFY(!problem->isVisible());
        QCOMPARE(Child<QLabel>(*form, "statusNotice")->text(), QStringLiteral("Calculated"));
        QCOMPARE(PatternRows(SavedCsv(*window, rec, FilePath(dir, "back.csv")), "WT000").size(),
                 std::size_t(67));
    }

    // The window's design report and tavorel-cli design-report of the saved
    // building, with the tunnel files or with the loads the file keeps, say
    // the same from section 7 on, Appendix A's tunnel table included.
    void designReportSaysWhatTheCommandLineSays() {
#ifdef Q_OS_WIN
        QSKIP("the pages are read with the build machine's pdftotext");
#endif
        QCoreApplication::setApplicationVersion(QStringLiteral(TAVOREL_VERSION));
        TScratchFolder dir;
        TRecordingPrompts rec;
        auto form = ShownForm(rec);
        rec.dialogAnswer = AcceptFixtures;
        Child<QAction>(*form, "windTunnelLoadsAction")->trigger();
        rec.savePath = FilePath(dir, "b.tavorel.json");
        Child<QAction>(*form, "saveAction")->trigger();
        rec.exportPath = FilePath(dir, "window.pdf");
        Child<QAction>(*form, "exportDesignReportAction")->trigger();
        QCOMPARE(rec.errors, QStringList());

        const QString window = FromSectionSeven(rec.exportPath, QtPath(dir.Path()));
        QVERIFY(window.contains(QStringLiteral("0.80 × removal configuration (R000)")));
        QVERIFY(window.contains(QStringLiteral("Adopted wind tunnel cases, per level")));
        Run(QStringLiteral(TAVOREL_CLI),
            {QStringLiteral("design-report"), rec.savePath, QStringLiteral("files.pdf"),
             QStringLiteral("--tunnel"), FixturePath("default-tower.csv"),
             QStringLiteral("--removal"), FixturePath("default-tower-removal.csv")},
            QtPath(dir.Path()));
        QCOMPARE(FromSectionSeven(FilePath(dir, "files.pdf"), QtPath(dir.Path())), window);
        Run(QStringLiteral(TAVOREL_CLI),
            {QStringLiteral("design-report"), rec.savePath, QStringLiteral("kept.pdf")},
            QtPath(dir.Path()));
        QCOMPARE(FromSectionSeven(FilePath(dir, "kept.pdf"), QtPath(dir.Path())), window);
    }
};

QTEST_MAIN(WindTunnelDialogTest)
#include "WindTunnelDialogTest.moc"
