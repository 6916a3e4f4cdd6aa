/*
 * Paints storey shear panels side by side over one shared legend row. PaintShearPlot divides the
 * width among the panels and calls PaintPanel for each, which scales its own axes from its own
 * series, so equal lengths in two panels need not mean equal shears. SeriesPen serves both the
 * curves and the legend, which keeps their colours and dashes matched. Font and pen changes stay
 * within the save and restore in PaintShearPlot.
 */
#include "drawing/ShearPlot.h"

#include "engine/NumberText.h"

#include <QFontMetricsF>
#include <QPen>
#include <QPolygonF>
#include <QString>

#include <algorithm>
#include <cmath>

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

QPen SeriesPen(TReportShearSeries::TStyle style) {
    switch (style) {
    case TReportShearSeries::TStyle::Reference:
        return QPen(Qt::black, 1.4);
    case TReportShearSeries::TStyle::Tested:
        return QPen(QColor(0, 70, 160), 1.2, Qt::DashLine);
    case TReportShearSeries::TStyle::Adopted:
        // Leaves the switch for the return below it, which also gives any value outside the
        // enumeration a pen.
        break;
    }
    return QPen(QColor(190, 40, 30), 1.6);
}

// A step of 1, 2 or 5 times a power of ten that divides `range` into at
// most `count` parts.
double NiceStep(double range, int count) {
    // A step of 1 keeps the axis of an empty or all-zero series from having zero length.
    if (range <= 0)
        return 1;
    // For a range of 870 in at most 4 parts, raw is 217.5 and power 100; 200 is too small, so the
    // step is 500.
    const double raw = range / count;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= raw)
            return m * power;
    return 10 * power;
}

// Both maxima start at 0, so negative values never extend an axis.
void PaintPanel(QPainter& p, QRectF box, const TReportShearPanel& panel, char sep) {
    const QFontMetricsF metrics(p.font(), p.device());
    double vMax = 0, zMax = 0;
    for (const TReportShearSeries& s : panel.Series) {
        for (double v : s.Shear)
            vMax = std::max(vMax, v);
        for (double z : s.Z)
            zMax = std::max(zMax, z);
    }
    const double vStep = NiceStep(vMax, 4), zStep = NiceStep(zMax, 6);
    // Rounds up to whole steps, so the last grid line falls on the frame: 870 with a step of 500
    // gives 1000. At least one step remains, because the mapping below divides by both maxima.
    vMax = std::max(vStep, std::ceil(vMax / vStep) * vStep);
    zMax = std::max(zStep, std::ceil(zMax / zStep) * zStep);

    const double left = metrics.horizontalAdvance(QStringLiteral("000")) + 6;
    const double top = metrics.height() + 4;
    // Room for two text rows under the frame: the tick numbers and the axis title.
    const double bottom = 2 * metrics.height() + 6;
    const QRectF area(box.left() + left, box.top() + top, box.width() - left - 8,
                      box.height() - top - bottom);
    // Maps shear and height to device points; y grows downwards, so height is subtracted from the
    // bottom edge.
    auto at = [&](double v, double z) {
        return QPointF(area.left() + area.width() * v / vMax,
                       area.bottom() - area.height() * z / zMax);
    };
    p.setPen(Qt::black);
    p.drawText(QRectF(box.left(), box.top(), box.width(), top), Qt::AlignHCenter | Qt::AlignTop,
               Q(panel.Title));
    p.setPen(QPen(QColor(220, 220, 220), 0.6));
    // The half step of slack keeps the last line when repeated addition overshoots vMax slightly.
    for (double v = 0; v <= vMax + vStep / 2; v += vStep)
        p.drawLine(at(v, 0), at(v, zMax));
    for (double z = 0; z <= zMax + zStep / 2; z += zStep)
        p.drawLine(at(0, z), at(vMax, z));
    p.setPen(QPen(Qt::black, 0.8));
    p.drawRect(area);
    for (double v = 0; v <= vMax + vStep / 2; v += vStep) {
        const QPointF a = at(v, 0);
        p.drawText(QRectF(a.x() - 40, a.y() + 2, 80, metrics.height()), Qt::AlignHCenter,
                   Q(FormatGrouped(v, 0, sep)));
    }
    for (double z = 0; z <= zMax + zStep / 2; z += zStep) {
        const QPointF a = at(0, z);
        p.drawText(QRectF(box.left(), a.y() - metrics.height() / 2, left - 4, metrics.height()),
                   Qt::AlignRight | Qt::AlignVCenter, Q(FormatFixed(z, 0, sep)));
    }
    p.drawText(
        QRectF(area.left(), area.bottom() + metrics.height() + 3, area.width(), metrics.height()),
        Qt::AlignHCenter, QStringLiteral("Storey shear V (kN)"));
    p.drawText(QRectF(box.left(), box.top(), left + 60, top), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("Z (m)"));

    // Stays on until PaintShearPlot restores the painter, so later panels and the legend are
    // smoothed too.
    p.setRenderHint(QPainter::Antialiasing, true);
    for (const TReportShearSeries& s : panel.Series) {
        QPolygonF line;
        // Stops at the shorter of the two arrays, so each point has both coordinates.
        for (std::size_t i = 0; i < s.Z.size() && i < s.Shear.size(); ++i)
            line << at(s.Shear[i], s.Z[i]);
        p.setPen(SeriesPen(s.Style));
        p.drawPolyline(line);
    }
}

} // namespace

void PaintShearPlot(QPainter& p, QSizeF size, const TReportShearPlot& plot, const QFont& font,
                    char decimalSeparator) {
    p.save();
    p.setFont(font);
    const QFontMetricsF metrics(font, p.device());
    const double legend = metrics.height() + 8;
    const double gap = 16;
    // Counting at least one panel avoids a division by zero below when the plot is empty.
    const double panels = static_cast<double>(std::max<std::size_t>(plot.Panels.size(), 1));
    // Two panels in a width of 500 get (500 - 16) / 2 = 242 each, the second starting at 258.
    const double width = (size.width() - gap * (panels - 1)) / panels;
    for (std::size_t i = 0; i < plot.Panels.size(); ++i)
        PaintPanel(p,
                   QRectF(static_cast<double>(i) * (width + gap), 0, width, size.height() - legend),
                   plot.Panels[i], decimalSeparator);
    // One legend for all panels: the series of the first.
    if (!plot.Panels.empty()) {
        double x = 0;
        const double y = size.height() - legend / 2;
        for (const TReportShearSeries& s : plot.Panels[0].Series) {
            QString name = Q(s.Name);
            const auto paren = name.indexOf(QStringLiteral(" ("));
            // A name without " (", or starting with it, is kept whole.
            if (paren > 0)
                name.truncate(paren); // the axis is the panel's
            p.setPen(SeriesPen(s.Style));
            p.drawLine(QPointF(x, y), QPointF(x + 24, y));
            p.setPen(Qt::black);
            const double w = metrics.horizontalAdvance(name);
            p.drawText(QRectF(x + 28, y - metrics.height() / 2, w + 2, metrics.height()),
                       Qt::AlignLeft | Qt::AlignVCenter, name);
            x += 28 + w + 18;
        }
    }
    p.restore();
}
