// `tavorel-cli export` end to end: the workbook holds a worksheet "Summary"
// with the numbers `tavorel-cli json` and `summary` print and the red lines
// of `checks`, then one worksheet per sheet with what `tavorel-cli sheet`
// prints, each under the same title rows.

#include "tests/export/ExportTestSupport.h"
#include "tests/support/FileText.h"
#include "tests/support/Process.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <ctime>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Exports workbooks with the built program and compares them cell by cell with what its text
// commands print for the same building. The fixture writes the template building to a scratch
// folder, and Cli runs one command and keeps its output in m_out and m_err until the next run.
// ExpectedSheets collects the printed sheets through Cli, and TitleRows supplies the rows above
// them. The tests read the workbook back in two ways, through ReadWorkbook and through
// LibreOffice's CSV, and skip themselves when the reader they need is not there.
std::vector<std::string> Split(const std::string& line, char separator) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, separator))
        fields.push_back(field);
    // getline reports no field after a final separator, so "a\t" would give only "a". Adding the
    // empty field keeps the trailing blank cell, giving "a" and "". An empty line still gives no
    // fields at all.
    if (!line.empty() && line.back() == separator)
        fields.emplace_back();
    return fields;
}

class CliExport : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(Cli({"template"}), 0) << m_err;
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before a test passes it to the program.
        std::ofstream(m_building) << m_out;
    }

    // Runs tavorel-cli; its output lands in m_out and m_err.
    int Cli(const std::vector<std::string>& args) {
        const TProcessRun run = RunProcess(TAVOREL_CLI, args);
        // Both texts are replaced on each run, so a test must parse or copy m_out before it calls
        // Cli again.
        m_out = run.Out;
        m_err = run.Err;
        return run.Status;
    }

    // The five sheets as `tavorel-cli sheet` prints them: worksheet name,
    // caption and table.
    struct TExpectedSheet {
        std::string Worksheet;
        std::string Caption;
        TSheetTable Table;
    };
    std::vector<TExpectedSheet> ExpectedSheets(const fs::path& building) {
        // The worksheet names carry a real minus sign (U+2212), while the captions and the names
        // given to the command use the ASCII hyphen. Comparing the two spellings as one text would
        // fail.
        std::vector<TExpectedSheet> sheets = {{"+X1", "Wind +X1", {}},
                                              {"+X2", "Wind +X2", {}},
                                              {"\u2212X1", "Wind -X1", {}},
                                              {"\u2212X2", "Wind -X2", {}},
                                              {"Torsion", "Torsion", {}}};
        // Runs parallel to `sheets`: names[s] is the command's name for sheets[s], so both lists
        // must keep the same order. The loop overwrites m_out and m_err.
        const char* names[] = {"+X1", "+X2", "-X1", "-X2", "torsion"};
        for (size_t s = 0; s < sheets.size(); ++s) {
            EXPECT_EQ(Cli({"sheet", building.string(), names[s]}), 0) << m_err;
            std::istringstream lines(m_out);
            std::string line;
            while (std::getline(lines, line))
                sheets[s].Table.push_back(Split(line, '\t'));
        }
        return sheets;
    }

    // The title rows every worksheet starts with, for `building` exported today.
    static TWorkbookBlock TitleRows(const fs::path& building, const std::string& project) {
        const std::time_t now = std::time(nullptr);
        char today[16] = {};
        // The date is in local time and takes ten characters and the terminator, so it fits the
        // buffer.
        std::strftime(today, sizeof today, "%Y-%m-%d", std::localtime(&now));
        // A block without a caption, starting at row 1. Its four rows and a blank row 5 are why
        // the sheets' captions are expected at row 6.
        return {std::nullopt,
                1,
                {{"Building file", building.filename().string()},
                 {"Project", project},
                 {"Date", today},
                 {"Program", "Tavorel " TAVOREL_VERSION}}};
    }

    // Must stay ahead of m_building: members are initialised in the order of declaration, and the
    // path below is built from this folder.
    TScratchFolder m_folder;
    fs::path m_building = m_folder.Path() / "building.tavorel.json";
    std::string m_out;
    std::string m_err;
};

