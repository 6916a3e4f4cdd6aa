// Section 7 of the design report, with a wind tunnel check only: the tunnel's
// storey loads held against the Code's minimum (§6.4) as total base moments,
// the factors and the loads adopted, so that a submission carries the check;
// and Appendix A's table of the adopted cases, level by level.

#include "report/DesignReportWriter.h"

#include "engine/StoreyLoads.h"
#include "report/WindTunnelTexts.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace DesignReport {

namespace {

// The report spells the unit as its other tables do, and groups thousands.
std::string ReportCell(std::string text, char sep) {
    // Each search resumes where the last replacement was made. The new text no longer contains the
    // pattern, so the loop moves on and ends: "kN-m / kN-m" takes two passes.
    for (std::size_t at = text.find("kN-m"); at != std::string::npos; at = text.find("kN-m", at))
        text.replace(at, 4, "kN·m");
    return GroupedThousands(text, sep);
}

// Turns a grid of texts into a report table: row 0 becomes the header and the rest the body. The
// grid must have at least that first row, and every index in textColumns must be below the number
// of columns, since neither is checked here.
TReportTable Table(std::string caption, const TSheetTable& texts, char sep,
                   std::vector<std::size_t> textColumns) {
    TReportTable t;
    t.Caption = std::move(caption);
    for (const std::string& h : texts[0])
        t.Header.push_back(ReportCell(h, sep));
    t.Align.assign(t.Header.size(), TReportAlign::Right);
    for (std::size_t c : textColumns)
        t.Align[c] = TReportAlign::Left;
    for (std::size_t r = 1; r < texts.size(); ++r) {
        TRow row;
        for (const std::string& cell : texts[r])
            row.push_back(ReportCell(cell, sep));
        t.Rows.push_back(std::move(row));
    }
    return t;
}

// Per level from the Roof down, the largest |storey shear| along one axis
// over `cases` (component 0: Fx along X1, 1: Fy along X2).
std::vector<double> ShearEnvelope(const std::vector<TTunnelCase>& cases, int component,
                                  int storeyCount) {
    std::vector<double> envelope;
    // One running sum is kept per case, because a storey shear is the sum of all forces at and
    // above the level.
    std::vector<double> shear(cases.size(), 0.0);
    for (int row = storeyCount + 2; row >= 1; --row) {
        double largest = 0;
        for (std::size_t c = 0; c < cases.size(); ++c) {
            // Forces are added with their signs and the magnitude is taken only afterwards, so
            // opposing forces within a case cancel. With 10 then -4 from the Roof down in one case
            // and -7 then -6 in another, the shears are 10, 6 and -7, -13, and the envelope is 10,
            // 13. With no cases it is all zeros.
            shear[c] += (component == 0 ? cases[c].Fx : cases[c].Fy)[row];
            largest = std::max(largest, std::fabs(shear[c]));
        }
        envelope.push_back(largest);
    }
    return envelope;
}

// Builds one panel per axis with three curves over the same heights: the Standard Method, the
// tunnel as tested and the tunnel as adopted.
TReportShearPlot ShearPlot(const TReportWriter& w, const TTunnelCheck& check) {
    const TDesignResults& r = w.Results;
    const int n = r.Input.StoreyCount;
    std::vector<double> z;
    // The heights run from the Roof down, in the order ShearEnvelope returns its values; each
    // curve pairs the two lists by position, so the directions must match.
    for (int row = n + 2; row >= 1; --row)
        z.push_back(r.Profile.Z[row]);
    TReportShearPlot plot;
    for (int axis = 0; axis < 2; ++axis) {
        const bool x1 = axis == 0;
        const TStoreyActions plus =
            StoreyShearsAndMoments(r, x1 ? TWindCaseId::PlusX1 : TWindCaseId::PlusX2);
        const TStoreyActions minus =
            StoreyShearsAndMoments(r, x1 ? TWindCaseId::MinusX1 : TWindCaseId::MinusX2);
        std::vector<double> standard;
        // Of the two opposite winds the larger shear is taken level by level, so the curve may
        // follow one wind low down and the other higher up.
        for (int row = n + 2; row >= 1; --row)
            standard.push_back(std::max(plus.Shear[row], minus.Shear[row]));
        const std::string name = x1 ? "X1" : "X2";
        using enum TReportShearSeries::TStyle;
        // z is copied into each curve because it is needed again, while standard can be moved
        // since it is built afresh for each axis.
        plot.Panels.push_back(
            {"Along " + name,
             {{"Standard Method (largest of ±" + name + ")", z, std::move(standard), Reference},
              {"Tunnel as tested", z, ShearEnvelope(check.Tested.Cases, axis, n), Tested},
              {"Tunnel as adopted", z, ShearEnvelope(check.Adopted, axis, n), Adopted}}});
    }
    plot.Caption = "Figure 7.1 Storey shears over the height: the Standard Method's design "
                   "shears and the largest of the tunnel's cases at each level, as tested and "
                   "as adopted.";
    return plot;
}

} // namespace

