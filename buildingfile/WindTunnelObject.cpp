/*
 * Reads, checks and writes the wind tunnel loads: a storey count, the level heights and one or two
 * sets of load cases. The storey count comes first, because each list must hold storeyCount + 2
 * numbers. ReadWindTunnel settles the JSON shape and then calls CheckWindTunnel, which holds the
 * rules on the values and also serves input that did not come from JSON. Rows count from 1 in
 * memory and from 0 in the file and in messages, so the code shifts by one between them.
 */
#include "buildingfile/WindTunnelObject.h"
#include "buildingfile/BuildingFileKeys.h"

#include "engine/NumberText.h"
#include "engine/StoreyRows.h"
#include "engine/UserError.h"
#include "engine/WindTunnelFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <string_view>

namespace BuildingFile {

namespace {

constexpr const char* StoreyCountKey = "storeyCount";
constexpr const char* BeyondScopeKey = "beyondScope";
constexpr const char* TunnelLevelsKey = "z";
constexpr const char* LoadsKey = "loads";
constexpr const char* RemovalKey = "removal";
constexpr const char* CaseKey = "case";

// A case's lists, in the order a file holds them.
struct TComponentKey {
    const char* Name;
    // A pointer to member lets the check, the reader and the writer loop over the same table, so
    // the three lists are treated alike.
    TRowArray TTunnelCase::*Member;
    const char* Unit;
};
constexpr std::array<TComponentKey, 3> ComponentKeys{{{"fx", &TTunnelCase::Fx, "kN"},
                                                      {"fy", &TTunnelCase::Fy, "kN"},
                                                      {"mz", &TTunnelCase::Mz, "kN-m"}}};

std::string Whole(std::size_t n) {
    return FormatFixed(static_cast<double>(n), 0, '.');
}

std::string KeyPath(const char* key) {
    return std::string(WindTunnelKey) + "." + key;
}

// "windTunnel.loads[3]", with ".fx" when a key is given.
std::string CasePath(const char* set, std::size_t index, const char* key = nullptr) {
    return KeyPath(set) + "[" + Whole(index) + "]" + (key ? std::string(".") + key : "");
}

// Marked noreturn because callers rely on it: the code after a refusal assumes that the test has
// passed.
[[noreturn]] void Refuse(const std::string& message) {
    throw TUserError(TUserErrorKind::InputRefused, message);
}

// "68 numbers (Ground, 1 to 66, Roof)"
std::string LevelList(int storeyCount) {
    // The two added to the storey count are Ground and Roof, so 66 storeys give 68 numbers.
    return Whole(static_cast<std::size_t>(storeyCount) + 2) + " numbers (Ground, 1 to " +
           Whole(static_cast<std::size_t>(storeyCount)) + ", Roof)";
}

void CheckCases(const TTunnelLoads& loads, const char* set, int storeyCount) {
    if (loads.Cases.empty())
        Refuse(KeyPath(set) + ": no load case");
    if (loads.Cases.size() > MaxTunnelCases)
        Refuse(KeyPath(set) + ": " + Whole(loads.Cases.size()) + " load cases; at most " +
               Whole(MaxTunnelCases));
    // The row loops below run to storeyCount + 2, so the set must be made for that count. For the
    // tested loads the count passed in is their own; the test matters for the removal set.
    if (loads.StoreyCount != storeyCount)
        Refuse(KeyPath(set) + ": the loads are for " + Whole(loads.StoreyCount) +
               " storeys, those of \"" + LoadsKey + "\" for " + Whole(storeyCount));
    // The views point at the names inside `loads`, which stays unchanged while the map is in use.
    // Names must be unique within a set; the two sets are not compared.
    std::map<std::string_view, std::size_t> named;
    for (std::size_t i = 0; i < loads.Cases.size(); ++i) {
        const TTunnelCase& c = loads.Cases[i];
        if (const auto fault = TunnelCaseNameFault(c.Name))
            Refuse(CasePath(set, i, CaseKey) + ": " + *fault);
        // emplace leaves an existing entry alone and returns it, which gives the index of the
        // first use. If cases 0 and 2 share a name, the message names "loads[2].case" and points
        // to "loads[0]".
        if (const auto [other, fresh] = named.emplace(c.Name, i); !fresh)
            Refuse(CasePath(set, i, CaseKey) + ": " + Quoted(c.Name) + " is the name of " +
                   CasePath(set, other->second) + " too");
        for (const TComponentKey& key : ComponentKeys)
            for (int row = 1; row <= storeyCount + 2; ++row) {
                const double value = (c.*key.Member)[row];
                // NaN and infinity fail the first half, so they also reach the refusal below.
                if (std::isfinite(value) && std::fabs(value) <= MaxTunnelLoad)
                    continue;
                const std::string path = CasePath(set, i, key.Name) + "[" +
                                         Whole(static_cast<std::size_t>(row - 1)) + "]";
                // Throws for a value that is not finite, with its own message. The range message
                // after it is thus for finite values, which NumberJson can show as a number.
                CheckFinite(value, path);
                Refuse(path + ": " + NumberJson(value) + " lies beyond ±1e9 " + key.Unit);
            }
    }
}

// The levels the loads were given for: Ground at 0, each level above the
// one below, as any storey grid puts them.
void CheckLevels(const TRowArray& z, int storeyCount) {
    for (int row = 1; row <= storeyCount + 2; ++row) {
        const std::string path =
            KeyPath(TunnelLevelsKey) + "[" + Whole(static_cast<std::size_t>(row - 1)) + "]";
        CheckFinite(z[row], path);
        // Row 1 is tested against 0 and has no row below it; the later rows are compared with the
        // one before.
        if (row == 1 && z[row] != 0)
            Refuse(path + ": Ground lies at 0 m, found " + NumberJson(z[row]));
        // Equal heights are refused as well: with 0, 4, 4 the third value is named "z[2]".
        if (row > 1 && !(z[row] > z[row - 1]))
            Refuse(path + ": " + NumberJson(z[row]) + " m lies no higher than the level below (" +
                   NumberJson(z[row - 1]) + " m)");
    }
}

TRowArray ReadLevels(const Json& list, int storeyCount) {
    const std::string path = KeyPath(TunnelLevelsKey);
    // The length is checked before the loop, which fills one row per entry and would otherwise run
    // past the rows of this storey count.
    if (!list.is_array() || list.size() != static_cast<std::size_t>(storeyCount) + 2)
        Refuse(path + ": expected " + LevelList(storeyCount) + ", found " +
               (list.is_array() ? Whole(list.size()) + " numbers" : std::string(TypeName(list))));
    TRowArray z{};
    // Entry 0 of the file, Ground, goes to row 1, and the last entry, Roof, to row storeyCount +
    // 2.
    for (std::size_t k = 0; k < list.size(); ++k)
        z[k + 1] = ReadNumber(list[k], path + "[" + Whole(k) + "]");
    return z;
}

TTunnelLoads ReadCases(const Json& v, const char* set, int storeyCount) {
    if (!v.is_array())
        Refuse(Expected(KeyPath(set), "an array of load cases", v));
    // CheckCases has the same limit, but testing it here refuses an oversized array before its
    // cases are read.
    if (v.size() > MaxTunnelCases)
        Refuse(KeyPath(set) + ": " + Whole(v.size()) + " load cases; at most " +
               Whole(MaxTunnelCases));
    TTunnelLoads loads;
    loads.StoreyCount = storeyCount;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const Json& item = v[i];
        if (!item.is_object())
            Refuse(Expected(CasePath(set, i), "an object of case, fx, fy and mz", item));
        // Unknown keys are looked for before the required ones are fetched, so a misspelt "fx" is
        // reported by the name the user wrote and not as missing.
        for (const auto& member : item.items()) {
            bool known = member.key() == CaseKey;
            for (const TComponentKey& key : ComponentKeys)
                known = known || member.key() == key.Name;
            if (!known)
                Refuse(CasePath(set, i) + "." + Quoted(member.key()) + ": unknown key");
        }
        TTunnelCase c;
        // The name and the three lists are all required: Member refuses a case that lacks one.
        // Whether the name is acceptable or repeated is left to CheckCases.
        c.Name =
            ReadText(Member(item, CaseKey, CasePath(set, i, CaseKey)), CasePath(set, i, CaseKey));
        for (const TComponentKey& key : ComponentKeys) {
            const std::string path = CasePath(set, i, key.Name);
            const Json& list = Member(item, key.Name, path);
            // A value that is not an array is named by its type, and an array of the wrong length
            // by its length, as in "found 67 numbers".
            if (!list.is_array() || list.size() != static_cast<std::size_t>(storeyCount) + 2)
                Refuse(path + ": expected " + LevelList(storeyCount) + ", found " +
                       (list.is_array() ? Whole(list.size()) + " numbers"
                                        : std::string(TypeName(list))));
            for (std::size_t k = 0; k < list.size(); ++k)
                (c.*key.Member)[k + 1] = ReadNumber(list[k], path + "[" + Whole(k) + "]");
        }
        loads.Cases.push_back(std::move(c));
    }
    return loads;
}

// Indented as the value of a key four spaces deep. The names must be valid UTF-8 and the loads
// finite: dump throws on the first and writes null for the second.
std::string CasesJson(const TTunnelLoads& loads) {
    std::string out = "[\n";
    for (std::size_t i = 0; i < loads.Cases.size(); ++i) {
        const TTunnelCase& c = loads.Cases[i];
        out += "      {\n        \"" + std::string(CaseKey) + "\": " + Json(c.Name).dump();
        for (const TComponentKey& key : ComponentKeys) {
            out += ",\n        \"" + std::string(key.Name) + "\": [";
            // Writes the rows in use, 1 to StoreyCount + 2, which is the length that ReadCases
            // asks for.
            for (int row = 1; row <= loads.StoreyCount + 2; ++row)
                out += (row > 1 ? ", " : "") + NumberJson((c.*key.Member)[row]);
            out += "]";
        }
        out += i + 1 < loads.Cases.size() ? "\n      },\n" : "\n      }\n";
    }
    return out + "    ]";
}

} // namespace