TEST_F(CliExport, EachSheetOnAWorksheetOfItsOwnUnderTheTitleRows) {
    SKIP_WITHOUT_WORKBOOK_READER();
    // The blank in the name also checks that a path with a space reaches the program as one
    // argument.
    const fs::path book = m_folder.Path() / "all sheets.xlsx";
    ASSERT_EQ(Cli({"export", m_building.string(), book.string()}), 0) << m_err;
    EXPECT_EQ(m_out, "");
    const TReadWorkbook workbook = ReadWorkbook(book);
    EXPECT_EQ(workbook.SheetNames, (std::vector<std::string>{"Summary", "+X1", "+X2", "\u2212X1",
                                                             "\u2212X2", "Torsion"}));
    const std::vector<TExpectedSheet> sheets = ExpectedSheets(m_building);
    // Pins the size of the expected table, so that a `sheet` command printing nothing cannot agree
    // with an equally empty worksheet.
    ASSERT_EQ(sheets[0].Table.size(), 70u) << "the default building has 66 storeys";
    for (const TExpectedSheet& sheet : sheets) {
        SCOPED_TRACE(sheet.Worksheet);
        ExpectWorkbookShows(workbook.Worksheet(sheet.Worksheet),
                            {TitleRows(m_building, ""), {sheet.Caption, 6, sheet.Table}}, '.');
    }
}

// Every number of the Summary is the calculation's, as `json` and `summary`
// print it; the red lines are those of `checks`, in order.
TEST_F(CliExport, SummaryHoldsTheResultsAndTheRedLines) {
    SKIP_WITHOUT_WORKBOOK_READER();
    const fs::path building = fs::path(TAVOREL_TEST_BUILDINGS) / "comfort-per-case.tavorel.json";
    const fs::path book = m_folder.Path() / "summary.xlsx";
    ASSERT_EQ(Cli({"export", building.string(), book.string()}), 0) << m_err;
    const TReadWorkbook summary = ReadWorkbook(book).Worksheet("Summary");

    ASSERT_EQ(Cli({"json", building.string()}), 0) << m_err;
    const nlohmann::json results = nlohmann::json::parse(m_out);
    ASSERT_EQ(Cli({"summary", "--json", building.string()}), 0) << m_err;
    // `summary --json` prints an array with an entry per building; at(0) takes the only one asked
    // for and throws if the array is empty.
    const nlohmann::json row = nlohmann::json::parse(m_out).at(0);
    ASSERT_EQ(Cli({"checks", building.string()}), 0) << m_err;
    std::vector<std::string> redLines;
    std::istringstream checks(m_out);
    // Keeps the text after the second tab. The search starts at 4, just past "red\t": in
    // "red\tA\tB" it finds the tab at 5 and keeps "B". Without a second tab, npos + 1 wraps to 0
    // and the whole line is kept.
    for (std::string line; std::getline(checks, line);)
        if (line.rfind("red\t", 0) == 0)
            redLines.push_back(line.substr(line.find('\t', 4) + 1));
    ASSERT_FALSE(redLines.empty()) << "the building is meant to fail a check";

    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(summary.At(r, 2) ? summary.At(r, 2)->Text : "",
                  TitleRows(building, "").Table[r - 1][1])
            << "title row " << r;
    // A missing cell is reported and then read as -1e300, so the comparison fails as well instead
    // of following a null pointer.
    const auto number = [&](int r, int col) {
        const TReadCell* cell = summary.At(r, col);
        EXPECT_TRUE(cell && cell->Type == "number") << "row " << r << " col " << col;
        return cell ? cell->Number : -1e300;
    };
    // Relative above 1 and absolute below it: 5000 may differ by 5e-9, 0.2 by 1e-12.
    const auto near = [](double want) { return 1e-12 * std::max(1.0, std::abs(want)); };
    const char* cases[] = {"+X1", "+X2", "-X1", "-X2"};
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(cases[c]);
        const nlohmann::json& wind = results["cases"][cases[c]];
        const int col = 2 + c;
        // The order is that of worksheet rows 8 to 13; the wind cases take columns 2 to 5. The
        // fifth value comes from `summary`, under a key such as "modFactor+X1", the others from
        // `json`.
        const double want[] = {wind["fzTotal"],
                               wind["baseMoment"],
                               wind["my"],
                               wind["mx"],
                               row[std::string("modFactor") + cases[c]],
                               wind["sTheta"]};
        for (int q = 0; q < 6; ++q)
            EXPECT_NEAR(number(8 + q, col), want[q], near(want[q])) << "row " << 8 + q;
    }
    const double tTotal = results["torsion"]["tTotal"];
    const double peakAz = results["peakAz"];
    EXPECT_NEAR(number(16, 2), tTotal, near(tTotal));
    EXPECT_NEAR(number(17, 2), peakAz, near(peakAz));

    ASSERT_NE(summary.At(20, 1), nullptr);
    EXPECT_EQ(summary.At(20, 1)->Text, "Check log, red lines");
    for (size_t i = 0; i < redLines.size(); ++i) {
        const TReadCell* cell = summary.At(21 + static_cast<int>(i), 1);
        EXPECT_EQ(cell ? cell->Text : "(empty)", redLines[i]) << "red line " << i;
    }
    // The cell below the last red line must be empty, which catches surplus lines: with two red
    // lines, row 23.
    EXPECT_EQ(summary.At(21 + static_cast<int>(redLines.size()), 1), nullptr);
}

