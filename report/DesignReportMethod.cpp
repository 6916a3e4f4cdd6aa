// Section 2 of the design report: the method step by step, each formula
// once with its numbers for a sample level, axis or case, with tables of the
// intermediate values.

#include "report/DesignReportWriter.h"

#include "engine/CheckAndCalculate.h"
#include "engine/StoreyRows.h"
#include "report/ResultTexts.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace DesignReport {

namespace {

// The level whose numbers the formulas show: a third of the way up.
int SampleRow(const TReportWriter& w) {
    const int lastRow = w.Results.Input.StoreyCount + 2;
    return std::max(2, std::min(lastRow - 1, 1 + lastRow / 3));
}

std::string SizeFactorSubstituted(const TReportWriter& w, double l05p) {
    switch (w.Results.Input.ZoneType) {
    case ZoneCorner:
        return "max(1, 1.5 − ln " + w.S(l05p) + " / 5.4)";
    case ZoneEdge:
        return "max(1, 1.3 − ln " + w.S(l05p) + " / 9)";
    default:
        return "exp(0.17 − 0.07 × " + w.S(l05p) + "^0.32)";
    }
}

// "ξx = 0.015 + (6.2917 − 6) × (0.013 − 0.015) / (7 − 6) = 0.014417 (H/D between the
// rows 6 and 7)": a table reading with the rows it was read between.
std::string Reading(const TReportWriter& w, const std::string& name, const std::string& argument,
                    const TTableReading& r) {
    if (r.X0 == r.X1)
        return name + " = " + w.S(r.Y) + "   (" + argument + " = " + w.S(r.X) +
               ": the table's row " + w.Shortest(r.X0) + ")";
    // The table's own values as the table prints them.
    auto t = [&w](double v) { return w.Shortest(v); };
    return name + " = " + t(r.Y0) + " + (" + w.S(r.X) + " − " + t(r.X0) + ") × (" + t(r.Y1) +
           " − " + t(r.Y0) + ") / (" + t(r.X1) + " − " + t(r.X0) + ") = " + w.S(r.Y) + "   (" +
           argument + " = " + w.S(r.X) + " between the rows " + t(r.X0) + " and " + t(r.X1) + ")";
}

} // namespace

