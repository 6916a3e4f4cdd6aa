#include "drawing/KeyPlan.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double LabelReach = 132; // room beside the figure for a wind's two-line label
constexpr double LabelDepth = 36;  // room above and below it
constexpr double MaxHeight = 380;

const QColor WindColour(0, 70, 160);
const QColor OutlineFill(235, 235, 235);

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// The unit vector towards `bearing` (degrees clockwise from North), with North
// up the page and y growing downwards.
QPointF Towards(double bearing) {
    const double a = bearing * std::numbers::pi / 180;
    return {std::sin(a), -std::cos(a)};
}

double Length(QPointF v) {
    return std::hypot(v.x(), v.y());
}

void Arrowhead(QPainter& p, QPointF tip, QPointF direction, double size) {
    const QPointF d = direction / Length(direction);
    const QPointF n(-d.y(), d.x());
    p.drawPolygon(QPolygonF{tip, tip - d * size + n * size * 0.4, tip - d * size - n * size * 0.4});
}

void Arrow(QPainter& p, QPointF from, QPointF to, double head) {
    p.drawLine(from, to - (to - from) / Length(to - from) * head * 0.8);
    Arrowhead(p, to, to - from, head);
}

// Text placed beside `at` on the side `outward` points to.
void TextBeside(QPainter& p, QPointF at, QPointF outward, const QString& text) {
    const QFontMetricsF metrics(p.font(), p.device());
    const QRectF box = metrics.boundingRect(QRectF(0, 0, 400, 200), Qt::AlignLeft, text);
    const double w = box.width() + 2, h = box.height();
    double x = at.x() - w / 2, y = at.y() - h / 2;
    if (outward.x() > 0.35)
        x = at.x();
    else if (outward.x() < -0.35)
        x = at.x() - w;
    if (outward.y() > 0.35)
        y = at.y();
    else if (outward.y() < -0.35)
        y = at.y() - h;
    const int align = outward.x() > 0.35    ? Qt::AlignLeft
                      : outward.x() < -0.35 ? Qt::AlignRight
                                            : Qt::AlignHCenter;
    p.drawText(QRectF(x, y, w, h), align | Qt::AlignVCenter, text);
}

// Angular distance between two bearings, 0 to 180.
double Apart(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360 - d);
}

} // namespace

double KeyPlanHeight(double width) {
    return std::min(MaxHeight, width - 2 * LabelReach + 2 * LabelDepth);
}

