#include "gui/ApplicationSetup.h"

#include "drawing/ReportFonts.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyle>
#include <QTimer>

#include <clocale>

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

} // namespace

void SetUpApplication() {
    if (!dynamic_cast<THintStyle*>(QApplication::style()))
        QApplication::setStyle(new THintStyle(QApplication::style()->name()));
    std::setlocale(LC_NUMERIC, "C");
    // The design report's fonts (a Chinese one of several megabytes) are
    // registered once the event loop runs, after the window shows: the
    // window's own text needs none of them, and a report drawn sooner
    // registers them itself.
    QTimer::singleShot(0, [] { EnsureShippedFontsRegistered(); });
}
