#include "Fixtures.h"

#include "NumberText.h"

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
    t.Fields[TField::Edit11] = std::to_string(storeys);
    t.Fields[TField::Edit2] = FormatShortest(b, '.');
    t.Fields[TField::Edit1] = FormatShortest(d, '.');
    t.Fields[TField::Edit3] = h;
    t.Fields[TField::Edit12] = h;
    return t;
}

TRun Calculate(const TInputTexts& texts, int cornerType) {
    TRun run;
    run.Window = TTextWindow(texts);
    run.Results.Input.CornerType = cornerType;
    try {
        CheckAndCalculate(run.Results, run.Window, run.Log, '.');
    } catch (const std::exception& e) {
        ADD_FAILURE() << "calculation failed: " << e.what();
    }
    return run;
}

std::string Fixed3(double v) { return FormatFixed(v, 3, '.'); }
