// The design report, made by `tavorel-cli design-report` and read back with
// pdftotext: the tables hold every storey once, the checks and the totals are
// those of the other views, and the pages are numbered to the end.

#include "tests/support/FileText.h"
#include "tests/support/Process.h"
#include "tests/support/ScratchFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using Json = nlohmann::json;
using ::testing::HasSubstr;

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream s(text);
    for (std::string line; std::getline(s, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::stringstream s(line);
    for (std::string w; s >> w;)
        words.push_back(w);
    return words;
}

// Runs of white space as one space: pdftotext breaks long lines where the
// page wrapped them.
std::string Flat(const std::string& text) {
    return std::regex_replace(text, std::regex("\\s+"), " ");
}

class DesignReport : public ::testing::Test {
  protected:
    void TearDown() override { ::unsetenv("FONTCONFIG_FILE"); }

    // The tool on a machine with no fonts of its own, as on Windows, where
    // the offscreen platform reads none of the system's: only the fonts the
    // program ships are there.
    void WithoutTheMachinesFonts() {
        WriteFileText(m_folder.Path() / "fonts.conf",
                      "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" +
                          (m_folder.Path() / "font-cache").string() + "</cachedir></fontconfig>\n");
        ::setenv("FONTCONFIG_FILE", (m_folder.Path() / "fonts.conf").c_str(), 1);
    }

    TProcessRun Cli(const std::vector<std::string>& args) {
        return RunProcess(TAVOREL_CLI, args, m_folder.Path());
    }

    Json Template() {
        const TProcessRun t = Cli({"template"});
        EXPECT_EQ(t.Status, 0) << t.Err;
        return Json::parse(t.Out);
    }

    // Writes `building`, makes its report and returns the report's text.
    std::string Report(const Json& building, bool layout = true, const std::string& pages = "") {
        WriteFileText(m_folder.Path() / "b.json", building.dump());
        fs::remove(m_folder.Path() / "r.pdf");
        const TProcessRun made = Cli({"design-report", "b.json", "r.pdf"});
        EXPECT_EQ(made.Status, 0) << made.Err;
        EXPECT_EQ(made.Err, "");
        EXPECT_EQ(made.Out, "");
        std::vector<std::string> args;
        if (layout)
            args.push_back("-layout");
        if (!pages.empty())
            args.insert(args.end(), {"-f", pages, "-l", pages});
        args.insert(args.end(), {"r.pdf", "-"});
        const TProcessRun text = RunProcess("pdftotext", args, m_folder.Path());
        EXPECT_EQ(text.Status, 0) << text.Err;
        return text.Out;
    }

    int PageCount() {
        const TProcessRun info = RunProcess("pdfinfo", {"r.pdf"}, m_folder.Path());
        std::smatch m;
        const std::regex pages("Pages:\\s+(\\d+)");
        return std::regex_search(info.Out, m, pages) ? std::stoi(m[1]) : -1;
    }

    TScratchFolder m_folder;
};

// A 198-storey tower with setbacks, so that tables span many pages.
Json TallTower(Json b) {
    Json levels = Json::array();
    for (int i = 0; i < 200; ++i) {
        const double width = i < 60 ? 52 : i < 140 ? 46 : 40;
        levels.push_back({{"floorHeight", i == 0 ? 6.0 : 3.5}, {"b", width}, {"d", width - 6}});
    }
    b["levels"] = levels;
    b["hb"] = 6.0 + 198 * 3.5;
    b["height"] = 6.0 + 198 * 3.5; // the roof level, as a saved file has it
    return b;
}

// The rows of each storey table: caption -> the first word of every row,
// continuation pages included. A table ends at the next heading or caption.
std::map<std::string, std::vector<std::string>> TableRows(const std::string& layoutText) {
    const std::regex caption("^\\s*(Table \\d+\\.\\d+ [^(]*?)\\s*(\\(continued\\))?\\s*$");
    const std::regex heading("^\\s*\\d+(\\.\\d+)*\\.? [A-Z]");
    const std::regex label("^(Ground|Roof|Total|\\d{1,3})$");
    std::map<std::string, std::vector<std::string>> tables;
    std::string current;
    for (const std::string& line : Lines(layoutText)) {
        std::smatch m;
        if (std::regex_match(line, m, caption)) {
            current = m[1];
            tables[current]; // a caption with no rows after it is listed too
            continue;
        }
        const std::vector<std::string> words = Words(line);
        if (current.empty() || words.empty())
            continue;
        if (std::regex_search(line, heading) && !std::regex_match(words[0], label)) {
            current.clear();
            continue;
        }
        // A storey row: its label, then at least four values.
        if (std::regex_match(words[0], label) && (words.size() >= 5 || words[0] == "Total"))
            tables[current].push_back(words[0]);
    }
    return tables;
}

} // namespace

