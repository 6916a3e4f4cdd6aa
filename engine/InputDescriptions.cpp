#include "engine/InputDescriptions.h"

#include "engine/NumberText.h"

namespace {

// In AllFields order. Each entry: key, label, phrase, quantity, symbol, unit,
// hint; then the field and its rule.
constexpr std::array<TFieldDescription, std::size(AllFields)> Fields{{
    {{"", "Storey", "storeys N", "Storeys between Ground and Roof", "N", "",
      "Storey number of building. Press Enter to apply it; the arrow keys step it."},
     TField::StoreyCount,
     "a whole number from 1 to 198"},
    {{"depth", "Depth (D)", "depth D", "Depth", "D", "m",
      "Overall depth of building. See Figure 1."},
     TField::Depth,
     "a positive number"},
    {{"breadth", "Breadth (B)", "breadth B", "Breadth", "B", "m",
      "Overall breadth of building. See Figure 1."},
     TField::Breadth,
     "a positive number"},
    {{"height", "Height (H)", "height H", "Height (the roof level of the storey table)", "H", "m",
      "Height of building structure(up to the top roof) above ground level for the "
      "approaching wind direction under consideration."},
     TField::Height,
     "the roof level, computed from the storey grid"},
    {{"windDirection", "Wind Direction (θ)", "wind direction θ",
      "Wind direction of case +X1: the bearing it comes from (Figure 1.1)", "θ", "°",
      "The bearing the wind of case +X1 comes from, in degrees clockwise from north "
      "(-360 to 360). See Figure 1."},
     TField::WindDirection,
     "a number of degrees"},
    {{"nx", "Nx", "Nx", "Fundamental frequency, mode along X1", "Nx", "Hz",
      "Fundamental frequency for a mode mainly aligned with the along-wind direction. "
      "Along-wind direction see Figure 3."},
     TField::Nx,
     "a positive number"},
    {{"ny", "Ny", "Ny", "Fundamental frequency, mode along X2", "Ny", "Hz",
      "Fundamental frequency for a mode mainly aligned with the across-wind direction. "
      "Across-wind direction see Figure 3."},
     TField::Ny,
     "a positive number"},
    {{"heightOfReduction", "Height of Reduction", "height of reduction",
      "Height of reduction (sheltering, Appendix A2)", "Hr", "m",
      "Reduction in reference height due to sheltering effect. See Appendix A2"},
     TField::HeightOfReduction,
     "a number, not negative"},
    {{"topographicMultiplier", "Topographic Multiplier (St)", "topographic multiplier St",
      "Topographic multiplier (Appendix A3)", "St", "",
      "Topographic multiplier on wind pressure, evaluated at 2H/3. See Appendix A3"},
     TField::TopographicMultiplier,
     "a positive number"},
    {{"hb", "Hb", "Hb", "Height of the building structure", "Hb", "m",
      "Height of building structure above ground level,excluding the height of "
      "irregular roof features above main roof."},
     TField::Hb,
     "a positive number, not above the roof level H"},
    {{"mh", "Mh", "Mh", "Mass of the building above 2Hb/3", "Mh", "ton",
      "Mass of Building above 2Hb/3. 25% of imposed loads can be added with the dead "
      "loads together as the mass source for Mh."},
     TField::Mh,
     "a positive number"},
    {{"cornerW", "Cut-outs Corner w", "cut-outs corner w", "Corner cut-out width", "w", "m",
      "Width of wedge in re-entrant or chamfered corners. See Figure 4."},
     TField::CornerW,
     "a number"},
    {{"cornerTheta", "Cut-outs Corner θ", "cut-outs corner θ", "Corner cut-out angle", "θc", "°",
      "Angle of the cut-out corners. See Figure 4."},
     TField::CornerTheta,
     "a number of degrees"},
    {{"cornerR", "Rounded Corner r", "rounded corner r", "Corner radius", "r", "m",
      "Radius of the rounded corners. See Figure 4."},
     TField::CornerR,
     "a number"},
}};

// In TChoice order.
constexpr TChoiceDescription Choices[ChoiceCount] = {
    {{"buildingShape", "Building Shape", "building shape", "Building shape", "", "",
      "Shape of the building's plan."},
     TChoice::BuildingShape,
     {"Rectangular", "Circular", "Irregular"},
     3},
    {{"zoneType", "Zone Type", "zone type", "Zone type", "", "",
      "Zone where Loaded Area is located. See Figure 2"},
     TChoice::ZoneType,
     {"Other", "Corner", "Edge"},
     3},
    {{"structureType", "Structure Type", "structure type", "Structure type", "", "",
      "Structure of the building: it sets the damping ratios."},
     TChoice::StructureType,
     {"RC Building", "Steel Building", "Steel/Concrete"},
     3},
    {{"returnPeriod", "Return Period", "return period", "Return period", "R", "years",
      "Return period of wind (years)."},
     TChoice::ReturnPeriod,
     {"1", "10", nullptr},
     2},
    {{"cornerType", "Corner Type", "corner type", "Corner type", "", "",
      "Shape of the plan's corners: none, cut-outs or rounded. See Figure 4."},
     TChoice::CornerType,
     {"No", "Cut-outs", "Rounded"},
     3},
};

constexpr bool InTheirOrder() {
    for (std::size_t i = 0; i < std::size(AllFields); ++i)
        if (Fields[i].Field != AllFields[i])
            return false;
    for (int i = 0; i < ChoiceCount; ++i)
        if (Choices[i].Choice != AllChoices[i] || static_cast<int>(Choices[i].Choice) != i)
            return false;
    return true;
}
static_assert(InTheirOrder(), "the descriptions are looked up by their field's or list's place");

template <class TValue> constexpr bool ValuesFitItems() {
    const TChoiceDescription& d = Choices[static_cast<int>(TChoiceValues<TValue>::Choice)];
    return static_cast<int>(std::size(TChoiceValues<TValue>::Values)) == d.ItemCount;
}
static_assert(ValuesFitItems<TBuildingShape>() && ValuesFitItems<TZoneType>() &&
                  ValuesFitItems<TStructureType>() && ValuesFitItems<TReturnPeriod>() &&
                  ValuesFitItems<TCornerType>(),
              "each list has one value for each of its items");

} // namespace

