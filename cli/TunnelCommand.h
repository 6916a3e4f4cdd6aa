#pragma once
// `tavorel-cli tunnel FILE --loads TUNNEL.csv [--removal REMOVAL.csv]`: wind
// tunnel storey loads held against the Code's minimum (§6.4) and the loads
// adopted from them, as text (the default) or JSON. The same files go to
// `loads` and `design-report` with --tunnel, so that the adopted cases reach
// the analysis model and the report. Without the files, each command takes
// the building file's own wind tunnel loads ("windTunnel"), as the window
// does after opening it.

#include "buildingfile/BuildingFile.h"
#include "cli/Calculated.h"
#include "engine/WindTunnel.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The tunnel files a command was given.
struct TTunnelFiles {
    std::string Loads;                  // the tunnel's loads
    std::string LoadsFlag = "--loads";  // what the command calls them: --loads or --tunnel
    std::optional<std::string> Removal; // --removal
    bool DeclaredBeyondScope = false;   // --beyond-scope
};

// Takes --tunnel FILE, --removal FILE and --beyond-scope out of `args` (a
// command's arguments, args[0] the command): the tunnel files, or none
// without --tunnel. Throws TUserError (input refused) for a flag without its
// file, or --removal or --beyond-scope without --tunnel.
std::optional<TTunnelFiles> TakeTunnelFlags(std::vector<std::string>& args);

// The check a command makes for the building of `c`: of the tunnel files
// given (levels as its storey grid names them, Fx and Fy in the analysis
// model's axes), else of the building file's own wind tunnel loads, else
// none. `x1AlongY` as the storey loads are built with. Throws TUserError
// (input refused, with "tavorel-cli COMMAND: ") naming the flag, file and
// line of a file that cannot be read, or "windTunnel" when the building's own
// loads cannot be used (given for other levels); as CheckTunnelInput.
std::optional<TTunnelCheck> CommandTunnelCheck(const std::string& command, const TCalculated& c,
                                               const std::optional<TTunnelFiles>& files,
                                               bool x1AlongY);

// Whether the building's storey-load settings put X1 along global Y.
bool BuildingX1AlongY(const TBuilding& building);

// args[0] is "tunnel". Returns what goes to standard output. Throws TUserError.
std::string RunTunnelCommand(const std::vector<std::string>& args,
                             const std::function<TBuilding(const std::string&)>& load);
