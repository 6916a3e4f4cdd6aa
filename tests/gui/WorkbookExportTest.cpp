#include "gui/WorkbookExport.h"
#include "tests/export/ExportTestSupport.h"
#include "tests/gui/RecordingPrompts.h"
#include "tests/gui/TemporaryFolder.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>

#include <QFile>
#include <QFileInfo>

namespace fs = std::filesystem;

namespace {

// Runs the commands against a scratch temporary folder with a desktop that
// records instead of opening applications and dialogs.
class SheetExport : public testing::Test {
  protected:
    // The sources own their calculation but only point to the fixture's prompts, so they must not
    // outlive the test.
    TResultSources Sources(const TSyntheticBuilding& b) {
        TResultSources s;
        s.Calculation = std::make_shared<const TCalculation>(b.Calculation());
        s.Prompts = &m_prompts;
        return s;
    }

    // Records what the commands hand to the desktop and tell the user.
    class TDesktop : public TRecordingPrompts {
      public:
        explicit TDesktop(SheetExport& test) : m_test(test) {}
        // The path is recorded even when the answer is false, so m_opened lists attempts to open,
        // not successes.
        bool OpenWithDesktop(const QString& path) override {
            m_test.m_opened.push_back(fs::path(path.toStdString()));
            return m_test.m_applicationAvailable;
        }
        void ShowWarning(QWidget*, const QString& message) override {
            m_test.m_errors.push_back(message.toStdString());
        }
        // An empty m_copyTo, its initial value, stands for a user who declines the copy.
        QString OfferWorkbookCopy(QWidget*, const QString& path) override {
            m_test.m_offered.push_back(fs::path(path.toStdString()));
            return m_test.m_copyTo;
        }

      private:
        SheetExport& m_test;
    };

