#include "engine/CheckAndCalculate.h"
#include "engine/StoreyLumping.h"

namespace {

// Eccentricity coefficient, §2.2.2: 0.05 up to an aspect ratio of 1, 0.2 at
// 6, on a straight line between and beyond (the Check log warns above 6).
constexpr double LowRatio = 1, LowCoefficient = 0.05;
constexpr double HighRatio = 6, HighCoefficient = 0.2;

// §2.2.2: e1 (X1) and e2 (X2) at each level, the coefficient of the level's
// aspect ratio times its width across that axis's wind.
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

} // namespace

double EccentricityCoefficient(double aspectRatio) {
    if (aspectRatio <= LowRatio)
        return LowCoefficient;
    if (aspectRatio == HighRatio)
        return HighCoefficient;
    return LowCoefficient +
           (aspectRatio - LowRatio) * (HighCoefficient - LowCoefficient) / (HighRatio - LowRatio);
}

void CalculateTorsion(TDesignResults& r) {
    const int lastRow = r.Input.StoreyCount + 2;
    ComputeEccentricity(r, TAxisId::X1);
    ComputeEccentricity(r, TAxisId::X2);
    const TRowArray& e1 = r.Axis(TAxisId::X1).Eccentricity;
    const TRowArray& e2 = r.Axis(TAxisId::X2).Eccentricity;
    for (int row = 1; row <= lastRow; ++row) {
        // The largest signed e·Wz of the four cases; taking the modified Wz is not in the Code.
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
    // Not in the Code: T lumped from ΔTz as Fz from Wz.
    LumpToStoreys(r.Torsion.DeltaTz, r.Profile.FloorHeight, r.Input.StoreyCount, r.Torsion.T);
    for (int row = 1; row <= lastRow; ++row)
        r.Torsion.TTotal += r.Torsion.T[row];
}
