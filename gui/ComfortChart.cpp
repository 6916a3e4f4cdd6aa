/*
 * Draws a log-log chart of limit curves and the building's point into an image. ComfortPointOf
 * takes the point from the results; DrawComfortChart then paints in layers: title, grid, axis
 * titles, curves, legend, point and caption. ToPlot turns a frequency and an acceleration into a
 * position for the grid, the curves and the point alike, so they line up. The drawing helpers
 * share one painter and leave pen, brush or font changed on it, so their order matters.
 */
#include "gui/ComfortChart.h"

#include "engine/CheckAndCalculate.h"
#include "engine/NumberText.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {

// 96 dots per inch, divided by 0.0254 m, is about 3780. It fixes the size of fonts given in
// points: 8 pt is about 10.7 logical pixels.
constexpr int DotsPerMeter96Dpi = 3780;

// Margins around the plot area: title above, tick labels and axis titles on
// the left and below, the caption at the bottom.
constexpr double MarginLeft = 64, MarginTop = 30, MarginRight = 16, MarginBottom = 96;

// The limits at 1 Hz, where the power of the frequency is 1. The 10-year limits are scaled from
// these, so a change here moves both curves of that occupancy.
constexpr double OneYearOfficesCoefficient = 0.0612;    // m/s^2 at 1 Hz
constexpr double OneYearResidencesCoefficient = 0.0408; // m/s^2 at 1 Hz
constexpr double FrequencyExponent = -0.445;

// Gives 0 at `low` and 1 at `high`; v must be positive. On the frequency axis 1 Hz lies at (0 + 1)
// / (0.699 + 1), about 0.59.
double LogPosition(double v, double low, double high) {
    return (std::log10(v) - std::log10(low)) / (std::log10(high) - std::log10(low));
}

// Pixel y grows downwards, so the height is taken off the bottom edge: 0.1 m/s^2 lands halfway up.
// Nothing is clamped here; PlaceComfortPoint does that before it calls.
QPointF ToPlot(const QRectF& plot, double frequency, double acceleration) {
    const double fx = LogPosition(frequency, ComfortMinFrequency, ComfortMaxFrequency);
    const double fy = LogPosition(acceleration, ComfortMinAcceleration, ComfortMaxAcceleration);
    return {plot.left() + fx * plot.width(), plot.bottom() - fy * plot.height()};
}

QString Number(double v, int decimals, char separator) {
    return QString::fromStdString(FormatFixed(v, decimals, separator));
}

// Colour tells the occupancy and the line pattern the return period. Legend points at a string
// literal, so nobody has to free it.
struct TCurveStyle {
    QColor Colour;
    Qt::PenStyle Line;
    const char* Legend;
};

TCurveStyle StyleOf(TComfortCurve curve) {
    const QColor offices(0, 70, 160), residences(190, 90, 0);
    switch (curve) {
    case TComfortCurve::TenYearOffices:
        return {offices, Qt::SolidLine, "10-year, offices and hotels"};
    case TComfortCurve::TenYearResidences:
        return {residences, Qt::SolidLine, "10-year, residences"};
    case TComfortCurve::OneYearOffices:
        return {offices, Qt::DashLine, "1-year, offices and hotels"};
    case TComfortCurve::OneYearResidences:
        return {residences, Qt::DashLine, "1-year, residences"};
    }
    return {};
}

