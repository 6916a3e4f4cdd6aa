#pragma once
// The offscreen screen the window layout tests run on: of a known size, so
// that what fits on screen does not depend on Qt's default.

#include "tests/gui/QtTestSupport.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTest>

#include <filesystem>

// The size of the offscreen test screen: "WIDTHxHEIGHT", 800x600 unless set.
inline const char* const TestScreenVariable = "TAVOREL_TEST_SCREEN";

// As QTEST_MAIN, but on an offscreen screen of the size TestScreenVariable
// gives, so that what fits on screen does not depend on Qt's default.
template <class TTest> int RunOnTestScreen(int argc, char* argv[]) {
    // The platform's options are separated by colons, so the file is named
    // without a drive letter on Windows: in the current folder, relatively.
#ifdef Q_OS_WIN
    const TScratchFolder screens(std::filesystem::current_path());
#else
    const TScratchFolder screens;
#endif
    QFile screensFile(FilePath(screens, QStringLiteral("screens.json")));
    if (qgetenv("QT_QPA_PLATFORM").startsWith("offscreen") &&
        screensFile.open(QIODevice::WriteOnly)) {
        const QStringList size = qEnvironmentVariable(TestScreenVariable, "800x600").split('x');
        screensFile.write(
            QStringLiteral(R"({"screens": [{"name": "test", "width": %1, "height": %2}]})")
                .arg(size.value(0), size.value(1))
                .toUtf8());
        screensFile.close();
        qputenv("QT_QPA_PLATFORM",
                "offscreen:configfile=" +
                    QFile::encodeName(QDir::current().relativeFilePath(screensFile.fileName())));
    }
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TTest test;
    return QTest::qExec(&test, argc, argv);
}