void CheckWindTunnel(const TTunnelInput& input) {
    const int n = input.Tested.StoreyCount;
    // Must come before the other checks, which use n + 2 as the last row they index. A negative
    // count is shown as 0, because the cast to an unsigned type would turn it into a huge number.
    if (n < 1 || n > MaxStoreyCount)
        Refuse(KeyPath(StoreyCountKey) + ": " + Whole(static_cast<std::size_t>(std::max(n, 0))) +
               " storeys; expected a whole number from 1 to " + Whole(MaxStoreyCount));
    CheckLevels(input.Z, n);
    CheckCases(input.Tested, LoadsKey, n);
    // The limit further down applies to both sets together, so the removal cases are added when
    // there are any.
    std::size_t cases = input.Tested.Cases.size();
    if (input.Removal) {
        CheckCases(*input.Removal, RemovalKey, n);
        cases += input.Removal->Cases.size();
    }
    // Counts levels and not single components: 36 cases of 66 storeys give 36 times 68, or 2448.
    const std::size_t loads = cases * (static_cast<std::size_t>(n) + 2);
    if (loads > MaxWindTunnelLoads)
        Refuse(std::string(WindTunnelKey) + ": " + Whole(loads) +
               " loads (cases times levels); a building file keeps at most " +
               Whole(MaxWindTunnelLoads));
}

