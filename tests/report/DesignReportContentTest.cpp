// The design report's content, made from a calculation record alone: the
// building file it names, the storey table and the inputs as calculated.

#include "report/DesignReportContent.h"

#include "engine/Calculation.h"
#include "engine/InputDescriptions.h"
#include "engine/InputTexts.h"
#include "engine/NumberText.h"
#include "report/CaseNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <regex>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

namespace {

using TRow = std::vector<std::string>;

// Three storeys on a 40 m x 30 m plan, the floor heights typed with more
// decimals than they need, every number written with `sep`.
TInputTexts ThreeStoreys(char sep) {
    TInputTexts t = DefaultInputTexts();
    t.Fields[TField::StoreyCount] = "3";
    t.Fields[TField::Breadth] = "40";
    t.Fields[TField::Depth] = "30";
    t.Fields[TField::Hb] = "14";
    ResizeStoreyGrid(t, 3);
    const char* heights[] = {"4.50", "3.2", "3.2", "3.2", "0"}; // Ground, 1..3, Roof
    for (int row = 1; row <= 5; ++row) {
        t.Grid[row][GridFloorHeightColumn] = heights[row - 1];
        t.Grid[row][GridBreadthColumn] = "40";
        t.Grid[row][GridDepthColumn] = "30.0";
    }
    auto withSep = [sep](std::string& text) { std::replace(text.begin(), text.end(), '.', sep); };
    for (auto& [field, text] : t.Fields)
        withSep(text);
    for (auto& row : t.Grid)
        for (int col = FirstInputGridColumn; col <= LastInputGridColumn; ++col)
            withSep(row[static_cast<std::size_t>(col)]);
    return t;
}

const TReportTable& TableCaptioned(const TDesignReportContent& content,
                                   const std::string& caption) {
    for (const TReportSection& section : content.Sections)
        for (const TReportBlock& block : section.Blocks)
            if (const auto* table = std::get_if<TReportTable>(&block);
                table && table->Caption == caption)
                return *table;
    throw std::runtime_error("no table " + caption);
}

const TReportTable& TitleBlock(const TDesignReportContent& content) {
    for (const TReportBlock& block : content.TitlePage)
        if (const auto* table = std::get_if<TReportTable>(&block);
            table && !table->Header.empty() && table->Header[0] == "Title block")
            return *table;
    throw std::runtime_error("no title block");
}

// A number of a report written with the point, its thousands grouped.
double Read(std::string text) {
    std::erase(text, ',');
    return TextToFloat(text, '.');
}

std::string Cell(const TReportTable& table, const std::string& first, std::size_t column) {
    for (const TRow& row : table.Rows)
        if (!row.empty() && row[0] == first)
            return row.at(column);
    return "(no row " + first + ")";
}

// A report made from inputs that differ from the saved file says so on its
// title page and in every page's header; a saved one names the file alone.
TEST(DesignReportContent, NamesTheBuildingFileAndWhetherTheInputsWereSaved) {
    const TProjectInfo harbour{"Harbour", "Tower 2", "J-1", "", "", "", "", "A", {}};
    const struct {
        const char* Name;
        std::string Path;
        bool Saved;
        std::optional<TProjectInfo> Project;
        std::string Header;
        std::string FileRow;
    } cases[] = {
        {"saved", "/jobs/tower.json", true, std::nullopt, "tower.json", "tower.json"},
        {"unsaved changes", "/jobs/tower.json", false, std::nullopt,
         "unsaved changes to tower.json", "unsaved changes to tower.json"},
        {"unsaved changes under a title block", "/jobs/tower.json", false, harbour,
         "Job J-1 · Rev. A · Harbour · Tower 2 · unsaved changes to tower.json",
         "unsaved changes to tower.json"},
        {"saved under a title block", "/jobs/tower.json", true, harbour,
         "Job J-1 · Rev. A · Harbour · Tower 2 · tower.json", "tower.json"},
        {"never saved", "", false, std::nullopt, "New building", "(not saved)"},
    };
    TCalculation calculation = CalculateTexts(ThreeStoreys('.'), '.');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        calculation.BuildingFilePath = c.Path;
        calculation.InputsSaved = c.Saved;
        const TDesignReportContent content =
            BuildDesignReportContent(calculation, c.Project, "2026-12-17", "1.2.3");
        EXPECT_EQ(content.HeaderTitle, c.Header);
        EXPECT_EQ(Cell(TitleBlock(content), "Building file", 1), c.FileRow);
        EXPECT_EQ(Cell(TitleBlock(content), "Project", 1), c.Project ? "Harbour" : "");
    }
}

