#pragma once
// The building file's keys, one table for reading, checking, writing and the
// input window's texts, and the names of the lists and levels they hold.
// Shared by the files of this folder; callers use BuildingFile.h.

#include "buildingfile/BuildingFile.h"
#include "engine/InputDescriptions.h"
#include "engine/StoreyRows.h"

#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace BuildingFile {

// The building's keys in the order a file holds them (between "format" and
// "version" before and "levels" after): every described input but the storey
// count, which the levels give. Each names the member it fills; the key's
// name, a list's items and the window's field or list come from the input's
// description. Reading, writing, checking and the window's texts all go
// through this one table.
struct TKey {
    enum TKind { Number, Choice, Years };
    TInputId Input;
    TKind Kind;
    double TBuilding::*NumberMember = nullptr;
    // Choice and Years: the member's position in its list (-1 for a value
    // the list does not hold), and setting the member to a list's position.
    int (*Position)(const TBuilding&) = nullptr;
    void (*Choose)(TBuilding&, int position) = nullptr;

    const char* Name() const { return Describe(Input).Key; }
    TField Field() const { return Input.Field; }  // Number
    TChoice List() const { return Input.Choice; } // Choice and Years: the window's list
    const TChoiceDescription& Items() const { return Describe(Input.Choice); }
};

constexpr TKey NumberKey(TField field, double TBuilding::*member) {
    return {field, TKey::Number, member, nullptr};
}
template <class TValue, TValue TBuilding::*Member> int MemberPosition(const TBuilding& b) {
    return PositionOf(b.*Member);
}
template <class TValue, TValue TBuilding::*Member> void ChooseMember(TBuilding& b, int position) {
    if (const std::optional<TValue> value = ChoiceAt<TValue>(position))
        b.*Member = *value;
}
// A list's member; the file spells its choice as the list does (Choice) or,
// for the return period, holds the years as a number (Years).
template <class TValue, TValue TBuilding::*Member>
constexpr TKey ChoiceKey(TKey::TKind kind = TKey::Choice) {
    return {TChoiceValues<TValue>::Choice, kind, nullptr, &MemberPosition<TValue, Member>,
            &ChooseMember<TValue, Member>};
}

inline constexpr TKey BuildingKeys[] = {
    NumberKey(TField::Breadth, &TBuilding::Breadth),
    NumberKey(TField::Depth, &TBuilding::Depth),
    NumberKey(TField::Height, &TBuilding::Height),
    NumberKey(TField::HeightOfReduction, &TBuilding::HeightOfReduction),
    NumberKey(TField::Hb, &TBuilding::Hb),
    ChoiceKey<TStructureType, &TBuilding::StructureType>(),
    ChoiceKey<TBuildingShape, &TBuilding::BuildingShape>(),
    ChoiceKey<TZoneType, &TBuilding::ZoneType>(),
    NumberKey(TField::TopographicMultiplier, &TBuilding::TopographicMultiplier),
    NumberKey(TField::Mh, &TBuilding::Mh),
    NumberKey(TField::WindDirection, &TBuilding::WindDirection),
    ChoiceKey<TReturnPeriod, &TBuilding::ReturnPeriod>(TKey::Years),
    NumberKey(TField::Nx, &TBuilding::Nx),
    NumberKey(TField::Ny, &TBuilding::Ny),
    ChoiceKey<TCornerType, &TBuilding::CornerType>(),
    NumberKey(TField::CornerW, &TBuilding::CornerW),
    NumberKey(TField::CornerTheta, &TBuilding::CornerTheta),
    NumberKey(TField::CornerR, &TBuilding::CornerR),
};

// The file's order is the order the inputs are described in.
constexpr bool InDescribedOrder() {
    std::size_t k = 0;
    for (TInputId input : DescribedInputs) {
        if (!input.IsChoice && input.Field == TField::StoreyCount)
            continue;
        if (k == std::size(BuildingKeys))
            return false;
        const TInputId key = BuildingKeys[k++].Input;
        if (key.IsChoice != input.IsChoice ||
            (input.IsChoice ? key.Choice != input.Choice : key.Field != input.Field))
            return false;
    }
    return k == std::size(BuildingKeys);
}
static_assert(InDescribedOrder(), "a building file's keys follow the inputs' described order");

inline constexpr const char* FormatKey = "format";
inline constexpr const char* VersionKey = "version";
inline constexpr const char* LevelsKey = "levels";
inline constexpr const char* ProjectKey = "project";
inline constexpr const char* RevisionsKey = "revisions"; // inside "project"
inline constexpr const char* StoreyLoadsKey = "storeyLoads";
inline constexpr const char* WindTunnelKey = "windTunnel";

// A level's keys, each with the storey grid's column it comes from.
struct TLevelKey {
    const char* Name;
    double TBuildingLevel::*Member;
    int GridColumn;
};
inline constexpr TLevelKey LevelKeys[] = {
    {"floorHeight", &TBuildingLevel::FloorHeight, GridFloorHeightColumn},
    {"b", &TBuildingLevel::B, GridBreadthColumn},
    {"d", &TBuildingLevel::D, GridDepthColumn},
};

inline constexpr int MinLevels = 1 + 2;
inline constexpr int MaxLevels = MaxStoreyCount + 2;

// "\"No\", \"Cut-outs\" or \"Rounded\"", or unquoted: "1 or 10".
std::string ListOf(const TChoiceDescription& list, bool quoted = true);

// The return period's list spells the years; the file holds them as a
// number (YearsOf, ReturnPeriodOfYears). "1 or 10":
std::string ReturnPeriodList();

// The key that holds a list's choice.
const TKey& KeyOfChoice(TChoice choice);
// Whether a name is a key of the file's top level, or of a level.
bool IsTopKey(std::string_view name);
bool IsLevelKey(std::string_view name);

// "levels: 2 levels make 0 storeys; ...": a count of levels out of range.
std::string LevelCountMessage(std::size_t levels);
// "levels[3]", with ".d" when a key is given.
std::string LevelPath(std::size_t index, const char* key);

} // namespace BuildingFile
