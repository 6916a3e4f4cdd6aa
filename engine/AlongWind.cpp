#include "engine/CheckAndCalculate.h"
#include "engine/StoreyLumping.h"

#include <cmath>
#include <numbers>

namespace {

// Eq 4-1, §4.2.2: beyond this slenderness He/d the formula is not meant to
// be used (the Check log says so); the formula is then evaluated at its limit.
constexpr double MaxForceCoefficientSlenderness = 12;

// §5.2: below this height Eq 5-3 gives the size and dynamic factor.
constexpr double LowRiseHeight = 50; // m

// Across-wind width b and along-wind depth d: X1 sees B across and D along,
// X2 the other way round.
struct TAxisGeometry {
    double b;
    double d;
    const TRowArray& bRow; // each level's b and d
    const TRowArray& dRow;
    double n;
    double xi;
};

TAxisGeometry GeometryOf(const TDesignResults& r, TAxisId axis) {
    if (axis == TAxisId::X1)
        return {r.Input.B, r.Input.D, r.Profile.B, r.Profile.D, r.Input.Nx, r.XiX};
    return {r.Input.D, r.Input.B, r.Profile.D, r.Profile.B, r.Input.Ny, r.XiY};
}

TWindCaseId PlusCaseOf(TAxisId axis) {
    return axis == TAxisId::X1 ? TWindCaseId::PlusX1 : TWindCaseId::PlusX2;
}

// Eq C1-1a (Appendix C1, as amended in 2023): §5.2 takes the size factor
// of the 'Other' curve for the overall loads, whatever the zone.
double SizeFactor(double l05p) {
    return std::exp(0.17 - 0.07 * std::pow(l05p, 0.32));
}

// Eq 4-2 (cut-outs) and Eq 4-3 (rounded corners), §4.2.2, with the level's b.
double CornerFactor(const TDesignInput& in, double b) {
    switch (in.CornerType) {
    case TCornerType::CutOuts: {
        const double c = std::cos(in.CornerTheta * std::numbers::pi / 180);
        const double ratio = in.CornerW / b;
        return ratio < 0.31 ? 1 - (1 - c) * 2 * ratio : 1 - (1 - c) * 0.62;
    }
    case TCornerType::Rounded: {
        const double ratio = in.CornerR / b;
        if (ratio < 0)
            return 1;
        return ratio <= 0.1 ? 1 - 2.5 * ratio : 0.75;
    }
    default:
        return 1;
    }
}

void CaseLoads(TDesignResults& r, TWindCaseId caseId, TAxisId axis) {
    TWindCase& wc = r.Case(caseId);
    const TWindAxis& ax = r.Axis(axis);
    const TAxisGeometry g = GeometryOf(r, axis);
    const int lastRow = r.Input.StoreyCount + 2;
    // Eq 3-1, §3.1: Qz = Qo,z St Sθ.
    for (int row = 1; row <= lastRow; ++row)
        wc.Qz[row] = r.Profile.Qoz[row] * r.Input.St * wc.STheta;
    // §4.2.1: Wz = Qz Sq,z b Cf.
    for (int row = 1; row <= lastRow; ++row)
        wc.Wz[row] = wc.Qz[row] * ax.Sqz[row] * g.bRow[row] * ax.Cf[row];
    LumpToStoreys(wc.Wz, r.Profile.FloorHeight, r.Input.StoreyCount, wc.Fz);
    for (int row = 1; row <= lastRow; ++row)
        wc.FzTotal += wc.Fz[row];
}

} // namespace

// Eq 4-1, §4.2.2.
double ForceCoefficient(double he, double b, double d) {
    double h = he / d;
    if (h > MaxForceCoefficientSlenderness)
        h = MaxForceCoefficientSlenderness;
    const double lnTerm = std::fabs(std::log(0.6 * (b / d) * (1 - 0.011 * h)));
    return 1.1 + 0.055 * h / std::exp(std::pow(lnTerm, 1.7 - 0.0013 * h * h));
}

