#pragma once
// The batch commands of tavorel-cli, `summary` and `sweep`: one summary row
// per building or per variant of a building, computed on all cores and
// written to standard output as they are computed, in a fixed order.
//
// A command line that cannot be understood, or a sweep's building that
// cannot be read, throws TUserError (InputRefused) before anything is
// written. Once rows are written, a building that is refused or whose
// calculation fails has its row with the message, the others go on, and at
// the end TUserError says how many: InputRefused if any row was refused,
// else CalculationFailed. A failure to write standard output throws
// CalculationFailed.

#include "buildingfile/BuildingFile.h"

#include <functional>
#include <string>
#include <vector>

// Reads a building file ("-" for standard input) or throws TUserError.
using TBuildingLoader = std::function<TBuilding(const std::string& file)>;

// args[0] is the command's name.
void RunSummary(const std::vector<std::string>& args, const TBuildingLoader& load);
void RunSweep(const std::vector<std::string>& args, const TBuildingLoader& load);