TEST_F(DesignReport, EveryStoreyOnceInEveryTableAndTotalsAsTheSheets) {
    const Json tower = TallTower(Template());
    const std::string text = Report(tower);
    const auto tables = TableRows(text);

    std::vector<std::string> storeys{"Ground"};
    for (int floor = 1; floor <= 198; ++floor)
        storeys.push_back(std::to_string(floor));
    storeys.push_back("Roof");
    std::vector<std::string> withTotal = storeys;
    withTotal.push_back("Total");

    EXPECT_EQ(tables.at("Table 1.2 Storey table"), storeys);
    for (const char* table :
         {"Table 4.1 Along-wind loads, wind +X1", "Table 4.2 Along-wind loads, wind +X2",
          "Table 4.3 Along-wind loads, wind -X1", "Table 4.4 Along-wind loads, wind -X2",
          "Table 4.6 Storey torsion"})
        EXPECT_EQ(tables.at(table), withTotal) << table;

    // Each table's total is the sheet's, to the sheet's decimals (with its
    // thousands grouped).
    std::vector<std::string> totals;
    for (const std::string& line : Lines(text))
        if (!Words(line).empty() && Words(line)[0] == "Total")
            totals.push_back(Words(line).back());
    ASSERT_EQ(totals.size(), 5u);
    const char* sheets[] = {"+X1", "+X2", "-X1", "-X2", "torsion"};
    for (int i = 0; i < 5; ++i) {
        const TProcessRun sheet = Cli({"sheet", "b.json", sheets[i]});
        ASSERT_EQ(sheet.Status, 0) << sheet.Err;
        const std::vector<std::string> rows = Lines(sheet.Out);
        std::string total = totals[i]; // its thousands grouped, as every table's numbers
        total.erase(std::remove(total.begin(), total.end(), ','), total.end());
        EXPECT_EQ(total, Words(rows.back()).back()) << sheets[i];
    }

    // No page holds fewer than five rows of a table (its caption and header
    // never stand alone at a page's foot).
    std::stringstream byPage(text);
    int page = 0;
    for (std::string pageText; std::getline(byPage, pageText, '\f');) {
        ++page;
        for (const auto& [caption, rows] : TableRows(pageText))
            if (tables.at(caption).size() >= 5)
                EXPECT_GE(rows.size(), 5u) << caption << " on page " << page;
    }

    // Numbered to the end.
    const int pages = PageCount();
    ASSERT_GT(pages, 20);
    const std::string last = Report(tower, true, std::to_string(pages));
    EXPECT_THAT(last, HasSubstr("Sheet " + std::to_string(pages) + " of " + std::to_string(pages)));
}

