/*
 * Reads finished workbooks back for the tests along two paths. ReadWorkbooks runs a Python script
 * over the files and turns the JSON it prints into TReadWorkbook values, while the LibreOffice
 * functions convert a workbook to CSV files in a scratch folder and read those. ShownText bridges
 * the two, turning a cell from the first path into the text its number format displays. A failed
 * script or conversion is recorded as a test failure without ending the test, so callers may go on
 * with empty results.
 */
#include "tests/support/WorkbookReading.h"

#include "engine/NumberText.h"
#include "platform/Files.h"
#include "tests/support/FileText.h"
#include "tests/support/Process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <sstream>

namespace fs = std::filesystem;

// The pointer leads into Cells and holds as long as this workbook and the cell in it do. Null
// means the reader listed no cell at that place.
const TReadCell* TReadWorkbook::At(int row, int col) const {
    auto it = Cells.find({row, col});
    return it == Cells.end() ? nullptr : &it->second;
}

// Returns a copy. An unknown name gives a sheet that still bears the name but has no cells, so
// lookups in it return null.
TReadWorkbook TReadWorkbook::Worksheet(const std::string& name) const {
    TReadWorkbook sheet;
    sheet.SheetNames = {name};
    if (auto it = SheetCells.find(name); it != SheetCells.end())
        sheet.Cells = it->second;
    return sheet;
}

// The test for an empty list matters: after a failed script ReadWorkbooks returns no workbooks at
// all.
TReadWorkbook ReadWorkbook(const fs::path& file) {
    std::vector<TReadWorkbook> read = ReadWorkbooks({file});
    return read.empty() ? TReadWorkbook{} : std::move(read[0]);
}

std::vector<TReadWorkbook> ReadWorkbooks(const std::vector<fs::path>& files) {
#ifndef TAVOREL_PYTHON
    // One default workbook per file, so that callers who index the result by file stay within its
    // bounds.
    ADD_FAILURE() << "no workbook reader";
    return std::vector<TReadWorkbook>(files.size());
#else
    std::vector<TReadWorkbook> workbooks;
    std::vector<std::string> args{TAVOREL_DUMP_SCRIPT};
    for (const fs::path& file : files)
        args.push_back(Utf8FromPath(file));
    const TProcessRun dump = RunProcess(TAVOREL_PYTHON, args);
    if (dump.Status != 0) {
        ADD_FAILURE() << "openpyxl could not read the workbooks (status " << dump.Status
                      << "): " << dump.Err;
        return workbooks;
    }
    // A key read with at() must be present, or the JSON library throws; only the comment may be
    // missing, and is then empty.
    auto readCells = [](const nlohmann::json& cells) {
        std::map<std::pair<int, int>, TReadCell> read;
        for (const nlohmann::json& c : cells) {
            TReadCell cell;
            cell.Type = c.at("type").get<std::string>();
            if (cell.Type == "text")
                cell.Text = c.at("value").get<std::string>();
            if (cell.Type == "number")
                cell.Number = c.at("value").get<double>();
            cell.Format = c.at("format").get<std::string>();
            cell.Comment = c.value("comment", std::string());
            read[{c.at("row").get<int>(), c.at("col").get<int>()}] = cell;
        }
        return read;
    };
    for (const nlohmann::json& book : nlohmann::json::parse(dump.Out)) {
        TReadWorkbook& workbook = workbooks.emplace_back();
        workbook.SheetNames = book.at("sheets").get<std::vector<std::string>>();
        workbook.Cells = readCells(book.at("cells"));
        // The script gives the first sheet's cells apart from the others. Filing them under their
        // name as well lets Worksheet find the first sheet like the rest.
        if (!workbook.SheetNames.empty())
            workbook.SheetCells[workbook.SheetNames.front()] = workbook.Cells;
        for (const auto& [name, cells] : book.at("otherSheets").items())
            workbook.SheetCells[name] = readCells(cells);
    }
    return workbooks;
#endif
}

