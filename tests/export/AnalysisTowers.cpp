/*
 * Supplies the inputs and the expected answers for reading analysis files back. A tower's function
 * gives input texts, Calculate turns them into results, and CaseTotal picks from those results
 * what a pattern must add up to. The expected combinations are built from a fixed table of factors
 * and do not depend on a tower.
 */
#include "tests/export/AnalysisTowers.h"

#include "engine/CheckAndCalculate.h"
#include "engine/CheckLogLines.h"
#include "engine/NumberText.h"

TDesignResults Calculate(const TInputTexts& texts) {
    TTextSource window(texts);
    TCheckLogLines log;
    TDesignResults results;
    CheckAndCalculate(results, window, log, '.');
    return results;
}

namespace {

// 198 floors of 3 m that step in twice: 60 x 45 m up to floor 70, 50 x 38 m
// up to floor 140, 40 x 30 m above.
TInputTexts SteppedTower() {
    constexpr int Storeys = 198;
    TInputTexts t = DefaultInputTexts();
    // Emptied before resizing, so no cell of the default tower is left.
    t.Grid.clear();
    ResizeStoreyGrid(t, Storeys);
    // Row 1 is the Ground and row 200 the Roof, so the floor is the row less one: row 71 is floor
    // 70 and still 60 x 45 m, row 72 is the first of 50 x 38 m.
    for (int row = 1; row <= Storeys + 2; ++row) {
        const int floor = row - 1;
        // The Roof has no storey above it, hence 0. The other 199 rows of 3 m make the 597 m set
        // as the height below.
        t.Grid[row][1] = row <= Storeys + 1 ? "3" : "0";
        t.Grid[row][2] = floor <= 70 ? "60" : floor <= 140 ? "50" : "40";
        t.Grid[row][3] = floor <= 70 ? "45" : floor <= 140 ? "38" : "30";
    }
    const std::string h = FormatShortest((Storeys + 1) * 3.0, '.');
    t.Fields[TField::StoreyCount] = "198";
    t.Fields[TField::Breadth] = "60";
    t.Fields[TField::Depth] = "45";
    t.Fields[TField::Height] = h;
    t.Fields[TField::Hb] = h;
    return t;
}

} // namespace

const TTower Towers[2] = {{"DefaultTower", &DefaultInputTexts}, {"SteppedTower198", &SteppedTower}};

// One component is filled for each pattern. The minus cases take their own total with its sign
// turned, and torsion leaves the switch to return a moment alone.
TLevelForce CaseTotal(const TDesignResults& r, TLoadPatternId id) {
    switch (id) {
    case TLoadPatternId::PlusX1:
        return {r.Case(TWindCaseId::PlusX1).FzTotal, 0, 0};
    case TLoadPatternId::PlusX2:
        return {0, r.Case(TWindCaseId::PlusX2).FzTotal, 0};
    case TLoadPatternId::MinusX1:
        return {-r.Case(TWindCaseId::MinusX1).FzTotal, 0, 0};
    case TLoadPatternId::MinusX2:
        return {0, -r.Case(TWindCaseId::MinusX2).FzTotal, 0};
    case TLoadPatternId::EnvelopeX1:
        return {PatternValues(r, id).Total, 0, 0};
    case TLoadPatternId::EnvelopeX2:
        return {0, PatternValues(r, id).Total, 0};
    case TLoadPatternId::Torsion:
        break;
    }
    return {0, 0, r.Torsion.TTotal};
}

std::map<std::string, std::map<std::string, double>> Table21Combinations() {
    const double factors[3][3] = {{1.00, 0.55, 0.55}, {0.55, 1.00, 0.55}, {0.55, 0.55, 1.00}};
    std::map<std::string, std::map<std::string, double>> combinations;
    // Three rows of factors times eight sign choices. For example, W2+X1-X2+T holds WX1 0.55, WX2
    // -1.00 and WT 0.55.
    for (int c = 0; c < 3; ++c)
        for (const char* x1 : {"+", "-"})
            for (const char* x2 : {"+", "-"})
                for (const char* t : {"+", "-"}) {
                    const std::string name =
                        "W" + std::to_string(c + 1) + x1 + "X1" + x2 + "X2" + t + "T";
                    // Table 2-1 on the envelopes Wz,x1 and Wz,x2, with either sign.
                    combinations[name] = {{"WX1", (*x1 == '-' ? -1 : 1) * factors[c][0]},
                                          {"WX2", (*x2 == '-' ? -1 : 1) * factors[c][1]},
                                          {"WT", (*t == '-' ? -1 : 1) * factors[c][2]}};
                }
    return combinations;
}
