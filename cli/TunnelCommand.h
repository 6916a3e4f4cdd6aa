#pragma once
// `tavorel-cli tunnel FILE --loads TUNNEL.csv [--removal REMOVAL.csv]`: wind
// tunnel storey loads held against the Code's minimum (§6.4) and the loads
// adopted from them, as text (the default) or JSON. The same files go to
// `loads` and `design-report` with --tunnel, so that the adopted cases reach
// the analysis model and the report.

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

// Reads the files for the building of `c` (levels as its storey grid names
// them; Fx and Fy along X1 and X2, swapped with `x1AlongY`) and checks them.
// Throws TUserError (input refused) "<flag> FILE: line L: ..." for a file
// that cannot be read or is refused.
TTunnelCheck CheckTunnelFiles(const TCalculated& c, const TTunnelFiles& files, bool x1AlongY);

// Takes --tunnel FILE, --removal FILE and --beyond-scope out of `args` (a
// command's arguments, args[0] the command): the tunnel files, or none
// without --tunnel. Throws TUserError (input refused) for a flag without its
// file, or --removal or --beyond-scope without --tunnel.
std::optional<TTunnelFiles> TakeTunnelFlags(std::vector<std::string>& args);

// The check of `files` for the building of `c`, its x1AlongY from the
// building's storey-load settings; refusals carry "tavorel-cli COMMAND: ".
TTunnelCheck CheckTunnelFilesFor(const std::string& command, const TCalculated& c,
                                 const TTunnelFiles& files);

// args[0] is "tunnel". Returns what goes to standard output. Throws TUserError.
std::string RunTunnelCommand(const std::vector<std::string>& args,
                             const std::function<TBuilding(const std::string&)>& load);