// A title-block value of the longest length accepted wraps at blanks onto
// rows of its own, nothing lost; a word longer than a line is cut.
TEST(DesignReportContent, LongTitleBlockValuesWrapWhole) {
    std::string project;
    while (project.size() < 190)
        project += "Harbour Road and Anchorage Street ";
    project.resize(200);
    const std::string job = std::string(120, 'J') + "é"; // one word, over a line long
    const TProjectInfo info{project, "Tower 2", job, "", "", "", "", "A", {}};
    const TCalculation calculation = CalculateTexts(ThreeStoreys('.'), '.');
    const TDesignReportContent content =
        BuildDesignReportContent(calculation, info, "2026-12-17", "1.2.3");
    const TReportTable& block = TitleBlock(content);
    for (const auto& [label, value, joint] :
         {std::tuple{"Project", project, " "}, std::tuple{"Job number", job, ""}}) {
        std::string whole;
        bool in = false;
        std::size_t lines = 0;
        for (const TRow& row : block.Rows) {
            if (row[0] == label)
                in = true;
            else if (!row[0].empty())
                in = false;
            if (!in)
                continue;
            whole += (whole.empty() ? "" : joint) + row[1];
            ++lines;
        }
        EXPECT_EQ(whole, value) << label;
        EXPECT_GT(lines, 1u) << label;
    }
    EXPECT_EQ(Cell(block, "Building", 1), "Tower 2");
}

// The title page has a box to sign for each of prepared, checked and
// approved, with the names the title block gives; the last section lists
// the inputs taken as given, with their values.
TEST(DesignReportContent, SignOffBoxesRevisionHistoryAndAssumptions) {
    TProjectInfo info;
    info.Project = "Harbour", info.Engineer = "A. Engineer", info.Checker = "C. Checker";
    info.Approver = "D. Director";
    info.Revisions = {{"A", "2026-11-02", "First issue", "AE"},
                      {"B", "2026-12-17", std::string(80, 'x') + " stepped grid", "AE"}};
    const TCalculation calculation = CalculateTexts(DefaultInputTexts(), '.');
    const TDesignReportContent content =
        BuildDesignReportContent(calculation, info, "2026-12-17", "1.2.3");
    const TReportTable* signOff = nullptr;
    for (const TReportBlock& block : content.TitlePage)
        if (const auto* t = std::get_if<TReportTable>(&block); t && t->Header[0] == "Sign-off")
            signOff = t;
    ASSERT_NE(signOff, nullptr);
    EXPECT_EQ(signOff->Rows, (std::vector<TRow>{{"Prepared", "A. Engineer", "", ""},
                                                {"Checked", "C. Checker", "", ""},
                                                {"Approved", "D. Director", "", ""}}));
    // The history row by row, a long description wrapped onto a row below;
    // the latest revision names the issue in every page's header.
    const TReportTable* history = nullptr;
    for (const TReportBlock& block : content.TitlePage)
        if (const auto* t = std::get_if<TReportTable>(&block);
            t && t->Caption == "Revision history")
            history = t;
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->Header, (TRow{"Rev.", "Date", "Description", "By"}));
    EXPECT_EQ(history->Rows,
              (std::vector<TRow>{{"A", "2026-11-02", "First issue", "AE"},
                                 {"B", "2026-12-17", std::string(64, 'x'), "AE"},
                                 {"", "", std::string(16, 'x') + " stepped grid", ""}}));
    EXPECT_EQ(content.HeaderTitle.rfind("Rev. B · Harbour", 0), 0u) << content.HeaderTitle;
    const TReportSection& last = content.Sections[content.Sections.size() - 2];
    EXPECT_EQ(last.Heading, "6. Assumptions");
    std::string text;
    for (const TReportBlock& block : last.Blocks)
        if (const auto* t = std::get_if<TReportText>(&block))
            text += t->Text + "\n";
    const TDesignInput& in = calculation.Results.Input;
    for (const std::string& expected :
         {"St = " + FormatFixed(in.St, 3, '.'), "Hr = " + FormatFixed(in.HeightOfReduction, 3, '.'),
          "Nx = " + FormatFixed(in.Nx, 3, '.') + " Hz",
          "Ny = " + FormatFixed(in.Ny, 3, '.') + " Hz",
          "Mh = " + FormatGrouped(in.Mh, 1, '.') + " ton", "θ = " + FormatFixed(in.Theta, 2, '.')})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

