// tavorel-cli summary and sweep end to end: the built program run on files,
// its rows checked against the `json` and `checks` commands run building by
// building.

#include "engine/NumberText.h"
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

namespace fs = std::filesystem;
using Json = nlohmann::json;
using ::testing::HasSubstr;

namespace {

// RFC 4180: fields separated by commas, quoted fields may hold commas,
// doubled quotes and line breaks.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
    // Reads the text one character at a time. A comma or a line break outside quotes completes the
    // field; the line break completes the row too, so the last row needs its own line break to be
    // returned.
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    // inQuotes holds between the opening and the closing quote; quoted lasts until the field ends,
    // so that a quote after an empty quoted field does not open it a second time.
    bool quoted = false, inQuotes = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inQuotes) {
            // Inside quotes a doubled quote stands for one and both characters are consumed: "a
            // ""b""" gives a "b". This test has to come before the one for the closing quote,
            // which would otherwise end the field too early.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                field += '"', ++i;
            else if (c == '"')
                inQuotes = false;
            else
                field += c;
        } else if (c == '"' && field.empty() && !quoted) {
            // A quote opens a quoted field only as its first character; further in, it is kept as
            // text by the last branch.
            inQuotes = quoted = true;
        } else if (c == ',') {
            row.push_back(field), field.clear(), quoted = false;
        } else if (c == '\n') {
            // Only the line feed ends a row. A carriage return before it would stay in the last
            // field and make comparisons fail.
            row.push_back(field), field.clear(), quoted = false;
            rows.push_back(row), row.clear();
        } else {
            field += c;
        }
    }
    // Leftover text, or a quote never closed, means the output was cut off. The complete rows are
    // still returned, so the caller's checks go on.
    EXPECT_TRUE(field.empty() && row.empty() && !inQuotes) << "the text ends inside a row";
    return rows;
}

// The rows as maps from the header's names.
std::vector<std::map<std::string, std::string>> CsvRecords(const std::string& text) {
    // Row 0 gives the names and is not a record itself, so n rows of text give n - 1 records, and
    // empty text gives none.
    const std::vector<std::vector<std::string>> rows = ParseCsv(text);
    std::vector<std::map<std::string, std::string>> records;
    if (rows.empty())
        return records;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        // A row of another length is reported but still stored. The loop below stops at the
        // shorter of the two, so a short row is not read past its end; a name it lacks makes a
        // later at() throw.
        EXPECT_EQ(rows[r].size(), rows[0].size()) << "row " << r << " has another field count";
        std::map<std::string, std::string> record;
        for (std::size_t c = 0; c < rows[0].size() && c < rows[r].size(); ++c)
            record[rows[0][c]] = rows[r][c];
        records.push_back(record);
    }
    return records;
}

// Turns a CSV field into a double with '.' as the decimal sign. The tests compare the result
// exactly with the JSON value, so a column written with fewer digits would fail.
double Number(const std::string& text) {
    return TextToFloat(text, '.');
}

// googletest builds a new fixture for each test, so the tests do not see one another's files.
// Names such as "b.json" in the arguments are relative to m_folder, where the program is run.
class CliBatch : public ::testing::Test {
  protected:
    // Runs tavorel-cli in the test folder.
    TProcessRun Run(const std::vector<std::string>& args) {
        return RunProcess(TAVOREL_CLI, args, m_folder.Path());
    }

    // The same with standard output on a full disk.
    TProcessRun RunToFullDisk(const std::vector<std::string>& args) {
        // With sh -c the next argument becomes $0, here the program, and the rest become "$@",
        // which passes them on without splitting at spaces. exec replaces the shell, so the status
        // is the program's own. Writing to /dev/full fails as on a disk without space.
        std::vector<std::string> shell = {"-c", "exec \"$0\" \"$@\" >/dev/full", TAVOREL_CLI};
        shell.insert(shell.end(), args.begin(), args.end());
        return RunProcess("/bin/sh", shell, m_folder.Path());
    }

    // The default building, written to `name` in the test folder.
    Json Template(const std::string& name = "b.json") {
        // Gives the parsed building as well, so that a test can change keys and write variants of
        // it. Tests that only need the file ignore the result.
        const TProcessRun t = Run({"template"});
        EXPECT_EQ(t.Status, 0) << t.Err;
        WriteFileText(m_folder.Path() / name, t.Out);
        return Json::parse(t.Out);
    }

