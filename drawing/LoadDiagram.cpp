#include "drawing/LoadDiagram.h"

#include "engine/NumberText.h"
#include "engine/StoreyRows.h"

#include <QPainter>
#include <QPen>
#include <QPointF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double Margin = 4;       // px, between the frame and the drawing
constexpr double TickLength = 4;   // px
constexpr double LabelGap = 3;     // px, between a bar's end and its label
constexpr double LabelSpacing = 1; // px, kept free between two value labels
constexpr double BarInset = 4;     // px, keeps the bars' axis off the height axis
constexpr int ValueDecimals = 2;   // in the labels; the tooltip gives 3
const QColor BarColour(Qt::red);
const QColor BarFill(255, 214, 214);
const QColor BarSeparator(240, 150, 150);
const QColor GridColour(224, 224, 224);

// Coordinates far outside any widget are clipped anyway; bounding them keeps
// the painter's fixed-point arithmetic defined for huge values.
constexpr double PixelLimit = 1.0e6;

double Bounded(double px) {
    return std::clamp(px, -PixelLimit, PixelLimit);
}

QString Text(const std::string& s) {
    return QString::fromStdString(s);
}

int LastRowOf(int storeyCount) {
    // The storey count may have been changed after the calculation; rows
    // outside the record do not exist.
    return std::clamp(storeyCount, 0, MaxStoreyCount) + 2;
}

// Whether `data` can be scaled, and the largest finite value that sets the
// horizontal scale. A value that is not a finite number cannot set it; its
// bar is left out.
TLoadDiagramOutcome ScaleOf(const TLoadDiagramData& data, double& largest) {
    largest = 0;
    if (!(data.Height > 0) || !std::isfinite(data.Height))
        return TLoadDiagramOutcome::NoHeight;
    const int lastRow = LastRowOf(data.StoreyCount);
    for (int r = 1; r <= lastRow; ++r)
        if (std::isfinite(data.Values[r]) && data.Values[r] > largest)
            largest = data.Values[r];
    return largest > 0 ? TLoadDiagramOutcome::Drawn : TLoadDiagramOutcome::NoPositiveValue;
}

int TickDecimals(double step) {
    if (step >= 1)
        return 0;
    return std::clamp(static_cast<int>(std::ceil(-std::log10(step) - 1e-9)), 0, 9);
}

// Levels at the ticks of the height axis, 0 m upwards.
std::vector<double> TickLevels(double top, double step) {
    std::vector<double> levels;
    constexpr int MaxTicks = 1000;
    for (int k = 0; k < MaxTicks && k * step <= top * (1 + 1e-9); ++k)
        levels.push_back(k * step);
    return levels;
}

bool BandOf(const TLoadDiagramLayout& layout, const TRowArray& levels, int r, double& top,
            double& bottom) {
    return LoadDiagramBand(layout, levels, r, top, bottom);
}

QString ValueText(double value, char separator) {
    return Text(FormatFixed(value, ValueDecimals, separator));
}

QString CaptionText(const TLoadDiagramData& data) {
    return data.Quantity + QStringLiteral(" (") + data.Unit + QLatin1Char(')');
}

const QString HeightCaption = QStringLiteral("Level (m)");

} // namespace

bool LoadDiagramBand(const TLoadDiagramLayout& layout, const TRowArray& levels, int r, double& top,
                     double& bottom) {
    const double upper = layout.LevelY(levels[r]);
    const double lower = r == 1 ? upper : layout.LevelY(levels[r - 1]);
    if (!std::isfinite(upper) || !std::isfinite(lower))
        return false;
    top = std::min(upper, lower);
    bottom = std::max(upper, lower);
    return true;
}

TLoadDiagramOutcome LoadDiagramOutcome(const TLoadDiagramData& data) {
    double largest = 0;
    return ScaleOf(data, largest);
}