// The appendix gives the five patterns level by level, the Ground's share
// apart, and the 24 combinations of Table 2-1.
TEST(DesignReportContent, AppendixHoldsThePatternsAndTheCombinations) {
    const TCalculation calculation = CalculateTexts(ThreeStoreys('.'), '.');
    const TDesignResults& r = calculation.Results;
    const TDesignReportContent content =
        BuildDesignReportContent(calculation, std::nullopt, "", "");
    const TReportTable& patterns = TableCaptioned(content, "Table A.1 Storey-load patterns");
    ASSERT_EQ(patterns.Rows.size(), 5u); // Roof, 3, 2, 1, Ground
    EXPECT_EQ(patterns.Rows.front()[0], "Roof");
    EXPECT_EQ(patterns.Rows.back()[0], "Ground (foundation)");
    EXPECT_EQ(patterns.Rows.back()[1], FormatGrouped(r.Case(TWindCaseId::PlusX1).Fz[1], 3, '.'));
    EXPECT_EQ(patterns.Rows.front()[7], FormatGrouped(r.Torsion.T[5], 3, '.'));
    // WX1 = Max(W+X1, W-X1) at every level (Table 2-1).
    EXPECT_EQ(patterns.Rows.front()[5], FormatGrouped(std::max(r.Case(TWindCaseId::PlusX1).Fz[5],
                                                               r.Case(TWindCaseId::MinusX1).Fz[5]),
                                                      3, '.'));
    const TReportTable& combinations =
        TableCaptioned(content, "Table A.2 Load combinations (Table 2-1)");
    EXPECT_EQ(combinations.Rows.size(), 24u);
    EXPECT_EQ(combinations.Header, (TRow{"Combination", "WX1", "WX2", "WT"}));
    EXPECT_EQ(combinations.Rows[4], (TRow{"W1-X1+X2+T", "-1.00", "0.55", "0.55"}));

    // A building with factors of its own prints those it exports, beside Table 2-1's.
    TCombinationFactors own = Table21Factors;
    own[0][FactorX2] = 0.6;
    const TDesignReportContent ownContent =
        BuildDesignReportContent(calculation, std::nullopt, "", "", own);
    const TReportTable& ownCombinations =
        TableCaptioned(ownContent, "Table A.2 Load combinations (the building's factors)");
    EXPECT_EQ(ownCombinations.Rows[0], (TRow{"W1+X1+X2+T", "1.00", "0.60", "0.55"}));
    const TReportTable& factors = TableCaptioned(
        ownContent, "Table A.3 Combination factors: the building's, and Table 2-1's");
    EXPECT_EQ(factors.Rows[0],
              (TRow{"Case 1: X1 governs", "1.00", "0.60", "0.55", "1.00", "0.55", "0.55"}));
}