// No table cuts a cell short: the tall tower's storey moments run to eleven
// digits, yet every number, level name and header stands whole, and a long
// caption wraps rather than run off the page.
TEST_F(DesignReport, NoTableCellIsCut) {
    const std::string text = Report(TallTower(Template()));
    std::vector<std::string> cut;
    for (const std::string& line : Lines(text))
        for (const std::string& word : Words(line))
            if (word.ends_with("…"))
                cut.push_back(word);
    EXPECT_EQ(cut.size(), 0u) << (cut.empty() ? "" : cut.front() + " ... " + cut.back());
    EXPECT_NE(Flat(text).find("in degrees clockwise from North (Figure 1.1)"), std::string::npos)
        << "Table 2.1's caption runs off the page";

    // Table 4.7, on however many pages and in however many parts side by
    // side: each level's Z, then V and M of each case, to their decimals.
    const std::regex caption("^\\s*Table [0-9A-Z]+\\.\\d+");
    const std::regex heading("^\\s*\\d+(\\.\\d+)*\\.? [A-Z]");
    const std::regex label("^(Ground|Roof|\\d{1,3})$");
    const std::regex z("^\\d+\\.\\d{3}$");
    const std::regex shear("^-?\\d{1,3}(,\\d{3})*\\.\\d{3}$");
    const std::regex moment("^-?\\d{1,3}(,\\d{3})*\\.\\d$");
    std::vector<std::string> levels;
    std::map<std::string, std::vector<std::string>> values;
    bool inTable = false;
    for (const std::string& line : Lines(text)) {
        const std::vector<std::string> words = Words(line);
        if (std::regex_search(line, caption)) {
            inTable = line.find("Table 4.7 ") != std::string::npos;
            continue;
        }
        if (words.empty() || !inTable)
            continue;
        if (!std::regex_match(words[0], label)) {
            inTable = !std::regex_search(line, heading);
            continue;
        }
        if (!values.contains(words[0]))
            levels.push_back(words[0]);
        values[words[0]].insert(values[words[0]].end(), words.begin() + 1, words.end());
    }
    std::vector<std::string> storeys{"Ground"};
    for (int floor = 1; floor <= 198; ++floor)
        storeys.push_back(std::to_string(floor));
    storeys.push_back("Roof");
    EXPECT_EQ(levels, storeys);
    for (const auto& [level, row] : values) {
        ASSERT_EQ(row.size(), 9u) << level;
        EXPECT_TRUE(std::regex_match(row[0], z)) << level << ": " << row[0];
        for (std::size_t c = 1; c < 9; ++c)
            EXPECT_TRUE(std::regex_match(row[c], c % 2 == 1 ? shear : moment))
                << level << ", column " << c << ": " << row[c];
    }
}

TEST_F(DesignReport, EveryVerdictOfTheChecksIsPrinted) {
    // The default tower breaks limits (red) and keeps others (green).
    const Json building = Template();
    const std::string text = Flat(Report(building, false));
    const TProcessRun checks = Cli({"checks", "b.json"});
    ASSERT_EQ(checks.Status, 0) << checks.Err;
    int verdicts = 0;
    for (const std::string& line : Lines(checks.Out)) {
        const std::string colour = line.substr(0, line.find('\t'));
        const std::string check = line.substr(line.rfind('\t') + 1);
        if (colour == "default")
            continue;
        ++verdicts;
        EXPECT_THAT(text, HasSubstr(Flat(check))) << colour;
    }
    EXPECT_GT(verdicts, 4);

    // Red lines: every page's header and the title page say it is not for design.
    const std::string warning = "Not for design: the Check log has red lines (see section 3)";
    int said = 0;
    for (std::size_t at = text.find(warning); at != std::string::npos;
         at = text.find(warning, at + 1))
        ++said;
    EXPECT_EQ(said, PageCount() + 1);
}

TEST_F(DesignReport, TitleBlockComesFromTheProjectObject) {
    Json building = Template();
    building["project"] = {{"project", "Harbour Towers"},
                           {"building", "Tower 2"},
                           {"jobNumber", "J-1234"},
                           {"engineer", "A. Engineer"},
                           {"checker", "C. Checker"},
                           {"date", "2026-12-01"},
                           {"revision", "B"}};
    const std::string first = Report(building, true, "1");
    for (const char* expected : {"Project\\s+Harbour Towers", "Building\\s+Tower 2",
                                 "Job number\\s+J-1234", "Engineer\\s+A\\. Engineer",
                                 "Checker\\s+C\\. Checker", "Date\\s+2026-12-01", "Revision\\s+B"})
        EXPECT_TRUE(std::regex_search(first, std::regex(expected))) << expected << "\n" << first;
    // Every page's header names the job, the revision, the project and the building.
    const std::string second = Report(building, true, "2");
    EXPECT_THAT(second, HasSubstr("Job J-1234 · Rev. B · Harbour Towers · Tower 2 · b.json"));
}

