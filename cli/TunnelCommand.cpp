/*
 * Checks wind tunnel loads against a building's calculated results and prints the outcome as text
 * or JSON. RunTunnelCommand reads its arguments, calculates the building and calls
 * CommandTunnelCheck, which takes the loads from the given files or else from the building itself.
 * A command with other arguments of its own can call TakeTunnelFlags first, which removes the
 * tunnel flags from them, and pass the result to the same check. Refused input is thrown again on
 * the way up with the flag, file or command put in front.
 */
#include "cli/TunnelCommand.h"

#include "engine/UserError.h"
#include "engine/WindTunnelFile.h"
#include "platform/Files.h"
#include "report/StoreyLoadTexts.h"
#include "report/WindTunnelTexts.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>

using OrderedJson = nlohmann::ordered_json;

namespace {

// A tunnel file is a line per case and level: a thousand cases of two
// hundred levels stay well below this.
constexpr std::uintmax_t MaxTunnelFileBytes = 32u << 20;

// RunTunnelCommand dereferences its optionals right after the tests that call this, so it must not
// return.
[[noreturn]] void Refuse(const std::string& message) {
    throw TUserError(TUserErrorKind::InputRefused, "tavorel-cli tunnel: " + message);
}

// A file's loads as it gives them, in the analysis model's axes.
TTunnelLoads ReadTunnelFile(const std::string& flag, const std::string& file, int storeyCount) {
    std::error_code ec;
    // With ec passed, a missing file sets the error code instead of throwing, and both ways of
    // failing share one message below.
    const std::uintmax_t size = std::filesystem::file_size(PathFromUtf8(file), ec);
    std::ifstream in(PathFromUtf8(file), std::ios::binary);
    if (ec || !in)
        throw TUserError(TUserErrorKind::InputRefused, flag + ": cannot read \"" + file + "\"");
    // Tested before the text is read, so an oversized file never fills memory. Exactly 32 *
    // 1048576 = 33554432 bytes still pass.
    if (size > MaxTunnelFileBytes)
        throw TUserError(TUserErrorKind::InputRefused,
                         flag + ": \"" + file + "\" is larger than 32 MB");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    try {
        return ParseTunnelLoads(text, storeyCount, CliPoint, false);
    } catch (const TUserError& e) {
        throw TUserError(TUserErrorKind::InputRefused, flag + " " + file + ": " + e.what());
    }
}

// These texts are part of the JSON output, so changing one changes the format for its readers. The
// switch has no default, which lets a compiler warn about a rule without a case; such a rule would
// come out as the last text.
const char* RuleKey(TTunnelRule rule) {
    switch (rule) {
    case TTunnelRule::StandardMethod:
        return "standardMethod";
    case TTunnelRule::Relaxed:
        return "relaxed";
    case TTunnelRule::BeyondScope:
        return "beyondScope";
    case TTunnelRule::BeyondScopeWithoutRemoval:
        break;
    }
    return "beyondScopeWithoutRemoval";
}

OrderedJson ActionsJson(const std::array<double, 3>& a) {
    return {{"x1", a[0]}, {"x2", a[1]}, {"torsion", a[2]}};
}

std::string CheckJson(const TTunnelCheck& check, const TStoreyProfile& profile) {
    // The ordered JSON type keeps keys as they are inserted, so the order of the statements here
    // is the order in the output.
    OrderedJson doc;
    doc["format"] = "tavorel-tunnel-check";
    doc["version"] = 1;
    doc["units"] = {{"force", ForceUnit}, {"moment", MomentUnit}};
    doc["rule"] = RuleKey(check.Rule);
    doc["ruleText"] = TunnelRuleText(check);
    doc["beyondScopeReasons"] = check.BeyondScopeReasons;
    doc["declaredBeyondScope"] = check.DeclaredBeyondScope;
    OrderedJson components = OrderedJson::array();
    for (TTunnelComponent component : AllTunnelComponents) {
        const TTunnelComponentCheck& c = check.Component(component);
        OrderedJson j = {{"axis", TunnelComponentName(component)},
                         {"tunnel", c.Tunnel},
                         {"tunnelCase", c.TunnelCase},
                         {"standardMethod", c.StandardMethod},
                         {"standardFraction", c.StandardFraction}};
        // Without a removal result the three keys are still written, as null, so each component
        // has the same set of keys.
        j["removal"] = c.Removal ? OrderedJson(*c.Removal) : OrderedJson(nullptr);
        j["removalCase"] = c.Removal ? OrderedJson(c.RemovalCase) : OrderedJson(nullptr);
        j["removalFraction"] = c.Removal ? OrderedJson(c.RemovalFraction) : OrderedJson(nullptr);
        j["floor"] = c.Floor;
        j["governedBy"] = c.Governing == TFloorSource::Removal ? "removal" : "standardMethod";
        j["factor"] = c.Factor;
        components.push_back(std::move(j));
    }
    doc["components"] = std::move(components);
    OrderedJson cases = OrderedJson::array();
    // Adopted and Tested.Cases are read with one index: entry i of both must be the same case.
    for (std::size_t i = 0; i < check.Adopted.size(); ++i) {
        const TTunnelCase& adopted = check.Adopted[i];
        const auto shears = TunnelBaseShears(adopted, check.StoreyCount);
        cases.push_back(
            {{"name", adopted.Name},
             {"testedBaseMoments",
              ActionsJson(TunnelBaseActions(check.Tested.Cases[i], profile, check.StoreyCount))},
             {"adoptedBaseMoments",
              ActionsJson(TunnelBaseActions(adopted, profile, check.StoreyCount))},
             {"adoptedBaseShears", {{"x1", shears[0]}, {"x2", shears[1]}}}});
    }
    doc["cases"] = std::move(cases);
    doc["readings"] = WindTunnelReadings();
    return doc.dump(2) + "\n";
}

} // namespace