// The storey table holds the calculation's own rows: the grid as it was
// typed, each column to the sheets' three decimals, with the Z and Ze the
// calculation wrote back, in its separator.
TEST(DesignReportContent, StoreyTableAndInputsAreTheCalculations) {
    for (char sep : {'.', ','}) {
        SCOPED_TRACE(std::string("separator ") + sep);
        const TCalculation calculation = CalculateTexts(ThreeStoreys(sep), sep);
        const TDesignReportContent content =
            BuildDesignReportContent(calculation, std::nullopt, "2026-12-17", "1.2.3");

        const TReportTable& storeys = TableCaptioned(content, "Table 1.2 Storey table");
        EXPECT_EQ(storeys.Header, (TRow{"Level", "Floor height (m)", "B (m)", "D (m)", "Z (m)",
                                        "Ze (m)", "Cf, axis X1", "Cf, axis X2"}));
        auto s = [sep](std::string text) {
            std::replace(text.begin(), text.end(), '.', sep);
            return text;
        };
        // Cf by Eq 4-1 with He = 14.1 m: X1 b/d = 40/30, h = 0.47: 1.1238; X2 b/d =
        // 30/40, h = 0.3525: 1.1096.
        const std::vector<TRow> rows = {
            {"Ground", s("4.500"), s("40.000"), s("30.000"), s("0.000"), s("0.000"), s("1.124"),
             s("1.110")},
            {"1", s("3.200"), s("40.000"), s("30.000"), s("4.500"), s("4.500"), s("1.124"),
             s("1.110")},
            {"2", s("3.200"), s("40.000"), s("30.000"), s("7.700"), s("7.700"), s("1.124"),
             s("1.110")},
            {"3", s("3.200"), s("40.000"), s("30.000"), s("10.900"), s("10.900"), s("1.124"),
             s("1.110")},
            {"Roof", s("0.000"), s("40.000"), s("30.000"), s("14.100"), s("14.100"), s("1.124"),
             s("1.110")},
        };
        EXPECT_EQ(storeys.Rows, rows);
        EXPECT_FALSE(storeys.LastRowIsTotal);

        // One row per input, in the order a building is described.
        const TReportTable& inputs = TableCaptioned(content, "Table 1.1 Building data");
        ASSERT_EQ(inputs.Rows.size(), std::size(DescribedInputs));
        EXPECT_EQ(inputs.Rows[0], (TRow{"Storeys between Ground and Roof", "N", "3", ""}));
        EXPECT_EQ(Cell(inputs, "Breadth", 2), s("40.000"));
        EXPECT_EQ(Cell(inputs, "Height (the roof level of the storey table)", 2), s("14.100"));
        EXPECT_EQ(Cell(inputs, "Structure type", 2), "Steel/Concrete");
        EXPECT_EQ(Cell(inputs, "Return period", 2), "1");
        EXPECT_EQ(Cell(inputs, "Return period", 3), "years");
        EXPECT_EQ(
            Cell(inputs, "Wind direction of case +X1: the bearing it comes from (Figure 1.1)", 3),
            "degrees");
    }
}

// Every corner dimension is listed; those the corner type leaves unused are
// marked so.
TEST(DesignReportContent, CornerDimensionsTheCornerTypeLeavesUnusedAreMarked) {
    const struct {
        int CornerType;  // list position
        TRow Quantities; // of w, θc and r
    } cases[] = {
        {0,
         {"Corner cut-out width (not used)", "Corner cut-out angle (not used)",
          "Corner radius (not used)"}},
        {1, {"Corner cut-out width", "Corner cut-out angle", "Corner radius (not used)"}},
        {2,
         {"Corner cut-out width (not used)", "Corner cut-out angle (not used)", "Corner radius"}},
    };
    for (const auto& c : cases) {
        TInputTexts texts = ThreeStoreys('.');
        texts.Choices[static_cast<int>(TChoice::CornerType)] = c.CornerType;
        const TCalculation calculation = CalculateTexts(texts, '.');
        const TDesignReportContent content =
            BuildDesignReportContent(calculation, std::nullopt, "", "");
        const TReportTable& inputs = TableCaptioned(content, "Table 1.1 Building data");
        TRow quantities;
        for (const TRow& row : inputs.Rows)
            if (row[1] == "w" || row[1] == "θc" || row[1] == "r")
                quantities.push_back(row[0]);
        EXPECT_EQ(quantities, c.Quantities) << "corner type " << c.CornerType;
        EXPECT_EQ(Cell(inputs, "Corner type", 2),
                  ChoiceItemText(TChoice::CornerType, c.CornerType));
    }
}