// §4.2: a circular plan's 0.75 holds up to H/d = 6, d the smaller of B and D.
bool CircularForceCoefficientApplies(const TDesignInput& in) {
    const double d = in.B < in.D ? in.B : in.D;
    return in.BuildingShape == TBuildingShape::Circular && in.H / d <= CircularMaxSlenderness;
}

TForceCoefficientRange ForceCoefficientRange(const TDesignResults& r, TAxisId axis) {
    const TRowArray& cf = r.Axis(axis).Cf;
    TForceCoefficientRange range{cf[1], cf[1]};
    for (int row = 1; row <= r.Input.StoreyCount + 2; ++row) {
        range.Low = cf[row] < range.Low ? cf[row] : range.Low;
        range.High = cf[row] > range.High ? cf[row] : range.High;
    }
    return range;
}

void ComputeAxisLoads(TDesignResults& r, TAxisId axis) {
    const TWindCaseId plusCase = PlusCaseOf(axis);
    TWindCase& wc = r.Case(plusCase);
    TWindAxis& ax = r.Axis(axis);
    const TAxisGeometry g = GeometryOf(r, axis);
    const double H = r.Input.H;
    const int lastRow = r.Input.StoreyCount + 2;

    // Table A1-1, Appendix A1.1.
    wc.STheta = LookUpSTheta(r.Input.BuildingShape, wc.Direction);
    // §5.2: Eq 5-1, 5-2 from 50 m up (L0.5p = b), Eq 5-3 below (L0.5p = H/1.5 + 2b).
    const bool lowRise = H < LowRiseHeight;
    ax.L05p = lowRise ? H / 1.5 + 2 * g.b : g.b;
    ax.Ss = SizeFactor(ax.L05p);
    // Eq 5-1, §5.2.
    ax.Sqh = 0.5 + std::sqrt(0.25 / (g.n * g.n * H * std::sqrt(g.b) * g.xi) +
                             (ax.Ss - 0.5) * (ax.Ss - 0.5));
    // Eq 5-2 from 50 m up, Eq 5-3 below, §5.2.
    const double groundTerm = std::pow(10 / H, 0.14);
    for (int row = 1; row <= lastRow; ++row) {
        ax.Sqz[row] = lowRise ? 1.1 * ax.Ss
                              : ax.Sqh - 1.2 * (ax.Sqh - groundTerm) * (1 - r.Profile.Z[row] / H);
    }
    // §4.2: a circular plan takes 0.75 where the Code gives it; otherwise
    // Eq 4-1 at each level with its own plan (§4.2.2), He/d at most 12, times
    // the corner factor of that level's b (a circular plan has no corners).
    // Levels of one plan share one value: most towers keep their plan over
    // many storeys, and Eq 4-1 costs a power, an exponential and a logarithm.
    const bool circular = r.Input.BuildingShape == TBuildingShape::Circular;
    const bool circularValue = CircularForceCoefficientApplies(r.Input);
    for (int row = 1; row <= lastRow; ++row) {
        const double b = g.bRow[row];
        const double d = g.dRow[row];
        if (row > 1 && b == g.bRow[row - 1] && d == g.dRow[row - 1])
            ax.Cf[row] = ax.Cf[row - 1];
        else
            ax.Cf[row] = circularValue ? CircularForceCoefficient
                                       : ForceCoefficient(r.Ze, b, d) *
                                             (circular ? 1.0 : CornerFactor(r.Input, b));
    }
    CaseLoads(r, plusCase, axis);
}

void ComputeCaseLoads(TDesignResults& r, TWindCaseId minusCase) {
    TWindCase& wc = r.Case(minusCase);
    // Table A1-1, Appendix A1.1.
    wc.STheta = LookUpSTheta(r.Input.BuildingShape, wc.Direction);
    CaseLoads(r, minusCase, AxisOf(minusCase));
}
