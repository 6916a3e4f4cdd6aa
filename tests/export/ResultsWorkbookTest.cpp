// The workbook of "Save All Sheets": a worksheet "Summary" and one per sheet,
// each under the same title rows, read back through openpyxl and checked at
// fixed addresses.

#include "export/ResultsWorkbook.h"
#include "tests/export/ExportTestSupport.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// The order is part of the check: the test compares this list whole with the file's tabs and then
// uses it to look up sheets[s], so entry 0 is the Summary and the five result sheets start at
// entry 1. The minus signs in the tab names are U+2212, while captions and table headers use the
// ASCII hyphen.
const std::vector<std::string> WorksheetNames = {"Summary",  "+X1",      "+X2",
                                                 "\u2212X1", "\u2212X2", "Torsion"};

TCalculation SavedCalculation(const TSyntheticBuilding& building) {
    TCalculation calculation = building.Calculation();
    calculation.BuildingFilePath = (fs::path("projects") / "tower 12.tavorel.json").string();
    calculation.InputsSaved = true;
    return calculation;
}

// The expected title rows. The project is "12" on purpose: it would pass as a number, and
// ExpectTitleRows wants it stored as text.
const TWorkbookTitle Title = {"tower 12.tavorel.json", "12", "2026-12-17", "Tavorel 9.8.7"};

void ExpectTitleRows(const TReadWorkbook& sheet, const std::string& name) {
    SCOPED_TRACE(name);
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"Building file", Title.BuildingFile},
        {"Project", Title.Project},
        {"Date", Title.Date},
        {"Program", Title.Program}};
    for (int row = 1; row <= 4; ++row) {
        const TReadCell* label = sheet.At(row, 1);
        const TReadCell* value = sheet.At(row, 2);
        // A failed ASSERT leaves this helper but not the test that called it, so the caller goes
        // on to its other checks.
        ASSERT_TRUE(label && value) << "row " << row;
        EXPECT_EQ(label->Text, rows[row - 1].first);
        EXPECT_EQ(value->Type, "text") << "a project called 12 is a name";
        EXPECT_EQ(value->Text, rows[row - 1].second);
    }
    // Row 5 stays blank between the title rows and the first block, whose caption the tests expect
    // in row 6.
    EXPECT_EQ(sheet.At(5, 1), nullptr);
}

// The parameter is the storey count handed to MakeBuilding.
class AllSheetsWorkbook : public testing::TestWithParam<int> {};

