// tavorel-cli summary FILE...: one summary row per building file, a folder
// standing for its building files.

#include "cli/Batch.h"
#include "cli/BatchOutput.h"
#include "cli/OrderedParallel.h"
#include "cli/SummaryRow.h"
#include "platform/Files.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A file to summarise, or a folder refused before any file of it was read.
struct TInput {
    std::string File;
    std::string Refusal;
};

bool IsBuildingFileName(const std::string& name) {
    constexpr std::string_view Ending = ".json"; // also "*.tavorel.json"
    return name.size() > Ending.size() && name.front() != '.' &&
           name.compare(name.size() - Ending.size(), Ending.size(), Ending) == 0;
}

// A file in a folder, joined with "/" as written on every system (Windows
// takes it too), so that the rows name files the same everywhere.
std::string JoinedPath(const std::string& folder, const std::string& name) {
    if (!folder.empty() && (folder.back() == '/' || folder.back() == '\\'))
        return folder + name;
    return folder + "/" + name;
}

// The building files of a folder: its own (not its subfolders') regular
// files named *.json, hidden ones left out, sorted by name byte by byte so
// that the order is the same on every machine.
void AddFolder(const std::string& folder, std::vector<TInput>& inputs) {
    std::error_code ec;
    std::vector<std::string> names;
    fs::directory_iterator it(PathFromUtf8(folder), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = Utf8FromPath(it->path().filename());
        std::error_code statusError;
        if (IsBuildingFileName(name) && fs::is_regular_file(it->status(statusError)))
            names.push_back(name);
    }
    if (ec) {
        inputs.push_back({folder, "Cannot read the folder \"" + folder + "\": " + ec.message()});
        return;
    }
    if (names.empty()) {
        inputs.push_back({folder, "The folder \"" + folder + "\" holds no *.json building files"});
        return;
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
        inputs.push_back({JoinedPath(folder, name), {}});
}

struct TChunk {
    std::string Text;
    TRowTally Tally;
};

} // namespace

void RunSummary(const std::vector<std::string>& args, const TBuildingLoader& load) {
    const std::string command = "tavorel-cli summary";
    TRowFormat format;
    unsigned threads = DefaultThreadCount();
    std::vector<std::string> paths;
    bool options = true;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (options && a == "--")
            options = false;
        else if (options && a == "--json")
            format.Json = true;
        else if (options && a == "--threads")
            threads = ParseThreadCount(command, OptionValue(command, args, i));
        else if (options && a.size() > 1 && a.front() == '-')
            RefuseCommandLine(command + ": unknown option \"" + a + "\"; see tavorel-cli --help");
        else
            paths.push_back(a);
    }
    if (paths.empty())
        RefuseCommandLine(command +
                          ": expected at least one FILE or folder; see tavorel-cli --help");
    if (std::count(paths.begin(), paths.end(), "-") > 1)
        RefuseCommandLine(command + ": standard input (-) can be read only once");

    std::vector<TInput> inputs;
    for (const std::string& path : paths) {
        std::error_code ec;
        if (path != "-" && fs::is_directory(PathFromUtf8(path), ec))
            AddFolder(path, inputs);
        else
            inputs.push_back({path, {}});
    }

    std::string head;
    format.AppendStart(head);
    WriteStandardOutput(head);
    TRowTally tally;
    const std::vector<double> noValues;
    RunOrdered<TChunk>(
        inputs.size(), threads,
        [&](std::size_t i, TChunk& chunk) {
            const TInput& input = inputs[i];
            const TSummaryRow row = input.Refusal.empty() ? SummariseFile(input.File, load)
                                                          : RefusedRow(input.File, input.Refusal);
            format.AppendRow(chunk.Text, i, noValues, row);
            chunk.Tally.Add(row);
        },
        [&](TChunk& chunk) {
            WriteStandardOutput(chunk.Text);
            tally.Add(chunk.Tally);
        });
    std::string tail;
    format.AppendEnd(tail, inputs.size());
    WriteStandardOutput(tail);
    ThrowIfAnyRowFailed(command, tally, "file", "files");
}
