/*
 * Lays out, paints and puts into words a comfort chart: limit curves of peak acceleration against
 * frequency on logarithmic axes, with one building's point marked. LayOutComfortChart works out
 * every rectangle from the size, the font metrics and the point; PaintComfortChart draws from that
 * layout on a given painter, and DrawComfortChart supplies an image to paint on.
 * ApplicableComfortCurve picks the curve to stress and ComfortPointOf the point, which also feed
 * JudgeComfort's sentence. Nothing is kept between calls, so measuring and drawing agree only
 * while both use the same fonts, text flags and spacings.
 */
#include "drawing/ComfortChart.h"

#include "engine/CheckAndCalculate.h"
#include "engine/NumberText.h"
#include "report/ComfortTexts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// 96 dots per inch over 0.0254 m per inch is 3779.5, rounded up because QImage takes whole dots
// per metre.
constexpr int DotsPerMeter96Dpi = 3780;

// Margins around the plot area: the title above, tick labels and the axis
// title on the left. Below it the layout stacks tick labels, the axis title,
// the legend and the caption.
constexpr double MarginLeft = 64, MarginTop = 30, MarginRight = 16;
// The legend always keeps room for three rows (two of curves, one for the
// building), so the plot does not change size with the point.
constexpr int LegendRowsReserved = 3;
constexpr double SwatchWidth = 34; // line sample and its gap before the text
constexpr double LegendColumnGap = 16;

// With one pixel added for the outline, a marker takes a box of 12 by 12 in MarkerBox.
constexpr double MarkerRadius = 5;
constexpr double ArrowLength = 12, ArrowHalfWidth = 7;

// Gives 0 at `low` and 1 at `high`, evenly by ratio: between 0.01 and 1, the value 0.1 lies at (-1
// + 2) / (0 + 2) = 0.5. It does not clamp, and `v` must be above zero, which PlaceComfortPoint
// sees to for the building's point.
double LogPosition(double v, double low, double high) {
    return (std::log10(v) - std::log10(low)) / (std::log10(high) - std::log10(low));
}

// Qt's y axis runs downwards, so the acceleration is measured up from the plot's bottom edge.
QPointF ToPlot(const QRectF& plot, double frequency, double acceleration) {
    const double fx = LogPosition(frequency, ComfortMinFrequency, ComfortMaxFrequency);
    const double fy = LogPosition(acceleration, ComfortMinAcceleration, ComfortMaxAcceleration);
    return {plot.left() + fx * plot.width(), plot.bottom() - fy * plot.height()};
}

QString Number(double v, int decimals, char separator) {
    return QString::fromStdString(FormatFixed(v, decimals, separator));
}

// An acceleration with its unit, in the style `numbers` asks for.
QString Acceleration(double v, TComfortNumbers numbers) {
    // TagTextOf searches for exactly this " m/s2" to replace it, so a change to the unit's
    // spelling or its space has to be made there too.
    if (!numbers.Decimal)
        return QString::fromStdString(AccelerationText(v, numbers.Separator)) +
               QStringLiteral(" m/s2");
    // Five significant digits: 0.0523 has floor(log10) = -2, so 4 + 2 = 6 decimals give 0.052300,
    // while 12.5 gets 3. The clamp keeps large numbers from asking for negative decimals. Zero and
    // non-finite values stay at 4, because their logarithm has no usable whole part.
    int decimals = 4;
    if (std::isfinite(v) && v != 0)
        decimals = std::clamp(4 - static_cast<int>(std::floor(std::log10(std::fabs(v)))), 0, 9);
    return Number(v, decimals, numbers.Separator) + QStringLiteral(" m/s²");
}

// Both the layout and the painting start from this font. Setting a different one in only one of
// them would make texts overflow the boxes measured for them.
QFont ChartFont() {
    QFont font(QStringLiteral("Sans Serif"));
    font.setPointSize(8);
    // Letters, not ligatures, so that the text of a PDF copy reads as typed:
    // Qt shapes without them once the letter spacing is set.
    font.setLetterSpacing(QFont::PercentageSpacing, 100.001);
    return font;
}
QFont Bold(QFont font) {
    font.setBold(true);
    return font;
}
QFont Italic(QFont font) {
    font.setItalic(true);
    return font;
}

// Metrics at the image's own 96 dpi, whatever the screen's, so that the
// layout measures text as the painter draws it.
QFontMetricsF MetricsOf(const QFont& font) {
    // Only the resolution of this image matters, so a single pixel is enough.
    QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    device.setDotsPerMeterX(DotsPerMeter96Dpi);
    device.setDotsPerMeterY(DotsPerMeter96Dpi);
    return QFontMetricsF(font, &device);
}

bool IsTenYear(TComfortCurve curve) {
    return curve == TComfortCurve::TenYearOffices || curve == TComfortCurve::TenYearResidences;
}

