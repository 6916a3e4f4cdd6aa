#include "gui/PeakAccelerationWindow.h"

#include "gui/ComfortChart.h"
#include "gui/WindowPlacement.h"

#include <QLabel>
#include <QPixmap>
#include <QTextEdit>

#include <exception>

namespace {
constexpr QSize ClientSize(587, 587);
constexpr QRect ChartPlace(16, 112, 561, 465);
} // namespace

PeakAccelerationWindow::PeakAccelerationWindow(const TResultSources& sources, QWidget* over) {
    setWindowTitle(Caption);
    setFont(ResultWindowFont());
    setFixedSize(ClientSize);

    m_richEdit = new QTextEdit(this);
    m_richEdit->setObjectName(QStringLiteral("peakText"));
    m_richEdit->setGeometry(16, 8, 561, 97);
    m_richEdit->setAcceptRichText(false);

    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("comfortChart"));
    m_image->setGeometry(ChartPlace);
    m_image->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Fill(sources, over);
    AddInputsChangedNotice(this, sources, QRect(ChartPlace.left(), ChartPlace.top(), 400, 16));
}

void PeakAccelerationWindow::Fill(const TResultSources& sources, QWidget* over) {
    CentreOver(this, over);
    Q_ASSERT(sources.Results && sources.Prompts);
    const TDesignResults& results = *sources.Results;
    try {
        QStringList lines;
        for (const std::string& line :
             BuildPeakLines(results, sources.Lists.ReturnPeriod, sources.DecimalSeparator))
            lines << QString::fromStdString(line);
        m_richEdit->setPlainText(lines.join(QLatin1Char('\n')));
    } catch (const std::exception& e) {
        sources.Prompts->ShowError(over, QString::fromStdString(e.what()));
    }

    const qreal ratio = over ? over->devicePixelRatioF() : devicePixelRatioF();
    m_chart = DrawComfortChart(ChartPlace.size(), ratio, ComfortPointOf(results),
                               sources.DecimalSeparator);
    m_image->setPixmap(QPixmap::fromImage(m_chart));
}
