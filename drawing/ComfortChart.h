#pragma once
// A chart of acceptable occupant comfort: peak acceleration against the
// building's frequency on logarithmic scales, with four limit curves (1-year
// and 10-year return periods, offices and hotels, residences) and the
// building's own point. The curves are indicative and drawn from 0.1 Hz to
// 1 Hz only; above 1 Hz the chart shades a band where the Code's figure must
// be read, and the caption says that the figure governs.

#include "engine/Comfort.h"
#include "engine/TDesignResults.h"

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

#include <optional>

// Chart range.
constexpr double ComfortMinFrequency = 0.1;      // Hz
constexpr double ComfortMaxFrequency = 2.0;      // Hz
constexpr double ComfortMinAcceleration = 0.01;  // m/s^2
constexpr double ComfortMaxAcceleration = 1.0;   // m/s^2
constexpr double ComfortCurveEndFrequency = 1.0; // Hz, the curves stop here

enum class TComfortCurve { TenYearOffices, TenYearResidences, OneYearOffices, OneYearResidences };
constexpr TComfortCurve AllComfortCurves[] = {
    TComfortCurve::TenYearOffices, TComfortCurve::TenYearResidences, TComfortCurve::OneYearOffices,
    TComfortCurve::OneYearResidences};

// How the chart and its verdicts write numbers: with `Separator`, and
// accelerations in the peak view's style, "0.0500 m/s2", or, `Decimal`, in
// the design report's, five significant figures, "0.050000 m/s²".
struct TComfortNumbers {
    TComfortNumbers(char separator, bool decimal = false)
        : Separator(separator), Decimal(decimal) {}
    char Separator;
    bool Decimal;
};

// "offices and hotels", "residences": lower case, as a sentence uses it.
QString OccupancyText(TOccupancy occupancy);

// The curve that binds a calculation of `returnPeriod`; none when no
// calculation has set the return period.
std::optional<TComfortCurve> ApplicableComfortCurve(TReturnPeriod returnPeriod,
                                                    TOccupancy occupancy);

// Limit acceleration in m/s^2 at `frequency` Hz.
double ComfortLimit(TComfortCurve curve, double frequency);

// The building's point: the frequency the peak-acceleration view prints
// with the peak (Ny for directions +X1 and -X1, Nx for +X2 and -X2).
struct TComfortPoint {
    double Frequency = 0;    // Hz
    double Acceleration = 0; // m/s^2
};
// None when no calculation has produced a peak direction.
std::optional<TComfortPoint> ComfortPointOf(const TDesignResults& results);

// Where the point stands against a curve. Below includes a point on the
// curve: the limit is reached, not exceeded. OutsideRange: the frequency lies
// where no curve is drawn, and the Code's figure must be read. NoPoint also
// when no curve applies (no return period is known).
enum class TComfortStanding { NoPoint, Below, Above, OutsideRange };
struct TComfortVerdict {
    QString Text; // one sentence, marked as indicative
    TComfortStanding Standing = TComfortStanding::NoPoint;
};
TComfortVerdict JudgeComfort(const std::optional<TComfortPoint>& point,
                             std::optional<TComfortCurve> curve, TComfortNumbers numbers);

// Where a point goes in the plot area: clamped to its edges when it lies
// outside the chart's range (the flags tell which way it left).
struct TComfortPlacement {
    QPointF Position;
    bool Left = false, Right = false, Above = false, Below = false;
    bool Inside() const { return !(Left || Right || Above || Below); }
};
// A point whose numbers are not numbers at all has no place.
std::optional<TComfortPlacement> PlaceComfortPoint(const QRectF& plot, TComfortPoint point);

// Where each element of a chart of `logicalSize` goes, in device-independent
// pixels. The legend lies below the plot area and the building's tag inside
// it, so the two never meet; the tag also keeps clear of its marker and of
// the label of the band above 1 Hz, and of every curve where it can (else of
// the applicable one).
struct TComfortLayout {
    QRectF Plot;
    QRectF Band;      // the plot area above 1 Hz
    QRectF BandLabel; // at the band's top, or its bottom when the point is up there
    QRectF Legend;
    QRectF Caption;
    std::optional<TComfortPlacement> Point;
    QRectF Tag;             // empty without a point
    bool TagLeader = false; // the tag lies away from its marker, a line joins them
    QString TagText;
};
TComfortLayout LayOutComfortChart(QSize logicalSize, const std::optional<TComfortPoint>& point,
                                  std::optional<TComfortCurve> applicable, TComfortNumbers numbers);

// The plot area of a chart of `logicalSize`, in device-independent pixels.
QRectF ComfortPlotArea(QSize logicalSize);

// The whole chart as an image of `logicalSize` device-independent pixels at
// `pixelRatio`; axis labels use `separator`. The `applicable` curve is drawn
// heavier and named so in the legend.
QImage DrawComfortChart(QSize logicalSize, qreal pixelRatio,
                        const std::optional<TComfortPoint>& point, TComfortNumbers numbers,
                        std::optional<TComfortCurve> applicable = std::nullopt);
// The same chart painted at the painter's origin on any device of 96 dots
// per inch (a PDF page as well as an image), so that it stays vector graphics.
void PaintComfortChart(QPainter& painter, QSize logicalSize,
                       const std::optional<TComfortPoint>& point, TComfortNumbers numbers,
                       std::optional<TComfortCurve> applicable = std::nullopt);