// Whatever is not one of the two office curves counts as residences, so a curve added for another
// use would have to be handled here.
TOccupancy OccupancyOf(TComfortCurve curve) {
    return curve == TComfortCurve::TenYearOffices || curve == TComfortCurve::OneYearOffices
               ? TOccupancy::OfficesAndHotels
               : TOccupancy::Residences;
}

QString PeriodText(TComfortCurve curve) {
    return IsTenYear(curve) ? QStringLiteral("10-year") : QStringLiteral("1-year");
}

QString LegendText(TComfortCurve curve, std::optional<TComfortCurve> applicable) {
    QString text = PeriodText(curve) + QStringLiteral(", ") + OccupancyText(OccupancyOf(curve));
    // An empty optional compares unequal to every curve, so without an applicable curve no entry
    // is marked.
    if (curve == applicable)
        text += QStringLiteral(" (applies)");
    return text;
}

const QString PointLegendText = QStringLiteral("this building");
const QString BandText = QStringLiteral("Read the Code's Figure 2-6 above 1 Hz");

QString CaptionText(char separator) {
    // The two texts go into one arg call, which fills both places marked %2 and does not search
    // the inserted text for markers again.
    return QStringLiteral("The curves are indicative only and are drawn from %1 Hz to %2 Hz. "
                          "Figure 2-6 of the Code governs: check the peak acceleration against "
                          "it, and above %2 Hz read the limits in the Code's figure.")
        .arg(Number(ComfortMinFrequency, 1, separator),
             Number(ComfortCurveEndFrequency, 0, separator));
}

// Widths of the legend's two columns, offices and hotels (with the
// building's entry) then residences; each holds its widest entry.
std::pair<double, double> LegendColumns(const QFont& font,
                                        std::optional<TComfortCurve> applicable) {
    // The first column starts from the building's entry because that entry shares it, in the third
    // row. It is counted even when no point is drawn, so the columns do not shift when one
    // appears.
    double widths[2] = {MetricsOf(font).horizontalAdvance(PointLegendText), 0};
    for (TComfortCurve curve : AllComfortCurves) {
        const int column = OccupancyOf(curve) == TOccupancy::OfficesAndHotels ? 0 : 1;
        // The applicable entry is measured in bold because DrawLegend draws it in bold, which is
        // wider.
        widths[column] =
            std::max(widths[column], MetricsOf(curve == applicable ? Bold(font) : font)
                                         .horizontalAdvance(LegendText(curve, applicable)));
    }
    return {widths[0] + SwatchWidth + LegendColumnGap, widths[1] + SwatchWidth + 4};
}

// Colour tells the occupancy and the dash pattern in PenOf the period, so the four curves stay
// distinguishable without their labels.
QColor ColourOf(TComfortCurve curve) {
    return OccupancyOf(curve) == TOccupancy::OfficesAndHotels ? QColor(0, 70, 160)
                                                              : QColor(190, 90, 0);
}

// Solid for the 10-year curves, dashed for the 1-year ones.
QPen PenOf(TComfortCurve curve, std::optional<TComfortCurve> applicable) {
    // Without an applicable curve all are drawn alike at width 2. With one, it is thickened to 3.5
    // and the others are thinned to 1.5.
    double width = 2;
    if (applicable)
        width = curve == applicable ? 3.5 : 1.5;
    return QPen(ColourOf(curve), width, IsTenYear(curve) ? Qt::SolidLine : Qt::DashLine);
}

// The space an inside marker or an outside arrow takes around its position.
QRectF MarkerBox(const TComfortPlacement& place) {
    const QPointF at = place.Position;
    if (place.Inside())
        return QRectF(at - QPointF(MarkerRadius + 1, MarkerRadius + 1),
                      QSizeF(2 * MarkerRadius + 2, 2 * MarkerRadius + 2));
    // The reach is 12 + 7 = 19 in every direction, so one square covers the arrow whichever of the
    // eight ways it points.
    const double reach = ArrowLength + ArrowHalfWidth;
    return QRectF(at - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach));
}

QString TagTextOf(TComfortPoint point, const TComfortPlacement& place, TComfortNumbers numbers) {
    QString text = QStringLiteral("This building: %1 Hz, %2")
                       .arg(Number(point.Frequency, 3, numbers.Separator),
                            Acceleration(point.Acceleration, numbers));
    // The window's tag has always written the unit with a superscript.
    if (!numbers.Decimal)
        text.replace(QStringLiteral(" m/s2"), QStringLiteral(" m/s²"));
    if (!place.Inside())
        text += QStringLiteral(" (outside the chart)");
    return text;
}