// A title block in Chinese prints on the title page and in every page's
// header, in the fonts the program ships, embedded in the PDF, whatever fonts
// the machine has.
TEST_F(DesignReport, ChineseTitleBlockPrintsInTheShippedFonts) {
    WithoutTheMachinesFonts();
    Json building = Template();
    building["project"] = {{"project", "大廈"}, {"building", "項目"}};
    const std::string text = Report(building);
    for (const char* expected :
         {"Wind loads: design report", "Project\\s+大廈", "Building\\s+項目", "Table 4\\.1"})
        EXPECT_TRUE(std::regex_search(text, std::regex(expected))) << expected << "\n" << text;
    std::size_t headers = 0;
    for (std::size_t at = text.find("大廈 · 項目 · b.json"); at != std::string::npos;
         at = text.find("大廈 · 項目 · b.json", at + 1))
        ++headers;
    EXPECT_EQ(headers, static_cast<std::size_t>(PageCount()));

    const TProcessRun fonts = RunProcess("pdffonts", {"r.pdf"}, m_folder.Path());
    for (const char* font : {"DejaVuSans", "WenQuanYiMicroHei"})
        EXPECT_TRUE(std::regex_search(fonts.Out, std::regex(std::string(font) + ".* yes ")))
            << font << " is not embedded:\n"
            << fonts.Out;
}

// A character that no font has is written as an empty box, and the tool
// names it, once, on stderr; the report is made all the same.
TEST_F(DesignReport, CharacterNoFontHasIsNamedOnStandardError) {
    WithoutTheMachinesFonts();
    Json building = Template();
    building["project"] = {{"project", "Tomb 𓀀"}, {"building", "𓀀 𐀀 Annex"}};
    WriteFileText(m_folder.Path() / "b.json", building.dump());
    const TProcessRun made = Cli({"design-report", "b.json", "r.pdf"});
    EXPECT_EQ(made.Status, 0);
    EXPECT_EQ(made.Err, "tavorel-cli design-report: warning: No font has 𓀀 (U+13000), 𐀀 "
                        "(U+10000): they print as empty boxes in the design report\n");
    EXPECT_EQ(ReadFileText(m_folder.Path() / "r.pdf").substr(0, 5), "%PDF-");
}

