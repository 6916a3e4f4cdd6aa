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

TResultWindow::TResultWindow(const TResultSources& sources)
    : m_prompts(sources.Prompts), m_inputsChanged(sources.InputsChanged) {
    m_notice = new QLabel(InputsChangedText, this);
    m_notice->setObjectName(QStringLiteral("inputsChangedNotice"));
    m_notice->setWordWrap(true);
    m_notice->setAutoFillBackground(true);
    QPalette red = m_notice->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    red.setColor(QPalette::Window, Qt::white);
    m_notice->setPalette(red);
    m_notice->setVisible(m_inputsChanged);
}

void TResultWindow::PlaceInputsChangedNotice(QRect place) {
    m_notice->setGeometry(place);
    m_notice->raise();
}

void TResultWindow::SetInputsChanged(bool changed) {
    m_inputsChanged = changed;
    m_notice->setVisible(changed);
}

bool TResultWindow::ConfirmOutputOfStaleResults(const QString& what) {
    if (!m_inputsChanged)
        return true;
    return m_prompts->Confirm(
        this, QStringLiteral("The inputs changed since the last calculation: this window shows "
                             "the results of that calculation, not of the inputs now. %1 "
                             "them anyway?")
                  .arg(what));
}

QString ResultWindowCaption(TResultWindowId id) {
    if (const std::optional<TSheetId> sheet = SheetOfWindow(id))
        return QString::fromUtf8(SheetCaption(*sheet));
    if (id == TResultWindowId::Report)
        return ReportWindow::Caption;
    return PeakAccelerationWindow::Caption;
}

std::unique_ptr<TResultWindow> CreateResultWindow(TResultWindowId id, const TResultSources& sources,
                                                  QWidget* over) {
    if (const std::optional<TSheetId> sheet = SheetOfWindow(id))
        return std::make_unique<SheetWindow>(*sheet, sources, over);
    if (id == TResultWindowId::Report)
        return std::make_unique<ReportWindow>(sources, over);
    return std::make_unique<PeakAccelerationWindow>(sources, over);
}