QPolygonF CurveLine(const QRectF& plot, TComfortCurve curve) {
    constexpr int Steps = 60;
    QPolygonF line;
    for (int i = 0; i <= Steps; ++i) {
        // Equal ratios between frequencies give equal steps on the logarithmic axis: from 0.1 to 1
        // Hz, step 30 of 60 is 0.316 Hz, the middle of the curve's width. The even spacing is what
        // lets Crosses test vertices only.
        const double f =
            ComfortMinFrequency *
            std::pow(ComfortCurveEndFrequency / ComfortMinFrequency, double(i) / Steps);
        line << ToPlot(plot, f, ComfortLimit(curve, f));
    }
    return line;
}

// Whether a drawn curve passes through `box`. Its vertices lie a few pixels
// apart, closer than a tag is high, so testing them is enough.
bool Crosses(const QPolygonF& curve, const QRectF& box) {
    // The two pixels of margin allow for the width of the drawn line. An empty polygon crosses
    // nothing, which FitTag relies on when no curve applies.
    const QRectF grown = box.adjusted(-2, -2, 2, 2);
    return std::any_of(curve.begin(), curve.end(),
                       [&](const QPointF& at) { return grown.contains(at); });
}

// Like std::clamp, but a box wider than its room goes to the room's start.
double Within(double value, double low, double high) {
    // std::clamp is undefined when `high` is below `low`. Here value 5 with low 10 and high 3
    // gives max(10, min(5, 3)) = 10.
    return std::max(low, std::min(value, high));
}

// The tag goes beside its marker: above it if it can, else below, else to a
// side; right of it before left of it. It stays inside the plot (so clear of
// the legend, which lies below) and off the band's label, and where it can it
// leaves every curve uncovered, else the applicable one. None when no place
// fits.
std::optional<QRectF> FitTag(const TComfortLayout& layout, QSizeF size,
                             const std::vector<QPolygonF>& curves,
                             const QPolygonF& applicableCurve) {
    // Needs layout.Point set and the plot, the legend and the band's label already placed. It
    // tries three stages in turn: beside the marker clear of all curves, anywhere clear of all
    // curves, then beside the marker over a curve.
    const QRectF inner = layout.Plot.adjusted(2, 2, -2, -2);
    const QRectF marker = MarkerBox(*layout.Point);
    constexpr double gap = 3;
    const double right = marker.right() + gap, left = marker.left() - gap - size.width();
    const double centred =
        Within(marker.center().x() - size.width() / 2, inner.left(), inner.right() - size.width());
    const double above = marker.top() - gap - size.height(), below = marker.bottom() + gap;
    const double middle = marker.center().y() - size.height() / 2;
    // The order is the preference, since the first candidate that passes is taken.
    const QPointF candidates[] = {{right, above},  {left, above}, {centred, above},
                                  {right, below},  {left, below}, {centred, below},
                                  {right, middle}, {left, middle}};
    // These conditions hold in every stage. Only the rule about covering curves is relaxed.
    const auto free = [&](const QRectF& tag) {
        return inner.contains(tag) && !tag.intersects(layout.BandLabel) &&
               !tag.intersects(layout.Legend) && !tag.intersects(marker);
    };
    const auto clearOfEveryCurve = [&](const QRectF& tag) {
        return std::none_of(curves.begin(), curves.end(),
                            [&](const QPolygonF& c) { return Crosses(c, tag); });
    };
    for (const QPointF& topLeft : candidates)
        if (const QRectF tag(topLeft, size); free(tag) && clearOfEveryCurve(tag))
            return tag;
    // Beside the marker every place covers a curve: the nearest place clear
    // of them all, joined to the marker by a leader.
    std::optional<QRectF> nearest;
    double nearestDistance = 0;
    // A coarse grid of 4 pixels is fine enough to look at and keeps the search short. Distances
    // are taken between centres, and of two equally near places the first found, the upper or the
    // left one, stays.
    constexpr double step = 4;
    for (double y = inner.top(); y + size.height() <= inner.bottom(); y += step)
        for (double x = inner.left(); x + size.width() <= inner.right(); x += step) {
            const QRectF tag(QPointF(x, y), size);
            const QPointF off = tag.center() - marker.center();
            const double distance = std::hypot(off.x(), off.y());
            // The cheap comparison comes first, so the test against every vertex of every curve
            // runs only for places that would improve the result.
            if ((!nearest || distance < nearestDistance) && free(tag) && clearOfEveryCurve(tag))
                nearest = tag, nearestDistance = distance;
        }
    if (nearest)
        return nearest;
    // The first round keeps the applicable curve visible and the second accepts any free place.
    // Without an applicable curve the first round already does so.
    for (const bool keepApplicableClear : {true, false})
        for (const QPointF& topLeft : candidates)
            if (const QRectF tag(topLeft, size);
                free(tag) && !(keepApplicableClear && Crosses(applicableCurve, tag)))
                return tag;
    // The caller answers this by moving the band's label and trying once more.
    return std::nullopt;
}

