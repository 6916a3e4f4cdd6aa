/*
 * Stretches a figure's picture over the whole widget at each paint. The picture is chosen by the
 * screen's scale and kept until another figure is set; with none, nothing is painted.
 */
#include "gui/FigureView.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

TFigureView::TFigureView(QWidget* parent) : QWidget(parent) {}

void TFigureView::SetFigure(const QString& resource) {
    m_resource = resource;
    // Empty slots make the next paint load the new figure's pictures.
    m_pictures = {};
    update();
}

// A picture that fails to load fills its slot as a null pixmap, so it is not tried again.
const QPixmap& TFigureView::PictureAt(int times) const {
    std::optional<QPixmap>& picture = m_pictures[times - 1];
    if (!picture) {
        const QString base = m_resource.chopped(4); // without ".png"
        picture = QPixmap(times == 1 ? m_resource : base + QStringLiteral("@%1x.png").arg(times));
    }
    return *picture;
}

// At 1.25, ceil(1.24) asks for 2, then tries 3, then 1; at 2.005 the 0.01 taken off keeps it at 2.
QPixmap TFigureView::Picture(qreal scale) const {
    // The smallest picture at least as fine as the screen, else the finest.
    const int wanted = std::clamp(static_cast<int>(std::ceil(scale - 0.01)), 1, 3);
    if (m_resource.isEmpty())
        return {};
    for (int times = wanted; times <= 3; ++times)
        if (!PictureAt(times).isNull())
            return PictureAt(times);
    for (int times = wanted - 1; times >= 1; --times)
        if (!PictureAt(times).isNull())
            return PictureAt(times);
    return {};
}

void TFigureView::paintEvent(QPaintEvent*) {
    const QPixmap picture = Picture(devicePixelRatioF());
    if (picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), picture);
}
