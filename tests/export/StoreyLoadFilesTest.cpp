// The storey-load files read back by independent readers: the workbook
// through openpyxl, the CSV through a CSV reader, the JSON through nlohmann.

#include "export/StoreyLoadFiles.h"
#include "engine/CheckAndCalculate.h"
#include "engine/CheckLogLines.h"
#include "engine/InputTexts.h"
#include "engine/NumberText.h"
#include "report/StoreyLoadTexts.h"
#include "tests/export/ExportTestSupport.h"
#include "tests/support/FileText.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Runs the real calculation on the default input texts, which give 66 storeys, so the expected
// values come from the engine's results and not from constants. The log is needed for the call and
// then dropped.
TDesignResults CalculatedDefaultBuilding() {
    TTextSource window(DefaultInputTexts());
    TCheckLogLines log;
    TDesignResults results;
    CheckAndCalculate(results, window, log, '.');
    return results;
}

// Binary mode keeps the line endings as the exporter wrote them on every platform. The stream is a
// temporary, so the file is flushed and closed when the statement ends and can be read at once.
void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

} // namespace

// "User Loads" holds, per pattern, the CSV's rows for that pattern in the
// column order of user-defined wind loads; the story names stay text, the
// numbers are numbers with the CSV's digits; "Combinations" is the
// combination CSV. And what the model receives adds up, with each
// pattern's ground share, to the case's total.
TEST(StoreyLoadFiles, WorkbookAndCsvHoldTheSameLoadsAndAddUpToTheTotals) {
    SKIP_WITHOUT_WORKBOOK_READER();
    const TDesignResults results = CalculatedDefaultBuilding();
    TStoreyLoadSettings settings;
    settings.StoryNames = "%d"; // names that look like numbers
    // Like the story names, a diaphragm called 7 has to stay text in the workbook.
    settings.Diaphragm = "7";
    // The key is the floor number. Floor 30 alone gets its own point here, which the X column is
    // checked for below.
    settings.LevelCentres[30] = {12.25, -4.5};
    const TStoreyLoads loads = BuildStoreyLoads(results, settings);
    const int n = results.Input.StoreyCount;

    TScratchFolder folder;
    const fs::path book = folder.Path() / "loads.xlsx";
    const fs::path csvFile = folder.Path() / "loads.csv";
    const fs::path combinationsFile = folder.Path() / "combinations.csv";
    ASSERT_TRUE(WriteStoreyLoadsWorkbook(book, loads, false));
    EXPECT_FALSE(WriteStoreyLoadsWorkbook(book, loads, false)) << "never replaces unasked";
    WriteText(csvFile, StoreyLoadsCsv(loads));
    WriteText(combinationsFile, CombinationsCsv(loads));

    const std::vector<std::vector<std::string>> csv = ReadCsv(csvFile);
    // Two heading rows, then 7 patterns of 67 levels: 2 + 469 = 471 rows. The row arithmetic below
    // relies on this count, so a mismatch ends the test.
    ASSERT_EQ(csv.size(), 2 + AllLoadPatterns.size() * static_cast<std::size_t>(n + 1));
    EXPECT_EQ(csv[0], (std::vector<std::string>{"Story", "Diaphragm", "LoadPattern", "Fx", "Fy",
                                                "Mz", "X", "Y", "Z"}));
    EXPECT_EQ(csv[1], (std::vector<std::string>{"", "", "", "kN", "kN", "kN-m", "m", "m", "m"}));

    const TReadWorkbook workbook = ReadWorkbook(book);
    EXPECT_EQ(workbook.SheetNames, (std::vector<std::string>{"User Loads", "Combinations"}));
    const TReadWorkbook userLoads = workbook.Worksheet("User Loads");
    std::size_t expectedCells = 0;
    for (std::size_t p = 0; p < AllLoadPatterns.size(); ++p) {
        const std::string pattern = LoadPatternName(AllLoadPatterns[p]);
        SCOPED_TRACE(pattern);
        // A block takes 3 heading rows, n + 1 levels and a blank row, n + 5 in all. With n = 66
        // the titles stand in rows 1, 72, 143 and so on.
        const int title = 1 + p * (n + 5); // title, header, units, N + 1 levels, a blank row
        const TReadCell* titleCell = userLoads.At(title, 1);
        ASSERT_NE(titleCell, nullptr);
        EXPECT_EQ(titleCell->Text, pattern);
        const char* header[] = {"Story", "Diaphragm", "Fx", "Fy", "Mz", "X", "Y", "Z"};
        const char* units[] = {"kN", "kN", "kN-m", "m", "m", "m"};
        for (int col = 1; col <= 8; ++col) {
            ASSERT_NE(userLoads.At(title + 1, col), nullptr);
            EXPECT_EQ(userLoads.At(title + 1, col)->Text, header[col - 1]);
        }
        // Story and Diaphragm have no unit, so the units start in column 3 and those two cells are
        // not counted.
        for (int col = 3; col <= 8; ++col) {
            ASSERT_NE(userLoads.At(title + 2, col), nullptr);
            EXPECT_EQ(userLoads.At(title + 2, col)->Text, units[col - 3]);
        }
        // The 15 heading cells of a block; its levels add 67 times 8 = 536, which makes 551 per
        // pattern and 3857 on the sheet. The final comparison with Cells.size() thus finds a stray
        // cell wherever it lies.
        expectedCells += 1 + 8 + 6;

        double sumX = 0, sumY = 0, sumMz = 0;
        for (int level = 0; level <= n; ++level) {
            // Both files list a pattern's levels from the top down, so level 0 is the Roof and
            // level n is floor 1.
            const std::vector<std::string>& row = csv[2 + p * (n + 1) + level];
            EXPECT_EQ(row[2], pattern);
            const int sheetRow = title + 3 + level;
            // Skips CSV column 2, the pattern name, which the worksheet gives once as the block's
            // title.
            const int csvColumns[] = {0, 1, 3, 4, 5, 6, 7, 8};
            for (int col = 1; col <= 8; ++col) {
                const TReadCell* cell = userLoads.At(sheetRow, col);
                ASSERT_NE(cell, nullptr) << "row " << sheetRow << " col " << col;
                ++expectedCells;
                EXPECT_EQ(cell->Type, col <= 2 ? "text" : "number") << "row " << sheetRow;
                EXPECT_EQ(ShownText(*cell, '.'), row[csvColumns[col - 1]])
                    << "row " << sheetRow << " col " << col;
            }
            sumX += userLoads.At(sheetRow, 3)->Number;
            sumY += userLoads.At(sheetRow, 4)->Number;
            sumMz += userLoads.At(sheetRow, 5)->Number;
        }
        EXPECT_EQ(csv[2 + p * (n + 1)][0], "Roof");
        EXPECT_EQ(csv[2 + p * (n + 1) + n][0], "1");
        // Level k holds floor n + 1 - k, so floor 30 is at level n - 29, which is 37 for 66
        // storeys.
        EXPECT_EQ(csv[2 + p * (n + 1) + n - 29][6], "12.250") << "floor 30's own point";
        // The result arrays hold the Ground at index 1, floor 1 at 2 and the Roof at n + 2, the
        // reverse of the order in the files.
        EXPECT_EQ(csv[2 + p * (n + 1)][8], FormatFixed(results.Profile.Z[n + 2], 3, '.'))
            << "the Roof's elevation";
        EXPECT_EQ(csv[2 + p * (n + 1) + n][8], FormatFixed(results.Profile.Z[2], 3, '.'))
            << "floor 1's elevation";

        // Three-decimal storey loads plus the ground share give the total
        // within the rounding of N + 1 values.
        const TLoadPattern& loaded = loads.Patterns[p];
        // Each of the 67 exported values may be off by half of its last digit, 0.0005, so the sum
        // may be off by 0.0335; the small extra term covers floating-point error.
        const double tolerance = 0.0005 * (n + 1) + 1e-9;
        const double caseTotal = PatternValues(results, AllLoadPatterns[p]).Total;
        // Absolute values let one check serve every pattern, whether it loads Fx, Fy or Mz and
        // whichever way it points. The ground share has no row in the files and is added from the
        // loads.
        const double exported = std::fabs(sumX) + std::fabs(sumY) + std::fabs(sumMz);
        const double ground =
            std::fabs(loaded.Ground.Fx) + std::fabs(loaded.Ground.Fy) + std::fabs(loaded.Ground.Mz);
        EXPECT_NEAR(exported + ground, caseTotal, tolerance);
    }
    EXPECT_EQ(userLoads.Cells.size(), expectedCells) << "nothing else on User Loads";

    const std::vector<std::vector<std::string>> combinationCsv = ReadCsv(combinationsFile);
    const TReadWorkbook combinations = workbook.Worksheet("Combinations");
    // A header and 24 combinations of three terms each, one row per term: 73 rows.
    ASSERT_EQ(combinationCsv.size(), 1u + 24 * 3);
    EXPECT_EQ(combinations.Cells.size(), combinationCsv.size() * 3);
    for (std::size_t i = 0; i < combinationCsv.size(); ++i) {
        for (int col = 1; col <= 3; ++col) {
            const TReadCell* cell = combinations.At(static_cast<int>(i) + 1, col);
            ASSERT_NE(cell, nullptr) << "row " << i + 1;
            EXPECT_EQ(ShownText(*cell, '.'), combinationCsv[i][col - 1]) << "row " << i + 1;
        }
    }
    // Combination k, counted from 0, starts at row 1 + 3k, so row 8 is the second term of the
    // third combination and row 72 the last term of the 24th.
    EXPECT_EQ(combinationCsv[8], (std::vector<std::string>{"W1+X1-X2+T", "WX2", "-0.55"}));
    EXPECT_EQ(combinationCsv[72], (std::vector<std::string>{"W3-X1-X2-T", "WT", "-1"}));
}