void DrawGrid(QPainter& p, const QRectF& plot, char separator) {
    const QPen minor(QColor(215, 215, 215), 1), major(QColor(140, 140, 140), 1);
    // Measures with the painter's current font, so the caller has to set the chart font before
    // this call.
    const QFontMetricsF metrics = MetricsOf(p.font());

    // Frequency: 0.1 .. 2 Hz, lines at 1..9 times each decade.
    for (double decade : {0.1, 1.0}) {
        for (int m = 1; m <= 9; ++m) {
            const double f = decade * m;
            // The small tolerance keeps the line at the axis end, where a product such as 0.1 * m
            // may come out a hair above the limit.
            if (f > ComfortMaxFrequency + 1e-9)
                break;
            // Only x is used. The acceleration of 1 is a stand-by value that must be positive for
            // the logarithm.
            const double x = ToPlot(plot, f, 1).x();
            p.setPen(m == 1 ? major : minor);
            p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
            // Labels at 1, 2 and 5 are spread about evenly on a logarithmic axis, where labels at
            // all nine lines would crowd towards the end of a decade.
            if (m == 1 || m == 2 || m == 5) {
                const QString text = Number(f, decade < 1 ? 1 : 0, separator);
                p.setPen(Qt::black);
                p.drawText(QRectF(x - 30, plot.bottom() + 4, 60, metrics.height()),
                           Qt::AlignHCenter | Qt::AlignTop, text);
            }
        }
    }
    // Acceleration: 0.01 .. 1 m/s^2.
    for (double decade : {0.01, 0.1, 1.0}) {
        for (int m = 1; m <= 9; ++m) {
            const double a = decade * m;
            if (a > ComfortMaxAcceleration + 1e-9)
                break;
            const double y = ToPlot(plot, 1, a).y();
            p.setPen(m == 1 ? major : minor);
            p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
            if (m == 1 || m == 2 || m == 5) {
                // The labels come out as 0.01, 0.02, 0.05, then 0.1, 0.2, 0.5, and 1.00 at the
                // top.
                const int decimals = decade < 0.1 ? 2 : (decade < 1 ? 1 : 2);
                p.setPen(Qt::black);
                p.drawText(QRectF(plot.left() - 54, y - metrics.height() / 2, 50, metrics.height()),
                           Qt::AlignRight | Qt::AlignVCenter, Number(a, decimals, separator));
            }
        }
    }
    // The frame is drawn last so that the grey grid lines do not run over it.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(plot);
}

// The applicable curve last, so that the others never cross over it.
void DrawCurves(QPainter& p, const QRectF& plot, std::optional<TComfortCurve> applicable) {
    for (TComfortCurve curve : AllComfortCurves) {
        if (curve == applicable)
            continue;
        p.setPen(PenOf(curve, applicable));
        p.drawPolyline(CurveLine(plot, curve));
    }
    if (applicable) {
        p.setPen(PenOf(*applicable, applicable));
        p.drawPolyline(CurveLine(plot, *applicable));
    }
}

void DrawBand(QPainter& p, const TComfortLayout& layout) {
    // Filled without an outline, and drawn before the grid so that the grid lines remain visible
    // across the band.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(236, 236, 236));
    p.drawRect(layout.Band);
}

void DrawBandLabel(QPainter& p, const TComfortLayout& layout, const QFont& font) {
    p.setFont(Italic(font));
    p.setPen(QColor(70, 70, 70));
    // The label's height was measured in italics with word wrap, so the same font and wrapping are
    // needed here for the text to fit its box.
    p.drawText(layout.BandLabel, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, BandText);
    p.setFont(font);
}

// Two columns, offices and hotels then residences; rows 10-year, 1-year and
// the building's marker.
void DrawLegend(QPainter& p, const TComfortLayout& layout, std::optional<TComfortCurve> applicable,
                const QFont& font) {
    const QRectF box = layout.Legend;
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.setBrush(Qt::white);
    p.drawRect(box);
    // Must equal the row height used in LayOutComfortChart, which sized the box as rows * row + 8,
    // with 4 pixels of padding above and below.
    const double row = MetricsOf(font).height() + 3;
    const double column = LegendColumns(font, applicable).first;
    const TComfortCurve cells[2][2] = {
        {TComfortCurve::TenYearOffices, TComfortCurve::TenYearResidences},
        {TComfortCurve::OneYearOffices, TComfortCurve::OneYearResidences}};
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 2; ++c) {
            const TComfortCurve curve = cells[r][c];
            // The second column takes whatever width the first leaves, so when the layout has
            // narrowed the legend to fit the chart, the residences' cells are the ones that
            // shrink.
            const QRectF cell(box.left() + 4 + c * column, box.top() + 4 + r * row,
                              c == 0 ? column : box.width() - 8 - column, row);
            const double y = cell.center().y();
            p.setPen(PenOf(curve, applicable));
            p.drawLine(QPointF(cell.left() + 4, y), QPointF(cell.left() + SwatchWidth - 6, y));
            p.setFont(curve == applicable ? Bold(font) : font);
            p.setPen(Qt::black);
            p.drawText(cell.adjusted(SwatchWidth, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                       LegendText(curve, applicable));
        }
    }
    p.setFont(font);
    // The third row exists only for a placed point, so a chart without one does not explain a
    // marker it lacks.
    if (layout.Point) {
        const QRectF cell(box.left() + 4, box.top() + 4 + 2 * row, column, row);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::red);
        p.drawEllipse(QPointF(cell.left() + SwatchWidth / 2 - 1, cell.center().y()), 4, 4);
        p.drawText(cell.adjusted(SwatchWidth, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   PointLegendText);
    }
}

