// `tavorel-cli export` end to end: the workbook holds what `tavorel-cli sheet`
// prints for each sheet, at the rows "Save All Sheets" puts it.

#include "tests/export/ExportTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

std::string FileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Split(const std::string& line, char separator) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, separator))
        fields.push_back(field);
    if (!line.empty() && line.back() == separator)
        fields.emplace_back();
    return fields;
}

class CliExport : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(Cli("template"), 0) << m_err;
        std::ofstream(m_building) << m_out;
    }

    // Runs tavorel-cli; its output lands in m_out and m_err.
    int Cli(const std::string& arguments) {
        const fs::path out = m_folder.Path() / "stdout";
        const fs::path err = m_folder.Path() / "stderr";
        const std::string command = "\"" TAVOREL_CLI "\" " + arguments + " >\"" + out.string() +
                                    "\" 2>\"" + err.string() + "\"";
        const int status = std::system(command.c_str());
        m_out = FileText(out);
        m_err = FileText(err);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static std::string Quoted(const fs::path& p) {
        std::string quoted(1, '"');
        quoted += p.string();
        quoted += '"';
        return quoted;
    }

    // The five tables as `tavorel-cli sheet` prints them, placed as the
    // export must place them.
    std::vector<TWorkbookBlock> ExpectedBlocks() {
        const std::vector<std::pair<std::string, std::string>> sheets = {{"+X1", "Wind +X1"},
                                                                         {"+X2", "Wind +X2"},
                                                                         {"-X1", "Wind -X1"},
                                                                         {"-X2", "Wind -X2"},
                                                                         {"torsion", "Torsion"}};
        std::vector<TWorkbookBlock> blocks;
        for (const auto& [name, title] : sheets) {
            EXPECT_EQ(Cli("sheet " + Quoted(m_building) + " " + name), 0) << m_err;
            TWorkbookBlock block;
            block.Title = title;
            std::istringstream lines(m_out);
            std::string line;
            while (std::getline(lines, line))
                block.Table.push_back(Split(line, '\t'));
            blocks.push_back(block);
        }
        const int n = static_cast<int>(blocks[0].Table.size()) - 4;
        const int titleRows[] = {1, n + 8, 2 * n + 16, 3 * n + 24, 4 * n + 32};
        for (size_t b = 0; b < blocks.size(); ++b)
            blocks[b].FirstRow = titleRows[b];
        return blocks;
    }

    TScratchFolder m_folder;
    fs::path m_building = m_folder.Path() / "building.tavorel.json";
    std::string m_out;
    std::string m_err;
};

TEST_F(CliExport, WorkbookShowsWhatTheSheetsShow) {
    SKIP_WITHOUT_WORKBOOK_READER();
    const fs::path book = m_folder.Path() / "all sheets.xlsx";
    ASSERT_EQ(Cli("export " + Quoted(m_building) + " " + Quoted(book)), 0) << m_err;
    EXPECT_EQ(m_out, "");
    const std::vector<TWorkbookBlock> blocks = ExpectedBlocks();
    ASSERT_EQ(blocks[0].Table.size(), 70u) << "the default building has 66 storeys";
    ExpectWorkbookShows(ReadWorkbook(book), blocks, '.');
}

TEST_F(CliExport, KeepsAnExistingFileUnlessForcedAndReportsWriteFailures) {
    SKIP_WITHOUT_WORKBOOK_READER();
    const fs::path book = m_folder.Path() / "book.xlsx";
    std::ofstream(book) << "the user's own file";

    EXPECT_EQ(Cli("export " + Quoted(m_building) + " " + Quoted(book)), 2);
    EXPECT_NE(m_err.find("already exists"), std::string::npos) << m_err;
    EXPECT_EQ(FileText(book), "the user's own file");

    EXPECT_EQ(Cli("export " + Quoted(m_building) + " " + Quoted(book) + " --force"), 0) << m_err;
    EXPECT_EQ(ReadWorkbook(book).At(1, 1)->Text, "Wind +X1");

    const fs::path nowhere = m_folder.Path() / "missing" / "book.xlsx";
    EXPECT_EQ(Cli("export " + Quoted(m_building) + " " + Quoted(nowhere)), 1);
    EXPECT_NE(m_err.find(nowhere.string()), std::string::npos) << m_err;
    EXPECT_EQ(m_out, "");
}

// A second, unrelated reader: the spreadsheet application's own rendering of
// every cell, with its number formats applied, as CSV.
TEST_F(CliExport, LibreOfficeShowsTheSheetTexts) {
    if (LibreOfficeProgram().empty())
        GTEST_SKIP() << "LibreOffice is not installed; the CSV comparison is skipped";

    const fs::path book = m_folder.Path() / "all.xlsx";
    ASSERT_EQ(Cli("export " + Quoted(m_building) + " " + Quoted(book)), 0) << m_err;
    const std::vector<std::vector<std::string>> csv = LibreOfficeCsv(book, m_folder.Path());

    std::map<int, std::vector<std::string>> expected; // by worksheet row
    for (const TWorkbookBlock& block : ExpectedBlocks()) {
        expected[block.FirstRow] = {*block.Title};
        for (size_t i = 0; i < block.Table.size(); ++i)
            expected[block.FirstRow + 1 + static_cast<int>(i)] = block.Table[i];
    }
    ASSERT_EQ(static_cast<int>(csv.size()), expected.rbegin()->first)
        << "rows down to the Torsion total";
    for (int row = 1; row <= static_cast<int>(csv.size()); ++row) {
        std::vector<std::string> want =
            expected.count(row) ? expected[row] : std::vector<std::string>{};
        want.resize(11);
        EXPECT_EQ(csv[row - 1], want) << "row " << row;
    }
}

} // namespace
