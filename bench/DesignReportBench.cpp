// The design report of a 198-storey tower: the whole PDF, laid out, drawn
// and written, from a completed calculation.

#include "buildingfile/BuildingFile.h"
#include "drawing/DesignReport.h"
#include "engine/CheckAndCalculate.h"
#include "engine/CheckLogLines.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

void BM_DesignReport198Storeys(benchmark::State& state) {
    TBuilding building = DefaultBuilding();
    building.Levels.assign(200, {3.5, 46.9, 46.9});
    TTextWindow window(BuildingToInputTexts(building, '.'));
    TDesignResults results;
    TCheckLogLines log;
    CheckAndCalculate(results, window, log, '.');

    TDesignReportSource source;
    source.Results = &results;
    source.StoreyGrid = &window;
    source.Lists = {building.StructureType, building.BuildingShape, building.ZoneType, "1"};
    source.CornerType = building.CornerType;
    source.CheckLog = log.Lines();
    source.BuildingFileName = "tower-198.tavorel.json";
    source.Date = "2026-12-17";
    source.ProgramVersion = "bench";
    const std::string path =
        (std::filesystem::temp_directory_path() / "tavorel-bench-report.pdf").string();
    int pages = 0;
    for (auto _ : state)
        pages = WriteDesignReportPdf(source, path);
    state.counters["pages"] = pages;
    std::remove(path.c_str());
}
BENCHMARK(BM_DesignReport198Storeys)->Unit(benchmark::kMillisecond);

} // namespace
