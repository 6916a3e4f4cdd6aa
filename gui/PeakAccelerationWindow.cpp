/*
 * Shows the peak acceleration as text, with a comfort chart and a verdict for the occupancy picked
 * in a list. Fill copies what the chart and verdict need from the calculation into members, and
 * ShowComfort draws from those members alone, so picking another occupancy does not touch the
 * calculation again. Construction and Refresh both go through Fill.
 */
#include "gui/PeakAccelerationWindow.h"

#include "gui/WindowPlacement.h"
#include "report/ComfortTexts.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPixmap>
#include <QTextEdit>

#include <algorithm>
#include <exception>
#include <iterator>

namespace {
constexpr QSize ClientSize(760, 860); // the window's least first size
// The peak's lines and the comfort table of every case below them.
constexpr int PeakTextHeight = 250;
constexpr int OccupancyListWidth = 180;
constexpr QSize ChartSize(561, 465);
constexpr int VerdictHeight = 40;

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

    QWidget* client = ClientArea();
    auto* rows = new QVBoxLayout(client);
    m_richEdit = new QTextEdit(client);
    m_richEdit->setObjectName(QStringLiteral("peakText"));
    m_richEdit->setAcceptRichText(false);
    // The comfort table's columns line up in a fixed-pitch font.
    m_richEdit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_richEdit->setLineWrapMode(QTextEdit::NoWrap);
    // Its few lines need no more than its least height at first; it grows
    // with the window.
    m_richEdit->setMinimumHeight(PeakTextHeight);
    m_richEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    rows->addWidget(m_richEdit, 1);

    auto* occupancy = new QHBoxLayout;
    rows->addLayout(occupancy);
    auto* occupancyLabel = new QLabel(QStringLiteral("Occupancy:"), client);
    occupancy->addWidget(occupancyLabel);
    m_occupancyList = new QComboBox(client);
    m_occupancyList->setObjectName(QStringLiteral("occupancyList"));
    m_occupancyList->setMinimumWidth(OccupancyListWidth);
    // The items follow the order of AllOccupancies, so a list index is also an index into that
    // array and into m_checks. Sorting or filtering the list would break this.
    for (TOccupancy item : AllOccupancies)
        m_occupancyList->addItem(Capitalised(OccupancyText(item)));
    occupancyLabel->setBuddy(m_occupancyList);
    occupancy->addWidget(m_occupancyList);
    occupancy->addStretch(1);

    rows->addWidget(InputsChangedNotice());

    // The chart is drawn at one size; the window grows around it.
    m_image = new QLabel(client);
    m_image->setObjectName(QStringLiteral("comfortChart"));
    m_image->setFixedSize(ChartSize);
    m_image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    rows->addWidget(m_image, 0, Qt::AlignLeft);

    m_verdict = new QLabel(client);
    m_verdict->setObjectName(QStringLiteral("comfortVerdict"));
    m_verdict->setMinimumHeight(VerdictHeight);
    m_verdict->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_verdict->setWordWrap(true);
    // Plain text keeps a character such as "<" in the verdict from being read as markup.
    m_verdict->setTextFormat(Qt::PlainText);
    rows->addWidget(m_verdict);

    // The list already stands at its first item, and Fill draws for it. The signal is connected
    // afterwards, so only later changes of the choice redraw through occupancyChosen.
    Fill(sources, over);
    connect(m_occupancyList, &QComboBox::currentIndexChanged, this,
            &PeakAccelerationWindow::occupancyChosen);
    FitOver(over, ClientSize);
}

// Passing this window makes it the one that errors are reported over, and takes the pixel ratio
// from where it is now.
void PeakAccelerationWindow::Refresh(const TResultSources& sources) {
    SetInputsChanged(sources.InputsChanged);
    Fill(sources, this);
}

// Both pointers in the sources must be set; the assertion checks this in debug builds only. A null
// `over` is allowed and makes the window use its own pixel ratio.
void PeakAccelerationWindow::Fill(const TResultSources& sources, QWidget* over) {
    Q_ASSERT(sources.Calculation && sources.Prompts);
    const TCalculation& calculation = *sources.Calculation;
    const TDesignResults& results = calculation.Results;
    // When building the lines throws, the text already in the box stays, because setPlainText is
    // not reached. The chart and the verdict below are still updated.
    try {
        QStringList lines;
        for (const std::string& line :
             BuildPeakLines(results, calculation.Lists.ReturnPeriod, calculation.DecimalSeparator))
            lines << QString::fromStdString(line);
        m_richEdit->setPlainText(lines.join(QLatin1Char('\n')));
    } catch (const std::exception& e) {
        sources.Prompts->ShowError(over, QString::fromStdString(e.what()));
    }

    m_point = ComfortPointOf(results);
    m_returnPeriod = results.Input.ReturnPeriod;
    // Computed for every occupancy at once, so that a later choice only has to look its checks up.
    for (std::size_t i = 0; i < std::size(AllOccupancies); ++i)
        m_checks[i] = ComfortChecks(results, AllOccupancies[i]);
    m_separator = calculation.DecimalSeparator;
    m_pixelRatio = over ? over->devicePixelRatioF() : devicePixelRatioF();
    // A refresh keeps the occupancy the user chose.
    const int chosen = m_occupancyList->currentIndex();
    // An index of -1, meaning nothing is selected, falls back to the first occupancy.
    ShowComfort(
        AllOccupancies[chosen >= 0 && chosen < int(std::size(AllOccupancies)) ? chosen : 0]);
}

// The combo box reports -1 when it has no current item; such an index leaves the chart as it is.
void PeakAccelerationWindow::occupancyChosen(int index) {
    if (index >= 0 && index < int(std::size(AllOccupancies)))
        ShowComfort(AllOccupancies[index]);
}

// The occupancy must be an element of AllOccupancies: the search result is used as an index into
// m_checks, and a value not found would give an index one past its end.
void PeakAccelerationWindow::ShowComfort(TOccupancy occupancy) {
    const std::optional<TComfortCurve> curve = ApplicableComfortCurve(m_returnPeriod, occupancy);
    m_chart = DrawComfortChart(ChartSize, m_pixelRatio, m_point, m_separator, curve);
    m_image->setPixmap(QPixmap::fromImage(m_chart));
    // The chart shows the peak; the verdict weighs every case at its own
    // frequency for both return periods (§2.4.2), as the text above does.
    const auto index = static_cast<std::size_t>(
        std::find(std::begin(AllOccupancies), std::end(AllOccupancies), occupancy) -
        std::begin(AllOccupancies));
    // Without a comfort point the stored checks are not consulted, and the text comes from
    // JudgeComfort instead.
    m_verdict->setText(m_point ? QString::fromStdString(
                                     ComfortVerdict(m_checks[index], occupancy, m_separator).Text)
                               : JudgeComfort(m_point, curve, m_separator).Text);
}
