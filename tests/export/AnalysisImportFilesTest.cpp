// The files the analysis programs import, read back by independent readers
// (the workbooks through openpyxl, the MGT text line by line) for the
// default tower and a 198-storey stepped tower: each table's title, fields
// and units; each pattern's storey loads plus its ground share make the
// case total of the calculation; the combinations are Table 2-1's.

#include "export/AnalysisImportFiles.h"
#include "engine/InputTexts.h"
#include "engine/NumberText.h"
#include "engine/UserError.h"
#include "export/AnalysisProgramFile.h"
#include "tests/export/AnalysisTowers.h"
#include "tests/export/ExportTestSupport.h"
#include "tests/support/ScratchFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

// One worksheet as the tests see it: Units runs parallel to Fields, and each row holds one entry
// per column, empty where the sheet has no cell. Columns are looked up by field name, so the same
// checks serve programs that place and spell their columns differently. The accessors index Rows
// unchecked, so a test first asserts the row count or loops up to it.
struct TReadTable {
    std::string Title;
    std::vector<std::string> Fields, Units;
    std::vector<std::vector<std::optional<TReadCell>>> Rows;

    // The match is exact, case included ("Fx" is not "FX"). A missing field is reported with
    // ADD_FAILURE, since googletest's fatal assertions cannot be used in a function that returns a
    // value; the 0 then lets the caller carry on with the first column.
    int Column(const std::string& field) const {
        for (std::size_t i = 0; i < Fields.size(); ++i)
            if (Fields[i] == field)
                return static_cast<int>(i);
        ADD_FAILURE() << "no field " << field << " in " << Title;
        return 0;
    }
    // A missing cell reads as empty text. Number cells come out as shown with a decimal point, so
    // a factor of 1 can be compared with "1".
    std::string Text(std::size_t row, const std::string& field) const {
        const std::optional<TReadCell>& cell = Rows[row][static_cast<std::size_t>(Column(field))];
        return cell ? ShownText(*cell, '.') : std::string();
    }
    // The cell must be stored as a number: digits written as text fail here even if they look
    // right on the sheet. The failure is not fatal, and a missing cell then counts as 0 in the
    // caller's sums.
    double Number(std::size_t row, const std::string& field) const {
        const std::optional<TReadCell>& cell = Rows[row][static_cast<std::size_t>(Column(field))];
        EXPECT_TRUE(cell && cell->Type == "number") << Title << " row " << row << " " << field;
        return cell ? cell->Number : 0;
    }
};

// A worksheet in the programs' layout: title, fields, units, then data.
TReadTable ReadTableSheet(const TReadWorkbook& book, const std::string& sheetName) {
    const TReadWorkbook sheet = book.Worksheet(sheetName);
    TReadTable s;
    int lastRow = 0, lastColumn = 0;
    // Cells holds only the cells that exist, keyed by row and column from 1, so the extent of the
    // table is the largest row and column met among them.
    for (const auto& [at, cell] : sheet.Cells) {
        lastRow = std::max(lastRow, at.first);
        lastColumn = std::max(lastColumn, at.second);
    }
    auto text = [&](int row, int col) {
        const TReadCell* cell = sheet.At(row, col);
        return cell ? ShownText(*cell, '.') : std::string();
    };
    s.Title = text(1, 1);
    // The headings are read as far as the widest row of the sheet, not just the widest heading. A
    // data row that runs past the last field therefore adds an empty field name, and the
    // comparison with the expected fields fails.
    for (int col = 1; col <= lastColumn; ++col) {
        s.Fields.push_back(text(2, col));
        s.Units.push_back(text(3, col));
    }
    // A row without cells between two filled ones is kept as a row of empty entries, so gaps show
    // up in the row count. Anything further down the sheet is taken as data too.
    for (int row = 4; row <= lastRow; ++row) {
        s.Rows.emplace_back();
        for (int col = 1; col <= lastColumn; ++col) {
            const TReadCell* cell = sheet.At(row, col);
            // The cell is copied because `sheet` is gone when the function returns.
            s.Rows.back().push_back(cell ? std::optional(*cell) : std::nullopt);
        }
    }
    return s;
}

