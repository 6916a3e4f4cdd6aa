/*
 * Turns a finished calculation into text: the printed report, the result sheets, and the lines on
 * peak acceleration and occupant comfort. AppendReportLines writes the inputs, the shared
 * quantities, a block for each wind case and the storey table, in that order. BuildSheet takes its
 * first six columns from the storey grid through SheetFrame and the other five from the results.
 * Both check the storey count n before they index the per-storey arrays, where row 1 is Ground,
 * row k + 1 is floor k and row n + 2 is the Roof. CaseTexts gives report and sheets their labels
 * for each case.
 */
#include "report/ResultTexts.h"

#include "engine/CheckAndCalculate.h"
#include "engine/CheckedDivide.h"
#include "engine/InputDescriptions.h"
#include "engine/NumberText.h"
#include "engine/StoreyRows.h"
#include "engine/UserError.h"
#include "report/ComfortTexts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

const std::string Rule(95, '-');

// Rows 1..N+2 of the per-storey arrays are read; a count the input window
// should have refused must not send the texts past the arrays' end.
int CheckedStoreyCount(int n) {
    // Zero is allowed: Ground and Roof then still have their rows, 1 and 2.
    if (n < 0 || n > MaxStoreyCount)
        throw TUserError(TUserErrorKind::CalculationFailed,
                         "The storey count must lie between 0 and " +
                             FormatFixed(MaxStoreyCount, 0, '.'));
    return n;
}

int CheckedStoreyCount(const TDesignResults& results) {
    return CheckedStoreyCount(results.Input.StoreyCount);
}

// The report's own ratios: a zero divisor fails the way the calculation's
// arithmetic faults do instead of printing an infinite ratio.
double Divide(double numerator, double denominator) {
    return CheckedDivide(numerator, denominator);
}

// What the report and the sheets call each case's quantities.
struct TCaseTexts {
    const char* Heading;
    const char* MxLabel; // "Mx1x1"
    const char* MyLabel; // "My1y1"
    const char* WzHeader;
    const char* FzHeader;
};

const TCaseTexts& CaseTexts(TWindCaseId c) {
    // The enum's value is the index, so these rows must stay in the order of TWindCaseId: +X1,
    // +X2, -X1, -X2. The array is static because callers keep references to its rows.
    static const TCaseTexts texts[4] = {
        {"1) Wind X1:", "Mx1x1", "My1y1", "Wz,+x1(kN/m)", "Fz,+x1(kN)"},
        {"2) Wind X2:", "Mx2x2", "My2y2", "Wz,+x2(kN/m)", "Fz,+x2(kN)"},
        {"3) Wind -X1:", "M-x1x1", "M-y1y1", "Wz,-x1(kN/m)", "Fz,-x1(kN)"},
        {"4) Wind -X2:", "M-x2x2", "M-y2y2", "Wz,-x2(kN/m)", "Fz,-x2(kN)"},
    };
    return texts[static_cast<int>(c)];
}

// The cases whose across-wind moments bound the along-wind moment of `c`:
// those of the other axis.
std::pair<TWindCaseId, TWindCaseId> OtherAxisCases(TWindCaseId c) {
    // The sense of the wind does not matter here: +X1 and -X1 are both compared with the pair +X2
    // and -X2, and the X2 cases with the pair on X1.
    if (AxisOf(c) == TAxisId::X1)
        return {TWindCaseId::PlusX2, TWindCaseId::MinusX2};
    return {TWindCaseId::PlusX1, TWindCaseId::MinusX1};
}

} // namespace

std::optional<double> AlongWindLoadFactor(const TDesignResults& r, TWindCaseId c) {
    // An empty result means that Wz carries no factor, either because the modification does not
    // apply to this building or because the ratio below does not exceed 1.
    if (!AlongWindModificationApplies(r))
        return std::nullopt;
    const auto [plus, minus] = OtherAxisCases(c);
    const double mxPlus = r.Case(plus).Mx;
    const double mxMinus = r.Case(minus).Mx;
    const double m = mxPlus > mxMinus ? mxPlus : mxMinus;
    // The larger across-wind moment of the other axis is set against the size of this case's
    // along-wind moment. With Mx of 900 and 1200 and My of -1000 the factor is 1200 / 1000 = 1.2;
    // fabs keeps a negative My from turning it negative. A zero My makes Divide fail.
    const double factor = Divide(m, std::fabs(r.Case(c).My));
    // The negated test also catches NaN, which factor <= 1 would let through. A ratio of exactly 1
    // gives no factor either.
    if (!(factor > 1))
        return std::nullopt;
    return factor;
}

