/*
 * Answers which names a building file may hold and spells the lists, counts and level paths used
 * in messages. The name tests and the choice lookup walk BuildingKeys and LevelKeys, so a row
 * added to those tables is recognised here without a change.
 */
#include "buildingfile/BuildingFileKeys.h"

#include "engine/NumberText.h"

#include <stdexcept>

namespace BuildingFile {

std::string ListOf(const TChoiceDescription& list, bool quoted) {
    std::string s;
    for (int i = 0; i < list.ItemCount; ++i) {
        // The separator goes in front of an item: of three items, the second gets ", " and the
        // third " or ". A single item gets none.
        if (i > 0)
            s += i + 1 == list.ItemCount ? " or " : ", ";
        s += quoted ? std::string("\"") + list.Items[static_cast<std::size_t>(i)] + "\""
                    : list.Items[static_cast<std::size_t>(i)];
    }
    return s;
}

std::string ReturnPeriodList() {
    return ListOf(Describe(TChoice::ReturnPeriod), false);
}

const TKey& KeyOfChoice(TChoice choice) {
    // Number keys are passed over, since their Input names a field and not a list.
    for (const TKey& key : BuildingKeys)
        if (key.Kind != TKey::Number && key.List() == choice)
            return key;
    throw std::logic_error("a list without a key in the building file");
}

bool IsTopKey(std::string_view name) {
    // RevisionsKey is absent because it belongs inside "project".
    if (name == FormatKey || name == VersionKey || name == LevelsKey || name == ProjectKey ||
        name == StoreyLoadsKey || name == WindTunnelKey)
        return true;
    for (const TKey& key : BuildingKeys)
        if (name == key.Name())
            return true;
    return false;
}

bool IsLevelKey(std::string_view name) {
    for (const TLevelKey& key : LevelKeys)
        if (name == key.Name)
            return true;
    return false;
}

std::string LevelCountMessage(std::size_t levels) {
    // Made signed before the subtraction, so 0 levels read as -2 storeys and do not wrap round.
    const long long storeys = static_cast<long long>(levels) - 2;
    return "levels: " + FormatFixed(static_cast<double>(levels), 0, '.') + " levels make " +
           FormatFixed(static_cast<double>(storeys), 0, '.') +
           " storeys; a building has 1 to 198 storeys (3 to 200 levels: Ground, the floors, Roof)";
}

std::string LevelPath(std::size_t index, const char* key) {
    return "levels[" + FormatFixed(static_cast<double>(index), 0, '.') + "]" +
           (key ? std::string(".") + key : "");
}

} // namespace BuildingFile
