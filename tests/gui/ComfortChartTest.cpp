// The comfort chart: where its parts go, the band above 1 Hz, the indicative
// verdict against the applicable curve, and the occupancy choice of the Peak
// Acceleration window.

#include "drawing/ComfortChart.h"
#include "engine/CheckAndCalculate.h"
#include "engine/CheckLogLines.h"
#include "engine/InputTexts.h"
#include "engine/NumberText.h"
#include "gui/PeakAccelerationWindow.h"
#include "report/ComfortTexts.h"
#include "tests/gui/RecordingPrompts.h"

#include <QComboBox>
#include <QLabel>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

// QtTest passes the columns of a data table through QVariant, which needs these types declared as
// metatypes. The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(TComfortCurve)
Q_DECLARE_METATYPE(TComfortStanding)

namespace {

// windowMarksApplicableCurve compares the real window's chart with this size. If the window's
// chart changes size, this constant has to follow, or the layout tests check a chart nobody sees.
const QSize WindowChartSize(561, 465); // as the Peak Acceleration window shows it

// One decimal is enough for the failure messages, the only use of this text; pixel counts and
// curve numbers go through it too.
QString Text(double v) {
    return QString::fromStdString(FormatFixed(v, 1, '.'));
}

QString Show(const QRectF& r) {
    return QStringLiteral("(%1, %2, %3 x %4)")
        .arg(Text(r.left()), Text(r.top()), Text(r.width()), Text(r.height()));
}
// Pixel centre of a frequency (Hz) and an acceleration (m/s^2) on the chart's
// log axes, 0.1 .. 2 Hz and 0.01 .. 1 m/s^2.
QPointF OnAxes(const QRectF& plot, double frequency, double acceleration) {
    // The frequency axis spans a factor of 20 and the acceleration axis two decades, hence the
    // divisors. For example 0.1 m/s^2 lies at log10(10) / 2 = half the height. The height is
    // subtracted from the bottom because pixel rows count downwards.
    const double fx = std::log10(frequency / 0.1) / std::log10(20.0);
    const double fy = std::log10(acceleration / 0.01) / 2;
    return {plot.left() + fx * plot.width(), plot.bottom() - fy * plot.height()};
}

// Pixels in a curve's colour within a few pixels of where the curve runs,
// from 0.2 to 0.8 Hz (clear of the default building's marker), outside
// `skip`. A heavier line leaves more of them.
int InkAlong(const QImage& image, const QRectF& plot, TComfortCurve curve, const QRectF& skip) {
    // The plot is measured in device-independent pixels and the image in physical ones. Steps of 1
    // / ratio visit each physical column once, and positions are multiplied by the ratio before a
    // pixel is read.
    const double ratio = image.devicePixelRatio();
    const bool offices =
        curve == TComfortCurve::OneYearOffices || curve == TComfortCurve::TenYearOffices;
    // Only x is used, so the acceleration of 1 is arbitrary.
    const double from = OnAxes(plot, 0.2, 1).x(), to = OnAxes(plot, 0.8, 1).x();
    int ink = 0;
    for (double x = from; x <= to; x += 1 / ratio) {
        // The inverse of OnAxes: the left edge gives 0.1 Hz and the right edge 0.1 * 20 = 2 Hz.
        // The curve's height at that frequency then centres the strip that is searched.
        const double f = 0.1 * std::pow(20.0, (x - plot.left()) / plot.width());
        const double y = OnAxes(plot, f, ComfortLimit(curve, f)).y();
        for (double dy = -5; dy <= 5; dy += 1 / ratio) {
            // The tag's own ink would otherwise be counted as the curve's.
            if (skip.contains(QPointF(x, y + dy)))
                continue;
            const QColor c =
                image.pixelColor(int(std::floor(x * ratio)), int(std::floor((y + dy) * ratio)));
            // Grey, black and white have nearly equal channels; a spread above 60 leaves out grid
            // lines, text and background, and also the faintest edge pixels of a line.
            const bool coloured = std::max({c.red(), c.green(), c.blue()}) -
                                      std::min({c.red(), c.green(), c.blue()}) >
                                  60;
            // Offices are recognised by more blue than red, residences by more red than blue. The
            // hue does not tell the 1-year from the 10-year curve; for that the count relies on
            // the narrow strip of 5 pixels either way.
            const bool hue = offices ? c.blue() > c.red() : c.red() > c.blue();
            ink += coloured && hue ? 1 : 0;
        }
    }
    return ink;
}

// Whether a curve, from 0.1 to 1 Hz, runs through `box`.
bool CurveCrosses(const QRectF& plot, TComfortCurve curve, const QRectF& box) {
    // Multiplying by 1.002 gives even steps on the log axis: log10(1.002) / log10(20) is 0.00067
    // of the width, below 0.4 pixel in a chart 561 wide, so a tag cannot slip between two points.
    // The curves end at 1 Hz, and so does the loop.
    for (double f = 0.1; f <= 1; f *= 1.002)
        if (box.contains(OnAxes(plot, f, ComfortLimit(curve, f))))
            return true;
    return false;
}

} // namespace

