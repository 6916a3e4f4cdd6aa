/*
 * Shapes numbers, words and tables into the text blocks of a design report. The text helpers work
 * on plain strings, while the TReportWriter methods bring in the report's decimal separator and
 * the list that finished blocks go to. Subheading, Para, Formula and ValueTable each build one
 * block and pass it to Add, so the order of the calls is the order of the report. Blocks has to
 * point at the open section's list before the first of them runs. SheetColumns takes its figures
 * from BuildSheet, so its tables follow the result sheets.
 */
#include "report/DesignReportWriter.h"

#include "engine/NumberText.h"
#include "report/ResultTexts.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace DesignReport {

std::string Trimmed(const std::string& text) {
    constexpr const char* Blanks = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(Blanks);
    // An empty text, or one of blanks only, ends here: substr with npos as its start would throw.
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

std::size_t CharacterCount(const std::string& text) {
    std::size_t count = 0;
    // A UTF-8 continuation byte has the form 10xxxxxx and is passed over, so a character counts
    // once, by its lead byte: "kN·m" is five bytes but four characters.
    for (unsigned char c : text)
        count += (c & 0xC0) != 0x80;
    return count;
}

std::vector<std::string> WrappedAtWords(const std::string& text, std::size_t length) {
    // One empty line to begin with lets lines.back() work from the first word on, and is what an
    // empty text returns.
    std::vector<std::string> lines{""};
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t blank = text.find(' ', at);
        // Neighbouring blanks yield empty words: "a  b" keeps both blanks on one line, while
        // blanks at the very start of the text vanish, because an empty line takes no blank before
        // its word.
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
            // Each round moves cut past one whole character, first its lead byte and then its
            // continuation bytes. With a length of 4, a word of ten letters becomes pieces of 4, 4
            // and 2. The length must be at least 1, since the outer loop ends only when each cut
            // shortens the rest.
            while (cut < last.size() && chars < length) {
                ++cut;
                while (cut < last.size() && (static_cast<unsigned char>(last[cut]) & 0xC0) == 0x80)
                    ++cut;
                ++chars;
            }
            // The rest is copied out before resize drops it, and push_back comes last because it
            // may move the strings that last refers to.
            std::string rest = last.substr(cut);
            last.resize(cut);
            lines.push_back(std::move(rest));
        }
    }
    return lines;
}

std::vector<std::vector<std::string>> WrappedRow(const std::vector<std::string>& cells,
                                                 const std::vector<std::size_t>& lengths) {
    std::vector<std::vector<std::string>> lines;
    std::size_t rows = 1;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        lines.push_back(WrappedAtWords(cells[c], lengths[c]));
        rows = std::max(rows, lines.back().size());
    }
    // The cell with the most lines sets the row count: cells of one and three lines give three
    // rows, the first column staying empty in the lower two. lengths needs an entry for each cell.
    std::vector<std::vector<std::string>> result(rows, std::vector<std::string>(cells.size()));
    for (std::size_t c = 0; c < cells.size(); ++c)
        for (std::size_t r = 0; r < lines[c].size(); ++r)
            result[r][c] = lines[c][r];
    return result;
}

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
            // count - i is the number of digits still to write, and a separator goes in where that
            // is a multiple of three: the eight digits of "11635338" break at i = 2 and i = 5 into
            // "11,635,338". The test i > 0 keeps a run of six from opening with a separator.
            if (!fraction && count >= 4 && i > 0 && (count - i) % 3 == 0)
                out += group;
            out += text[at + i];
        }
        at = end;
    }
    return out;
}

std::string UnitText(const TInputDescription& d) {
    return d.InDegrees() ? "degrees" : d.Unit;
}

std::string HeaderText(std::string text) {
    const std::size_t open = text.find('(');
    if (open != std::string::npos && open > 0 && text[open - 1] != ' ')
        text.insert(open, " ");
    // The search resumes behind the inserted text, so a replacement is not scanned again. With the
    // blank put in above, "ΔTz(kN*m/m)" becomes "ΔTz (kN·m/m)".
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
    // A zero divisor gives 0 and no error, unlike Divide in ResultTexts.cpp, which fails.
    return b != 0 ? a / b : 0;
}

std::string TReportWriter::F(double value, int decimals) const {
    return FormatFixed(value, decimals, Sep);
}

std::string TReportWriter::S(double value) const {
    // The logarithm of zero is minus infinity, which has no int value, so zero is settled first.
    if (value == 0)
        return "0";
    // Decimals fall as the number grows: 12345.6 has exponent 4 and gets none, 0.01234 has
    // exponent -2 and gets 6. The clamp holds the count between 0 and 9. An infinite or NaN value
    // skips the logarithm and keeps 4.
    int decimals = 4;
    if (std::isfinite(value))
        decimals = std::clamp(4 - static_cast<int>(std::floor(std::log10(std::fabs(value)))), 0, 9);
    return FG(value, decimals);
}

std::string TReportWriter::FG(double value, int decimals) const {
    return FormatGrouped(value, decimals, Sep);
}

