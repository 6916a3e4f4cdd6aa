#include "engine/CheckAndCalculate.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Tables C2-1 and C2-2, Appendix C2.
// Damping ratios by structure type, rows of falling slenderness ratio H/D or
// H/B (8, 7, 6, 5, 4): for accelerations and for structure loads.
struct TDampingRow {
    double Ratio;
    double ForAccelerations;
    double ForLoads;
};
using TDampingBlock = std::array<TDampingRow, 5>;

constexpr std::array<TDampingBlock, 3> DampingTable{{
    // RC building
    {{{8, 0.010, 0.015},
      {7, 0.011, 0.017},
      {6, 0.013, 0.020},
      {5, 0.016, 0.024},
      {4, 0.020, 0.030}}},
    // Steel building
    {{{8, 0.005, 0.008},
      {7, 0.006, 0.009},
      {6, 0.007, 0.010},
      {5, 0.008, 0.012},
      {4, 0.010, 0.015}}},
    // Steel/concrete composite; not in the Code: steel and RC's mean, rounded up to 0.001
    {{{8, 0.008, 0.012},
      {7, 0.009, 0.013},
      {6, 0.010, 0.015},
      {5, 0.012, 0.018},
      {4, 0.015, 0.023}}},
}};

// Table A1-1, Appendix A1.1.
// Directional factor by wind direction, every 45 degrees; 360 closes the circle.
constexpr std::array<double, 9> DirectionTable{0, 45, 90, 135, 180, 225, 270, 315, 360};
constexpr std::array<double, 9> SThetaTable{0.82, 0.84, 0.85, 0.85, 0.85, 0.84, 0.82, 0.80, 0.82};

// Eq 3-2, §3.2; not in the Code: below 2.5 m its value at 2.5 m (Table 3-1 prints 1.59).
constexpr double ReferenceHeight = 500;     // m
constexpr double LowestFormulaHeight = 2.5; // m; below it the pressure is constant
constexpr double GroundPressure = 1.585;    // kPa

// The block of a structure type, in the table's order.
const TDampingBlock& DampingBlock(TStructureType structureType) {
    switch (structureType) {
    case TStructureType::Steel:
        return DampingTable[1];
    case TStructureType::SteelConcrete:
        return DampingTable[2];
    default:
        return DampingTable[0];
    }
}

} // namespace

// Tables C2-1 and C2-2, Appendix C2: linear between rows, the end row beyond.
TDamping LookUpDampingRatio(TStructureType structureType, double slenderness) {
    const TDampingBlock& block = DampingBlock(structureType);
    const TDampingRow& top = block.front();
    const TDampingRow& bottom = block.back();
    if (slenderness >= top.Ratio)
        return {top.ForLoads, top.ForAccelerations};
    if (slenderness < bottom.Ratio)
        return {bottom.ForLoads, bottom.ForAccelerations};
    // Rows run from high to low ratio: find lo <= s < hi and interpolate.
    for (size_t i = 0; i + 1 < block.size(); ++i) {
        const TDampingRow& hi = block[i];
        const TDampingRow& lo = block[i + 1];
        if (lo.Ratio <= slenderness && slenderness < hi.Ratio) {
            const double t = (slenderness - lo.Ratio) / (hi.Ratio - lo.Ratio);
            return {lo.ForLoads + t * (hi.ForLoads - lo.ForLoads),
                    lo.ForAccelerations + t * (hi.ForAccelerations - lo.ForAccelerations)};
        }
    }
    return {bottom.ForLoads, bottom.ForAccelerations};
}

void LookUpDamping(TDesignResults& r) {
    const TDesignInput& in = r.Input;
    const TDamping x = LookUpDampingRatio(in.StructureType, in.H / in.D);
    const TDamping y = LookUpDampingRatio(in.StructureType, in.H / in.B);
    r.XiX = x.ForLoads;
    r.XiAccX = x.ForAccelerations;
    r.XiY = y.ForLoads;
    r.XiAccY = y.ForAccelerations;
}