// QtTest runs the private slots as tests and calls a slot ending in _data first to fill the rows
// for its namesake. A data slot whose name no longer matches its test leaves that test without
// rows.
class ComfortChartTest : public QObject {
    Q_OBJECT

  private slots:
    void tagKeepsClearOfLegend_data();
    void tagKeepsClearOfLegend();
    void bandAboveOneHzIsShaded();
    void verdict_data();
    void verdict();
    void verdictInTheReportsNumbers();
    void windowMarksApplicableCurve_data();
    void windowMarksApplicableCurve();
};

// The rows put the marker in the corners, along the edges and in the shaded band, where the tag
// has least room. Values beyond the axes have to be clamped to the plot; a peak of 0 has no place
// on a log axis at all, so it too ends at the lower edge.
void ComfortChartTest::tagKeepsClearOfLegend_data() {
    QTest::addColumn<double>("frequency");    // Hz
    QTest::addColumn<double>("acceleration"); // m/s^2
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("separator");
    // The smaller chart has to keep the tag clear of legend, band label and marker, but is exempt
    // from the check that the tag covers no curve.
    const QSize small(480, 400);
    QTest::newRow("default building") << 0.147 << 0.0849 << WindowChartSize << ".";
    QTest::newRow("low frequency, low peak") << 0.11 << 0.011 << WindowChartSize << ".";
    QTest::newRow("low frequency, high peak") << 0.11 << 0.95 << WindowChartSize << ".";
    QTest::newRow("high frequency, low peak") << 1.9 << 0.011 << WindowChartSize << ".";
    QTest::newRow("high frequency, high peak") << 1.9 << 0.95 << WindowChartSize << ".";
    QTest::newRow("in the band, mid height") << 1.4 << 0.1 << WindowChartSize << ",";
    QTest::newRow("just below 1 Hz, high") << 0.9 << 0.9 << WindowChartSize << ".";
    QTest::newRow("clamped left and below") << 0.05 << 0.001 << WindowChartSize << ".";
    QTest::newRow("clamped right and above") << 5.0 << 3.0 << WindowChartSize << ".";
    QTest::newRow("clamped right") << 5.0 << 0.1 << WindowChartSize << ",";
    QTest::newRow("zero peak at mid frequency") << 0.5 << 0.0 << WindowChartSize << ".";
    QTest::newRow("clamped above at mid frequency") << 0.4 << 7.0 << WindowChartSize << ".";
    QTest::newRow("small chart, low corner") << 0.1 << 0.01 << small << ".";
    QTest::newRow("small chart, high in the band") << 1.6 << 0.8 << small << ".";
    QTest::newRow("small chart, clamped below") << 0.3 << 0.0 << small << ".";
}