    TScratchFolder m_folder;
};

// What a summary row must hold for a building, from `json` and `checks`.
void ExpectRowDescribes(const std::map<std::string, std::string>& row, const Json& results,
                        const std::string& checks) {
    // The row has to agree with two other commands run on the same building: the numbers come from
    // `json`, the red lines from `checks`. The load modification factor is worked out here
    // independently from the base moments.
    const Json& in = results["input"];
    EXPECT_EQ(row.at("status"), "ok");
    EXPECT_EQ(Number(row.at("N")), in["storeyCount"].get<double>());
    EXPECT_EQ(Number(row.at("H")), in["h"].get<double>());
    EXPECT_EQ(Number(row.at("B")), in["b"].get<double>());
    EXPECT_EQ(Number(row.at("D")), in["d"].get<double>());
    // The along-wind loads are raised to the other axis' larger across-wind
    // base moment when the building is tall, slender or soft across.
    const double h = in["h"], minBD = std::min(in["b"].get<double>(), in["d"].get<double>());
    const bool modified = h >= 100 || h / minBD >= 5 || in["ny"].get<double>() <= 0.5;
    const Json& cases = results["cases"];
    for (const std::string c : {"+X1", "+X2", "-X1", "-X2"}) {
        SCOPED_TRACE(c);
        // The last character names the axis, so for +X1 and -X1 the moments compared are those of
        // +X2 and -X2, and the other way round. The larger of the two counts, whatever the sign of
        // the case at hand.
        const bool x1 = c.back() == '1';
        const double otherMx = std::max(cases[x1 ? "+X2" : "+X1"]["mx"].get<double>(),
                                        cases[x1 ? "-X2" : "-X1"]["mx"].get<double>());
        // The along-wind moment may be negative, so its magnitude is used. With an across-wind
        // moment of 1200 against 1000 the factor is 1.2; with 800 it would be 0.8, and the row
        // must then show 1, because loads are raised but not lowered.
        const double factor = otherMx / std::fabs(cases[c]["my"].get<double>());
        EXPECT_EQ(Number(row.at("fzTotal" + c)), cases[c]["fzTotal"].get<double>());
        EXPECT_EQ(Number(row.at("mx" + c)), cases[c]["mx"].get<double>());
        EXPECT_EQ(Number(row.at("my" + c)), cases[c]["my"].get<double>());
        EXPECT_EQ(Number(row.at("modFactor" + c)), modified && factor > 1 ? factor : 1.0);
    }
    EXPECT_EQ(Number(row.at("tTotal")), results["torsion"]["tTotal"].get<double>());
    EXPECT_EQ(Number(row.at("peakAcceleration")), results["peakAz"].get<double>());
    // peakDirection in the JSON is a number from 1 to 4 in this order; index 0 stands for an empty
    // field.
    const char* directions[] = {"", "+X1", "+X2", "-X1", "-X2"};
    EXPECT_EQ(row.at("peakDirection"), directions[results["peakDirection"].get<int>()]);

    int red = 0;
    std::string firstRed;
    // A line counts as red when it starts with "red" and a tab. The search for the next tab starts
    // at index 4, just behind those four characters, and the text after it is the message: "red",
    // "A" and "b, c" joined by tabs give "b, c". Only the first red line is kept, while the
    // counter goes on.
    std::stringstream lines(checks);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("red\t", 0) == 0 && red++ == 0)
            firstRed = line.substr(line.find('\t', 4) + 1);
    EXPECT_EQ(Number(row.at("redLines")), red);
    EXPECT_EQ(row.at("firstRedLine"), firstRed);
    EXPECT_EQ(row.at("message"), "");
}

} // namespace

