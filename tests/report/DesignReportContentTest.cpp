// The design report's content, made from a calculation record alone: the
// building file it names, the storey table and the inputs as calculated.

#include "report/DesignReportContent.h"

#include "engine/Calculation.h"
#include "engine/InputDescriptions.h"
#include "engine/InputTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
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

std::string Cell(const TReportTable& table, const std::string& first, std::size_t column) {
    for (const TRow& row : table.Rows)
        if (!row.empty() && row[0] == first)
            return row.at(column);
    return "(no row " + first + ")";
}

// A report made from inputs that differ from the saved file says so on its
// title page and in every page's header; a saved one names the file alone.
TEST(DesignReportContent, NamesTheBuildingFileAndWhetherTheInputsWereSaved) {
    const TProjectInfo harbour{"Harbour", "Tower 2", "J-1", "", "", "", "A"};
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
         "Harbour · Tower 2 · unsaved changes to tower.json", "unsaved changes to tower.json"},
        {"saved under a title block", "/jobs/tower.json", true, harbour,
         "Harbour · Tower 2 · tower.json", "tower.json"},
        {"never saved", "", false, std::nullopt, "New building", "(not saved)"},
    };
    TCalculation calculation = Calculate(ThreeStoreys('.'), '.');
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

// The storey table holds the calculation's own rows: the grid as it was
// typed, with the Z and Ze the calculation wrote back, in its separator.
TEST(DesignReportContent, StoreyTableAndInputsAreTheCalculations) {
    for (char sep : {'.', ','}) {
        SCOPED_TRACE(std::string("separator ") + sep);
        const TCalculation calculation = Calculate(ThreeStoreys(sep), sep);
        const TDesignReportContent content =
            BuildDesignReportContent(calculation, std::nullopt, "2026-12-17", "1.2.3");

        const TReportTable& storeys = TableCaptioned(content, "Table 1.2 Storey table");
        EXPECT_EQ(storeys.Header,
                  (TRow{"Level", "Floor height (m)", "B (m)", "D (m)", "Z (m)", "Ze (m)"}));
        auto s = [sep](std::string text) {
            std::replace(text.begin(), text.end(), '.', sep);
            return text;
        };
        const std::vector<TRow> rows = {
            {"Ground", s("4.50"), "40", s("30.0"), s("0.000"), s("0.000")},
            {"1", s("3.2"), "40", s("30.0"), s("4.500"), s("4.500")},
            {"2", s("3.2"), "40", s("30.0"), s("7.700"), s("7.700")},
            {"3", s("3.2"), "40", s("30.0"), s("10.900"), s("10.900")},
            {"Roof", "0", "40", s("30.0"), s("14.100"), s("14.100")},
        };
        EXPECT_EQ(storeys.Rows, rows);
        EXPECT_FALSE(storeys.LastRowIsTotal);

        // One row per input, in the order a building is described.
        const TReportTable& inputs = TableCaptioned(content, "Table 1.1 Building data");
        ASSERT_EQ(inputs.Rows.size(), std::size(DescribedInputs));
        EXPECT_EQ(inputs.Rows[0], (TRow{"Storeys between Ground and Roof", "N", "3", ""}));
        EXPECT_EQ(Cell(inputs, "Breadth", 2), "40");
        EXPECT_EQ(Cell(inputs, "Height (the roof level of the storey table)", 2), s("14.100"));
        EXPECT_EQ(Cell(inputs, "Structure type", 2), "Steel/Concrete");
        EXPECT_EQ(Cell(inputs, "Return period", 2), "1");
        EXPECT_EQ(Cell(inputs, "Return period", 3), "years");
        EXPECT_EQ(Cell(inputs, "Wind direction of case +X1 from the normal to the face", 3),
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
        const TCalculation calculation = Calculate(texts, '.');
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

} // namespace