void ComfortChartTest::tagKeepsClearOfLegend() {
    QFETCH(double, frequency);
    QFETCH(double, acceleration);
    QFETCH(QSize, size);
    QFETCH(QString, separator);
    const TComfortPoint point{frequency, acceleration};
    // The layout has to hold with no curve marked and with one marked for either return period.
    for (const std::optional<TComfortCurve> applicable :
         {std::optional<TComfortCurve>(), std::optional(TComfortCurve::OneYearOffices),
          std::optional(TComfortCurve::TenYearResidences)}) {
        const TComfortLayout l =
            LayOutComfortChart(size, point, applicable, separator.toLatin1().at(0));
        // Comes first because the point is dereferenced below; a failed QVERIFY returns from the
        // test function.
        QVERIFY(l.Point);
        QVERIFY(!l.Tag.isEmpty());
        QVERIFY2(!l.Tag.intersects(l.Legend), qPrintable(Show(l.Tag) + " " + Show(l.Legend)));
        QVERIFY2(l.Plot.contains(l.Tag), qPrintable(Show(l.Tag) + " " + Show(l.Plot)));
        QVERIFY2(!l.Tag.intersects(l.BandLabel), qPrintable(Show(l.Tag) + Show(l.BandLabel)));
        const QPointF at = l.Point->Position;
        // The tag has to stay out of a square of 12 by 12 pixels around the marker, not just off
        // its centre.
        QVERIFY2(!l.Tag.contains(at) && !l.Tag.intersects(QRectF(at.x() - 6, at.y() - 6, 12, 12)),
                 qPrintable(Show(l.Tag)));
        // The legend lies below the plot, whole, and above the caption.
        QVERIFY2(l.Legend.top() >= l.Plot.bottom(), qPrintable(Show(l.Legend)));
        QVERIFY2(QRectF(QPointF(0, 0), QSizeF(size)).contains(l.Legend),
                 qPrintable(Show(l.Legend)));
        QVERIFY2(!l.Legend.intersects(l.Caption), qPrintable(Show(l.Caption)));
        // The label of the band lies inside the band and may not cover the marker either, which
        // matters for the rows above 1 Hz.
        QVERIFY(l.Band.contains(l.BandLabel));
        QVERIFY(!l.BandLabel.contains(at));
        // Where the plot leaves room, the tag covers no curve: beside its
        // marker, or joined to it by a leader.
        if (size == WindowChartSize)
            for (TComfortCurve curve : AllComfortCurves)
                QVERIFY2(!CurveCrosses(l.Plot, curve, l.Tag),
                         qPrintable(Show(l.Tag) + " covers curve " + Text(int(curve))));
    }
}

void ComfortChartTest::bandAboveOneHzIsShaded() {
    const TComfortLayout l = LayOutComfortChart(WindowChartSize, std::nullopt, std::nullopt, '.');
    // 1 Hz lies at log10(10) / log10(20) = 0.769 of the plot's width. Agreement here also shows
    // that OnAxes uses the chart's own frequency axis, on which the other tests rely.
    QVERIFY(std::fabs(l.Band.left() - OnAxes(l.Plot, 1.0, 1).x()) < 1e-9);
    QCOMPARE(l.Band.right(), l.Plot.right());
    QCOMPARE(l.Band.height(), l.Plot.height());
    QVERIFY(std::fabs(OnAxes(l.Plot, 2.0, 1).x() - l.Plot.right()) < 1e-9);

    // Drawn at a pixel ratio of 2, so the layout's positions are doubled below before a pixel is
    // read.
    const QImage chart = DrawComfortChart(WindowChartSize, 2, std::nullopt, '.');
    // Between grid lines, at 0.035 m/s^2: shaded at 1.5 Hz, white at 0.65 Hz.
    const QPointF inBand = OnAxes(l.Plot, 1.5, 0.035), beforeIt = OnAxes(l.Plot, 0.65, 0.035);
    const QColor shaded = chart.pixelColor((inBand * 2).toPoint());
    // The shade has to differ from white yet stay light, with red above 200, so that what is drawn
    // over it remains readable.
    QVERIFY2(shaded != QColor(Qt::white) && shaded.red() > 200, qPrintable(shaded.name()));
    QCOMPARE(chart.pixelColor((beforeIt * 2).toPoint()), QColor(Qt::white));
}

