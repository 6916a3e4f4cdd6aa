#pragma once
// What each input is, written once: its building-file key, the label messages
// and tables name it by, its symbol, unit, hint and the rule that refuses it.
// The window, the building file, the design report, the sweep and the
// command line's help all take them from here.
//
// Here too, and only here, a list's choice changes form: its value (the
// types of InputChoices.h), its position in the list (what the window's lists
// and TInputTexts hold) and its text (what the building file and the outputs
// spell) are mapped into one another.

#include "engine/CalculationPorts.h"
#include "engine/InputChoices.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

// What every input has, whether typed into a field or chosen from a list.
struct TInputDescription {
    // The building-file key: "breadth"; empty for the storey count, which the
    // levels give.
    const char* Key;
    const char* Label;    // as messages name it: "Breadth (B)"
    const char* Phrase;   // inside a sentence, as the sweep's plots name it: "breadth B"
    const char* Quantity; // what it is, as the design report's input table says: "Breadth"
    const char* Symbol;   // "B"; empty for none
    const char* Unit;     // "m"; empty for none
    const char* Hint;     // the window's hint on the input and its caption

    bool InDegrees() const { return std::string_view(Unit) == "°"; }
};

struct TFieldDescription : TInputDescription {
    TField Field;
    const char* Rule; // what is accepted, for help texts: "a positive number"
};

// Every field, in AllFields order.
const std::array<TFieldDescription, std::size(AllFields)>& FieldDescriptions();
const TFieldDescription& Describe(TField field);

// A list and its items, as the window and the building file spell them.
struct TChoiceDescription : TInputDescription {
    TChoice Choice;
    std::array<const char*, 3> Items; // unused places are null
    int ItemCount;
};
const TChoiceDescription& Describe(TChoice choice);

// The item a list's position chooses, as the list spells it; empty for a
// position that chooses none (-1).
std::string ChoiceItemText(TChoice choice, int position);

// Each list's values in the list's order: the value at position i is the
// list's item i.
template <class TValue> struct TChoiceValues;
template <> struct TChoiceValues<TBuildingShape> {
    static constexpr TChoice Choice = TChoice::BuildingShape;
    static constexpr TBuildingShape Values[] = {
        TBuildingShape::Rectangular, TBuildingShape::Circular, TBuildingShape::Irregular};
};
template <> struct TChoiceValues<TZoneType> {
    static constexpr TChoice Choice = TChoice::ZoneType;
    static constexpr TZoneType Values[] = {TZoneType::Other, TZoneType::Corner, TZoneType::Edge};
};
template <> struct TChoiceValues<TStructureType> {
    static constexpr TChoice Choice = TChoice::StructureType;
    static constexpr TStructureType Values[] = {TStructureType::RC, TStructureType::Steel,
                                                TStructureType::SteelConcrete};
};
template <> struct TChoiceValues<TReturnPeriod> {
    static constexpr TChoice Choice = TChoice::ReturnPeriod;
    static constexpr TReturnPeriod Values[] = {TReturnPeriod::OneYear, TReturnPeriod::TenYears};
};
template <> struct TChoiceValues<TCornerType> {
    static constexpr TChoice Choice = TChoice::CornerType;
    static constexpr TCornerType Values[] = {TCornerType::None, TCornerType::CutOuts,
                                             TCornerType::Rounded};
};

// The value a list's position chooses; none for a position that chooses no
// item (-1, a typed text that matches none).
template <class TValue> constexpr std::optional<TValue> ChoiceAt(int position) {
    constexpr auto& values = TChoiceValues<TValue>::Values;
    if (position < 0 || position >= static_cast<int>(std::size(values)))
        return std::nullopt;
    return values[static_cast<std::size_t>(position)];
}

// The position of a value in its list; -1 for one the list does not hold
// (TCornerType::Unlisted).
template <class TValue> constexpr int PositionOf(TValue value) {
    constexpr auto& values = TChoiceValues<TValue>::Values;
    for (std::size_t i = 0; i < std::size(values); ++i)
        if (values[i] == value)
            return static_cast<int>(i);
    return -1;
}

// A value as its list spells it ("Rectangular", "10"); empty for one the list
// does not hold.
template <class TValue> std::string ChoiceText(TValue value) {
    return ChoiceItemText(TChoiceValues<TValue>::Choice, PositionOf(value));
}

// The position of the item a text spells; -1 for another text.
int ChoicePositionOfText(TChoice choice, std::string_view text);

// The value a text spells; none for another text.
template <class TValue> std::optional<TValue> ChoiceOfText(std::string_view text) {
    return ChoiceAt<TValue>(ChoicePositionOfText(TChoiceValues<TValue>::Choice, text));
}

// A return period in years, as its list spells it and the building file
// holds it: 1 or 10; 0 for a value the list does not hold.
int YearsOf(TReturnPeriod period);
// The return period of a number of years; none for another number.
std::optional<TReturnPeriod> ReturnPeriodOfYears(double years);

// An input of either kind.
struct TInputId {
    bool IsChoice = false;
    TField Field{};   // when a field
    TChoice Choice{}; // when a list
    constexpr TInputId(TField field) : Field(field) {}
    constexpr TInputId(TChoice choice) : IsChoice(true), Choice(choice) {}
};
const TInputDescription& Describe(TInputId input);

// Every input in the order a building is described: the storey count, the
// plan, the heights, the lists, the loads' parameters, the corner. The
// building file holds its keys (all but the storey count) in this order and
// the design report lists the inputs in it.
constexpr TInputId DescribedInputs[] = {
    TField::StoreyCount,
    TField::Breadth,
    TField::Depth,
    TField::Height,
    TField::HeightOfReduction,
    TField::Hb,
    TChoice::StructureType,
    TChoice::BuildingShape,
    TChoice::ZoneType,
    TField::TopographicMultiplier,
    TField::Mh,
    TField::WindDirection,
    TChoice::ReturnPeriod,
    TField::Nx,
    TField::Ny,
    TChoice::CornerType,
    TField::CornerW,
    TField::CornerTheta,
    TField::CornerR,
};

// The input whose building-file key is `key`; none for another text.
std::optional<TInputId> InputOfKey(std::string_view key);

// The storey grid's columns, named once.
enum TGridColumn : int {
    GridLabelColumn = 0,
    GridFloorHeightColumn = 1,
    GridBreadthColumn = 2,
    GridDepthColumn = 3,
    GridZColumn = 4,
    GridZeColumn = 5,
};
// Columns the user types into; Z and Ze are the calculation's.
constexpr int FirstInputGridColumn = GridFloorHeightColumn;
constexpr int LastInputGridColumn = GridDepthColumn;
