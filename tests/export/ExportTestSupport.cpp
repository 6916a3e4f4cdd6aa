#include "tests/export/ExportTestSupport.h"

#include "engine/NumberText.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include <algorithm>
#include <cstdio>
#include <random>

namespace fs = std::filesystem;

TSyntheticBuilding MakeBuilding(int storeyCount) {
    TSyntheticBuilding b;
    TDesignResults& r = b.Results;
    r.Input.StoreyCount = storeyCount;
    // A low, stiff building: the along-wind loads are not modified.
    r.Input.B = r.Input.D = 46.9;
    r.Input.H = 20;
    r.Input.Nx = r.Input.Ny = 1;
    const int rows = storeyCount + 2;
    for (int row = 1; row <= rows; ++row) {
        r.Profile.Qoz[row] = 1.25 + 0.001 * row;
        for (int c = 0; c < 4; ++c) {
            TWindCase& wc = r.Cases[c];
            wc.Qz[row] = 2.5 + c + 0.002 * row;
            wc.Wz[row] = (row - 2) * 10.125 + c; // negative in the Ground row
            wc.Fz[row] = (row - 2) * 41.0625 - c;
        }
        for (int a = 0; a < 2; ++a) {
            r.Axes[a].Sqz[row] = 0.75 + 0.0005 * row + a;
            r.Axes[a].Eccentricity[row] = 2.345 + a;
        }
        r.Torsion.DeltaTz[row] = 100.5 * row;
        r.Torsion.T[row] = 1234.5678 * row;
    }
    r.Torsion.DeltaTz[1] = -0.0001; // prints as "-0.000"
    for (TWindCase& wc : r.Cases)
        wc.FzTotal = 98765.4321;
    r.Torsion.TTotal = -4321.0;

    ResizeStoreyGrid(b.Grid.Texts(), storeyCount);
    for (int row = 1; row <= rows; ++row) {
        b.Grid.SetCellText(1, row, row == rows ? "0.000" : "4.200");
        b.Grid.SetCellText(2, row, "46.9");
        b.Grid.SetCellText(3, row, "46.9");
        r.Profile.Z[row] = 4.2 * (row - 1);
        r.Profile.Ze[row] = 10.0 + 4.2 * (row - 1);
        b.Grid.SetCellText(4, row, FormatFixed(r.Profile.Z[row], 3, '.'));
        b.Grid.SetCellText(5, row, FormatFixed(r.Profile.Ze[row], 3, '.'));
    }
    return b;
}

TCalculation TSyntheticBuilding::Calculation() const {
    TCalculation calculation;
    calculation.Inputs = Grid.Texts();
    calculation.Results = Results;
    return calculation;
}

TScratchFolder::TScratchFolder() {
    std::random_device seed;
    m_path = fs::temp_directory_path() / ("tavorel-export-test-" + std::to_string(seed()));
    fs::create_directories(m_path);
}

TScratchFolder::~TScratchFolder() {
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

std::vector<fs::path> TScratchFolder::Files() const {
    std::vector<fs::path> files;
    for (const fs::directory_entry& e : fs::directory_iterator(m_path))
        files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

const TReadCell* TReadWorkbook::At(int row, int col) const {
    auto it = Cells.find({row, col});
    return it == Cells.end() ? nullptr : &it->second;
}

TReadWorkbook TReadWorkbook::Worksheet(const std::string& name) const {
    TReadWorkbook sheet;
    sheet.SheetNames = {name};
    if (auto it = SheetCells.find(name); it != SheetCells.end())
        sheet.Cells = it->second;
    return sheet;
}

TReadWorkbook ReadWorkbook(const fs::path& file) {
    std::vector<TReadWorkbook> read = ReadWorkbooks({file});
    return read.empty() ? TReadWorkbook{} : std::move(read[0]);
}

std::vector<TReadWorkbook> ReadWorkbooks(const std::vector<fs::path>& files) {
#ifndef TAVOREL_PYTHON
    ADD_FAILURE() << "no workbook reader";
    return std::vector<TReadWorkbook>(files.size());
#else
    std::vector<TReadWorkbook> workbooks;
    std::string command = "\"" TAVOREL_PYTHON "\" \"" TAVOREL_DUMP_SCRIPT "\"";
    for (const fs::path& file : files)
        command += " \"" + file.string() + "\"";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return workbooks;
    }
    std::string output;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, n);
    const int status = pclose(pipe);
    if (status != 0) {
        ADD_FAILURE() << "openpyxl could not read the workbooks (status " << status
                      << "): " << command;
        return workbooks;
    }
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
    for (const nlohmann::json& book : nlohmann::json::parse(output)) {
        TReadWorkbook& workbook = workbooks.emplace_back();
        workbook.SheetNames = book.at("sheets").get<std::vector<std::string>>();
        workbook.Cells = readCells(book.at("cells"));
        if (!workbook.SheetNames.empty())
            workbook.SheetCells[workbook.SheetNames.front()] = workbook.Cells;
        for (const auto& [name, cells] : book.at("otherSheets").items())
            workbook.SheetCells[name] = readCells(cells);
    }
    return workbooks;
#endif
}