TEST_F(CliBatch, SweepRowsAreTheJsonOfEachVariant) {
    const Json base = Template();
    // A step of 9 from 1 to 10 gives just 1 and 10, the two return periods that are accepted. With
    // directions 30, 40 and 50 that makes 2 x 3 = 6 rows.
    const TProcessRun sweep = Run(
        {"sweep", "b.json", "--vary", "returnPeriod=1:10:9", "--vary", "windDirection=30:50:10"});
    ASSERT_EQ(sweep.Status, 0) << sweep.Err;
    EXPECT_EQ(sweep.Err, "");
    const auto rows = CsvRecords(sweep.Out);
    ASSERT_EQ(rows.size(), 6u);
    // The first --vary is the outer loop.
    const double periods[] = {1, 1, 1, 10, 10, 10};
    const double directions[] = {30, 40, 50, 30, 40, 50};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(Number(rows[i].at("returnPeriod")), periods[i]);
        EXPECT_EQ(Number(rows[i].at("windDirection")), directions[i]);
        EXPECT_EQ(rows[i].at("file"), "b.json");
        // Copied afresh for each row, so a variant differs from the base in these two keys alone.
        Json variant = base;
        // The cast makes the file say 10 and not 10.0, as for a whole-number key.
        variant["returnPeriod"] = static_cast<int>(periods[i]);
        variant["windDirection"] = directions[i];
        WriteFileText(m_folder.Path() / "variant.json", variant.dump());
        const TProcessRun json = Run({"json", "variant.json"});
        const TProcessRun checks = Run({"checks", "variant.json"});
        ASSERT_EQ(json.Status, 0) << json.Err;
        ExpectRowDescribes(rows[i], Json::parse(json.Out), checks.Out);
    }

    // The same rows as JSON: the leading keys first, null where CSV is empty.
    const TProcessRun asJson = Run({"sweep", "b.json", "--json", "--vary", "returnPeriod=1:10:9",
                                    "--vary", "windDirection=30:50:10"});
    ASSERT_EQ(asJson.Status, 0) << asJson.Err;
    // ordered_json keeps the keys as they were written. The plain Json type sorts them by name,
    // and the check of the first key would then say nothing about the output.
    const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(asJson.Out);
    ASSERT_TRUE(doc.is_array());
    ASSERT_EQ(doc.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(doc[i].begin().key(), "returnPeriod");
        // Goes through the CSV names, so a column missing from the JSON makes at() throw. Numbers
        // are compared as values, because the two formats may spell them differently.
        for (const auto& [name, text] : rows[i]) {
            const nlohmann::ordered_json& v = doc[i].at(name);
            if (v.is_number())
                EXPECT_EQ(v.get<double>(), Number(text)) << name;
            else if (v.is_null())
                EXPECT_EQ(text, "") << name;
            else
                EXPECT_EQ(v.get<std::string>(), text) << name;
        }
    }
}

// The sweep changes a variant's window texts key by key rather than writing
// them all again: each key must give the row of the file with that value.
TEST_F(CliBatch, EveryKeyVariesTheCalculationAsTheFileWould) {
    const Json base = Template();
    struct TCase {
        const char* Key;
        double Value;
        const char* CornerType; // the corner type under which the key counts
    };
    // The corner keys need a corner type that uses them; under "No" a change to them would not
    // show in the results, and the comparison would prove nothing.
    const TCase cases[] = {
        {"windDirection", 30, "No"},
        {"nx", 0.21, "No"},
        {"ny", 0.18, "No"},
        {"mh", 50000, "No"},
        {"returnPeriod", 10, "No"},
        {"topographicMultiplier", 1.1, "No"},
        {"heightOfReduction", 12, "No"},
        {"hb", 280.5, "No"},
        {"breadth", 44, "No"},
        {"depth", 48.5, "No"},
        {"cornerW", 2.5, "Cut-outs"},
        {"cornerTheta", 30, "Cut-outs"},
        {"cornerR", 3, "Rounded"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Key);
        Json building = base;
        building["cornerType"] = c.CornerType;
        // The swept file keeps the base value of the key. If it already held the new one, a sweep
        // that ignored --vary would pass too.
        WriteFileText(m_folder.Path() / "corner.json", building.dump());
        // FROM and TO are the same text, so the range holds a single value: "nx=0.21:0.21:1" gives
        // one row.
        const std::string value = FormatShortest(c.Value, '.');
        const TProcessRun sweep = Run({"sweep", "corner.json", "--vary",
                                       std::string(c.Key) + "=" + value + ":" + value + ":1"});
        ASSERT_EQ(sweep.Status, 0) << sweep.Err;
        const auto rows = CsvRecords(sweep.Out);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].at(c.Key), value);
        // Only now does the building take the new value, for a separate file that `json` and
        // `checks` calculate from scratch.
        building[c.Key] = c.Value;
        WriteFileText(m_folder.Path() / "variant.json", building.dump());
        const TProcessRun json = Run({"json", "variant.json"});
        ASSERT_EQ(json.Status, 0) << json.Err;
        ExpectRowDescribes(rows[0], Json::parse(json.Out), Run({"checks", "variant.json"}).Out);
    }
}

