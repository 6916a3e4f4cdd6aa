// The ETABS and SAP2000 tables as text (.e2k sections, .s2k tables), read
// back by readers written here from the formats' published shape, for the
// default tower and a 198-storey stepped tower: every level's loads with the
// ground share make the case total, the combinations are Table 2-1's, and
// names are quoted as the programs' own exports quote them.

#include "export/AnalysisTextFiles.h"
#include "export/AnalysisImportFiles.h"
#include "export/AnalysisProgramFile.h"

#include "engine/NumberText.h"
#include "engine/UserError.h"
#include "tests/export/AnalysisTowers.h"
#include "tests/export/ExportTestSupport.h"
#include "tests/support/FileText.h"
#include "tests/support/ScratchFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <vector>

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Cuts at each line break and drops it. Text after the last break is reported as a failure and
// stays out of the result, so "a\nb" gives only "a" plus that failure.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    EXPECT_TRUE(line.empty()) << "the text ends with a line break";
    return lines;
}

// The files are read with a point as the decimal separator, the same for both programs.
double Number(const std::string& text) {
    return TextToFloat(text, '.');
}

// .s2k: "TABLE:  "NAME"" heads a table, each row is Field=Value pairs, a
// value with blanks between double quotes; "END TABLE DATA" ends the file.
struct TS2kTable {
    std::string Name;
    std::vector<std::map<std::string, std::string>> Rows;
};