std::string ShownText(const TReadCell& cell, char decimalSeparator) {
    if (cell.Type == "text")
        return cell.Text;
    if (cell.Type != "number")
        return "<" + cell.Type + " cell>";
    const std::string& f = cell.Format;
    const bool plainFormat = !f.empty() && f[0] == '0' &&
                             (f.size() == 1 || (f.size() > 2 && f[1] == '.' &&
                                                f.find_first_not_of('0', 2) == std::string::npos));
    if (!plainFormat)
        return "<number " + FormatShortest(cell.Number, '.') + " in format " + f + ">";
    const int decimals = f.size() == 1 ? 0 : static_cast<int>(f.size()) - 2;
    return FormatFixed(cell.Number, decimals, decimalSeparator);
}

void ExpectWorkbookShows(const TReadWorkbook& workbook, const std::vector<TWorkbookBlock>& blocks,
                         char decimalSeparator) {
    size_t expectedCells = 0;
    for (const TWorkbookBlock& block : blocks) {
        if (block.Title) {
            ++expectedCells;
            const TReadCell* title = workbook.At(block.FirstRow, 1);
            EXPECT_TRUE(title && title->Type == "text" && title->Text == *block.Title)
                << "title \"" << *block.Title << "\" expected in row " << block.FirstRow;
        }
        const int top = block.Title ? block.FirstRow + 1 : block.FirstRow;
        for (size_t i = 0; i < block.Table.size(); ++i) {
            for (size_t j = 0; j < block.Table[i].size(); ++j) {
                const std::string& text = block.Table[i][j];
                const int row = top + static_cast<int>(i);
                const int col = static_cast<int>(j) + 1;
                const TReadCell* cell = workbook.At(row, col);
                if (text.empty()) {
                    EXPECT_EQ(cell, nullptr)
                        << "row " << row << " col " << col << " should be empty";
                    continue;
                }
                ++expectedCells;
                if (!cell) {
                    ADD_FAILURE() << "row " << row << " col " << col << " is empty, expected \""
                                  << text << "\"";
                    continue;
                }
                EXPECT_EQ(ShownText(*cell, decimalSeparator), text)
                    << "row " << row << " col " << col;
            }
        }
    }
    EXPECT_EQ(workbook.Cells.size(), expectedCells) << "cells outside the titles and tables";
}

namespace {

std::string WholeFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ShellQuoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

} // namespace

std::vector<std::vector<std::string>> ReadCsv(const fs::path& file) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(WholeFile(file));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> fields(1);
        bool quoted = false;
        for (size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = !quoted;
            } else if (c == ',' && !quoted) {
                fields.emplace_back();
            } else {
                fields.back() += c;
            }
        }
        rows.push_back(fields);
    }
    return rows;
}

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
    const std::string filter =
        "Text - txt - csv (StarCalc):44,34,76,1" +
        (sheet == 1 ? std::string() : ",,0,false,true,true,false,false," + std::to_string(sheet));
    const std::string convert =
        "env -u LOCPATH LC_ALL=C.UTF-8 LANG=C.UTF-8 " + ShellQuoted(office) +
        " --headless --norestore \"-env:UserInstallation=file://" +
        (scratch / "office-profile").string() + "\" --convert-to \"csv:" + filter + "\" --outdir " +
        ShellQuoted(folder) + " " + ShellQuoted(book) + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(convert.c_str()), 0) << convert;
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
    const fs::path csvFolder = scratch / "sheets-csv";
    ConvertWithLibreOffice(book, csvFolder, scratch, -1);
    std::map<std::string, std::vector<std::vector<std::string>>> sheets;
    for (const std::string& name : names) {
        const fs::path csv = csvFolder / (book.stem().string() + "-" + name + ".csv");
        EXPECT_TRUE(fs::exists(csv)) << "LibreOffice wrote no worksheet " << name;
        sheets[name] = ReadCsv(csv);
    }
    return sheets;
}
