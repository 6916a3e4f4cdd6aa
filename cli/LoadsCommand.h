#pragma once
// `tavorel-cli loads`: the storey loads of the five load patterns in the
// model's axes and the Table 2-1 combinations, as CSV (the default), JSON,
// the combinations as CSV, a workbook, or the file an analysis program
// imports (--for etabs|etabs-text|sap2000|sap2000-text|midas OUT). The
// building file's "storeyLoads" settings apply; flags change them for this
// run (--points FILE: per-level points and MIDAS Gen nodes, as the Storey
// Loads window takes them pasted). The adopted wind tunnel cases follow the
// patterns: of --tunnel FILE, else of the building file's own "windTunnel".

#include "buildingfile/BuildingFile.h"

#include <functional>
#include <string>
#include <vector>

// args[0] is "loads". Reads the building with `load` ("-" for standard
// input), calculates it as the window does and returns what goes to
// standard output (nothing for --xlsx and --for, which write their file). Throws
// TUserError: InputRefused for a command line that cannot be understood, a
// refused file or setting, an existing OUT without --force; CalculationFailed
// when the calculation or writing stops.
std::string RunLoadsCommand(const std::vector<std::string>& args,
                            const std::function<TBuilding(const std::string&)>& load);