// Each along-wind table shows Wz as the formula gives it, the factor of the
// modification and the design Wz and Fz: the factor times the first is the
// second, and the design columns are the results the sheets show.
TEST(DesignReportContent, AlongWindTablesShowWzBeforeTheFactorAndTheDesignValues) {
    const struct {
        const char* Name;
        TInputTexts Texts;
    } buildings[] = {{"default tower", DefaultInputTexts()}, {"three storeys", ThreeStoreys('.')}};
    int factored = 0;
    for (const auto& b : buildings) {
        SCOPED_TRACE(b.Name);
        const TCalculation calculation = CalculateTexts(b.Texts, '.');
        const TDesignResults& r = calculation.Results;
        const TDesignReportContent content =
            BuildDesignReportContent(calculation, std::nullopt, "", "");
        const char* captions[] = {
            "Table 4.1 Along-wind loads, wind +X1", "Table 4.2 Along-wind loads, wind +X2",
            "Table 4.3 Along-wind loads, wind -X1", "Table 4.4 Along-wind loads, wind -X2"};
        for (TWindCaseId c : AllWindCases) {
            const TReportTable& t = TableCaptioned(content, captions[static_cast<int>(c)]);
            SCOPED_TRACE(t.Caption);
            ASSERT_EQ(t.Header.size(), 9u);
            EXPECT_EQ(t.Header[5], "Wz before modification (kN/m)");
            const TWindCase& wc = r.Case(c);
            const TWindAxis& axis = r.Axis(AxisOf(c));
            const int lastRow = r.Input.StoreyCount + 2;
            ASSERT_EQ(t.Rows.size(), static_cast<std::size_t>(lastRow + 1));
            const double factor = Read(t.Rows[0][6]);
            factored += factor > 1;
            for (int row = 1; row <= lastRow; ++row) {
                const TRow& cells = t.Rows[static_cast<std::size_t>(row - 1)];
                const double across =
                    AxisOf(c) == TAxisId::X1 ? r.Profile.B[row] : r.Profile.D[row];
                const double before = wc.Qz[row] * axis.Sqz[row] * across * axis.Cf[row];
                EXPECT_NEAR(Read(cells[5]), before, 0.0005) << cells[0];
                EXPECT_NEAR(Read(cells[7]), wc.Wz[row], 0.0005) << cells[0];
                EXPECT_NEAR(Read(cells[8]), wc.Fz[row], 0.0005) << cells[0];
                EXPECT_NEAR(before * factor, wc.Wz[row], 0.0005 * wc.Wz[row] + 0.001) << cells[0];
            }
            EXPECT_NEAR(Read(t.Rows.back()[8]), wc.FzTotal, 0.0005);
        }
    }
    EXPECT_GT(factored, 0) << "no building here has a modified case";
}

