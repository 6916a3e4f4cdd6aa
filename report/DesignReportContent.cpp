#include "report/DesignReportContent.h"

#include "engine/CheckAndCalculate.h"
#include "engine/InputDescriptions.h"
#include "engine/NumberText.h"
#include "engine/StoreyLoads.h"
#include "engine/StoreyRows.h"
#include "report/ResultTexts.h"
#include "report/StoreyLoadTexts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

namespace {

constexpr const char* ProgramName = "Tavorel";
constexpr const char* CodeEdition = "Code of Practice on Wind Effects in Hong Kong 2019";
constexpr const char* ReportTitle = "Wind loads: design report";
constexpr const char* NotForDesignWarning =
    "Not for design: the Check log has red lines (see section 3)";

using TRow = std::vector<std::string>;

std::string Trimmed(const std::string& text) {
    constexpr const char* Blanks = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(Blanks);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

// Characters of a title-block value on one line: what the value column of
// the title page holds in the table font, with room to spare.
constexpr std::size_t TitleValueLineLength = 70;

// UTF-8 characters, not bytes.
std::size_t CharacterCount(const std::string& text) {
    std::size_t count = 0;
    for (unsigned char c : text)
        count += (c & 0xC0) != 0x80;
    return count;
}

// `text` in lines of at most `length` characters, broken at
// blanks (a word longer than a line is cut); one empty line for an empty text.
std::vector<std::string> WrappedAtWords(const std::string& text,
                                        std::size_t length = TitleValueLineLength) {
    std::vector<std::string> lines{""};
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t blank = text.find(' ', at);
        const std::string word = text.substr(at, blank == std::string::npos ? blank : blank - at);
        at = blank == std::string::npos ? text.size() : blank + 1;
        std::string& line = lines.back();
        if (line.empty() || CharacterCount(line) + 1 + CharacterCount(word) <= length)
            line += (line.empty() ? "" : " ") + word;
        else
            lines.push_back(word);
        // A word longer than a line is cut at a character boundary.
        while (CharacterCount(lines.back()) > length) {
            std::string& last = lines.back();
            std::size_t cut = 0, chars = 0;
            while (cut < last.size() && chars < length) {
                ++cut;
                while (cut < last.size() && (static_cast<unsigned char>(last[cut]) & 0xC0) == 0x80)
                    ++cut;
                ++chars;
            }
            std::string rest = last.substr(cut);
            last.resize(cut);
            lines.push_back(std::move(rest));
        }
    }
    return lines;
}

// Table rows holding `cells`, each wrapped at its column's `lengths`: the
// first row holds each cell's first line, the rows below the lines left.
std::vector<std::vector<std::string>> WrappedRow(const std::vector<std::string>& cells,
                                                 const std::vector<std::size_t>& lengths) {
    std::vector<std::vector<std::string>> lines;
    std::size_t rows = 1;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        lines.push_back(WrappedAtWords(cells[c], lengths[c]));
        rows = std::max(rows, lines.back().size());
    }
    std::vector<std::vector<std::string>> result(rows, std::vector<std::string>(cells.size()));
    for (std::size_t c = 0; c < cells.size(); ++c)
        for (std::size_t r = 0; r < lines[c].size(); ++r)
            result[r][c] = lines[c][r];
    return result;
}

// `text` with the integer digits of its numbers of four digits or more in
// groups of three, as FormatGrouped writes them: the Check log's moments,
// "11635338.907 kN·m", read as the report's other moments, "11,635,338.907".
std::string GroupedThousands(const std::string& text, char decimalSeparator) {
    const char group = decimalSeparator == ',' ? '.' : ',';
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        if (!digit(text[at])) {
            out += text[at++];
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && digit(text[end]))
            ++end;
        // The digits after a decimal separator are left alone.
        const bool fraction =
            at > 0 && text[at - 1] == decimalSeparator && at > 1 && digit(text[at - 2]);
        const std::size_t count = end - at;
        for (std::size_t i = 0; i < count; ++i) {
            if (!fraction && count >= 4 && i > 0 && (count - i) % 3 == 0)
                out += group;
            out += text[at + i];
        }
        at = end;
    }
    return out;
}

// A table column's unit: degrees spelt out.
std::string UnitText(const TInputDescription& d) {
    return d.InDegrees() ? "degrees" : d.Unit;
}

