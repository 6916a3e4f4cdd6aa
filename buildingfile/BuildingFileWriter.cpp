/*
 * Writes a TBuilding as the text of a building file and saves it. The layout is assembled by hand,
 * which fixes the order of the keys and puts each level on one line, while Json and the helper
 * functions spell the values. SaveBuildingFile has the whole text ready before it starts to write.
 */
#include "buildingfile/BuildingCheck.h"
#include "buildingfile/BuildingFile.h"
#include "buildingfile/BuildingFileKeys.h"
#include "buildingfile/JsonValues.h"
#include "buildingfile/ProjectObject.h"
#include "buildingfile/StoreyLoadsObject.h"
#include "buildingfile/WholeFile.h"
#include "buildingfile/WindTunnelObject.h"

#include "engine/UserError.h"

#include <cstddef>
#include <iterator>
#include <string>

using namespace BuildingFile;

std::string BuildingToJson(const TBuilding& b) {
    CheckBuilding(b);
    // Always ends with a comma, which is right only because "levels" is written after every item.
    auto item = [](const char* key, const std::string& value) {
        return std::string("  \"") + key + "\": " + value + ",\n";
    };
    std::string out = "{\n";
    out += item(FormatKey, Json(BuildingFileFormat).dump());
    out += item(VersionKey, Json(BuildingFileVersion).dump());
    if (b.Project)
        out += std::string("  \"") + ProjectKey + "\": " + ProjectObject(*b.Project) + ",\n";
    for (const TKey& key : BuildingKeys) {
        switch (key.Kind) {
        case TKey::Number:
            out += item(key.Name(), NumberJson(b.*key.NumberMember));
            break;
        case TKey::Choice:
            // The list's own item text is written, the spelling that ReadChoice is given to match
            // on reading.
            out += item(key.Name(), Json(ChoiceItemText(key.List(), key.Position(b))).dump());
            break;
        case TKey::Years:
            // Written as a bare number such as 10, since the reader refuses a quoted one.
            out += item(key.Name(), Json(YearsOf(b.ReturnPeriod)).dump());
            break;
        }
    }
    out += std::string("  \"") + LevelsKey + "\": [\n";
    for (std::size_t i = 0; i < b.Levels.size(); ++i) {
        out += "    {";
        // Every level gets all the keys, the Roof's floor height included, though the reader lets
        // that one be missing.
        for (std::size_t k = 0; k < std::size(LevelKeys); ++k)
            out += std::string(k > 0 ? ", \"" : " \"") + LevelKeys[k].Name +
                   "\": " + NumberJson(b.Levels[i].*LevelKeys[k].Member);
        // JSON allows no comma after the last element.
        out += i + 1 < b.Levels.size() ? " },\n" : " }\n";
    }
    // No comma yet: each optional part below brings its own in front, so the object ends correctly
    // with both, one or neither.
    out += "  ]";
    if (b.StoreyLoads)
        out += ",\n  \"" + std::string(StoreyLoadsKey) + "\": " + StoreyLoadsObject(*b.StoreyLoads);
    if (b.WindTunnel)
        out += ",\n  \"" + std::string(WindTunnelKey) + "\": " + WindTunnelObject(*b.WindTunnel);
    out += "\n}\n";
    return out;
}

void SaveBuildingFile(const TBuilding& b, const std::string& path) {
    const std::string text = BuildingToJson(b); // refuses before the disk is touched
    WriteWholeFile(path, text, true, "Cannot save", TUserErrorKind::InputRefused);
}
