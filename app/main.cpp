// tavorel: the input window. `tavorel [FILE]` starts with a building file,
// `--self-test` builds every result window without showing it and reports the
// times, `--version` prints the version.

#include "gui/ApplicationSetup.h"
#include "gui/InputWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <cstdio>
#include <cstring>

namespace {

const char* const Usage = "usage: tavorel [FILE] | --self-test | --version | --help\n";

// The self-test answers every question itself: messages are collected as
// failures, nothing is shown, opened or saved.
class TSelfTestPrompts : public IUserPrompts {
  public:
    QStringList Failures;
    void ShowError(QWidget*, const QString& message) override { Failures << message; }
    void ShowWarning(QWidget*, const QString& message) override { Failures << message; }
    void ShowInformation(QWidget*, const QString&, const QString&) override {}
    void ShowWindow(QDialog&) override {}
    QString AskOpenPath(QWidget*, const QString&) override { return {}; }
    QString AskSavePath(QWidget*, const QString&) override { return {}; }
    QString AskExportPath(QWidget*, const TExportFileKind&, const QString&) override { return {}; }
    bool RunDialog(QDialog&) override { return false; }
    bool Confirm(QWidget*, const QString&) override { return false; }
    TSaveChangesAnswer AskSaveChanges(QWidget*, const QString&) override {
        return TSaveChangesAnswer::Discard;
    }
    bool OpenWithDesktop(const QString&) override { return false; }
    QString OfferWorkbookCopy(QWidget*, const QString&) override { return {}; }
};

// Starts as usual, then creates and destroys every result window unshown.
int RunSelfTest() {
    QTextStream out(stdout);
    QTextStream err(stderr);
    TSelfTestPrompts prompts;
    QStringList& failures = prompts.Failures;
    auto fail = [&](const QString& step) {
        err << "self-test failed: " << step;
        if (!failures.isEmpty())
            err << ": " << failures.join(QStringLiteral("; "));
        err << Qt::endl;
        return 1;
    };

    QElapsedTimer total, step;
    total.start();
    step.start();
    InputWindow form(prompts);
    form.show();
    QApplication::processEvents();
    out << "start-up with the calculation: " << step.elapsed() << " ms" << Qt::endl;
    if (!failures.isEmpty() || form.Results().Input.StoreyCount < 1 ||
        form.InputsChangedSinceCalculation())
        return fail(QStringLiteral("start-up calculation"));

    for (TResultWindowId id : AllResultWindows) {
        const QString caption = ResultWindowCaption(id);
        step.restart();
        try {
            const TResultSources sources = form.ResultSources();
            std::unique_ptr<QDialog> window = CreateResultWindow(id, sources, &form);
            if (!window)
                return fail(caption + QStringLiteral(": no window"));
            if (window->windowTitle() != caption)
                return fail(caption + QStringLiteral(": caption \"") + window->windowTitle() + '"');
            window.reset();
        } catch (const std::exception& e) {
            failures << QString::fromStdString(e.what());
        }
        out << caption << ": " << step.elapsed() << " ms" << Qt::endl;
        if (!failures.isEmpty())
            return fail(caption);
    }
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QDialog*>(widget))
            return fail(QStringLiteral("a result window was left behind"));

    form.close();
    out << "total: " << total.elapsed() << " ms" << Qt::endl;
    out << "self-test passed" << Qt::endl;
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    // Options that need no display are answered before the toolkit starts.
    bool selfTest = false;
    int fileArgument = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("tavorel %s\n", TAVOREL_VERSION);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--self-test") == 0) {
            selfTest = true;
        } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
            std::fprintf(stderr, "tavorel: unknown option %s\n%s", argv[i], Usage);
            return 2;
        } else if (fileArgument == 0) {
            fileArgument = i;
        } else {
            std::fputs(Usage, stderr);
            return 2;
        }
    }

    StartLoadingFontConfiguration();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tavorel"));
    QApplication::setApplicationName(QStringLiteral("Tavorel"));
    QApplication::setApplicationVersion(QStringLiteral(TAVOREL_VERSION));
    SetUpApplication();
    if (selfTest)
        return RunSelfTest();

    TStandardPrompts prompts;
    InputWindow form(prompts, nullptr, InputWindow::TStartingCalculation::AfterShow);
    // The file's name as the system gave it: on Windows argv holds it in the
    // ANSI code page, which cannot spell every name, the arguments in full.
    if (fileArgument != 0)
        form.OpenBuildingFile(QCoreApplication::arguments().value(fileArgument));
    form.show();
    return QApplication::exec();
}