// A Check log with red lines makes the report say, before anything else,
// that it is not for design, and the summary opens with those lines.
TEST(DesignReportContent, RedLinesMarkTheReportNotForDesignAndOpenTheSummary) {
    const struct {
        const char* Name;
        TInputTexts Texts;
    } buildings[] = {{"default tower", DefaultInputTexts()}, {"three storeys", ThreeStoreys('.')}};
    bool sawRed = false, sawClean = false;
    for (const auto& b : buildings) {
        SCOPED_TRACE(b.Name);
        const TCalculation calculation = CalculateTexts(b.Texts, '.');
        std::vector<std::string> red;
        for (const TCheckLogLine& line : calculation.CheckLog)
            if (line.Colour == TLogColour::Red)
                red.push_back(line.Text.substr(line.Text.find_first_not_of(' ')));
        const TDesignReportContent content =
            BuildDesignReportContent(calculation, std::nullopt, "", "");
        std::vector<std::string> texts;   // the title page's paragraphs, in order
        std::vector<std::string> summary; // the red ones right after "Summary"
        bool inSummary = false;
        for (const TReportBlock& block : content.TitlePage) {
            if (const auto* h = std::get_if<TReportSubheading>(&block))
                inSummary = h->Text == "Summary";
            else if (const auto* t = std::get_if<TReportText>(&block)) {
                texts.push_back(t->Text);
                if (inSummary && t->Colour == TLogColour::Red && t->Style == TReportTextStyle::Body)
                    summary.push_back(t->Text);
            } else
                inSummary = false;
        }
        const std::string warning = "Not for design: the Check log has red lines (see section 3)";
        if (red.empty()) {
            sawClean = true;
            EXPECT_EQ(content.Warning, "");
            EXPECT_EQ(std::count(texts.begin(), texts.end(), warning), 0);
        } else {
            sawRed = true;
            EXPECT_EQ(content.Warning, warning);
            ASSERT_FALSE(texts.empty());
            EXPECT_EQ(texts[0], warning);
        }
        // Each distinct red line once, in the log's order.
        std::vector<std::string> distinct;
        for (const std::string& line : red)
            if (std::find(distinct.begin(), distinct.end(), line) == distinct.end())
                distinct.push_back(line);
        EXPECT_EQ(summary, distinct);
    }
    EXPECT_TRUE(sawRed);
    EXPECT_TRUE(sawClean);
}

// The storey shears and overturning moments: each level's are the sums over
// the design storey forces above it with the lever arm Z; at Ground they are
// the base shear and Σ Z · Fz.
TEST(DesignReportContent, StoreyShearsAndMomentsAreSumsOverTheDesignForces) {
    const TCalculation calculation = CalculateTexts(DefaultInputTexts(), '.');
    const TDesignResults& r = calculation.Results;
    const TDesignReportContent content =
        BuildDesignReportContent(calculation, std::nullopt, "", "");
    const TReportTable& t =
        TableCaptioned(content, "Table 4.7 Storey shears and overturning moments");
    const int lastRow = r.Input.StoreyCount + 2;
    ASSERT_EQ(t.Rows.size(), static_cast<std::size_t>(lastRow));
    auto number = [](std::string text) {
        text.erase(std::remove(text.begin(), text.end(), ','), text.end());
        return std::stod(text);
    };
    for (TWindCaseId c : AllWindCases) {
        const TWindCase& wc = r.Case(c);
        const std::size_t column = 2 + 2 * static_cast<std::size_t>(c);
        EXPECT_EQ(t.Header[column], std::string("V ") + CaseName(c) + " (kN)");
        for (int row = 1; row <= lastRow; ++row) {
            double shear = 0, moment = 0;
            for (int above = row; above <= lastRow; ++above) {
                shear += wc.Fz[above];
                moment += wc.Fz[above] * (r.Profile.Z[above] - r.Profile.Z[row]);
            }
            const TRow& cells = t.Rows[static_cast<std::size_t>(row - 1)];
            EXPECT_NEAR(number(cells[column]), shear, 0.0006) << cells[0];
            EXPECT_NEAR(number(cells[column + 1]), moment, 0.06) << cells[0];
        }
        EXPECT_NEAR(number(t.Rows[0][column]), wc.FzTotal, 0.0006) << CaseName(c);
    }
}

