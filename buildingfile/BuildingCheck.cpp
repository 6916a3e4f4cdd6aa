#include "buildingfile/BuildingCheck.h"
#include "buildingfile/BuildingFileKeys.h"
#include "buildingfile/JsonValues.h"
#include "buildingfile/ProjectObject.h"
#include "buildingfile/StoreyLoadsObject.h"
#include "buildingfile/WindTunnelObject.h"

#include "engine/UserError.h"

#include <cmath>
#include <cstddef>
#include <string>

namespace BuildingFile {

void CheckBuilding(const TBuilding& b) {
    if (b.Project)
        CheckProject(*b.Project);
    if (b.Levels.size() < static_cast<std::size_t>(MinLevels) ||
        b.Levels.size() > static_cast<std::size_t>(MaxLevels))
        throw TUserError(TUserErrorKind::InputRefused, LevelCountMessage(b.Levels.size()));
    if (b.StoreyLoads)
        CheckStoreyLoads(*b.StoreyLoads, static_cast<int>(b.Levels.size()) - 2);
    if (b.WindTunnel)
        CheckWindTunnel(*b.WindTunnel);
    // A choice none of its list's items spells (TCornerType::Unlisted, or a
    // value cast from a number) could not be written.
    for (const TKey& key : BuildingKeys) {
        if (key.Kind == TKey::Number || key.Position(b) >= 0)
            continue;
        throw TUserError(TUserErrorKind::InputRefused,
                         std::string(key.Name()) + ": expected " +
                             (key.Kind == TKey::Years ? ReturnPeriodList() : ListOf(key.Items())));
    }
    for (const TKey& key : BuildingKeys)
        if (key.Kind == TKey::Number)
            CheckFinite(b.*key.NumberMember, key.Name());
    // The key's path is spelt out only for a refusal: a building is checked
    // on every save and every calculated variant of a sweep.
    for (std::size_t i = 0; i < b.Levels.size(); ++i)
        for (const TLevelKey& key : LevelKeys)
            if (!std::isfinite(b.Levels[i].*key.Member))
                CheckFinite(b.Levels[i].*key.Member, LevelPath(i, key.Name));
}

} // namespace BuildingFile