TEST_P(AllSheetsWorkbook, SummaryThenOneWorksheetPerSheetUnderTheTitleRows) {
    SKIP_WITHOUT_WORKBOOK_READER();
    const int n = GetParam();
    const TSyntheticBuilding building = MakeBuilding(n);
    const TCalculation calculation = SavedCalculation(building);
    const TWorkbookTitle title = WorkbookTitle(calculation, "12", "2026-12-17", "Tavorel 9.8.7");
    EXPECT_EQ(title.BuildingFile, Title.BuildingFile);
    const std::vector<TWorksheet> sheets = BuildAllSheetsWorkbook(calculation, title);

    TScratchFolder folder;
    const fs::path file = folder.Path() / "all.xlsx";
    ASSERT_TRUE(WriteWorkbookFile(file, sheets, '.', false));
    const TReadWorkbook workbook = ReadWorkbook(file);
    // This must hold before the loop, which fetches worksheets by these names.
    ASSERT_EQ(workbook.SheetNames, WorksheetNames);
    for (size_t s = 0; s < sheets.size(); ++s) {
        SCOPED_TRACE(WorksheetNames[s]);
        const TReadWorkbook sheet = workbook.Worksheet(WorksheetNames[s]);
        ExpectTitleRows(sheet, WorksheetNames[s]);
        ExpectWorkbookShows(sheet, sheets[s].Blocks, '.');
    }

    // Each sheet's caption in row 6 and its table from row 7, at fixed addresses.
    const char* captions[] = {"Wind +X1", "Wind +X2", "Wind -X1", "Wind -X2", "Torsion"};
    // Literal addresses are checked as well as the blocks, because a shift made by
    // BuildAllSheetsWorkbook would appear in blocks and file alike and go unnoticed. The index s +
    // 1 skips the Summary.
    for (int s = 0; s < 5; ++s) {
        // The sheet is kept: the cell lives in it.
        const TReadWorkbook sheet = workbook.Worksheet(WorksheetNames[s + 1]);
        const TReadCell* caption = sheet.At(6, 1);
        ASSERT_NE(caption, nullptr) << captions[s];
        EXPECT_EQ(caption->Text, captions[s]);
    }
    const TReadWorkbook minusX1 = workbook.Worksheet("\u2212X1");
    const TReadCell* header = minusX1.At(7, 11);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->Text, "Fz,-x1(kN)");

    const TReadWorkbook torsion = workbook.Worksheet("Torsion");
    // The header is in row 7 and Ground in row 8, then come n floors, the Roof in row 9 + n and
    // the Total in row 10 + n: row 10 for n = 0, row 76 for n = 66.
    const int torsionTotal = 7 + n + 3; // header, Ground .. Roof, Total
    ASSERT_NE(torsion.At(torsionTotal, 1), nullptr);
    EXPECT_EQ(torsion.At(torsionTotal, 1)->Text, "Total");
    const TReadCell* tTotal = torsion.At(torsionTotal, 11);
    ASSERT_NE(tTotal, nullptr);
    EXPECT_EQ(tTotal->Type, "number");
    // The three decimals live in the number format, so the cell can be a real number and still
    // look like the printed table.
    EXPECT_EQ(tTotal->Format, "0.000");
    EXPECT_DOUBLE_EQ(tTotal->Number, -4321.0);
    // Sub-rounding negatives print as "-0.000", which a number cell would show without its sign.
    const TReadCell* negativeZero = torsion.At(8, 10); // Ground row, dTz
    ASSERT_NE(negativeZero, nullptr);
    EXPECT_EQ(negativeZero->Type, "text");
    EXPECT_EQ(negativeZero->Text, "-0.000");

    const TReadWorkbook plusX1 = workbook.Worksheet("+X1");
    const TReadCell* qoz = plusX1.At(8, 7); // Ground row, Qoz(kPa)
    ASSERT_NE(qoz, nullptr);
    EXPECT_EQ(qoz->Type, "number");
    // The tolerance leaves room for floating-point error alone: a cell holding unrounded digits,
    // say 1.2512, would fail.
    EXPECT_NEAR(qoz->Number, 1.251, 1e-12);
}

// With 0 storeys just Ground and Roof remain between header and Total, the shortest table; 1 and
// 66 put the Torsion total in rows 11 and 76.
INSTANTIATE_TEST_SUITE_P(StoreyCounts, AllSheetsWorkbook, testing::Values(0, 1, 66),
                         [](const testing::TestParamInfo<int>& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, which gives N0, N1 and N66.
                             return std::string("N") += std::to_string(info.param);
                         });