const std::array<TFieldDescription, std::size(AllFields)>& FieldDescriptions() {
    return Fields;
}

const TFieldDescription& Describe(TField field) {
    for (const TFieldDescription& d : Fields)
        if (d.Field == field)
            return d;
    return Fields[0];
}

const TChoiceDescription& Describe(TChoice choice) {
    return Choices[static_cast<int>(choice)];
}

std::string ChoiceItemText(TChoice choice, int position) {
    const TChoiceDescription& d = Describe(choice);
    if (position < 0 || position >= d.ItemCount)
        return {};
    return d.Items[static_cast<std::size_t>(position)];
}

int ChoicePositionOfText(TChoice choice, std::string_view text) {
    const TChoiceDescription& d = Describe(choice);
    for (int i = 0; i < d.ItemCount; ++i)
        if (text == d.Items[static_cast<std::size_t>(i)])
            return i;
    return -1;
}

int YearsOf(TReturnPeriod period) {
    const std::string years = ChoiceText(period); // the list spells the years: "1", "10"
    return years.empty() ? 0 : TextToInt(years);
}

std::optional<TReturnPeriod> ReturnPeriodOfYears(double years) {
    for (TReturnPeriod period : TChoiceValues<TReturnPeriod>::Values)
        if (years == YearsOf(period))
            return period;
    return std::nullopt;
}

const TInputDescription& Describe(TInputId input) {
    if (input.IsChoice)
        return Describe(input.Choice);
    return Describe(input.Field);
}

std::optional<TInputId> InputOfKey(std::string_view key) {
    if (key.empty())
        return std::nullopt;
    for (TInputId input : DescribedInputs)
        if (key == Describe(input).Key)
            return input;
    return std::nullopt;
}