// Each row gives a point, a curve and a separator together with the full sentence expected, so a
// change of wording, rounding or unit shows up here as well as a change of judgement.
void ComfortChartTest::verdict_data() {
    QTest::addColumn<bool>("hasPoint");
    QTest::addColumn<double>("frequency");    // Hz
    QTest::addColumn<double>("acceleration"); // m/s^2
    QTest::addColumn<int>("curve");           // TComfortCurve, -1: none applies
    QTest::addColumn<QString>("separator");
    QTest::addColumn<TComfortStanding>("standing");
    QTest::addColumn<QString>("text");
    const int oneYearOffices = int(TComfortCurve::OneYearOffices);
    const int oneYearResidences = int(TComfortCurve::OneYearResidences);
    const int tenYearResidences = int(TComfortCurve::TenYearResidences);
    // Taken from ComfortLimit itself, so that the rows at 0.3 Hz hit the limit exactly; a typed
    // decimal would lie slightly off it.
    const double onCurve = ComfortLimit(TComfortCurve::OneYearResidences, 0.3);

    QTest::newRow("below") << true << 0.159 << 0.05 << oneYearOffices << "."
                           << TComfortStanding::Below
                           << "Indicative: the peak acceleration 0.05000 m/s2 lies below the "
                              "1-year curve for offices and hotels at 0.159 Hz (limit 0.13872 "
                              "m/s2).";
    QTest::newRow("above") << true << 0.159 << 0.2 << oneYearResidences << "."
                           << TComfortStanding::Above
                           << "Indicative: the peak acceleration 0.20000 m/s2 lies above the "
                              "1-year curve for residences at 0.159 Hz (limit 0.09248 m/s2).";
    // The separator applies to every number in the sentence: the acceleration, the frequency and
    // the limit.
    QTest::newRow("10-year curve, decimal comma")
        << true << 0.5 << 0.15 << tenYearResidences << "," << TComfortStanding::Below
        << "Indicative: the peak acceleration 0,15000 m/s2 lies below the 10-year curve for "
           "residences at 0,500 Hz (limit 0,20399 m/s2).";
    // On the curve the limit is reached, not exceeded; a hair more exceeds it.
    QTest::newRow("exactly on the curve")
        << true << 0.3 << onCurve << oneYearResidences << "." << TComfortStanding::Below
        << "Indicative: the peak acceleration 0.06972 m/s2 lies on the 1-year curve for "
           "residences at 0.300 Hz (limit 0.06972 m/s2).";
    // nextafter gives the smallest double above the limit. Both values print as 0.06972, yet the
    // verdict changes, so the comparison has to use the unrounded numbers.
    QTest::newRow("just above the curve")
        << true << 0.3 << std::nextafter(onCurve, 1.0) << oneYearResidences << "."
        << TComfortStanding::Above
        << "Indicative: the peak acceleration 0.06972 m/s2 lies above the 1-year curve for "
           "residences at 0.300 Hz (limit 0.06972 m/s2).";
    // 1 Hz itself still belongs to the curves. A value on the limit counts as Below in the
    // standing, while the text says "on".
    QTest::newRow("at 1 Hz, where the curves end")
        << true << 1.0 << 0.0612 << oneYearOffices << "." << TComfortStanding::Below
        << "Indicative: the peak acceleration 0.06120 m/s2 lies on the 1-year curve for offices "
           "and hotels at 1.000 Hz (limit 0.06120 m/s2).";
    // Beyond the curves there is no limit to compare with, so the text names the curve to read and
    // the acceleration but gives no limit.
    QTest::newRow("above 1 Hz: read the Code")
        << true << 1.5 << 0.05 << oneYearOffices << "." << TComfortStanding::OutsideRange
        << "Indicative: the frequency 1.500 Hz lies above 1 Hz, where the curves end: read the "
           "1-year curve for offices and hotels in the Code's Figure 2-6 (peak acceleration "
           "0.05000 m/s2).";
    QTest::newRow("beyond the axis, decimal comma")
        << true << 3.0 << 0.5 << tenYearResidences << "," << TComfortStanding::OutsideRange
        << "Indicative: the frequency 3,000 Hz lies above 1 Hz, where the curves end: read the "
           "10-year curve for residences in the Code's Figure 2-6 (peak acceleration 0,50000 "
           "m/s2).";
    // The lower end is treated like the upper one, and the 0,1 Hz in the text follows the
    // separator too.
    QTest::newRow("below 0.1 Hz, decimal comma")
        << true << 0.08 << 0.05 << oneYearOffices << "," << TComfortStanding::OutsideRange
        << "Indicative: the frequency 0,080 Hz lies below 0,1 Hz, where the curves begin: read "
           "the 1-year curve for offices and hotels in the Code's Figure 2-6 (peak acceleration "
           "0,05000 m/s2).";
    QTest::newRow("no point before a calculation")
        << false << 0.0 << 0.0 << oneYearOffices << "." << TComfortStanding::NoPoint
        << "No indicative comfort verdict: no calculation has produced a peak acceleration.";
    // NaN compares false with every number, so no comparison with a limit could judge it; it has
    // to be treated like a missing point.
    QTest::newRow("peak not a number")
        << true << 0.159 << std::numeric_limits<double>::quiet_NaN() << oneYearOffices << "."
        << TComfortStanding::NoPoint
        << "No indicative comfort verdict: no calculation has produced a peak acceleration.";
    // Here the point is valid and the curve is missing: the standing is the same NoPoint, but the
    // text gives the other reason.
    QTest::newRow("no return period")
        << true << 0.159 << 0.05 << -1 << "." << TComfortStanding::NoPoint
        << "No indicative comfort verdict: the calculation has no "
           "return period to choose a curve by.";
}