void WriteMethod(TReportWriter& w) {
    const TDesignResults& r = w.Results;
    const TDesignInput& in = r.Input;
    const int lastRow = in.StoreyCount + 2;
    const int sample = SampleRow(w);
    const std::string at = "(" + StoreyRowLabel(sample, in.StoreyCount) + ")";
    w.Para("Intermediate values are given to five significant figures, each table reading "
           "with the two rows it lies between, and each formula once with its numbers for a "
           "sample: level " +
           StoreyRowLabel(sample, in.StoreyCount) + ", the Roof or each axis or case.");

    w.Subheading("2.1 Levels and effective heights");
    w.Formula("Z(i) = Z(i−1) + h(i−1),  Z(Ground) = 0;   H = Z(Roof)");
    w.Formula("Ze = max(Z − Hr, 0.25 Z)   (reduction for sheltering, Appendix A2)");
    w.Formula("Ze(Roof) = max(" + w.S(in.H) + " − " + w.S(in.HeightOfReduction) + ", 0.25 × " +
              w.S(in.H) + ") = " + w.S(r.Ze) + " m");
    w.ValueTable("", QuantityHeader(),
                 {{"Roof level H", w.S(in.H), "m"},
                  {"Effective height of the building Ze", w.S(r.Ze), "m"}});

    w.Subheading("2.2 Damping ratios");
    w.Para("From the structure type and the slenderness, by Tables C2-1 and C2-2 in Appendix "
           "C2: ξx from H/D, ξy from H/B, interpolated between the rows the slenderness lies "
           "between.");
    const double hd = CheckedRatio(in.H, in.D), hb = CheckedRatio(in.H, in.B);
    w.Formula(Reading(w, "ξx", "H/D", DampingReading(in.StructureType, hd, false)));
    w.Formula(Reading(w, "ξy", "H/B", DampingReading(in.StructureType, hb, false)));
    w.Formula(Reading(w, "ξa,x", "H/D", DampingReading(in.StructureType, hd, true)));
    w.Formula(Reading(w, "ξa,y", "H/B", DampingReading(in.StructureType, hb, true)));
    w.ValueTable("", AxisHeader("Quantity"),
                 {{"Slenderness H/D, H/B", w.S(hd), w.S(hb), ""},
                  {"Damping ratio for loads ξ", w.S(r.XiX), w.S(r.XiY), ""},
                  {"Damping ratio for accelerations ξa", w.S(r.XiAccX), w.S(r.XiAccY), ""}});

    w.Subheading("2.3 Reference and design pressures");
    w.Formula("Qo,z = 3.7 (Ze / 500)^0.16 kPa for Ze > 2.5 m, 1.585 kPa below (Table 3-1)");
    w.Formula("Qz = Qo,z · St · Sθ   (St: Appendix A3; Sθ: directional factor at the case's "
              "wind direction, Table 2.1)");
    const double zeRoof = r.Profile.Ze[lastRow];
    if (zeRoof > 2.5)
        w.Formula("Qo,z(Roof) = 3.7 × (" + w.S(zeRoof) +
                  " / 500)^0.16 = " + w.S(r.Profile.Qoz[lastRow]) + " kPa");
    for (TWindCaseId c : AllWindCases)
        w.Formula(Reading(w, std::string("Sθ(") + CaseName(c) + ")", "direction",
                          SThetaReading(in.BuildingShape, r.Case(c).Direction)));
    w.Formula("Qz(Roof, +X1) = " + w.S(r.Profile.Qoz[lastRow]) + " × " + w.S(in.St) + " × " +
              w.S(r.Case(TWindCaseId::PlusX1).STheta) + " = " +
              w.S(r.Case(TWindCaseId::PlusX1).Qz[lastRow]) + " kPa");
    {
        std::vector<TRow> rows;
        for (const auto& [direction, factor] : SThetaTableRows())
            rows.push_back({w.F(direction, 0), w.F(factor, 2)});
        rows.push_back({"360", w.F(SThetaTableRows().front().second, 2)});
        TReportTable t;
        t.Caption = in.BuildingShape == ShapeCircular
                        ? "Table 2.1 Directional factor Sθ (not used: Sθ = 1 for a circular "
                          "building)"
                        : "Table 2.1 Directional factor Sθ, by the bearing the wind comes "
                          "from, in degrees clockwise from North (Figure 1.1)";
        t.Header = {"Direction (degrees)", "Sθ"};
        t.Align = {TReportAlign::Right, TReportAlign::Right};
        t.Rows = std::move(rows);
        t.FullWidth = false;
        w.Add(std::move(t));
    }
    w.ValueTable(
        "", CaseHeader("Quantity"),
        {CaseRow(
             "Wind direction", [&](TWindCaseId c) { return w.S(r.Case(c).Direction); }, "degrees"),
         CaseRow(
             "Directional factor Sθ", [&](TWindCaseId c) { return w.S(r.Case(c).STheta); }, ""),
         CaseRow(
             "Qz at the roof, Qh", [&](TWindCaseId c) { return w.S(r.Case(c).Qh); }, "kPa")});

    w.Subheading("2.4 Size and dynamic factor");
    w.Para("Axis X1 takes b = B across and d = D along the wind, n = Nx, ξ = ξx; axis X2 takes "
           "b = D, d = B, n = Ny, ξ = ξy.");
    w.Formula("L0.5p = b for H > 50 m, else H/1.5 + 2b");
    w.Formula("Ss = exp(0.17 − 0.07 L0.5p^0.32) (zone Other); max(1, 1.5 − ln L0.5p / 5.4) "
              "(Corner); max(1, 1.3 − ln L0.5p / 9) (Edge)");
    w.Formula("Sq,h = 0.5 + √( 0.25 / (n² H √b ξ) + (Ss − 0.5)² )");
    w.Formula("Sq,z = Sq,h − 1.2 (Sq,h − (10/H)^0.14)(1 − Z/H) for H > 50 m, else 1.1 Ss");
    for (TAxisId a : {TAxisId::X1, TAxisId::X2}) {
        const TWindAxis& ax = r.Axis(a);
        const bool x1 = a == TAxisId::X1;
        const double b = x1 ? in.B : in.D;
        const double n = x1 ? in.Nx : in.Ny;
        const double xi = x1 ? r.XiX : r.XiY;
        const std::string axis = x1 ? "(axis X1)" : "(axis X2)";
        w.Formula("Ss " + axis + " = " + SizeFactorSubstituted(w, ax.L05p) + " = " + w.S(ax.Ss));
        w.Formula("Sq,h " + axis + " = 0.5 + √(0.25 / (" + w.S(n) + "² × " + w.S(in.H) + " × √" +
                  w.S(b) + " × " + w.S(xi) + ") + (" + w.S(ax.Ss) + " − 0.5)²) = " + w.S(ax.Sqh));
    }
    if (in.H > 50)
        w.Formula("Sq,z" + at + " (axis X1) = " + w.S(r.Axis(TAxisId::X1).Sqh) + " − 1.2 × (" +
                  w.S(r.Axis(TAxisId::X1).Sqh) + " − (10 / " + w.S(in.H) + ")^0.14) × (1 − " +
                  w.S(r.Profile.Z[sample]) + " / " + w.S(in.H) +
                  ") = " + w.S(r.Axis(TAxisId::X1).Sqz[sample]));
    w.ValueTable("", AxisHeader("Quantity"),
                 {AxisRow(
                      "L0.5p", [&](TAxisId a) { return w.S(r.Axis(a).L05p); }, "m"),
                  AxisRow(
                      "Size factor Ss", [&](TAxisId a) { return w.S(r.Axis(a).Ss); }, ""),
                  AxisRow(
                      "Size and dynamic factor at the top Sq,h",
                      [&](TAxisId a) { return w.S(r.Axis(a).Sqh); }, "")});

    w.Subheading("2.5 Force coefficient");
    w.Formula("Cf = [1.1 + 0.055 h / exp( |ln(0.6 (b/d)(1 − 0.011 h))|^(1.7 − 0.0013 h²) )] · "
              "Cc,   h = min(Ze/d, 12)");
    w.Para("Cc allows for the corners: 1 for square corners; cut-outs and rounded corners "
           "reduce it with w/b and θc or r/b.");
    w.ValueTable("", AxisHeader("Quantity"),
                 {{"b/d", w.S(CheckedRatio(in.B, in.D)), w.S(CheckedRatio(in.D, in.B)), ""},
                  {"h = min(Ze/d, 12)", w.S(std::min(CheckedRatio(r.Ze, in.D), 12.0)),
                   w.S(std::min(CheckedRatio(r.Ze, in.B), 12.0)), ""},
                  AxisRow(
                      "Force coefficient Cf", [&](TAxisId a) { return w.S(r.Axis(a).Cf); }, "")});

    w.Subheading("2.6 Along-wind load per unit height and storey forces");
    w.Formula("Wz = Qz · Sq,z · b(z) · Cf   (kN/m; b(z) the storey's breadth across the wind)");
    w.Formula("Fz(i) = ½ Wz(i−1) h(i−1) + ½ Wz(i) h(i)");
    w.Para("The storey forces are lumped from the load per unit height: half of each storey's "
           "load, taken at its lower level over its floor height, goes to each of its two "
           "levels. Ground receives half of the lowest storey, the Roof half of the top "
           "storey.");
    {
        const TWindCase& wc = r.Case(TWindCaseId::PlusX1);
        const TWindAxis& ax = r.Axis(TAxisId::X1);
        const double f = AlongWindLoadFactor(r, TWindCaseId::PlusX1).value_or(1.0);
        w.Formula("Wz" + at + " (+X1, before modification) = " + w.S(wc.Qz[sample]) + " × " +
                  w.S(ax.Sqz[sample]) + " × " + w.S(r.Profile.B[sample]) + " × " + w.S(ax.Cf) +
                  " = " + w.S(wc.Wz[sample] / f) + " kN/m;  design Wz = " + w.S(f) + " × " +
                  w.S(wc.Wz[sample] / f) + " = " + w.S(wc.Wz[sample]) + " kN/m (section 2.8)");
        const TRowArray& h = r.Profile.FloorHeight;
        std::string fz = "Fz" + at + " (+X1, design) = ";
        if (sample > 1)
            fz += "½ × " + w.S(wc.Wz[sample - 1]) + " × " + w.S(h[sample - 1]);
        if (sample > 1 && sample < lastRow)
            fz += " + ";
        if (sample < lastRow)
            fz += "½ × " + w.S(wc.Wz[sample]) + " × " + w.S(h[sample]);
        w.Formula(fz + " = " + w.S(wc.Fz[sample]) + " kN");
    }

    w.Subheading("2.7 Across-wind base moments");
    w.Formula("Iv,h = 0.087 (Ze/500)^−0.11;   gy = √(2 ln(1800 n));   V = √(2 · 1.4 · Qh / ρ),  "
              "ρ = 0.0012 t/m³");
    w.Formula("Mx = ρ (gy / 1.4) / (√ξ n^1.3 (BD)b^0.15) · (0.215 V / (1 + 3.7 Iv,h))^3.3 · Hb² "
              "/ 3");
    w.Formula("My = Σ Ze(i) · Fz(i)   (the moment about the effective heights of the storey "
              "forces before modification, used for the modification of section 2.8; the "
              "design base moment about Ground is in section 4.5)");
    w.Para("Wind along X1 excites the mode across it: n = Ny, ξ = ξy; wind along X2: n = Nx, "
           "ξ = ξx. (BD)b is the mean plan area of the upper third of the storeys.");
    for (TWindCaseId c : AllWindCases) {
        const TWindCase& wc = r.Case(c);
        const bool x1 = AxisOf(c) == TAxisId::X1;
        const double v = std::sqrt(2 * r.PressureFactor * wc.Qh / r.AirDensity);
        w.Formula(std::string("Mx(") + CaseName(c) + ") = " + w.S(r.AirDensity) + " × (" +
                  w.S(r.Axis(AxisOf(c)).Gry) + " / 1.4) / (√" + w.S(x1 ? r.XiY : r.XiX) + " × " +
                  w.S(AcrossWindFrequency(in, c)) + "^1.3 × " + w.S(r.BDb) + "^0.15) × (0.215 × " +
                  w.S(v) + " / (1 + 3.7 × " + w.S(r.Ivh) + "))^3.3 × " + w.S(in.Hb) +
                  "² / 3 = " + w.S(wc.Mx) + " kN·m,  V = √(2 × 1.4 × " + w.S(wc.Qh) + " / " +
                  w.Shortest(r.AirDensity) + ") = " + w.S(v) + " m/s");
    }
    w.ValueTable("", QuantityHeader(),
                 {{"Turbulence intensity Iv,h", w.S(r.Ivh), ""}, {"(BD)b", w.S(r.BDb), "m²"}});
    w.ValueTable(
        "", CaseHeader("Quantity"),
        {CaseRow(
             "Peak factor gy", [&](TWindCaseId c) { return w.S(r.Axis(AxisOf(c)).Gry); }, ""),
         CaseRow(
             "Across-wind base moment Mx", [&](TWindCaseId c) { return w.S(r.Case(c).Mx); },
             "kN·m"),
         CaseRow(
             "Moment about the effective heights My",
             [&](TWindCaseId c) { return w.S(r.Case(c).My); }, "kN·m")});

    w.Subheading("2.8 Modification of the along-wind loads");
    w.Para(AlongWindModificationApplies(r)
               ? "Applies (H ≥ 100 m, H/min(B, D) ≥ 5, Ny ≤ 0.5 Hz or Nx ≤ 0.5 Hz): each "
                 "case's Wz is multiplied by the larger across-wind base moment of the other "
                 "axis divided by its own along-wind base moment, where that ratio exceeds 1; "
                 "Fz follow from the modified Wz."
               : "Does not apply: H < 100 m, H/min(B, D) < 5, Ny > 0.5 Hz and Nx > 0.5 Hz.");
    w.ValueTable(
        "", CaseHeader("Quantity"),
        {CaseRow(
             "Factor on Wz", [&](TWindCaseId c) { return WzFactor(w, c); }, ""),
         CaseRow(
             "Base shear Σ Fz", [&](TWindCaseId c) { return w.S(r.Case(c).FzTotal); }, "kN")});

    w.Subheading("2.9 Torsion");
    w.Formula("e1 = ce(b/d) · b,  e2 = ce(d/b) · d;  ce = 0.05 up to 1, rising linearly to 0.2 "
              "at 6");
    w.Formula("ΔTz = max over the four cases of e · Wz;   T(i) lumped from ΔTz as Fz from Wz");
    w.Para(TorsionUsesDesignWz());
    w.ValueTable("", QuantityHeader(),
                 {{"Storey torques, total Σ T", w.S(r.Torsion.TTotal), "kN·m"}});

    w.Subheading("2.10 Peak acceleration");
    w.Formula("Az = ρ gy / (√ξa n^1.3 (BD)b^0.15) · (0.215 V / (1 + 3.7 Iv,h))^3.3 · Hb / (3 Mh) "
              "· (2 + k)/3,  k = 1.5");
    w.Formula("V = √(2 · fR · Qh / ρ),  fR = 0.25 (1 year) or 0.55 (10 years)");
    for (TWindCaseId c : AllWindCases) {
        const TWindCase& wc = r.Case(c);
        const bool x1 = AxisOf(c) == TAxisId::X1;
        const double v = std::sqrt(2 * r.ReturnPeriodFactor * wc.Qh / r.AirDensity);
        w.Formula(std::string("Az(") + CaseName(c) + ") = " + w.S(r.AirDensity) + " × " +
                  w.S(r.Axis(AxisOf(c)).Gry) + " / (√" + w.S(x1 ? r.XiAccY : r.XiAccX) + " × " +
                  w.S(AcrossWindFrequency(in, c)) + "^1.3 × " + w.S(r.BDb) + "^0.15) × (0.215 × " +
                  w.S(v) + " / (1 + 3.7 × " + w.S(r.Ivh) + "))^3.3 × " + w.S(in.Hb) + " / (3 × " +
                  w.S(in.Mh) + ") × (2 + " + w.S(r.ModeExponent) + ") / 3 = " + w.S(wc.Az) +
                  " m/s²,  V = √(2 × " + w.S(r.ReturnPeriodFactor) + " × " + w.S(wc.Qh) + " / " +
                  w.Shortest(r.AirDensity) + ") = " + w.S(v) + " m/s");
    }
    w.ValueTable(
        "", CaseHeader("Quantity"),
        {CaseRow(
             "Frequency of the excited mode n",
             [&](TWindCaseId c) { return w.S(AcrossWindFrequency(in, c)); }, "Hz"),
         CaseRow(
             "Acceleration Az", [&](TWindCaseId c) { return w.S(r.Case(c).Az); }, "m/s²")});
    w.Para("The limits for occupant comfort are read from Figure 2-6 (section 4.4).");
}

} // namespace DesignReport