// An arrow at the plot's edge, pointing the way the point left the chart.
void DrawOutsideArrow(QPainter& p, const TComfortPlacement& place) {
    const QPointF at = place.Position;
    // Screen y grows downwards, so a point above the chart has direction -1. At least one side
    // must be set, or the length is 0 and the division below gives no direction. Right and above
    // together give (1, -1) / 1.414, a diagonal arrow.
    const double dx = place.Left ? -1 : (place.Right ? 1 : 0);
    const double dy = place.Above ? -1 : (place.Below ? 1 : 0);
    const double length = std::hypot(dx, dy);
    const QPointF dir(dx / length, dy / length), normal(-dir.y(), dir.x());
    // The tip goes 2 pixels beyond the edge and the base 12 back into the plot, so most of the
    // arrow stays over the chart.
    const QPointF tip = at + dir * 2.0, base = at - dir * ArrowLength;
    QPolygonF head;
    head << tip << base + normal * ArrowHalfWidth << base - normal * ArrowHalfWidth;
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::red);
    p.drawPolygon(head);
}

// To be called only with layout.Point set. The tag comes after the marker and the leader, so its
// box covers the leader's end.
void DrawPoint(QPainter& p, const TComfortLayout& layout, const QFont& font) {
    const TComfortPlacement& place = *layout.Point;
    if (place.Inside()) {
        p.setPen(QPen(Qt::black, 1.5));
        p.setBrush(Qt::red);
        p.drawEllipse(place.Position, MarkerRadius, MarkerRadius);
    } else {
        DrawOutsideArrow(p, place);
    }
    if (layout.TagLeader) {
        const QPointF at = place.Position;
        // Clamping the marker's centre to the tag's box gives the point of the tag nearest to it,
        // where the leader should end.
        const QPointF onTag(std::clamp(at.x(), layout.Tag.left(), layout.Tag.right()),
                            std::clamp(at.y(), layout.Tag.top(), layout.Tag.bottom()));
        const QPointF towards = onTag - at;
        const double length = std::hypot(towards.x(), towards.y());
        p.setPen(QPen(Qt::red, 1));
        // The leader starts 7 pixels from the centre, clear of the marker. For a tag point 30
        // right and 40 down the length is 50, so the line begins at (4.2, 5.6). The test also
        // keeps a zero length out of the division.
        if (length > MarkerRadius + 2)
            p.drawLine(at + towards * ((MarkerRadius + 2) / length), onTag);
    }
    // The layout measured the tag in bold, so it has to be drawn in bold.
    p.setFont(Bold(font));
    p.setPen(QPen(Qt::red, 1));
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawRect(layout.Tag);
    p.setPen(Qt::black);
    p.drawText(layout.Tag, Qt::AlignCenter, layout.TagText);
    p.setFont(font);
}

} // namespace

QString OccupancyText(TOccupancy occupancy) {
    return QString::fromUtf8(OccupancyName(occupancy));
}

std::optional<TComfortCurve> ApplicableComfortCurve(TReturnPeriod returnPeriod,
                                                    TOccupancy occupancy) {
    const bool offices = occupancy == TOccupancy::OfficesAndHotels;
    if (returnPeriod == TReturnPeriod::OneYear)
        return offices ? TComfortCurve::OneYearOffices : TComfortCurve::OneYearResidences;
    if (returnPeriod == TReturnPeriod::TenYears)
        return offices ? TComfortCurve::TenYearOffices : TComfortCurve::TenYearResidences;
    // For any other return period no curve applies: the chart then draws all curves alike and
    // JudgeComfort gives no verdict.
    return std::nullopt;
}

double ComfortLimit(TComfortCurve curve, double frequency) {
    const bool offices =
        curve == TComfortCurve::OneYearOffices || curve == TComfortCurve::TenYearOffices;
    const bool tenYears =
        curve == TComfortCurve::TenYearOffices || curve == TComfortCurve::TenYearResidences;
    return ComfortLimitAt(offices ? TOccupancy::OfficesAndHotels : TOccupancy::Residences,
                          tenYears ? TReturnPeriod::TenYears : TReturnPeriod::OneYear, frequency);
}