// For example, 12.5 in format "0.00" gives "12.50", or "12,50" with a comma as separator. Other
// types and formats give a text in angle brackets, which makes a mismatch readable in the test's
// output.
std::string ShownText(const TReadCell& cell, char decimalSeparator) {
    if (cell.Type == "text")
        return cell.Text;
    if (cell.Type != "number")
        return "<" + cell.Type + " cell>";
    const std::string& f = cell.Format;
    // Accepts "0", or "0." followed by zeros alone. "0." by itself and "0.0#" are refused.
    const bool plainFormat = !f.empty() && f[0] == '0' &&
                             (f.size() == 1 || (f.size() > 2 && f[1] == '.' &&
                                                f.find_first_not_of('0', 2) == std::string::npos));
    if (!plainFormat)
        return "<number " + FormatShortest(cell.Number, '.') + " in format " + f + ">";
    // Leaves out the leading "0.": "0.00" has 4 characters and so 2 decimals.
    const int decimals = f.size() == 1 ? 0 : static_cast<int>(f.size()) - 2;
    return FormatFixed(cell.Number, decimals, decimalSeparator);
}

// The first match in PATH order wins, with soffice tried before libreoffice in each folder. An
// empty path means neither was found.
fs::path LibreOfficeProgram() {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        for (const char* program : {"soffice", "libreoffice"})
            if (!dir.empty() && fs::exists(fs::path(dir) / program))
                return fs::path(dir) / program;
    }
    return {};
}

namespace {

// Converts `book` to CSV in `folder`: the worksheet `sheet` (1 the first, -1
// every one, each into BOOK-NAME.csv).
void ConvertWithLibreOffice(const fs::path& book, const fs::path& folder, const fs::path& scratch,
                            int sheet) {
    const fs::path office = LibreOfficeProgram();
    EXPECT_FALSE(office.empty()) << "LibreOffice is not installed";
    // For sheet -1 the filter ends in "false,-1"; for sheet 1 the short form is used, and the CSV
    // file is named after the book alone.
    const std::string filter =
        "Text - txt - csv (StarCalc):44,34,76,1" +
        (sheet == 1 ? std::string() : ",,0,false,true,true,false,false," + std::to_string(sheet));
    // In the C locale, whatever the test's own.
    const TProcessRun convert = RunProcess(
        "env",
        {"-u", "LOCPATH", "LC_ALL=C.UTF-8", "LANG=C.UTF-8", office.string(), "--headless",
         "--norestore", "-env:UserInstallation=file://" + (scratch / "office-profile").string(),
         "--convert-to", "csv:" + filter, "--outdir", folder.string(), book.string()});
    EXPECT_EQ(convert.Status, 0) << "LibreOffice could not convert " << book << ": " << convert.Err;
}

} // namespace

std::vector<std::vector<std::string>> LibreOfficeCsv(const fs::path& book,
                                                     const fs::path& scratch) {
    const fs::path csvFolder = scratch / "csv";
    ConvertWithLibreOffice(book, csvFolder, scratch, 1);
    return ReadCsv(csvFolder / (book.stem().string() + ".csv"));
}

std::map<std::string, std::vector<std::vector<std::string>>>
LibreOfficeSheetsCsv(const fs::path& book, const std::vector<std::string>& names,
                     const fs::path& scratch) {
    // A folder other than LibreOfficeCsv's, so both functions can share one scratch folder.
    const fs::path csvFolder = scratch / "sheets-csv";
    ConvertWithLibreOffice(book, csvFolder, scratch, -1);
    std::map<std::string, std::vector<std::vector<std::string>>> sheets;
    for (const std::string& name : names) {
        // Sheet "Loads" of tower.xlsx is expected in tower-Loads.csv.
        const fs::path csv = csvFolder / (book.stem().string() + "-" + name + ".csv");
        EXPECT_TRUE(fs::exists(csv)) << "LibreOffice wrote no worksheet " << name;
        sheets[name] = ReadCsv(csv);
    }
    return sheets;
}