// What one program's workbook must look like. The two layouts below fill it by position, and many
// neighbours share a type, so a member moved or inserted here needs the same change in both
// initialisers; a swap of two strings would still compile.
struct TLayout {
    const char* Program;
    TAnalysisProgram Id;
    // Compared with the workbook's sheet names as a whole, order included. The first must be the
    // load pattern table, which the test reads as Sheets[0].
    std::vector<std::string> Sheets; // the table worksheets, in order
    // The user loads table: its sheet, title, fields and units.
    std::string LoadsSheet, LoadsTitle;
    std::vector<std::string> LoadsFields, LoadsUnits;
    const char *PatternField, *Fx, *Fy, *Mz;
    // The combinations table and its fields.
    std::string ComboSheet, ComboTitle;
    const char *ComboName, *ComboType, *ComboLoad, *ComboFactor;
    std::string PatternTitle;
    // The order counts: the first field is the pattern's name and the last its auto load. The type
    // and the self weight between them are picked by index, which differs by program.
    std::vector<std::string> PatternFields;
    // The static cases' table: its sheet, fields and the first pattern's row.
    std::string CaseSheet;
    // CaseRow is the first data row as shown text, one entry per entry of CaseFields and in the
    // same order.
    std::vector<std::string> CaseFields, CaseRow;
};

// ETABS places a load by story name, so its user loads have a Story column and no height.
// LoadsFields and LoadsUnits must stay equally long, 11 entries each, with an empty unit where a
// field has none.
const TLayout Etabs{
    "ETABS",
    TAnalysisProgram::Etabs,
    {"Load Pattern Definitions", "Auto Wind - User Loads", "Load Case - Linear Static",
     "Load Combination Definitions", "Levels (not imported)"},
    "Auto Wind - User Loads",
    "TABLE:  Load Pattern Definitions - Auto Wind - User Loads",
    {"Name", "Number Sets", "Reversible", "Set Number", "Story", "Diaphragm", "Fx", "Fy", "Mz", "X",
     "Y"},
    {"", "", "", "", "", "", "kN", "kN", "kN-m", "m", "m"},
    "Name",
    "Fx",
    "Fy",
    "Mz",
    "Load Combination Definitions",
    "TABLE:  Load Combination Definitions",
    "Name",
    "Type",
    "Load Name",
    "SF",
    "TABLE:  Load Pattern Definitions",
    {"Name", "Is Auto Load", "Type", "Self Weight Multiplier", "Auto Load"},
    "Load Case - Linear Static",
    {"Name", "Exclude Group", "Mass Source", "Initial Condition", "Load Type", "Load Name",
     "Load SF", "Design Type"},
    {"W+X1", "None", "MsSrc1", "Unstressed", "Load", "W+X1", "1", "Program Determined"}};

// SAP2000 has no Story column: a load is placed by its diaphragm and that diaphragm's height,
// DiaphragmZ in metres. The assignments of the static cases stand on a sheet of their own, which
// the test checks only for its place and title.
const TLayout Sap2000{"SAP2000",
                      TAnalysisProgram::Sap2000,
                      {"Load Pattern Definitions", "Auto Wind - User", "Load Case Definitions",
                       "Static 1 - Load Assignments", "Combination Definitions",
                       "Levels (not imported)"},
                      "Auto Wind - User",
                      "TABLE:  Auto Wind - User",
                      {"LoadPat", "Diaphragm", "DiaphragmZ", "FX", "FY", "MZ", "X", "Y"},
                      {"", "", "m", "kN", "kN", "kN-m", "m", "m"},
                      "LoadPat",
                      "FX",
                      "FY",
                      "MZ",
                      "Combination Definitions",
                      "TABLE:  Combination Definitions",
                      "ComboName",
                      "ComboType",
                      "CaseName",
                      "ScaleFactor",
                      "TABLE:  Load Pattern Definitions",
                      {"LoadPat", "DesignType", "SelfWtMult", "AutoLoad"},
                      "Load Case Definitions",
                      {"Case", "Type", "InitialCond", "DesTypeOpt", "DesignType", "RunCase"},
                      {"W+X1", "LinStatic", "Zero", "Prog Det", "Wind", "Yes"}};

// The parameters are pointers, so each test refers to the shared layout and tower instead of
// copying them.
class AnalysisWorkbook
    : public ::testing::TestWithParam<std::tuple<const TLayout*, const TTower*>> {};

} // namespace

