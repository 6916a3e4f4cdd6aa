// One rule for the exit status of every command that writes a file: 2 when
// the building file or the command line is refused, 1 when the calculation
// refuses the inputs or the output cannot be written. Each failure is one
// line on standard error, and nothing goes to standard output but a sweep's
// rows.

#include "tests/support/FileText.h"
#include "tests/support/Process.h"
#include "tests/support/ScratchFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Json = nlohmann::json;
using ::testing::HasSubstr;

namespace {

// Runs the built command-line program over a table of command lines that must fail, and compares
// its exit status and both output streams with what the row expects. The suite setup asks the
// program once for its template and derives three building files from it in one scratch folder.
// Each row then becomes a test that runs in that folder, which is why the file names in the table
// are relative. Because the rows share the folder, the test body clears the output names after its
// checks, and a row with a new output name has to be added to that list.
struct TExitCase {
    const char* Name;
    std::vector<std::string> Args;
    int Status;
    // Looked for as a substring of standard error, so a row gives only the part that names the
    // cause.
    const char* Message;
    bool Rows = false; // a sweep that computed its variants wrote their rows
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const TExitCase& c, std::ostream* os) {
    *os << c.Name;
}

// b.json the template; refused.json lacks a key; nx0.json has Nx = 0, which
// the calculation refuses; the folder "missing" does not exist.
class CliExitStatus : public ::testing::TestWithParam<TExitCase> {
  protected:
    static void SetUpTestSuite() {
        s_folder = std::make_unique<TScratchFolder>();
        const fs::path& folder = s_folder->Path();
        const TProcessRun t = RunProcess(TAVOREL_CLI, {"template"}, folder);
        ASSERT_EQ(t.Status, 0) << t.Err;
        Json building = Json::parse(t.Out);
        WriteFileText(folder / "b.json", building.dump());
        // One document is changed step by step, so the order of the writes matters: refused.json
        // has nx = 0 as well as no ny. Its rows still expect status 2 and the missing key, which
        // shows that the file is refused before the calculation sees nx.
        building["nx"] = 0;
        WriteFileText(folder / "nx0.json", building.dump());
        building.erase("ny");
        WriteFileText(folder / "refused.json", building.dump());
    }
    static void TearDownTestSuite() { s_folder.reset(); }

    // One folder for the whole table of cases.
    static std::unique_ptr<TScratchFolder> s_folder;
};
std::unique_ptr<TScratchFolder> CliExitStatus::s_folder;

TEST_P(CliExitStatus, FollowsTheRule) {
    const TExitCase& c = GetParam();
    const fs::path& folder = s_folder->Path();
    const TProcessRun r = RunProcess(TAVOREL_CLI, c.Args, folder);
    EXPECT_EQ(r.Status, c.Status) << r.Err;
    EXPECT_THAT(r.Err, HasSubstr(c.Message));
    // A second line fails here, and so does a message without its line end.
    EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
    // Checks both directions: output where none is due fails, and so does a sweep that should have
    // written rows but wrote none.
    EXPECT_EQ(r.Out.empty(), !c.Rows) << r.Out;
    // The EXPECT checks above do not end the test, so this runs after a failed one too, and remove
    // accepts a name that does not exist. A file left behind could make a later row fail for the
    // wrong reason, since `export` refuses to replace one.
    for (const char* out : {"out.xlsx", "out.pdf", "out.svg"})
        fs::remove(folder / out);
}

// From 0 to 90 in steps of 45 gives 0, 45 and 90: the three variants counted in "3 of 3 variants
// failed".
const std::vector<std::string> Vary = {"--vary", "windDirection=0:90:45"};

std::vector<std::string> Sweep(const std::string& file, std::vector<std::string> plot) {
    std::vector<std::string> args = {"sweep", file};
    args.insert(args.end(), Vary.begin(), Vary.end());
    args.insert(args.end(), plot.begin(), plot.end());
    return args;
}

// The last argument makes Name part of the test's name, so it must be unique and hold only
// letters, digits or underscores. Rows is set for the sweep whose calculations fail, as its
// variants are still reported; a missing plot folder also gives status 1 but is expected to leave
// standard output empty.
INSTANTIATE_TEST_SUITE_P(
    Commands, CliExitStatus,
    ::testing::Values(
        TExitCase{"ExportOfARefusedFile",
                  {"export", "refused.json", "out.xlsx"},
                  2,
                  "ny: the key is missing"},
        TExitCase{"ExportWithoutItsOutput", {"export", "b.json"}, 2, "expected 2 arguments"},
        TExitCase{"ExportOfARefusedCalculation",
                  {"export", "nx0.json", "out.xlsx"},
                  1,
                  "Nx: must be at least"},
        TExitCase{"ExportIntoAMissingFolder",
                  {"export", "b.json", "missing/out.xlsx"},
                  1,
                  "missing/out.xlsx"},

        TExitCase{"DesignReportOfARefusedFile",
                  {"design-report", "refused.json", "out.pdf"},
                  2,
                  "ny: the key is missing"},
        TExitCase{"DesignReportWithAnUnknownOption",
                  {"design-report", "b.json", "out.pdf", "--landscape"},
                  2,
                  "expected 2 arguments"},
        TExitCase{"DesignReportOfARefusedCalculation",
                  {"design-report", "nx0.json", "out.pdf"},
                  1,
                  "Nx: must be at least"},
        TExitCase{"DesignReportIntoAMissingFolder",
                  {"design-report", "b.json", "missing/out.pdf"},
                  1,
                  "missing/out.pdf"},

        TExitCase{"LoadsWorkbookOfARefusedFile",
                  {"loads", "refused.json", "--xlsx", "out.xlsx"},
                  2,
                  "ny: the key is missing"},
        TExitCase{"LoadsWorkbookWithoutItsPath",
                  {"loads", "b.json", "--xlsx"},
                  2,
                  "--xlsx: a value must follow"},
        TExitCase{"LoadsWorkbookOfARefusedCalculation",
                  {"loads", "nx0.json", "--xlsx", "out.xlsx"},
                  1,
                  "Nx: must be at least"},
        TExitCase{"LoadsWorkbookIntoAMissingFolder",
                  {"loads", "b.json", "--xlsx", "missing/out.xlsx"},
                  1,
                  "missing/out.xlsx"},

        TExitCase{"SweepPlotOfARefusedFile", Sweep("refused.json", {"--plot", "out.svg"}), 2,
                  "ny: the key is missing"},
        TExitCase{"SweepPlotOfATextColumn",
                  Sweep("b.json", {"--plot", "out.svg", "--plot-y", "status"}), 2,
                  "not a column of numbers"},
        TExitCase{"SweepPlotOfRefusedCalculations", Sweep("nx0.json", {"--plot", "out.svg"}), 1,
                  "3 of 3 variants failed", true},
        TExitCase{"SweepPlotIntoAMissingFolder", Sweep("b.json", {"--plot", "missing/out.svg"}), 1,
                  "no folder \"missing\""}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
