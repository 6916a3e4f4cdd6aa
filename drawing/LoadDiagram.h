#pragma once
// The load diagram of a result sheet: one horizontal bar per storey band,
// its length proportional to the storey's value (a storey force or torque),
// drawn against a height axis in metres, on any paint device (a widget, an
// image, a PDF page). Where value labels would overlap, some are left out.

#include "engine/TDesignResults.h"

#include <QFontMetricsF>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <array>
#include <vector>

class QPainter;

// Smallest size of the diagram, in device-independent pixels: what is left
// beside a sheet's whole grid, and under a title bar's cascade, on a
// 1920 x 1080 screen at a display scale of 2 (960 x 540).
constexpr int LoadDiagramMinimumWidth = 228;
constexpr int LoadDiagramMinimumHeight = 240;

enum class TLoadDiagramOutcome {
    Drawn,
    NoHeight,        // H is not a positive number: no vertical scale
    NoPositiveValue, // no finite value above zero: no horizontal scale
};

// What a diagram shows.
struct TLoadDiagramData {
    int StoreyCount = 0; // N: rows 1 (Ground) .. N+2 (Roof) are drawn
    double Height = 0;   // m, H: the height axis reaches at least this level
    TRowArray Levels{};  // m, level of each row above ground
    TRowArray Values{};  // per row, in Unit
    QString Quantity;    // "Storey force Fz"
    QString Unit;        // "kN", "kN·m"
    char Separator = '.';
};

// The rows among 1..lastRow whose values are written beside their bars, in
// ascending order. Row r's label would span labelTop[r] .. labelTop[r] +
// labelHeight (px, y downwards). Rows with a value that is not a finite number,
// and rows with a zero value other than Ground and Roof, get no label. The
// largest value, Ground and Roof are always labelled; every other row, from
// the largest magnitude down, only where its label overlaps none placed before.
std::vector<int> ChooseLabelledRows(const TRowArray& values, const TRowArray& labelTop,
                                    double labelHeight, int lastRow);

// Spacing of the height axis's ticks in m: 1, 2 or 5 times a power of ten,
// the smallest that leaves at least `minSpacing` px between ticks over a
// height of `top` m drawn `span` px high.
double HeightTickStep(double top, double span, double minSpacing);

// Where everything of a diagram goes, in device-independent pixels.
struct TLoadDiagramLayout {
    TLoadDiagramOutcome Outcome = TLoadDiagramOutcome::Drawn;
    int LastRow = 0;                                    // the Roof row, N+2
    double AxisX = 0;                                   // the height axis
    double ZeroX = 0;                                   // where the bars start
    double PixelsPerUnit = 0;                           // px per unit of value
    double BaseY = 0;                                   // level 0 m
    double PixelsPerMetre = 0;                          // px per m of height
    double TopMetres = 0;                               // m, the top of the height axis
    double TickStep = 0;                                // m
    QRectF Plot;                                        // the bars' area, Ground to TopMetres
    std::vector<int> Labelled;                          // rows whose values are written
    std::array<QRectF, MaxStoreyRows + 1> LabelRects{}; // of the labelled rows

    double LevelY(double level) const { return BaseY - PixelsPerMetre * level; }
    double BarEndX(double value) const { return ZeroX + PixelsPerUnit * value; }
};

// The layout of `data` in a diagram of `size`, its texts measured by `metrics`.
// Without a scale only Outcome is set.
TLoadDiagramLayout LayOutLoadDiagram(const TLoadDiagramData& data, QSizeF size,
                                     const QFontMetricsF& metrics);

// Paints a diagram of `size` with the painter's font: the frame and, when
// both scales can be formed, the height axis, the bars and their labels.
TLoadDiagramOutcome PaintLoadDiagram(QPainter& painter, QSizeF size, const TLoadDiagramData& data);

// Whether `data` can be scaled; the size of the drawing does not matter.
TLoadDiagramOutcome LoadDiagramOutcome(const TLoadDiagramData& data);

// Vertical extent of row r's bar in a layout: level r-1 up to level r;
// Ground is a band of no height on its own level. False when a level is not
// a finite number.
bool LoadDiagramBand(const TLoadDiagramLayout& layout, const TRowArray& levels, int r, double& top,
                     double& bottom);

// Decimals of a bar's exact value (its tooltip); the labels show 2.
constexpr int LoadDiagramExactDecimals = 3;

// What the user is told when the diagram has no scale.
QString LoadDiagramFailureText(TLoadDiagramOutcome outcome);