void DrawGrid(QPainter& p, const QRectF& plot, char separator) {
    const QPen minor(QColor(215, 215, 215), 1), major(QColor(140, 140, 140), 1);
    const QFontMetricsF metrics(p.font());

    // Frequency: 0.1 .. 5 Hz, lines at 1..9 times each decade.
    for (double decade : {0.1, 1.0}) {
        for (int m = 1; m <= 9; ++m) {
            const double f = decade * m;
            // The small allowance keeps a line at the very end of the range if the product rounds
            // slightly above it. In the 1 Hz decade the loop stops after m = 5.
            if (f > ComfortMaxFrequency + 1e-9)
                break;
            // Only x is used; the 1 merely gives the acceleration's logarithm a valid value.
            const double x = ToPlot(plot, f, 1).x();
            p.setPen(m == 1 ? major : minor);
            p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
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
                // 0.01 to 0.05 need two decimals and 0.1 to 0.5 one; the top line reads 1.00.
                const int decimals = decade < 0.1 ? 2 : (decade < 1 ? 1 : 2);
                p.setPen(Qt::black);
                p.drawText(QRectF(plot.left() - 54, y - metrics.height() / 2, 50, metrics.height()),
                           Qt::AlignRight | Qt::AlignVCenter, Number(a, decimals, separator));
            }
        }
    }
    // Drawn after the grid to cover the grey lines on the edges, and without a brush, which would
    // fill over the grid.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(plot);
}

void DrawCurves(QPainter& p, const QRectF& plot) {
    constexpr int Steps = 60;
    for (TComfortCurve curve : AllComfortCurves) {
        const TCurveStyle style = StyleOf(curve);
        QPen pen(style.Colour, 2, style.Line);
        p.setPen(pen);
        QPolygonF line;
        for (int i = 0; i <= Steps; ++i) {
            // Equal ratios give equal steps on the log axis: i = 30 gives 0.1 * 10^0.5, about
            // 0.316 Hz.
            const double f =
                ComfortMinFrequency *
                std::pow(ComfortCurveEndFrequency / ComfortMinFrequency, double(i) / Steps);
            line << ToPlot(plot, f, ComfortLimit(curve, f));
        }
        p.drawPolyline(line);
    }
}

void DrawLegend(QPainter& p, const QRectF& plot, bool withPoint) {
    const QFontMetricsF metrics(p.font());
    const double row = metrics.height() + 3;
    double textWidth = 0;
    for (TComfortCurve curve : AllComfortCurves)
        textWidth = std::max(textWidth,
                             metrics.horizontalAdvance(QString::fromLatin1(StyleOf(curve).Legend)));
    // One row for each curve plus one for the building. A further curve needs a higher count, or
    // its row falls outside the box.
    const int rows = withPoint ? 5 : 4;
    // The extra 40 pixels hold the line sample and the gaps; the box ends 6 pixels inside the
    // plot's right edge.
    const QRectF box(plot.right() - textWidth - 46, plot.top() + 6, textWidth + 40, rows * row + 8);
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.setBrush(Qt::white);
    p.drawRect(box);
    double y = box.top() + 4 + row / 2;
    for (TComfortCurve curve : AllComfortCurves) {
        const TCurveStyle style = StyleOf(curve);
        p.setPen(QPen(style.Colour, 2, style.Line));
        p.drawLine(QPointF(box.left() + 6, y), QPointF(box.left() + 30, y));
        p.setPen(Qt::black);
        p.drawText(QRectF(box.left() + 34, y - row / 2, textWidth + 4, row),
                   Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(StyleOf(curve).Legend));
        y += row;
    }
    if (withPoint) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::red);
        p.drawEllipse(QPointF(box.left() + 18, y), 4, 4);
        p.drawText(QRectF(box.left() + 34, y - row / 2, textWidth + 4, row),
                   Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("this building"));
    }
}

// An arrow at the plot's edge, pointing the way the point left the chart.
void DrawOutsideArrow(QPainter& p, const TComfortPlacement& place) {
    const QPointF at = place.Position;
    const double dx = place.Left ? -1 : (place.Right ? 1 : 0);
    const double dy = place.Above ? -1 : (place.Below ? 1 : 0);
    // At least one flag must be set, or this length is 0 and the direction is undefined; DrawPoint
    // calls only for a point outside. Left with Above gives (-1, -1), scaled to about (-0.71,
    // -0.71).
    const double length = std::hypot(dx, dy);
    const QPointF dir(dx / length, dy / length), normal(-dir.y(), dir.x());
    // The tip reaches 2 pixels past the edge, so the arrow must be drawn without the clip used for
    // the curves.
    const QPointF tip = at + dir * 2.0, base = at - dir * 12.0;
    QPolygonF head;
    head << tip << base + normal * 7.0 << base - normal * 7.0;
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::red);
    p.drawPolygon(head);
}

