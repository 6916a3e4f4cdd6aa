#include "tests/engine/Fixtures.h"

#include "engine/NumberText.h"

TInputTexts UniformBuilding(int storeys, double floorHeight, double b, double d) {
    TInputTexts t = DefaultInputTexts();
    t.Grid.clear();
    ResizeStoreyGrid(t, storeys);
    const std::string fh = FormatShortest(floorHeight, '.');
    for (int row = 1; row <= storeys + 2; ++row) {
        t.Grid[row][1] = row <= storeys + 1 ? fh : "0";
        t.Grid[row][2] = FormatShortest(b, '.');
        t.Grid[row][3] = FormatShortest(d, '.');
    }
    const std::string h = FormatShortest((storeys + 1) * floorHeight, '.');
    t.Fields[TField::StoreyCount] = std::to_string(storeys);
    t.Fields[TField::Breadth] = FormatShortest(b, '.');
    t.Fields[TField::Depth] = FormatShortest(d, '.');
    t.Fields[TField::Height] = h;
    t.Fields[TField::Hb] = h;
    return t;
}

TCalculationRun Calculate(const TInputTexts& texts, int cornerType) {
    TCalculationRun run;
    run.Window = TTextSource(texts);
    run.Window.Texts().Choices[static_cast<int>(TChoice::CornerType)] = cornerType;
    try {
        CheckAndCalculate(run.Results, run.Window, run.Log, '.');
    } catch (const std::exception& e) {
        ADD_FAILURE() << "calculation failed: " << e.what();
    }
    return run;
}

std::string Fixed3(double v) {
    return FormatFixed(v, 3, '.');
}

std::string LevelText(const TDesignResults& results, int col, int row, char separator) {
    TCalculation calculation;
    calculation.Results = results;
    calculation.DecimalSeparator = separator;
    return calculation.LevelText(col, row);
}