// The sheet names are asserted first, as every later read goes by sheet name. After that each
// table is checked for its headings before its rows are read by field.
TEST_P(AnalysisWorkbook, ReadsBackWithTitlesFieldsUnitsTotalsAndTable21) {
    SKIP_WITHOUT_WORKBOOK_READER();
    const TLayout& layout = *std::get<0>(GetParam());
    const TTower& tower = *std::get<1>(GetParam());
    const TDesignResults results = Calculate(tower.Texts());
    const int n = results.Input.StoreyCount;
    TStoreyLoadSettings settings;
    // The %d stands for the floor number. In the 66-storey tower the lowest level is Story1 on D1;
    // the Roof counts as floor 67 for its diaphragm, D67, but keeps the name Roof as its story.
    settings.StoryNames = "Story%d";
    settings.Diaphragm = "D%d"; // SAP2000 needs a diaphragm per level
    const TStoreyLoads loads = BuildStoreyLoads(results, settings);

    TScratchFolder folder;
    const fs::path file = folder.Path() / "loads.xlsx";
    ASSERT_TRUE(WriteAnalysisImportFile(file, layout.Id, loads, false));
    // The second call meets the file the first one wrote and must return false. What is read back
    // below is the first call's file.
    EXPECT_FALSE(WriteAnalysisImportFile(file, layout.Id, loads, false)) << "never replaces";
    const TReadWorkbook book = ReadWorkbook(file);
    ASSERT_EQ(book.SheetNames, layout.Sheets);
    for (const std::string& name : layout.Sheets) {
        const TReadTable sheet = ReadTableSheet(book, name);
        // rfind with position 0 can match only at the start, so it tests for a prefix. The levels
        // sheet must lack the "TABLE:" that opens every importable table, the two blanks after the
        // colon included.
        if (name == LevelsSheetName)
            EXPECT_EQ(sheet.Title.rfind("TABLE:", 0), std::string::npos) << "nothing to import";
        else
            EXPECT_EQ(sheet.Title.rfind("TABLE:  ", 0), 0u) << name;
    }

    const TReadTable patterns = ReadTableSheet(book, layout.Sheets[0]);
    EXPECT_EQ(patterns.Title, layout.PatternTitle);
    EXPECT_EQ(patterns.Fields, layout.PatternFields);
    ASSERT_EQ(patterns.Rows.size(), AllLoadPatterns.size());
    for (std::size_t p = 0; p < AllLoadPatterns.size(); ++p) {
        EXPECT_EQ(patterns.Text(p, layout.PatternFields[0]), LoadPatternName(AllLoadPatterns[p]));
        EXPECT_EQ(patterns.Text(p, layout.PatternFields.back()),
                  layout.Id == TAnalysisProgram::Etabs ? "User Loads" : "USER");
        // ETABS has "Is Auto Load" as its second field, which puts the type at index 2 and the
        // self weight at 3, against 1 and 2 for SAP2000.
        EXPECT_EQ(
            patterns.Text(p, layout.PatternFields[layout.Id == TAnalysisProgram::Etabs ? 2 : 1]),
            "Wind");
        EXPECT_EQ(
            patterns.Number(p, layout.PatternFields[layout.Id == TAnalysisProgram::Etabs ? 3 : 2]),
            0.0)
            << "no self weight";
    }

    const TReadTable cases = ReadTableSheet(book, layout.CaseSheet);
    EXPECT_EQ(cases.Fields, layout.CaseFields);
    ASSERT_EQ(cases.Rows.size(), AllLoadPatterns.size());
    std::vector<std::string> firstCase;
    for (const std::string& field : cases.Fields)
        firstCase.push_back(cases.Text(0, field));
    EXPECT_EQ(firstCase, layout.CaseRow);

    // Per pattern: the levels from the Roof down, and their sum with the
    // ground share (from the levels' worksheet) the calculation's total.
    const TReadTable userLoads = ReadTableSheet(book, layout.LoadsSheet);
    EXPECT_EQ(userLoads.Title, layout.LoadsTitle);
    EXPECT_EQ(userLoads.Fields, layout.LoadsFields);
    EXPECT_EQ(userLoads.Units, layout.LoadsUnits);
    // Fatal, because the loop below computes its row numbers from this count. With 66 storeys each
    // pattern takes 67 rows, so the second pattern begins at row 67, counted from 0.
    ASSERT_EQ(userLoads.Rows.size(), AllLoadPatterns.size() * static_cast<std::size_t>(n + 1));
    // Read cell by cell: this sheet holds two tables, one under the other, and ReadTableSheet
    // would take the second one's headings for data of the first.
    const TReadWorkbook levelsSheet = book.Worksheet(LevelsSheetName);
    // Below the levels' title, header, units and N + 1 levels, and an empty row.
    const int sharesTitle = 1 + 3 + (n + 1) + 1;
    for (std::size_t p = 0; p < AllLoadPatterns.size(); ++p) {
        const TLoadPatternId id = AllLoadPatterns[p];
        SCOPED_TRACE(LoadPatternName(id));
        TLevelForce sum;
        for (int level = 0; level <= n; ++level) {
            const std::size_t row = p * static_cast<std::size_t>(n + 1) + level;
            EXPECT_EQ(userLoads.Text(row, layout.PatternField), LoadPatternName(id));
            sum.Fx += userLoads.Number(row, layout.Fx);
            sum.Fy += userLoads.Number(row, layout.Fy);
            sum.Mz += userLoads.Number(row, layout.Mz);
            // Level 0 is the Roof. With n = 66 it gives floor 67, and level 66 gives floor 1.
            const int floor = n - level + 1; // the Roof as floor N + 1
            if (layout.Id == TAnalysisProgram::Etabs) {
                EXPECT_EQ(userLoads.Text(row, "Story"),
                          level == 0 ? "Roof" : "Story" + std::to_string(floor));
            } else {
                // Profile.Z is indexed one above the floor number: floor 1 is at Z[2] and the Roof
                // of 66 storeys at Z[68]. The tolerance is half of the third decimal of a metre.
                EXPECT_NEAR(userLoads.Number(row, "DiaphragmZ"), results.Profile.Z[floor + 1],
                            0.0005);
            }
            EXPECT_EQ(userLoads.Text(row, "Diaphragm"), "D" + std::to_string(floor));
        }
        // The shares table has a title, fields and units of its own, then a row per pattern. With
        // 66 storeys its title is in row 72 and the first pattern in row 75.
        const int shareRow = sharesTitle + 3 + static_cast<int>(p);
        ASSERT_NE(levelsSheet.At(shareRow, 1), nullptr);
        ASSERT_NE(levelsSheet.At(shareRow, 4), nullptr);
        EXPECT_EQ(levelsSheet.At(shareRow, 1)->Text, LoadPatternName(id));
        const TLevelForce ground{levelsSheet.At(shareRow, 2)->Number,
                                 levelsSheet.At(shareRow, 3)->Number,
                                 levelsSheet.At(shareRow, 4)->Number};
        const TLevelForce total = CaseTotal(results, id);
        // Three decimals on N + 2 values.
        const double tolerance = 0.0005 * (n + 2) + 1e-9;
        // For 66 storeys the tolerance is 0.0005 × 68 = 0.034: the 67 levels and the ground share
        // may each be off by half of the last decimal.
        EXPECT_NEAR(sum.Fx + ground.Fx, total.Fx, tolerance);
        EXPECT_NEAR(sum.Fy + ground.Fy, total.Fy, tolerance);
        EXPECT_NEAR(sum.Mz + ground.Mz, total.Mz, tolerance);
        // Without this, a pattern whose loads and total were all zero would pass the three
        // comparisons above.
        EXPECT_GT(std::fabs(total.Fx) + std::fabs(total.Fy) + std::fabs(total.Mz), 1.0);
    }

    // The combinations: linear additions of Table 2-1's factors, a row per term.
    const TReadTable combos = ReadTableSheet(book, layout.ComboSheet);
    EXPECT_EQ(combos.Title, layout.ComboTitle);
    std::map<std::string, std::map<std::string, double>> read;
    for (std::size_t row = 0; row < combos.Rows.size(); ++row) {
        const std::string name = combos.Text(row, layout.ComboName);
        // The type is compared on the first row of each combination. The look-up uses count
        // because read[name] would itself insert the name; the check must also come before the
        // factor is stored.
        if (read.count(name) == 0)
            EXPECT_EQ(combos.Text(row, layout.ComboType), "Linear Add") << name;
        read[name][combos.Text(row, layout.ComboLoad)] = combos.Number(row, layout.ComboFactor);
    }
    // The map keeps one factor per combination and load, so a term written twice would vanish in
    // it. The row count is what shows a repeated term.
    EXPECT_EQ(combos.Rows.size(), 72u);
    EXPECT_EQ(read, Table21Combinations());
}

