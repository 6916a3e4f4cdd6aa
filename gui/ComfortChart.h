#pragma once
// A chart of acceptable occupant comfort: peak acceleration against the
// building's frequency on logarithmic scales, with four limit curves (1-year
// and 10-year return periods, offices and hotels, residences) and the
// building's own point. The curves are indicative and drawn from 0.1 Hz to
// 1 Hz only; the chart says so and refers the user to the Code's figure.

#include "engine/TDesignResults.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>

#include <optional>

// Chart range.
constexpr double ComfortMinFrequency = 0.1;      // Hz
constexpr double ComfortMaxFrequency = 5.0;      // Hz
constexpr double ComfortMinAcceleration = 0.01;  // m/s^2
constexpr double ComfortMaxAcceleration = 1.0;   // m/s^2
constexpr double ComfortCurveEndFrequency = 1.0; // Hz, the curves stop here

enum class TComfortCurve { TenYearOffices, TenYearResidences, OneYearOffices, OneYearResidences };
constexpr TComfortCurve AllComfortCurves[] = {
    TComfortCurve::TenYearOffices, TComfortCurve::TenYearResidences, TComfortCurve::OneYearOffices,
    TComfortCurve::OneYearResidences};

// Ratio of the 10-year to the 1-year limit: (0.55 / 0.25)^1.65, about 3.67.
double ComfortTenYearFactor();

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

// Where a point goes in the plot area: clamped to its edges when it lies
// outside the chart's range (the flags tell which way it left).
struct TComfortPlacement {
    QPointF Position;
    bool Left = false, Right = false, Above = false, Below = false;
    bool Inside() const { return !(Left || Right || Above || Below); }
};
// A point whose numbers are not numbers at all has no place.
std::optional<TComfortPlacement> PlaceComfortPoint(const QRectF& plot, TComfortPoint point);

// The plot area of a chart of `logicalSize`, in device-independent pixels.
QRectF ComfortPlotArea(QSize logicalSize);

// The whole chart as an image of `logicalSize` device-independent pixels at
// `pixelRatio`; axis labels use `separator`.
QImage DrawComfortChart(QSize logicalSize, qreal pixelRatio,
                        const std::optional<TComfortPoint>& point, char separator);
