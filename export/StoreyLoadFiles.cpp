#include "export/StoreyLoadFiles.h"

#include "report/StoreyLoadTexts.h"

#include <nlohmann/json.hpp>

using OrderedJson = nlohmann::ordered_json;

namespace {

constexpr char Point = '.';
// Story, Diaphragm and the six numbers: the row's LoadPattern column goes
// into the block's title.
constexpr int UserLoadsColumns[] = {0, 1, 3, 4, 5, 6, 7, 8};
// Title, header, units; the levels; an empty row.
constexpr int UserLoadsBlockExtraRows = 4;

std::vector<std::string> UserLoadsRow(const std::vector<std::string>& row) {
    std::vector<std::string> picked;
    for (int col : UserLoadsColumns)
        picked.push_back(row[static_cast<std::size_t>(col)]);
    return picked;
}

std::vector<std::string> HeaderRow(const char* (*text)(int)) {
    std::vector<std::string> row;
    for (int col : UserLoadsColumns)
        row.emplace_back(text(col));
    return row;
}

OrderedJson ForceJson(const TLevelForce& f) {
    return {{"fx", f.Fx}, {"fy", f.Fy}, {"mz", f.Mz}};
}

} // namespace

int UserLoadsTitleRow(int patternIndex, int storeyCount) {
    return 1 + patternIndex * (storeyCount + 1 + UserLoadsBlockExtraRows);
}

std::vector<TWorksheet> StoreyLoadWorksheets(const TStoreyLoads& loads) {
    TWorksheet userLoads{UserLoadsSheetName, {}};
    const TSheetTable rows = StoreyLoadRows(loads, Point);
    const std::size_t levels = static_cast<std::size_t>(loads.StoreyCount) + 1;
    // The Standard Method's patterns, then the adopted tunnel cases.
    const std::size_t patterns = AllLoadPatterns.size() + loads.TunnelPatterns.size();
    for (std::size_t p = 0; p < patterns; ++p) {
        TWorkbookBlock block;
        block.Title = p < AllLoadPatterns.size()
                          ? std::string(LoadPatternName(AllLoadPatterns[p]))
                          : loads.TunnelPatterns[p - AllLoadPatterns.size()].Name;
        block.FirstRow = UserLoadsTitleRow(static_cast<int>(p), loads.StoreyCount);
        block.Table.push_back(HeaderRow(&StoreyLoadHeader));
        block.Table.push_back(HeaderRow(&StoreyLoadUnit));
        for (std::size_t i = 0; i < levels; ++i)
            block.Table.push_back(UserLoadsRow(rows[p * levels + i]));
        block.TextColumns = {0, 1};
        userLoads.Blocks.push_back(std::move(block));
    }

    TWorkbookBlock combinations;
    combinations.Table.push_back(
        {CombinationHeaders[0], CombinationHeaders[1], CombinationHeaders[2]});
    for (std::vector<std::string>& row : CombinationRows(loads, Point))
        combinations.Table.push_back(std::move(row));
    combinations.TextColumns = {0, 1};
    return {std::move(userLoads), TWorksheet{CombinationsSheetName, {std::move(combinations)}}};
}

bool WriteStoreyLoadsWorkbook(const std::filesystem::path& path, const TStoreyLoads& loads,
                              bool replaceExisting) {
    return WriteWorkbookFile(path, StoreyLoadWorksheets(loads), Point, replaceExisting);
}

std::string StoreyLoadsJson(const TStoreyLoads& loads, const TStoreyLoadSettings& settings) {
    OrderedJson doc;
    doc["format"] = "tavorel-storey-loads";
    doc["version"] = 1;
    doc["units"] = {{"force", ForceUnit}, {"moment", MomentUnit}, {"length", LengthUnit}};
    doc["x1AlongY"] = settings.X1AlongY;
    doc["diaphragm"] = loads.Diaphragm;
    doc["storeyCount"] = loads.StoreyCount;
    OrderedJson patterns = OrderedJson::array();
    auto patternJson = [](const std::string& name, const TLoadPattern& p) {
        OrderedJson levels = OrderedJson::array();
        for (const TLevelLoad& level : p.Levels) {
            OrderedJson l = {
                {"story", level.Story}, {"diaphragm", level.Diaphragm}, {"row", level.Row}};
            l.update(ForceJson(level.Force));
            l["x"] = level.At.X;
            l["y"] = level.At.Y;
            l["z"] = level.Z;
            if (level.Node)
                l["node"] = *level.Node;
            levels.push_back(std::move(l));
        }
        return OrderedJson{{"name", name},
                           {"levels", std::move(levels)},
                           {"ground", ForceJson(p.Ground)},
                           {"total", ForceJson(p.Total)}};
    };
    for (TLoadPatternId id : AllLoadPatterns)
        patterns.push_back(patternJson(LoadPatternName(id), loads.Pattern(id)));
    for (const TNamedLoadPattern& tunnel : loads.TunnelPatterns)
        patterns.push_back(patternJson(tunnel.Name, tunnel.Pattern));
    doc["patterns"] = std::move(patterns);
    OrderedJson combinations = OrderedJson::array();
    for (const TLoadCombination& c : loads.Combinations) {
        OrderedJson terms = OrderedJson::array();
        for (const TCombinationTerm& t : c.Terms)
            terms.push_back({{"pattern", LoadPatternName(t.Pattern)},
                             {"factor", t.Factor == 0 ? 0.0 : t.Factor}});
        combinations.push_back(
            {{"name", c.Name}, {"table21Case", c.Table21Case}, {"terms", std::move(terms)}});
    }
    doc["combinations"] = std::move(combinations);
    return doc.dump(2) + "\n";
}