void ComfortChartTest::verdict() {
    QFETCH(bool, hasPoint);
    QFETCH(double, frequency);
    QFETCH(double, acceleration);
    QFETCH(int, curve);
    QFETCH(QString, separator);
    QFETCH(TComfortStanding, standing);
    QFETCH(QString, text);
    // An absent point and an absent curve are passed as empty optionals; the table can hold only
    // plain values and uses hasPoint and -1 instead.
    std::optional<TComfortPoint> point;
    if (hasPoint)
        point = TComfortPoint{frequency, acceleration};
    std::optional<TComfortCurve> applicable;
    if (curve >= 0)
        applicable = TComfortCurve(curve);
    const TComfortVerdict v = JudgeComfort(point, applicable, separator.toLatin1().at(0));
    // The text is compared first, since a failed QCOMPARE ends the row and the sentence tells more
    // than the standing.
    QCOMPARE(v.Text, text);
    QCOMPARE(v.Standing, standing);
}

// The design report writes accelerations as its other numbers: five
// significant figures, no exponent, its unit spelling.
void ComfortChartTest::verdictInTheReportsNumbers() {
    // Seven decimals show the difference between the two styles: five significant figures give
    // 0,084912, where the five decimals of the window's texts would give 0.08491.
    const TComfortPoint point{0.147, 0.0849123};
    QCOMPARE(JudgeComfort(point, TComfortCurve::OneYearOffices, TComfortNumbers(',', true)).Text,
             QStringLiteral("Indicative: the peak acceleration 0,084912 m/s² lies below the "
                            "1-year curve for offices and hotels at 0,147 Hz (limit 0,14365 "
                            "m/s²)."));
    // The tag on the chart has to follow the same number style as the verdict, so both are checked
    // with one point.
    const TComfortLayout l =
        LayOutComfortChart(WindowChartSize, point, std::nullopt, TComfortNumbers('.', true));
    QCOMPARE(l.TagText, QStringLiteral("This building: 0.147 Hz, 0.084912 m/s²"));
}

void ComfortChartTest::windowMarksApplicableCurve_data() {
    QTest::addColumn<int>("returnPeriod"); // TReturnPeriod's code
    // The position counts in the occupancy list, where 0 is offices and hotels and 1 residences;
    // the test uses it to index AllOccupancies as well.
    QTest::addColumn<int>("occupancy");    // position in the list
    QTest::addColumn<TComfortCurve>("curve");
    QTest::newRow("1 year, offices and hotels")
        << int(TReturnPeriod::OneYear) << 0 << TComfortCurve::OneYearOffices;
    QTest::newRow("1 year, residences")
        << int(TReturnPeriod::OneYear) << 1 << TComfortCurve::OneYearResidences;
    QTest::newRow("10 years, offices and hotels")
        << int(TReturnPeriod::TenYears) << 0 << TComfortCurve::TenYearOffices;
    QTest::newRow("10 years, residences")
        << int(TReturnPeriod::TenYears) << 1 << TComfortCurve::TenYearResidences;
}

