#include "gui/LoadDiagram.h"

#include "engine/NumberText.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// 96 dots per inch: the pixel geometry of the diagram is fixed, so its
// labels are sized for the same grid whatever the screen's logical DPI.
constexpr int DotsPerMeter96Dpi = 3780;

// Pixels far outside any image are clipped anyway; bounding them keeps the
// conversion to int defined for huge values.
constexpr double PixelLimit = 1.0e6;

// round(v) with halves to the even neighbour (the default rounding mode).
std::optional<int> ToPixel(double v) {
    if (!std::isfinite(v))
        return std::nullopt;
    return static_cast<int>(std::nearbyint(std::clamp(v, -PixelLimit, PixelLimit)));
}

} // namespace

QImage MakeLoadDiagramSurface(QSize logicalSize, qreal pixelRatio) {
    if (!(pixelRatio > 0))
        pixelRatio = 1;
    const QSize device(static_cast<int>(std::ceil(logicalSize.width() * pixelRatio)),
                       static_cast<int>(std::ceil(logicalSize.height() * pixelRatio)));
    QImage image(device, QImage::Format_RGB32);
    image.setDevicePixelRatio(pixelRatio);
    image.setDotsPerMeterX(DotsPerMeter96Dpi);
    image.setDotsPerMeterY(DotsPerMeter96Dpi);
    image.fill(Qt::white);
    return image;
}

TLoadDiagramOutcome DrawLoadDiagram(QImage& image, int storeyCount, double height,
                                    const TRowArray& levels, const TRowArray& values,
                                    char separator) {
    const QSize size = image.deviceIndependentSize().toSize();
    const int width = size.width();
    const int imageHeight = size.height();

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);

    // Frame on a white ground, inside the image.
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(0, 0, width - 1, imageHeight - 1);
    painter.setBrush(Qt::NoBrush);

    QFont font(QStringLiteral("Arial"));
    font.setPointSize(7);
    painter.setFont(font);
    const QFontMetrics metrics(font, &image);

    if (!(height > 0) || !std::isfinite(height))
        return TLoadDiagramOutcome::NoHeight;

    // The storey count may have been changed after the calculation; rows
    // outside the record do not exist.
    const int lastRow = std::clamp(storeyCount, 0, MaxStoreyCount) + 2;

    // A value that is not a finite number cannot set the scale; its bar is
    // left out below.
    double largest = 0;
    for (int k = 1; k <= lastRow; ++k)
        if (std::isfinite(values[k]) && values[k] > largest)
            largest = values[k];
    if (!(largest > 0))
        return TLoadDiagramOutcome::NoPositiveValue;

    // The building spans 0.95 of the image above the baseline; the largest
    // value spans half the image to the left of the axis.
    const double vertical = imageHeight * 0.95 / height;
    const double horizontal = width * 0.5 / largest;
    auto levelY = [&](double z) { return ToPixel(LoadDiagramBaseY - vertical * z); };
    auto barX = [&](double f) { return ToPixel(LoadDiagramAxisX - horizontal * f); };

    QPen axisPen(Qt::blue, 2);
    axisPen.setCapStyle(Qt::FlatCap);
    painter.setPen(axisPen);
    if (const auto top = levelY(height))
        painter.drawLine(LoadDiagramAxisX, LoadDiagramBaseY, LoadDiagramAxisX, *top);

    const QPen barPen(Qt::red, 1);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::white);

    // The label's right edge meets the bar's end; its top is the bar's top.
    auto writeLabel = [&](double value, int top) {
        const QString text = QString::fromStdString(FormatFixed(value, 2, separator));
        const auto left =
            ToPixel(LoadDiagramAxisX - horizontal * value - metrics.horizontalAdvance(text));
        if (!left)
            return;
        painter.setPen(Qt::black);
        painter.drawText(QPoint(*left, top + metrics.ascent()), text);
        painter.setPen(barPen);
    };

    // Each band is an open outline closed on the axis side by the axis.
    auto drawBand = [&](int top, int bottom, int end) {
        const QPoint outline[] = {
            {LoadDiagramAxisX, top}, {end, top}, {end, bottom}, {LoadDiagramAxisX, bottom}};
        painter.drawPolyline(outline, 4);
    };

    painter.setPen(barPen);
    // Ground: a band of no height on the baseline, labelled even when zero.
    if (const auto y1 = levelY(levels[1]), x1 = barX(values[1]); y1 && x1) {
        drawBand(*y1, LoadDiagramBaseY, *x1);
        writeLabel(values[1], *y1);
    }
    for (int k = 2; k <= lastRow; ++k) {
        const auto top = levelY(levels[k]);
        const auto bottom = levelY(levels[k - 1]);
        const auto end = barX(values[k]);
        if (!top || !bottom || !end)
            continue;
        drawBand(*top, *bottom, *end);
        if (values[k] != 0)
            writeLabel(values[k], *top);
    }
    return TLoadDiagramOutcome::Drawn;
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
