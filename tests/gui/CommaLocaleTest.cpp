// The window in a decimal-comma locale (the process started with
// LANG=de_DE.UTF-8): the workbooks of "Save All Sheets" and "Save this sheet"
// are valid and exact, read back by openpyxl and by LibreOffice Calc.

#include "gui/ApplicationSetup.h"
#include "gui/InputWindow.h"
#include "gui/SheetWindow.h"
#include "gui/StoreyGrid.h"
#include "gui/WorkbookExport.h"
#include "tests/export/ExportTestSupport.h"
#include "tests/gui/RecordingPrompts.h"
#include "tests/gui/TemporaryFolder.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>
#include <clocale>
#include <cstring>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Padded(std::vector<std::string> row) {
    row.resize(11);
    for (std::string& cell : row)
        std::replace(cell.begin(), cell.end(), ',', '.'); // LibreOffice converts in the C locale
    return row;
}

class CommaLocale : public testing::Test {
  protected:
    TScratchFolder m_folder;
    TTemporaryFolderOverride m_temporaryFolder{m_folder.Path().string()};
    TRecordingPrompts m_prompts;
};

TEST_F(CommaLocale, WorkbooksHoldTheSheetsNumbers) {
    SKIP_WITHOUT_WORKBOOK_READER();
    InputWindow window(m_prompts);
    ASSERT_EQ(window.DecimalSeparator(), ',');
    ASSERT_TRUE(m_prompts.errors.isEmpty()) << m_prompts.errors.join('\n').toStdString();

    // Save All Sheets, as the button does it.
    window.findChild<QPushButton*>("saveAllSheetsButton")->click();
    ASSERT_EQ(m_prompts.openedFiles.size(), 1) << m_prompts.warnings.join('\n').toStdString();
    const fs::path all = m_prompts.openedFiles[0].toStdString();
    const TResultSources sources = window.ResultSources();
    const std::vector<TWorksheet> sheets =
        BuildAllSheetsWorkbook(*sources.Calculation, ExportTitle(*sources.Calculation, ""));
    const TReadWorkbook allRead = ReadWorkbook(all);
    for (const TWorksheet& expected : sheets)
        ExpectWorkbookShows(allRead.Worksheet(expected.Name), expected.Blocks, ',');

    // Save this sheet, from the -X2 sheet's window.
    SheetWindow sheet(TSheetId::MinusX2, sources, &window);
    sheet.saveSheetClicked();
    ASSERT_EQ(m_prompts.openedFiles.size(), 2);
    const fs::path one = m_prompts.openedFiles[1].toStdString();
    const TWorksheet minusX2 = sheet.Worksheet();
    EXPECT_EQ(minusX2.Name, "\u2212X2");
    ExpectWorkbookShows(ReadWorkbook(one), minusX2.Blocks, ',');

    // LibreOffice Calc, another reader, shows every number of every table.
    std::vector<std::string> names;
    for (const TWorksheet& expected : sheets)
        names.push_back(expected.Name);
    auto csv = LibreOfficeSheetsCsv(all, names, m_folder.Path());
    for (const TWorksheet& expected : sheets) {
        const std::vector<std::vector<std::string>>& shown = csv[expected.Name];
        for (const TWorkbookBlock& block : expected.Blocks) {
            const int top = TableFirstRow(block);
            ASSERT_GE(static_cast<int>(shown.size()),
                      top - 1 + static_cast<int>(block.Table.size()))
                << expected.Name;
            if (block.Title)
                EXPECT_EQ(shown[block.FirstRow - 1][0], *block.Title);
            for (std::size_t i = 0; i < block.Table.size(); ++i)
                EXPECT_EQ(Padded(shown[top - 1 + i]), Padded(block.Table[i]))
                    << expected.Name << ", row " << top + i;
        }
    }
}

// "6.0" typed or pasted where the comma is the decimal separator: the
// refusal says which separator this computer uses.
TEST_F(CommaLocale, RefusedNumbersSayWhichSeparatorToUse) {
    InputWindow window(m_prompts);
    window.Model().SetFieldText(TField::Nx, "6.0");
    window.findChild<QPushButton*>("calculateButton")->click();
    ASSERT_FALSE(m_prompts.errors.isEmpty());
    EXPECT_EQ(m_prompts.errors.back().toStdString(),
              "Nx: '6.0' is not a valid floating point value; use ',' as the decimal separator");

    TBuildingModel& model = window.Model();
    EXPECT_EQ(model.PasteBlock(GridFloorHeightColumn, 2, "3,5\t6.0", false),
              "Paste refused: the block's row 1, column 2 holds '6.0', which is not a number; use "
              "',' as the decimal separator.");
    EXPECT_EQ(model.PasteBlock(GridFloorHeightColumn, 2, "abc", false),
              "Paste refused: the block's row 1, column 1 holds 'abc', which is not a number.");
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv); // sets the process locale from the environment
    // The test means nothing unless it runs where the point is not the separator
    // (on Windows the user's settings decide; the C library keeps its own).
#ifdef Q_OS_WIN
    const bool commaInC = true;
#else
    const bool commaInC = std::strcmp(std::localeconv()->decimal_point, ",") == 0;
#endif
    if (QLocale().decimalPoint() != QStringLiteral(",") || !commaInC) {
        std::fprintf(stderr, "not in a decimal-comma locale: LANG=%s, LOCPATH=%s\n",
                     qgetenv("LANG").constData(), qgetenv("LOCPATH").constData());
        return 1;
    }
    SetUpApplication();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