namespace {

// Writes one case's part of the calculation procedure. Values that belong to the direction of the
// wind come from the case, those shared by both senses of an axis from the axis, so the blocks for
// +X1 and -X1 repeat the same Sq,h, Ss and Gry.
void AppendCaseBlock(std::vector<std::string>& lines, const TDesignResults& r, TWindCaseId c,
                     char sep) {
    auto f3 = [sep](double v) { return FormatFixed(v, 3, sep); };
    const TDesignInput& in = r.Input;
    const TCaseTexts& t = CaseTexts(c);
    const TWindCase& wc = r.Case(c);
    const TWindAxis& axis = r.Axis(AxisOf(c));
    const bool x1 = AxisOf(c) == TAxisId::X1;
    // Along axis X2 breadth and depth swap roles.
    const double across = x1 ? in.B : in.D;
    const double along = x1 ? in.D : in.B;

    lines.push_back(t.Heading);
    // The label stays B/D for both axes while the numbers swap: a plan with B = 40 and D = 20
    // gives 2.000 for wind along X1 and 0.500 along X2. The H/D line divides by the same
    // along-wind side.
    lines.push_back("  B/D = " + f3(Divide(across, along)));
    lines.push_back("  H/D = " + f3(Divide(in.H, along)));
    // The sector reading supplies only the explanation in brackets; the number printed is the Sθ
    // stored with the case.
    const TSThetaReading sTheta = SThetaSectorReading(in.BuildingShape, wc.Direction);
    // Cf can differ from level to level, so its lowest and highest values are fetched; when they
    // are equal a single number is printed, otherwise "low to high".
    const auto [cfLow, cfHigh] = ForceCoefficientRange(r, AxisOf(c));
    lines.push_back("  Directional wind effects Sθ= " + f3(wc.STheta) +
                    (sTheta.Circular ? std::string("  (Appendix A1.1: circular plan)")
                                     : "  (Appendix A1.1, Table A1-1: the largest over " +
                                           FormatShortest(sTheta.From, sep) + "-" +
                                           FormatShortest(sTheta.To, sep) + " degrees, at " +
                                           FormatShortest(sTheta.At, sep) + ")"));
    lines.push_back("  Force coefficient Cf = " +
                    (cfLow == cfHigh ? f3(cfLow) : f3(cfLow) + " to " + f3(cfHigh)) +
                    (CircularForceCoefficientApplies(in) ? "  (§4.2, circular plan)"
                                                         : "  (§4.2.2, Eq 4-1 at each level)"));
    lines.push_back("  Size and dynamic factor Sq,h = " + f3(axis.Sqh) + "  (§5.2, Eq 5-1)");
    lines.push_back("  Half-perimeter length around a tributary area L0.5p = " + f3(axis.L05p) +
                    "  (§5.2)");
    lines.push_back("  Size factor Ss = " + f3(axis.Ss) + "  (Appendix C1, Eq C1-1a)");
    lines.push_back("  Gry = " + f3(axis.Gry) + "  (§2.2.3, Eq 2-2)");
    lines.push_back(std::string("  Across-wind base moment ") + t.MxLabel + " = " + f3(wc.Mx) +
                    "  (§2.2.3, Eq 2-2)");
    lines.push_back(std::string("  Along-wind base moment about the ground ") + t.MyLabel +
                    " = Σ Z·Fz = " + f3(wc.My) + "  (§2.2.1, Figure 2-4)");
    // The line appears only for a case that has a factor, so its absence tells the reader that Wz
    // stands unfactored.
    if (const std::optional<double> factor = AlongWindLoadFactor(r, c))
        lines.push_back(std::string("  Along-wind force Wz,") + CaseName(c) +
                        " is factored with = " + f3(*factor));
    lines.push_back(std::string("  The Acceleration Az,") + CaseSubscript(c) + " = " + f3(wc.Az) +
                    " m/s2  (§2.4.1, Eq 2-4)");
    lines.push_back("  ");
}

// One line of the results table; `head` carries the row's label and spacing.
std::string ResultsLine(const std::string& head, double fz1, double fz2, double fzm1, double fzm2,
                        double t, char sep) {
    // Storey rows and the total row both pass through this one format, which keeps their numbers
    // alike.
    auto f = [sep](double v) { return FormatFixed(v, 3, sep, 2); };
    return head + "Fz,+x1=" + f(fz1) + "   Fz,+x2= " + f(fz2) + "   Fz,-x1=" + f(fzm1) +
           "   Fz,-x2= " + f(fzm2) + "   T=" + f(t) + " ";
}

std::string StoreyResultsLine(const TDesignResults& r, const std::string& head, int row, char sep) {
    // The four forces go in by position, +X1, +X2, -X1, -X2, to match the labels in ResultsLine.
    // All of them and T are read at the same array row, not at a floor number.
    return ResultsLine(head, r.Case(TWindCaseId::PlusX1).Fz[row],
                       r.Case(TWindCaseId::PlusX2).Fz[row], r.Case(TWindCaseId::MinusX1).Fz[row],
                       r.Case(TWindCaseId::MinusX2).Fz[row], r.Torsion.T[row], sep);
}

// The sheets' last row holds the totals.
std::string SheetRowLabel(int row, int n) {
    // The total row lies one past the Roof, so it is named here before StoreyRowLabel is asked.
    return row == n + 3 ? "Total" : StoreyRowLabel(row, n);
}

// Rows, labels and the storey grid's columns: what every sheet shares.
// Typed cells go in as the user typed them, with the numbers they read as.
TSheet SheetFrame(int n, const TCalculation& calculation) {
    TSheet sheet;
    // The n + 4 rows are the header, the n + 2 levels and the total. With ten storeys, row 0 is
    // the header, row 1 Ground, rows 2 to 11 the floors, row 12 the Roof and row 13 the total.
    // Cells not filled later stay empty and without a number.
    sheet.Texts.assign(n + 4, std::vector<std::string>(SheetColumns));
    sheet.Numbers.assign(n + 4, std::vector<std::optional<TCellNumber>>(SheetColumns));
    const TStoreyProfile& profile = calculation.Results.Profile;
    for (int row = 1; row <= n + 3; ++row) {
        sheet.Texts[row][GridLabelColumn] = SheetRowLabel(row, n);
        // Floor labels get a number with no decimals, so row 4 holds 3. Ground, Roof and Total
        // have a text only.
        if (row >= 2 && row <= n + 1) // a floor's label is its number
            sheet.Numbers[row][GridLabelColumn] = ShownNumber(row - 1, 0);
    }
    for (int row = 1; row <= n + 3; ++row) {
        // The grid's row N+3 is blank in normal use; only Z and Ze are carried over from it.
        const int firstCol = row <= n + 2 ? FirstInputGridColumn : GridZColumn;
        for (int col = firstCol; col <= GridZeColumn; ++col) {
            // On the levels' rows, Z and Ze come from the calculated profile. In the total row
            // this test fails, and the same two columns fall through to the grid's own text below.
            if (col >= GridZColumn && row <= n + 2) {
                // The levels the calculation computed, as the grid shows them.
                const double level = col == GridZColumn ? profile.Z[row] : profile.Ze[row];
                sheet.Texts[row][col] = calculation.LevelText(col, row);
                sheet.Numbers[row][col] = ShownNumber(level, 3);
                continue;
            }
            const std::string& text = calculation.GridCell(col, row);
            sheet.Texts[row][col] = text;
            // An empty cell keeps no number, which sets it apart from a typed 0. The text has to
            // be read with the calculation's own decimal separator, since a comma or a point means
            // different things under each.
            if (!text.empty())
                sheet.Numbers[row][col] = ParseCellNumber(text, calculation.DecimalSeparator);
        }
    }
    return sheet;
}

} // namespace

