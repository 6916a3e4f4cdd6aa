#pragma once
// What each input is, written once: its building-file key, the label messages
// and tables name it by, its symbol, unit, hint and the rule that refuses it.
// The window, the building file, the design report, the sweep and the
// command line's help all take them from here.

#include "engine/CalculationPorts.h"

#include <array>
#include <optional>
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