std::optional<TComfortPoint> ComfortPointOf(const TDesignResults& results) {
    // The frequency is the across-wind one for the wind case that gave the peak, so both
    // coordinates belong to the same direction. Without a peak direction there is nothing to plot.
    if (const std::optional<TWindCaseId> peak = results.PeakDirection)
        return TComfortPoint{AcrossWindFrequency(results.Input, *peak), results.PeakAz};
    return std::nullopt;
}

TComfortVerdict JudgeComfort(const std::optional<TComfortPoint>& point,
                             std::optional<TComfortCurve> applicable, TComfortNumbers numbers) {
    const char separator = numbers.Separator;
    // NaN has to be caught here: every later comparison with it is false, so it would pass the
    // range test and be reported as lying below the curve.
    if (!point || std::isnan(point->Frequency) || std::isnan(point->Acceleration))
        return {QStringLiteral("No indicative comfort verdict: no calculation has produced a "
                               "peak acceleration."),
                TComfortStanding::NoPoint};
    // Shares the standing NoPoint with the case above, so only the text tells a missing curve from
    // a missing point.
    if (!applicable)
        return {QStringLiteral("No indicative comfort verdict: the calculation has no return "
                               "period to choose a curve by."),
                TComfortStanding::NoPoint};
    const TComfortCurve curve = *applicable;
    const QString frequency = Number(point->Frequency, 3, separator);
    const QString acceleration = Acceleration(point->Acceleration, numbers);
    const QString curveName =
        PeriodText(curve) + QStringLiteral(" curve for ") + OccupancyText(OccupancyOf(curve));

    // Outside 0.1 .. 1 Hz the formula is not the Code's curve: only its figure tells.
    const bool low = point->Frequency < ComfortMinFrequency;
    // Both ends belong to the range: a frequency exactly at the first or the last value of the
    // curves is still judged.
    if (low || point->Frequency > ComfortCurveEndFrequency) {
        const QString where = low ? QStringLiteral("below %1 Hz, where the curves begin")
                                        .arg(Number(ComfortMinFrequency, 1, separator))
                                  : QStringLiteral("above %1 Hz, where the curves end")
                                        .arg(Number(ComfortCurveEndFrequency, 0, separator));
        return {QStringLiteral("Indicative: the frequency %1 Hz lies %2: read the %3 in the "
                               "Code's Figure 2-6 (peak acceleration %4).")
                    .arg(frequency, where, curveName, acceleration),
                TComfortStanding::OutsideRange};
    }

    const double limit = ComfortLimit(curve, point->Frequency);
    // On the curve the limit is reached, not exceeded.
    const bool above = point->Acceleration > limit;
    // A point exactly on the curve reads "on" in the text, while its standing is Below because
    // `above` is strict.
    const QString relation = above                          ? QStringLiteral("above")
                             : point->Acceleration == limit ? QStringLiteral("on")
                                                            : QStringLiteral("below");
    return {QStringLiteral("Indicative: the peak acceleration %1 lies %2 the %3 at %4 Hz "
                           "(limit %5).")
                .arg(acceleration, relation, curveName, frequency, Acceleration(limit, numbers)),
            above ? TComfortStanding::Above : TComfortStanding::Below};
}

std::optional<TComfortPlacement> PlaceComfortPoint(const QRectF& plot, TComfortPoint point) {
    // NaN has no side to leave the chart by, so it gets no placement at all. Infinite values do,
    // and are pinned to an edge.
    if (std::isnan(point.Frequency) || std::isnan(point.Acceleration))
        return std::nullopt;
    TComfortPlacement place;
    // Zero and negative values lie infinitely far down the log scale.
    double f = point.Frequency, a = point.Acceleration;
    // The values are pulled to the axis ends before ToPlot, so the logarithm does not see zero or
    // a negative number. Each axis sets at most one side, but both axes may: 3 Hz with 0.005 m/s²
    // on axes up to 2 Hz and down to 0.01 is Right and Below, in the lower right corner.
    if (!(f >= ComfortMinFrequency)) {
        place.Left = true;
        f = ComfortMinFrequency;
    }
    if (f > ComfortMaxFrequency) {
        place.Right = true;
        f = ComfortMaxFrequency;
    }
    if (!(a >= ComfortMinAcceleration)) {
        place.Below = true;
        a = ComfortMinAcceleration;
    }
    if (a > ComfortMaxAcceleration) {
        place.Above = true;
        a = ComfortMaxAcceleration;
    }
    place.Position = ToPlot(plot, f, a);
    return place;
}

