#pragma once
// What the files that write the design report's sections share: the
// report's fixed names, the text helpers, and TReportWriter, the report's
// calculation with the title page or section its blocks go into.
// BuildDesignReportContent (DesignReportContent.cpp) writes the sections in
// order: DesignReportTitlePage, DesignReportInputs, DesignReportMethod,
// DesignReportResults, DesignReportAppendix.

#include "engine/Calculation.h"
#include "engine/InputDescriptions.h"
#include "engine/ProjectInfo.h"
#include "engine/StoreyLoads.h"
#include "report/CaseNames.h"
#include "report/DesignReportContent.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace DesignReport {

constexpr const char* ProgramName = "Tavorel";
constexpr const char* CodeEdition = "Code of Practice on Wind Effects in Hong Kong 2019";
constexpr const char* ReportTitle = "Wind loads: design report";

using TRow = std::vector<std::string>;

// Decimals of the inputs the report cites, by quantity: lengths to the
// millimetre, frequencies and St to the thousandth, bearings and angles to
// the hundredth of a degree, the mass to a tenth of a ton.
constexpr int InputDecimals = 3;
constexpr int AngleDecimals = 2;
constexpr int MassDecimals = 1;
// Decimals of the storey tables' lengths, pressures, loads and forces, as
// the result sheets print them.
constexpr int SheetDecimals = 3;

std::string Trimmed(const std::string& text);

// Characters of a title-block value on one line: what the value column of
// the title page holds in the table font, with room to spare.
constexpr std::size_t TitleValueLineLength = 70;

// UTF-8 characters, not bytes.
std::size_t CharacterCount(const std::string& text);

// `text` in lines of at most `length` characters, broken at
// blanks (a word longer than a line is cut); one empty line for an empty text.
std::vector<std::string> WrappedAtWords(const std::string& text,
                                        std::size_t length = TitleValueLineLength);

// Table rows holding `cells`, each wrapped at its column's `lengths`: the
// first row holds each cell's first line, the rows below the lines left.
std::vector<std::vector<std::string>> WrappedRow(const std::vector<std::string>& cells,
                                                 const std::vector<std::size_t>& lengths);

// `text` with the integer digits of its numbers of four digits or more in
// groups of three, as FormatGrouped writes them: the Check log's moments,
// "11635338.907 kN·m", read as the report's other moments, "11,635,338.907".
std::string GroupedThousands(const std::string& text, char decimalSeparator);

// A table column's unit: degrees spelt out.
std::string UnitText(const TInputDescription& d);

// "Floor height(m)" -> "Floor height (m)", "T(kN*m)" -> "T (kN·m)", and the
// grid's "Storey" column is the report's "Level".
std::string HeaderText(std::string text);

double CheckedRatio(double a, double b);

// One report being written: what it is made from, how its numbers are
// written, and where its blocks go.
struct TReportWriter {
    const TCalculation& Calculation;
    const TDesignResults& Results; // Calculation.Results
    char Sep;                      // the decimal separator
    const std::optional<TProjectInfo>& Project;
    const std::string& Date;
    const std::string& Version;
    const TCombinationFactors& Factors;
    std::vector<TReportBlock>* Blocks = nullptr; // the title page's or the open section's
    const TTunnelCheck* Tunnel = nullptr;        // a wind tunnel check of the same calculation

    // Numbers with the decimal separator: F FormatFixed, FG FormatGrouped,
    // Shortest FormatShortest (engine/NumberText.h). A number in a table is
    // written with FG, so that every table groups thousands alike, to a
    // column's fixed count of decimals.
    std::string F(double value, int decimals) const;
    // Five significant figures, in fixed notation with thousands separators.
    std::string S(double value) const;
    std::string FG(double value, int decimals) const;
    std::string Shortest(double value) const;
    // An input as the report writes it wherever it cites it: the storey
    // count whole, every other number to its quantity's decimals above,
    // thousands grouped.
    std::string Input(TField field) const;
    std::string Program() const; // "Tavorel 0.1.0"

    void Add(TReportBlock block);
    void Subheading(std::string text);
    void Para(std::string text);
    void Formula(std::string text);
    // A small table of values: one row per quantity, one column per axis or case.
    void ValueTable(std::string caption, TRow header, std::vector<TRow> rows);
};

// The header rows of value tables: quantity and value; one column per wind
// case; one per axis. CaseRow and AxisRow fill a row from `value(case)` or
// `value(axis)`.
TRow QuantityHeader();
TRow CaseHeader(const std::string& first);
template <class F> TRow CaseRow(std::string name, F value, std::string unit) {
    TRow row{std::move(name)};
    for (TWindCaseId c : AllWindCases)
        row.push_back(value(c));
    row.push_back(std::move(unit));
    return row;
}
template <class F> TRow AxisRow(std::string name, F value, std::string unit) {
    return {std::move(name), value(TAxisId::X1), value(TAxisId::X2), std::move(unit)};
}
TRow AxisHeader(const std::string& first);

// A case's factor on Wz (section 2.8) as the tables show it; "1 (none)" without one.
std::string WzFactor(const TReportWriter& w, TWindCaseId c);

// A table of chosen columns of a result sheet, its rows as the sheet shows them.
TReportTable SheetColumns(const TReportWriter& w, std::string caption, TSheetId sheet,
                          const std::vector<int>& columns, bool withTotal);

// kN·m, Σ Z · Fz of a case's design storey forces about Ground.
double BaseMoment(const TDesignResults& r, TWindCaseId c);
int RedLineCount(const TCalculation& calculation);
std::string TorsionUsesDesignWz();

// The title page with the summary; `content` holds the warning, if any.
void WriteTitlePage(TReportWriter& w, const TDesignReportContent& content);
// Section 1.
void WriteInputs(TReportWriter& w);
// Section 2.
void WriteMethod(TReportWriter& w);
// Sections 3, 4 and 5.
void WriteChecks(TReportWriter& w);
void WriteResults(TReportWriter& w);
void WriteLoadDiagrams(TReportWriter& w);
// Section 6 and Appendix A.
void WriteAssumptions(TReportWriter& w);
void WriteAppendix(TReportWriter& w);
// The first cell of an appendix table's row: "Roof", "12", "Ground (foundation)".
std::string AppendixLevelLabel(int row, int storeyCount);
// Section 7, with a wind tunnel check only.
constexpr const char* TunnelSectionHeading = "7. Wind tunnel loads against the Code's minimum";
void WriteTunnelCheck(TReportWriter& w);
// Appendix A's table of the check's adopted cases, level by level, named
// `tableName` ("Table A.3").
void WriteAdoptedTunnelCases(TReportWriter& w, const std::string& tableName);

} // namespace DesignReport