// A checker re-derives the key results from the printed numbers alone:
// each substituted formula, evaluated from its printed values, gives the
// program's result to 0.1 %.
TEST_F(DesignReport, KeyResultsReDeriveFromThePrintedNumbers) {
    // The numbers of a substituted formula, from after its "NAME = " to its
    // end, thousands separators dropped.
    auto numbers = [](const std::string& text, const std::string& name, const std::string& end) {
        std::vector<double> values;
        const std::size_t from = text.find(name + " = ");
        if (from == std::string::npos)
            return values;
        const std::size_t start = from + name.size() + 3;
        const std::string part = text.substr(start, text.find(end, start) - start);
        const std::regex number("\\d+(?:,\\d{3})*(?:\\.\\d+)?");
        for (std::sregex_iterator it(part.begin(), part.end(), number), last; it != last; ++it) {
            std::string digits = it->str();
            digits.erase(std::remove(digits.begin(), digits.end(), ','), digits.end());
            values.push_back(std::stod(digits));
        }
        return values;
    };
    for (const Json& building : {Template(), TallTower(Template())}) {
        const std::string text = Flat(Report(building, false));
        const TProcessRun run = Cli({"json", "b.json"});
        ASSERT_EQ(run.Status, 0) << run.Err;
        const Json results = Json::parse(run.Out);
        auto close = [](double derived, double program, const char* what) {
            EXPECT_NEAR(derived, program, 0.001 * std::abs(program)) << what;
        };

        // 0.5 + √(0.25 / (n² × H × √b × ξ) + (Ss − 0.5)²) = Sq,h
        const std::vector<double> s = numbers(text, "Sq,h (axis X1)", ")²)");
        ASSERT_EQ(s.size(), 8u) << text.substr(text.find("Sq,h (axis X1)"), 200);
        close(0.5 + std::sqrt(0.25 / (s[2] * s[2] * s[3] * std::sqrt(s[4]) * s[5]) +
                              (s[6] - 0.5) * (s[6] - 0.5)),
              results["axes"]["X1"]["sqh"].get<double>(), "Sq,h");

        // ρ × (gy / 1.4) / (√ξ × n^1.3 × (BD)b^0.15) × (0.215 × V / (1 + 3.7 × Iv,h))^3.3 × Hb² / 3
        const std::vector<double> m = numbers(text, "Mx(+X1)", " kN·m");
        ASSERT_EQ(m.size(), 17u);
        close(m[0] * (m[1] / 1.4) / (std::sqrt(m[3]) * std::pow(m[4], 1.3) * std::pow(m[6], 0.15)) *
                  std::pow(0.215 * m[9] / (1 + 3.7 * m[12]), 3.3) * m[14] * m[14] / 3,
              results["cases"]["+X1"]["mx"].get<double>(), "Mx(+X1)");

        // ρ × gy / (√ξa × n^1.3 × (BD)b^0.15) × (0.215 × V / (1 + 3.7 × Iv,h))^3.3 × Hb / (3 × Mh)
        // × (2 + k) / 3
        const std::vector<double> a = numbers(text, "Az(-X2)", " m/s²");
        ASSERT_EQ(a.size(), 20u);
        close(a[0] * a[1] / (std::sqrt(a[2]) * std::pow(a[3], 1.3) * std::pow(a[5], 0.15)) *
                  std::pow(0.215 * a[8] / (1 + 3.7 * a[11]), 3.3) * a[13] / (3 * a[15]) *
                  (2 + a[17]) / 3,
              results["cases"]["-X2"]["az"].get<double>(), "Az(-X2)");

        // Fz(i) = ½ × Wz(i−1) × h(i−1) + ½ × Wz(i) × h(i), at the level the report samples.
        std::smatch level;
        ASSERT_TRUE(
            std::regex_search(text, level, std::regex("Fz\\((\\d+)\\) \\(\\+X1, design\\)")));
        const std::vector<double> f = numbers(text, level.str(0), " kN");
        ASSERT_EQ(f.size(), 5u);
        double program = 0;
        for (std::size_t row = 0; row < results["profile"].size(); ++row)
            if (results["profile"][row]["level"] == level.str(1))
                program = results["cases"]["+X1"]["rows"][row]["fz"].get<double>();
        close(f[0] * f[1] / 2 + f[2] * f[3] / 2, program, "Fz");

        // Sθ: the largest of Table A1-1 over the sector the report names, read
        // where it says.
        const double tableA11[] = {0.82, 0.84, 0.85, 0.85, 0.85, 0.84, 0.82, 0.80, 0.82};
        for (const char* c : {"+X1", "+X2", "-X1", "-X2"}) {
            std::smatch m;
            const std::string name = std::string("Sθ\\(") + (c[0] == '+' ? "\\+" : "-") + (c + 1);
            ASSERT_TRUE(std::regex_search(
                text, m,
                std::regex(name + "\\) = ([\\d.]+) \\(Appendix A1\\.1, Table A1-1: the largest "
                                  "over (\\d+)°–(\\d+)°, at ([\\d.]+)°\\)")))
                << c;
            const double at = std::stod(m.str(4));
            const int row = static_cast<int>(at / 45);
            const double read =
                tableA11[row] + (at - 45 * row) * (tableA11[row + 1] - tableA11[row]) / 45;
            EXPECT_NEAR(std::stod(m.str(1)), read, 1e-9) << c;
            EXPECT_NEAR(read, results["cases"][c]["sTheta"].get<double>(), 1e-9) << c;
            const double from = std::stod(m.str(2)), to = std::stod(m.str(3));
            EXPECT_NEAR(std::fmod(to - from + 360, 360), 90, 1e-9) << c;
        }

        // Cf of the sampled level by Eq 4-1 from its printed b, d and He; on the
        // tall tower that level lies on the middle step, 46 x 40 m.
        std::smatch cfText;
        ASSERT_TRUE(std::regex_search(
            text, cfText,
            std::regex("Cf\\((\\d+)\\) \\(axis X1\\) = Eq 4-1 with b = ([\\d.]+), d = ([\\d.]+), "
                       "h = min\\(([\\d,.]+) / [\\d.]+, 12\\) = ([\\d.]+)")));
        const double b = std::stod(cfText.str(2)), d = std::stod(cfText.str(3));
        std::string heText = cfText.str(4);
        heText.erase(std::remove(heText.begin(), heText.end(), ','), heText.end());
        const double h = std::min(std::stod(heText) / d, 12.0);
        const double eq41 =
            1.1 + 0.055 * h /
                      std::exp(std::pow(std::fabs(std::log(0.6 * (b / d) * (1 - 0.011 * h))),
                                        1.7 - 0.0013 * h * h));
        close(eq41, std::stod(cfText.str(5)), "Cf");
        for (std::size_t row = 0; row < results["profile"].size(); ++row)
            if (results["profile"][row]["level"] == cfText.str(1)) {
                close(eq41, results["axes"]["X1"]["rows"][row]["cf"].get<double>(), "Cf level");
                EXPECT_EQ(results["profile"][row]["b"].get<double>(), b);
            }

        // (BD)b as printed, and the acceleration's cap H²/9 from the printed 2H/3.
        std::smatch bd;
        ASSERT_TRUE(std::regex_search(
            text, bd,
            std::regex("\\(BD\\)b = \\(3/H\\) ∫ b·d dz from 2H/3 to H = ([\\d,.]+) m².*?"
                       "interpolated at 2H/3 = ([\\d,.]+) m")));
        auto plain = [](std::string t) {
            t.erase(std::remove(t.begin(), t.end(), ','), t.end());
            return std::stod(t);
        };
        close(plain(bd.str(1)), results["bdb"].get<double>(), "(BD)b");
        const double height = plain(bd.str(2)) * 1.5;
        close(std::min(plain(bd.str(1)), height * height / 9),
              results["bdbAcceleration"].get<double>(), "(BD)b for the acceleration");

        // The comfort table: each limit from Figure 2-6's curves at the printed
        // frequency, each ratio from the printed Az and limit.
        int comfortRows = 0;
        const std::regex comfortRow(
            "Wind ([+-]X[12]) (1 year|10 years) ([\\d.]+) ([\\d.]+) ([\\d.]+) ([\\d.]+) "
            "([\\d.]+) ([\\d.]+)");
        for (std::sregex_iterator it(text.begin(), text.end(), comfortRow), last; it != last;
             ++it) {
            const std::smatch& m = *it;
            const double n = std::stod(m.str(3)), az = std::stod(m.str(4));
            const double period = m.str(2) == "1 year" ? 1 : std::pow(0.55 / 0.25, 1.65);
            close(period * 0.0612 * std::pow(n, -0.445), std::stod(m.str(5)), "offices limit");
            close(period * 0.0408 * std::pow(n, -0.445), std::stod(m.str(7)), "residences");
            EXPECT_NEAR(az / std::stod(m.str(5)), std::stod(m.str(6)), 0.0006) << m.str(0);
            EXPECT_NEAR(az / std::stod(m.str(7)), std::stod(m.str(8)), 0.0006) << m.str(0);
            const std::string key = m.str(2) == "1 year" ? "az1Year" : "az10Years";
            close(az, results["cases"][m.str(1)][key].get<double>(), "Az");
            ++comfortRows;
        }
        EXPECT_EQ(comfortRows, 8);
    }
}

TEST_F(DesignReport, RefusesToReplaceAFileUnlessForced) {
    WriteFileText(m_folder.Path() / "b.json", Template().dump());
    WriteFileText(m_folder.Path() / "r.pdf", "keep me");
    const TProcessRun refused = Cli({"design-report", "b.json", "r.pdf"});
    EXPECT_EQ(refused.Status, 2);
    EXPECT_THAT(refused.Err, HasSubstr("already exists; add --force"));
    EXPECT_EQ(ReadFileText(m_folder.Path() / "r.pdf"), "keep me");
    const TProcessRun forced = Cli({"design-report", "b.json", "r.pdf", "--force"});
    EXPECT_EQ(forced.Status, 0) << forced.Err;
    EXPECT_EQ(ReadFileText(m_folder.Path() / "r.pdf").substr(0, 5), "%PDF-");

    // A folder that does not exist: the message names the file, nothing is left.
    const TProcessRun nowhere = Cli({"design-report", "b.json", "no/such/folder/r.pdf"});
    EXPECT_NE(nowhere.Status, 0);
    EXPECT_THAT(nowhere.Err, HasSubstr("no/such/folder/r.pdf"));
}