// Lines are added behind whatever the caller's list already holds; BuildReportLines starts from an
// empty one.
void AppendReportLines(std::vector<std::string>& lines, const TDesignResults& r,
                       const TListTexts& lists, char sep) {
    // The count is checked before the first line is added, so a refused count throws and leaves
    // the caller's list as it was.
    const int n = CheckedStoreyCount(r);
    auto f3 = [sep](double v) { return FormatFixed(v, 3, sep); };
    const TDesignInput& in = r.Input;

    lines.push_back("1. Basic information (Wind X1):");
    lines.push_back("  Breadth of building B = " + f3(in.B) + " m");
    lines.push_back("  Depth of building D = " + f3(in.D) + " m");
    lines.push_back("  Height of building H = " + f3(in.H) + " m");
    lines.push_back("  Height of reduction = " + f3(in.HeightOfReduction) + " m");
    lines.push_back("  Height of building structure above ground level Hb = " + f3(in.Hb) + " m");
    lines.push_back("  Storey: " + FormatFixed(n, 0, sep));
    lines.push_back("  Structure type:" + lists.StructureType);
    lines.push_back("  Building shape:" + lists.BuildingShape);
    lines.push_back("  Zone type: " + lists.ZoneType);
    lines.push_back("  Topography multiplier St = " + f3(in.St));
    lines.push_back("  Mass of building above 2Hb/3, Mh = " + f3(in.Mh) + " ton");
    lines.push_back("  Wind direction θ (the bearing the +X1 wind comes from, clockwise from "
                    "north) = " +
                    f3(in.Theta) + " degree");
    lines.push_back("  Return period, R = " + lists.ReturnPeriod);
    lines.push_back("  Fundamental frequency: Nx = " + f3(in.Nx) + " Hz  Ny = " + f3(in.Ny) +
                    " Hz");
    // Only the sizes that belong to the chosen corner type are printed: w and θ for cut-outs, r
    // for rounded corners.
    switch (in.CornerType) {
    case TCornerType::None:
        lines.push_back("Ignore the Effect of Corner Shape");
        break;
    case TCornerType::CutOuts:
        lines.push_back("Consider the Effect of Corner Shape. It is a Cut-outs Corner");
        lines.push_back("  w = " + f3(in.CornerW) + " m  θ= " + f3(in.CornerTheta) + " degree");
        break;
    case TCornerType::Rounded:
        lines.push_back("Consider the Effect of Corner Shape. It is a Rounded Corner");
        lines.push_back("  r = " + f3(in.CornerR) + " m ");
        break;
    case TCornerType::Unlisted:
        break; // no corner item selected
    }
    lines.push_back("  ");
    lines.push_back(Rule);
    lines.push_back("  ");

    lines.push_back("2. Calculation procedure:");
    lines.push_back("Effective height Ze = " + f3(r.Ze) + "  (§3.3, Appendix A2)");
    lines.push_back("By looking up Table C2-1 and C2-2 in Appendix C2, the Damping Ratio for "
                    "structure loads are: ");
    lines.push_back("ξx = " + f3(r.XiX) + "  ξy = " + f3(r.XiY));
    lines.push_back("The Damping Ratio for Accelerations are: ");
    lines.push_back("ξx = " + f3(r.XiAccX) + "  ξy = " + f3(r.XiAccY));
    // The bracket opened after the number is closed by either alternative, so both must end in
    // ")".
    lines.push_back("Turbulence intensity Iv,h = " + f3(r.Ivh) + "  (Eq 3-3" +
                    (TurbulenceFactorApplies(r) ? " with Eq 3-4's factor 4 - 6 He/H)" : ")"));
    lines.push_back("(BD)b = " + f3(r.BDb) +
                    " m2  (§2.2.3: the mean b·d over the top third of the height)");
    // The acceleration's own (BD)b gets a line only when it differs from the one above; the
    // comparison is exact.
    if (r.BDbAcceleration != r.BDb)
        lines.push_back("(BD)b for the acceleration = H²/9 = " + f3(r.BDbAcceleration) +
                        " m2  (Eq 2-4)");
    lines.push_back("  ");
    for (TWindCaseId c : AllWindCases)
        AppendCaseBlock(lines, r, c, sep);
    lines.push_back(Rule);
    lines.push_back("  ");

    lines.push_back("3. Calculation results:");
    lines.push_back(StoreyResultsLine(r, "Ground floor   ", 1, sep));
    // Floor k sits in array row k + 1 because Ground takes row 1. With no storeys the loop is
    // skipped, and the Ground, Roof and Total lines remain.
    for (int k = 1; k <= n; ++k)
        lines.push_back(
            StoreyResultsLine(r, "Floor " + FormatFixed(k, 0, sep, 2) + "           ", k + 1, sep));
    lines.push_back(StoreyResultsLine(r, "Roof                ", n + 2, sep));
    // The totals are those stored with the results and are not summed again from the rounded rows,
    // so adding up the printed figures can differ in the last decimal.
    lines.push_back(ResultsLine("Total:               ", r.Case(TWindCaseId::PlusX1).FzTotal,
                                r.Case(TWindCaseId::PlusX2).FzTotal,
                                r.Case(TWindCaseId::MinusX1).FzTotal,
                                r.Case(TWindCaseId::MinusX2).FzTotal, r.Torsion.TTotal, sep));
}

