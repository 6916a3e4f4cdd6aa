#include "buildingfile/BuildingCheck.h"
#include "buildingfile/BuildingFile.h"
#include "buildingfile/BuildingFileKeys.h"
#include "buildingfile/JsonValues.h"

#include "engine/CheckAndCalculate.h"
#include "engine/NumberText.h"
#include "engine/UserError.h"

#include <cmath>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

using namespace BuildingFile;

double RoofLevel(const std::vector<TBuildingLevel>& levels) {
    double z = 0;
    for (std::size_t i = 0; i + 1 < levels.size(); ++i)
        z = z + levels[i].FloorHeight; // in the calculation's order of addition
    double shown = 0;
    return TryTextToFloat(FormatFixed(z, 3, '.'), '.', shown) ? shown : z;
}

std::string HeightNotice(const TBuilding& b, char decimalSeparator) {
    const double roof = RoofLevel(b.Levels);
    if (std::round(b.Height * 1000) == std::round(roof * 1000))
        return {};
    const std::string used = FormatShortest(roof, decimalSeparator) + " m";
    return "The file's height, " + FormatShortest(b.Height, decimalSeparator) +
           " m, is not the roof level of its levels, " + used +
           ": H is the roof level, so H = " + used + " is used.";
}

TBuilding DefaultBuilding() {
    return InputTextsToBuilding(DefaultInputTexts(), '.');
}

TInputTexts BuildingToInputTexts(const TBuilding& b, char sep) {
    CheckBuilding(b);
    const int storeys = static_cast<int>(b.Levels.size()) - 2;
    TInputTexts t;
    auto number = [sep](double x) { return FormatShortest(x, sep); };
    t.Fields[TField::StoreyCount] = FormatFixed(storeys, 0, sep);
    for (const TKey& key : BuildingKeys) {
        if (key.Kind == TKey::Number)
            t.Fields[key.Field()] = number(b.*key.NumberMember);
        else
            t.Choices[static_cast<int>(key.List())] = key.Position(b);
    }
    t.Fields[TField::Height] = FormatFixed(RoofLevel(b.Levels), 3, sep);
    ResizeStoreyGrid(t, storeys);
    for (std::size_t i = 0; i < b.Levels.size(); ++i)
        for (const TLevelKey& key : LevelKeys)
            t.Grid[i + 1][key.GridColumn] = number(b.Levels[i].*key.Member);
    return t;
}

TBuilding InputTextsToBuilding(const TInputTexts& t, char sep) {
    const TTextSource source(t);
    const TKey* keyOfField[std::size(AllFields)] = {};
    for (const TKey& key : BuildingKeys)
        if (key.Kind == TKey::Number)
            keyOfField[static_cast<int>(key.Field())] = &key;

    // The fields convert in the calculation's own reading order, so that of
    // several bad texts the same one is reported.
    TBuilding b;
    int storeys = 0;
    for (TField field : AllFields) {
        if (field == TField::StoreyCount)
            storeys = ReadFieldInteger(source, field);
        else if (field == TField::Height)
            continue; // shows the roof level, a result; written from the storey grid below
        else if (const TKey* key = keyOfField[static_cast<int>(field)])
            b.*key->NumberMember = ReadFieldNumber(source, field, sep);
    }
    if (storeys < 1 || storeys > MaxStoreyCount)
        throw TUserError(TUserErrorKind::InputRefused, StoreyCountRangeMessage(),
                         {TField::StoreyCount});
    // A list whose typed text selects no item cannot be written as a choice;
    // the messages are the calculation's own for the same fault.
    for (TChoice choice : AllChoices) {
        const TKey& key = KeyOfChoice(choice);
        const int index = source.GetChoiceIndex(choice);
        if (index < 0 || index >= key.Items().ItemCount)
            throw TUserError(TUserErrorKind::InputRefused, ChoiceRefusalMessage(choice));
        key.Choose(b, index);
    }

    // The storey grid in the calculation's order too: the floor heights, then
    // the plan sizes row by row.
    b.Levels.resize(storeys + 2);
    for (int r = 1; r <= storeys + 1; ++r)
        b.Levels[r - 1].FloorHeight =
            ReadCellNumber(source, GridFloorHeightColumn, r, storeys, sep);
    // The Roof's floor height is not used by the calculation: keep it when it
    // is a number, else write 0 rather than refuse the save.
    double roofHeight = 0;
    if (TryTextToFloat(source.GetCellText(GridFloorHeightColumn, storeys + 2), sep, roofHeight))
        b.Levels[storeys + 1].FloorHeight = roofHeight;
    for (int r = 1; r <= storeys + 2; ++r)
        for (const TLevelKey& key : LevelKeys)
            if (key.GridColumn != GridFloorHeightColumn)
                b.Levels[r - 1].*key.Member =
                    ReadCellNumber(source, key.GridColumn, r, storeys, sep);
    b.Height = RoofLevel(b.Levels);
    return b;
}

std::vector<std::string> NumericBuildingKeys() {
    std::vector<std::string> keys;
    for (const TKey& key : BuildingKeys)
        if (key.Kind != TKey::Choice)
            keys.emplace_back(key.Name());
    return keys;
}

namespace {

// The numeric key `name` with `value` checked as a file's would be.
const TKey& CheckedNumericKey(std::string_view name, double value) {
    const TKey* found = nullptr;
    for (const TKey& key : BuildingKeys)
        if (name == key.Name())
            found = &key;
    if (!found)
        throw TUserError(TUserErrorKind::InputRefused,
                         Quoted(std::string(name)) + ": not a numeric key of the building file");
    if (found->Kind == TKey::Choice)
        throw TUserError(TUserErrorKind::InputRefused, std::string(found->Name()) +
                                                           ": not a number but a choice of " +
                                                           ListOf(found->Items()));
    if (found->Kind == TKey::Number)
        CheckFinite(value, found->Name());
    if (found->Kind == TKey::Years && !ReturnPeriodOfYears(value))
        throw TUserError(TUserErrorKind::InputRefused, std::string(found->Name()) + ": expected " +
                                                           ReturnPeriodList() + ", found " +
                                                           FormatShortest(value, '.'));
    return *found;
}

} // namespace

void SetNumericBuildingKey(TBuilding& b, std::string_view name, double value) {
    const TKey& key = CheckedNumericKey(name, value);
    if (key.Kind == TKey::Years)
        b.ReturnPeriod = *ReturnPeriodOfYears(value);
    else
        b.*key.NumberMember = value;
}

void SetNumericBuildingText(TInputTexts& texts, std::string_view name, double value, char sep) {
    const TKey& key = CheckedNumericKey(name, value);
    if (key.Kind == TKey::Years)
        texts.Choices[static_cast<int>(key.List())] = PositionOf(*ReturnPeriodOfYears(value));
    else if (key.Field() != TField::Height) // shows the roof level of the levels, not the key
        texts.Fields[key.Field()] = FormatShortest(value, sep);
}
