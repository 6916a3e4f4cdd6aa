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
    // Rows count from 1: Ground is row 1, the floors follow, and the Roof is StoreyCount + 2. With
    // 40 storeys the Roof is row 42.
    const int lastRow = w.Results.Input.StoreyCount + 2;
    // Integer division, then a clamp that keeps the sample off Ground and, where there is a floor
    // between, off the Roof. Forty storeys give lastRow = 42 and row 1 + 14 = 15; one storey gives
    // row 2 of 3. With StoreyCount 0 the outer max wins and the sample is row 2, the Roof itself,
    // which the Fz formula in WriteMethod has to allow for.
    return std::max(2, std::min(lastRow - 1, 1 + lastRow / 3));
}

// Eq C1-1a with its numbers.
std::string SizeFactorSubstituted(const TReportWriter& w, double l05p) {
    // Only the right-hand side is built; WriteMethod puts the axis in front and the stored Ss
    // behind. A length of 60 m gives 60^0.32 = 3.707 and exp(0.17 − 0.2595) = 0.914.
    return "exp(0.17 − 0.07 × " + w.S(l05p) + "^0.32)";
}

// "Sθ(+X1) = 0.85 (Appendix A1.1, Table A1-1: the largest over 0°–90°, at 90°)".
std::string SThetaText(const TReportWriter& w, TWindCaseId c) {
    const TDesignResults& r = w.Results;
    // The reading is looked up again from the shape and the case's bearing, because the sector's
    // ends and the bearing of its largest value are needed for the text as well as the factor.
    const TSThetaReading s = SThetaSectorReading(r.Input.BuildingShape, r.Case(c).Direction);
    const std::string head = std::string("Sθ(") + CaseName(c) + ") = " + w.Shortest(s.Value);
    // A circular building has no governing sector, so the line ends here without the From, To and
    // At of the reading.
    if (s.Circular)
        return head + "   (Appendix A1.1: 1 for a circular building)";
    return head + "   (Appendix A1.1, Table A1-1: the largest over " + w.Shortest(s.From) + "°–" +
           w.Shortest(s.To) + "°, at " + w.Shortest(s.At) + "°)";
}

// The smallest and largest Cf of an axis over the levels, as the report writes them.
std::string CfRange(const TReportWriter& w, TAxisId axis) {
    const auto [low, high] = ForceCoefficientRange(w.Results, axis);
    // A single value is written when all levels share one coefficient, as with a plan that does
    // not change over the height.
    return low == high ? w.S(low) : w.S(low) + " to " + w.S(high);
}

// "ξx = 0.015 + (6.2917 − 6) × (0.013 − 0.015) / (7 − 6) = 0.014417 (H/D between the
// rows 6 and 7)": a table reading with the rows it was read between.
std::string Reading(const TReportWriter& w, const std::string& name, const std::string& argument,
                    const TTableReading& r) {
    // Equal ends mean the reading rests on one row. Written as an interpolation it would show a
    // division by X1 − X0 = 0, so the row is named instead.
    if (r.X0 == r.X1)
        return name + " = " + w.S(r.Y) + "   (" + argument + " = " + w.S(r.X) +
               ": the table's row " + w.Shortest(r.X0) + ")";
    // The table's own values as the table prints them.
    auto t = [&w](double v) { return w.Shortest(v); };
    // The result printed is r.Y as the reading holds it, not a sum worked out again here, so the
    // four table values must be the ones it was interpolated from. Where the table falls from one
    // row to the next, as from 0.015 to 0.013, the bracket Y1 − Y0 is negative and the correction
    // is subtracted.
    return name + " = " + t(r.Y0) + " + (" + w.S(r.X) + " − " + t(r.X0) + ") × (" + t(r.Y1) +
           " − " + t(r.Y0) + ") / (" + t(r.X1) + " − " + t(r.X0) + ") = " + w.S(r.Y) + "   (" +
           argument + " = " + w.S(r.X) + " between the rows " + t(r.X0) + " and " + t(r.X1) + ")";
}

} // namespace

