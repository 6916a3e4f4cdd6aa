/*
 * Writes small workbooks with WriteWorkbookFile and checks both what the cells become and how the
 * file itself is treated. The first test sends one text per workbook through the writer and reads
 * them back in a single batch, comparing cell type and displayed text. The other two look at the
 * folder instead: an existing file is replaced only on request, and a failed write throws a
 * TUserError that names the file and leaves nothing behind. The tests that read cells back are
 * skipped where the workbook reader is not available; the failure test needs no reader.
 */
#include "export/WorkbookWriter.h"
#include "engine/UserError.h"
#include "tests/export/ExportTestSupport.h"
#include "tests/support/FileText.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// Whatever a cell holds, the spreadsheet shows the same text; only plain
// fixed-point numbers become numbers, and they keep their decimals.
struct TCellCase {
    // Also the name of the case's workbook file, so it has to be unique and valid as a file name.
    const char* Name;
    std::string Text;
    char Separator;
    const char* Type; // "number" or "text"
};

TEST(CellTexts, ShowExactlyAsInTheSheet) {
    SKIP_WITHOUT_WORKBOOK_READER();
    // A text becomes a number only if the number can show it again unchanged, so signs, blanks or
    // zeros that a number format would lose keep it as text. The limit of 15 digits is what a
    // double holds reliably: 123456789012.345 has 12 + 3 and passes, 1234567890.123456 has 10 + 6
    // and stays text.
    const std::vector<TCellCase> cases = {
        {"threeDecimals", "12.500", '.', "number"},
        {"negative", "-0.125", '.', "number"},
        {"integer", "7", '.', "number"},
        {"zero", "0.000", '.', "number"},
        {"oneDecimalAsTyped", "46.9", '.', "number"},
        {"commaSeparator", "12,500", ',', "number"},
        {"pointUnderCommaSeparator", "12.500", ',', "text"},
        {"negativeZero", "-0.000", '.', "text"},
        {"leadingZeros", "007", '.', "text"},
        {"plusSign", "+5", '.', "text"},
        {"leadingBlank", " 5.0", '.', "text"},
        {"trailingSeparator", "5.", '.', "text"},
        {"noIntegerDigit", ".5", '.', "text"},
        {"exponent", "1e5", '.', "text"},
        {"sixteenDigits", "1234567890.123456", '.', "text"},
        {"fifteenDigits", "123456789012.345", '.', "number"},
        {"hugeFixed", "100000000000000000000.000", '.', "text"},
        {"header", "Fz,-x1(kN)", '.', "text"},
        {"formulaLike", "=1+2", '.', "text"},
        {"unicode", "\xce\x94Tz(kN*m/m)", '.', "text"},
        {"notANumber", "nan", '.', "text"},
    };
    // The files are written first and read together afterwards; workbooks[k] belongs to cases[k]
    // because both follow the order of files.
    TScratchFolder folder;
    std::vector<fs::path> files;
    for (const TCellCase& c : cases) {
        // Without a title the table starts in row 1 itself, so the text under test, second in its
        // row, is read from At(1, 2).
        const std::vector<TWorkbookBlock> blocks = {{std::nullopt, 1, {{"label", c.Text}}}};
        files.push_back(folder.Path() / (std::string(c.Name) + ".xlsx"));
        ASSERT_TRUE(WriteWorkbookFile(files.back(), blocks, c.Separator, false)) << c.Name;
    }
    const std::vector<TReadWorkbook> workbooks = ReadWorkbooks(files);
    ASSERT_EQ(workbooks.size(), cases.size());
    for (size_t k = 0; k < cases.size(); ++k) {
        const TCellCase& c = cases[k];
        SCOPED_TRACE(c.Name);
        const TReadCell* cell = workbooks[k].At(1, 2);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->Type, c.Type);
        EXPECT_EQ(ShownText(*cell, c.Separator), c.Text);
    }
}

TEST(WorkbookFile, KeepsAnExistingFileUnlessToldToReplaceIt) {
    SKIP_WITHOUT_WORKBOOK_READER();
    TScratchFolder folder;
    const fs::path file = folder.Path() / "book.xlsx";
    const std::vector<TWorkbookBlock> first = {{"First", 1, {{"1.000"}}}};
    const std::vector<TWorkbookBlock> second = {{"Second", 1, {{"2.000"}}}};

    ASSERT_TRUE(WriteWorkbookFile(file, first, '.', false));
    // The bytes are compared, not the cells, so that even a rewrite with equal content would have
    // to match exactly.
    const std::string firstBytes = ReadFileText(file);
    EXPECT_FALSE(WriteWorkbookFile(file, second, '.', false));
    EXPECT_EQ(ReadFileText(file), firstBytes);

    EXPECT_TRUE(WriteWorkbookFile(file, second, '.', true));
    EXPECT_EQ(ReadWorkbook(file).At(1, 1)->Text, "Second");
    // Listing the folder shows that neither the refused nor the replacing write left a second
    // file.
    EXPECT_EQ(folder.Files(), std::vector<fs::path>{file}) << "temporary files left behind";
}

TEST(WorkbookFile, FailureNamesTheFileAndTheReasonAndLeavesNothing) {
    TScratchFolder folder;
    const std::vector<TWorkbookBlock> blocks = {{"Title", 1, {{"1.000"}}}};

    // Replacing is allowed here, so the error can come only from the folder that does not exist.
    const fs::path missingFolder = folder.Path() / "missing" / "book.xlsx";
    try {
        WriteWorkbookFile(missingFolder, blocks, '.', true);
        ADD_FAILURE() << "no error for a missing folder";
    } catch (const TUserError& e) {
        EXPECT_NE(std::string(e.what()).find(missingFolder.string()), std::string::npos)
            << e.what();
        EXPECT_NE(std::string(e.what()).find("No such file or directory"), std::string::npos)
            << e.what();
    }

    // A cell longer than a spreadsheet cell may hold: refused by the writer.
    const fs::path file = folder.Path() / "long.xlsx";
    // 40000 characters exceed the 32767 that a spreadsheet cell may hold. The folder exists this
    // time, so the failure arises from the content.
    const std::vector<TWorkbookBlock> tooLong = {{std::nullopt, 1, {{std::string(40000, 'x')}}}};
    try {
        WriteWorkbookFile(file, tooLong, '.', false);
        ADD_FAILURE() << "no error for an over-long cell";
    } catch (const TUserError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("32767 characters"), std::string::npos) << e.what();
    }
    // Covers both failures above: no partial workbook, no temporary file and no newly made folder
    // entry that counts as a file.
    EXPECT_TRUE(folder.Files().empty()) << "a failed write left files behind";
}

} // namespace
