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
    // Beside Table, the number each cell shows (a TSheet's Numbers): a cell
    // with one goes in as that number, every other cell as text, and nothing
    // is read back from a text. Empty: cells that read as numbers go in as numbers.
    std::vector<std::vector<std::optional<TCellNumber>>> Numbers = {};
    // Cells (i, j) of Table the user edited by hand: each carries a note saying so.
    std::set<std::pair<int, int>> EditedCells = {};
};

// The note on a cell edited by hand.
constexpr const char* EditedCellNote = "edited by hand";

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

// Number format showing `decimals` decimals: "0", "0.0", "0.000", ...
std::string NumberFormatFor(int decimals);

// Writes the blocks into a new workbook at `path`. The file appears whole or
// not at all: the workbook is written beside it under a temporary name and
// then moved into place. With `replaceExisting` false an existing file is
// left alone and false is returned; the name is claimed atomically, so two
// writers never get the same file. With `ownerOnly` (a workbook in a shared
// temporary folder) no one but its owner may read it, from its first byte.
// Throws TUserError naming the file and the reason when anything fails (no
// such folder, no permission, disk full).
bool WriteWorkbookFile(const std::filesystem::path& path, const std::vector<TWorkbookBlock>& blocks,
                       char decimalSeparator, bool replaceExisting, bool ownerOnly = false);
// The same with one named worksheet per entry, in order.
bool WriteWorkbookFile(const std::filesystem::path& path, const std::vector<TWorksheet>& sheets,
                       char decimalSeparator, bool replaceExisting, bool ownerOnly = false);

// A text file, written as the workbooks are: beside `path` under a
// temporary name, then moved into place; never replacing a file unasked.
// Throws TUserError naming the file and the reason.
bool WriteTextFile(const std::filesystem::path& path, std::string_view text, bool replaceExisting);

// One sheet as a block of its own, numbers and hand edits with it.
TWorkbookBlock SheetBlock(const TSheet& sheet);
