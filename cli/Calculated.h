#pragma once
// A building file after "Open" and "Check And Calculate": what every command
// of tavorel-cli reads its results from.

#include "buildingfile/BuildingFile.h"
#include "engine/Calculation.h"
#include "engine/InputTexts.h"

#include <string>
#include <utility>

// The command line's decimal separator, whatever the user's locale.
constexpr char CliPoint = '.';

// The building → the window's texts → one calculation, exactly as the window
// does it. Throws TUserError as the window would show it; a calculated object
// is always complete.
struct TCalculated {
    TBuilding Building;
    TCalculation Calculation;

    // A building as read from `buildingFilePath` (empty for standard input):
    // its inputs are the file's own.
    explicit TCalculated(TBuilding building, const std::string& buildingFilePath = {})
        : Building(std::move(building)),
          Calculation(CalculateTexts(BuildingToInputTexts(Building, CliPoint), CliPoint)) {
        Calculation.BuildingFilePath = buildingFilePath;
        Calculation.InputsSaved = true;
    }
    // The same with the texts already made: BuildingToInputTexts(building),
    // or a building's texts changed with SetNumericBuildingText as the
    // building was with SetNumericBuildingKey (a sweep's variants, which no
    // file holds).
    TCalculated(TBuilding building, TInputTexts texts)
        : Building(std::move(building)), Calculation(CalculateTexts(std::move(texts), CliPoint)) {}
};
