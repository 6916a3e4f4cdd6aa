/*
 * Turns storey loads, storey shears and moments and load combinations into tables of finished text
 * cells, and two of those tables into CSV. Numbers pass through LoadText or FactorText on their
 * way into a cell, so rounding and the sign of zero are settled in these two functions. The row
 * builders (StoreyLoadRows, CombinationRows) return no header and are what the CSV functions wrap,
 * while the grid builders put a header row first. Load patterns come in AllLoadPatterns order with
 * the adopted tunnel patterns after them. The functions keep no state, so they may be called in
 * any order.
 */
#include "report/StoreyLoadTexts.h"

#include "engine/NumberText.h"
#include "engine/StoreyRows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

constexpr std::array<const char*, StoreyLoadColumns> Headers{
    "Story", "Diaphragm", "LoadPattern", "Fx", "Fy", "Mz", "X", "Y", "Z"};
constexpr std::array<const char*, StoreyLoadColumns> Units{
    "", "", "", ForceUnit, ForceUnit, MomentUnit, LengthUnit, LengthUnit, LengthUnit};
constexpr int LoadDecimals = 3;
constexpr int MostFactorDecimals = 6;

// Wraps a field in quotes when it holds a comma, a quote, a line break or an outer blank, and
// doubles the quotes inside: 5" slab becomes "5"" slab". The test for an empty text comes before
// front() and back(), which are undefined on an empty string.
std::string CsvField(const std::string& text) {
    const bool quote = text.find_first_of(",\"\r\n") != std::string::npos ||
                       (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quote)
        return text;
    std::string s = "\"";
    for (char c : text) {
        if (c == '"')
            s += '"';
        s += c;
    }
    return s + '"';
}

std::string CsvLine(const std::vector<std::string>& fields) {
    std::string line;
    // The comma goes before each field but the first, so empty fields keep their place: the units
    // line comes out as ",,,kN,kN,kN-m,m,m,m".
    for (std::size_t i = 0; i < fields.size(); ++i)
        line += (i > 0 ? "," : "") + CsvField(fields[i]);
    return line + "\n";
}

// The pointer carries no length, so `count` must not exceed the array it points into.
std::vector<std::string> Row(const char* const* texts, int count) {
    return {texts, texts + count};
}

const char* ComponentName(int component) {
    static constexpr const char* Names[] = {"Fx (kN)", "Fy (kN)", "Mz (kN·m)"};
    return Names[component];
}

// Any component other than 0 or 1 gives Mz, whereas ComponentName indexes its array, so callers
// keep to 0..2.
double Component(const TLevelForce& f, int component) {
    return component == 0 ? f.Fx : component == 1 ? f.Fy : f.Mz;
}

} // namespace

// `col` is not checked here: it must lie in 0..StoreyLoadColumns - 1.
const char* StoreyLoadHeader(int col) {
    return Headers[static_cast<std::size_t>(col)];
}

const char* StoreyLoadUnit(int col) {
    return Units[static_cast<std::size_t>(col)];
}

// For -0.0004 the rounded text is "-0.000" and the sign is dropped; for -0.0006 it is "-0.001",
// where the 1 fails the test and the sign stays.
std::string LoadText(double value, char sep) {
    std::string text = FormatFixed(value, LoadDecimals, sep);
    // A tiny negative value rounds to "-0.000", which reads as a sign error.
    if (text.front() == '-' &&
        std::all_of(text.begin() + 1, text.end(), [sep](char c) { return c == '0' || c == sep; }))
        text.erase(0, 1);
    return text;
}

std::string FactorText(double factor, char sep) {
    // Formatted with a point whatever `sep` is, so that the trimming below has one character to
    // look for. The comparison with 0 also turns a negative zero into a plain one.
    std::string text = FormatFixed(factor == 0 ? 0.0 : factor, MostFactorDecimals, '.');
    // The loop stops at the point at the latest, so zeros of the whole part survive: "10.000000"
    // ends as "10", "0.550000" as "0.55" and "-1.000000" as "-1".
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    // A negative factor too small for six decimals, say -0.0000001, is trimmed from "-0.000000" to
    // "-0".
    if (text == "-0")
        text = "0";
    for (char& c : text)
        if (c == '.')
            c = sep;
    return text;
}