TComfortLayout LayOutComfortChart(QSize logicalSize, const std::optional<TComfortPoint>& point,
                                  std::optional<TComfortCurve> applicable,
                                  TComfortNumbers numbers) {
    const char separator = numbers.Separator;
    const QFont font = ChartFont();
    const QFontMetricsF metrics = MetricsOf(font);
    const double line = metrics.height();
    const double row = line + 3;
    const double width = logicalSize.width();
    TComfortLayout layout;

    // The height of 1e4 is merely ample room, so that wrapping is limited by the width alone and
    // the bounding box gives the height the text needs.
    const QRectF captionWidth(8, 0, width - 16, 1e4);
    const double captionHeight =
        MetricsOf(Italic(font))
            .boundingRect(captionWidth, Qt::AlignLeft | Qt::TextWordWrap, CaptionText(separator))
            .height();
    // Below the plot: tick labels, the axis title, the legend, the caption.
    const double ticksAndTitle = 4 + 2 * line + 6;
    const double legendReserved = LegendRowsReserved * row + 8;
    // The plot gets the height that is left, so everything below it is summed first. With a text
    // line of 13 pixels that is 36 for ticks and title, 3 * 16 + 8 = 56 for the legend, and 6 + 4
    // around the caption.
    const double below = ticksAndTitle + legendReserved + 6 + captionHeight + 4;
    layout.Plot = QRectF(MarginLeft, MarginTop, width - MarginLeft - MarginRight,
                         logicalSize.height() - MarginTop - below);
    const QRectF& plot = layout.Plot;

    const auto [offices, residences] = LegendColumns(font, applicable);
    // On a narrow chart the legend is cut to the chart's width less 4 pixels at each side, and
    // Within then keeps it between those margins, centred under the plot where there is room.
    const double legendWidth = std::min(offices + residences + 8, width - 8);
    // Only the drawn box shrinks without a point. The caption is placed by the reserved height, so
    // it does not move.
    const int rows = point ? 3 : 2;
    layout.Legend =
        QRectF(Within(plot.center().x() - legendWidth / 2, 4.0, width - 4 - legendWidth),
               plot.bottom() + ticksAndTitle, legendWidth, rows * row + 8);
    layout.Caption =
        QRectF(8, plot.bottom() + ticksAndTitle + legendReserved + 6, width - 16, captionHeight);

    // Reaches from where the curves end to the plot's right edge. Only x is taken from ToPlot, so
    // the acceleration of 1 has no effect.
    layout.Band = QRectF(QPointF(ToPlot(plot, ComfortCurveEndFrequency, 1).x(), plot.top()),
                         plot.bottomRight());
    const QFontMetricsF italic = MetricsOf(Italic(font));
    const QRectF labelWidth(0, 0, layout.Band.width() - 8, 1e4);
    const double labelHeight =
        italic.boundingRect(labelWidth, Qt::AlignHCenter | Qt::TextWordWrap, BandText).height();
    layout.BandLabel =
        QRectF(layout.Band.left() + 4, plot.top() + 4, layout.Band.width() - 8, labelHeight);

    if (point)
        layout.Point = PlaceComfortPoint(plot, *point);
    // Covers both a missing point and one with NaN. The tag's fields keep their defaults, so a
    // caller has to test Point before using them.
    if (!layout.Point)
        return layout;
    // A marker up in the band would sit under the label: the label moves down.
    const QRectF marker = MarkerBox(*layout.Point);
    if (marker.right() > layout.Band.left() && marker.center().y() < layout.Band.center().y())
        layout.BandLabel.moveBottom(plot.bottom() - 4);

    layout.TagText = TagTextOf(*point, *layout.Point, numbers);
    const QFontMetricsF bold = MetricsOf(Bold(font));
    // The padding is 4 pixels at the left and right and 2 above and below.
    const QSizeF tagSize(bold.horizontalAdvance(layout.TagText) + 8, bold.height() + 4);
    const QPolygonF curve = applicable ? CurveLine(plot, *applicable) : QPolygonF();
    std::vector<QPolygonF> curves;
    for (TComfortCurve c : AllComfortCurves)
        curves.push_back(CurveLine(plot, c));
    std::optional<QRectF> tag = FitTag(layout, tagSize, curves, curve);
    if (!tag) {
        // A long tag near the top or bottom may need the label's end of the band.
        const QRectF preferred = layout.BandLabel;
        // Finds out which end of the band the label is at, to send it to the other. Comparing
        // exactly works because an unmoved label still has the very value assigned from this
        // expression.
        if (preferred.top() == plot.top() + 4)
            layout.BandLabel.moveBottom(plot.bottom() - 4);
        else
            layout.BandLabel.moveTop(plot.top() + 4);
        // The other end may be where the marker is, which was the reason for moving the label
        // before. In that case the search is not repeated.
        if (!layout.BandLabel.intersects(marker))
            tag = FitTag(layout, tagSize, curves, curve);
        // Without a gain the label goes back to the place chosen first.
        if (!tag)
            layout.BandLabel = preferred;
    }
    if (tag) {
        layout.Tag = *tag;
        // Places beside the marker lie 3 pixels from its box, so growing the tag by 6 makes them
        // touch and no leader is drawn. Only a tag found farther away by the grid search gets one.
        layout.TagLeader = !tag->adjusted(-6, -6, 6, 6).intersects(marker);
    } else {
        // A plot too small for the tag: inside it as far as it goes.
        const QRectF inner = plot.adjusted(2, 2, -2, -2);
        // Prefers the place right of and above the marker, pushed inside the plot. A tag larger
        // than the plot starts at its upper left corner and overhangs on the other sides.
        layout.Tag = QRectF(
            QPointF(Within(marker.right() + 3, inner.left(), inner.right() - tagSize.width()),
                    Within(marker.top() - 3 - tagSize.height(), inner.top(),
                           inner.bottom() - tagSize.height())),
            tagSize);
    }
    return layout;
}