// Names travel whole through the CSV, whatever they hold, and a force that
// rounds to nothing is written without a sign.
TEST(StoreyLoadFiles, CsvQuotesNamesAndNeverWritesMinusZero) {
    TDesignResults r;
    r.Input.StoreyCount = 1;
    // Index 0 is unused, 1 is the Ground, 2 is floor 1 and 3 the Roof. The Ground's 5 appears in
    // no CSV row, and the Roof's 2 comes out as -2.000 because W-X1 points against the axis.
    r.Case(TWindCaseId::MinusX1).Fz = {0, 5, -0.0004, 2};
    r.Torsion.T = {0, 1, 0.0, -0.0};
    TStoreyLoadSettings settings;
    // The quotes and the comma both force CSV quoting; written bare, the comma would split the row
    // into ten fields, which the size check below would catch.
    settings.StoryNames = "Level \"%d\", east";
    settings.RoofName = "Roof, main";
    settings.Diaphragm = "D1";
    const TStoreyLoads loads = BuildStoreyLoads(r, settings);

    TScratchFolder folder;
    const fs::path file = folder.Path() / "loads.csv";
    WriteText(file, StoreyLoadsCsv(loads));
    const std::vector<std::vector<std::string>> csv = ReadCsv(file);
    // One storey gives two rows per pattern, so pattern p starts at row 2 + 2p; W-X1 is pattern 2
    // and starts at row 6.
    ASSERT_EQ(csv.size(), 2u + AllLoadPatterns.size() * 2);
    for (const auto& row : csv)
        ASSERT_EQ(row.size(), 9u);
    // W-X1: rows 6 (Roof) and 7 (floor 1).
    EXPECT_EQ(csv[6], (std::vector<std::string>{"Roof, main", "D1", "W-X1", "-2.000", "0.000",
                                                "0.000", "0.000", "0.000", "0.000"}));
    EXPECT_EQ(csv[7], (std::vector<std::string>{"Level \"1\", east", "D1", "W-X1", "0.000", "0.000",
                                                "0.000", "0.000", "0.000", "0.000"}));
    EXPECT_EQ(csv[15][5], "0.000"); // WT, floor 1: T = -0
    EXPECT_EQ(FactorText(-0.0, '.'), "0");
    // Factors keep just the digits they need, unlike the loads with their fixed three decimals,
    // and follow the decimal separator given.
    EXPECT_EQ(FactorText(-0.55, ','), "-0,55");
    EXPECT_EQ(FactorText(1.0, '.'), "1");
    EXPECT_EQ(FactorText(0.123456, '.'), "0.123456");
}