TSheetTable StoreyLoadRows(const TStoreyLoads& loads, char sep) {
    TSheetTable rows;
    for (TLoadPatternId id : AllLoadPatterns) {
        for (const TLevelLoad& level : loads.Pattern(id).Levels) {
            rows.push_back({level.Story, level.Diaphragm, LoadPatternName(id),
                            LoadText(level.Force.Fx, sep), LoadText(level.Force.Fy, sep),
                            LoadText(level.Force.Mz, sep), LoadText(level.At.X, sep),
                            LoadText(level.At.Y, sep), LoadText(level.Z, sep)});
        }
    }
    // Tunnel patterns have no TLoadPatternId; they bring their own names and follow the fixed
    // patterns.
    for (const TNamedLoadPattern& tunnel : loads.TunnelPatterns)
        for (const TLevelLoad& level : tunnel.Pattern.Levels)
            rows.push_back({level.Story, level.Diaphragm, tunnel.Name,
                            LoadText(level.Force.Fx, sep), LoadText(level.Force.Fy, sep),
                            LoadText(level.Force.Mz, sep), LoadText(level.At.X, sep),
                            LoadText(level.At.Y, sep), LoadText(level.Z, sep)});
    return rows;
}

// The pattern's enum value serves as its position, so the values must count from 0 in
// AllLoadPatterns order. Pattern 2 with component 1 lands in column 4 + 6 + 1 = 11.
int StoreyLoadGridColumn(TLoadPatternId pattern, int component) {
    return 4 + 3 * static_cast<int>(pattern) + component;
}

TSheetTable StoreyLoadGrid(const TStoreyLoads& loads, char sep) {
    TSheetTable grid;
    // Three more columns per tunnel pattern: component 2 of the second one sits at
    // StoreyLoadGridColumns + 3 + 2.
    const std::size_t columns = StoreyLoadGridColumns + 3 * loads.TunnelPatterns.size();
    std::vector<std::string> header(columns);
    header[0] = "Story";
    header[StoreyLoadGridXColumn] = "X (m)";
    header[StoreyLoadGridYColumn] = "Y (m)";
    header[StoreyLoadGridNodeColumn] = "Node";
    for (TLoadPatternId id : AllLoadPatterns)
        for (int component = 0; component < 3; ++component)
            header[StoreyLoadGridColumn(id, component)] =
                std::string(LoadPatternName(id)) + "\n" + ComponentName(component);
    for (std::size_t t = 0; t < loads.TunnelPatterns.size(); ++t)
        for (int component = 0; component < 3; ++component)
            header[StoreyLoadGridColumns + 3 * t + component] =
                loads.TunnelPatterns[t].Name + "\n" + ComponentName(component);
    grid.push_back(std::move(header));

    // The first pattern supplies story, coordinates and node for the whole row. The same index `i`
    // then reads the other patterns and the tunnel cases, so they must list the same levels in the
    // same order.
    const std::vector<TLevelLoad>& levels = loads.Patterns[0].Levels;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        std::vector<std::string> row(columns);
        row[0] = levels[i].Story;
        row[StoreyLoadGridXColumn] = LoadText(levels[i].At.X, sep);
        row[StoreyLoadGridYColumn] = LoadText(levels[i].At.Y, sep);
        // A level without a node leaves the cell empty rather than showing 0.
        if (levels[i].Node)
            row[StoreyLoadGridNodeColumn] = FormatFixed(*levels[i].Node, 0, sep);
        for (TLoadPatternId id : AllLoadPatterns)
            for (int component = 0; component < 3; ++component)
                row[StoreyLoadGridColumn(id, component)] =
                    LoadText(Component(loads.Pattern(id).Levels[i].Force, component), sep);
        for (std::size_t t = 0; t < loads.TunnelPatterns.size(); ++t)
            for (int component = 0; component < 3; ++component)
                row[StoreyLoadGridColumns + 3 * t + component] = LoadText(
                    Component(loads.TunnelPatterns[t].Pattern.Levels[i].Force, component), sep);
        grid.push_back(std::move(row));
    }
    return grid;
}