// The prefix is left empty, so the test names begin with the suite. Two layouts by two towers give
// four tests.
INSTANTIATE_TEST_SUITE_P(, AnalysisWorkbook,
                         ::testing::Combine(::testing::Values(&Etabs, &Sap2000),
                                            ::testing::Values(&Towers[0], &Towers[1])),
                         [](const auto& info) {
                             // googletest accepts only letters, digits and underscores in these
                             // names, which binds the Program and tower names used here.
                             return std::string(std::get<0>(info.param)->Program) + "_" +
                                    std::get<1>(info.param)->Name;
                         });

// The MGT text: a W case per pattern, a nodal load at each level's node that
// adds up with the ground share to the case total, Table 2-1's combinations.
TEST(AnalysisImportFiles, MidasGenTextCarriesEveryLevelAtItsNode) {
    for (const TTower& tower : Towers) {
        SCOPED_TRACE(tower.Name);
        const TDesignResults results = Calculate(tower.Texts());
        const int n = results.Input.StoreyCount;
        TStoreyLoadSettings settings;
        // Floors get nodes 1001 to 1000 + n and the Roof the next one, 1067 for 66 storeys. The
        // Roof is set under its own key, not as floor n + 1.
        for (int floor = 1; floor <= n; ++floor)
            settings.LevelNodes[floor] = 1000 + floor;
        settings.LevelNodes[RoofLevelKey] = 1000 + n + 1;
        const TStoreyLoads loads = BuildStoreyLoads(results, settings);

        TScratchFolder folder;
        const fs::path file = folder.Path() / "loads.mgt";
        ASSERT_TRUE(WriteAnalysisImportFile(file, TAnalysisProgram::MidasGen, loads, false));
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "*ENDDATA");

        std::map<std::string, std::string> caseTypes;
        std::map<std::string, std::map<int, TLevelForce>> nodal;
        std::map<std::string, std::map<std::string, double>> combinations;
        // The reader's state between lines: a data line belongs to the last command, a nodal load
        // to the last case named by *USE-STLD, and a combination's terms to the last NAME= line.
        std::string command, useCase, combination;
        for (const std::string& line : lines) {
            if (line.empty() || line[0] == ';')
                continue;
            std::vector<std::string> f;
            std::stringstream fields(line);
            // Fields are split at commas and trimmed of blanks; one of blanks alone is kept as
            // empty text, so that later fields keep their index. getline yields no field after a
            // comma that ends the line.
            for (std::string field; std::getline(fields, field, ',');) {
                const auto first = field.find_first_not_of(' ');
                const auto last = field.find_last_not_of(' ');
                f.push_back(first == std::string::npos ? ""
                                                       : field.substr(first, last - first + 1));
            }
            if (line[0] == '*') {
                // The keyword ends at the first blank, so a remark after it on the same line is
                // dropped. Without a blank, find returns npos and substr keeps the whole field.
                command = f[0].substr(0, f[0].find(' '));
                if (command == "*USE-STLD")
                    useCase = f[1];
                continue;
            }
            if (command == "*UNIT")
                EXPECT_EQ(f, (std::vector<std::string>{"KN", "M", "KJ", "C"}));
            else if (command == "*STLDCASE")
                caseTypes[f[0]] = f[1];
            else if (command == "*CONLOAD") {
                ASSERT_EQ(f.size(), 8u) << line;
                // The node is field 0, Fx and Fy are fields 1 and 2, and Mz is field 6; the ones
                // between are not compared.
                nodal[useCase][std::stoi(f[0])] = {TextToFloat(f[1], '.'), TextToFloat(f[2], '.'),
                                                   TextToFloat(f[6], '.')};
            } else if (command == "*LOADCOMB") {
                if (f[0].rfind("NAME=", 0) == 0) {
                    combination = f[0].substr(5);
                    EXPECT_EQ(f[1], "GEN");
                    EXPECT_EQ(f[4], "0") << "linear addition";
                } else {
                    // Terms come in threes: "ST", the case, its factor. A line may hold several,
                    // and further lines add to the same combination; the loop condition stops
                    // before an incomplete three.
                    for (std::size_t i = 0; i + 2 < f.size(); i += 3) {
                        EXPECT_EQ(f[i], "ST");
                        combinations[combination][f[i + 1]] = TextToFloat(f[i + 2], '.');
                    }
                }
            }
        }
        // Counted before the look-ups below, since operator[] would add an entry for a missing
        // pattern.
        EXPECT_EQ(caseTypes.size(), AllLoadPatterns.size());
        for (TLoadPatternId id : AllLoadPatterns) {
            SCOPED_TRACE(LoadPatternName(id));
            EXPECT_EQ(caseTypes[LoadPatternName(id)], "W");
            const std::map<int, TLevelForce>& levels = nodal[LoadPatternName(id)];
            ASSERT_EQ(levels.size(), static_cast<std::size_t>(n + 1));
            // Together with the count this fixes every node number: n + 1 different nodes from
            // 1001 to 1001 + n leave no gap.
            EXPECT_EQ(levels.begin()->first, 1001);
            EXPECT_EQ(levels.rbegin()->first, 1000 + n + 1);
            // The sum starts from the ground share held in memory, not one read from the file. So
            // only the n + 1 levels are rounded, and the tolerance is 0.0005 × 67 for 66 storeys.
            TLevelForce sum = loads.Pattern(id).Ground;
            for (const auto& [node, force] : levels) {
                sum.Fx += force.Fx;
                sum.Fy += force.Fy;
                sum.Mz += force.Mz;
            }
            const TLevelForce total = CaseTotal(results, id);
            const double tolerance = 0.0005 * (n + 1) + 1e-9;
            EXPECT_NEAR(sum.Fx, total.Fx, tolerance);
            EXPECT_NEAR(sum.Fy, total.Fy, tolerance);
            EXPECT_NEAR(sum.Mz, total.Mz, tolerance);
        }
        EXPECT_EQ(combinations, Table21Combinations());
    }
}