TEST_F(CliBatch, SweepValuesAreFromPlusStepsUpToTo) {
    Template();
    struct TCase {
        const char* Vary;
        std::size_t Count;
        const char* First;
        const char* Last;
    };
    // Adding 0.1 repeatedly in doubles drifts, so the count and the printed text are both checked.
    // From 0.10 to 0.37 by 0.01 there are 27 steps and so 28 values; from 10 to 20 by 2.5 there
    // are 5, and the exponent form 1e1 comes back as 10.
    const TCase cases[] = {
        {"nx=0.10:0.37:0.01", 28, "0.1", "0.37"}, // TO reached within rounding
        {"nx=0.1:0.3:0.1", 3, "0.1", "0.3"},      // not 0.30000000000000004
        {"nx=0.1:0.25:0.1", 2, "0.1", "0.2"},     // TO not reached
        {"windDirection=0:350:10", 36, "0", "350"}, {"mh=60000:60000:1", 1, "60000", "60000"},
        {"cornerTheta=1e1:2e1:2.5", 5, "10", "20"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Vary);
        const TProcessRun r = Run({"sweep", "b.json", "--vary", c.Vary});
        ASSERT_EQ(r.Status, 0) << r.Err;
        const auto rows = ParseCsv(r.Out);
        // One more than the values, for the header row.
        ASSERT_EQ(rows.size(), c.Count + 1);
        // The varied key is the first column, so field 0 of the first and last data rows shows
        // both ends of the range.
        EXPECT_EQ(rows[1][0], c.First);
        EXPECT_EQ(rows.back()[0], c.Last);
    }
}

