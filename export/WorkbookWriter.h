#pragma once
// Writing sheet tables into a new .xlsx workbook (libxlsxwriter), Qt-free.
// A list of blocks goes into the first worksheet, which keeps its default
// name; a list of named worksheets makes one worksheet each.

#include "report/ResultTexts.h"

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// One table on the worksheet, with an optional title in column A of its
// first row; the table's header row then follows right under the title.
struct TWorkbookBlock {
    std::optional<std::string> Title;
    int FirstRow = 1;  // worksheet row, counted from 1
    TSheetTable Table; // Table[i][j] lands in column j + 1
    // Columns j whose cells stay text even where they read as numbers:
    // names such as a storey called "12".
    std::set<int> TextColumns = {};
};

// A worksheet of a workbook with several: its tab name (1 to 31 characters,
// none of []:*?/\) and its blocks.
struct TWorksheet {
    std::string Name;
    std::vector<TWorkbookBlock> Blocks;
};

// Worksheet row of the table's header row (grid row 0).
inline int TableFirstRow(const TWorkbookBlock& block) {
    return block.Title ? block.FirstRow + 1 : block.FirstRow;
}

// A cell text that goes in as a number: plain fixed notation as the sheets
// print it ("-12.500", "7", with `decimalSeparator`), no sign other than a
// leading '-', no blanks, no exponent, no superfluous leading zero, at most
// 15 significant digits and 15 decimals, and not a negative zero. These are
// exactly the texts a spreadsheet shows unchanged when the number carries a
// format with the same count of decimals. Anything else stays text.
struct TCellNumber {
    double Value = 0;
    int Decimals = 0;
};
std::optional<TCellNumber> ParseCellNumber(std::string_view text, char decimalSeparator);

// Number format showing `decimals` decimals: "0", "0.0", "0.000", ...
std::string NumberFormatFor(int decimals);

// Writes the blocks into a new workbook at `path`. The file appears whole or
// not at all: the workbook is written beside it under a temporary name and
// then moved into place. With `replaceExisting` false an existing file is
// left alone and false is returned; the name is claimed atomically, so two
// writers never get the same file. Throws TUserError naming the file and the
// reason when anything fails (no such folder, no permission, disk full).
bool WriteWorkbookFile(const std::filesystem::path& path, const std::vector<TWorkbookBlock>& blocks,
                       char decimalSeparator, bool replaceExisting);
// The same with one named worksheet per entry, in order.
bool WriteWorkbookFile(const std::filesystem::path& path, const std::vector<TWorksheet>& sheets,
                       char decimalSeparator, bool replaceExisting);

// A text file, written as the workbooks are: beside `path` under a
// temporary name, then moved into place; never replacing a file unasked.
// Throws TUserError naming the file and the reason.
bool WriteTextFile(const std::filesystem::path& path, std::string_view text, bool replaceExisting);

// The five tables of "Save All Sheets", built afresh from the results and the
// storey grid: titles "Wind +X1" ... "Torsion" in rows 1, N+8, 2N+16, 3N+24
// and 4N+32, each table of N + 4 rows right under its title.
// `storeyCountInForce` as for BuildSheetTable.
std::vector<TWorkbookBlock> BuildAllSheetsBlocks(const TDesignResults& results,
                                                 const IInputWindow& storeyGrid,
                                                 char decimalSeparator,
                                                 int storeyCountInForce = -1);

// Title row of block b (0..4) of "Save All Sheets" for N storeys.
int AllSheetsTitleRow(int block, int storeyCount);