// What a program cannot take is refused before a file is written.
TEST(AnalysisImportFiles, RefusesWhatTheProgramCannotTake) {
    const TDesignResults results = Calculate(DefaultInputTexts());
    TStoreyLoadSettings settings; // one diaphragm "D1" for all, no nodes
    settings.LevelNodes[5] = 105;
    const TStoreyLoads loads = BuildStoreyLoads(results, settings);
    TScratchFolder folder;
    // Gives the refusal's message, or "written" when nothing was thrown, so a missing refusal
    // shows up as a text mismatch.
    auto refusal = [&](TAnalysisProgram program) {
        try {
            WriteAnalysisImportFile(folder.Path() / "out", program, loads, false);
        } catch (const TUserError& e) {
            EXPECT_EQ(e.Kind(), TUserErrorKind::InputRefused);
            return std::string(e.what());
        }
        return std::string("written");
    };
    EXPECT_THAT(refusal(TAnalysisProgram::Sap2000),
                HasSubstr("stories Roof and 66 share the diaphragm \"D1\""));
    // Only floor 5 was given a node, so 66 of the 67 levels, Roof included, lack one.
    EXPECT_THAT(refusal(TAnalysisProgram::MidasGen),
                HasSubstr("66 of 67 levels have none (Roof, 66, 65"));
    // Must come before the ETABS file is written to the same folder.
    EXPECT_TRUE(folder.Files().empty());
    EXPECT_TRUE(WriteAnalysisImportFile(folder.Path() / "etabs.xlsx", TAnalysisProgram::Etabs,
                                        loads, false))
        << "ETABS takes one diaphragm name on every story";
    // The same reasons are given before a file is asked for; nothing stops ETABS.
    EXPECT_EQ(AnalysisImportRefusal(TAnalysisProgram::Sap2000, loads),
              refusal(TAnalysisProgram::Sap2000));
    EXPECT_EQ(AnalysisImportRefusal(TAnalysisProgram::Sap2000Text, loads),
              refusal(TAnalysisProgram::Sap2000))
        << "the .s2k text holds the same user wind table";
    EXPECT_EQ(AnalysisImportRefusal(TAnalysisProgram::Etabs, loads), std::nullopt);

    // The diaphragms per level offered for a shared name, and SAP2000 takes them.
    for (const auto& [shared, perLevel] :
         {std::pair{"D1", "D%d"}, {"CORE", "CORE%d"}, {"Level 12", "Level %d"}, {"7", "%d"}}) {
        // A number that ends the name gives way to %d, so "Level 12" becomes "Level %d" and "7"
        // becomes "%d"; a name without one, such as "CORE", has it appended.
        EXPECT_EQ(PerLevelDiaphragm(shared), perLevel);
        // The storey loads are built anew from the changed settings for each name; `loads` above
        // still has the shared diaphragm.
        settings.Diaphragm = PerLevelDiaphragm(shared);
        EXPECT_EQ(
            AnalysisImportRefusal(TAnalysisProgram::Sap2000, BuildStoreyLoads(results, settings)),
            std::nullopt)
            << shared;
    }
}