TSheetTable GroundShareTable(const TStoreyLoads& loads, char sep) {
    TSheetTable table;
    table.push_back({"Load pattern", "Ground Fx (kN)", "Ground Fy (kN)", "Ground Mz (kN·m)",
                     "Total Fx (kN)", "Total Fy (kN)", "Total Mz (kN·m)"});
    auto add = [&](const std::string& name, const TLoadPattern& p) {
        table.push_back({name, LoadText(p.Ground.Fx, sep), LoadText(p.Ground.Fy, sep),
                         LoadText(p.Ground.Mz, sep), LoadText(p.Total.Fx, sep),
                         LoadText(p.Total.Fy, sep), LoadText(p.Total.Mz, sep)});
    };
    for (TLoadPatternId id : AllLoadPatterns)
        add(LoadPatternName(id), loads.Pattern(id));
    for (const TNamedLoadPattern& tunnel : loads.TunnelPatterns)
        add(tunnel.Name, tunnel.Pattern);
    return table;
}

TSheetTable StoreyActionsGrid(const TDesignResults& results, char sep) {
    TSheetTable table;
    std::vector<std::string> header{"Level", std::string("Z (") + LengthUnit + ")"};
    std::vector<std::pair<TStoreyActions, double>> actions; // with the case's sense
    // Each pattern that has a wind case adds one entry to `actions` and two headers in the same
    // pass, which keeps the value columns under their headers. Patterns without a case are
    // skipped.
    for (TLoadPatternId id : AllLoadPatterns) {
        const std::optional<TWindCaseId> c = LoadPatternCase(id);
        if (!c)
            continue;
        actions.emplace_back(StoreyShearsAndMoments(results, *c), AxisSense(id));
        header.push_back(std::string(LoadPatternName(id)) + "\nV (" + ForceUnit + ")");
        header.push_back(std::string(LoadPatternName(id)) + "\nM (" + MomentUnit + ")");
    }
    table.push_back(std::move(header));
    const int n = results.Input.StoreyCount;
    // A storey count out of range gives the header row alone, before `row` indexes the profile and
    // the action arrays.
    if (n < 0 || n > MaxStoreyCount)
        return table;
    // Runs from the Roof at n + 2 down to Ground at 1: 66 storeys give 68 rows.
    for (int row = n + 2; row >= 1; --row) {
        std::vector<std::string> cells{StoreyRowLabel(row, n),
                                       LoadText(results.Profile.Z[row], sep)};
        for (const auto& [a, sense] : actions) {
            // A sense of -1 turns a zero shear into a negative zero, which LoadText shows without
            // the sign.
            cells.push_back(LoadText(sense * a.Shear[row], sep));
            cells.push_back(LoadText(sense * a.Moment[row], sep));
        }
        table.push_back(std::move(cells));
    }
    return table;
}

TSheetTable CombinationRows(const TStoreyLoads& loads, char sep) {
    TSheetTable rows;
    for (const TLoadCombination& combination : loads.Combinations)
        for (const TCombinationTerm& term : combination.Terms)
            rows.push_back(
                {combination.Name, LoadPatternName(term.Pattern), FactorText(term.Factor, sep)});
    return rows;
}

TSheetTable CombinationMatrix(const TStoreyLoads& loads, char sep) {
    TSheetTable table;
    std::vector<std::string> header{"Combination"};
    for (TLoadPatternId id : AllLoadPatterns)
        header.push_back(LoadPatternName(id));
    table.push_back(std::move(header));
    for (const TLoadCombination& combination : loads.Combinations) {
        // Cells start empty and are filled by enum value, so the header's AllLoadPatterns order
        // must match the enum. If a combination named a pattern twice, the later factor would
        // stand.
        std::vector<std::string> row(1 + AllLoadPatterns.size());
        row[0] = combination.Name;
        for (const TCombinationTerm& term : combination.Terms)
            row[1 + static_cast<int>(term.Pattern)] = FactorText(term.Factor, sep);
        table.push_back(std::move(row));
    }
    return table;
}

std::string StoreyLoadsCsv(const TStoreyLoads& loads) {
    std::string csv = CsvLine(Row(Headers.data(), StoreyLoadColumns));
    csv += CsvLine(Row(Units.data(), StoreyLoadColumns));
    // The point is fixed here because the comma separates the fields.
    for (const std::vector<std::string>& row : StoreyLoadRows(loads, '.'))
        csv += CsvLine(row);
    return csv;
}

std::string CombinationsCsv(const TStoreyLoads& loads) {
    std::string csv = CsvLine(Row(CombinationHeaders, 3));
    for (const std::vector<std::string>& row : CombinationRows(loads, '.'))
        csv += CsvLine(row);
    return csv;
}