// Appends to the block list that w.Blocks points at, so a section must have been opened first.
// Calls run in reading order, and the subheading numbers are plain text that other sentences cite
// (section 1 refers to 2.1 and 2.3, the Wz line below to 2.8): moving or inserting a step means
// correcting those references too. The loads and moments come from w.Results; the few values
// worked out here serve only to show the substitution.
void WriteMethod(TReportWriter& w) {
    const TDesignResults& r = w.Results;
    const TDesignInput& in = r.Input;
    const int lastRow = in.StoreyCount + 2;
    const int sample = SampleRow(w);
    // Joined straight onto a symbol, as in "Wz" + at, so it carries its own brackets and no
    // leading space.
    const std::string at = "(" + StoreyRowLabel(sample, in.StoreyCount) + ")";
    w.Para("Intermediate values are given to five significant figures, each table reading "
           "with the two rows it lies between, and each formula once with its numbers for a "
           "sample: level " +
           StoreyRowLabel(sample, in.StoreyCount) + ", the Roof or each axis or case.");

    w.Subheading("2.1 Levels and effective heights");
    w.Formula("Z(i) = Z(i−1) + h(i−1),  Z(Ground) = 0;   H = Z(Roof)");
    w.Formula("Ze = max(Z − Hr, 0.25 Z)   (sheltering, §3.3 and Appendix A2)");
    // The second term is a floor under the sheltering: with H = 120 m and Hr = 100 m the
    // difference is 20 m, but 0.25 × 120 = 30 m governs.
    w.Formula("Ze(Roof) = max(" + w.S(in.H) + " − " + w.S(in.HeightOfReduction) + ", 0.25 × " +
              w.S(in.H) + ") = " + w.S(r.Ze) + " m");
    w.ValueTable("", QuantityHeader(),
                 {{"Roof level H", w.S(in.H), "m"},
                  {"Effective height of the building Ze", w.S(r.Ze), "m"}});

    w.Subheading("2.2 Damping ratios");
    w.Para("From the structure type and the slenderness, by Tables C2-1 and C2-2 in Appendix "
           "C2: ξx from H/D, ξy from H/B, interpolated between the rows the slenderness lies "
           "between.");
    // The two ratios are formed once, so the readings and the table below show the same
    // slenderness. They go through CheckedRatio because a bare division by a zero D or B would
    // carry an infinity or a NaN into the table readings.
    const double hd = CheckedRatio(in.H, in.D), hb = CheckedRatio(in.H, in.B);
    // The last argument chooses the damping: false reads the ratio for loads, true the one for
    // accelerations. The same slenderness serves both.
    w.Formula(Reading(w, "ξx", "H/D", DampingReading(in.StructureType, hd, false)));
    w.Formula(Reading(w, "ξy", "H/B", DampingReading(in.StructureType, hb, false)));
    w.Formula(Reading(w, "ξa,x", "H/D", DampingReading(in.StructureType, hd, true)));
    w.Formula(Reading(w, "ξa,y", "H/B", DampingReading(in.StructureType, hb, true)));
    w.ValueTable("", AxisHeader("Quantity"),
                 {{"Slenderness H/D, H/B", w.S(hd), w.S(hb), ""},
                  {"Damping ratio for loads ξ", w.S(r.XiX), w.S(r.XiY), ""},
                  {"Damping ratio for accelerations ξa", w.S(r.XiAccX), w.S(r.XiAccY), ""}});

    w.Subheading("2.3 Reference and design pressures");
    w.Formula("Qo,z = 3.7 (Ze / 500)^0.16 kPa for Ze > 2.5 m, 1.585 kPa below (§3.2, Eq 3-2, "
              "Table 3-1)");
    w.Formula("Qz = Qo,z · St · Sθ   (§3.1, Eq 3-1; St: Appendix A3; Sθ: Appendix A1.1, the "
              "largest of Table A1-1 over the 90° sector about the case's bearing, Table 2.1)");
    const double zeRoof = r.Profile.Ze[lastRow];
    // At 2.5 m and below the pressure is the constant 1.585 kPa, so there is nothing to
    // substitute. The two branches meet there: 3.7 × (2.5 / 500)^0.16 = 1.585.
    if (zeRoof > 2.5)
        w.Formula("Qo,z(Roof) = 3.7 × (" + w.S(zeRoof) +
                  " / 500)^0.16 = " + w.S(r.Profile.Qoz[lastRow]) + " kPa");
    for (TWindCaseId c : AllWindCases)
        w.Formula(SThetaText(w, c));
    w.Formula("Qz(Roof, +X1) = " + w.S(r.Profile.Qoz[lastRow]) + " × " + w.S(in.St) + " × " +
              w.S(r.Case(TWindCaseId::PlusX1).STheta) + " = " +
              w.S(r.Case(TWindCaseId::PlusX1).Qz[lastRow]) + " kPa");
    {
        std::vector<TRow> rows;
        for (const auto& [direction, factor] : SThetaTableRows())
            rows.push_back({w.F(direction, 0), w.F(factor, 2)});
        // The first row's factor is repeated as 360 degrees to close the circle, so a sector that
        // crosses North can be read off without a jump: a bearing of 10° takes the sector from
        // 325° to 55°. This needs SThetaTableRows to hold at least one row.
        rows.push_back({"360", w.F(SThetaTableRows().front().second, 2)});
        TReportTable t;
        // The table is printed for a circular building as well; its caption then says that the
        // factors were not applied.
        t.Caption = in.BuildingShape == TBuildingShape::Circular
                        ? "Table 2.1 Directional factor Sθ, Table A1-1 (not used: Sθ = 1 for a "
                          "circular building)"
                        : "Table 2.1 Directional factor Sθ, Table A1-1, by the bearing the wind "
                          "comes from, in degrees clockwise from North (Figure 1.1)";
        t.Header = {"Direction (degrees)", "Sθ"};
        t.Align = {TReportAlign::Right, TReportAlign::Right};
        t.Rows = std::move(rows);
        // Two narrow columns of numbers, so the table is as wide as its texts and not stretched
        // across the page.
        t.FullWidth = false;
        w.Add(std::move(t));
    }
    w.ValueTable(
        "", CaseHeader("Quantity"),
        {CaseRow(
             "Bearing the wind comes from",
             [&](TWindCaseId c) { return w.F(r.Case(c).Direction, AngleDecimals); }, "degrees"),
         CaseRow(
             "Directional factor Sθ", [&](TWindCaseId c) { return w.S(r.Case(c).STheta); }, ""),
         CaseRow(
             "Qz at the roof, Qh", [&](TWindCaseId c) { return w.S(r.Case(c).Qh); }, "kPa")});

    w.Subheading("2.4 Size and dynamic factor");
    w.Para("Axis X1 takes b = B across and d = D along the wind, n = Nx, ξ = ξx; axis X2 takes "
           "b = D, d = B, n = Ny, ξ = ξy.");
    // For a lower building the length grows with the height and counts the breadth twice: H = 30 m
    // and b = 20 m give 30 / 1.5 + 40 = 60 m.
    w.Formula("L0.5p = b for H ≥ 50 m, else H/1.5 + 2b   (§5.2)");
    w.Formula("Ss = exp(0.17 − 0.07 L0.5p^0.32)   (Appendix C1, Eq C1-1a: §5.2 takes this "
              "curve for the overall loads, whatever the zone type)");
    w.Formula("Sq,h = 0.5 + √( 0.25 / (n² H √b ξ) + (Ss − 0.5)² )   (§5.2, Eq 5-1)");
    w.Formula("Sq,z = Sq,h − 1.2 (Sq,h − (10/H)^0.14)(1 − Z/H) for H ≥ 50 m (Eq 5-2), else "
              "1.1 Ss (Eq 5-3)");
    // Along-wind response: each axis takes the breadth across its wind and the frequency and
    // damping of its own direction. The across-wind loops of 2.7 and 2.10 pair axis and damping
    // the other way round, so this choice cannot be shared with them.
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
    // Below 50 m the factor is 1.1 Ss at every level and a sample would show nothing about height.
    // From 50 m up it varies with Z: at the Roof 1 − Z/H is 0 and Sq,z equals Sq,h, and lower
    // levels move away from it.
    if (in.H >= 50)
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
    // The same test decides which explanation is printed: one constant coefficient for a circular
    // plan within the slenderness limit, or Eq 4-1 level by level for everything else, including a
    // circular plan beyond that limit.
    if (CircularForceCoefficientApplies(in)) {
        w.Formula("Cf = 0.75 at every level   (§4.2: circular plan, H/d = " +
                  w.S(CheckedRatio(in.H, std::min(in.B, in.D))) + " ≤ 6)");
    } else {
        w.Formula("Cf = [1.1 + 0.055 h / exp( |ln(0.6 (b/d)(1 − 0.011 h))|^(1.7 − 0.0013 h²) "
                  ")] · Cc,   h = min(He/d, 12)   (§4.2.2, Eq 4-1)");
        w.Para("Cf is computed at every level from that level's own b and d as the wind of the "
               "axis sees them (§4.2.2); every change of plan counts, where the Code lets steps "
               "over less than 10 % of H be ignored. Cc allows for the corners with the level's "
               "b: 1 for square corners; cut-outs (Eq 4-2) and rounded corners (Eq 4-3) reduce "
               "it with w/b and θc or r/b. The storey table (Table 1.2) gives each level's Cf.");
        if (in.BuildingShape == TBuildingShape::Circular)
            w.Para("The plan is circular and H/d exceeds 6: the Code gives no force coefficient; "
                   "Eq 4-1 stands in without a corner factor, and the Check log asks for wind "
                   "tunnel data.");
        const TWindAxis& x1 = r.Axis(TAxisId::X1);
        // The height in h is the whole building's effective height r.Ze, while b and d are the
        // sample level's own. An effective height of 120 m over a depth of 8 m gives 15, which is
        // cut to 12.
        w.Formula("Cf" + at + " (axis X1) = Eq 4-1 with b = " + w.S(r.Profile.B[sample]) +
                  ", d = " + w.S(r.Profile.D[sample]) + ", h = min(" + w.S(r.Ze) + " / " +
                  w.S(r.Profile.D[sample]) + ", 12) = " + w.S(x1.Cf[sample]));
    }
    // The ratio divides by the depth along each axis's wind, so X1 takes D and X2 takes B.
    w.ValueTable(
        "", AxisHeader("Quantity"),
        {{"He/d, overall", w.S(CheckedRatio(r.Ze, in.D)), w.S(CheckedRatio(r.Ze, in.B)), ""},
         AxisRow(
             "Force coefficient Cf over the levels", [&](TAxisId a) { return CfRange(w, a); },
             "")});

    w.Subheading("2.6 Along-wind load per unit height and storey forces");
    w.Formula("Wz = Qz · Sq,z · b(z) · Cf(z)   (§4.2.1; kN/m; b(z) the storey's breadth "
              "across the wind)");
    w.Formula("Fz(i) = ½ Wz(i−1) h(i−1) + ½ Wz(i) h(i)");
    w.Para("The storey forces are lumped from the load per unit height: half of each storey's "
           "load, taken at its lower level over its floor height, goes to each of its two "
           "levels. Ground receives half of the lowest storey, the Roof half of the top "
           "storey.");
    {
        const TWindCase& wc = r.Case(TWindCaseId::PlusX1);
        const TWindAxis& ax = r.Axis(TAxisId::X1);
        // The stored Wz already includes the modification of 2.8, so dividing by f recovers the
        // load before it. With f = 1.25 and a stored 50 kN/m the line reads 40, then 1.25 × 40 =
        // 50. Where no factor was applied f is 1 and both figures agree.
        const double f = AlongWindLoadFactor(r, TWindCaseId::PlusX1).value_or(1.0);
        w.Formula("Wz" + at + " (+X1, before modification) = " + w.S(wc.Qz[sample]) + " × " +
                  w.S(ax.Sqz[sample]) + " × " + w.S(r.Profile.B[sample]) + " × " +
                  w.S(ax.Cf[sample]) + " = " + w.S(wc.Wz[sample] / f) +
                  " kN/m;  design Wz = " + w.S(f) + " × " + w.S(wc.Wz[sample] / f) + " = " +
                  w.S(wc.Wz[sample]) + " kN/m (section 2.8)");
        const TRowArray& h = r.Profile.FloorHeight;
        // The sum is put together term by term because a level at either end has only one storey
        // next to it. Loads of 40 and 50 kN/m over heights of 4 and 3.5 m give ½ × 40 × 4 + ½ × 50
        // × 3.5 = 167.5 kN. It uses the design Wz, so it agrees with the stored design Fz.
        std::string fz = "Fz" + at + " (+X1, design) = ";
        if (sample > 1)
            fz += "½ × " + w.S(wc.Wz[sample - 1]) + " × " + w.S(h[sample - 1]);
        if (sample > 1 && sample < lastRow)
            fz += " + ";
        // The Roof has no storey above it. This matters when StoreyCount is 0 and the sample is
        // the Roof: the plus sign and this term are both left out.
        if (sample < lastRow)
            fz += "½ × " + w.S(wc.Wz[sample]) + " × " + w.S(h[sample]);
        w.Formula(fz + " = " + w.S(wc.Fz[sample]) + " kN");
    }

    w.Subheading("2.7 Across-wind base moments");
    const bool factored = TurbulenceFactorApplies(r);
    // r.Ivh already contains the bracket 4 − 6 He/H where that applies, so it is divided out to
    // show the plain Eq 3-3 value. Over the range 0.25 to 0.5 the bracket runs from 2.5 down to 1;
    // it would be zero only at He/H = 2/3, outside the range, so the division must stay behind
    // this condition.
    const double ivhPlain = factored ? r.Ivh / (4 - 6 * r.Ze / in.H) : r.Ivh;
    w.Formula("Iv,h = 0.087 (He/500)^−0.11 (Eq 3-3), × [4 − 6 He/H] where 0.25 ≤ He/H ≤ 0.5 "
              "(Eq 3-4);   gy = √(2 ln(1800 n));   V = √(2 · 1.4 · Qh / ρ),  ρ = 0.0012 t/m³");
    w.Formula(factored ? "Iv,h = [4 − 6 × " + w.S(r.Ze) + " / " + w.S(in.H) + "] × 0.087 × (" +
                             w.S(r.Ze) + " / 500)^−0.11 = " + w.S(4 - 6 * r.Ze / in.H) + " × " +
                             w.S(ivhPlain) + " = " + w.S(r.Ivh) + "   (Eq 3-4)"
                       : "Iv,h = 0.087 × (" + w.S(r.Ze) + " / 500)^−0.11 = " + w.S(r.Ivh) +
                             "   (Eq 3-3; He/H = " + w.S(r.Ze / in.H) + " lies outside 0.25–0.5)");
    w.Formula("Mx = ρ (gy / 1.4) / (√ξ n^1.3 (BD)b^0.15) · (0.215 V / (1 + 3.7 Iv,h))^3.3 · Hb² "
              "/ 3   (§2.2.3, Eq 2-2)");
    // The factor 3/H turns the integral into a mean, since the top third is H/3 high: for H = 90 m
    // it is taken from 60 to 90 m and divided by 30.
    w.Formula("(BD)b = (3/H) ∫ b·d dz from 2H/3 to H = " + w.S(r.BDb) +
              " m²   (§2.2.3: the mean plan area over the top third of the height, b·d linear "
              "between levels and interpolated at 2H/3 = " +
              w.S(2 * in.H / 3) + " m)");
    w.Formula("Along-wind base moment about the ground, My = Σ Z·Fz   (§2.2.1, Figure 2-4; of "
              "the storey forces before modification, for the modification of section 2.8)");
    w.Para("Wind along X1 excites the mode across it: n = Ny, ξ = ξy; wind along X2: n = Nx, "
           "ξ = ξx. Upper-level cut-backs are not left out of (BD)b: a smaller area gives a "
           "larger acceleration, on the safe side.");
    for (TWindCaseId c : AllWindCases) {
        const TWindCase& wc = r.Case(c);
        // Wind along X1 shakes the building across X1, so the damping is that of the Y direction,
        // and AcrossWindFrequency must give the matching frequency.
        const bool x1 = AxisOf(c) == TAxisId::X1;
        // V is worked out here for the text. With pressure in kPa and density in t/m³ the root
        // comes out in m/s without a factor of 1000: Qh = 3 kPa and 0.0012 t/m³ give √(2.8 × 3 /
        // 0.0012) = 83.7 m/s. The sentence writes 1.4 as fixed text, so it must be changed
        // together with r.PressureFactor.
        const double v = std::sqrt(2 * r.PressureFactor * wc.Qh / r.AirDensity);
        w.Formula(std::string("Mx(") + CaseName(c) + ") = " + w.S(r.AirDensity) + " × (" +
                  w.S(r.Axis(AxisOf(c)).Gry) + " / 1.4) / (√" + w.S(x1 ? r.XiY : r.XiX) + " × " +
                  w.S(AcrossWindFrequency(in, c)) + "^1.3 × " + w.S(r.BDb) + "^0.15) × (0.215 × " +
                  w.S(v) + " / (1 + 3.7 × " + w.S(r.Ivh) + "))^3.3 × " + w.S(in.Hb) +
                  "² / 3 = " + w.S(wc.Mx) + " kN·m,  V = √(2 × 1.4 × " + w.S(wc.Qh) + " / " +
                  w.Shortest(r.AirDensity) + ") = " + w.S(v) + " m/s");
    }
    // The two plan areas stand side by side because the acceleration in 2.10 uses the capped one:
    // for H = 90 m the cap is 8100 / 9 = 900 m², and a larger (BD)b is cut to that for Az but not
    // for Mx.
    w.ValueTable("", QuantityHeader(),
                 {{"Turbulence intensity Iv,h", w.S(r.Ivh), ""},
                  {"(BD)b", w.S(r.BDb), "m²"},
                  {"(BD)b for the acceleration, at most H²/9", w.S(r.BDbAcceleration), "m²"}});
    w.ValueTable(
        "", CaseHeader("Quantity"),
        {CaseRow(
             "Peak factor gy", [&](TWindCaseId c) { return w.S(r.Axis(AxisOf(c)).Gry); }, ""),
         CaseRow(
             "Across-wind base moment Mx", [&](TWindCaseId c) { return w.S(r.Case(c).Mx); },
             "kN·m"),
         CaseRow(
             "Along-wind base moment about the ground, My = Σ Z·Fz",
             [&](TWindCaseId c) { return w.S(r.Case(c).My); }, "kN·m")});

    w.Subheading("2.8 Modification of the along-wind loads");
    // The second text is the exact opposite of the first: any one condition is enough to apply the
    // modification, so all four must fail for it not to apply. A limit changed in one text has to
    // be changed in the other. As an example of the factor, an across-wind moment of 600 against
    // an along-wind moment of 500 gives 1.2.
    w.Para(AlongWindModificationApplies(r)
               ? "Applies (§2.2.3: H ≥ 100 m, H/min(B, D) ≥ 5, Ny ≤ 0.5 Hz or Nx ≤ 0.5 Hz): "
                 "each case's Wz is multiplied by the larger across-wind base moment of the "
                 "other axis divided by its own along-wind base moment about the ground, where "
                 "that ratio exceeds 1; Fz follow from the modified Wz, and their Σ Z·Fz is "
                 "that across-wind moment."
               : "Does not apply: H < 100 m, H/min(B, D) < 5, Ny > 0.5 Hz and Nx > 0.5 Hz.");
    w.ValueTable(
        "", CaseHeader("Quantity"),
        {CaseRow(
             "Factor on Wz", [&](TWindCaseId c) { return WzFactor(w, c); }, ""),
         CaseRow(
             "Base shear Σ Fz", [&](TWindCaseId c) { return w.S(r.Case(c).FzTotal); }, "kN")});

    w.Subheading("2.9 Torsion");
    // Each eccentricity has its own ratio. With b = 35 m and d = 10 m, b/d = 3.5 gives ce = 0.05 +
    // 0.15 × 2.5 / 5 = 0.125 and e1 = 4.375 m, while d/b is below 1 and gives e2 = 0.05 × 10 = 0.5
    // m.
    w.Formula("e1 = ce(b/d) · b,  e2 = ce(d/b) · d;  ce = 0.05 up to 1, rising linearly to 0.2 "
              "at 6   (§2.2.2)");
    w.Formula("ΔTz = max over the four cases of e · Wz;   T(i) lumped from ΔTz as Fz from Wz");
    w.Para(TorsionUsesDesignWz());
    w.ValueTable("", QuantityHeader(),
                 {{"Storey torques, total Σ T", w.S(r.Torsion.TTotal), "kN·m"}});

    w.Subheading("2.10 Peak acceleration");
    w.Formula("Az = ρ gy / (√ξa n^1.3 (BD)b^0.15) · (0.215 V / (1 + 3.7 Iv,h))^3.3 · Hb / (3 Mh) "
              "· (2 + k)/3,  k = 1.5,  (BD)b at most H²/9   (§2.4.1, Eq 2-4)");
    w.Formula("V = √(2 · Sr · Qh / ρ),  Sr = 0.25 (1 year) or 0.55 (10 years)");
    // Same pairing of axis and mode as for Mx in 2.7, but with the damping for accelerations, the
    // capped plan area and the peak factor not divided by 1.4.
    for (TWindCaseId c : AllWindCases) {
        const TWindCase& wc = r.Case(c);
        const bool x1 = AxisOf(c) == TAxisId::X1;
        // The return period factor takes the place of the 1.4 used for loads, so this speed is
        // lower than the one in 2.7: Qh = 3 kPa with a factor of 0.25 gives √(0.5 × 3 / 0.0012) =
        // 35.4 m/s.
        const double v = std::sqrt(2 * r.ReturnPeriodFactor * wc.Qh / r.AirDensity);
        w.Formula(std::string("Az(") + CaseName(c) + ") = " + w.S(r.AirDensity) + " × " +
                  w.S(r.Axis(AxisOf(c)).Gry) + " / (√" + w.S(x1 ? r.XiAccY : r.XiAccX) + " × " +
                  w.S(AcrossWindFrequency(in, c)) + "^1.3 × " + w.S(r.BDbAcceleration) +
                  "^0.15) × (0.215 × " + w.S(v) + " / (1 + 3.7 × " + w.S(r.Ivh) + "))^3.3 × " +
                  w.S(in.Hb) + " / (3 × " + w.S(in.Mh) + ") × (2 + " + w.S(r.ModeExponent) +
                  ") / 3 = " + w.S(wc.Az) + " m/s²,  V = √(2 × " + w.S(r.ReturnPeriodFactor) +
                  " × " + w.S(wc.Qh) + " / " + w.Shortest(r.AirDensity) + ") = " + w.S(v) + " m/s");
    }
    // The frequency is listed beside the acceleration because the comfort limit of each case is
    // read at that frequency.
    w.ValueTable(
        "", CaseHeader("Quantity"),
        {CaseRow(
             "Frequency of the excited mode n",
             [&](TWindCaseId c) { return w.S(AcrossWindFrequency(in, c)); }, "Hz"),
         CaseRow(
             "Acceleration Az", [&](TWindCaseId c) { return w.S(r.Case(c).Az); }, "m/s²")});
    w.Para("The limits for occupant comfort are read from Figure 2-6 for every case at its own "
           "frequency and for both return periods (§2.4.2, section 4.4).");
}

} // namespace DesignReport