TTunnelInput ReadWindTunnel(const Json& v) {
    if (!v.is_object())
        Refuse(Expected(WindTunnelKey, "an object", v));
    for (const auto& item : v.items()) {
        const std::string& key = item.key();
        if (key != StoreyCountKey && key != BeyondScopeKey && key != TunnelLevelsKey &&
            key != LoadsKey && key != RemovalKey)
            Refuse(std::string(WindTunnelKey) + "." + Quoted(key) + ": unknown key");
    }
    const std::string countPath = KeyPath(StoreyCountKey);
    // Read as a double, so 5 and 5.0 both pass and 5.5 is refused by the floor test. The range is
    // tested before the cast to int below, since converting a double that int cannot hold is
    // undefined.
    const double count = ReadNumber(Member(v, StoreyCountKey, countPath), countPath);
    if (count != std::floor(count) || count < 1 || count > MaxStoreyCount)
        Refuse(countPath + ": expected a whole number from 1 to " + Whole(MaxStoreyCount) +
               ", found " + v[StoreyCountKey].dump());
    const int storeyCount = static_cast<int>(count);

    TTunnelInput input;
    // An absent key leaves the member at its default; a present one must be a boolean, so null is
    // refused.
    if (const auto beyond = v.find(BeyondScopeKey); beyond != v.end()) {
        if (!beyond->is_boolean())
            Refuse(Expected(KeyPath(BeyondScopeKey), "true or false", *beyond));
        input.DeclaredBeyondScope = beyond->get<bool>();
    }
    // Values are looked up by key, so their order in the file does not matter, but both readers
    // need the storey count found above.
    input.Z = ReadLevels(Member(v, TunnelLevelsKey, KeyPath(TunnelLevelsKey)), storeyCount);
    input.Tested = ReadCases(Member(v, LoadsKey, KeyPath(LoadsKey)), LoadsKey, storeyCount);
    if (const auto removal = v.find(RemovalKey); removal != v.end())
        input.Removal = ReadCases(*removal, RemovalKey, storeyCount);
    // Adds what the readers do not test, such as rising levels, unique names, the range of the
    // loads and the total over both sets.
    CheckWindTunnel(input);
    return input;
}

// Expects input that CheckWindTunnel accepts. The level list takes its length from the tested
// loads, while CasesJson uses the count of the set it writes.
std::string WindTunnelObject(const TTunnelInput& input) {
    std::string out = "{\n";
    out += "    \"" + std::string(StoreyCountKey) + "\": " + Json(input.Tested.StoreyCount).dump() +
           ",\n";
    out += "    \"" + std::string(BeyondScopeKey) +
           "\": " + (input.DeclaredBeyondScope ? "true" : "false") + ",\n";
    out += "    \"" + std::string(TunnelLevelsKey) + "\": [";
    for (int row = 1; row <= input.Tested.StoreyCount + 2; ++row)
        out += (row > 1 ? ", " : "") + NumberJson(input.Z[row]);
    out += "],\n";
    out += "    \"" + std::string(LoadsKey) + "\": " + CasesJson(input.Tested);
    // The comma is written together with the optional set, so the object stays valid JSON without
    // it.
    if (input.Removal)
        out += ",\n    \"" + std::string(RemovalKey) + "\": " + CasesJson(*input.Removal);
    return out + "\n  }";
}

} // namespace BuildingFile

// Gives callers outside the namespace the same check that the reader runs, with the same messages.
void CheckWindTunnelLoads(const TTunnelInput& loads) {
    BuildingFile::CheckWindTunnel(loads);
}