void DrawPoint(QPainter& p, const QRectF& plot, TComfortPoint point, char separator) {
    const auto place = PlaceComfortPoint(plot, point);
    if (!place)
        return;
    if (place->Inside()) {
        p.setPen(QPen(Qt::black, 1.5));
        p.setBrush(Qt::red);
        p.drawEllipse(place->Position, 5, 5);
    } else {
        DrawOutsideArrow(p, *place);
    }

    // The label prints the point's own values, not the clamped ones that place the marker.
    QString text =
        QStringLiteral("This building: %1 Hz, %2 m/s²")
            .arg(QString::fromStdString(FormatFixed(point.Frequency, 3, separator)),
                 QString::fromStdString(FormatScientific3(point.Acceleration, separator)));
    if (!place->Inside())
        text += QStringLiteral(" (outside the chart)");

    QFont bold = p.font();
    bold.setBold(true);
    p.setFont(bold);
    const QFontMetricsF metrics(bold);
    const QSizeF size(metrics.horizontalAdvance(text) + 8, metrics.height() + 4);
    // Beside the marker, kept inside the plot and clear of the marker itself.
    QPointF topLeft = place->Position + QPointF(10, -size.height() - 6);
    // Move to the marker's other side first; the clamps below deal with a label that still sticks
    // out.
    if (topLeft.x() + size.width() > plot.right())
        topLeft.setX(place->Position.x() - 10 - size.width());
    if (topLeft.y() < plot.top())
        topLeft.setY(place->Position.y() + 10);
    topLeft.setX(std::clamp(topLeft.x(), plot.left() + 2, plot.right() - size.width() - 2));
    topLeft.setY(std::clamp(topLeft.y(), plot.top() + 2, plot.bottom() - size.height() - 2));
    const QRectF box(topLeft, size);
    p.setPen(QPen(Qt::red, 1));
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawRect(box);
    p.setPen(Qt::black);
    p.drawText(box, Qt::AlignCenter, text);
}

} // namespace

double ComfortTenYearFactor() {
    return std::pow(0.55 / 0.25, 1.65);
}

double ComfortLimit(TComfortCurve curve, double frequency) {
    const double shape = std::pow(frequency, FrequencyExponent);
    switch (curve) {
    case TComfortCurve::OneYearOffices:
        return OneYearOfficesCoefficient * shape;
    case TComfortCurve::OneYearResidences:
        return OneYearResidencesCoefficient * shape;
    case TComfortCurve::TenYearOffices:
        return ComfortTenYearFactor() * OneYearOfficesCoefficient * shape;
    case TComfortCurve::TenYearResidences:
        return ComfortTenYearFactor() * OneYearResidencesCoefficient * shape;
    }
    return 0;
}

std::optional<TComfortPoint> ComfortPointOf(const TDesignResults& results) {
    // The frequency is taken for the peak's own wind case, so both numbers belong to the same
    // direction.
    if (const std::optional<TWindCaseId> peak = PeakCase(results))
        return TComfortPoint{AcrossWindFrequency(results.Input, *peak), results.PeakAz};
    return std::nullopt;
}

