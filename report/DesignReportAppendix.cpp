// Section 6 of the design report, what the calculation takes as given, and
// Appendix A, the storey-load patterns and combinations for an analysis model
// (with a wind tunnel check, its adopted cases: DesignReportTunnel.cpp).

#include "report/DesignReportWriter.h"

#include "engine/StoreyRows.h"
#include "report/StoreyLoadTexts.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace DesignReport {

// What the calculation takes as given rather than derives, for a checker
// to confirm.
void WriteAssumptions(TReportWriter& w) {
    // Only the mode shape exponent is taken from the results; the other figures quoted are the
    // user's inputs and list choices, or fixed wording. A change in how the engine treats one of
    // these assumptions therefore needs its paragraph here changed by hand.
    const TDesignResults& r = w.Results;
    w.Para("The calculation takes the following as given; a checker confirms each against the "
           "site and the structural model.");
    w.Para("Topography: the topographic multiplier St = " + w.Input(TField::TopographicMultiplier) +
           " is an input (Appendix A3); it is not derived from the site.");
    // With Z = 10 m and Hr = 8 m, Ze is max(2, 2.5) = 2.5 m: the quarter of Z governs once Hr is
    // more than 0.75 Z.
    w.Para("Sheltering: the height of reduction Hr = " + w.Input(TField::HeightOfReduction) +
           " m is an input (Appendix A2); every effective height is Ze = max(Z − Hr, 0.25 Z).");
    w.Para("Dynamic properties: the natural frequencies Nx = " + w.Input(TField::Nx) +
           " Hz (mode along X1) and Ny = " + w.Input(TField::Ny) +
           " Hz (mode along X2) and the mass above 2Hb/3, Mh = " + w.Input(TField::Mh) +
           " ton, are inputs from the structural model; they are not computed here. Hb = " +
           w.Input(TField::Hb) + " m is the height of the structure they belong to.");
    w.Para("Damping: the ratios are read from Tables C2-1 and C2-2 by the structure type (" +
           w.Calculation.Lists.StructureType + ") and the slenderness (section 2.2).");
    // For θ = 30 the bearings are 30 for +X1, −60 brought to 300 for +X2, 210 for −X1 and 120 for
    // −X2.
    w.Para("Wind directions: θ = " + w.Input(TField::WindDirection) +
           " degrees is the bearing the +X1 wind comes from, clockwise from North; +X2 comes "
           "from θ − 90, −X1 from θ + 180 and −X2 from θ + 90, each brought into 0 to 360 "
           "degrees. Each case's Sθ is the largest of Table A1-1 over the 90° sector about its "
           "bearing (Appendix A1.1, section 2.3).");
    w.Para("Force coefficients: Cf is taken at every level from its own plan (§4.2.2); the "
           "Code's allowance to ignore steps over less than 10 % of H is not used.");
    // For H = 60 m the limit H²/9 is 400 m².
    w.Para("(BD)b: the mean plan area over the top third of the height, upper-level cut-backs "
           "included; a smaller area gives a larger acceleration, on the safe side. The "
           "acceleration takes it at most H²/9 (Eq 2-4).");
    w.Para("Size factor: §5.2 takes Equation C1-1a (the 'Other' curve) for the overall loads; "
           "the zone type is kept with the building but does not change them.");
    // A storey carrying 100 kN gives 50 kN to the level above it and 50 kN to the level below. The
    // Roof and the Ground each border one storey and so get a single half.
    w.Para("Storey forces: the load per unit height is lumped to the levels, half of each "
           "storey's load to each of its two levels (section 2.6); the Ground level's share "
           "goes straight into the foundation.");
    w.Para("Peak acceleration: the mode shape exponent is k = " + w.Shortest(r.ModeExponent) +
           " and the return period " + w.Calculation.Lists.ReturnPeriod +
           " year(s) (section 2.10).");
    // These readings refer to section 7, so they are written only when the report has a wind
    // tunnel check, one paragraph each.
    if (w.Tunnel)
        for (const std::string& reading : WindTunnelReadings())
            w.Para("Wind tunnel check (section 7, §6.4): " + reading);
}

// Row 1 gets a label of its own because its force is not a storey load; the other rows keep their
// usual storey labels.
std::string AppendixLevelLabel(int row, int storeyCount) {
    return row == 1 ? "Ground (foundation)" : StoreyRowLabel(row, storeyCount);
}

namespace {

// The decimals that write every factor of Table 2-1 and of `factors`
// exactly: two (0.55), or more where a factor of the building's needs them.
int FactorDecimals(const TCombinationFactors& factors) {
    // The least is two decimals, and the longest factor raises it: "0.375" has 5 characters with
    // the point at 1, so 5 − 1 − 1 = 3. A factor written without a point changes nothing.
    int decimals = 2;
    for (const TCombinationFactors* table : {&factors, &Table21Factors})
        for (const auto& row : *table)
            for (double factor : row) {
                // The point is asked for whatever separator the report uses, since the search
                // below looks for it.
                const std::string text = FactorText(factor, '.');
                const std::size_t point = text.find('.');
                if (point != std::string::npos)
                    decimals = std::max(decimals, static_cast<int>(text.size() - point - 1));
            }
    return decimals;
}

} // namespace

