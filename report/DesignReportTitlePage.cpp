// The design report's title page: the title, the title block, the sign-off,
// the revision history and the summary of results, then the contents.

#include "report/DesignReportWriter.h"

#include "engine/Comfort.h"
#include "report/ComfortTexts.h"

#include <algorithm>

#include "engine/CheckAndCalculate.h"
#include "engine/ProjectInfo.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace DesignReport {

// Adds the page's elements in the order they are to appear. The summary puts bad news before the
// values and good news after them, so the order of the calls carries meaning.
void WriteTitlePage(TReportWriter& w, const TDesignReportContent& content) {
    const TDesignResults& r = w.Results;
    w.Add(TReportTitle{ReportTitle, std::string("Along-wind, across-wind and torsional wind "
                                                "loads and the peak acceleration of a tall "
                                                "building by the ") +
                                        CodeEdition + "."});
    if (!content.Warning.empty())
        w.Add(TReportText{content.Warning, TReportTextStyle::Emphasis, TLogColour::Red});

    TReportTable block;
    block.Header = {"Title block", ""};
    block.Align = {TReportAlign::Left, TReportAlign::Left};
    block.ColumnShares = {0.25, 0.75};
    // A local copy is taken, or a default one when no project is set, so the rest of the page
    // needs no test for a missing project. The sign-off loop keeps pointers into this copy, which
    // therefore has to live until that loop ends.
    const TProjectInfo project = w.Project.value_or(TProjectInfo{});
    for (const TProjectField& field : ProjectFields) {
        // A long value wraps onto rows of its own rather than run out of its cell.
        const std::vector<std::string> lines = WrappedAtWords(project.*field.Member);
        // The label stands only beside the first piece of a wrapped value; the rows after it have
        // an empty label cell and so read as one entry.
        for (std::size_t i = 0; i < lines.size(); ++i)
            block.Rows.push_back({i == 0 ? std::string(field.Label) : "", lines[i]});
    }
    const std::string file = ReportedBuildingFile(w.Calculation);
    // An unsaved building gives an empty name, which is replaced by words so that the cell does
    // not look like an omission.
    block.Rows.push_back({"Building file", file.empty() ? "(not saved)" : file});
    block.Rows.push_back({"Report made", w.Date});
    block.Rows.push_back({"Program", w.Program()});
    w.Add(std::move(block));

    // Names from the title block; signatures and dates by hand.
    TReportTable signOff;
    signOff.Header = {"Sign-off", "Name", "Signature", "Date"};
    signOff.Align.assign(4, TReportAlign::Left);
    signOff.ColumnShares = {0.16, 0.34, 0.34, 0.16};
    // The names are held by pointer to avoid copying them. WrappedRow may return several rows for
    // one role when a name is long, so each is moved into the table in turn.
    for (const auto& [role, name] :
         {std::pair{"Prepared", &project.Engineer}, std::pair{"Checked", &project.Checker},
          std::pair{"Approved", &project.Approver}})
        for (TRow& row : WrappedRow({role, *name, "", ""}, {12, 36, 36, 12}))
            signOff.Rows.push_back(std::move(row));
    w.Add(std::move(signOff));

    // The history as the building file holds it; without one, a row to
    // fill in by hand.
    TReportTable history;
    history.Caption = "Revision history";
    for (const TRevisionField& field : RevisionFields)
        history.Header.push_back(field.Label);
    history.Align.assign(history.Header.size(), TReportAlign::Left);
    // There is one share per column, adding up to 1, and the widths given to WrappedRow below are
    // also four. A new entry in RevisionFields needs both lists extended.
    history.ColumnShares = {0.08, 0.14, 0.62, 0.16};
    for (const TRevision& revision : project.Revisions) {
        TRow cells;
        for (const TRevisionField& field : RevisionFields)
            cells.push_back(revision.*field.Member);
        for (TRow& row : WrappedRow(cells, {6, 12, 64, 14}))
            history.Rows.push_back(std::move(row));
    }
    // The test looks at the rows made, not at the project, so it must follow the loop. The added
    // row has one empty cell per heading, which keeps the table's shape.
    if (history.Rows.empty())
        history.Rows.push_back(TRow(history.Header.size()));
    w.Add(std::move(history));

    w.Subheading("Summary");
    // What makes the report unfit for design comes before any value.
    if (!content.Warning.empty())
        w.Add(TReportText{"The Check log's red lines (section 3):", TReportTextStyle::Emphasis,
                          TLogColour::Red});
    // Each distinct red line once: both direction blocks repeat some.
    std::vector<std::string> redLines;
    // Lines are compared after trimming, so two that differ only in outer spaces count as one. The
    // first occurrence keeps its place: red lines A, B, A are listed as A, B.
    for (const TCheckLogLine& line : w.Calculation.CheckLog)
        if (line.Colour == TLogColour::Red &&
            std::find(redLines.begin(), redLines.end(), Trimmed(line.Text)) == redLines.end())
            redLines.push_back(Trimmed(line.Text));
    for (const std::string& line : redLines)
        w.Add(TReportText{line, TReportTextStyle::Body, TLogColour::Red});
    // §2.4.2: a comfort limit exceeded is as much a reason to look again.
    std::vector<TComfortVerdictText> comfort;
    // The verdicts are worked out once and used twice: exceeded limits are printed in red before
    // the table of values, satisfied ones in green after it.
    for (TOccupancy occupancy : AllOccupancies)
        comfort.push_back(ComfortVerdict(ComfortChecks(r, occupancy), occupancy, w.Sep));
    for (const TComfortVerdictText& verdict : comfort)
        if (verdict.Exceeded)
            w.Add(TReportText{"Occupant comfort (section 4.4): " + verdict.Text,
                              TReportTextStyle::Body, TLogColour::Red});
    const auto peak = r.PeakDirection;
    std::vector<TRow> rows;
    rows.push_back({"Storeys N", w.Input(TField::StoreyCount), ""});
    rows.push_back({"Roof level H", w.Input(TField::Height), "m"});
    for (TWindCaseId c : AllWindCases)
        rows.push_back(
            {std::string("Base shear, wind ") + CaseName(c), w.FG(r.Case(c).FzTotal, 3), "kN"});
    for (TWindCaseId c : AllWindCases)
        rows.push_back({std::string("Base moment Σ Z · Fz, wind ") + CaseName(c),
                        w.FG(BaseMoment(r, c), 1), "kN·m"});
    rows.push_back({"Storey torques, total", w.FG(r.Torsion.TTotal, 1), "kN·m"});
    // The direction in brackets is left out when no peak direction is known, while the
    // acceleration itself is printed either way.
    rows.push_back(
        {"Peak acceleration" + (peak ? std::string(" (") + PeakDirectionName(*peak) + ")" : ""),
         w.FG(r.PeakAz, AccelerationDecimals), "m/s²"});
    for (TAxisId a : {TAxisId::X1, TAxisId::X2}) {
        // A coefficient that is the same at every level is shown as one figure: 1.3 and 1.3 give a
        // single value, 1.2 and 1.3 give a range.
        const auto [low, high] = ForceCoefficientRange(r, a);
        rows.push_back({std::string("Force coefficient Cf over the levels, axis ") +
                            (a == TAxisId::X1 ? "X1" : "X2"),
                        low == high ? w.F(low, 3) : w.F(low, 3) + " to " + w.F(high, 3), ""});
    }
    w.ValueTable("", QuantityHeader(), std::move(rows));
    for (const TComfortVerdictText& verdict : comfort)
        if (!verdict.Exceeded)
            w.Add(TReportText{"Occupant comfort (section 4.4): " + verdict.Text,
                              TReportTextStyle::Body, TLogColour::Green});
    // The count comes from the calculation, not from the redLines list built above, from which
    // repeats were dropped.
    const int red = RedLineCount(w.Calculation);
    w.Add(TReportText{red == 0 ? std::string("Applicability: every limit of the method checked "
                                             "is satisfied (section 3).")
                               : "Applicability: " + w.F(red, 0) +
                                     " line(s) of the checks are in red: the limits they name "
                                     "are exceeded (section 3).",
                      TReportTextStyle::Emphasis, red == 0 ? TLogColour::Green : TLogColour::Red});

    // Only a marker is added here; it holds no entries of its own, and it comes last so that the
    // contents follow the summary.
    w.Add(TReportContents{});
}

} // namespace DesignReport
