#include "gui/PeakAccelerationWindow.h"

#include "gui/WindowPlacement.h"

#include <QComboBox>
#include <QLabel>
#include <QPixmap>
#include <QTextEdit>

#include <exception>
#include <iterator>

namespace {
constexpr QSize ClientSize(587, 660);
constexpr QRect OccupancyLabelPlace(16, 113, 72, 22);
constexpr QRect OccupancyListPlace(88, 112, 180, 24);
constexpr QRect ChartPlace(16, 144, 561, 465);
constexpr QRect VerdictPlace(16, 613, 561, 40);

QString Capitalised(QString text) {
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}
} // namespace

PeakAccelerationWindow::PeakAccelerationWindow(const TResultSources& sources, QWidget* over)
    : TResultWindow(sources) {
    setWindowTitle(Caption);
    setFont(ResultWindowFont());
    setFixedSize(ClientSize);

    m_richEdit = new QTextEdit(this);
    m_richEdit->setObjectName(QStringLiteral("peakText"));
    m_richEdit->setGeometry(16, 8, 561, 97);
    m_richEdit->setAcceptRichText(false);

    auto* occupancyLabel = new QLabel(QStringLiteral("Occupancy:"), this);
    occupancyLabel->setGeometry(OccupancyLabelPlace);
    m_occupancyList = new QComboBox(this);
    m_occupancyList->setObjectName(QStringLiteral("occupancyList"));
    m_occupancyList->setGeometry(OccupancyListPlace);
    for (TOccupancy occupancy : AllOccupancies)
        m_occupancyList->addItem(Capitalised(OccupancyText(occupancy)));
    occupancyLabel->setBuddy(m_occupancyList);

    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("comfortChart"));
    m_image->setGeometry(ChartPlace);
    m_image->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_verdict = new QLabel(this);
    m_verdict->setObjectName(QStringLiteral("comfortVerdict"));
    m_verdict->setGeometry(VerdictPlace);
    m_verdict->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_verdict->setWordWrap(true);
    m_verdict->setTextFormat(Qt::PlainText);

    CentreOver(this, over);
    Fill(sources, over);
    connect(m_occupancyList, &QComboBox::currentIndexChanged, this,
            &PeakAccelerationWindow::occupancyChosen);
    PlaceInputsChangedNotice(QRect(ChartPlace.left(), ChartPlace.top(), 400, 16));
}

void PeakAccelerationWindow::Refresh(const TResultSources& sources) {
    SetInputsChanged(sources.InputsChanged);
    Fill(sources, this);
}

void PeakAccelerationWindow::Fill(const TResultSources& sources, QWidget* over) {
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

    m_point = ComfortPointOf(results);
    m_returnPeriod = results.Input.ReturnPeriod;
    m_separator = sources.DecimalSeparator;
    m_pixelRatio = over ? over->devicePixelRatioF() : devicePixelRatioF();
    // A refresh keeps the occupancy the user chose.
    const int chosen = m_occupancyList->currentIndex();
    ShowComfort(
        AllOccupancies[chosen >= 0 && chosen < int(std::size(AllOccupancies)) ? chosen : 0]);
}

void PeakAccelerationWindow::occupancyChosen(int index) {
    if (index >= 0 && index < int(std::size(AllOccupancies)))
        ShowComfort(AllOccupancies[index]);
}

void PeakAccelerationWindow::ShowComfort(TOccupancy occupancy) {
    const std::optional<TComfortCurve> curve = ApplicableComfortCurve(m_returnPeriod, occupancy);
    m_chart = DrawComfortChart(ChartPlace.size(), m_pixelRatio, m_point, m_separator, curve);
    m_image->setPixmap(QPixmap::fromImage(m_chart));
    m_verdict->setText(JudgeComfort(m_point, curve, m_separator).Text);
}
