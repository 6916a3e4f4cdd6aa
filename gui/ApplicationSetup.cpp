#include "gui/ApplicationSetup.h"

#include "drawing/ReportFonts.h"

#include <QApplication>
#include <QIcon>
#include <QProxyStyle>
#include <QStyle>
#include <QTimer>

#include <clocale>

#ifdef Q_OS_LINUX
#include <dlfcn.h>

#include <thread>
#endif

namespace {

constexpr int HintDelay = 800; // ms before a hint shows

// The hint delay is a style hint, so it lives in the style.
class THintStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ToolTip_WakeUpDelay)
            return HintDelay;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The program's icon, at each size it ships.
QIcon ProgramIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/tavorel-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace

void SetUpApplication() {
    if (!dynamic_cast<THintStyle*>(QApplication::style()))
        QApplication::setStyle(new THintStyle(QApplication::style()->name()));
    std::setlocale(LC_NUMERIC, "C");
    // Once the event loop runs, after the window shows: the program's icon
    // (seven pictures to decode, then handed to the window manager, which
    // would otherwise read them before it maps the window), and the design
    // report's fonts (a Chinese one of several megabytes), which the window's
    // own text does not use and a report drawn sooner registers itself.
    QTimer::singleShot(0, [] {
        QApplication::setWindowIcon(ProgramIcon());
        EnsureShippedFontsRegistered();
    });
}

void StartLoadingFontConfiguration() {
#ifdef Q_OS_LINUX
    // The toolkit reads the font configuration (fontconfig's XML files, some
    // ten milliseconds) when the window's first text is measured; loaded
    // here, the toolkit's own call finds it ready. Should the toolkit get
    // there first, each loads one and fontconfig keeps the first. fontconfig
    // comes into the process with the toolkit, so it is looked up, not linked.
    using TInit = int (*)();
    if (auto init = reinterpret_cast<TInit>(dlsym(RTLD_DEFAULT, "FcInit")))
        std::thread(init).detach();
#endif
}