// One style per quantity: every number in a table has its thousands grouped
// in the separator's convention, every column of a storey table (headed
// "Level") holds one count of decimals, and the building data write every
// length alike. The default tower's forces and moments run into thousands.
TEST(DesignReportContent, TablesWriteEachQuantityInOneStyle) {
    for (char sep : {'.', ','}) {
        SCOPED_TRACE(std::string("separator ") + sep);
        const char group = sep == '.' ? ',' : '.';
        TInputTexts texts = DefaultInputTexts();
        for (auto& [field, text] : texts.Fields)
            std::replace(text.begin(), text.end(), '.', sep);
        for (auto& row : texts.Grid)
            for (int col = FirstInputGridColumn; col <= LastInputGridColumn; ++col)
                std::replace(row[static_cast<std::size_t>(col)].begin(),
                             row[static_cast<std::size_t>(col)].end(), '.', sep);
        const TDesignReportContent content =
            BuildDesignReportContent(CalculateTexts(texts, sep), std::nullopt, "", "");
        // A number: digits, perhaps grouped either way, perhaps a fraction.
        const std::regex number(R"(^-?\d[\d.,]*$)");
        const std::string digits = "(\\d{1,3}(\\" + std::string(1, group) + "\\d{3})*)";
        const std::regex grouped("^-?" + digits + "(\\" + std::string(1, sep) + "\\d+)?$");
        auto decimals = [sep](const std::string& text) {
            const std::size_t at = text.find(sep);
            return at == std::string::npos ? 0 : static_cast<int>(text.size() - at - 1);
        };
        int tables = 0, storeyTables = 0;
        for (const TReportSection& section : content.Sections)
            for (const TReportBlock& block : section.Blocks) {
                const auto* t = std::get_if<TReportTable>(&block);
                if (!t)
                    continue;
                SCOPED_TRACE(t->Caption);
                ++tables;
                const bool storeys = t->Header[0] == "Level";
                storeyTables += storeys;
                for (std::size_t c = 1; c < t->Header.size(); ++c) {
                    std::optional<int> columnDecimals;
                    for (const TRow& row : t->Rows) {
                        const std::string& cell = row[c];
                        if (!std::regex_match(cell, number))
                            continue;
                        EXPECT_TRUE(std::regex_match(cell, grouped)) << cell;
                        if (!storeys)
                            continue;
                        if (!columnDecimals)
                            columnDecimals = decimals(cell);
                        EXPECT_EQ(decimals(cell), *columnDecimals)
                            << t->Header[c] << ", " << row[0] << ": " << cell;
                    }
                }
            }
        EXPECT_GE(tables, 10);
        EXPECT_GE(storeyTables, 7); // 1.2, 4.1 to 4.4, 4.7, A.1
        const TReportTable& inputs = TableCaptioned(content, "Table 1.1 Building data");
        for (const TRow& row : inputs.Rows)
            if (row[3] == "m") {
                EXPECT_EQ(decimals(row[2]), 3) << row[0] << ": " << row[2];
            }
    }
}

} // namespace

const TReportKeyPlan& KeyPlanOf(const TDesignReportContent& content) {
    for (const TReportSection& section : content.Sections)
        for (const TReportBlock& block : section.Blocks)
            if (const auto* plan = std::get_if<TReportKeyPlan>(&block))
                return *plan;
    throw std::runtime_error("no key plan");
}

