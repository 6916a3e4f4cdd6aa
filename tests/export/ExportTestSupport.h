#pragma once
// Shared by the export tests: a small synthetic building, scratch folders,
// and reading a written workbook back through openpyxl.

#include "engine/Calculation.h"
#include "engine/InputTexts.h"
#include "engine/TDesignResults.h"
#include "export/WorkbookWriter.h"

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Results and a storey grid for N storeys with distinct values in every row,
// negative ones and a "-0.000" among them; no calculation involved.
struct TSyntheticBuilding {
    TDesignResults Results;
    TTextSource Grid{TInputTexts{}};
    // The two as one calculation, with the point as decimal separator.
    TCalculation Calculation() const;
};
TSyntheticBuilding MakeBuilding(int storeyCount);

// A fresh folder under the system's temporary folder, removed afterwards.
class TScratchFolder {
  public:
    TScratchFolder();
    ~TScratchFolder();
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return m_path; }
    std::vector<std::filesystem::path> Files() const; // sorted

  private:
    std::filesystem::path m_path;
};

struct TReadCell {
    std::string Type; // "number", "text", ...
    std::string Text; // for text cells
    double Number = 0;
    std::string Format;  // the cell's number format
    std::string Comment; // its note; empty for none
};

struct TReadWorkbook {
    std::vector<std::string> SheetNames;
    std::map<std::pair<int, int>, TReadCell> Cells; // by (row, column), both from 1
    const TReadCell* At(int row, int col) const;
    // Every worksheet's cells by its name, the first one's included.
    std::map<std::string, std::map<std::pair<int, int>, TReadCell>> SheetCells;
    // The named worksheet as a workbook of that one worksheet; empty when
    // there is no such worksheet.
    TReadWorkbook Worksheet(const std::string& name) const;
};

// Runs the openpyxl dump; fails the test (and returns nothing) when it cannot.
TReadWorkbook ReadWorkbook(const std::filesystem::path& file);

// The reader is the build machine's python3. A Windows build's tests run
// under Wine, which cannot hand a pipe to a Linux program: there the tests
// that read workbooks back are skipped, and the comparison of every command's
// workbooks with the Linux build's, cell by cell, stands in for them.
#ifdef TAVOREL_PYTHON
#define SKIP_WITHOUT_WORKBOOK_READER() (void)0
#define QSKIP_WITHOUT_WORKBOOK_READER() (void)0
#else
#define SKIP_WITHOUT_WORKBOOK_READER() GTEST_SKIP() << "no workbook reader on this platform"
#define QSKIP_WITHOUT_WORKBOOK_READER() QSKIP("no workbook reader on this platform")
#endif
std::vector<TReadWorkbook> ReadWorkbooks(const std::vector<std::filesystem::path>& files);

// The text a spreadsheet shows for the cell: the text itself, or the number
// rendered with the decimals its "0.000"-style format asks for.
std::string ShownText(const TReadCell& cell, char decimalSeparator);

// Every table cell of every block shows exactly its text at its place, empty
// ones are absent, titles are where the blocks put them, and nothing else is
// on the worksheet.
void ExpectWorkbookShows(const TReadWorkbook& workbook, const std::vector<TWorkbookBlock>& blocks,
                         char decimalSeparator);

// Rows of a CSV file; quoted fields may hold commas and doubled quotes.
std::vector<std::vector<std::string>> ReadCsv(const std::filesystem::path& file);

// The LibreOffice program on PATH, or an empty path.
std::filesystem::path LibreOfficeProgram();

// The first worksheet of `book` as LibreOffice Calc shows it, every cell with
// its number format applied, converted in the C locale (the point as decimal
// separator) with a scratch profile under `scratch`. Fails the test when the
// conversion fails.
std::vector<std::vector<std::string>> LibreOfficeCsv(const std::filesystem::path& book,
                                                     const std::filesystem::path& scratch);
// Every worksheet of `book` the same way, by name.
std::map<std::string, std::vector<std::vector<std::string>>>
LibreOfficeSheetsCsv(const std::filesystem::path& book, const std::vector<std::string>& names,
                     const std::filesystem::path& scratch);