// Requires w.Tunnel to be set, as it is dereferenced without a test; the caller must leave this
// section out when there is no tunnel check.
void WriteTunnelCheck(TReportWriter& w) {
    const TTunnelCheck& check = *w.Tunnel;
    const char sep = w.Sep;
    w.Para("The storey loads of a wind tunnel test are held against the Code's minimum for "
           "loads from a test (§6.4, Figure 6-1), compared as total base moments about the "
           "ground as the Explanatory Notes (amended 2023) ask: per axis, the largest Σ Z·Fx "
           "and Σ Z·Fy over the tunnel's cases and the largest base torque Σ Mz, against the "
           "Standard Method's largest design base moments (section 4, after the across-wind "
           "modification) and its base torque TTotal.");
    w.Subheading("Rule applied");
    w.Para(TunnelRuleText(check));
    std::string tested = "Tested: " + w.F(static_cast<double>(check.Tested.Cases.size()), 0) +
                         " load cases with the surroundings as they are";
    // The removal configuration is optional, so its count is added only when it was tested. The
    // full stop is left to the paragraph below, so the sentence ends properly in both cases.
    if (check.Removal)
        tested += "; " + w.F(static_cast<double>(check.Removal->Cases.size()), 0) +
                  " in the Removal Testing Configuration";
    w.Para(tested + ". Where a component's envelope lies below its floor, that component of "
                    "every case is raised by floor ÷ envelope; the assumptions (section 6) "
                    "say how the clause is read where it leaves a choice.");

    w.Subheading("Envelopes, floors and factors");
    // The last list names the columns that hold words and are aligned left; the others are aligned
    // right as numbers. The indices follow the column order of TunnelComponentTable and must
    // change with it.
    w.Add(Table("Table 7.1 Tunnel envelopes against the Code's minimum, per axis (kN·m)",
                TunnelComponentTable(check, sep), sep, {0, 2, 7}));
    w.Add(Table("Table 7.2 Each tested case's base moments and torque, as tested and as adopted",
                TunnelCaseTable(check, w.Results.Profile, sep), sep, {0, 1}));
    w.Subheading("Adopted loads");
    w.Add(Table("Table 7.3 Adopted base shears and moments per case, in the building's axes",
                AdoptedBaseActionsTable(check, w.Results.Profile, sep), sep, {0}));
    w.Para("The adopted cases go to the storey-load files as load patterns named after the "
           "cases, after the Standard Method's seven, in no combination.");
    w.Add(ShearPlot(w, check));
}

// As with WriteTunnelCheck, w.Tunnel must be set. The table's name comes from the caller and is
// used in both the paragraph and the caption, so the two cannot differ.
void WriteAdoptedTunnelCases(TReportWriter& w, const std::string& tableName) {
    const TTunnelCheck& check = *w.Tunnel;
    w.Para("The adopted wind tunnel cases (section 7) go to the analysis model as load patterns "
           "of their own, named after the cases, in no combination. " +
           tableName +
           " gives them level by level in the building's axes: Fx along X1, Fy along X2 and "
           "the storey torque Mz, anticlockwise seen from above; the Ground row is the share "
           "that goes straight into the foundation.");
    TReportTable table;
    table.Caption = tableName + " Adopted wind tunnel cases, per level";
    table.Header = {"Level"};
    // Every adopted case takes three columns in the order Fx, Fy, Mz, and the loop over the rows
    // below must keep that order. With 5 cases the table has 1 + 3 × 5 = 16 columns.
    for (const TTunnelCase& c : check.Adopted)
        for (const char* component : {" Fx (kN)", " Fy (kN)", " Mz (kN·m)"})
            table.Header.push_back(c.Name + component);
    table.Align.assign(table.Header.size(), TReportAlign::Right);
    table.Align[0] = TReportAlign::Left;
    const int n = check.StoreyCount;
    // Levels run from the Roof, row n + 2, down to the Ground, row 1, the reverse of the storey
    // tables in section 4. The storey count is the one stored with the tunnel check, which goes
    // with the arrays read here.
    for (int row = n + 2; row >= 1; --row) {
        TRow cells{AppendixLevelLabel(row, n)};
        for (const TTunnelCase& c : check.Adopted)
            for (const TRowArray* values : {&c.Fx, &c.Fy, &c.Mz})
                cells.push_back(w.FG((*values)[row], SheetDecimals));
        table.Rows.push_back(std::move(cells));
    }
    w.Add(std::move(table));
}

} // namespace DesignReport