// "Floor height(m)" -> "Floor height (m)", "T(kN*m)" -> "T (kN·m)", and the
// grid's "Storey" column is the report's "Level".
std::string HeaderText(std::string text) {
    const std::size_t open = text.find('(');
    if (open != std::string::npos && open > 0 && text[open - 1] != ' ')
        text.insert(open, " ");
    auto replaceAll = [&text](const std::string& from, const std::string& to) {
        for (std::size_t at = text.find(from); at != std::string::npos;
             at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    };
    replaceAll("kN*m", "kN·m");
    replaceAll("Storey", "Level");
    return text;
}

double CheckedRatio(double a, double b) {
    return b != 0 ? a / b : 0;
}

class TContentBuilder {
  public:
    TContentBuilder(const TCalculation& calculation, const std::optional<TProjectInfo>& project,
                    const std::string& date, const std::string& version,
                    const TCombinationFactors& factors)
        : m_calculation(calculation), m_r(calculation.Results), m_sep(calculation.DecimalSeparator),
          m_project(project), m_date(date), m_version(version), m_factors(factors) {}

    TDesignReportContent Build() {
        TDesignReportContent content;
        content.Title = ReportTitle;
        content.Creator = Program();
        content.HeaderTitle = DesignReportHeaderTitle(m_calculation, m_project);
        content.HeaderDate = m_date;
        content.Footer = Program() + " · " + CodeEdition;
        if (RedLineCount() > 0)
            content.Warning = NotForDesignWarning;
        m_blocks = &content.TitlePage;
        TitlePage(content);
        using enum TReportSection::TStart;
        Section(content, "1. Inputs", NewPageUnlessHalfFree);
        Inputs();
        // A section fills out a page that the one before left mostly empty.
        Section(content, "2. Method, step by step", NewPageUnlessHalfFree);
        Method();
        // The checks follow the method without a page of their own.
        Section(content, "3. Applicability checks", Running);
        Checks();
        Section(content, "4. Results", NewPageUnlessHalfFree);
        Results();
        // The diagrams share a whole page.
        Section(content, "5. Load diagrams", NewPage);
        Drawings();
        Section(content, "6. Assumptions", NewPage);
        Assumptions();
        Section(content, "Appendix A. Storey-load patterns and combinations", Running);
        Appendix();
        return content;
    }

  private:
    std::string F(double value, int decimals) const { return FormatFixed(value, decimals, m_sep); }
    // Five significant figures, in fixed notation with thousands separators.
    std::string S(double value) const {
        if (value == 0)
            return "0";
        int decimals = 4;
        if (std::isfinite(value))
            decimals =
                std::clamp(4 - static_cast<int>(std::floor(std::log10(std::fabs(value)))), 0, 9);
        return FG(value, decimals);
    }
    std::string FG(double value, int decimals) const {
        return FormatGrouped(value, decimals, m_sep);
    }
    std::string Shortest(double value) const { return FormatShortest(value, m_sep); }
    std::string Program() const { return std::string(ProgramName) + " " + m_version; }

    void Section(TDesignReportContent& content, const char* heading, TReportSection::TStart start) {
        content.Sections.push_back({heading, start, {}});
        m_blocks = &content.Sections.back().Blocks;
    }
    void Add(TReportBlock block) { m_blocks->push_back(std::move(block)); }
    void Subheading(std::string text) { Add(TReportSubheading{std::move(text)}); }
    void Para(std::string text) { Add(TReportText{std::move(text)}); }
    void Formula(std::string text) { Add(TReportText{std::move(text), TReportTextStyle::Formula}); }

    // A small table of values: one row per quantity, one column per axis or case.
    void ValueTable(std::string caption, TRow header, std::vector<TRow> rows) {
        TReportTable t;
        t.Caption = std::move(caption);
        t.Align.assign(header.size(), TReportAlign::Right);
        t.Align[0] = TReportAlign::Left;
        t.Header = std::move(header);
        t.Rows = std::move(rows);
        t.FullWidth = false;
        Add(std::move(t));
    }
    static TRow QuantityHeader() { return {"Quantity", "Value", "Unit"}; }

    static TRow CaseHeader(const std::string& first) {
        TRow h{first};
        for (TWindCaseId c : AllWindCases)
            h.push_back(std::string("Wind ") + CaseName(c));
        h.push_back("Unit");
        return h;
    }
    template <class F> static TRow CaseRow(std::string name, F value, std::string unit) {
        TRow row{std::move(name)};
        for (TWindCaseId c : AllWindCases)
            row.push_back(value(c));
        row.push_back(std::move(unit));
        return row;
    }
    template <class F> static TRow AxisRow(std::string name, F value, std::string unit) {
        return {std::move(name), value(TAxisId::X1), value(TAxisId::X2), std::move(unit)};
    }
    static TRow AxisHeader(const std::string& first) {
        return {first, "Axis X1", "Axis X2", "Unit"};
    }

    std::string WzFactor(TWindCaseId c) const {
        const auto f = AlongWindLoadFactor(m_r, c);
        return f ? S(*f) : "1 (none)";
    }

    // A table of chosen columns of a result sheet, its rows as the sheet shows them.
    TReportTable SheetColumns(std::string caption, TSheetId sheet, const std::vector<int>& columns,
                              bool withTotal) const {
        const TSheetTable cells = BuildSheetTable(m_calculation, sheet);
        TReportTable t;
        t.Caption = std::move(caption);
        for (int c : columns)
            t.Header.push_back(HeaderText(cells[0][c]));
        t.Align.assign(columns.size(), TReportAlign::Right);
        t.Align[0] = TReportAlign::Left;
        const std::size_t last = withTotal ? cells.size() : cells.size() - 1;
        for (std::size_t row = 1; row < last; ++row) {
            TRow r;
            for (int c : columns)
                r.push_back(cells[row][c]);
            t.Rows.push_back(std::move(r));
        }
        t.LastRowIsTotal = withTotal;
        return t;
    }

    // The larger across-wind base moment of the axis across a case's wind,
    // which bounds its along-wind moment, and the case it comes from.
    std::pair<TWindCaseId, double> BoundingMoment(TWindCaseId c) const {
        const TWindCaseId plus =
            AxisOf(c) == TAxisId::X1 ? TWindCaseId::PlusX2 : TWindCaseId::PlusX1;
        const TWindCaseId minus =
            AxisOf(c) == TAxisId::X1 ? TWindCaseId::MinusX2 : TWindCaseId::MinusX1;
        const double mPlus = m_r.Case(plus).Mx, mMinus = m_r.Case(minus).Mx;
        return mPlus > mMinus ? std::pair{plus, mPlus} : std::pair{minus, mMinus};
    }

    // Where a case's factor on Wz comes from, with its numbers.
    std::string FactorSentence(TWindCaseId c) const {
        const std::string wind = std::string("wind ") + CaseName(c);
        const std::string before = "Wz before modification = Qz · Sqz · b(z) · Cf (section 2.6). ";
        if (!AlongWindModificationApplies(m_r))
            return before + "The modification of section 2.8 does not apply: the factor is 1 "
                            "and the design Wz and Fz are those before modification.";
        const auto [from, m] = BoundingMoment(c);
        const double my = std::fabs(m_r.Case(c).My);
        const std::string ratio = "the larger across-wind base moment of the other axis, Mx of "
                                  "wind " +
                                  std::string(CaseName(from)) + " = " + FG(m, 3) +
                                  " kN·m, divided by the along-wind base moment My of " + wind +
                                  " = " + FG(my, 3) + " kN·m";
        if (const auto factor = AlongWindLoadFactor(m_r, c))
            return before + "The factor " + F(*factor, 3) + " is " + ratio +
                   " (section 2.8). Design Wz = factor × Wz before modification; the design "
                   "storey forces Fz are lumped from the design Wz.";
        return before + "The factor is 1: " + ratio + ", is " + F(CheckedRatio(m, my), 3) +
               ", not above 1 (section 2.8). The design Wz and Fz are those before "
               "modification.";
    }

    // A case's along-wind loads: Wz as the formula of section 2.6 gives it,
    // the factor of section 2.8, then the design Wz and Fz as its sheet shows
    // them, with the sheet's total.
    TReportTable AlongWindTable(std::string caption, TSheetId sheet) const {
        const TWindCaseId c = SheetCase(sheet);
        const TWindCase& wc = m_r.Case(c);
        const TSheetTable cells = BuildSheetTable(m_calculation, sheet);
        const std::optional<double> factor = AlongWindLoadFactor(m_r, c);
        const double f = factor.value_or(1.0);
        const std::string factorText = factor ? F(*factor, 3) : "1";
        TReportTable t;
        t.Caption = std::move(caption);
        t.Header = {"Level",         "Z (m)",
                    "Ze (m)",        "Qz (kPa)",
                    "Sqz",           "Wz before modification (kN/m)",
                    "Factor",        "Design Wz (kN/m)",
                    "Design Fz (kN)"};
        t.Align.assign(t.Header.size(), TReportAlign::Right);
        t.Align[0] = TReportAlign::Left;
        const int lastRow = m_r.Input.StoreyCount + 2;
        for (int row = 1; row <= lastRow; ++row) {
            const TRow& s = cells[static_cast<std::size_t>(row)];
            t.Rows.push_back({s[GridLabelColumn], s[GridZColumn], s[GridZeColumn], s[7], s[8],
                              F(wc.Wz[row] / f, 3), factorText, s[9], s[10]});
        }
        const TRow& total = cells[static_cast<std::size_t>(lastRow + 1)];
        t.Rows.push_back({total[GridLabelColumn], "", "", "", "", "", "", "", total[10]});
        t.LastRowIsTotal = true;
        return t;
    }

    // ---- Title page ----
    int RedLineCount() const {
        int red = 0;
        for (const TCheckLogLine& line : m_calculation.CheckLog)
            red += line.Colour == TLogColour::Red;
        return red;
    }

    void TitlePage(const TDesignReportContent& content) {
        Add(TReportTitle{ReportTitle, std::string("Along-wind, across-wind and torsional wind "
                                                  "loads and the peak acceleration of a tall "
                                                  "building by the ") +
                                          CodeEdition + "."});
        if (!content.Warning.empty())
            Add(TReportText{content.Warning, TReportTextStyle::Emphasis, TLogColour::Red});

        TReportTable block;
        block.Header = {"Title block", ""};
        block.Align = {TReportAlign::Left, TReportAlign::Left};
        block.ColumnShares = {0.25, 0.75};
        const TProjectInfo project = m_project.value_or(TProjectInfo{});
        for (const TProjectField& field : ProjectFields) {
            // A long value wraps onto rows of its own rather than run out of its cell.
            const std::vector<std::string> lines = WrappedAtWords(project.*field.Member);
            for (std::size_t i = 0; i < lines.size(); ++i)
                block.Rows.push_back({i == 0 ? std::string(field.Label) : "", lines[i]});
        }
        const std::string file = ReportedBuildingFile(m_calculation);
        block.Rows.push_back({"Building file", file.empty() ? "(not saved)" : file});
        block.Rows.push_back({"Report made", m_date});
        block.Rows.push_back({"Program", Program()});
        Add(std::move(block));

        // Names from the title block; signatures and dates by hand.
        TReportTable signOff;
        signOff.Header = {"Sign-off", "Name", "Signature", "Date"};
        signOff.Align.assign(4, TReportAlign::Left);
        signOff.ColumnShares = {0.16, 0.34, 0.34, 0.16};
        for (const auto& [role, name] :
             {std::pair{"Prepared", &project.Engineer}, std::pair{"Checked", &project.Checker},
              std::pair{"Approved", &project.Approver}})
            for (TRow& row : WrappedRow({role, *name, "", ""}, {12, 36, 36, 12}))
                signOff.Rows.push_back(std::move(row));
        Add(std::move(signOff));

        // The history as the building file holds it; without one, a row to
        // fill in by hand.
        TReportTable history;
        history.Caption = "Revision history";
        for (const TRevisionField& field : RevisionFields)
            history.Header.push_back(field.Label);
        history.Align.assign(history.Header.size(), TReportAlign::Left);
        history.ColumnShares = {0.08, 0.14, 0.62, 0.16};
        for (const TRevision& revision : project.Revisions) {
            TRow cells;
            for (const TRevisionField& field : RevisionFields)
                cells.push_back(revision.*field.Member);
            for (TRow& row : WrappedRow(cells, {6, 12, 64, 14}))
                history.Rows.push_back(std::move(row));
        }
        if (history.Rows.empty())
            history.Rows.push_back(TRow(history.Header.size()));
        Add(std::move(history));

        Subheading("Summary");
        // What makes the report unfit for design comes before any value.
        if (!content.Warning.empty())
            Add(TReportText{"The Check log's red lines (section 3):", TReportTextStyle::Emphasis,
                            TLogColour::Red});
        for (const TCheckLogLine& line : m_calculation.CheckLog)
            if (line.Colour == TLogColour::Red)
                Add(TReportText{Trimmed(line.Text), TReportTextStyle::Body, TLogColour::Red});
        const auto peak = PeakCase(m_r);
        std::vector<TRow> rows;
        rows.push_back({"Storeys N", F(m_r.Input.StoreyCount, 0), ""});
        rows.push_back({"Roof level H", F(m_r.Input.H, 3), "m"});
        for (TWindCaseId c : AllWindCases)
            rows.push_back(
                {std::string("Base shear, wind ") + CaseName(c), FG(m_r.Case(c).FzTotal, 3), "kN"});
        for (TWindCaseId c : AllWindCases)
            rows.push_back({std::string("Base moment Σ Z · Fz, wind ") + CaseName(c),
                            FG(BaseMoment(c), 1), "kN·m"});
        rows.push_back({"Storey torques, total", FG(m_r.Torsion.TTotal, 1), "kN·m"});
        rows.push_back(
            {"Peak acceleration" + (peak ? std::string(" (") + PeakDirectionName(*peak) + ")" : ""),
             F(m_r.PeakAz, 3), "m/s²"});
        ValueTable("", QuantityHeader(), std::move(rows));
        const int red = RedLineCount();
        Add(TReportText{red == 0 ? std::string("Applicability: every limit of the method checked "
                                               "is satisfied (section 3).")
                                 : "Applicability: " + F(red, 0) +
                                       " line(s) of the checks are in red: the limits they name "
                                       "are exceeded (section 3).",
                        TReportTextStyle::Emphasis,
                        red == 0 ? TLogColour::Green : TLogColour::Red});

        Add(TReportContents{});
    }

    // ---- Inputs ----
    // Every input as it was calculated, in the order a building is described.
    void Inputs() {
        TReportTable t;
        t.Caption = "Table 1.1 Building data";
        t.Header = {"Quantity", "Symbol", "Value", "Unit"};
        t.Align = {TReportAlign::Left, TReportAlign::Centre, TReportAlign::Right,
                   TReportAlign::Left};
        t.ColumnShares = {0.6, 0.1, 0.18, 0.12};
        for (TInputId input : DescribedInputs) {
            const TInputDescription& d = Describe(input);
            t.Rows.push_back(
                {d.Quantity + NotUsed(input), d.Symbol, InputValue(input), UnitText(d)});
        }
        Add(std::move(t));

        KeyPlan();

        Para("Storeys: Ground first, the floors 1 to N, the Roof last. The floor height is that "
             "from a level to the next one up; Z is the level above ground and Ze its effective "
             "height (section 2.1).");
        Add(SheetColumns("Table 1.2 Storey table", TSheetId::PlusX1,
                         {GridLabelColumn, GridFloorHeightColumn, GridBreadthColumn,
                          GridDepthColumn, GridZColumn, GridZeColumn},
                         false));
    }

    // The convention of the wind directions, in words and as a figure: the
    // bearing each case's wind comes from decides its Sθ.
    void KeyPlan() {
        const TDesignInput& in = m_r.Input;
        const bool circular = in.BuildingShape == ShapeCircular;
        Para("Wind directions (Figure 1.1, the plan seen from above with North up): θ = " +
             Shortest(in.Theta) +
             " degrees is the compass bearing, clockwise from North, from which the wind of "
             "case +X1 comes; the wind of +X2 comes from θ − 90, of −X1 from θ + 180 and of −X2 "
             "from θ + 90 degrees, each brought into 0 to 360. A case's wind blows along its "
             "axis in the sense its name gives (+X1 along +X1), so +X1 points to the bearing "
             "θ + 180 and +X2 to θ + 90. B is the plan's width along X2, across the wind of "
             "axis X1; D its depth along X1. Each case's directional factor Sθ is read from "
             "Table 2.1 at the bearing its wind comes from (section 2.3)" +
             (circular ? "; a circular building takes Sθ = 1 in every direction." : "."));
        TReportKeyPlan plan;
        plan.X1Bearing = CaseDirection(in.Theta + 180, TWindCaseId::PlusX1);
        plan.AlongX1 = circular ? in.B : in.D;
        plan.AlongX2 = in.B;
        plan.Outline = circular                         ? TPlanOutline::Circle
                       : in.CornerType == CornerRounded ? TPlanOutline::RoundedRectangle
                                                        : TPlanOutline::Rectangle;
        plan.CornerRadius = plan.Outline == TPlanOutline::RoundedRectangle ? in.CornerR : 0;
        plan.AlongX1Label =
            circular ? "diameter B = " + Shortest(in.B) + " m" : "D = " + Shortest(in.D) + " m";
        plan.AlongX2Label = circular ? "" : "B = " + Shortest(in.B) + " m";
        plan.ThetaLabel = "θ = " + Shortest(in.Theta) + "°";
        for (TWindCaseId c : AllWindCases) {
            const TWindCase& wc = m_r.Case(c);
            plan.Winds.push_back({wc.Direction, std::string("Wind ") + CaseName(c),
                                  "from " + Shortest(std::round(wc.Direction * 1e6) / 1e6) +
                                      "°, Sθ = " + F(wc.STheta, 4)});
        }
        std::string outline;
        if (in.BuildingShape == ShapeIrregular)
            outline = " The irregular plan is drawn as its B × D envelope.";
        else if (!circular && in.CornerType == CornerCutOuts)
            outline = " The corner cut-outs (w = " + Shortest(in.CornerW) +
                      " m, θc = " + Shortest(in.CornerTheta) + "°) are not drawn.";
        plan.Caption = "Figure 1.1 Key plan: North, θ, the axes X1 and X2 and the four wind "
                       "cases, each arrow coming from the bearing of its wind, with its Sθ "
                       "(Table 2.1). The plan is drawn to scale from the overall B and D." +
                       outline;
        Add(std::move(plan));
    }

    // Every field is listed, the corner dimensions too: a checker sees what
    // was typed even where the corner type leaves it unused.
    std::string NotUsed(TInputId input) const {
        if (input.IsChoice)
            return {};
        const int corner = m_r.Input.CornerType;
        switch (input.Field) {
        case TField::CornerW:
        case TField::CornerTheta:
            return corner == CornerCutOuts ? "" : " (not used)";
        case TField::CornerR:
            return corner == CornerRounded ? "" : " (not used)";
        default:
            return {};
        }
    }

    // The value calculated with: a list's chosen item, the storey count and
    // the roof level as the calculation counted and computed them, every other
    // number in its shortest form.
    std::string InputValue(TInputId input) const {
        const TDesignInput& in = m_r.Input;
        if (input.IsChoice)
            return ChoiceItemText(input.Choice,
                                  m_calculation.Inputs.Choices[static_cast<int>(input.Choice)]);
        switch (input.Field) {
        case TField::StoreyCount:
            return F(in.StoreyCount, 0);
        case TField::Breadth:
            return Shortest(in.B);
        case TField::Depth:
            return Shortest(in.D);
        case TField::Height:
            return F(in.H, 3);
        case TField::HeightOfReduction:
            return Shortest(in.HeightOfReduction);
        case TField::Hb:
            return Shortest(in.Hb);
        case TField::TopographicMultiplier:
            return Shortest(in.St);
        case TField::Mh:
            return Shortest(in.Mh);
        case TField::WindDirection:
            return Shortest(in.Theta);
        case TField::Nx:
            return Shortest(in.Nx);
        case TField::Ny:
            return Shortest(in.Ny);
        case TField::CornerW:
            return Shortest(in.CornerW);
        case TField::CornerTheta:
            return Shortest(in.CornerTheta);
        case TField::CornerR:
            return Shortest(in.CornerR);
        }
        return {};
    }

    // ---- Method ----
    void Method() {
        const TDesignInput& in = m_r.Input;
        const int lastRow = in.StoreyCount + 2;
        const int sample = SampleRow();
        const std::string at = "(" + StoreyRowLabel(sample, in.StoreyCount) + ")";
        Para("Intermediate values are given to five significant figures, each table reading "
             "with the two rows it lies between, and each formula once with its numbers for a "
             "sample: level " +
             StoreyRowLabel(sample, in.StoreyCount) + ", the Roof or each axis or case.");

        Subheading("2.1 Levels and effective heights");
        Formula("Z(i) = Z(i−1) + h(i−1),  Z(Ground) = 0;   H = Z(Roof)");
        Formula("Ze = max(Z − Hr, 0.25 Z)   (reduction for sheltering, Appendix A2)");
        Formula("Ze(Roof) = max(" + S(in.H) + " − " + S(in.HeightOfReduction) + ", 0.25 × " +
                S(in.H) + ") = " + S(m_r.Ze) + " m");
        ValueTable("", QuantityHeader(),
                   {{"Roof level H", S(in.H), "m"},
                    {"Effective height of the building Ze", S(m_r.Ze), "m"}});

        Subheading("2.2 Damping ratios");
        Para("From the structure type and the slenderness, by Tables C2-1 and C2-2 in Appendix "
             "C2: ξx from H/D, ξy from H/B, interpolated between the rows the slenderness lies "
             "between.");
        const double hd = CheckedRatio(in.H, in.D), hb = CheckedRatio(in.H, in.B);
        Formula(Reading("ξx", "H/D", DampingReading(in.StructureType, hd, false)));
        Formula(Reading("ξy", "H/B", DampingReading(in.StructureType, hb, false)));
        Formula(Reading("ξa,x", "H/D", DampingReading(in.StructureType, hd, true)));
        Formula(Reading("ξa,y", "H/B", DampingReading(in.StructureType, hb, true)));
        ValueTable("", AxisHeader("Quantity"),
                   {{"Slenderness H/D, H/B", S(hd), S(hb), ""},
                    {"Damping ratio for loads ξ", S(m_r.XiX), S(m_r.XiY), ""},
                    {"Damping ratio for accelerations ξa", S(m_r.XiAccX), S(m_r.XiAccY), ""}});

        Subheading("2.3 Reference and design pressures");
        Formula("Qo,z = 3.7 (Ze / 500)^0.16 kPa for Ze > 2.5 m, 1.585 kPa below (Table 3-1)");
        Formula("Qz = Qo,z · St · Sθ   (St: Appendix A3; Sθ: directional factor at the case's "
                "wind direction, Table 2.1)");
        const double zeRoof = m_r.Profile.Ze[lastRow];
        if (zeRoof > 2.5)
            Formula("Qo,z(Roof) = 3.7 × (" + S(zeRoof) +
                    " / 500)^0.16 = " + S(m_r.Profile.Qoz[lastRow]) + " kPa");
        for (TWindCaseId c : AllWindCases)
            Formula(Reading(std::string("Sθ(") + CaseName(c) + ")", "direction",
                            SThetaReading(in.BuildingShape, m_r.Case(c).Direction)));
        Formula("Qz(Roof, +X1) = " + S(m_r.Profile.Qoz[lastRow]) + " × " + S(in.St) + " × " +
                S(m_r.Case(TWindCaseId::PlusX1).STheta) + " = " +
                S(m_r.Case(TWindCaseId::PlusX1).Qz[lastRow]) + " kPa");
        {
            std::vector<TRow> rows;
            for (const auto& [direction, factor] : SThetaTableRows())
                rows.push_back({F(direction, 0), F(factor, 2)});
            rows.push_back({"360", F(SThetaTableRows().front().second, 2)});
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
            Add(std::move(t));
        }
        ValueTable(
            "", CaseHeader("Quantity"),
            {CaseRow(
                 "Wind direction", [&](TWindCaseId c) { return S(m_r.Case(c).Direction); },
                 "degrees"),
             CaseRow(
                 "Directional factor Sθ", [&](TWindCaseId c) { return S(m_r.Case(c).STheta); }, ""),
             CaseRow(
                 "Qz at the roof, Qh", [&](TWindCaseId c) { return S(m_r.Case(c).Qh); }, "kPa")});

        Subheading("2.4 Size and dynamic factor");
        Para("Axis X1 takes b = B across and d = D along the wind, n = Nx, ξ = ξx; axis X2 takes "
             "b = D, d = B, n = Ny, ξ = ξy.");
        Formula("L0.5p = b for H > 50 m, else H/1.5 + 2b");
        Formula("Ss = exp(0.17 − 0.07 L0.5p^0.32) (zone Other); max(1, 1.5 − ln L0.5p / 5.4) "
                "(Corner); max(1, 1.3 − ln L0.5p / 9) (Edge)");
        Formula("Sq,h = 0.5 + √( 0.25 / (n² H √b ξ) + (Ss − 0.5)² )");
        Formula("Sq,z = Sq,h − 1.2 (Sq,h − (10/H)^0.14)(1 − Z/H) for H > 50 m, else 1.1 Ss");
        for (TAxisId a : {TAxisId::X1, TAxisId::X2}) {
            const TWindAxis& ax = m_r.Axis(a);
            const bool x1 = a == TAxisId::X1;
            const double b = x1 ? in.B : in.D;
            const double n = x1 ? in.Nx : in.Ny;
            const double xi = x1 ? m_r.XiX : m_r.XiY;
            const std::string axis = x1 ? "(axis X1)" : "(axis X2)";
            Formula("Ss " + axis + " = " + SizeFactorSubstituted(ax.L05p) + " = " + S(ax.Ss));
            Formula("Sq,h " + axis + " = 0.5 + √(0.25 / (" + S(n) + "² × " + S(in.H) + " × √" +
                    S(b) + " × " + S(xi) + ") + (" + S(ax.Ss) + " − 0.5)²) = " + S(ax.Sqh));
        }
        if (in.H > 50)
            Formula("Sq,z" + at + " (axis X1) = " + S(m_r.Axis(TAxisId::X1).Sqh) + " − 1.2 × (" +
                    S(m_r.Axis(TAxisId::X1).Sqh) + " − (10 / " + S(in.H) + ")^0.14) × (1 − " +
                    S(m_r.Profile.Z[sample]) + " / " + S(in.H) +
                    ") = " + S(m_r.Axis(TAxisId::X1).Sqz[sample]));
        ValueTable("", AxisHeader("Quantity"),
                   {AxisRow(
                        "L0.5p", [&](TAxisId a) { return S(m_r.Axis(a).L05p); }, "m"),
                    AxisRow(
                        "Size factor Ss", [&](TAxisId a) { return S(m_r.Axis(a).Ss); }, ""),
                    AxisRow(
                        "Size and dynamic factor at the top Sq,h",
                        [&](TAxisId a) { return S(m_r.Axis(a).Sqh); }, "")});

        Subheading("2.5 Force coefficient");
        Formula("Cf = [1.1 + 0.055 h / exp( |ln(0.6 (b/d)(1 − 0.011 h))|^(1.7 − 0.0013 h²) )] · "
                "Cc,   h = min(Ze/d, 12)");
        Para("Cc allows for the corners: 1 for square corners; cut-outs and rounded corners "
             "reduce it with w/b and θc or r/b.");
        ValueTable("", AxisHeader("Quantity"),
                   {{"b/d", S(CheckedRatio(in.B, in.D)), S(CheckedRatio(in.D, in.B)), ""},
                    {"h = min(Ze/d, 12)", S(std::min(CheckedRatio(m_r.Ze, in.D), 12.0)),
                     S(std::min(CheckedRatio(m_r.Ze, in.B), 12.0)), ""},
                    AxisRow(
                        "Force coefficient Cf", [&](TAxisId a) { return S(m_r.Axis(a).Cf); }, "")});

        Subheading("2.6 Along-wind load per unit height and storey forces");
        Formula("Wz = Qz · Sq,z · b(z) · Cf   (kN/m; b(z) the storey's breadth across the wind)");
        Formula("Fz(i) = ½ Wz(i−1) h(i−1) + ½ Wz(i) h(i)");
        Para("The storey forces are lumped from the load per unit height: half of each storey's "
             "load, taken at its lower level over its floor height, goes to each of its two "
             "levels. Ground receives half of the lowest storey, the Roof half of the top "
             "storey.");
        {
            const TWindCase& wc = m_r.Case(TWindCaseId::PlusX1);
            const TWindAxis& ax = m_r.Axis(TAxisId::X1);
            const double f = AlongWindLoadFactor(m_r, TWindCaseId::PlusX1).value_or(1.0);
            Formula("Wz" + at + " (+X1, before modification) = " + S(wc.Qz[sample]) + " × " +
                    S(ax.Sqz[sample]) + " × " + S(m_r.Profile.B[sample]) + " × " + S(ax.Cf) +
                    " = " + S(wc.Wz[sample] / f) + " kN/m;  design Wz = " + S(f) + " × " +
                    S(wc.Wz[sample] / f) + " = " + S(wc.Wz[sample]) + " kN/m (section 2.8)");
            const TRowArray& h = m_r.Profile.FloorHeight;
            std::string fz = "Fz" + at + " (+X1, design) = ";
            if (sample > 1)
                fz += "½ × " + S(wc.Wz[sample - 1]) + " × " + S(h[sample - 1]);
            if (sample > 1 && sample < lastRow)
                fz += " + ";
            if (sample < lastRow)
                fz += "½ × " + S(wc.Wz[sample]) + " × " + S(h[sample]);
            Formula(fz + " = " + S(wc.Fz[sample]) + " kN");
        }

        Subheading("2.7 Across-wind base moments");
        Formula("Iv,h = 0.087 (Ze/500)^−0.11;   gy = √(2 ln(1800 n));   V = √(2 · 1.4 · Qh / ρ),  "
                "ρ = 0.0012 t/m³");
        Formula("Mx = ρ (gy / 1.4) / (√ξ n^1.3 (BD)b^0.15) · (0.215 V / (1 + 3.7 Iv,h))^3.3 · Hb² "
                "/ 3");
        Formula("My = Σ Ze(i) · Fz(i)   (the moment about the effective heights of the storey "
                "forces before modification, used for the modification of section 2.8; the "
                "design base moment about Ground is in section 4.5)");
        Para("Wind along X1 excites the mode across it: n = Ny, ξ = ξy; wind along X2: n = Nx, "
             "ξ = ξx. (BD)b is the mean plan area of the upper third of the storeys.");
        for (TWindCaseId c : AllWindCases) {
            const TWindCase& wc = m_r.Case(c);
            const bool x1 = AxisOf(c) == TAxisId::X1;
            const double v = std::sqrt(2 * m_r.PressureFactor * wc.Qh / m_r.AirDensity);
            Formula(std::string("Mx(") + CaseName(c) + ") = " + S(m_r.AirDensity) + " × (" +
                    S(m_r.Axis(AxisOf(c)).Gry) + " / 1.4) / (√" + S(x1 ? m_r.XiY : m_r.XiX) +
                    " × " + S(AcrossWindFrequency(in, c)) + "^1.3 × " + S(m_r.BDb) +
                    "^0.15) × (0.215 × " + S(v) + " / (1 + 3.7 × " + S(m_r.Ivh) + "))^3.3 × " +
                    S(in.Hb) + "² / 3 = " + S(wc.Mx) + " kN·m,  V = √(2 × 1.4 × " + S(wc.Qh) +
                    " / " + Shortest(m_r.AirDensity) + ") = " + S(v) + " m/s");
        }
        ValueTable("", QuantityHeader(),
                   {{"Turbulence intensity Iv,h", S(m_r.Ivh), ""}, {"(BD)b", S(m_r.BDb), "m²"}});
        ValueTable(
            "", CaseHeader("Quantity"),
            {CaseRow(
                 "Peak factor gy", [&](TWindCaseId c) { return S(m_r.Axis(AxisOf(c)).Gry); }, ""),
             CaseRow(
                 "Across-wind base moment Mx", [&](TWindCaseId c) { return S(m_r.Case(c).Mx); },
                 "kN·m"),
             CaseRow(
                 "Moment about the effective heights My",
                 [&](TWindCaseId c) { return S(m_r.Case(c).My); }, "kN·m")});

        Subheading("2.8 Modification of the along-wind loads");
        Para(AlongWindModificationApplies(m_r)
                 ? "Applies (H ≥ 100 m, H/min(B, D) ≥ 5, Ny ≤ 0.5 Hz or Nx ≤ 0.5 Hz): each "
                   "case's Wz is multiplied by the larger across-wind base moment of the other "
                   "axis divided by its own along-wind base moment, where that ratio exceeds 1; "
                   "Fz follow from the modified Wz."
                 : "Does not apply: H < 100 m, H/min(B, D) < 5, Ny > 0.5 Hz and Nx > 0.5 Hz.");
        ValueTable(
            "", CaseHeader("Quantity"),
            {CaseRow(
                 "Factor on Wz", [&](TWindCaseId c) { return WzFactor(c); }, ""),
             CaseRow(
                 "Base shear Σ Fz", [&](TWindCaseId c) { return S(m_r.Case(c).FzTotal); }, "kN")});

        Subheading("2.9 Torsion");
        Formula("e1 = ce(b/d) · b,  e2 = ce(d/b) · d;  ce = 0.05 up to 1, rising linearly to 0.2 "
                "at 6");
        Formula("ΔTz = max over the four cases of e · Wz;   T(i) lumped from ΔTz as Fz from Wz");
        Para(TorsionUsesDesignWz());
        ValueTable("", QuantityHeader(),
                   {{"Storey torques, total Σ T", S(m_r.Torsion.TTotal), "kN·m"}});

        Subheading("2.10 Peak acceleration");
        Formula("Az = ρ gy / (√ξa n^1.3 (BD)b^0.15) · (0.215 V / (1 + 3.7 Iv,h))^3.3 · Hb / (3 Mh) "
                "· (2 + k)/3,  k = 1.5");
        Formula("V = √(2 · fR · Qh / ρ),  fR = 0.25 (1 year) or 0.55 (10 years)");
        for (TWindCaseId c : AllWindCases) {
            const TWindCase& wc = m_r.Case(c);
            const bool x1 = AxisOf(c) == TAxisId::X1;
            const double v = std::sqrt(2 * m_r.ReturnPeriodFactor * wc.Qh / m_r.AirDensity);
            Formula(std::string("Az(") + CaseName(c) + ") = " + S(m_r.AirDensity) + " × " +
                    S(m_r.Axis(AxisOf(c)).Gry) + " / (√" + S(x1 ? m_r.XiAccY : m_r.XiAccX) + " × " +
                    S(AcrossWindFrequency(in, c)) + "^1.3 × " + S(m_r.BDb) + "^0.15) × (0.215 × " +
                    S(v) + " / (1 + 3.7 × " + S(m_r.Ivh) + "))^3.3 × " + S(in.Hb) + " / (3 × " +
                    S(in.Mh) + ") × (2 + " + S(m_r.ModeExponent) + ") / 3 = " + S(wc.Az) +
                    " m/s²,  V = √(2 × " + S(m_r.ReturnPeriodFactor) + " × " + S(wc.Qh) + " / " +
                    Shortest(m_r.AirDensity) + ") = " + S(v) + " m/s");
        }
        ValueTable(
            "", CaseHeader("Quantity"),
            {CaseRow(
                 "Frequency of the excited mode n",
                 [&](TWindCaseId c) { return S(AcrossWindFrequency(in, c)); }, "Hz"),
             CaseRow(
                 "Acceleration Az", [&](TWindCaseId c) { return S(m_r.Case(c).Az); }, "m/s²")});
        Para("The limits for occupant comfort are read from Figure 2-6 (section 4.4).");
    }

    // The level whose numbers the formulas show: a third of the way up.
    int SampleRow() const {
        const int lastRow = m_r.Input.StoreyCount + 2;
        return std::max(2, std::min(lastRow - 1, 1 + lastRow / 3));
    }

    std::string SizeFactorSubstituted(double l05p) const {
        switch (m_r.Input.ZoneType) {
        case ZoneCorner:
            return "max(1, 1.5 − ln " + S(l05p) + " / 5.4)";
        case ZoneEdge:
            return "max(1, 1.3 − ln " + S(l05p) + " / 9)";
        default:
            return "exp(0.17 − 0.07 × " + S(l05p) + "^0.32)";
        }
    }

    // "ξx = 0.015 + (6.2917 − 6) × (0.013 − 0.015) / (7 − 6) = 0.014417 (H/D between the
    // rows 6 and 7)": a table reading with the rows it was read between.
    std::string Reading(const std::string& name, const std::string& argument,
                        const TTableReading& r) const {
        if (r.X0 == r.X1)
            return name + " = " + S(r.Y) + "   (" + argument + " = " + S(r.X) +
                   ": the table's row " + Shortest(r.X0) + ")";
        // The table's own values as the table prints them.
        auto t = [this](double v) { return Shortest(v); };
        return name + " = " + t(r.Y0) + " + (" + S(r.X) + " − " + t(r.X0) + ") × (" + t(r.Y1) +
               " − " + t(r.Y0) + ") / (" + t(r.X1) + " − " + t(r.X0) + ") = " + S(r.Y) + "   (" +
               argument + " = " + S(r.X) + " between the rows " + t(r.X0) + " and " + t(r.X1) + ")";
    }

    // ---- Checks ----
    void Checks() {
        Para("Green: a limit of the method that is satisfied. Red: a limit that is exceeded, with "
             "what to do. Other lines give the values checked.");
        Para("Each direction block is written for the wind along its axis: B is the building's "
             "width across that wind and D its depth along it, and the frequency is that of the "
             "mode across the wind (Ny for direction X1, Nx for direction X2). The block of "
             "direction X2 therefore shows the D of Table 1.1 as B and its B as D.");
        TReportCheckLog log;
        for (const TCheckLogLine& line : m_calculation.CheckLog)
            log.Lines.push_back(
                {line.Colour, line.Bold, GroupedThousands(Trimmed(line.Text), m_sep)});
        Add(std::move(log));
    }

    // ---- Results ----
    void Results() {
        int number = 1;
        for (TSheetId sheet :
             {TSheetId::PlusX1, TSheetId::PlusX2, TSheetId::MinusX1, TSheetId::MinusX2}) {
            const std::string n = F(number, 0);
            const std::string wind = CaseName(SheetCase(sheet));
            Subheading("4.1." + n + " Along-wind loads, wind " + wind);
            Para(FactorSentence(SheetCase(sheet)));
            Add(AlongWindTable("Table 4." + n + " Along-wind loads, wind " + wind, sheet));
            ++number;
        }

        Subheading("4.2 Base shears and base moments");
        ValueTable(
            "Table 4.5 Base shears and moments", CaseHeader("Quantity"),
            {CaseRow(
                 "Base shear Σ Fz", [&](TWindCaseId c) { return FG(m_r.Case(c).FzTotal, 3); },
                 "kN"),
             CaseRow(
                 "Design base moment Σ Z · Fz", [&](TWindCaseId c) { return FG(BaseMoment(c), 1); },
                 "kN·m"),
             CaseRow(
                 "Moment about the effective heights My (before modification)",
                 [&](TWindCaseId c) { return FG(m_r.Case(c).My, 1); }, "kN·m"),
             CaseRow(
                 "Across-wind base moment Mx", [&](TWindCaseId c) { return FG(m_r.Case(c).Mx, 1); },
                 "kN·m"),
             CaseRow(
                 "Modification factor on Wz", [&](TWindCaseId c) { return WzFactor(c); }, "")});
        Para("The base shears and the design base moments about Ground come from the design "
             "storey forces, after any modification (section 4.5 gives them at every level). "
             "My is the moment of the storey forces before modification about the effective "
             "heights Ze, the lever arm the modification of section 2.8 uses; it is not the "
             "moment for the foundation.");

        Subheading("4.3 Torsion");
        Para(TorsionUsesDesignWz());
        Add(TorsionTable());

        Subheading("4.4 Peak acceleration");
        // The peak view's lines, its number in the report's one style.
        const auto peak = PeakCase(m_r);
        Para("Return period, R = " + m_calculation.Lists.ReturnPeriod + " year(s)");
        Para("Peak acceleration Az = " + S(m_r.PeakAz) + " m/s²" +
             (peak ? std::string(", in direction ") + PeakDirectionName(*peak) + ", frequency " +
                         (AxisOf(*peak) == TAxisId::X1 ? "Ny" : "Nx") + " = " +
                         S(AcrossWindFrequency(m_r.Input, *peak)) + " Hz"
                   : std::string()));
        Para("Please check the peak acceleration limits according to Figure 2-6.");
        Add(TReportComfort{});

        Subheading("4.5 Storey shears and overturning moments");
        Para("From the design storey forces Fz of Tables 4.1 to 4.4: the storey shear V at a "
             "level is the sum of the forces at and above it, the overturning moment M about it "
             "the sum of each force above times its height above the level (lever arm Z). At "
             "Ground they are the base shear and the design base moment Σ Z · Fz.");
        Add(StoreyActionsTable());
    }

    double BaseMoment(TWindCaseId c) const { return StoreyShearsAndMoments(m_r, c).Moment[1]; }

    TReportTable StoreyActionsTable() const {
        TReportTable t;
        t.Caption = "Table 4.7 Storey shears and overturning moments";
        t.Header = {"Level", "Z (m)"};
        std::array<TStoreyActions, 4> actions;
        for (TWindCaseId c : AllWindCases) {
            actions[static_cast<std::size_t>(c)] = StoreyShearsAndMoments(m_r, c);
            t.Header.push_back(std::string("V ") + CaseName(c) + " (kN)");
            t.Header.push_back(std::string("M ") + CaseName(c) + " (kN·m)");
        }
        t.Align.assign(t.Header.size(), TReportAlign::Right);
        t.Align[0] = TReportAlign::Left;
        const int n = m_r.Input.StoreyCount;
        for (int row = 1; row <= n + 2; ++row) {
            TRow cells{StoreyRowLabel(row, n), F(m_r.Profile.Z[row], 3)};
            for (const TStoreyActions& a : actions) {
                cells.push_back(FG(a.Shear[row], 3));
                cells.push_back(FG(a.Moment[row], 1));
            }
            t.Rows.push_back(std::move(cells));
        }
        return t;
    }

    // The torsion sheet's columns, its storey torques T, moments, in the
    // report's style for moments: grouped thousands, to the sheet's decimals.
    TReportTable TorsionTable() const {
        TReportTable t = SheetColumns("Table 4.6 Storey torsion", TSheetId::Torsion,
                                      {GridLabelColumn, GridZColumn, 6, 7, 9, 10}, true);
        const std::size_t torque = t.Header.size() - 1;
        const int n = m_r.Input.StoreyCount;
        for (int row = 1; row <= n + 2; ++row)
            t.Rows[static_cast<std::size_t>(row - 1)][torque] = FG(m_r.Torsion.T[row], 3);
        t.Rows.back()[torque] = FG(m_r.Torsion.TTotal, 3);
        return t;
    }

    static std::string TorsionUsesDesignWz() {
        return "The torsion uses each case's design Wz, after any modification of section 2.8 "
               "(Tables 4.1 to 4.4).";
    }

    // ---- Assumptions ----
    // What the calculation takes as given rather than derives, for a checker
    // to confirm.
    void Assumptions() {
        const TDesignInput& in = m_r.Input;
        Para("The calculation takes the following as given; a checker confirms each against the "
             "site and the structural model.");
        Para("Topography: the topographic multiplier St = " + Shortest(in.St) +
             " is an input (Appendix A3); it is not derived from the site.");
        Para("Sheltering: the height of reduction Hr = " + Shortest(in.HeightOfReduction) +
             " m is an input (Appendix A2); every effective height is Ze = max(Z − Hr, 0.25 Z).");
        Para("Dynamic properties: the natural frequencies Nx = " + Shortest(in.Nx) +
             " Hz (mode along X1) and Ny = " + Shortest(in.Ny) +
             " Hz (mode along X2) and the mass above 2Hb/3, Mh = " + Shortest(in.Mh) +
             " ton, are inputs from the structural model; they are not computed here. Hb = " +
             Shortest(in.Hb) + " m is the height of the structure they belong to.");
        Para("Damping: the ratios are read from Tables C2-1 and C2-2 by the structure type (" +
             m_calculation.Lists.StructureType + ") and the slenderness (section 2.2).");
        Para("Wind directions: Sθ is read from Table 2.1 at each case's wind direction: θ = " +
             Shortest(in.Theta) +
             " degrees for +X1, θ − 90 for +X2, θ − 180 for −X1 and θ + 90 for −X2, each "
             "brought into 0 to 360 degrees (section 2.3).");
        Para("Storey forces: the load per unit height is lumped to the levels, half of each "
             "storey's load to each of its two levels (section 2.6); the Ground level's share "
             "goes straight into the foundation.");
        Para("Peak acceleration: the mode shape exponent is k = " + Shortest(m_r.ModeExponent) +
             " and the return period " + m_calculation.Lists.ReturnPeriod +
             " year(s) (section 2.10).");
    }

    // ---- Appendix ----
    // The five patterns an analysis model takes, per level in the building's
    // axes, and the 24 combinations of Table 2-1 with its factors.
    void Appendix() {
        Para("Five load patterns: the design storey forces Fz of the four wind cases, each "
             "acting in the direction its wind blows, and the storey torques T (WT), applied "
             "with either sign. The Ground row is the share that goes straight into the "
             "foundation; it is not a storey load. The Storey Loads window and tavorel-cli "
             "loads give the same patterns in the analysis model's axes.");
        TReportTable patterns;
        patterns.Caption = "Table A.1 Storey-load patterns";
        patterns.Header = {"Level"};
        for (TLoadPatternId id : AllLoadPatterns)
            patterns.Header.push_back(std::string(LoadPatternName(id)) +
                                      (id == TLoadPatternId::Torsion ? " T (kN·m)" : " Fz (kN)"));
        patterns.Align.assign(patterns.Header.size(), TReportAlign::Right);
        patterns.Align[0] = TReportAlign::Left;
        const int n = m_r.Input.StoreyCount;
        for (int row = n + 2; row >= 1; --row) {
            TRow cells{row == 1 ? "Ground (foundation)" : StoreyRowLabel(row, n)};
            for (TLoadPatternId id : AllLoadPatterns) {
                const std::optional<TWindCaseId> c = LoadPatternCase(id);
                cells.push_back(F(c ? m_r.Case(*c).Fz[row] : m_r.Torsion.T[row], 3));
            }
            patterns.Rows.push_back(std::move(cells));
        }
        Add(std::move(patterns));

        const bool ownFactors = m_factors != Table21Factors;
        if (!ownFactors) {
            Para("The 24 combinations: each of the three load cases of Table 2-1 with each sign "
                 "of X1, X2 and the torsion, with the factors of Table 2-1.");
        } else {
            Para("The 24 combinations: each of the three load cases of Table 2-1 with each sign "
                 "of X1, X2 and the torsion. The building's storey-load settings replace the "
                 "factors of Table 2-1 with its own (Table A.3); the combinations are exported "
                 "with them, and a checker confirms them.");
        }
        const TSheetTable matrix =
            CombinationMatrix(TStoreyLoads{0, "", {}, BuildLoadCombinations(m_factors)}, m_sep);
        TReportTable combinations;
        combinations.Caption = ownFactors ? "Table A.2 Load combinations (the building's factors)"
                                          : "Table A.2 Load combinations (Table 2-1)";
        combinations.Header = matrix[0];
        combinations.Align.assign(combinations.Header.size(), TReportAlign::Right);
        combinations.Align[0] = TReportAlign::Left;
        combinations.Rows.assign(matrix.begin() + 1, matrix.end());
        combinations.FullWidth = false;
        Add(std::move(combinations));
        if (ownFactors) {
            std::vector<TRow> rows;
            const char* names[] = {"Case 1: X1 governs", "Case 2: X2 governs",
                                   "Case 3: torsion governs"};
            for (std::size_t c = 0; c < 3; ++c) {
                TRow row{names[c]};
                for (const TCombinationFactors* f : {&m_factors, &Table21Factors})
                    for (int k : {FactorX1, FactorX2, FactorTorsion})
                        row.push_back(Shortest((*f)[c][static_cast<std::size_t>(k)]));
                rows.push_back(std::move(row));
            }
            ValueTable("Table A.3 Combination factors: the building's, and Table 2-1's",
                       {"Load case", "X1", "X2", "T", "Table 2-1: X1", "X2", "T"}, std::move(rows));
        }
    }

    // ---- Drawings ----
    // One page: the four wind cases in two rows, the torsion beside them.
    void Drawings() {
        Para("Storey forces Fz of each wind case, after any modification, and the storey torques "
             "T, against the level above ground. Values are written where their labels do not "
             "overlap; the tables of section 4 give every storey.");
        auto diagram = [](TSheetId sheet) -> TReportLoadDiagram {
            if (sheet == TSheetId::Torsion)
                return {sheet, "Storey torque T", "kN·m"};
            return {sheet, std::string("Wind ") + CaseName(SheetCase(sheet)) + ": storey force Fz",
                    "kN"};
        };
        Add(TReportLoadDiagrams{
            {{diagram(TSheetId::PlusX1), diagram(TSheetId::PlusX2), diagram(TSheetId::Torsion)},
             {diagram(TSheetId::MinusX1), diagram(TSheetId::MinusX2)}}});
    }

    const TCalculation& m_calculation;
    const TDesignResults& m_r;
    const char m_sep;
    const std::optional<TProjectInfo>& m_project;
    const std::string& m_date;
    const std::string& m_version;
    const TCombinationFactors& m_factors;
    std::vector<TReportBlock>* m_blocks = nullptr;
};

} // namespace