TEST_F(CliBatch, RefusalsWriteNothingAndExitWithTwo) {
    Template();
    // The target of the case that plots over an existing file; its content is compared again at
    // the end.
    WriteFileText(m_folder.Path() / "exists.svg", "<svg/>");
    struct TCase {
        const char* Shows;
        std::vector<std::string> Args;
        const char* Message;
    };
    // Each entry is a complete command line with a part of its message. The two limits on size
    // differ: nx=0:1:1e-9 is too long by itself, while nx=0.1:1:0.0001 with 9001 values is allowed
    // alone and passes the limit only when multiplied by 360 directions, which gives 3240360
    // variants.
    const TCase cases[] = {
        {"a choice",
         {"sweep", "b.json", "--vary", "structureType=1:2:1"},
         "not a number but a choice"},
        {"an unknown key", {"sweep", "b.json", "--vary", "storeys=1:2:1"}, "not a numeric key"},
        {"height, which the calculation does not read",
         {"sweep", "b.json", "--vary", "height=200:300:10"},
         "height is not read by the calculation"},
        {"a reversed range", {"sweep", "b.json", "--vary", "nx=0.2:0.1:0.01"}, "reversed"},
        {"a zero step",
         {"sweep", "b.json", "--vary", "nx=0.1:0.2:0"},
         "STEP must be greater than 0"},
        {"a negative step", {"sweep", "b.json", "--vary", "nx=0.1:0.2:-0.1"}, "greater than 0"},
        {"an infinite step", {"sweep", "b.json", "--vary", "nx=0.1:0.2:inf"}, "not a number"},
        {"a step that overflows",
         {"sweep", "b.json", "--vary", "nx=0.1:0.2:1e999"},
         "not a number"},
        {"an empty range", {"sweep", "b.json", "--vary", "nx="}, "three numbers"},
        {"two numbers", {"sweep", "b.json", "--vary", "nx=0.1:0.2"}, "three numbers"},
        {"no key", {"sweep", "b.json", "--vary", "0.1:0.2:0.1"}, "expected KEY=FROM:TO:STEP"},
        {"a return period of 2 years",
         {"sweep", "b.json", "--vary", "returnPeriod=1:10:1"},
         "returnPeriod: expected 1 or 10, found 2"},
        {"one range of too many values",
         {"sweep", "b.json", "--vary", "nx=0:1:1e-9"},
         "more than 1000000 values"},
        {"a grid of too many variants",
         {"sweep", "b.json", "--vary", "nx=0.1:1:0.0001", "--vary", "windDirection=0:359:1"},
         "a sweep computes at most 1000000"},
        {"a key varied twice",
         {"sweep", "b.json", "--vary", "nx=0.1:0.2:0.1", "--vary", "nx=0.3:0.4:0.1"},
         "nx is varied twice"},
        {"nothing to vary", {"sweep", "b.json"}, "nothing to vary"},
        {"no file", {"sweep", "--vary", "nx=0.1:0.2:0.1"}, "expected FILE"},
        {"a file that is not there",
         {"sweep", "missing.json", "--vary", "nx=0.1:0.2:0.1"},
         "Cannot read \"missing.json\""},
        {"--vary without a value", {"sweep", "b.json", "--vary"}, "--vary needs a value"},
        {"no threads",
         {"sweep", "b.json", "--vary", "nx=0.1:0.2:0.1", "--threads", "0"},
         "--threads"},
        {"an unknown option",
         {"sweep", "b.json", "--vary", "nx=0.1:0.2:0.1", "--csv"},
         "unknown option"},
        {"a plot of a text column",
         {"sweep", "b.json", "--vary", "nx=0.1:0.2:0.1", "--plot", "p.svg", "--plot-y", "status"},
         "not a column of numbers"},
        {"a plot against a key not varied",
         {"sweep", "b.json", "--vary", "nx=0.1:0.2:0.1", "--plot", "p.svg", "--plot-x", "ny"},
         "not a varied key"},
        {"a plot over an existing file",
         {"sweep", "b.json", "--vary", "nx=0.1:0.2:0.1", "--plot", "exists.svg"},
         "already exists; add --force"},
        {"a plot of eleven lines",
         {"sweep", "b.json", "--vary", "nx=0.1:0.2:0.1", "--vary", "mh=1:11:1", "--plot", "p.svg"},
         "11 lines, at most 10"},
        {"--plot-y without --plot",
         {"sweep", "b.json", "--vary", "nx=0.1:0.2:0.1", "--plot-y", "H"},
         "--plot-y goes with --plot"},
        {"a summary of nothing", {"summary"}, "expected at least one FILE"},
        {"standard input twice", {"summary", "-", "-"}, "only once"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Shows);
        const TProcessRun r = Run(c.Args);
        EXPECT_EQ(r.Status, 2);
        // Nothing on standard output, not even a header: the arguments have to be checked before
        // the first row is written, or a script would take the start of a table for a result.
        EXPECT_EQ(r.Out, "");
        EXPECT_THAT(r.Err, HasSubstr(c.Message));
        // One line break means one message, without a usage text or a second error after it.
        EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
    }
    EXPECT_EQ(ReadFileText(m_folder.Path() / "exists.svg"), "<svg/>");
    // Checked once after the loop, so it covers the refused plot commands together: none of them
    // may leave a file behind.
    EXPECT_FALSE(fs::exists(m_folder.Path() / "p.svg"));
}

TEST_F(CliBatch, RowsComeInTheSameOrderWithOneOrTwoThreads) {
    Template();
    // 3 x 50 variants are several chunks; nx = 0 fails, so failed rows are mixed in.
    const std::vector<std::string> sweep = {"sweep",        "b.json", "--vary",
                                            "nx=0:0.2:0.1", "--vary", "windDirection=0:245:5"};
    // CSV and JSON are both tried, since the order and the separators between rows must not depend
    // on which thread finishes first.
    for (const bool json : {false, true}) {
        SCOPED_TRACE(json ? "json" : "csv");
        std::vector<std::string> one = sweep, two = sweep;
        if (json)
            one.push_back("--json"), two.push_back("--json");
        one.insert(one.end(), {"--threads", "1"});
        two.insert(two.end(), {"--threads", "2"});
        const TProcessRun a = Run(one), b = Run(two);
        // A variant that fails in the calculation gives status 1, unlike the 2 of a refused
        // command, and the other rows are still written.
        EXPECT_EQ(a.Status, 1) << a.Err;
        EXPECT_EQ(b.Status, 1) << b.Err;
        EXPECT_THAT(a.Err, HasSubstr("50 of 150 variants failed"));
        // The whole texts are compared, so a difference in one digit or a swapped pair of rows is
        // enough to fail.
        EXPECT_EQ(a.Out, b.Out);
        if (!json) {
            const auto rows = CsvRecords(a.Out);
            ASSERT_EQ(rows.size(), 150u);
            for (std::size_t i = 0; i < rows.size(); ++i) {
                // windDirection is the inner loop with 50 values: row 0 has 0, row 49 has 245 and
                // row 50 starts at 0 again.
                EXPECT_EQ(Number(rows[i].at("windDirection")), 5.0 * (i % 50));
                // nx is the outer loop and starts at 0, so the 50 failing variants are rows 0 to
                // 49.
                EXPECT_EQ(rows[i].at("status"), i < 50 ? "failed" : "ok");
            }
            EXPECT_THAT(rows[0].at("message"), HasSubstr("Nx: must be at least 1/1800 Hz"));
        }
    }
}

