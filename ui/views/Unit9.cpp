/*
 * Shows the peak acceleration lines above the comfort chart, both filled in during construction.
 */
#include "Unit9.h"

#include "ComfortChart.h"
#include "WindowPlacement.h"

#include <QLabel>
#include <QPixmap>
#include <QTextEdit>

#include <exception>

namespace {
constexpr QSize ClientSize(587, 587);
// Ends at 16 + 561 = 577 across and 112 + 465 = 577 down, which leaves a margin of 10 pixels in
// the 587-pixel client area.
constexpr QRect ChartPlace(16, 112, 561, 465);
} // namespace

TForm9::TForm9(const TResultSources& sources, QWidget* over) {
    setWindowTitle(QStringLiteral("Peak Acceleration"));
    setFont(ResultWindowFont());
    setFixedSize(ClientSize);

    m_richEdit = new QTextEdit(this);
    m_richEdit->setObjectName(QStringLiteral("RichEdit1"));
    m_richEdit->setGeometry(16, 8, 561, 97);
    // Text pasted into the box loses its formatting.
    m_richEdit->setAcceptRichText(false);

    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setGeometry(ChartPlace);
    m_image->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    FormCreate(sources, over);
}

void TForm9::FormCreate(const TResultSources& sources, QWidget* over) {
    CentreOver(this, over);
    Q_ASSERT(sources.Results);
    const TDesignResults& results = *sources.Results;
    // The try block covers the text alone: after a failure the message is shown, the box stays
    // empty and the chart is still drawn.
    try {
        QStringList lines;
        for (const std::string& line :
             BuildPeakLines(results, sources.Lists.ReturnPeriod, sources.DecimalSeparator))
            lines << QString::fromStdString(line);
        m_richEdit->setPlainText(lines.join(QLatin1Char('\n')));
    } catch (const std::exception& e) {
        ShowResultMessage(sources, over, QString::fromStdString(e.what()));
    }

    const qreal ratio = over ? over->devicePixelRatioF() : devicePixelRatioF();
    // The chart takes its size from the label's rectangle, so changing ChartPlace resizes both.
    m_chart = DrawComfortChart(ChartPlace.size(), ratio, ComfortPointOf(results),
                               sources.DecimalSeparator);
    m_image->setPixmap(QPixmap::fromImage(m_chart));
}