std::string ReportedBuildingFile(const TCalculation& calculation) {
    const std::string name = calculation.BuildingFileName();
    if (name.empty() || calculation.InputsSaved)
        return name;
    return "unsaved changes to " + name;
}

std::string DesignReportHeaderTitle(const TCalculation& calculation,
                                    const std::optional<TProjectInfo>& project) {
    // Job and revision first: a long project name is cut at the header's end.
    std::vector<std::string> parts;
    if (project) {
        if (!project->JobNumber.empty())
            parts.push_back("Job " + project->JobNumber);
        // The revision this issue is; else the latest of the history.
        std::string revision = project->Revision;
        if (revision.empty() && !project->Revisions.empty())
            revision = project->Revisions.back().Rev;
        if (!revision.empty())
            parts.push_back("Rev. " + revision);
        for (const std::string* part : {&project->Project, &project->Building})
            if (!part->empty())
                parts.push_back(*part);
    }
    if (const std::string file = ReportedBuildingFile(calculation); !file.empty())
        parts.push_back(file);
    if (parts.empty())
        return "New building";
    std::string title = parts[0];
    for (std::size_t i = 1; i < parts.size(); ++i)
        title += " · " + parts[i];
    return title;
}

TDesignReportContent BuildDesignReportContent(const TCalculation& calculation,
                                              const std::optional<TProjectInfo>& project,
                                              const std::string& date,
                                              const std::string& programVersion,
                                              const TCombinationFactors& factors) {
    return TContentBuilder(calculation, project, date, programVersion, factors).Build();
}