void ComfortChartTest::windowMarksApplicableCurve() {
    QFETCH(int, returnPeriod);
    QFETCH(int, occupancy);
    QFETCH(TComfortCurve, curve);

    // The results are changed through a reference into the shared calculation, and before the
    // window is built, so the window starts with the return period of the row.
    auto calculation = std::make_shared<TCalculation>(CalculateTexts(DefaultInputTexts(), '.'));
    TDesignResults& results = calculation->Results;
    TRecordingPrompts prompts;
    results.Input.ReturnPeriod = static_cast<TReturnPeriod>(returnPeriod);
    TResultSources sources;
    sources.Calculation = calculation;
    sources.Prompts = &prompts;
    // Declared after prompts, whose address the sources carry, and so destroyed before it.
    PeakAccelerationWindow form(sources, nullptr);

    // The widgets are found by object name, so renaming one in the window breaks this test.
    QComboBox* list = form.findChild<QComboBox*>("occupancyList");
    QVERIFY(list);
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->itemText(0), QStringLiteral("Offices and hotels"));
    QCOMPARE(list->itemText(1), QStringLiteral("Residences"));
    // Away and back, so that every row goes through a choice.
    list->setCurrentIndex(1 - occupancy);
    list->setCurrentIndex(occupancy);

    const std::optional<TComfortPoint> point = ComfortPointOf(results);
    QVERIFY(point);
    QLabel* verdict = form.findChild<QLabel*>("comfortVerdict");
    QVERIFY(verdict);
    // The verdict weighs every case at its own frequency for both return
    // periods, for the chosen occupancy, as the text box's table does.
    const TOccupancy chosen = AllOccupancies[occupancy];
    QCOMPARE(
        verdict->text(),
        QString::fromStdString(ComfortVerdict(ComfortChecks(results, chosen), chosen, '.').Text));
    // The verdict has to open with the occupancy's first letter as a capital, although
    // OccupancyText may give it in lower case.
    QVERIFY(verdict->text().startsWith(OccupancyText(chosen).left(1).toUpper()));

    // The chosen curve is drawn heavier than without a choice, the others not.
    const QImage& chart = form.ChartImage();
    QCOMPARE(chart.deviceIndependentSize().toSize(), WindowChartSize);
    // The reference chart has the same size, pixel ratio and point but no marked curve, so
    // differing ink counts come from the marking alone.
    const QImage plain = DrawComfortChart(WindowChartSize, chart.devicePixelRatio(), point, '.');
    const TComfortLayout marked = LayOutComfortChart(WindowChartSize, point, curve, '.');
    const TComfortLayout unmarked = LayOutComfortChart(WindowChartSize, point, std::nullopt, '.');
    // Marking a curve may move the tag. Both tag positions are left out of both counts, with a
    // margin of 2 pixels for the border, so that the two images are compared over the same area.
    const QRectF tags = marked.Tag.united(unmarked.Tag).adjusted(-2, -2, 2, 2);
    for (TComfortCurve other : AllComfortCurves) {
        const int withChoice = InkAlong(chart, marked.Plot, other, tags);
        const int without = InkAlong(plain, marked.Plot, other, tags);
        const QByteArray counts =
            (Text(withChoice) + " vs " + Text(without) + " for curve " + Text(int(other)))
                .toLatin1();
        // Separates a curve whose ink was not found at all from one drawn with the wrong weight.
        QVERIFY2(without > 0, counts);
        // The chosen curve has to leave over 1.4 times the ink of the plain chart. For the other
        // three equality is not enough: they have to leave strictly less, so that they step back
        // behind the choice.
        if (other == curve)
            QVERIFY2(withChoice > 1.4 * without, counts);
        else
            QVERIFY2(withChoice < without, counts);
    }
}

// QTEST_MAIN supplies the application object that the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(ComfortChartTest)
#include "ComfortChartTest.moc"
