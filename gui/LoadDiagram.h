#pragma once
// The load diagram of a result sheet: one horizontal bar per storey band,
// its length proportional to the storey's value (a storey force or torque),
// drawn against the level heights. Geometry is in device-independent pixels;
// the image carries the display's device-pixel ratio so the drawing is sharp
// on high-density screens.

#include "engine/TDesignResults.h"

#include <QImage>
#include <QSize>
#include <QString>

// Size of the diagram on every sheet, in device-independent pixels.
constexpr int LoadDiagramWidth = 273;
constexpr int LoadDiagramHeight = 489;

// Fixed anchors of the drawing, whatever the image's size.
constexpr int LoadDiagramAxisX = 250;
constexpr int LoadDiagramBaseY = 475;

enum class TLoadDiagramOutcome {
    Drawn,
    NoHeight,        // H is not a positive number: no vertical scale
    NoPositiveValue, // no finite value above zero: no horizontal scale
};

// A white image of `logicalSize` device-independent pixels at `pixelRatio`.
QImage MakeLoadDiagramSurface(QSize logicalSize, qreal pixelRatio);

// Draws the frame and, when both scales can be formed, the height axis and
// the bars of rows 1..N+2 with their labels (decimal separator `separator`).
// Without a scale only the frame is drawn and the reason is returned.
TLoadDiagramOutcome DrawLoadDiagram(QImage& image, int storeyCount, double height,
                                    const TRowArray& levels, const TRowArray& values,
                                    char separator);

// What the user is told when the diagram has no scale.
QString LoadDiagramFailureText(TLoadDiagramOutcome outcome);