// The Summary's numbers are the calculation's, to the last bit, with a
// modification factor above 1 where the across-wind moment of the other axis
// exceeds a case's own along-wind moment; the Check log's red lines follow.
TEST(SummaryWorksheet, HoldsTheCalculationsNumbersAndRedLines) {
    SKIP_WITHOUT_WORKBOOK_READER();
    TSyntheticBuilding building = MakeBuilding(2);
    // A reference into the building: the results are changed through it before SavedCalculation is
    // called below, and it later supplies the expected values.
    TDesignResults& r = building.Results;
    r.Input.H = 150; // the modification applies
    // The cases run +X1, +X2, -X1, -X2. A case's own moment is |My|, and the other moment is the
    // larger Mx of the two cases on the other axis. For -X1 that is max(300, 250) / |-240| = 1.25,
    // so neither the sign of My nor the paired -X2 case decides. For +X2 it is max(100, 120) =
    // 120, below 1000, so the factor stays 1.
    const double mx[] = {100, 300, 120, 250};
    const double my[] = {200, 1000, -240, 60};
    const double factors[] = {1.5, 1, 1.25, 2}; // 300/200, none, 300/240, 120/60
    for (int c = 0; c < 4; ++c) {
        r.Cases[c].FzTotal = 1000.125 + 0.1 * c;
        r.Cases[c].Mx = mx[c];
        r.Cases[c].My = my[c];
        r.Cases[c].STheta = 0.85 + 0.01 * c;
    }
    r.PeakAz = 0.123456;
    r.PeakDirection = TWindCaseId::MinusX1;
    TCalculation calculation = SavedCalculation(building);
    calculation.Lists.ReturnPeriod = "10";
    // Two red lines with different flags stand among a green and a default one; both red ones are
    // expected in rows 21 and 22, so colour selects them and not the flag.
    calculation.CheckLog = {{TLogColour::Red, true, "H/B = 6.2 > 6"},
                            {TLogColour::Green, false, "Nx >= 0.2 Hz"},
                            {TLogColour::Default, false, ""},
                            {TLogColour::Red, false, "Building should be wind tunnel tested."}};
    const std::vector<TWorkbookBlock> blocks = SummaryBlocks(calculation, Title);

    TScratchFolder folder;
    const fs::path file = folder.Path() / "summary.xlsx";
    ASSERT_TRUE(WriteWorkbookFile(file, std::vector<TWorksheet>{{"Summary", blocks}}, '.', false));
    const TReadWorkbook summary = ReadWorkbook(file);
    ExpectTitleRows(summary, "Summary");
    ExpectWorkbookShows(summary, blocks, '.');

    // A missing or non-number cell is reported with its address and then read as -1e300, which no
    // expected value equals, so the test carries on without touching a null pointer.
    const auto number = [&](int row, int col) {
        const TReadCell* cell = summary.At(row, col);
        EXPECT_TRUE(cell && cell->Type == "number") << "row " << row << " col " << col;
        return cell ? cell->Number : -1e300;
    };
    // A missing cell gives "(empty)", so the comparison fails with a readable text.
    const auto text = [&](int row, int col) {
        const TReadCell* cell = summary.At(row, col);
        return cell ? cell->Text : std::string("(empty)");
    };
    EXPECT_EQ(text(6, 1), "Base shears and base moments");
    EXPECT_EQ(text(7, 2), "Wind +X1");
    EXPECT_EQ(text(7, 5), "Wind -X2");
    // Column 1 holds the labels, columns 2 to 5 the four cases and column 6 the units. Row 9 is
    // left to the next loop, since its value has to be summed first.
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(CaseName(static_cast<TWindCaseId>(c)));
        const int col = 2 + c;
        EXPECT_DOUBLE_EQ(number(8, col), r.Cases[c].FzTotal);
        EXPECT_DOUBLE_EQ(number(10, col), r.Cases[c].My);
        EXPECT_DOUBLE_EQ(number(11, col), r.Cases[c].Mx);
        EXPECT_DOUBLE_EQ(number(12, col), factors[c]);
        EXPECT_DOUBLE_EQ(number(13, col), r.Cases[c].STheta);
    }
    // The design base moment Σ Z·Fz of the storey forces: Z = 0, 4.2, 8.4, 12.6.
    for (int c = 0; c < 4; ++c) {
        // Row 1 of Fz is the Ground at height 0 and adds nothing; rows 2 to 4 are weighted with
        // 4.2, 8.4 and 12.6. The tolerance is relative because the sum may be added up in another
        // order.
        double moment = 0;
        for (int row = 1; row <= 4; ++row)
            moment += 4.2 * (row - 1) * r.Cases[c].Fz[row];
        EXPECT_NEAR(number(9, 2 + c), moment, 1e-9 * std::abs(moment));
    }
    EXPECT_EQ(text(8, 6), "kN");
    EXPECT_EQ(text(9, 6), "kN·m");

    EXPECT_EQ(text(16, 1), "Base torque Σ T");
    EXPECT_DOUBLE_EQ(number(16, 2), -4321.0);
    EXPECT_EQ(text(17, 1), "Peak acceleration Az");
    EXPECT_DOUBLE_EQ(number(17, 2), 0.123456);
    EXPECT_EQ(text(17, 4), "wind -X1");
    EXPECT_EQ(text(18, 2), "10");

    EXPECT_EQ(text(20, 1), "Check log, red lines");
    EXPECT_EQ(text(21, 1), "H/B = 6.2 > 6");
    EXPECT_EQ(text(22, 1), "Building should be wind tunnel tested.");
    // The list ends after the two red lines: the green and the empty line leave no row behind.
    EXPECT_EQ(summary.At(23, 1), nullptr);

    // With an empty log the last block still has a table, with the single cell "None".
    calculation.CheckLog.clear();
    EXPECT_EQ(SummaryBlocks(calculation, Title).back().Table, (TSheetTable{{"None"}}));
}

} // namespace