std::vector<std::string> BuildReportLines(const TDesignResults& results, const TListTexts& lists,
                                          char decimalSeparator) {
    std::vector<std::string> lines;
    AppendReportLines(lines, results, lists, decimalSeparator);
    return lines;
}

TSheet BuildSheet(const TCalculation& calculation, TSheetId sheet) {
    const TDesignResults& r = calculation.Results;
    const char sep = calculation.DecimalSeparator;
    // This must come before SheetFrame, which sizes the sheet and reads the level arrays by n.
    const int n = CheckedStoreyCount(r);
    TSheet result = SheetFrame(n, calculation);
    // Writes a cell's text and its number together, both with three decimals, so that what is
    // shown and what is passed on as a number agree.
    auto put = [&](int row, int col, double value) {
        result.Texts[row][col] = FormatFixed(value, 3, sep);
        result.Numbers[row][col] = ShownNumber(value, 3);
    };
    // The reference stays valid because the sheet's rows are neither added nor removed after
    // SheetFrame. Each header below has eleven names, and its positions 6 to 10 must match the
    // column numbers given to put.
    std::vector<std::string>& header = result.Texts[0];
    const int total = n + 3;
    // Torsion belongs to no single wind case, so its sheet is finished and returned before
    // SheetCase is asked for one.
    if (sheet == TSheetId::Torsion) {
        header = {"Storey", "Floor height(m)", "B(m)",     "D(m)",        "Z(m)",   "Ze(m)",
                  "e1(m)",  "e2(m)",           "Qoz(kPa)", "ΔTz(kN*m/m)", "T(kN*m)"};
        const TRowArray& e1 = r.Axis(TAxisId::X1).Eccentricity;
        const TRowArray& e2 = r.Axis(TAxisId::X2).Eccentricity;
        // Rows 1 to n + 2 run from Ground to Roof. The eccentricities of both axes stand side by
        // side because the torsion sheet covers all cases at once.
        for (int row = 1; row <= n + 2; ++row) {
            put(row, 6, e1[row]);
            put(row, 7, e2[row]);
            put(row, 8, r.Profile.Qoz[row]);
            put(row, 9, r.Torsion.DeltaTz[row]);
            put(row, 10, r.Torsion.T[row]);
        }
        // Only the last column has a sum; the total row's other result cells stay empty.
        put(total, 10, r.Torsion.TTotal);
        return result;
    }
    const TWindCaseId c = SheetCase(sheet);
    const TCaseTexts& t = CaseTexts(c);
    const TWindCase& wc = r.Case(c);
    // Sqz is kept per axis and Qz, Wz and Fz per case, so the sheets for +X1 and -X1 show the same
    // Sqz column.
    const TWindAxis& axis = r.Axis(AxisOf(c));
    header = {"Storey",   "Floor height(m)", "B(m)", "D(m)",     "Z(m)",    "Ze(m)",
              "Qoz(kPa)", "Qz(kPa)",         "Sqz",  t.WzHeader, t.FzHeader};
    for (int row = 1; row <= n + 2; ++row) {
        put(row, 6, r.Profile.Qoz[row]);
        put(row, 7, wc.Qz[row]);
        put(row, 8, axis.Sqz[row]);
        put(row, 9, wc.Wz[row]);
        put(row, 10, wc.Fz[row]);
    }
    put(total, 10, wc.FzTotal);
    return result;
}

