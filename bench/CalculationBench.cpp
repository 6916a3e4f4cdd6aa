// The cost of one whole calculation against the cost of only reading its
// input texts and writing its output texts, for 1, 66 and 198 storeys.

#include "engine/CheckAndCalculate.h"
#include "engine/CheckLogLines.h"
#include "engine/InputDescriptions.h"
#include "engine/InputTexts.h"
#include "engine/NumberText.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The default tower's inputs with `storeys` floors of 4.2 m, Hb at the roof.
TInputTexts Building(int storeys) {
    TInputTexts t = DefaultInputTexts();
    t.Grid.clear();
    ResizeStoreyGrid(t, storeys);
    for (int row = 1; row <= storeys + 2; ++row) {
        t.Grid[row][GridFloorHeightColumn] = row <= storeys + 1 ? "4.200" : "0.000";
        t.Grid[row][GridBreadthColumn] = "46.9";
        t.Grid[row][GridDepthColumn] = "46.9";
    }
    t.Fields[TField::StoreyCount] = std::to_string(storeys);
    // Hb at the roof level, which the calculation requires it not to exceed.
    t.Fields[TField::Hb] = FormatFixed((storeys + 1) * 4.2, 3, '.');
    return t;
}

void BM_CheckAndCalculate(benchmark::State& state) {
    const int storeys = static_cast<int>(state.range(0));
    TTextSource source(Building(storeys));
    TDesignResults results;
    TCheckLogLines log;
    for (auto _ : state) {
        CheckAndCalculate(results, source, log, '.');
        benchmark::DoNotOptimize(results.PeakAz);
    }
}

// The same texts converted and formatted, with no calculation: the fields,
// the grid cells read, Z and Ze of every row, H, and the Check log's numbers.
void BM_TextConversionBaseline(benchmark::State& state) {
    const int storeys = static_cast<int>(state.range(0));
    TTextSource source(Building(storeys));
    TCheckLogLines log;
    constexpr int LogNumbers = 2 * 15; // numbers formatted into the Check log, both blocks
    for (auto _ : state) {
        double sum = TextToInt(source.GetFieldText(TField::StoreyCount));
        for (TField f : AllFields)
            if (f != TField::StoreyCount)
                sum += TextToFloat(source.GetFieldText(f), '.');
        for (int row = 1; row <= storeys + 1; ++row)
            sum += TextToFloat(source.GetCellText(GridFloorHeightColumn, row), '.');
        for (int row = 1; row <= storeys + 2; ++row) {
            sum += TextToFloat(source.GetCellText(GridBreadthColumn, row), '.');
            sum += TextToFloat(source.GetCellText(GridDepthColumn, row), '.');
        }
        for (int row = 1; row <= storeys + 2; ++row) {
            source.SetCellText(GridZColumn, row, FormatFixed(sum + row, 3, '.'));
            source.SetCellText(GridZeColumn, row, FormatFixed(sum - row, 3, '.'));
        }
        source.SetFieldText(TField::Height, FormatFixed(sum, 3, '.'));
        log.Clear();
        for (int i = 0; i < LogNumbers; ++i)
            log.AddLine("H = " + FormatFixed(sum * i, 3, '.') + " m");
        benchmark::DoNotOptimize(sum);
    }
}

} // namespace

BENCHMARK(BM_CheckAndCalculate)->Arg(1)->Arg(66)->Arg(198);
BENCHMARK(BM_TextConversionBaseline)->Arg(1)->Arg(66)->Arg(198);

BENCHMARK_MAIN();
