// File ▸ Wind Tunnel Loads…: a pasted tunnel block checked against the last
// calculation of the default tower, and a refused block named by its line.

#include "gui/WindTunnelDialog.h"
#include "engine/Calculation.h"
#include "engine/InputTexts.h"
#include "tests/gui/RecordingPrompts.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

template <class T> T* Child(QWidget& dialog, const char* name) {
    T* child = dialog.findChild<T*>(QString::fromLatin1(name));
    if (!child)
        qFatal("no control %s", name);
    return child;
}

QString Fixture(const char* name) {
    QFile file(QStringLiteral(TAVOREL_TUNNEL_FIXTURES "/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no fixture %s", name);
    return QString::fromUtf8(file.readAll());
}

} // namespace

class WindTunnelDialogTest : public QObject {
    Q_OBJECT
  private slots:
    void pastedLoadsAreCheckedAgainstTheLastCalculation() {
        TRecordingPrompts prompts;
        WindTunnelDialog dialog(
            std::make_shared<const TCalculation>(Calculate(DefaultInputTexts(), '.')), false,
            prompts);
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
        // A look at the dialog, where a folder is given for it.
        if (const QByteArray folder = qgetenv("TAVOREL_SHOT_FOLDER"); !folder.isEmpty()) {
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            dialog.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/wind-tunnel.png"));
        }
    }

    void aRefusedBlockIsNamedByItsLineAndLeavesTheResult() {
        TRecordingPrompts prompts;
        WindTunnelDialog dialog(
            std::make_shared<const TCalculation>(Calculate(DefaultInputTexts(), '.')), false,
            prompts);
        Child<QPlainTextEdit>(dialog, "testedEdit")
            ->setPlainText(QStringLiteral("Case,Level,Fx,Fy,Mz\n,,kN,kN,kN-m\nA,67,1,2,3\n"));
        QTest::mouseClick(Child<QPushButton>(dialog, "checkButton"), Qt::LeftButton);
        QCOMPARE(prompts.errors,
                 QStringList{QStringLiteral("Tunnel loads: line 3: the building has no level "
                                            "\"67\" (Ground, 1 to 66, Roof)")});
        QCOMPARE(Child<QPlainTextEdit>(dialog, "resultText")->toPlainText(), QString());
    }
};

QTEST_MAIN(WindTunnelDialogTest)
#include "WindTunnelDialogTest.moc"
