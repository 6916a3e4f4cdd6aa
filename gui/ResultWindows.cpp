#include "gui/ResultWindows.h"

#include "gui/PeakAccelerationWindow.h"
#include "gui/ReportWindow.h"
#include "gui/ScreenFit.h"
#include "gui/SheetWindow.h"
#include "gui/StoreyLoadsWindow.h"
#include "gui/WindowPlacement.h"
#include "report/CaseNames.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The notice wraps onto a second line when short of room, but always keeps
// two lines' height: a label whose height follows its width would have the
// scrolled client area as tall as it would like to be rather than the window.
class TNotice : public QLabel {
  public:
    using QLabel::QLabel;

    bool hasHeightForWidth() const override { return false; }
    QSize sizeHint() const override {
        return {fontMetrics().horizontalAdvance(text()) + 2 * margin() + 4, TwoLines()};
    }
    QSize minimumSizeHint() const override {
        return {fontMetrics().horizontalAdvance(text()) / 2 +
                    fontMetrics().horizontalAdvance(QStringLiteral("Calculate")),
                TwoLines()};
    }

  private:
    int TwoLines() const { return 2 * fontMetrics().lineSpacing() + 2 * margin() + 2; }
};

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
    case TResultWindowId::StoreyLoads:
        break;
    }
    return std::nullopt;
}

} // namespace

QString WindTunnelLeftOutText(const std::string& reason) {
    return QStringLiteral("Wind tunnel loads left out: %1 (File ▸ Wind Tunnel Loads…)")
        .arg(QString::fromStdString(reason));
}

QLabel* NewTwoLineNotice(const QString& text, QWidget* parent) {
    auto* notice = new TNotice(text, parent);
    notice->setWordWrap(true);
    return notice;
}

TResultWindow::TResultWindow(const TResultSources& sources)
    : m_prompts(sources.Prompts), m_inputsChanged(sources.InputsChanged) {
    // The client area, or in its place the notice that the building has no
    // calculation; the window keeps its size for the calculation to come.
    m_pages = new QStackedWidget(this);
    m_scroll = new QScrollArea(m_pages);
    m_scroll->setObjectName(QStringLiteral("clientScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_client = new QWidget;
    m_client->setObjectName(QStringLiteral("clientArea"));
    m_scroll->setWidget(m_client);
    m_pages->addWidget(m_scroll);
    m_noCalculation = new QLabel(NoCalculationText, m_pages);
    m_noCalculation->setObjectName(QStringLiteral("noCalculationNotice"));
    m_noCalculation->setAlignment(Qt::AlignCenter);
    m_noCalculation->setWordWrap(true);
    m_noCalculation->setMargin(24);
    m_pages->addWidget(m_noCalculation);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_pages);

    m_notice = NewTwoLineNotice(InputsChangedText, m_client);
    m_notice->setObjectName(QStringLiteral("inputsChangedNotice"));
    m_notice->setAutoFillBackground(true);
    QPalette red = m_notice->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    red.setColor(QPalette::Window, Qt::white);
    m_notice->setPalette(red);
    // Shown or not, the notice keeps its room: the controls stay put.
    QSizePolicy policy = m_notice->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    m_notice->setSizePolicy(policy);
    m_notice->setVisible(m_inputsChanged);
}

void TResultWindow::FitOver(QWidget* over, QSize least) {
    // The layouts forget the sizes they cached before the style polished
    // the widgets.
    ensurePolished();
    for (QLayout* layout : findChildren<QLayout*>())
        layout->invalidate();
    const QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen();
    if (screen)
        FitWindowOnScreen(*this, m_client->sizeHint().expandedTo(least),
                          screen->availableGeometry());
    CentreOver(this, over);
}

void TResultWindow::ShowCalculation(const TResultSources& sources) {
    if (!sources.Calculation) {
        m_pages->setCurrentWidget(m_noCalculation);
        return;
    }
    m_pages->setCurrentWidget(m_scroll);
    Refresh(sources);
}

bool TResultWindow::ShowsNoCalculation() const {
    return m_pages->currentWidget() == m_noCalculation;
}

QSize TResultWindow::LeastUnscrolledSize() const {
    return m_client->minimumSizeHint();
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

QString TResultSources::BuildingFileName() const {
    return Calculation ? QString::fromStdString(Calculation->BuildingFileName()) : QString();
}

QString TResultSources::BuildingFilePath() const {
    return Calculation ? QString::fromStdString(Calculation->BuildingFilePath) : QString();
}

QString ResultWindowCaption(TResultWindowId id) {
    if (const std::optional<TSheetId> sheet = SheetOfWindow(id))
        return QString::fromUtf8(SheetCaption(*sheet));
    if (id == TResultWindowId::Report)
        return ReportWindow::Caption;
    if (id == TResultWindowId::StoreyLoads)
        return StoreyLoadsWindow::Caption;
    return PeakAccelerationWindow::Caption;
}

std::unique_ptr<TResultWindow> CreateResultWindow(TResultWindowId id, const TResultSources& sources,
                                                  QWidget* over) {
    if (const std::optional<TSheetId> sheet = SheetOfWindow(id))
        return std::make_unique<SheetWindow>(*sheet, sources, over);
    if (id == TResultWindowId::Report)
        return std::make_unique<ReportWindow>(sources, over);
    if (id == TResultWindowId::StoreyLoads)
        return std::make_unique<StoreyLoadsWindow>(sources, over);
    return std::make_unique<PeakAccelerationWindow>(sources, over);
}