TEST(StoreyLoadFiles, JsonCarriesFullPrecisionGroundSharesAndCombinations) {
    const TDesignResults results = CalculatedDefaultBuilding();
    TStoreyLoadSettings settings;
    // With X1 along global Y the X1 forces are expected under "fy", where the checks below look
    // for them.
    settings.X1AlongY = true;
    const TStoreyLoads loads = BuildStoreyLoads(results, settings);
    const nlohmann::json doc = nlohmann::json::parse(StoreyLoadsJson(loads, settings));
    EXPECT_EQ(doc["format"], "tavorel-storey-loads");
    EXPECT_EQ(doc["units"]["moment"], "kN-m") << "one spelling in every file";
    EXPECT_EQ(doc["x1AlongY"], true);
    ASSERT_EQ(doc["patterns"].size(), AllLoadPatterns.size());
    const nlohmann::json& plusX1 = doc["patterns"][0];
    EXPECT_EQ(plusX1["name"], "W+X1");
    EXPECT_EQ(plusX1["levels"].size(), 67u);
    EXPECT_EQ(plusX1["levels"][0]["story"], "Roof");
    EXPECT_EQ(plusX1["levels"][0]["diaphragm"], "D1");
    // Plain equality, without a tolerance: the JSON has to carry enough digits to read back the
    // very same double. With 66 storeys the Roof is index 68.
    EXPECT_EQ(plusX1["levels"][0]["z"].get<double>(), results.Profile.Z[68]);
    EXPECT_EQ(plusX1["levels"][0]["fy"].get<double>(), results.Case(TWindCaseId::PlusX1).Fz[68]);
    // The Ground is no entry of "levels", which has 66 floors and the Roof; its force stands
    // apart, while the total includes it.
    EXPECT_EQ(plusX1["ground"]["fy"].get<double>(), results.Case(TWindCaseId::PlusX1).Fz[1]);
    EXPECT_EQ(plusX1["total"]["fy"].get<double>(), results.Case(TWindCaseId::PlusX1).FzTotal);
    // The patterns run in a fixed order: the four along-wind cases at 0 to 3, the two across-wind
    // ones at 4 and 5, torsion at 6.
    EXPECT_EQ(doc["patterns"][6]["total"]["mz"].get<double>(), results.Torsion.TTotal);
    EXPECT_EQ(doc["patterns"][4]["name"], "WX1");
    ASSERT_EQ(doc["combinations"].size(), 24u);
    EXPECT_EQ(doc["combinations"][23]["name"], "W3-X1-X2-T");
    EXPECT_EQ(doc["combinations"][23]["terms"][2]["factor"], -1.0);
}