std::string TReportWriter::Shortest(double value) const {
    return FormatShortest(value, Sep);
}

std::string TReportWriter::Input(TField field) const {
    const TDesignInput& in = Results.Input;
    switch (field) {
    case TField::StoreyCount:
        return FG(in.StoreyCount, 0);
    case TField::Breadth:
        return FG(in.B, InputDecimals);
    case TField::Depth:
        return FG(in.D, InputDecimals);
    case TField::Height:
        return FG(in.H, InputDecimals);
    case TField::HeightOfReduction:
        return FG(in.HeightOfReduction, InputDecimals);
    case TField::Hb:
        return FG(in.Hb, InputDecimals);
    case TField::TopographicMultiplier:
        return FG(in.St, InputDecimals);
    case TField::Mh:
        return FG(in.Mh, MassDecimals);
    case TField::WindDirection:
        return FG(in.Theta, AngleDecimals);
    case TField::Nx:
        return FG(in.Nx, InputDecimals);
    case TField::Ny:
        return FG(in.Ny, InputDecimals);
    case TField::CornerW:
        return FG(in.CornerW, InputDecimals);
    case TField::CornerTheta:
        return FG(in.CornerTheta, AngleDecimals);
    case TField::CornerR:
        return FG(in.CornerR, InputDecimals);
    }
    return {};
}

std::string TReportWriter::Program() const {
    return std::string(ProgramName) + " " + Version;
}

void TReportWriter::Add(TReportBlock block) {
    Blocks->push_back(std::move(block));
}

void TReportWriter::Subheading(std::string text) {
    Add(TReportSubheading{std::move(text)});
}

void TReportWriter::Para(std::string text) {
    Add(TReportText{std::move(text)});
}

void TReportWriter::Formula(std::string text) {
    Add(TReportText{std::move(text), TReportTextStyle::Formula});
}

void TReportWriter::ValueTable(std::string caption, TRow header, std::vector<TRow> rows) {
    TReportTable t;
    t.Caption = std::move(caption);
    // Align is sized from the header before the header is moved away. The header needs at least
    // one cell, because the first column's alignment is set without a check.
    t.Align.assign(header.size(), TReportAlign::Right);
    t.Align[0] = TReportAlign::Left;
    t.Header = std::move(header);
    t.Rows = std::move(rows);
    t.FullWidth = false;
    Add(std::move(t));
}

TRow QuantityHeader() {
    return {"Quantity", "Value", "Unit"};
}

TRow CaseHeader(const std::string& first) {
    TRow h{first};
    // CaseRow walks the same AllWindCases between its name and its unit, which keeps the values
    // under their headings.
    for (TWindCaseId c : AllWindCases)
        h.push_back(std::string("Wind ") + CaseName(c));
    h.push_back("Unit");
    return h;
}

TRow AxisHeader(const std::string& first) {
    return {first, "Axis X1", "Axis X2", "Unit"};
}

std::string WzFactor(const TReportWriter& w, TWindCaseId c) {
    const auto f = AlongWindLoadFactor(w.Results, c);
    return f ? w.S(*f) : "1 (none)";
}

TReportTable SheetColumns(const TReportWriter& w, std::string caption, TSheetId sheet,
                          const std::vector<int>& columns, bool withTotal) {
    const TSheet cells = BuildSheet(w.Calculation, sheet);
    TReportTable t;
    t.Caption = std::move(caption);
    for (int c : columns)
        t.Header.push_back(HeaderText(cells.Texts[0][c]));
    t.Align.assign(columns.size(), TReportAlign::Right);
    t.Align[0] = TReportAlign::Left;
    // The sheet's last row is its total. With ten storeys the sheet has rows 0 to 13, and without
    // the total rows 1 to 12 are taken.
    const std::size_t last = withTotal ? cells.Texts.size() : cells.Texts.size() - 1;
    for (std::size_t row = 1; row < last; ++row) {
        TRow r;
        // The labels as the sheet writes them; the numbers, typed ones too,
        // to the sheet's decimals.
        for (int c : columns) {
            // A floor's label carries a number too, so the label column is kept out of the
            // formatting; floor 3 would otherwise read "3.000". A cell without a number keeps its
            // text.
            const std::optional<TCellNumber>& number = cells.Numbers[row][c];
            r.push_back(c != GridLabelColumn && number ? w.FG(number->Value, SheetDecimals)
                                                       : cells.Texts[row][c]);
        }
        t.Rows.push_back(std::move(r));
    }
    t.LastRowIsTotal = withTotal;
    return t;
}

double BaseMoment(const TDesignResults& r, TWindCaseId c) {
    // Row 1 is Ground, so this is the moment at the base.
    return StoreyShearsAndMoments(r, c).Moment[1];
}

int RedLineCount(const TCalculation& calculation) {
    int red = 0;
    for (const TCheckLogLine& line : calculation.CheckLog)
        red += line.Colour == TLogColour::Red;
    return red;
}

std::string TorsionUsesDesignWz() {
    return "The torsion uses each case's design Wz, after any modification of section 2.8 "
           "(Tables 4.1 to 4.4).";
}

} // namespace DesignReport