std::optional<TComfortPlacement> PlaceComfortPoint(const QRectF& plot, TComfortPoint point) {
    // NaN fails the range tests below and would otherwise be placed in the lower left corner like
    // a tiny value.
    if (std::isnan(point.Frequency) || std::isnan(point.Acceleration))
        return std::nullopt;
    TComfortPlacement place;
    // Zero and negative values lie infinitely far down the log scale.
    double f = point.Frequency, a = point.Acceleration;
    // Clamping comes before ToPlot, whose logarithm needs positive numbers. 7 Hz with 0.005 m/s^2
    // sets Right and Below and lands in the bottom right corner.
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

// A chart of 640 by 480 gets a plot of 560 by 354 with its corner at (64, 30).
QRectF ComfortPlotArea(QSize logicalSize) {
    return QRectF(MarginLeft, MarginTop, logicalSize.width() - MarginLeft - MarginRight,
                  logicalSize.height() - MarginTop - MarginBottom);
}

QImage DrawComfortChart(QSize logicalSize, qreal pixelRatio,
                        const std::optional<TComfortPoint>& point, char separator) {
    // Written as a negation so that NaN also falls back to 1.
    if (!(pixelRatio > 0))
        pixelRatio = 1;
    // Rounded up so that a fractional ratio cuts nothing off: 401 at 1.25 is 501.25, so 502
    // pixels.
    QImage image(QSize(static_cast<int>(std::ceil(logicalSize.width() * pixelRatio)),
                       static_cast<int>(std::ceil(logicalSize.height() * pixelRatio))),
                 QImage::Format_ARGB32_Premultiplied);
    // From here the painter works in logical pixels. The ratio and the resolution are set before
    // it starts, as both affect how it scales text.
    image.setDevicePixelRatio(pixelRatio);
    image.setDotsPerMeterX(DotsPerMeter96Dpi);
    image.setDotsPerMeterY(DotsPerMeter96Dpi);
    // A new QImage holds uninitialised pixels.
    image.fill(Qt::white);

    const QRectF plot = ComfortPlotArea(logicalSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QFont font(QStringLiteral("Sans Serif"));
    font.setPointSize(8);
    QFont title = font;
    title.setPointSize(9);
    title.setBold(true);

    p.setFont(title);
    p.setPen(Qt::black);
    p.drawText(QRectF(0, 6, logicalSize.width(), 20), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral(
                   "Acceptable occupant comfort: indicative limits after Figure 2-6 of the Code"));

    p.setFont(font);
    DrawGrid(p, plot, separator);

    const QFontMetricsF metrics(font);
    p.setPen(Qt::black);
    p.drawText(QRectF(plot.left(), plot.bottom() + 4 + metrics.height(), plot.width(),
                      metrics.height() + 2),
               Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Frequency (Hz)"));
    p.save();
    // After the turn the text runs upwards, so the rectangle is centred on the origin and its
    // width is the plot's height.
    p.translate(14, plot.center().y());
    p.rotate(-90);
    p.drawText(
        QRectF(-plot.height() / 2, -metrics.height() / 2, plot.height(), metrics.height() + 2),
        Qt::AlignCenter, QStringLiteral("Peak acceleration (m/s²)"));
    p.restore();

    p.save();
    // The clip holds for the curves only; restore lifts it before the legend and the marker are
    // drawn.
    p.setClipRect(plot);
    DrawCurves(p, plot);
    p.restore();

    // The legend's white box covers curves beneath it; the point follows, so the legend cannot
    // hide it.
    DrawLegend(p, plot, point.has_value());
    if (point)
        DrawPoint(p, plot, *point, separator);

    // The curves are an approximation; the caption must say what governs.
    QFont caption = font;
    caption.setItalic(true);
    p.setFont(caption);
    p.setPen(Qt::black);
    // Starts below the row of tick labels and the axis title, inside the bottom margin.
    const double captionTop = plot.bottom() + 8 + 2 * metrics.height() + 6;
    p.drawText(
        QRectF(8, captionTop, logicalSize.width() - 16, logicalSize.height() - captionTop - 4),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
        QStringLiteral("The curves are indicative only and are drawn from 0.1 Hz to 1 Hz. "
                       "Figure 2-6 of the Code governs: check the peak acceleration against it, "
                       "and above 1 Hz read the limits in the Code's figure."));
    return image;
}
