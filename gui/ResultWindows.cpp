#include "gui/ResultWindows.h"

#include "gui/PeakAccelerationWindow.h"
#include "gui/ReportWindow.h"
#include "gui/SheetWindow.h"
#include "report/CaseNames.h"

#include <QLabel>

namespace {

// The sheets' windows in TSheetId order.
std::optional<TSheetId> SheetOfWindow(TResultWindowId id) {
    switch (id) {
    case TResultWindowId::PlusX1:
        return TSheetId::PlusX1;
    case TResultWindowId::PlusX2:
        return TSheetId::PlusX2;
    case TResultWindowId::MinusX1:
        return TSheetId::MinusX1;
    case TResultWindowId::MinusX2:
        return TSheetId::MinusX2;
    case TResultWindowId::Torsion:
        return TSheetId::Torsion;
    case TResultWindowId::Report:
    case TResultWindowId::PeakAcceleration:
        break;
    }
    return std::nullopt;
}

} // namespace

QLabel* AddInputsChangedNotice(QWidget* parent, const TResultSources& sources, QRect place) {
    auto* notice = new QLabel(InputsChangedText, parent);
    notice->setObjectName(QStringLiteral("inputsChangedNotice"));
    notice->setGeometry(place);
    notice->setWordWrap(true);
    notice->setAutoFillBackground(true);
    QPalette red = notice->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    red.setColor(QPalette::Window, Qt::white);
    notice->setPalette(red);
    notice->setVisible(sources.InputsChanged);
    return notice;
}

QString ResultWindowCaption(TResultWindowId id) {
    if (const std::optional<TSheetId> sheet = SheetOfWindow(id))
        return QString::fromUtf8(SheetCaption(*sheet));
    if (id == TResultWindowId::Report)
        return ReportWindow::Caption;
    return PeakAccelerationWindow::Caption;
}

std::unique_ptr<QDialog> CreateResultWindow(TResultWindowId id, const TResultSources& sources,
                                            QWidget* over) {
    if (const std::optional<TSheetId> sheet = SheetOfWindow(id))
        return std::make_unique<SheetWindow>(*sheet, sources, over);
    if (id == TResultWindowId::Report)
        return std::make_unique<ReportWindow>(sources, over);
    return std::make_unique<PeakAccelerationWindow>(sources, over);
}
