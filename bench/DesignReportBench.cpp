// The design report of a 198-storey tower: the whole PDF, its content built,
// laid out, drawn and written, from a completed calculation.

#include "buildingfile/BuildingFile.h"
#include "drawing/DesignReportModule.h"
#include "engine/Calculation.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <dlfcn.h>

namespace {

// The report as the command-line tool makes it, through the design-report
// module, which makes the Qt application the drawing needs.
TDesignReportEntry DesignReportEntry() {
    void* module = dlopen(TAVOREL_DESIGN_REPORT_MODULE_FILE, RTLD_NOW | RTLD_LOCAL);
    if (!module)
        throw std::runtime_error(dlerror());
    const auto abi = reinterpret_cast<TDesignReportAbiEntry>(dlsym(module, DesignReportAbiName));
    const auto entry = reinterpret_cast<TDesignReportEntry>(dlsym(module, DesignReportEntryName));
    if (!abi || abi() != DesignReportModuleAbi || !entry)
        throw std::runtime_error("the design report module is of another build");
    return entry;
}

void BM_DesignReport198Storeys(benchmark::State& state) {
    const TDesignReportEntry write = DesignReportEntry();
    TBuilding building = DefaultBuilding();
    building.Levels.assign(200, {3.5, 46.9, 46.9});
    TCalculation calculation = CalculateTexts(BuildingToInputTexts(building, '.'), '.');
    calculation.BuildingFilePath = "tower-198.tavorel.json";
    calculation.InputsSaved = true;

    TDesignReportSource source;
    source.Calculation = &calculation;
    source.Date = "2026-12-17";
    source.ProgramVersion = "bench";
    const std::string path =
        (std::filesystem::temp_directory_path() / "tavorel-bench-report.pdf").string();
    int pages = 0;
    char message[1024] = {};
    for (auto _ : state)
        if ((pages = write(&source, path.c_str(), message, sizeof message)) <= 0) {
            state.SkipWithError(message);
            break;
        }
    state.counters["pages"] = pages;
    std::remove(path.c_str());
}
BENCHMARK(BM_DesignReport198Storeys)->Unit(benchmark::kMillisecond);

} // namespace
