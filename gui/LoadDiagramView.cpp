/*
 * Keeps one set of diagram data and passes it, with a size and the widget's font, to common layout
 * and paint routines whenever the widget is painted, rendered to an image or asked for a tooltip.
 * No layout is stored between calls, so a resize or a change of font leaves nothing stale. The
 * tooltip finds its bar in a layout computed afresh for the widget's present size.
 */
#include "gui/LoadDiagramView.h"

#include "engine/NumberText.h"
#include "engine/StoreyRows.h"

#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

#include <cmath>

TLoadDiagramView::TLoadDiagramView(QWidget* parent) : QWidget(parent) {
    setMinimumSize(LoadDiagramMinimumWidth, LoadDiagramMinimumHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Qt does not clear the background under this attribute, so the painting has to cover the
    // whole widget or old pixels stay visible.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TLoadDiagramView::SetData(TLoadDiagramData data) {
    m_data = std::move(data);
    update();
}

TLoadDiagramOutcome TLoadDiagramView::Outcome() const {
    return LoadDiagramOutcome(m_data);
}

TLoadDiagramLayout TLoadDiagramView::Layout(QSizeF size) const {
    return LayOutLoadDiagram(m_data, size, QFontMetricsF(font(), this));
}

QString TLoadDiagramView::ToolTipAt(QPointF pos) const {
    const TLoadDiagramLayout layout = Layout(size());
    if (layout.Outcome != TLoadDiagramOutcome::Drawn || pos.x() < layout.AxisX ||
        pos.x() > layout.Plot.right())
        return {};
    // Ground has no height: it owns the few pixels at and below its level.
    constexpr double GroundReach = 3; // px
    // Row 0 stands for "no bar hit".
    int row = 0;
    double top = 0, bottom = 0;
    if (LoadDiagramBand(layout, m_data.Levels, 1, top, bottom) && pos.y() >= top &&
        pos.y() <= top + GroundReach)
        row = 1;
    // The lower edge is excluded, so a position at one band's bottom can match only a band that
    // starts there. A ground hit skips the loop.
    for (int r = layout.LastRow; r >= 2 && row == 0; --r)
        if (LoadDiagramBand(layout, m_data.Levels, r, top, bottom) && pos.y() >= top &&
            pos.y() < bottom)
            row = r;
    if (row == 0 || !std::isfinite(m_data.Values[row]))
        return {};
    QString storey = QString::fromStdString(StoreyRowLabel(row, m_data.StoreyCount));
    if (row != 1 && row != layout.LastRow)
        storey = QStringLiteral("Floor ") + storey;
    return storey + QStringLiteral(": ") +
           QString::fromStdString(
               FormatFixed(m_data.Values[row], LoadDiagramExactDecimals, m_data.Separator)) +
           QLatin1Char(' ') + m_data.Unit;
}

QImage TLoadDiagramView::Render(QSize size, qreal pixelRatio) const {
    // Written as a negation so that NaN is replaced as well as zero and negative ratios.
    if (!(pixelRatio > 0))
        pixelRatio = 1;
    // Rounding up keeps the last partial pixel: 273 at a ratio of 1.25 is 341.25, giving 342.
    QImage image(static_cast<int>(std::ceil(size.width() * pixelRatio)),
                 static_cast<int>(std::ceil(size.height() * pixelRatio)), QImage::Format_RGB32);
    image.setDevicePixelRatio(pixelRatio);
    // The widget's logical DPI, so that its font measures the same here.
    constexpr double InchesPerMetre = 1 / 0.0254;
    image.setDotsPerMeterX(qRound(logicalDpiX() * InchesPerMetre));
    image.setDotsPerMeterY(qRound(logicalDpiY() * InchesPerMetre));
    QPainter painter(&image);
    painter.setFont(font());
    PaintLoadDiagram(painter, size, m_data);
    return image;
}

void TLoadDiagramView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintLoadDiagram(painter, size(), m_data);
}

bool TLoadDiagramView::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString text = ToolTipAt(help->pos());
    if (text.isEmpty()) {
        QToolTip::hideText();
        // An ignored tooltip event goes on to the parent widget.
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), text, this);
    }
    return true;
}
