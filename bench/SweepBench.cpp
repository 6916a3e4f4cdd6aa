// A sweep of 10,000 variants of the default building in one tavorel-cli
// process against one `tavorel-cli json` process per variant, and the
// in-process cost of one variant as the sweep computes it. The processes are
// timed by the wall clock: their work is in the child.

#include "buildingfile/BuildingFile.h"
#include "engine/CheckAndCalculate.h"
#include "engine/CheckLogLines.h"
#include "engine/InputTexts.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The default building as a file, written once, removed at exit.
struct TDefaultBuildingFile {
    std::string Path;
    TDefaultBuildingFile()
        : Path((fs::temp_directory_path() /
                ("tavorel-sweep-bench-" + std::to_string(::getpid()) + ".json"))
                   .string()) {
        const std::string text = BuildingToJson(DefaultBuilding());
        if (std::FILE* f = std::fopen(Path.c_str(), "wb")) {
            std::fwrite(text.data(), 1, text.size(), f);
            std::fclose(f);
        }
    }
    ~TDefaultBuildingFile() {
        std::error_code ec;
        fs::remove(Path, ec);
    }
};

const std::string& DefaultBuildingFile() {
    static const TDefaultBuildingFile file;
    return file.Path;
}

// Runs tavorel-cli with its output to /dev/null; false when it fails.
bool RunCli(std::vector<std::string> args) {
    args.insert(args.begin(), TAVOREL_CLI);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int status = -1;
    if (posix_spawn(&pid, TAVOREL_CLI, &actions, nullptr, argv.data(), environ) == 0)
        waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// 100 x 100 frequencies: the sensitivity study of an analysis model's modes.
const std::vector<std::string> SweepOf10000 = {"--vary", "nx=0.100:0.199:0.001", "--vary",
                                               "ny=0.100:0.199:0.001"};

void BM_SweepOf10000VariantsInOneProcess(benchmark::State& state) {
    std::vector<std::string> args = {"sweep", DefaultBuildingFile()};
    args.insert(args.end(), SweepOf10000.begin(), SweepOf10000.end());
    for (auto _ : state)
        if (!RunCli(args))
            state.SkipWithError("tavorel-cli sweep failed");
    state.SetItemsProcessed(state.iterations() * 10000);
}

void BM_OneJsonProcessPerVariant(benchmark::State& state) {
    for (auto _ : state)
        if (!RunCli({"json", DefaultBuildingFile()}))
            state.SkipWithError("tavorel-cli json failed");
    state.SetItemsProcessed(state.iterations());
}

// One variant in process, on one thread, as the sweep computes it before
// formatting its row: the building's texts made once, the varied key's text
// changed, "Check And Calculate".
void BM_OneVariantInProcess(benchmark::State& state) {
    const TBuilding base = DefaultBuilding();
    const TInputTexts baseTexts = BuildingToInputTexts(base, '.');
    double nx = 0.1;
    for (auto _ : state) {
        TBuilding b = base;
        TInputTexts texts = baseTexts;
        SetNumericBuildingKey(b, "nx", nx);
        SetNumericBuildingText(texts, "nx", nx, '.');
        nx = nx < 0.2 ? nx + 0.001 : 0.1;
        TTextSource source(std::move(texts));
        TDesignResults results;
        TCheckLogLines log;
        CheckAndCalculate(results, source, log, '.');
        benchmark::DoNotOptimize(results.PeakAz);
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_SweepOf10000VariantsInOneProcess)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_OneJsonProcessPerVariant)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_OneVariantInProcess)->Unit(benchmark::kMicrosecond);