TEST_F(CliExport, KeepsAnExistingFileUnlessForcedAndReportsWriteFailures) {
    SKIP_WITHOUT_WORKBOOK_READER();
    const fs::path book = m_folder.Path() / "book.xlsx";
    // Plain text rather than a workbook, so reading six worksheets after --force proves that the
    // file was really replaced.
    std::ofstream(book) << "the user's own file";

    EXPECT_EQ(Cli({"export", m_building.string(), book.string()}), 2);
    EXPECT_NE(m_err.find("already exists"), std::string::npos) << m_err;
    EXPECT_EQ(ReadFileText(book), "the user's own file");

    EXPECT_EQ(Cli({"export", m_building.string(), book.string(), "--force"}), 0) << m_err;
    EXPECT_EQ(ReadWorkbook(book).SheetNames.size(), 6u);

    const fs::path nowhere = m_folder.Path() / "missing" / "book.xlsx";
    EXPECT_EQ(Cli({"export", m_building.string(), nowhere.string()}), 1);
    EXPECT_NE(m_err.find(nowhere.string()), std::string::npos) << m_err;
    EXPECT_EQ(m_out, "");
}

// A second, unrelated reader: the spreadsheet application's own rendering of
// every cell of every sheet's worksheet, with its number formats applied, as CSV.
TEST_F(CliExport, LibreOfficeShowsTheSheetTexts) {
    if (LibreOfficeProgram().empty())
        GTEST_SKIP() << "LibreOffice is not installed; the CSV comparison is skipped";

    const fs::path book = m_folder.Path() / "all.xlsx";
    ASSERT_EQ(Cli({"export", m_building.string(), book.string()}), 0) << m_err;
    const std::vector<TExpectedSheet> sheets = ExpectedSheets(m_building);
    std::vector<std::string> names = {"Summary"};
    for (const TExpectedSheet& sheet : sheets)
        names.push_back(sheet.Worksheet);
    auto csv = LibreOfficeSheetsCsv(book, names, m_folder.Path());
    ASSERT_FALSE(csv["Summary"].empty());
    EXPECT_EQ(csv["Summary"][0][0], "Building file");

    const TWorkbookBlock title = TitleRows(m_building, "");
    for (const TExpectedSheet& sheet : sheets) {
        SCOPED_TRACE(sheet.Worksheet);
        // Rebuilds the worksheet from row 1: four title rows, an empty row 5, the caption in row
        // 6, then the table. With the 70 lines of the default building's +X1 sheet that makes 76
        // rows.
        std::vector<std::vector<std::string>> expected = title.Table;
        expected.push_back({});
        expected.push_back({sheet.Caption});
        expected.insert(expected.end(), sheet.Table.begin(), sheet.Table.end());
        const std::vector<std::vector<std::string>>& shown = csv[sheet.Worksheet];
        ASSERT_EQ(shown.size(), expected.size()) << "rows down to the total";
        for (size_t row = 0; row < shown.size(); ++row) {
            std::vector<std::string> want = expected[row];
            // The expected rows differ in length, while the CSV is expected to give 11 fields per
            // row. Padding with empty texts also checks that the cells to the right of a short row
            // are blank.
            want.resize(11);
            EXPECT_EQ(shown[row], want) << "row " << row + 1;
        }
    }
}

} // namespace