std::vector<int> ChooseLabelledRows(const TRowArray& values, const TRowArray& labelTop,
                                    double labelHeight, int lastRow) {
    lastRow = std::clamp(lastRow, 0, MaxStoreyRows);
    auto wanted = [&](int r) {
        return std::isfinite(values[r]) && std::isfinite(labelTop[r]) &&
               (values[r] != 0 || r == 1 || r == lastRow);
    };
    std::vector<int> placed;
    auto isPlaced = [&](int r) {
        return std::find(placed.begin(), placed.end(), r) != placed.end();
    };
    auto isFree = [&](int r) {
        return std::none_of(placed.begin(), placed.end(), [&](int p) {
            return std::fabs(labelTop[p] - labelTop[r]) < labelHeight;
        });
    };

    int largestRow = 0;
    for (int r = 1; r <= lastRow; ++r)
        if (wanted(r) && values[r] > 0 && (largestRow == 0 || values[r] > values[largestRow]))
            largestRow = r;
    // The peak and the two ends of the building are what the engineer reads
    // first; they are labelled even if they crowd each other.
    for (int r : {largestRow, 1, lastRow})
        if (r >= 1 && wanted(r) && !isPlaced(r))
            placed.push_back(r);

    std::vector<int> others;
    for (int r = 1; r <= lastRow; ++r)
        if (wanted(r) && !isPlaced(r))
            others.push_back(r);
    // Larger magnitudes matter more; among equals the higher storey wins, so
    // that a uniform profile is labelled evenly from the roof down.
    std::stable_sort(others.begin(), others.end(), [&](int a, int b) {
        const double ma = std::fabs(values[a]), mb = std::fabs(values[b]);
        return ma != mb ? ma > mb : a > b;
    });
    for (int r : others)
        if (isFree(r))
            placed.push_back(r);

    std::sort(placed.begin(), placed.end());
    return placed;
}

double HeightTickStep(double top, double span, double minSpacing) {
    if (!(top > 0) || !std::isfinite(top))
        return 1;
    const double raw = top * minSpacing / span;
    if (!(raw > 0) || !std::isfinite(raw))
        return top;
    const double decade = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * decade >= raw * (1 - 1e-12))
            return m * decade;
    return 10 * decade;
}

TLoadDiagramLayout LayOutLoadDiagram(const TLoadDiagramData& data, QSizeF size,
                                     const QFontMetricsF& metrics) {
    TLoadDiagramLayout layout;
    double largest = 0;
    layout.Outcome = ScaleOf(data, largest);
    if (layout.Outcome != TLoadDiagramOutcome::Drawn)
        return layout;
    const int lastRow = LastRowOf(data.StoreyCount);
    layout.LastRow = lastRow;
    const TRowArray& values = data.Values;
    const TRowArray& levels = data.Levels;

    // Levels above H (a roof typed higher than H) still fit.
    double negativeSpan = 0;
    layout.TopMetres = data.Height;
    for (int r = 1; r <= lastRow; ++r) {
        if (std::isfinite(levels[r]))
            layout.TopMetres = std::max(layout.TopMetres, levels[r]);
        if (std::isfinite(values[r]))
            negativeSpan = std::max(negativeSpan, -values[r]);
    }

    // Vertical: the captions' line, the Roof label's line, the plot, then
    // the Ground label's line under the baseline.
    const double line = metrics.height();
    const double captionBottom = Margin + line;
    const double plotTop = captionBottom + line + Margin;
    layout.BaseY = size.height() - Margin - line - 2;
    const double span = std::max(layout.BaseY - plotTop, 1.0);
    layout.PixelsPerMetre = span / layout.TopMetres;
    layout.TickStep = HeightTickStep(layout.TopMetres, span, 2.5 * line);

    // Horizontal: tick texts, the height axis, then the bars with room for
    // the labels beyond their ends on either side.
    const int decimals = TickDecimals(layout.TickStep);
    double tickWidth = 0;
    for (double level : TickLevels(layout.TopMetres, layout.TickStep))
        tickWidth =
            std::max(tickWidth,
                     metrics.horizontalAdvance(Text(FormatFixed(level, decimals, data.Separator))));
    tickWidth = std::min(tickWidth, size.width() / 4);
    layout.AxisX = std::round(Margin + tickWidth + LabelGap + TickLength);
    layout.Plot =
        QRectF(layout.AxisX, plotTop, size.width() - Margin - layout.AxisX, layout.BaseY - plotTop);

    std::array<double, MaxStoreyRows + 1> labelWidth{};
    double positiveRoom = 0, negativeRoom = 0;
    for (int r = 1; r <= lastRow; ++r) {
        if (!std::isfinite(values[r]))
            continue;
        labelWidth[r] = metrics.horizontalAdvance(ValueText(values[r], data.Separator));
        double& room = values[r] < 0 ? negativeRoom : positiveRoom;
        room = std::max(room, labelWidth[r] + LabelGap);
    }
    const double barLeft = layout.AxisX + BarInset;
    const double barWidth = layout.Plot.right() - barLeft;
    positiveRoom = std::min(positiveRoom, barWidth / 3);
    negativeRoom = negativeSpan > 0 ? std::min(negativeRoom, barWidth / 3) : 0;
    const double available = std::max(barWidth - positiveRoom - negativeRoom, 1.0);
    // Divided in two steps, so that two huge spans do not overflow.
    layout.PixelsPerUnit = available / largest / (1 + negativeSpan / largest);
    layout.ZeroX = barLeft + negativeRoom + layout.PixelsPerUnit * negativeSpan;

    // The Roof label sits on the roof line and Ground's hangs under the
    // baseline; every other label is centred on its band between the two, so
    // the three that are always written never cover one another.
    const double roofY =
        std::isfinite(levels[lastRow]) ? layout.LevelY(levels[lastRow]) : layout.Plot.top();
    const double highest = std::max(captionBottom, roofY);
    const double lowest = std::max(highest, layout.BaseY - line);
    TRowArray labelTop;
    labelTop.fill(std::numeric_limits<double>::quiet_NaN());
    for (int r = 1; r <= lastRow; ++r) {
        double top = 0, bottom = 0;
        if (!std::isfinite(values[r]) || !BandOf(layout, levels, r, top, bottom))
            continue;
        if (r == 1)
            labelTop[r] = bottom + 1;
        else if (r == lastRow)
            labelTop[r] = std::max(captionBottom, top - line - 1);
        else
            labelTop[r] = std::clamp((top + bottom - line) / 2, highest, lowest);
    }
    layout.Labelled = ChooseLabelledRows(values, labelTop, line + LabelSpacing, lastRow);

    // A label stands clear of its own bar and of every bar beside it, so
    // that no text is written over a longer bar of a neighbouring storey.
    for (int r : layout.Labelled) {
        const double top = labelTop[r], bottom = top + line;
        const bool negative = values[r] < 0;
        double reach = layout.BarEndX(values[r]);
        for (int j = 1; j <= lastRow; ++j) {
            double bandTop = 0, bandBottom = 0;
            if (!std::isfinite(values[j]) || (values[j] < 0) != negative ||
                !BandOf(layout, levels, j, bandTop, bandBottom) || bandBottom < top ||
                bandTop > bottom)
                continue;
            const double end = layout.BarEndX(values[j]);
            reach = negative ? std::min(reach, end) : std::max(reach, end);
        }
        const double left = negative ? reach - LabelGap - labelWidth[r] : reach + LabelGap;
        layout.LabelRects[r] = QRectF(left, top, labelWidth[r], line);
    }
    return layout;
}