// Tables come back in file order, so a caller can check the sequence as well as the content. The
// last line is checked on its own and never parsed. A row standing before the first title is a
// failure and ends the reading, as there is no table to put it in.
std::vector<TS2kTable> ReadS2k(const std::string& text) {
    static const std::regex title(R"re(TABLE:  "([^"]+)")re");
    // The anchor makes each search match right where the previous pair ended. Without it the
    // search would skip over text it cannot read and the loop below would never report it. Group 2
    // is the value as written, group 3 the text between the quotes when it has them.
    static const std::regex pair(R"re(^ +([A-Za-z0-9]+)=("([^"]*)"|[^ "]+))re");
    std::vector<TS2kTable> tables;
    const std::vector<std::string> lines = Lines(text);
    EXPECT_EQ(lines.back(), "END TABLE DATA");
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const std::string& line = lines[i];
        std::smatch m;
        if (line.empty())
            continue;
        if (std::regex_match(line, m, title)) {
            tables.push_back({m[1], {}});
            continue;
        }
        EXPECT_FALSE(tables.empty()) << line;
        if (tables.empty())
            break;
        std::map<std::string, std::string> row;
        // Each turn continues at the end of the last match, so the whole line must be made of
        // pairs. Blanks after the last pair fail too, because the pattern needs a field name
        // behind them.
        for (auto at = line.cbegin(); at != line.cend(); at = m[0].second) {
            if (!std::regex_search(at, line.cend(), m, pair)) {
                ADD_FAILURE() << "not a Field=Value pair at \"" << std::string(at, line.cend())
                              << "\" in " << line;
                break;
            }
            // Testing whether group 3 took part, not whether it is empty, keeps a quoted empty
            // value as an empty string instead of two quote characters.
            row[m[1]] = m[3].matched ? m[3].str() : m[2].str();
        }
        tables.back().Rows.push_back(row);
    }
    return tables;
}

// .e2k: "$ NAME" heads a section, each line is words and double-quoted texts.
std::map<std::string, std::vector<std::vector<std::string>>>
ReadE2k(const std::string& text, std::vector<std::string>& order) {
    // Quoted and bare words both come back without quotes, so WIND "W-X1" gives WIND and W-X1.
    // Whether a name was quoted can't be told from the tokens; the test of the names looks at the
    // raw text for that.
    static const std::regex token(R"re("([^"]*)"|[^ "]+)re");
    std::map<std::string, std::vector<std::vector<std::string>>> sections;
    std::string section;
    for (const std::string& line : Lines(text)) {
        if (line.rfind("$ ", 0) == 0) {
            section = line.substr(2);
            // Every heading is recorded here, but a section enters the map only with its first
            // non-blank line. A heading with nothing below it, such as the closing END OF MODEL
            // FILE, can therefore be checked only through this list.
            order.push_back(section);
            continue;
        }
        std::vector<std::string> tokens;
        for (std::sregex_iterator it(line.begin(), line.end(), token), end; it != end; ++it)
            tokens.push_back((*it)[1].matched ? (*it)[1].str() : (*it)[0].str());
        // Blank lines are dropped, so each stored line has at least one token and callers may read
        // t[0].
        if (!tokens.empty())
            sections[section].push_back(tokens);
    }
    return sections;
}

// The number of the floor takes the place of %d: on the default tower, with 66 storeys, "D%d"
// becomes D67 at the Roof. The default arguments give the names the two read-back tests expect.
TStoreyLoads Loads(const TDesignResults& results, const std::string& diaphragm = "D%d",
                   const std::string& storyNames = "Story%d") {
    TStoreyLoadSettings settings;
    settings.StoryNames = storyNames;
    settings.Diaphragm = diaphragm;
    return BuildStoreyLoads(results, settings);
}

// Each pattern's storey loads with its ground share against the case total.
void ExpectCaseTotals(const std::map<std::string, TLevelForce>& sums, const TStoreyLoads& loads,
                      const TDesignResults& results) {
    const int n = results.Input.StoreyCount;
    // The assertion leaves only this helper when it fails; the calling test goes on with its
    // combinations.
    ASSERT_EQ(sums.size(), AllLoadPatterns.size());
    for (TLoadPatternId id : AllLoadPatterns) {
        SCOPED_TRACE(LoadPatternName(id));
        const TLevelForce& sum = sums.at(LoadPatternName(id));
        // The files list the floors from 1 up to the Roof and no ground level, so the ground share
        // has to come from the loads in memory before the sum can equal the case total.
        const TLevelForce& ground = loads.Pattern(id).Ground;
        const TLevelForce total = CaseTotal(results, id);
        // Each of the n + 1 levels is rounded by at most 0.0005, and the errors may add up: 67
        // levels allow 0.0335, 199 levels 0.0995. The last term covers floating-point noise.
        const double tolerance = 0.0005 * (n + 1) + 1e-9; // three decimals a level
        EXPECT_NEAR(sum.Fx + ground.Fx, total.Fx, tolerance);
        EXPECT_NEAR(sum.Fy + ground.Fy, total.Fy, tolerance);
        EXPECT_NEAR(sum.Mz + ground.Mz, total.Mz, tolerance);
    }
}

// The parameter points into Towers, so each test below runs once for each tower.
class AnalysisTextFile : public ::testing::TestWithParam<const TTower*> {};

} // namespace

// Checks the tables' names and order first, then the fixed fields of the definitions, then adds up
// the user loads by pattern and compares them with the calculation, and last rebuilds the
// combinations from their rows.
TEST_P(AnalysisTextFile, Sap2000TablesReadBackWithTotalsAndTable21) {
    const TDesignResults results = Calculate(GetParam()->Texts());
    const int n = results.Input.StoreyCount;
    const TStoreyLoads loads = Loads(results);
    TScratchFolder folder;
    const fs::path file = folder.Path() / "loads.s2k";
    ASSERT_TRUE(WriteAnalysisImportFile(file, TAnalysisProgram::Sap2000Text, loads, false));
    EXPECT_FALSE(WriteAnalysisImportFile(file, TAnalysisProgram::Sap2000Text, loads, false))
        << "never replaces";
    const std::vector<TS2kTable> tables = ReadS2k(ReadFileText(file));

    std::vector<std::string> names;
    std::map<std::string, const TS2kTable*> byName;
    for (const TS2kTable& table : tables) {
        names.push_back(table.Name);
        // The pointers stay valid because the vector is const and no longer grows.
        byName[table.Name] = &table;
    }
    // This has to stop the test before the lookups below: operator[] with a missing name would
    // insert a null pointer, which they would then dereference.
    ASSERT_EQ(names, (std::vector<std::string>{"PROGRAM CONTROL", "LOAD PATTERN DEFINITIONS",
                                               "AUTO WIND - USER", "LOAD CASE DEFINITIONS",
                                               "CASE - STATIC 1 - LOAD ASSIGNMENTS",
                                               "COMBINATION DEFINITIONS"}));
    EXPECT_EQ(byName["PROGRAM CONTROL"]->Rows.at(0).at("CurrUnits"), "KN, m, C");

    // Whole rows are compared, so an additional field fails as much as a wrong one. The name is
    // taken from the row itself, which leaves the other fields to be compared.
    for (const auto& row : byName["LOAD PATTERN DEFINITIONS"]->Rows)
        EXPECT_EQ(row, (std::map<std::string, std::string>{{"LoadPat", row.at("LoadPat")},
                                                           {"DesignType", "Wind"},
                                                           {"SelfWtMult", "0"},
                                                           {"AutoLoad", "USER"}}));
    for (const auto& row : byName["LOAD CASE DEFINITIONS"]->Rows)
        EXPECT_EQ(row, (std::map<std::string, std::string>{{"Case", row.at("Case")},
                                                           {"Type", "LinStatic"},
                                                           {"InitialCond", "Zero"},
                                                           {"DesTypeOpt", "Prog Det"},
                                                           {"DesignType", "Wind"},
                                                           {"RunCase", "Yes"}}));

    std::map<std::string, TLevelForce> sums;
    const auto& userLoads = byName["AUTO WIND - USER"]->Rows;
    // One row for each pattern and floor. The floor arithmetic in the loop relies on this count.
    ASSERT_EQ(userLoads.size(), AllLoadPatterns.size() * static_cast<std::size_t>(n + 1));
    for (std::size_t i = 0; i < userLoads.size(); ++i) {
        const auto& row = userLoads[i];
        // Every pattern fills a run of n + 1 rows. With 66 storeys, row 0 is floor 67, row 66 is
        // floor 1, and row 67 starts the next pattern at floor 67 again.
        const int floor = n + 1 - static_cast<int>(i) % (n + 1); // from the Roof down
        EXPECT_EQ(row.at("Diaphragm"), "D" + std::to_string(floor));
        // Profile rows start at 1 with the Ground, so floor 1 is in row 2 and the Roof, floor n +
        // 1, in row n + 2. The tolerance is half of the third decimal.
        EXPECT_NEAR(Number(row.at("DiaphragmZ")), results.Profile.Z[floor + 1], 0.0005);
        TLevelForce& sum = sums[row.at("LoadPat")];
        sum.Fx += Number(row.at("FX"));
        sum.Fy += Number(row.at("FY"));
        sum.Mz += Number(row.at("MZ"));
    }
    ExpectCaseTotals(sums, loads, results);

    std::map<std::string, std::map<std::string, double>> combinations;
    for (const auto& row : byName["COMBINATION DEFINITIONS"]->Rows) {
        const std::string& name = row.at("ComboName");
        // Only the first row of a combination carries its type. The check must come before the
        // assignment below, which creates the entry and so marks the following rows as
        // continuations.
        if (combinations.count(name) == 0)
            EXPECT_EQ(row.at("ComboType"), "Linear Add") << name;
        else
            EXPECT_EQ(row.count("ComboType"), 0u) << "a continuation row: " << name;
        EXPECT_EQ(row.at("CaseType"), "Linear Static");
        combinations[name][row.at("CaseName")] = Number(row.at("ScaleFactor"));
    }
    // The factors are compared exactly, so a written 0.55 must read back as the same double as the
    // literal, and a missing or surplus case fails as well.
    EXPECT_EQ(combinations, Table21Combinations());
}

// The same checks as for the .s2k tables, but here definitions and loads share one section, so the
// lines are told apart by their first word and length, and their order matters.
TEST_P(AnalysisTextFile, EtabsSectionsReadBackWithTotalsAndTable21) {
    const TDesignResults results = Calculate(GetParam()->Texts());
    const int n = results.Input.StoreyCount;
    const TStoreyLoads loads = Loads(results);
    TScratchFolder folder;
    const fs::path file = folder.Path() / "loads.e2k";
    ASSERT_TRUE(WriteAnalysisImportFile(file, TAnalysisProgram::EtabsText, loads, false));
    std::vector<std::string> order;
    auto sections = ReadE2k(ReadFileText(file), order);
    ASSERT_EQ(order, (std::vector<std::string>{"CONTROLS", "LOAD PATTERNS", "LOAD CASES",
                                               "LOAD COMBINATIONS", "END OF MODEL FILE"}));
    EXPECT_EQ(sections["CONTROLS"],
              (std::vector<std::vector<std::string>>{{"UNITS", "KN", "M", "C"}}));

    std::vector<std::string> patterns, userPatterns;
    std::map<std::string, TLevelForce> sums;
    int level = 0;
    for (const std::vector<std::string>& t : sections["LOAD PATTERNS"]) {
        if (t[0] == "LOADPATTERN") {
            EXPECT_EQ(t, (std::vector<std::string>{"LOADPATTERN", t[1], "TYPE", "Wind",
                                                   "SELFWEIGHT", "0"}));
            patterns.push_back(t[1]);
        } else if (t.size() == 3) {
            EXPECT_EQ(t[0], "WIND");
            EXPECT_EQ(t[2], "USER");
            userPatterns.push_back(t[1]);
            // Each pattern starts again at the Roof.
            level = 0;
        } else {
            // Five leading tokens (WIND, pattern, USERLOAD, story, diaphragm) and five pairs of
            // key and value make 15.
            ASSERT_EQ(t.size(), 15u);
            EXPECT_EQ(t[0], "WIND");
            EXPECT_EQ(t[1], userPatterns.back()) << "a pattern's loads follow its USER line";
            EXPECT_EQ(t[2], "USERLOAD");
            const int floor = n + 1 - level++;
            // The top level is called Roof whatever the story pattern says, while its diaphragm
            // still takes the number n + 1.
            EXPECT_EQ(t[3], floor == n + 1 ? "Roof" : "Story" + std::to_string(floor));
            EXPECT_EQ(t[4], "D" + std::to_string(floor));
            std::map<std::string, double> values;
            for (std::size_t i = 5; i + 1 < t.size(); i += 2)
                values[t[i]] = Number(t[i + 1]);
            EXPECT_EQ(values.size(), 5u) << "FX, FY, MZ, XLOC, YLOC";
            TLevelForce& sum = sums[t[1]];
            sum.Fx += values["FX"];
            sum.Fy += values["FY"];
            sum.Mz += values["MZ"];
        }
    }
    // Equal lists mean that every pattern defined has its user loads, once and in the same order.
    EXPECT_EQ(patterns, userPatterns);
    ExpectCaseTotals(sums, loads, results);

    std::vector<std::vector<std::string>> cases;
    // Each pattern needs a static case of its own name that applies it with factor 1, written as
    // two lines in the order of the patterns.
    for (const std::string& p : patterns) {
        cases.push_back({"LOADCASE", p, "TYPE", "Linear Static", "INITCOND", "PRESET"});
        cases.push_back({"LOADCASE", p, "LOADPAT", p, "SF", "1"});
    }
    EXPECT_EQ(sections["LOAD CASES"], cases);

    std::map<std::string, std::map<std::string, double>> combinations;
    for (const std::vector<std::string>& t : sections["LOAD COMBINATIONS"]) {
        ASSERT_GE(t.size(), 4u);
        EXPECT_EQ(t[0], "COMBO");
        if (t[2] == "TYPE") {
            EXPECT_EQ(t, (std::vector<std::string>{"COMBO", t[1], "TYPE", "Linear Add"}));
            EXPECT_EQ(combinations.count(t[1]), 0u) << "the type heads a combination";
            // Indexing creates the empty entry, which the lines with factors below require: a
            // factor ahead of its TYPE line stops the test.
            combinations[t[1]];
        } else {
            ASSERT_EQ(t.size(), 6u);
            EXPECT_EQ(t[2], "LOADCASE");
            EXPECT_EQ(t[4], "SF");
            ASSERT_EQ(combinations.count(t[1]), 1u) << t[1];
            combinations[t[1]][t[3]] = Number(t[5]);
        }
    }
    EXPECT_EQ(combinations, Table21Combinations());
}

// The tower's name becomes the end of the test's name, as in .../SteppedTower198, so it may hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, AnalysisTextFile, ::testing::Values(&Towers[0], &Towers[1]),
                         [](const auto& info) { return std::string(info.param->Name); });

// How names travel: a sign stays bare (as W+X1 in the programs' own
// exports), a blank takes double quotes in .s2k (always in .e2k), and a
// double quote in a name that a file carries is refused before any file is
// written.
TEST(AnalysisTextFiles, QuoteNamesAsTheProgramsDoAndRefuseDoubleQuotes) {
    const TDesignResults results = Calculate(DefaultInputTexts());
    struct TCase {
        const char *What, *Diaphragm, *StoryNames, *S2k, *E2k; // nullptr: refused
    } const cases[] = {
        {"signs stay bare", "D%d", "%d", "   LoadPat=W-X1   Diaphragm=D67   DiaphragmZ=",
         "  WIND  \"W-X1\"  USERLOAD  \"Roof\"  \"D67\"  FX "},
        {"a blank is quoted", "Floor %d", "Level %d",
         "   Diaphragm=\"Floor 67\"   DiaphragmZ=", "  USERLOAD  \"Level 66\"  \"Floor 66\"  FX "},
        {"a double quote in a diaphragm", "D\"%d", "%d", nullptr, nullptr},
        {"a double quote in a story, which only ETABS carries", "D%d", "L\"%d",
         "   LoadPat=W+X1   Diaphragm=D1   ", nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // Building the loads stands outside the try block, so the refusal has to come from the
        // writing, not from here.
        const TStoreyLoads loads = Loads(results, c.Diaphragm, c.StoryNames);
        for (const auto& [program, expected] : {std::pair{TAnalysisProgram::Sap2000Text, c.S2k},
                                                std::pair{TAnalysisProgram::EtabsText, c.E2k}}) {
            // A fresh folder for each program, so that the check for leftover files sees this one
            // attempt only.
            TScratchFolder folder;
            const fs::path file = folder.Path() / "loads.txt";
            if (expected) {
                ASSERT_TRUE(WriteAnalysisImportFile(file, program, loads, false));
                EXPECT_THAT(ReadFileText(file), HasSubstr(expected));
                continue;
            }
            try {
                WriteAnalysisImportFile(file, program, loads, false);
                ADD_FAILURE() << AnalysisProgramName(program) << " wrote the name";
            } catch (const TUserError& e) {
                EXPECT_EQ(e.Kind(), TUserErrorKind::InputRefused);
                EXPECT_THAT(e.what(), HasSubstr("holds a double quote"));
            }
            // The folder must be empty, not merely lack loads.txt, so a partial file under another
            // name fails too.
            EXPECT_TRUE(folder.Files().empty());
        }
    }
}