TSheetTable BuildSheetTable(const TCalculation& calculation, TSheetId sheet) {
    return BuildSheet(calculation, sheet).Texts;
}

TSheetMoments BuildSheetMoments(const TDesignResults& results, TWindCaseId windCase, char sep) {
    const TCaseTexts& t = CaseTexts(windCase);
    const TWindCase& wc = results.Case(windCase);
    // The values are filled by position: the across-wind label and its number, then the along-wind
    // label and its number.
    return {std::string("Across-wind base moment ") + t.MxLabel, FormatFixed(wc.Mx, 3, sep),
            std::string("Along-wind base moment ") + t.MyLabel, FormatFixed(wc.My, 3, sep)};
}

const TRowArray& SheetDiagramValues(const TDesignResults& results, TSheetId sheet) {
    // The values returned are those of the sheet's last column, T or Fz, without the total. They
    // are a reference into results, which must outlive its use, and are indexed by array row from
    // 1.
    if (sheet == TSheetId::Torsion)
        return results.Torsion.T;
    return results.Case(SheetCase(sheet)).Fz;
}

std::vector<std::string> BuildPeakLines(const TDesignResults& results,
                                        const std::string& returnPeriodText, char sep) {
    std::vector<std::string> lines;
    lines.push_back("Return period, R = " + returnPeriodText + " year(s)");
    lines.push_back("Peak acceleration Az = " + AccelerationText(results.PeakAz, sep) + " m/s2");
    // The frequency shown is that of the mode the across-wind response excites:
    // Ny for wind along X1, Nx for wind along X2.
    if (const std::optional<TWindCaseId> peak = results.PeakDirection) {
        lines.push_back(std::string("Peak acceleration appears in direction: ") +
                        PeakDirectionName(*peak));
        // The name follows the same rule as AcrossWindFrequency is called for: a peak under wind
        // along X1 is shown as Ny, one along X2 as Nx. Changing one without the other would label
        // the wrong frequency.
        const char* name = AxisOf(*peak) == TAxisId::X1 ? "Ny" : "Nx";
        lines.push_back(std::string("Frequency, ") + name + " = " +
                        FormatFixed(AcrossWindFrequency(results.Input, *peak), 3, sep) + " Hz");
    }
    lines.push_back(" ");
    // Without a peak direction the comfort table is left out along with the direction and
    // frequency lines, while the return period, the peak acceleration and the closing note are
    // still written.
    if (results.PeakDirection)
        AppendComfortLines(lines, results, sep);
    lines.push_back("Please check the peak acceleration limits according to Figure 2-6");
    return lines;
}