// The key plan draws θ as the bearing the wind of +X1 comes from, each case's
// arrow from the bearing its Sθ was read at, +X1 pointing downwind, D along X1
// and B along X2.
TEST(DesignReportContent, KeyPlanShowsTheBearingsTheFactorsWereReadAt) {
    const struct {
        const char* Name;
        const char* Theta;
        const char* Shape;
        double X1Bearing;
        std::vector<double> From; // +X1, +X2, -X1, -X2
        TPlanOutline Outline;
    } cases[] = {
        {"theta 45", "45", "Rectangular", 225, {45, 315, 225, 135}, TPlanOutline::Rectangle},
        {"theta 350", "350", "Rectangular", 170, {350, 260, 170, 80}, TPlanOutline::Rectangle},
        {"circular", "0", "Circular", 180, {0, 270, 180, 90}, TPlanOutline::Circle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TInputTexts texts = ThreeStoreys('.');
        texts.Fields[TField::WindDirection] = c.Theta;
        texts.Choices[static_cast<int>(TChoice::BuildingShape)] =
            c.Outline == TPlanOutline::Circle ? PositionOf(TBuildingShape::Circular)
                                              : PositionOf(TBuildingShape::Rectangular);
        const TCalculation calculation = CalculateTexts(texts, '.');
        const TDesignResults& r = calculation.Results;
        const TDesignReportContent content =
            BuildDesignReportContent(calculation, std::nullopt, "", "");
        const TReportKeyPlan& plan = KeyPlanOf(content);
        EXPECT_DOUBLE_EQ(plan.X1Bearing, c.X1Bearing);
        EXPECT_EQ(plan.Outline, c.Outline);
        ASSERT_EQ(plan.Winds.size(), 4u);
        for (TWindCaseId id : AllWindCases) {
            const auto i = static_cast<std::size_t>(id);
            EXPECT_DOUBLE_EQ(plan.Winds[i].FromBearing, c.From[i]) << CaseName(id);
            EXPECT_DOUBLE_EQ(r.Case(id).Direction, c.From[i]) << CaseName(id);
            EXPECT_EQ(plan.Winds[i].Name, std::string("Wind ") + CaseName(id));
            EXPECT_NE(plan.Winds[i].Detail.find("Sθ = " + FormatFixed(r.Case(id).STheta, 4, '.')),
                      std::string::npos)
                << plan.Winds[i].Detail;
        }
        if (c.Outline == TPlanOutline::Rectangle) {
            EXPECT_EQ(plan.AlongX1, 30); // D
            EXPECT_EQ(plan.AlongX2, 40); // B
            EXPECT_EQ(plan.AlongX1Label, "D = 30.000 m");
        }
    }
}

// The Check log's moments read as the report's others: thousands grouped, in
// the separator's convention, the decimals and the ratios left alone.
TEST(DesignReportContent, CheckLogMomentsHaveTheirThousandsGrouped) {
    for (const auto& [sep, moment, ratio] :
         {std::tuple{'.', R"(^Mx1x1 = \d{1,3}(,\d{3})+\.\d{3} kN·m)", R"(max = \d\.\d{3}$)"},
          std::tuple{',', R"(^Mx1x1 = \d{1,3}(\.\d{3})+,\d{3} kN·m)", R"(max = \d,\d{3}$)"}}) {
        SCOPED_TRACE(std::string("separator ") + sep);
        TInputTexts texts = DefaultInputTexts();
        for (auto& [field, text] : texts.Fields)
            std::replace(text.begin(), text.end(), '.', sep);
        for (auto& row : texts.Grid)
            for (int col = FirstInputGridColumn; col <= LastInputGridColumn; ++col)
                std::replace(row[static_cast<std::size_t>(col)].begin(),
                             row[static_cast<std::size_t>(col)].end(), '.', sep);
        const TDesignReportContent content =
            BuildDesignReportContent(CalculateTexts(texts, sep), std::nullopt, "", "");
        const TReportCheckLog* log = nullptr;
        for (const TReportSection& section : content.Sections)
            for (const TReportBlock& block : section.Blocks)
                if (const auto* l = std::get_if<TReportCheckLog>(&block))
                    log = l;
        ASSERT_NE(log, nullptr);
        int moments = 0, ratios = 0;
        for (const TCheckLogLine& line : log->Lines) {
            moments += std::regex_search(line.Text, std::regex(moment));
            ratios += std::regex_search(line.Text, std::regex(ratio));
        }
        EXPECT_EQ(moments, 2); // a line in each direction block
        EXPECT_GE(ratios, 4);
    }
}
