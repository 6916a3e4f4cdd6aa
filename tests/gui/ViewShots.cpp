// Shows the result windows of the default building one after the other and
// saves each as it appears on screen: report.png, wind-sheet.png,
// torsion-sheet.png and peak-acceleration.png in the folder given.

#include "engine/CheckAndCalculate.h"
#include "engine/CheckLogLines.h"
#include "engine/InputTexts.h"
#include "gui/ResultWindows.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTest>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: tavorel_view_shots <folder>\n", stderr);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));

    TTextWindow window(DefaultInputTexts());
    TDesignResults results;
    TCheckLogLines log;
    CheckAndCalculate(results, window, log, '.');

    TResultSources sources;
    sources.Results = &results;
    sources.MainWindow = &window;
    sources.Lists = {"Steel/Concrete", "Rectangular", "Other", "1"};
    TStandardPrompts prompts;
    sources.Prompts = &prompts;

    const std::pair<TResultWindowId, const char*> shots[] = {
        {TResultWindowId::Report, "report.png"},
        {TResultWindowId::PlusX1, "wind-sheet.png"},
        {TResultWindowId::Torsion, "torsion-sheet.png"},
        {TResultWindowId::PeakAcceleration, "peak-acceleration.png"},
    };
    int failures = 0;
    for (const auto& [id, name] : shots) {
        const auto dialog = CreateResultWindow(id, sources, nullptr);
        dialog->show();
        if (!QTest::qWaitForWindowExposed(dialog.get()))
            ++failures;
        QTest::qWait(200);
        if (!dialog->grab().save(folder.filePath(QString::fromLatin1(name))))
            ++failures;
    }
    return failures == 0 ? 0 : 1;
}
