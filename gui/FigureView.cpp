#include "gui/FigureView.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

TFigureView::TFigureView(QWidget* parent) : QWidget(parent) {}

void TFigureView::SetFigure(const QString& resource) {
    const QString base = resource.chopped(4); // without ".png"
    m_pictures = {QPixmap(resource), QPixmap(base + QStringLiteral("@2x.png")),
                  QPixmap(base + QStringLiteral("@3x.png"))};
    update();
}

QPixmap TFigureView::Picture(qreal scale) const {
    // The smallest picture at least as fine as the screen, else the finest.
    const int wanted = std::clamp(static_cast<int>(std::ceil(scale - 0.01)), 1, 3);
    for (int i = wanted - 1; i < 3; ++i)
        if (!m_pictures[i].isNull())
            return m_pictures[i];
    for (int i = wanted - 2; i >= 0; --i)
        if (!m_pictures[i].isNull())
            return m_pictures[i];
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
