// Shows the result windows of the default building one after the other and
// saves each as it appears on screen: report.png, wind-sheet.png,
// torsion-sheet.png and peak-acceleration.png in the folder given; then two
// sheets side by side on the screen, two-sheets.png.

#include "engine/CheckAndCalculate.h"
#include "engine/CheckLogLines.h"
#include "engine/InputTexts.h"
#include "gui/ResultWindows.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: tavorel_view_shots <folder>\n", stderr);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));

    TResultSources sources;
    sources.Calculation =
        std::make_shared<const TCalculation>(CalculateTexts(DefaultInputTexts(), '.'));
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

    // Each sheet on a half of the screen, as a user compares two of them.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const auto left = CreateResultWindow(TResultWindowId::PlusX1, sources, nullptr);
    const auto right = CreateResultWindow(TResultWindowId::MinusX2, sources, nullptr);
    const QSize half(area.width() / 2, left->height());
    left->setGeometry(QRect(area.topLeft(), half));
    right->setGeometry(QRect(area.topLeft() + QPoint(half.width(), 0), half));
    left->show();
    right->show();
    if (!QTest::qWaitForWindowExposed(left.get()) || !QTest::qWaitForWindowExposed(right.get()))
        ++failures;
    QTest::qWait(300);
    const QPixmap both = QGuiApplication::primaryScreen()->grabWindow(
        0, area.x(), area.y(), area.width(), std::max(left->height(), right->height()));
    if (!both.save(folder.filePath(QStringLiteral("two-sheets.png"))))
        ++failures;
    return failures == 0 ? 0 : 1;
}
