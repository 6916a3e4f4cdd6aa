/*
 * Converts between the storey load settings and their JSON object. ReadStoreyLoads starts from
 * default settings, overwrites what the keys give, in whatever order they come, and passes the
 * result to CheckStoreyLoads. The rules on the values as a whole come from the engine's
 * CheckStoreyLoadSettings; the code here adds the JSON types, the level labels and the path in
 * messages. StoreyLoadsObject writes the keys in a fixed order and does no checking.
 */
#include "buildingfile/StoreyLoadsObject.h"
#include "buildingfile/BuildingFileKeys.h"

#include "engine/NumberText.h"
#include "engine/UserError.h"

#include <cstddef>
#include <optional>

namespace BuildingFile {

namespace {

std::string StoreyLoadsPath(const std::string& key) {
    return std::string(StoreyLoadsKey) + "." + key;
}

// A plan point: an object of exactly "x" and "y", in metres.
TPlanPoint ReadPlanPoint(const Json& v, const std::string& path) {
    if (!v.is_object())
        throw TUserError(TUserErrorKind::InputRefused, Expected(path, "an object of x and y", v));
    // Extra keys are refused first, so a misspelt coordinate is reported as unknown and not as a
    // missing "x" or "y".
    for (const auto& item : v.items())
        if (item.key() != "x" && item.key() != "y")
            throw TUserError(TUserErrorKind::InputRefused,
                             path + "." + Quoted(item.key()) + ": unknown key");
    // Both coordinates are required. Braces evaluate from left to right, so a fault in x is
    // reported before one in y.
    return {ReadNumber(Member(v, "x", path + ".x"), path + ".x"),
            ReadNumber(Member(v, "y", path + ".y"), path + ".y")};
}

TCombinationFactors ReadFactors(const Json& v, const std::string& path) {
    // Built ahead because two tests use it: a wrong number of rows and a wrong length of one row
    // get the same message.
    const std::string expected = path + ": expected 3 rows of 3 numbers (the cases of Table 2-1, "
                                        "each on X1, X2 and torsion)";
    if (!v.is_array() || v.size() != 3)
        throw TUserError(TUserErrorKind::InputRefused, expected);
    // The first index is the row and the second the column, both from 0, so the last number of the
    // second row is named "[1][2]".
    TCombinationFactors factors{};
    for (std::size_t c = 0; c < 3; ++c) {
        if (!v[c].is_array() || v[c].size() != 3)
            throw TUserError(TUserErrorKind::InputRefused, expected);
        for (std::size_t t = 0; t < 3; ++t) {
            const std::string at = path + "[" + FormatFixed(static_cast<double>(c), 0, '.') + "][" +
                                   FormatFixed(static_cast<double>(t), 0, '.') + "]";
            factors[c][t] = ReadNumber(v[c][t], at);
        }
    }
    return factors;
}

// NumberJson needs finite coordinates: nlohmann writes NaN and infinity as null, which
// ReadPlanPoint would refuse.
std::string PlanPointJson(const TPlanPoint& p) {
    return "{ \"x\": " + NumberJson(p.X) + ", \"y\": " + NumberJson(p.Y) + " }";
}

} // namespace

// Passes the engine's refusal on with its kind unchanged and "storeyLoads." put before its text,
// so that it reads like the messages raised here.
void CheckStoreyLoads(const TStoreyLoadSettings& settings, int storeyCount) {
    try {
        CheckStoreyLoadSettings(settings, storeyCount);
    } catch (const TUserError& e) {
        throw TUserError(e.Kind(), StoreyLoadsPath(e.what()));
    }
}

TStoreyLoadSettings ReadStoreyLoads(const Json& v, int storeyCount) {
    if (!v.is_object())
        throw TUserError(TUserErrorKind::InputRefused, Expected(StoreyLoadsKey, "an object", v));
    // A key that is absent leaves its member as the default construction set it.
    TStoreyLoadSettings s;
    for (const auto& item : v.items()) {
        const std::string& key = item.key();
        const Json& value = item.value();
        const std::string path = StoreyLoadsPath(key);
        if (key == X1AlongYKey) {
            if (!value.is_boolean())
                throw TUserError(TUserErrorKind::InputRefused,
                                 Expected(path, "true or false", value));
            s.X1AlongY = value.get<bool>();
        } else if (key == StoryNamesKey) {
            s.StoryNames = ReadText(value, path);
        } else if (key == RoofNameKey) {
            s.RoofName = ReadText(value, path);
        } else if (key == DiaphragmKey) {
            s.Diaphragm = ReadText(value, path);
        } else if (key == CentreKey) {
            s.Centre = ReadPlanPoint(value, path);
        } else if (key == LevelCentresKey) {
            if (!value.is_object())
                throw TUserError(TUserErrorKind::InputRefused,
                                 Expected(path, "an object of points by level", value));
            for (const auto& level : value.items()) {
                // The label is turned into the integer key of the map, and storeyCount sets which
                // labels exist. With 5 storeys the message offers "1" to "5" or "Roof". An empty
                // result must be refused before it is dereferenced below.
                const std::optional<int> levelKey = LevelKeyOfLabel(level.key(), storeyCount);
                if (!levelKey)
                    throw TUserError(TUserErrorKind::InputRefused,
                                     path + "." + Quoted(level.key()) +
                                         ": no such level; expected \"1\" to \"" +
                                         FormatFixed(storeyCount, 0, '.') + "\" or \"Roof\"");
                // The label can stand unquoted in the path here, since LevelKeyOfLabel has
                // accepted it.
                s.LevelCentres[*levelKey] = ReadPlanPoint(level.value(), path + "." + level.key());
            }
        } else if (key == LevelNodesKey) {
            if (!value.is_object())
                throw TUserError(TUserErrorKind::InputRefused,
                                 Expected(path, "an object of node numbers by level", value));
            for (const auto& level : value.items()) {
                const std::optional<int> levelKey = LevelKeyOfLabel(level.key(), storeyCount);
                // This path quotes the label because it is also used when the label is unknown and
                // may hold any text.
                const std::string at = path + "." + Quoted(level.key());
                if (!levelKey)
                    throw TUserError(TUserErrorKind::InputRefused,
                                     at + ": no such level; expected \"1\" to \"" +
                                         FormatFixed(storeyCount, 0, '.') + "\" or \"Roof\"");
                // The test is on how the number is written: 12 passes, while 12.0 is parsed as
                // floating point and refused.
                if (!level.value().is_number_integer())
                    throw TUserError(TUserErrorKind::InputRefused,
                                     Expected(at, "a whole node number", level.value()));
                // Read as long long so that NodeNumberFault judges the number before it is
                // narrowed. Casting to int first could turn a number too large for int into a
                // different one that passes.
                const long long node = level.value().get<long long>();
                if (auto fault = NodeNumberFault(node))
                    throw TUserError(TUserErrorKind::InputRefused, at + ": " + *fault);
                s.LevelNodes[*levelKey] = static_cast<int>(node);
            }
        } else if (key == FactorsKey) {
            // The three rows replace the default factors together; a partial table is refused by
            // ReadFactors.
            s.Factors = ReadFactors(value, path);
        } else {
            throw TUserError(TUserErrorKind::InputRefused,
                             std::string(StoreyLoadsKey) + "." + Quoted(key) + ": unknown key");
        }
    }
    // Done after the loop because the keys come in any order: the check then sees the complete
    // settings, defaults included.
    CheckStoreyLoads(s, storeyCount);
    return s;
}

std::string StoreyLoadsObject(const TStoreyLoadSettings& s) {
    // JSON allows no comma after the last member, so the final call must pass `last`.
    auto item = [](const char* key, const std::string& value, bool last = false) {
        return std::string("    \"") + key + "\": " + value + (last ? "\n" : ",\n");
    };
    std::string out = "{\n";
    out += item(X1AlongYKey, s.X1AlongY ? "true" : "false");
    out += item(StoryNamesKey, Json(s.StoryNames).dump());
    out += item(RoofNameKey, Json(s.RoofName).dump());
    out += item(DiaphragmKey, Json(s.Diaphragm).dump());
    out += item(CentreKey, PlanPointJson(s.Centre));
    std::string levels = "{";
    // The string starts as "{", so a size above 1 means an entry has been written and a comma is
    // due. The same test after the loop gives "{}" for no levels and closes with " }" otherwise.
    for (const auto& [level, point] : s.LevelCentres)
        levels += std::string(levels.size() > 1 ? ", " : " ") + Json(LevelKeyLabel(level)).dump() +
                  ": " + PlanPointJson(point);
    out += item(LevelCentresKey, levels + (levels.size() > 1 ? " }" : "}"));
    // Written only when given, so that a file without nodes reads and saves as before.
    if (!s.LevelNodes.empty()) {
        std::string nodes = "{";
        for (const auto& [level, node] : s.LevelNodes)
            nodes += std::string(nodes.size() > 1 ? ", " : " ") +
                     Json(LevelKeyLabel(level)).dump() + ": " + Json(node).dump();
        // No case for an empty map is needed here, as the condition above rules it out.
        out += item(LevelNodesKey, nodes + " }");
    }
    // Builds the nested form that ReadFactors expects, three rows of three numbers on one line.
    std::string factors = "[";
    for (std::size_t c = 0; c < 3; ++c) {
        factors += c > 0 ? ", [" : "[";
        for (std::size_t t = 0; t < 3; ++t)
            factors += (t > 0 ? ", " : "") + NumberJson(s.Factors[c][t]);
        factors += "]";
    }
    // The factors are written without a condition, which makes them a dependable last item without
    // a comma; the optional nodes could not serve as that.
    out += item(FactorsKey, factors + "]", true);
    return out + "  }";
}

} // namespace BuildingFile
