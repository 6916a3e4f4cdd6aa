// Sections 3 to 5 of the design report: the Check log, the results case
// by case with the base actions, torsion, peak acceleration and storey
// actions, and the page of load diagrams.

#include "report/DesignReportWriter.h"

#include "engine/CheckAndCalculate.h"
#include "engine/InputDescriptions.h"
#include "engine/StoreyRows.h"
#include "report/ComfortTexts.h"
#include "report/ResultTexts.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

namespace DesignReport {

namespace {

// The larger across-wind base moment of the axis across a case's wind,
// which bounds its along-wind moment, and the case it comes from.
std::pair<TWindCaseId, double> BoundingMoment(const TReportWriter& w, TWindCaseId c) {
    // The moments looked up belong to the axis across the case's wind, so both winds along X1 read
    // Mx of PlusX2 and MinusX2, and both winds along X2 read those of PlusX1 and MinusX1.
    const TDesignResults& r = w.Results;
    const TWindCaseId plus = AxisOf(c) == TAxisId::X1 ? TWindCaseId::PlusX2 : TWindCaseId::PlusX1;
    const TWindCaseId minus =
        AxisOf(c) == TAxisId::X1 ? TWindCaseId::MinusX2 : TWindCaseId::MinusX1;
    // Mx is compared with its stored sign, and a tie goes to the minus case: 900 against 900 names
    // the minus wind. The case returned only supplies the wording in FactorSentence, while the
    // moment enters the ratio quoted there.
    const double mPlus = r.Case(plus).Mx, mMinus = r.Case(minus).Mx;
    return mPlus > mMinus ? std::pair{plus, mPlus} : std::pair{minus, mMinus};
}

// Where a case's factor on Wz comes from, with its numbers.
std::string FactorSentence(const TReportWriter& w, TWindCaseId c) {
    // There are three outcomes: the modification does not apply, it applies and gives a factor, or
    // it applies but the ratio leaves the factor at 1. Applicability has to be tested first,
    // because an empty AlongWindLoadFactor is read further down as a ratio not above 1.
    const TDesignResults& r = w.Results;
    const std::string wind = std::string("wind ") + CaseName(c);
    const std::string before = "Wz before modification = Qz · Sqz · b(z) · Cf (section 2.6). ";
    if (!AlongWindModificationApplies(r))
        return before + "The modification of section 2.8 does not apply: the factor is 1 "
                        "and the design Wz and Fz are those before modification.";
    const auto [from, m] = BoundingMoment(w, c);
    // The magnitude is taken because the ratio compares sizes; a negative My would otherwise turn
    // the quoted ratio negative and put a minus sign in the sentence.
    const double my = std::fabs(r.Case(c).My);
    const std::string ratio = "the larger across-wind base moment of the other axis, Mx of "
                              "wind " +
                              std::string(CaseName(from)) + " = " + w.FG(m, 3) +
                              " kN·m, divided by the along-wind base moment My of " + wind + " = " +
                              w.FG(my, 3) + " kN·m";
    // The factor printed is the one AlongWindTable asks for through the same call, so the sentence
    // and the Factor column of the table below it agree.
    if (const auto factor = AlongWindLoadFactor(r, c))
        return before + "The factor " + w.F(*factor, 3) + " is " + ratio +
               " (section 2.8). Design Wz = factor × Wz before modification; the design "
               "storey forces Fz are lumped from the design Wz.";
    // Here the ratio was checked and changed nothing: an Mx of 800 against a My of 1000 gives 0.8,
    // so the loads stay as they were. The ratio is still printed so that the reader can see why no
    // factor was used.
    return before + "The factor is 1: " + ratio + ", is " + w.F(CheckedRatio(m, my), 3) +
           ", not above 1 (section 2.8). The design Wz and Fz are those before "
           "modification.";
}

// A case's along-wind loads: Wz as the formula of section 2.6 gives it,
// the factor of section 2.8, then the design Wz and Fz as its sheet shows
// them, with the sheet's total.
TReportTable AlongWindTable(const TReportWriter& w, std::string caption, TSheetId sheet) {
    const TDesignResults& r = w.Results;
    const TWindCaseId c = SheetCase(sheet);
    const TWindCase& wc = r.Case(c);
    const TWindAxis& axis = r.Axis(AxisOf(c));
    // Only the label column is taken from this sheet table. The numbers come straight from the
    // results, so that w.FG can format them in the report's style.
    const TSheetTable labels = BuildSheetTable(w.Calculation, sheet); // its rows' labels
    const std::optional<double> factor = AlongWindLoadFactor(r, c);
    // A missing factor becomes 1, so a single row layout serves modified and unmodified cases: the
    // division by f then leaves Wz unchanged and the Factor column shows 1.
    const double f = factor.value_or(1.0);
    const std::string factorText = w.F(f, 3);
    TReportTable t;
    t.Caption = std::move(caption);
    t.Header = {"Level",         "Z (m)",
                "Ze (m)",        "Qz (kPa)",
                "Sqz",           "Wz before modification (kN/m)",
                "Factor",        "Design Wz (kN/m)",
                "Design Fz (kN)"};
    t.Align.assign(t.Header.size(), TReportAlign::Right);
    t.Align[0] = TReportAlign::Left;
    const int n = r.Input.StoreyCount;
    auto number = [&w](double value) { return w.FG(value, SheetDecimals); };
    // wc.Wz already holds the design value, so the value before modification is recovered by
    // dividing by f: a design Wz of 50 with a factor of 1.25 gives 40. The label grid and the
    // result arrays share one row index, 1 to n + 2; row 0 of the grid is passed over.
    for (int row = 1; row <= n + 2; ++row)
        t.Rows.push_back({labels[static_cast<std::size_t>(row)][GridLabelColumn],
                          number(r.Profile.Z[row]), number(r.Profile.Ze[row]), number(wc.Qz[row]),
                          number(axis.Sqz[row]), number(wc.Wz[row] / f), factorText,
                          number(wc.Wz[row]), number(wc.Fz[row])});
    // The total's label sits one grid row after the last level: with 40 storeys the levels are
    // rows 1 to 42 and the total is row 43. The seven empty cells keep FzTotal under the Fz
    // column, the ninth; a column added to the header needs another one here.
    t.Rows.push_back({labels[static_cast<std::size_t>(n + 3)][GridLabelColumn], "", "", "", "", "",
                      "", "", number(wc.FzTotal)});
    t.LastRowIsTotal = true;
    return t;
}

// Sets the shears and moments of the four wind cases side by side, working them out once per case
// before any row is written. There is no total row, since the Ground row already holds the base
// values.
TReportTable StoreyActionsTable(const TReportWriter& w) {
    const TDesignResults& r = w.Results;
    TReportTable t;
    t.Caption = "Table 4.7 Storey shears and overturning moments";
    t.Header = {"Level", "Z (m)"};
    std::array<TStoreyActions, 4> actions;
    for (TWindCaseId c : AllWindCases) {
        // Storage goes by the case's enum value, while the headings follow the order of
        // AllWindCases. The cells are later read in array order, so the two orders must agree and
        // the values must stay within 0 to 3, or figures would stand under another case's heading.
        actions[static_cast<std::size_t>(c)] = StoreyShearsAndMoments(r, c);
        t.Header.push_back(std::string("V ") + CaseName(c) + " (kN)");
        t.Header.push_back(std::string("M ") + CaseName(c) + " (kN·m)");
    }
    t.Align.assign(t.Header.size(), TReportAlign::Right);
    t.Align[0] = TReportAlign::Left;
    const int n = r.Input.StoreyCount;
    for (int row = 1; row <= n + 2; ++row) {
        // Each row starts with two cells and gains a shear and a moment per case, ten in all, in
        // the same V then M order as the headings pushed above.
        TRow cells{StoreyRowLabel(row, n), w.FG(r.Profile.Z[row], SheetDecimals)};
        for (const TStoreyActions& a : actions) {
            cells.push_back(w.FG(a.Shear[row], 3));
            cells.push_back(w.FG(a.Moment[row], 1));
        }
        t.Rows.push_back(std::move(cells));
    }
    return t;
}

// The torsion sheet's columns, its storey torques T, moments, in the
// report's style for moments: grouped thousands, to the sheet's decimals.
TReportTable TorsionTable(const TReportWriter& w) {
    const TDesignResults& r = w.Results;
    // SheetColumns builds the whole table first, and the torque cells are then overwritten. This
    // depends on T being the last column picked: with six columns, torque is index 5.
    TReportTable t = SheetColumns(w, "Table 4.6 Storey torsion", TSheetId::Torsion,
                                  {GridLabelColumn, GridZColumn, 6, 7, 9, 10}, true);
    const std::size_t torque = t.Header.size() - 1;
    const int n = r.Input.StoreyCount;
    // Table rows count from 0 because the header is kept apart, while the result arrays count from
    // 1, hence row - 1.
    for (int row = 1; row <= n + 2; ++row)
        t.Rows[static_cast<std::size_t>(row - 1)][torque] = w.FG(r.Torsion.T[row], 3);
    // The last row is taken to be the total, following the n + 2 level rows. Without a total row
    // in the table, this would replace the torque of the last level.
    t.Rows.back()[torque] = w.FG(r.Torsion.TTotal, 3);
    return t;
}

// §2.4.2, Figure 2-6: the four cases at their own frequencies for both
// return periods, against the limits of both occupancies, then the verdicts.
void ComfortTable(TReportWriter& w) {
    const TDesignResults& r = w.Results;
    // Both lists are computed up front because each table row shows the limits of both
    // occupancies, and the same lists then feed the verdicts below the table.
    const TComfortChecks offices = ComfortChecks(r, TOccupancy::OfficesAndHotels);
    const TComfortChecks residences = ComfortChecks(r, TOccupancy::Residences);
    TReportTable t;
    t.Caption = "Table 4.6a Occupant comfort: every case at its own frequency, both return "
                "periods (§2.4.2, Figure 2-6)";
    t.Header = {"Case",
                "Return period",
                "n (Hz)",
                "Az (m/s²)",
                "Offices and hotels: limit (m/s²)",
                "Az/limit",
                "Residences: limit (m/s²)",
                "Az/limit"};
    t.Align.assign(t.Header.size(), TReportAlign::Right);
    t.Align[0] = t.Align[1] = TReportAlign::Left;
    // The two lists are paired by index, so ComfortChecks must return the cases and return periods
    // in the same order and number for either occupancy. Case, period, frequency and acceleration
    // are read from the offices' entry only; the residences add just their limit and ratio.
    for (std::size_t i = 0; i < offices.size(); ++i) {
        const TComfortCheck& o = offices[i];
        t.Rows.push_back({std::string("Wind ") + CaseName(o.Case), ReturnPeriodName(o.ReturnPeriod),
                          w.F(o.Frequency, 3), w.FG(o.Acceleration, AccelerationDecimals),
                          w.FG(o.Limit, AccelerationDecimals), w.F(o.Ratio, 3),
                          w.FG(residences[i].Limit, AccelerationDecimals),
                          w.F(residences[i].Ratio, 3)});
    }
    w.Add(std::move(t));
    // Pointers keep the check lists from being copied into the loop's list. The first element
    // spells out the pair type, which lets the second be given in bare braces.
    for (const auto& [checks, occupancy] : {std::pair{&offices, TOccupancy::OfficesAndHotels},
                                            {&residences, TOccupancy::Residences}}) {
        const TComfortVerdictText verdict = ComfortVerdict(*checks, occupancy, w.Sep);
        w.Add(TReportText{verdict.Text, TReportTextStyle::Emphasis,
                          verdict.Exceeded ? TLogColour::Red : TLogColour::Green});
    }
}

} // namespace

// Copies the calculation's log line by line after two paragraphs on how to read it. No check is
// made again here, so colours and wording are those the calculation gave.
void WriteChecks(TReportWriter& w) {
    w.Para("Green: a limit of the method that is satisfied. Red: a limit that is exceeded, with "
           "what to do. Other lines give the values checked.");
    w.Para("Each direction block is written for the wind along its axis: B is the building's "
           "width across that wind and D its depth along it, and the frequency is that of the "
           "mode across the wind (Ny for direction X1, Nx for direction X2). The block of "
           "direction X2 therefore shows the D of Table 1.1 as B and its B as D.");
    TReportCheckLog log;
    // The text is trimmed before its thousands are grouped with the report's separator; colour and
    // weight pass through unchanged.
    for (const TCheckLogLine& line : w.Calculation.CheckLog)
        log.Lines.push_back({line.Colour, line.Bold, GroupedThousands(Trimmed(line.Text), w.Sep)});
    w.Add(std::move(log));
}

// Writes section 4 in reading order. Section and table numbers outside the first loop are fixed
// text, and paragraphs refer to them by number, so moving a part means changing those references
// too.
void WriteResults(TReportWriter& w) {
    const TDesignResults& r = w.Results;
    int number = 1;
    // The order of the sheets sets the numbering: PlusX1 gets 4.1.1 and Table 4.1, MinusX2 gets
    // 4.1.4 and Table 4.4. Section 4.5 cites Tables 4.1 to 4.4 and the next table is numbered 4.5,
    // so a fifth sheet here would clash.
    for (TSheetId sheet :
         {TSheetId::PlusX1, TSheetId::PlusX2, TSheetId::MinusX1, TSheetId::MinusX2}) {
        const std::string n = w.F(number, 0);
        const std::string wind = CaseName(SheetCase(sheet));
        w.Subheading("4.1." + n + " Along-wind loads, wind " + wind);
        w.Para(FactorSentence(w, SheetCase(sheet)));
        w.Add(AlongWindTable(w, "Table 4." + n + " Along-wind loads, wind " + wind, sheet));
        ++number;
    }

    w.Subheading("4.2 Base shears and base moments");
    // Each CaseRow is given a function from case to text, so a quantity is written once and read
    // for every case column. The design moment comes from BaseMoment and the one before
    // modification from the stored My; the two rows must not be swapped.
    w.ValueTable(
        "Table 4.5 Base shears and moments", CaseHeader("Quantity"),
        {CaseRow(
             "Base shear Σ Fz", [&](TWindCaseId c) { return w.FG(r.Case(c).FzTotal, 3); }, "kN"),
         CaseRow(
             "Design base moment Σ Z · Fz",
             [&](TWindCaseId c) { return w.FG(BaseMoment(r, c), 1); }, "kN·m"),
         CaseRow(
             "My = Σ Z·Fz, before modification",
             [&](TWindCaseId c) { return w.FG(r.Case(c).My, 1); }, "kN·m"),
         CaseRow(
             "Across-wind base moment Mx", [&](TWindCaseId c) { return w.FG(r.Case(c).Mx, 1); },
             "kN·m"),
         CaseRow(
             "Modification factor on Wz", [&](TWindCaseId c) { return WzFactor(w, c); }, "")});
    w.Para("The base shears and the design base moments about Ground come from the design "
           "storey forces, after any modification (section 4.5 gives them at every level). "
           "My is the same moment of the storey forces before modification (§2.2.1, Figure "
           "2-4), which the modification of section 2.8 compares with the across-wind moment; "
           "a modified case's design base moment is that across-wind moment.");

    w.Subheading("4.3 Torsion");
    w.Para(TorsionUsesDesignWz());
    w.Add(TorsionTable(w));

    w.Subheading("4.4 Peak acceleration");
    // The peak view's lines, its number in the report's one style.
    const auto peak = r.PeakDirection;
    w.Para("Return period, R = " + w.Calculation.Lists.ReturnPeriod + " year(s)");
    // The direction and frequency are added only when a peak direction is known; otherwise the
    // sentence ends after the acceleration. The frequency named is that of the mode across the
    // wind, so a peak in a direction along X1 is reported with Ny.
    w.Para("Peak acceleration Az = " + w.FG(r.PeakAz, AccelerationDecimals) + " m/s²" +
           (peak ? std::string(", in direction ") + PeakDirectionName(*peak) + ", frequency " +
                       (AxisOf(*peak) == TAxisId::X1 ? "Ny" : "Nx") + " = " +
                       w.F(AcrossWindFrequency(r.Input, *peak), InputDecimals) + " Hz"
                 : std::string()));
    w.Para("Please check the peak acceleration limits according to Figure 2-6.");
    ComfortTable(w);
    // The element carries no data from here; it only marks the place of the comfort figure's
    // content after the table and its verdicts.
    w.Add(TReportComfort{});

    w.Subheading("4.5 Storey shears and overturning moments");
    w.Para("From the design storey forces Fz of Tables 4.1 to 4.4: the storey shear V at a "
           "level is the sum of the forces at and above it, the overturning moment M about it "
           "the sum of each force above times its height above the level (lever arm Z). At "
           "Ground they are the base shear and the design base moment Σ Z · Fz.");
    w.Add(StoreyActionsTable(w));
}

// One page: the four wind cases in two rows, the torsion beside them.
void WriteLoadDiagrams(TReportWriter& w) {
    w.Para("Storey forces Fz of each wind case, after any modification, and the storey torques "
           "T, against the level above ground. Values are written where their labels do not "
           "overlap; the tables of section 4 give every storey.");
    // The return type is spelled out because a lambda cannot deduce one from a braced list.
    // Torsion is dealt with first so that SheetCase is asked only about the four wind sheets.
    auto diagram = [](TSheetId sheet) -> TReportLoadDiagram {
        if (sheet == TSheetId::Torsion)
            return {sheet, "Storey torque T", "kN·m"};
        return {sheet, std::string("Wind ") + CaseName(SheetCase(sheet)) + ": storey force Fz",
                "kN"};
    };
    // The outer list holds the rows of the page: three diagrams above, with the torsion last, and
    // two below. Each entry gives only a sheet, a title and a unit, not the values to be drawn.
    w.Add(TReportLoadDiagrams{
        {{diagram(TSheetId::PlusX1), diagram(TSheetId::PlusX2), diagram(TSheetId::Torsion)},
         {diagram(TSheetId::MinusX1), diagram(TSheetId::MinusX2)}}});
}

} // namespace DesignReport