TEST_F(CliBatch, SummaryOfAFolderGivesEveryFileItsRow) {
    Json building = Template("a.tavorel.json");
    fs::create_directories(m_folder.Path() / "towers");
    fs::rename(m_folder.Path() / "a.tavorel.json", m_folder.Path() / "towers" / "a.tavorel.json");
    // Valid JSON with a right format and version but no further keys, so the reader refuses it,
    // whereas d.json can be read and fails only in the calculation.
    WriteFileText(m_folder.Path() / "towers" / "b.json",
                  "{ \"format\": \"tavorel-building\", \"version\": 1 }");
    building["nx"] = 0.2;
    // A comma and quotes in the name make the file column need CSV quoting, and the name has to
    // come back unchanged.
    WriteFileText(m_folder.Path() / "towers" / "c, \"quoted\".json", building.dump());
    building["nx"] = 0; // the calculation refuses it
    WriteFileText(m_folder.Path() / "towers" / "d.json", building.dump());
    // Neither this file nor the hidden one may be taken for a building: the summary counts 4 files
    // out of the 6 in the folder.
    WriteFileText(m_folder.Path() / "towers" / "notes.txt", "not a building");
    WriteFileText(m_folder.Path() / "towers" / ".hidden.json", "{}");

    std::string first;
    for (const char* threads : {"1", "2"}) {
        SCOPED_TRACE(threads);
        const TProcessRun r = Run({"summary", "towers", "--threads", threads});
        // One file is refused (status 2) and one fails (status 1); the refusal takes precedence.
        EXPECT_EQ(r.Status, 2) << "a refused file decides the exit status";
        EXPECT_THAT(r.Err, HasSubstr("1 of 4 files refused, 1 failed"));
        // The run with one thread becomes the reference for the run with two.
        if (first.empty())
            first = r.Out;
        EXPECT_EQ(r.Out, first);
    }
    const auto rows = CsvRecords(first);
    ASSERT_EQ(rows.size(), 4u);
    // The rows follow the order of the names, and each path starts with the folder as it was given
    // on the command line.
    EXPECT_EQ(rows[0].at("file"), "towers/a.tavorel.json");
    EXPECT_EQ(rows[1].at("file"), "towers/b.json");
    EXPECT_EQ(rows[2].at("file"), "towers/c, \"quoted\".json");
    EXPECT_EQ(rows[3].at("file"), "towers/d.json");
    EXPECT_EQ(rows[1].at("status"), "refused");
    EXPECT_THAT(rows[1].at("message"), HasSubstr("the key is missing"));
    // Result columns of a file that was not calculated are empty and not 0, which could be
    // mistaken for a result.
    EXPECT_EQ(rows[1].at("peakAcceleration"), "");
    EXPECT_EQ(rows[3].at("status"), "failed");
    EXPECT_THAT(rows[3].at("message"), HasSubstr("Nx: must be at least 1/1800 Hz"));

    // The rows that calculated are those of `json` and `checks`; the Check
    // log's first red line holds a comma and comes back whole.
    for (const std::size_t i : {0u, 2u}) {
        // The path from the row is passed straight back to `json` and `checks`, so it must be
        // usable as it stands, with its comma and quotes.
        const std::string file = rows[i].at("file");
        const TProcessRun json = Run({"json", file});
        ASSERT_EQ(json.Status, 0) << json.Err;
        ExpectRowDescribes(rows[i], Json::parse(json.Out), Run({"checks", file}).Out);
    }
    EXPECT_THAT(rows[0].at("firstRedLine"), HasSubstr(", building should be wind tunnel tested"));

    // Without the refused file only a calculation failed: exit status 1.
    const TProcessRun failed = Run({"summary", "--json", "towers/a.tavorel.json", "towers/d.json"});
    EXPECT_EQ(failed.Status, 1);
    // Each file has its entry although the run ended with status 1; the failed one has null where
    // the CSV field is empty.
    const Json doc = Json::parse(failed.Out);
    ASSERT_EQ(doc.size(), 2u);
    EXPECT_EQ(doc[0]["status"], "ok");
    EXPECT_EQ(doc[1]["status"], "failed");
    EXPECT_TRUE(doc[1]["peakAcceleration"].is_null());

    const TProcessRun fine = Run({"summary", "towers/a.tavorel.json"});
    // Status 0 needs a run without refused or failed files, and standard error then stays empty.
    EXPECT_EQ(fine.Status, 0) << fine.Err;
    EXPECT_EQ(fine.Err, "");
}