void AppendComfortLines(std::vector<std::string>& lines, const TDesignResults& results, char sep) {
    // §2.4.2: every case at its own frequency, for both return periods.
    lines.push_back("Occupant comfort (§2.4.2, Figure 2-6): every case at its own frequency, "
                    "for both return periods");
    lines.push_back("Case  R         f (Hz)  Az (m/s2)  Offices and hotels: limit  Az/limit  "
                    "Residences: limit  Az/limit");
    // Both lists come from the same results and are read in step by index below, so entry i must
    // mean the same case and return period in each.
    const TComfortChecks offices = ComfortChecks(results, TOccupancy::OfficesAndHotels);
    const TComfortChecks residences = ComfortChecks(results, TOccupancy::Residences);
    // Fills a text with blanks up to the width; max keeps a longer text whole, where a plain
    // resize would cut it.
    auto padded = [](std::string text, std::size_t width) {
        text.resize(std::max(text.size(), width), ' ');
        return text;
    };
    for (std::size_t i = 0; i < offices.size(); ++i) {
        const TComfortCheck& o = offices[i];
        const TComfortCheck& h = residences[i];
        // The widths 6, 10, 8, 11, 27, 10 and 19 are those of the headings above with their
        // blanks, "Case  " being 6 and "Residences: limit  " 19, so a changed heading needs its
        // width changed too. Case, period, frequency and acceleration are taken from the offices'
        // entry alone; the residences' entry adds only its limit and ratio.
        lines.push_back(padded(CaseName(o.Case), 6) + padded(ReturnPeriodName(o.ReturnPeriod), 10) +
                        padded(FormatFixed(o.Frequency, 3, sep), 8) +
                        padded(AccelerationText(o.Acceleration, sep), 11) +
                        padded(AccelerationText(o.Limit, sep), 27) +
                        padded(FormatFixed(o.Ratio, 3, sep), 10) +
                        padded(AccelerationText(h.Limit, sep), 19) + FormatFixed(h.Ratio, 3, sep));
    }
    // Each list is paired with its occupancy through a pointer, which avoids copying the checks.
    // The verdict for offices and hotels comes first, as in the table's columns.
    for (const auto& [checks, occupancy] :
         {std::pair{&offices, TOccupancy::OfficesAndHotels}, {&residences, TOccupancy::Residences}})
        lines.push_back(ComfortVerdict(*checks, occupancy, sep).Text);
    lines.push_back(" ");
}