// The five patterns an analysis model takes, per level in the building's
// axes, and the 24 combinations of Table 2-1 with its factors.
void WriteAppendix(TReportWriter& w) {
    const TDesignResults& r = w.Results;
    w.Para("Seven load patterns: the design storey forces Fz of the four wind cases, each "
           "acting in the direction its wind blows, for reference; the envelopes WX1 = "
           "Max(W+X1, W−X1) and WX2 = Max(W+X2, W−X2), level by level, acting along +X1 and "
           "+X2 (Table 2-1's Wz,x1 and Wz,x2, §2.2.4); and the storey torques T (WT). The "
           "combinations apply WX1, WX2 and WT with either sign. The Ground row is the share "
           "that goes straight into the foundation; it is not a storey load. The Storey Loads "
           "window and tavorel-cli loads give the same patterns in the analysis model's axes.");
    TReportTable patterns;
    patterns.Caption = "Table A.1 Storey-load patterns";
    patterns.Header = {"Level"};
    // The header here and the values below are both filled in the order of AllLoadPatterns; that
    // shared order is all that ties a column to its heading.
    for (TLoadPatternId id : AllLoadPatterns)
        patterns.Header.push_back(std::string(LoadPatternName(id)) +
                                  (IsForcePattern(id) ? " Fz (kN)" : " T (kN·m)"));
    // The alignments are sized from the header, so this must come after the last heading is added.
    patterns.Align.assign(patterns.Header.size(), TReportAlign::Right);
    patterns.Align[0] = TReportAlign::Left;
    const int n = r.Input.StoreyCount;
    std::vector<TPatternValues> values;
    // Each pattern is worked out once, before the rows, because every row of the table reads all
    // of them.
    for (TLoadPatternId id : AllLoadPatterns)
        values.push_back(PatternValues(r, id));
    // Rows run from the Roof, n + 2, down to the Ground, 1, as the building stands: with 3
    // storeys, 5, 4, 3, 2, 1.
    for (int row = n + 2; row >= 1; --row) {
        TRow cells{AppendixLevelLabel(row, n)};
        for (const TPatternValues& pattern : values)
            cells.push_back(w.FG(pattern.Rows[row], SheetDecimals));
        patterns.Rows.push_back(std::move(cells));
    }
    w.Add(std::move(patterns));

    // The factors are compared by value, so settings that repeat those of Table 2-1 count as the
    // Code's. The flag chooses the paragraph, the caption of Table A.2, whether Table A.3 is
    // written, and the number of the table after it.
    const bool ownFactors = w.Factors != Table21Factors;
    if (!ownFactors) {
        // The count is 3 load cases times 2 × 2 × 2 signs; the text states it as a fixed number,
        // so it has to agree with what BuildLoadCombinations returns.
        w.Para("The 24 combinations: each of the three load cases of Table 2-1 with each sign "
               "of X1, X2 and the torsion, with the factors of Table 2-1.");
    } else {
        w.Para("The 24 combinations: each of the three load cases of Table 2-1 with each sign "
               "of X1, X2 and the torsion. The building's storey-load settings replace the "
               "factors of Table 2-1 with its own (Table A.3); the combinations are exported "
               "with them, and a checker confirms them.");
    }
    // One number of decimals serves Tables A.2 and A.3, so a factor is written alike in both and
    // none is rounded to a different value.
    const int decimals = FactorDecimals(w.Factors);
    TReportTable combinations;
    combinations.Caption = ownFactors ? "Table A.2 Load combinations (the building's factors)"
                                      : "Table A.2 Load combinations (Table 2-1)";
    // The combinations take only the envelopes and WT, each once.
    const TLoadPatternId columns[] = {TLoadPatternId::EnvelopeX1, TLoadPatternId::EnvelopeX2,
                                      TLoadPatternId::Torsion};
    combinations.Header = {"Combination"};
    // Headings and cells both follow `columns`, so a pattern added there gets its heading and its
    // cells together.
    for (TLoadPatternId id : columns)
        combinations.Header.push_back(LoadPatternName(id));
    combinations.Align.assign(combinations.Header.size(), TReportAlign::Right);
    combinations.Align[0] = TReportAlign::Left;
    for (const TLoadCombination& combination : BuildLoadCombinations(w.Factors)) {
        TRow cells{combination.Name};
        for (TLoadPatternId id : columns) {
            std::string factor; // empty where the combination leaves the pattern out
            // Terms are matched by pattern, not by position, so their order within a combination
            // does not matter and an absent one leaves its cell blank. Blank means left out, which
            // a printed zero would not show.
            for (const TCombinationTerm& term : combination.Terms)
                if (term.Pattern == id)
                    factor = w.F(term.Factor, decimals);
            cells.push_back(std::move(factor));
        }
        combinations.Rows.push_back(std::move(cells));
    }
    combinations.FullWidth = false;
    w.Add(std::move(combinations));
    if (ownFactors) {
        std::vector<TRow> rows;
        // The names stand in the order of the factor tables' first index, and the loop below pairs
        // them by number.
        const char* names[] = {"Case 1: X1 governs", "Case 2: X2 governs",
                               "Case 3: torsion governs"};
        for (std::size_t c = 0; c < 3; ++c) {
            TRow row{names[c]};
            // The building's factors come first and Table 2-1's second, as in the headings: a name
            // and 2 × 3 factors fill the seven columns.
            for (const TCombinationFactors* f : {&w.Factors, &Table21Factors})
                for (int k : {FactorX1, FactorX2, FactorTorsion})
                    row.push_back(w.F((*f)[c][static_cast<std::size_t>(k)], decimals));
            rows.push_back(std::move(row));
        }
        // The last two headings, X2 and T, belong to Table 2-1 like the one before them, which
        // alone carries its name.
        w.ValueTable("Table A.3 Combination factors: the building's, and Table 2-1's",
                     {"Load case", "X1", "X2", "T", "Table 2-1: X1", "X2", "T"}, std::move(rows));
    }
    // Table A.3 exists only when the building has its own factors, so the adopted cases take
    // whichever number comes next and the numbering has no gap.
    if (w.Tunnel)
        WriteAdoptedTunnelCases(w, ownFactors ? "Table A.4" : "Table A.3");
}

} // namespace DesignReport