TLoadDiagramOutcome PaintLoadDiagram(QPainter& painter, QSizeF size, const TLoadDiagramData& data) {
    const QRectF whole(QPointF(0, 0), size);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(whole, Qt::white);
    // The frame as four filled strips: one pixel wide and sharp at any ratio.
    painter.fillRect(QRectF(0, 0, size.width(), 1), Qt::black);
    painter.fillRect(QRectF(0, size.height() - 1, size.width(), 1), Qt::black);
    painter.fillRect(QRectF(0, 0, 1, size.height()), Qt::black);
    painter.fillRect(QRectF(size.width() - 1, 0, 1, size.height()), Qt::black);

    const QFontMetricsF metrics(painter.font(), painter.device());
    const TLoadDiagramLayout layout = LayOutLoadDiagram(data, size, metrics);
    if (layout.Outcome != TLoadDiagramOutcome::Drawn) {
        painter.restore();
        return layout.Outcome;
    }
    painter.setClipRect(whole.adjusted(1, 1, -1, -1));
    const TRowArray& values = data.Values;
    const TRowArray& levels = data.Levels;
    const double line = metrics.height();

    // Captions: the height axis's unit over it, the quantity's at the right.
    painter.setPen(Qt::black);
    const QRectF captionLine(Margin, Margin, size.width() - 2 * Margin, line);
    painter.drawText(captionLine, Qt::AlignLeft | Qt::AlignVCenter, HeightCaption);
    const double captionRoom =
        captionLine.width() - metrics.horizontalAdvance(HeightCaption) - 2 * Margin;
    painter.drawText(captionLine, Qt::AlignRight | Qt::AlignVCenter,
                     metrics.elidedText(CaptionText(data), Qt::ElideRight, captionRoom));

    // Height axis: grid lines across the plot at round levels, ticks and
    // their levels at the left.
    const int decimals = TickDecimals(layout.TickStep);
    for (double level : TickLevels(layout.TopMetres, layout.TickStep)) {
        const double y = Bounded(layout.LevelY(level));
        if (level > 0) {
            painter.setPen(QPen(GridColour, 1));
            painter.drawLine(QPointF(layout.AxisX + 1, y), QPointF(layout.Plot.right(), y));
        }
        painter.setPen(QPen(Qt::black, 1));
        painter.drawLine(QPointF(layout.AxisX - TickLength, y), QPointF(layout.AxisX, y));
        const QRectF textBox(Margin, y - line / 2, layout.AxisX - TickLength - LabelGap - Margin,
                             line);
        painter.drawText(textBox, Qt::AlignRight | Qt::AlignVCenter,
                         Text(FormatFixed(level, decimals, data.Separator)));
    }
    painter.drawLine(QPointF(layout.AxisX, layout.Plot.top()), QPointF(layout.AxisX, layout.BaseY));

    // The bands, filled; a value that is not a number has none.
    struct TBar {
        bool Drawn = false;
        double Top = 0, Bottom = 0, End = 0; // px
    };
    std::array<TBar, MaxStoreyRows + 1> bars{};
    const double x0 = layout.ZeroX;
    for (int r = 1; r <= layout.LastRow; ++r) {
        TBar& bar = bars[r];
        if (!std::isfinite(values[r]) || !BandOf(layout, levels, r, bar.Top, bar.Bottom))
            continue;
        bar.Drawn = true;
        bar.Top = Bounded(bar.Top), bar.Bottom = Bounded(bar.Bottom);
        bar.End = Bounded(layout.BarEndX(values[r]));
        painter.fillRect(QRectF(QPointF(std::min(x0, bar.End), bar.Top),
                                QPointF(std::max(x0, bar.End), bar.Bottom)),
                         BarFill);
    }
    auto sharesLevel = [&](int lower, int upper) {
        return lower >= 2 && bars[lower].Drawn && bars[upper].Drawn &&
               std::fabs(bars[lower].Top - bars[upper].Bottom) < 0.5;
    };

    // Where bands are tall enough to tell apart, a pale line separates them.
    constexpr double SeparatedBand = 4; // px
    painter.setPen(QPen(BarSeparator, 1));
    for (int r = 2; r < layout.LastRow; ++r) {
        const TBar &lower = bars[r], &upper = bars[r + 1];
        if (sharesLevel(r, r + 1) && lower.Bottom - lower.Top >= SeparatedBand &&
            upper.Bottom - upper.Top >= SeparatedBand && (lower.End - x0) * (upper.End - x0) > 0) {
            const double nearer =
                std::fabs(lower.End - x0) < std::fabs(upper.End - x0) ? lower.End : upper.End;
            painter.drawLine(QPointF(x0, lower.Top), QPointF(nearer, lower.Top));
        }
    }

    // The bars' axis rises from the ground to H.
    QPen axisPen(Qt::blue, 2);
    axisPen.setCapStyle(Qt::FlatCap);
    painter.setPen(axisPen);
    painter.drawLine(QPointF(x0, layout.BaseY), QPointF(x0, Bounded(layout.LevelY(data.Height))));

    // One red outline of the load profile: each bar's end, and at each level
    // a step from one bar's end to the next; a bar without a neighbour is
    // closed towards the axis. Ground's band is a line on its level.
    painter.setPen(QPen(BarColour, 1));
    for (int r = 1; r <= layout.LastRow; ++r) {
        const TBar& bar = bars[r];
        if (!bar.Drawn)
            continue;
        if (r == 1) {
            painter.drawLine(QPointF(x0, bar.Top), QPointF(bar.End, bar.Top));
            continue;
        }
        painter.drawLine(QPointF(bar.End, bar.Top), QPointF(bar.End, bar.Bottom));
        const double from = sharesLevel(r - 1, r) ? bars[r - 1].End : x0;
        painter.drawLine(QPointF(from, bar.Bottom), QPointF(bar.End, bar.Bottom));
        if (r == layout.LastRow || !sharesLevel(r, r + 1))
            painter.drawLine(QPointF(x0, bar.Top), QPointF(bar.End, bar.Top));
    }

    painter.setPen(Qt::black);
    for (int r : layout.Labelled)
        painter.drawText(layout.LabelRects[r], Qt::AlignLeft | Qt::AlignVCenter,
                         ValueText(values[r], data.Separator));
    painter.restore();
    return layout.Outcome;
}

QString LoadDiagramFailureText(TLoadDiagramOutcome outcome) {
    switch (outcome) {
    case TLoadDiagramOutcome::NoHeight:
        return QStringLiteral("The load diagram could not be scaled: the building height H is "
                              "not greater than zero. The table is complete.");
    case TLoadDiagramOutcome::NoPositiveValue:
        return QStringLiteral("The load diagram could not be scaled: no value in the table is "
                              "a finite number greater than zero. The table is complete.");
    case TLoadDiagramOutcome::Drawn:
        break;
    }
    return {};
}