TEST_F(CliBatch, OutputThatCannotBeWrittenFails) {
    Template();
    // Both commands that write rows are tried. The calculation itself succeeds, so the loss of the
    // output is the sole reason for a status other than 0.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"sweep", "b.json", "--vary", "nx=0.1:0.2:0.01"},
          std::vector<std::string>{"summary", "b.json"}}) {
        SCOPED_TRACE(args[0]);
        const TProcessRun r = RunToFullDisk(args);
        EXPECT_EQ(r.Status, 1);
        EXPECT_THAT(r.Err, HasSubstr("cannot write the output"));
    }
}

TEST_F(CliBatch, PlotDrawsTheColumnAgainstTheKey) {
    Template();
    // The first --vary key, wind direction, is the horizontal axis when --plot-x is not given; the
    // second gives one line for each of its values, here nx = 0.14 and 0.16.
    const TProcessRun r = Run({"sweep", "b.json", "--vary", "windDirection=0:350:10", "--vary",
                               "nx=0.14:0.16:0.02", "--plot", "p.svg", "--plot-y", "mx+X1"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    const std::string svg = ReadFileText(m_folder.Path() / "p.svg");
    EXPECT_THAT(svg, HasSubstr("<svg xmlns=\"http://www.w3.org/2000/svg\""));
    EXPECT_THAT(svg, HasSubstr(">Across-wind base moment Mx, case +X1 against wind direction θ<"));
    EXPECT_THAT(svg, HasSubstr(">Wind direction θ (°)<"));
    EXPECT_THAT(svg, HasSubstr(">Across-wind base moment Mx, case +X1 (kN·m)<"));
    EXPECT_THAT(svg, HasSubstr(">Nx = 0.14 Hz<"));
    EXPECT_THAT(svg, HasSubstr(">Nx = 0.16 Hz<"));
    EXPECT_THAT(svg, HasSubstr("</svg>\n"));
    // Two lines of 36 points and their two legend marks.
    const std::regex path("<path d=\"M[^\"]*\""), circle("<circle ");
    // Counts the matches: a default-built regex iterator marks the end. One path for each value of
    // nx makes 2.
    EXPECT_EQ(std::distance(std::sregex_iterator(svg.begin(), svg.end(), path), {}), 2);
    // Each line has a circle for each of its 36 points and one in the legend: 2 * 36 + 2 = 74.
    EXPECT_EQ(std::distance(std::sregex_iterator(svg.begin(), svg.end(), circle), {}), 74);

    // Replaced only with --force.
    EXPECT_EQ(Run({"sweep", "b.json", "--vary", "nx=0.14:0.16:0.02", "--plot", "p.svg"}).Status, 2);
    // The refused command must leave the earlier plot byte for byte as it was.
    EXPECT_EQ(ReadFileText(m_folder.Path() / "p.svg"), svg);
    const TProcessRun forced =
        Run({"sweep", "b.json", "--vary", "nx=0.14:0.16:0.02", "--plot", "p.svg", "--force"});
    EXPECT_EQ(forced.Status, 0) << forced.Err;
    // This sweep varies nx alone and names no column, so its plot has to differ from the first;
    // equal text would mean that --force had not replaced the file.
    EXPECT_NE(ReadFileText(m_folder.Path() / "p.svg"), svg);
}