void PaintKeyPlan(QPainter& p, QSizeF size, const TReportKeyPlan& plan, const QFont& font) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(font);
    const QFontMetricsF metrics(font, p.device());
    const QPointF centre(size.width() / 2, size.height() / 2);
    const double tail =
        std::max(40.0, std::min(size.height() / 2 - LabelDepth, size.width() / 2 - LabelReach));
    const double planRadius = tail * 0.5;
    const double head = planRadius + 12;

    // The plan, to scale, turned so that its axes point where they do.
    const double halfDiagonal = plan.Outline == TPlanOutline::Circle
                                    ? plan.AlongX1 / 2
                                    : std::hypot(plan.AlongX1, plan.AlongX2) / 2;
    const double scale = halfDiagonal > 0 ? planRadius / halfDiagonal : 1;
    const double along1 = plan.AlongX1 * scale, along2 = plan.AlongX2 * scale;
    p.save();
    p.translate(centre);
    // Turned clockwise by the bearing of +X1 less 90: x along +X1, y along −X2.
    p.rotate(plan.X1Bearing - 90);
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(OutlineFill);
    const QRectF outline(-along1 / 2, -along2 / 2, along1, along2);
    switch (plan.Outline) {
    case TPlanOutline::Circle:
        p.drawEllipse(QPointF(0, 0), along1 / 2, along1 / 2);
        break;
    case TPlanOutline::RoundedRectangle: {
        const double r = std::min(plan.CornerRadius * scale, std::min(along1, along2) / 2);
        p.drawRoundedRect(outline, r, r);
        break;
    }
    case TPlanOutline::Rectangle:
        p.drawRect(outline);
        break;
    }
    // Centre lines along the axes.
    p.setPen(QPen(Qt::gray, 0.8, Qt::DashDotLine));
    const double reach = planRadius + 6;
    p.drawLine(QPointF(-reach, 0), QPointF(reach, 0));
    p.drawLine(QPointF(0, -reach), QPointF(0, reach));
    // The plan's dimensions inside its edges, read along them.
    p.setPen(Qt::black);
    const double line = metrics.height();
    auto edgeLabel = [&](const std::string& text, double x, double y, double angle) {
        if (text.empty())
            return;
        p.save();
        p.translate(x, y);
        // Kept upright on the page.
        const double onPage = std::fmod(plan.X1Bearing - 90 + angle + 720, 360);
        p.rotate(angle + (onPage > 90 && onPage < 270 ? 180 : 0));
        p.drawText(QRectF(-150, -line / 2, 300, line), Qt::AlignCenter, Q(text));
        p.restore();
    };
    if (plan.Outline == TPlanOutline::Circle) {
        edgeLabel(plan.AlongX1Label, 0, along1 / 4, 0);
    } else {
        edgeLabel(plan.AlongX1Label, 0, along2 / 2 - line * 0.8, 0);
        edgeLabel(plan.AlongX2Label, -along1 / 2 + line * 0.8, 0, 90);
    }
    p.restore();

    // North, the bearing of +X1's wind, and the axes' directions.
    p.setBrush(Qt::black);
    p.setPen(QPen(Qt::black, 1.2));
    const QPointF north(14, 48);
    Arrow(p, north, north - QPointF(0, 30), 8);
    p.drawText(QRectF(north.x() - 10, north.y() - 46, 20, line), Qt::AlignCenter,
               QStringLiteral("N"));

    const double arc = head + (tail - head) * 0.55;
    p.setPen(QPen(Qt::gray, 0.8, Qt::DotLine));
    p.drawLine(centre, centre + Towards(0) * tail);
    if (!plan.Winds.empty()) {
        const double theta = std::fmod(plan.Winds[0].FromBearing + 360, 360);
        if (theta > 0.5) {
            p.setPen(QPen(Qt::black, 0.9));
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRectF(centre - QPointF(arc, arc), QSizeF(2 * arc, 2 * arc)), 90 * 16,
                      static_cast<int>(-theta * 16));
            // The label clear of the arrows, inside the arc where it can be.
            double at = theta / 2;
            for (double step = 0; step < 180; step += 5) {
                bool clear = false;
                for (double candidate : {theta / 2 - step, theta / 2 + step}) {
                    if (candidate < 4 || candidate > theta - 4)
                        continue;
                    bool free = true;
                    for (const TReportKeyPlanWind& wind : plan.Winds)
                        free = free && Apart(candidate, wind.FromBearing) >= 18;
                    if (free) {
                        at = candidate, clear = true;
                        break;
                    }
                }
                if (clear)
                    break;
            }
            p.setPen(Qt::black);
            TextBeside(p, centre + Towards(at) * (arc + 3), Towards(at), Q(plan.ThetaLabel));
        }
    }

    // The wind cases: each arrow comes from its wind's bearing.
    for (const TReportKeyPlanWind& wind : plan.Winds) {
        const QPointF u = Towards(wind.FromBearing);
        p.setPen(QPen(WindColour, 1.6));
        p.setBrush(WindColour);
        Arrow(p, centre + u * tail, centre + u * head, 9);
        p.setPen(WindColour);
        TextBeside(p, centre + u * (tail + 4), u, Q(wind.Name + "\n" + wind.Detail));
    }

    // The building's axes, in their true directions, at the foot of the figure.
    const QPointF origin(48, size.height() - 40);
    const QPointF x1 = Towards(plan.X1Bearing), x2 = Towards(plan.X1Bearing - 90);
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(Qt::black);
    Arrow(p, origin, origin + x1 * 18, 6);
    Arrow(p, origin, origin + x2 * 18, 6);
    p.setPen(Qt::black);
    TextBeside(p, origin + x1 * 21, x1, QStringLiteral("X1"));
    TextBeside(p, origin + x2 * 21, x2, QStringLiteral("X2"));
    p.restore();
}
