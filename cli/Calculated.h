#pragma once
// The state of the input window after "Open" and "Check And Calculate" on a
// building: what every command of tavorel-cli reads its results from.

#include "buildingfile/BuildingFile.h"
#include "engine/CheckAndCalculate.h"
#include "engine/CheckLogLines.h"
#include "engine/InputTexts.h"
#include "engine/NumberText.h"
#include "report/ResultTexts.h"

#include <string>
#include <utility>

// The command line's decimal separator, whatever the user's locale.
constexpr char CliPoint = '.';

// The building → the window's texts → "Check And Calculate" → results and
// Check log, exactly as the window does it. Throws TUserError as the window
// would show it; a calculated object is always complete.
struct TCalculated {
    TBuilding Building;
    TTextWindow Window;
    TDesignResults Results{};
    TCheckLogLines Log;

    explicit TCalculated(TBuilding building)
        : Building(std::move(building)), Window(BuildingToInputTexts(Building, CliPoint)) {
        CheckAndCalculate(Results, Window, Log, CliPoint);
    }
    // The same with the texts already made: BuildingToInputTexts(building),
    // or a building's texts changed with SetNumericBuildingText as the
    // building was with SetNumericBuildingKey (a sweep's variants).
    TCalculated(TBuilding building, TInputTexts texts)
        : Building(std::move(building)), Window(std::move(texts)) {
        CheckAndCalculate(Results, Window, Log, CliPoint);
    }

    // The texts of the four list boxes, as the report shows them.
    TListTexts Lists() const {
        return {Building.StructureType, Building.BuildingShape, Building.ZoneType,
                ReturnPeriodText()};
    }
    std::string ReturnPeriodText() const { return FormatFixed(Building.ReturnPeriod, 0, CliPoint); }
};