// Files given on the command line take precedence over loads stored in the building, and the two
// are not mixed. Returns nothing when there are neither, which is not an error here;
// RunTunnelCommand makes it one.
std::optional<TTunnelCheck> CommandTunnelCheck(const std::string& command, const TCalculated& c,
                                               const std::optional<TTunnelFiles>& files,
                                               bool x1AlongY) {
    const TDesignResults& results = c.Calculation.Results;
    const int n = results.Input.StoreyCount;
    // Stays empty for files, since ReadTunnelFile already names flag and file in its messages.
    std::string source; // what a refusal of the check names
    TTunnelInput input;
    try {
        if (files) {
            input.Z = TunnelLevels(results);
            input.Tested = ReadTunnelFile(files->LoadsFlag, files->Loads, n);
            if (files->Removal)
                input.Removal = ReadTunnelFile("--removal", *files->Removal, n);
            input.DeclaredBeyondScope = files->DeclaredBeyondScope;
        } else if (c.Building.WindTunnel) {
            input = *c.Building.WindTunnel;
            source = "windTunnel: ";
        } else {
            return std::nullopt;
        }
        return CheckTunnelInput(results, input, x1AlongY, CliPoint);
    } catch (const TUserError& e) {
        // Only refused input gets the prefix; an error of another kind goes on unchanged, with its
        // kind intact.
        if (e.Kind() != TUserErrorKind::InputRefused)
            throw;
        throw TUserError(TUserErrorKind::InputRefused,
                         "tavorel-cli " + command + ": " + source + e.what());
    }
}

// False for a building without storey loads.
bool BuildingX1AlongY(const TBuilding& building) {
    return building.StoreyLoads && building.StoreyLoads->X1AlongY;
}

// Takes the tunnel flags out of args and leaves the rest in their order for the command's own
// parser. The result is empty when no loads file was named.
std::optional<TTunnelFiles> TakeTunnelFlags(std::vector<std::string>& args) {
    TTunnelFiles files;
    files.LoadsFlag = "--tunnel";
    std::vector<std::string> rest;
    const std::string command = args.empty() ? std::string() : args[0];
    auto refuse = [&](const std::string& message) {
        throw TUserError(TUserErrorKind::InputRefused, "tavorel-cli " + command + ": " + message);
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Position 0 holds the command's name and is always kept.
        if (i > 0 && (arg == "--tunnel" || arg == "--removal")) {
            // Whatever follows is taken as the file, even if it looks like a flag. When a flag is
            // repeated, the last file wins.
            if (i + 1 >= args.size())
                refuse(arg + ": a file must follow");
            (arg == "--tunnel" ? files.Loads : files.Removal.emplace()) = args[++i];
        } else if (i > 0 && arg == "--beyond-scope") {
            files.DeclaredBeyondScope = true;
        } else {
            rest.push_back(arg);
        }
    }
    args = std::move(rest);
    if (files.Loads.empty()) {
        // Both flags only qualify a loads file, so alone they are refused rather than silently
        // dropped.
        if (files.Removal || files.DeclaredBeyondScope)
            refuse("--removal and --beyond-scope go with --tunnel TUNNEL.csv only");
        return std::nullopt;
    }
    return files;
}

std::string RunTunnelCommand(const std::vector<std::string>& args,
                             const std::function<TBuilding(const std::string&)>& load) {
    std::optional<std::string> file, loads;
    TTunnelFiles files;
    bool json = false, x1AlongY = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves i on to the value, so the loop does not read it again as an argument. arg stays
        // bound to the flag, which the message needs.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size())
                Refuse(arg + ": a file must follow");
            return args[++i];
        };
        if (arg == "--loads")
            loads = value();
        else if (arg == "--removal")
            files.Removal = value();
        else if (arg == "--beyond-scope")
            files.DeclaredBeyondScope = true;
        else if (arg == "--x1-along-y")
            x1AlongY = true;
        else if (arg == "--json")
            json = true;
        else if (arg.size() > 1 && arg[0] == '-')
            Refuse("unknown option \"" + arg + "\"; see tavorel-cli --help");
        else if (file)
            Refuse("one building file only, found \"" + *file + "\" and \"" + arg + "\"");
        else
            file = arg;
    }
    if (!file)
        Refuse("no building file; see tavorel-cli --help");
    if (!loads && (files.Removal || files.DeclaredBeyondScope))
        Refuse("--removal and --beyond-scope go with --loads TUNNEL.csv only");
    // Left empty without --loads, which sends CommandTunnelCheck to the loads in the building.
    std::optional<TTunnelFiles> given;
    if (loads) {
        files.Loads = *loads;
        given = files;
    }
    // Loading and calculating wait until the arguments have passed.
    const TCalculated c(load(*file));
    // The flag can switch the axes on but not off: a building that sets them keeps them.
    const std::optional<TTunnelCheck> check =
        CommandTunnelCheck("tunnel", c, given, x1AlongY || BuildingX1AlongY(c.Building));
    if (!check)
        Refuse("no wind tunnel loads: add --loads TUNNEL.csv");
    const TStoreyProfile& profile = c.Calculation.Results.Profile;
    return json ? CheckJson(*check, profile) : TunnelCheckText(*check, profile, CliPoint);
}