// Qo,z: Eq 3-2, §3.2.
void ComputeReferencePressure(TDesignResults& r) {
    const int lastRow = r.Input.StoreyCount + 2;
    for (int row = 1; row <= lastRow; ++row) {
        const double ze = r.Profile.Ze[row];
        r.Profile.Qoz[row] =
            ze > LowestFormulaHeight ? 3.7 * std::pow(ze / ReferenceHeight, 0.16) : GroundPressure;
    }
}

namespace {

// Table A1-1 read at one bearing in [0, 360], linearly between its rows.
double STheta(double bearing) {
    for (size_t p = 0; p + 1 < DirectionTable.size(); ++p) {
        const double a0 = DirectionTable[p];
        const double a1 = DirectionTable[p + 1];
        if (a0 <= bearing && bearing <= a1)
            return SThetaTable[p] +
                   (bearing - a0) * (SThetaTable[p + 1] - SThetaTable[p]) / (a1 - a0);
    }
    return SThetaTable.front();
}

double Bearing(double degrees) {
    const double b = std::fmod(degrees, 360.0);
    return b < 0 ? b + 360 : b;
}

constexpr double SectorHalfWidth = 45; // degrees, Appendix A1.1: a 90° sector

} // namespace

// Appendix A1.1, Table A1-1: the largest factor over the 90° sector about the
// case's bearing. Between rows the table is linear, so the largest lies at a
// sector end or at a row inside it; walking from the sector's start, the first
// of equal values is named.
TSThetaReading SThetaSectorReading(TBuildingShape buildingShape, double direction) {
    TSThetaReading reading;
    reading.From = Bearing(direction - SectorHalfWidth);
    reading.To = Bearing(direction + SectorHalfWidth);
    if (buildingShape == TBuildingShape::Circular) {
        reading.At = direction;
        reading.Value = 1.0;
        reading.Circular = true;
        return reading;
    }
    // Offsets from the sector's start: its two ends and the rows inside, in order.
    std::array<double, DirectionTable.size() + 1> offsets{};
    std::size_t count = 0;
    offsets[count++] = 0;
    for (std::size_t p = 0; p + 1 < DirectionTable.size(); ++p) {
        const double offset = Bearing(DirectionTable[p] - reading.From);
        if (offset > 0 && offset < 2 * SectorHalfWidth)
            offsets[count++] = offset;
    }
    offsets[count++] = 2 * SectorHalfWidth;
    std::sort(offsets.begin(), offsets.begin() + count);
    reading.Value = -1;
    for (std::size_t i = 0; i < count; ++i) {
        const double at = Bearing(reading.From + offsets[i]);
        const double value = STheta(at);
        if (value > reading.Value) {
            reading.Value = value;
            reading.At = at;
        }
    }
    return reading;
}

double LookUpSTheta(TBuildingShape buildingShape, double direction) {
    return SThetaSectorReading(buildingShape, direction).Value;
}

TTableReading DampingReading(TStructureType structureType, double slenderness,
                             bool forAccelerations) {
    const TDampingBlock& block = DampingBlock(structureType);
    auto value = [forAccelerations](const TDampingRow& row) {
        return forAccelerations ? row.ForAccelerations : row.ForLoads;
    };
    const TDamping looked = LookUpDampingRatio(structureType, slenderness);
    TTableReading reading;
    reading.X = slenderness;
    reading.Y = forAccelerations ? looked.ForAccelerations : looked.ForLoads;
    // Beyond either end the end row applies.
    const TDampingRow* lo = &block.back();
    const TDampingRow* hi = &block.back();
    if (slenderness >= block.front().Ratio)
        lo = hi = &block.front();
    for (size_t i = 0; i + 1 < block.size(); ++i)
        if (block[i + 1].Ratio <= slenderness && slenderness < block[i].Ratio) {
            lo = &block[i + 1];
            hi = &block[i];
        }
    reading.X0 = lo->Ratio;
    reading.Y0 = value(*lo);
    reading.X1 = hi->Ratio;
    reading.Y1 = value(*hi);
    return reading;
}

std::vector<std::pair<double, double>> SThetaTableRows() {
    std::vector<std::pair<double, double>> rows;
    for (size_t p = 0; p + 1 < DirectionTable.size(); ++p)
        rows.emplace_back(DirectionTable[p], SThetaTable[p]);
    return rows;
}
