#include "engine/CheckAndCalculate.h"

namespace {

// Eccentricity coefficient: 0.05 up to an aspect ratio of 1, 0.2 at 6, on a
// straight line between and beyond (the Check log warns above 6).
constexpr double LowRatio = 1, LowCoefficient = 0.05;
constexpr double HighRatio = 6, HighCoefficient = 0.2;

} // namespace

double EccentricityCoefficient(double aspectRatio) {
    if (aspectRatio <= LowRatio)
        return LowCoefficient;
    if (aspectRatio == HighRatio)
        return HighCoefficient;
    return LowCoefficient +
           (aspectRatio - LowRatio) * (HighCoefficient - LowCoefficient) / (HighRatio - LowRatio);
}

void ComputeEccentricity(TDesignResults& r, TAxisId axis) {
    const int lastRow = r.Input.StoreyCount + 2;
    TRowArray& e = r.Axis(axis).Eccentricity;
    for (int row = 1; row <= lastRow; ++row) {
        const double b = r.Profile.B[row];
        const double d = r.Profile.D[row];
        e[row] = axis == TAxisId::X1 ? EccentricityCoefficient(b / d) * b
                                     : EccentricityCoefficient(d / b) * d;
    }
}

void CalculateTorsion(TDesignResults& r) {
    const int lastRow = r.Input.StoreyCount + 2;
    const TRowArray& e1 = r.Axis(TAxisId::X1).Eccentricity;
    const TRowArray& e2 = r.Axis(TAxisId::X2).Eccentricity;
    for (int row = 1; row <= lastRow; ++row) {
        // The largest signed product of the four cases.
        const double a = e1[row] * r.Case(TWindCaseId::PlusX1).Wz[row];
        const double b = e2[row] * r.Case(TWindCaseId::PlusX2).Wz[row];
        const double c = e1[row] * r.Case(TWindCaseId::MinusX1).Wz[row];
        const double d = e2[row] * r.Case(TWindCaseId::MinusX2).Wz[row];
        double t = b >= a ? b : a;
        if (!(t >= c))
            t = c;
        if (!(t >= d))
            t = d;
        r.Torsion.DeltaTz[row] = t;
    }
    LumpToStoreys(r.Torsion.DeltaTz, r.Profile.FloorHeight, r.Input.StoreyCount, r.Torsion.T);
    for (int row = 1; row <= lastRow; ++row)
        r.Torsion.TTotal += r.Torsion.T[row];
}