QRectF ComfortPlotArea(QSize logicalSize) {
    // The plot's rectangle depends neither on the point nor on the applicable curve, since the
    // legend's room is fixed, so both can be left out here.
    return LayOutComfortChart(logicalSize, std::nullopt, std::nullopt, '.').Plot;
}

QImage DrawComfortChart(QSize logicalSize, qreal pixelRatio,
                        const std::optional<TComfortPoint>& point, TComfortNumbers numbers,
                        std::optional<TComfortCurve> applicable) {
    // Written as a negation so that NaN is replaced too, along with zero and negative ratios.
    if (!(pixelRatio > 0))
        pixelRatio = 1;
    // Rounded up so that no part of the last logical pixel is cut off: 401 at a ratio of 1.25 is
    // 501.25, giving 502.
    QImage image(QSize(static_cast<int>(std::ceil(logicalSize.width() * pixelRatio)),
                       static_cast<int>(std::ceil(logicalSize.height() * pixelRatio))),
                 QImage::Format_ARGB32_Premultiplied);
    // Set before the painter is created, so that it draws in logical coordinates and the layout
    // can ignore the ratio.
    image.setDevicePixelRatio(pixelRatio);
    // Fonts are sized in points, so the image needs the resolution that MetricsOf measured with,
    // or the text would not fit its boxes.
    image.setDotsPerMeterX(DotsPerMeter96Dpi);
    image.setDotsPerMeterY(DotsPerMeter96Dpi);
    // A new QImage has undefined contents, and the painting does not cover the margins.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    PaintComfortChart(p, logicalSize, point, numbers, applicable);
    return image;
}

void PaintComfortChart(QPainter& p, QSize logicalSize, const std::optional<TComfortPoint>& point,
                       TComfortNumbers numbers, std::optional<TComfortCurve> applicable) {
    const char separator = numbers.Separator;
    const TComfortLayout layout = LayOutComfortChart(logicalSize, point, applicable, numbers);
    const QRectF& plot = layout.Plot;
    // Paired with the restore at the end, so a caller's painter gets its pen, brush, font and
    // clipping back.
    p.save();

    const QFont font = ChartFont();
    QFont title = Bold(font);
    title.setPointSize(9);
    p.setFont(title);
    p.setPen(Qt::black);
    p.drawText(QRectF(0, 6, logicalSize.width(), 20), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral(
                   "Acceptable occupant comfort: indicative limits after Figure 2-6 of the Code"));

    // Set before DrawGrid, which measures and writes its labels with the painter's current font
    // and would otherwise use the bold title font.
    p.setFont(font);
    DrawBand(p, layout);
    DrawGrid(p, plot, separator);

    const double line = MetricsOf(font).height();
    p.setPen(Qt::black);
    p.drawText(QRectF(plot.left(), plot.bottom() + 4 + line, plot.width(), line + 2),
               Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Frequency (Hz)"));
    // Confines the rotation to the axis title. After turning by -90 degrees the text runs upwards,
    // so its box is as wide as the plot is high.
    p.save();
    p.translate(14, plot.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-plot.height() / 2, -line / 2, plot.height(), line + 2), Qt::AlignCenter,
               QStringLiteral("Peak acceleration (m/s²)"));
    p.restore();

    // The clipping keeps thick curve lines inside the frame, and must be undone before the label,
    // the legend and the point are drawn, since the legend lies outside the plot.
    p.save();
    p.setClipRect(plot);
    DrawCurves(p, plot, applicable);
    p.restore();

    DrawBandLabel(p, layout, font);
    DrawLegend(p, layout, applicable, font);
    // Drawn after the curves and the legend so that nothing of the chart lies over the marker and
    // its tag.
    if (layout.Point)
        DrawPoint(p, layout, font);

    // The curves are an approximation; the caption must say what governs.
    p.setFont(Italic(font));
    p.setPen(Qt::black);
    p.drawText(layout.Caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               CaptionText(separator));
    p.restore();
}