    // Must be declared before the override below, which takes its path; destruction then runs in
    // reverse, ending the override while the folder object still exists.
    TScratchFolder m_folder;
    TTemporaryFolderOverride m_temporaryFolder{m_folder.Path().string()};
    bool m_applicationAvailable = true;
    QString m_copyTo;
    std::vector<fs::path> m_opened;
    std::vector<fs::path> m_offered;
    std::vector<std::string> m_errors;
    TDesktop m_prompts{*this};
};

TEST_F(SheetExport, EditedCellGoesOutWithThisSheetButNotWithAllSheets) {
    SKIP_WITHOUT_WORKBOOK_READER();
    const TSyntheticBuilding building = MakeBuilding(1);
    TCalculation calculation = building.Calculation();
    calculation.BuildingFilePath = "tower.tavorel.json"; // edited since it was saved
    TWorkbookBlock sheet = SheetBlock(BuildSheet(calculation, TSheetId::MinusX1));
    // Kept before the edit, to show later that the workbook of all sheets still has the calculated
    // text. Row 0 of the table is its header, so Ground is row 1.
    const std::string original = sheet.Table[1][7]; // Ground, Qz
    // As the sheet's window hands its hand edits over.
    sheet.Table[1][7] = "checked 1.5";
    // Text and number are held side by side: an edit that is no number must clear the old number,
    // while "99.99" below gets its parsed one.
    sheet.Numbers[1][7] = std::nullopt;
    sheet.Table[3][8] = "99.99";
    sheet.Numbers[3][8] = ParseCellNumber("99.99", '.');
    sheet.EditedCells = {{1, 7}, {3, 8}};
    const TWorksheet worksheet = SheetWorksheet(TSheetId::MinusX1, sheet, "Wind -X1",
                                                ExportTitle(calculation, "Harbour Tower"));

    SaveThisSheet(worksheet, "Wind -X1", '.', nullptr, m_prompts);
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened[0].parent_path(), m_folder.Path());
    // Finding the prefix at position 0 checks how the name begins and leaves the rest of it open.
    EXPECT_EQ(m_opened[0].filename().string().rfind("Tavorel Wind -X1 ", 0), 0u) << m_opened[0];
    EXPECT_EQ(m_opened[0].extension(), ".xlsx");
    const TReadWorkbook one = ReadWorkbook(m_opened[0]);
    // The worksheet name has a true minus sign (U+2212), whereas the file name has a plain hyphen.
    EXPECT_EQ(one.SheetNames, std::vector<std::string>{"\u2212X1"});
    ExpectWorkbookShows(one, worksheet.Blocks, '.');
    // Table indices count from 0 and worksheet cells from 1, below the title rows, gap and
    // caption: [1][7] lands at (8, 8) and [3][8] at (10, 9). The cell at (10, 8) is an unedited
    // neighbour and must carry no note.
    EXPECT_EQ(one.At(8, 8)->Comment, EditedCellNote);
    EXPECT_EQ(one.At(10, 9)->Comment, EditedCellNote);
    EXPECT_EQ(one.At(10, 8)->Comment, "");
    // In the temporary folder every user shares, the workbook is its owner's alone.
    EXPECT_EQ(fs::status(m_opened[0]).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    // The calculation is replaced by the copy that has the file path, so both workbooks get the
    // same title. The hand edits were made to the sheet block alone and never reached this
    // calculation.
    TResultSources sources = Sources(building);
    sources.Calculation = std::make_shared<const TCalculation>(calculation);
    sources.Project = "Harbour Tower";
    SaveAllSheets(sources, nullptr);
    ASSERT_EQ(m_opened.size(), 2u);
    const TReadWorkbook all = ReadWorkbook(m_opened[1]);
    const TReadWorkbook minusX1 = all.Worksheet("\u2212X1");
    const int ground = 8; // title rows, a gap, caption, header, Ground
    ASSERT_NE(minusX1.At(ground, 8), nullptr);
    EXPECT_EQ(ShownText(*minusX1.At(ground, 8), '.'), original);
    // Both workbooks start with the same title rows: the file, the project,
    // today and this program.
    for (int row = 1; row <= 4; ++row)
        for (int col = 1; col <= 2; ++col) {
            // A cell that is absent comes back as null, so both are asserted before they are
            // dereferenced.
            ASSERT_TRUE(one.At(row, col) && minusX1.At(row, col)) << row << ", " << col;
            EXPECT_EQ(minusX1.At(row, col)->Text, one.At(row, col)->Text);
        }
    EXPECT_EQ(one.At(1, 2)->Text, "unsaved changes to tower.tavorel.json");
    EXPECT_EQ(one.At(2, 2)->Text, "Harbour Tower");
    EXPECT_EQ(one.At(3, 2)->Text, QDate::currentDate().toString(Qt::ISODate).toStdString());
    EXPECT_EQ(one.At(4, 1)->Text, "Program");
    EXPECT_EQ(all.SheetNames.front(), "Summary");
    for (const TWorksheet& expected :
         BuildAllSheetsWorkbook(calculation, ExportTitle(calculation, "Harbour Tower")))
        ExpectWorkbookShows(all.Worksheet(expected.Name), expected.Blocks, '.');
    EXPECT_TRUE(m_errors.empty());
}

TEST_F(SheetExport, PressingTwiceGivesTwoWorkbooks) {
    SKIP_WITHOUT_WORKBOOK_READER();
    const TSyntheticBuilding building = MakeBuilding(3);
    SaveAllSheets(Sources(building), nullptr);
    SaveAllSheets(Sources(building), nullptr);
    ASSERT_EQ(m_opened.size(), 2u);
    EXPECT_NE(m_opened[0], m_opened[1]);
    // The folder must hold these two files and nothing else; min and max put the expected paths in
    // ascending order, whichever export came first.
    EXPECT_EQ(m_folder.Files(), (std::vector<fs::path>{std::min(m_opened[0], m_opened[1]),
                                                       std::max(m_opened[0], m_opened[1])}));
    // Six sheets are the Summary and the five result sheets.
    for (const fs::path& file : m_opened)
        EXPECT_EQ(ReadWorkbook(file).SheetNames.size(), 6u);
}

TEST_F(SheetExport, NothingOpensTheWorkbook_TheUserMayKeepACopy) {
    m_applicationAvailable = false;
    // A folder apart from the temporary one, so that counting its files counts kept copies only.
    TScratchFolder elsewhere;
    m_copyTo = QString::fromStdString((elsewhere.Path() / "kept.xlsx").string());
    const TSyntheticBuilding building = MakeBuilding(1);

    const TWorksheet torsion = SheetWorksheet(
        TSheetId::Torsion, SheetBlock(BuildSheet(building.Calculation(), TSheetId::Torsion)),
        "Torsion", ExportTitle(building.Calculation(), ""));
    SaveThisSheet(torsion, "Torsion", '.', nullptr, m_prompts);
    ASSERT_EQ(m_offered.size(), 1u);
    EXPECT_EQ(m_offered[0], m_opened.at(0)) << "the user is told where the file is";
    QFile written(QString::fromStdString(m_offered[0].string()));
    QFile copy(m_copyTo);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    // The copy must match byte for byte, which needs no workbook reader.
    EXPECT_EQ(copy.readAll(), written.readAll());

    m_copyTo.clear(); // the user declines
    SaveThisSheet(torsion, "Torsion", '.', nullptr, m_prompts);
    EXPECT_EQ(m_offered.size(), 2u);
    // Still one file: the second export was offered as well, but declining wrote no copy.
    EXPECT_EQ(elsewhere.Files().size(), 1u);
    EXPECT_TRUE(m_errors.empty());
}

TEST_F(SheetExport, FailureIsReportedWithItsReasonAndOpensNothing) {
    // The copy goes to a folder that does not exist.
    m_applicationAvailable = false;
    // The missing folder makes the copy fail after the workbook itself was written, so the warning
    // has to name the copy's destination.
    m_copyTo = QString::fromStdString((m_folder.Path() / "no such folder" / "kept.xlsx").string());
    SaveThisSheet({"+X1", {{std::nullopt, 1, {{"Storey", "1.000"}}}}}, "Wind +X1", '.', nullptr,
                  m_prompts);
    ASSERT_EQ(m_errors.size(), 1u);
    // Named as the system writes file names (backslashes on Windows).
    const std::string named = QDir::toNativeSeparators("no such folder/kept.xlsx").toStdString();
    EXPECT_NE(m_errors[0].find(named), std::string::npos) << m_errors[0];

    // A cell the workbook format cannot hold.
    m_applicationAvailable = true;
    // The first half left a warning and an opened path behind; without clearing them the checks
    // below would count those too.
    m_errors.clear();
    m_opened.clear();
    // Taken after the first export, so the comparison at the end concerns only what the failing
    // one adds.
    const std::vector<fs::path> before = m_folder.Files();
    // An .xlsx cell holds at most 32,767 characters, so 40,000 digits make the writing itself
    // fail.
    SaveThisSheet({"+X1", {{std::nullopt, 1, {{"Storey", std::string(40000, '9')}}}}}, "Wind +X1",
                  '.', nullptr, m_prompts);
    ASSERT_EQ(m_errors.size(), 1u);
    EXPECT_NE(m_errors[0].find("could not be written"), std::string::npos) << m_errors[0];
    EXPECT_TRUE(m_opened.empty());
    EXPECT_EQ(m_folder.Files(), before) << "a failed export left a file behind";
}

} // namespace
