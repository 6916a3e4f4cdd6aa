#pragma once
// The load diagram of a result sheet as a widget: it paints at its current
// size in device-independent pixels, so it grows with its window and stays
// sharp at any device-pixel ratio; the tooltip gives every bar's exact value.

#include "drawing/LoadDiagram.h"

#include <QImage>
#include <QPointF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QWidget>

class TLoadDiagramView : public QWidget {
    Q_OBJECT

  public:
    explicit TLoadDiagramView(QWidget* parent = nullptr);

    void SetData(TLoadDiagramData data);
    const TLoadDiagramData& Data() const { return m_data; }
    // Whether the data can be scaled; the widget's size does not matter.
    TLoadDiagramOutcome Outcome() const;
    TLoadDiagramLayout Layout(QSizeF size) const;
    // "Floor 40: 1172.274 kN" for the bar at `pos`; empty where there is none.
    QString ToolTipAt(QPointF pos) const;
    // The drawing at `size` device-independent pixels and `pixelRatio`.
    QImage Render(QSize size, qreal pixelRatio) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

  private:
    TLoadDiagramData m_data;
};
