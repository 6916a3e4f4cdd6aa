/*
 * Turns the arguments into one TLoadsRequest, then into either text for the caller to print or a
 * written file. Whatever can be refused from the command line or the file system alone is refused
 * before the building is loaded and calculated. The settings are layered: the building file's own,
 * then the flags, then the points file. Storey loads are built from the final settings, tunnel
 * patterns are added to them, and a single switch hands the result to the chosen writer.
 */
#include "cli/LoadsCommand.h"

#include "cli/Calculated.h"
#include "cli/TunnelCommand.h"
#include "engine/NumberText.h"
#include "engine/StoreyLoads.h"
#include "engine/UserError.h"
#include "export/AnalysisImportFiles.h"
#include "export/AnalysisProgramFile.h"
#include "export/StoreyLoadFiles.h"
#include "platform/Files.h"
#include "report/StoreyLoadTexts.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace {

enum class TLoadsOutput { Csv, Json, Combinations, Workbook, Program };

// A points file is a few lines per level; anything far larger is no such file.
constexpr std::uintmax_t MaxPointsFileBytes = 1 << 20;

// Never returns, so callers may use a value right after testing it, as with *program in the --for
// branch.
[[noreturn]] void Refuse(const std::string& message) {
    throw TUserError(TUserErrorKind::InputRefused, "tavorel-cli loads: " + message);
}

void RefuseIfFault(const std::optional<std::string>& fault, const std::string& flag) {
    if (fault)
        Refuse(flag + ": " + *fault);
}

// "X,Y" in metres, with the point.
TPlanPoint ReadCentre(const std::string& text) {
    // "12.5,-3" splits at index 4 into "12.5" and "-3". A second comma is refused, so "12,5,-3"
    // with decimal commas is not misread. The npos test stands first so that the substr calls get
    // a real position.
    const std::size_t comma = text.find(',');
    TPlanPoint p;
    if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos ||
        !TryTextToFloat(text.substr(0, comma), CliPoint, p.X) ||
        !TryTextToFloat(text.substr(comma + 1), CliPoint, p.Y))
        Refuse("--centre: expected X,Y in metres with the point, as 12.5,-3; found \"" + text +
               "\"");
    RefuseIfFault(PlanCoordinateFault(p.X), "--centre X");
    RefuseIfFault(PlanCoordinateFault(p.Y), "--centre Y");
    return p;
}

// An empty optional means the flag was not given, which lets the building file's own setting
// stand.
struct TLoadsRequest {
    std::string File;
    TLoadsOutput Output = TLoadsOutput::Csv;
    // Set only by --xlsx and --for, the two outputs that write a file.
    std::string Out;
    bool Force = false;
    // The flag can only switch this on: false leaves the building file's value as it is.
    bool X1AlongY = false;
    std::optional<std::string> StoryNames, RoofName, Diaphragm;
    std::optional<TPlanPoint> Centre;
    TAnalysisProgram Program = TAnalysisProgram::Etabs;
    std::optional<std::string> PointsFile;
    std::optional<TTunnelFiles> Tunnel; // --tunnel, --removal, --beyond-scope
};

std::string ReadPointsFile(const std::string& file) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(PathFromUtf8(file), ec);
    std::ifstream in(PathFromUtf8(file), std::ios::binary);
    // The error code is tested before the size: a failed file_size returns the largest uintmax_t,
    // which would otherwise be reported as a file over the limit.
    if (ec || !in)
        Refuse("--points: cannot read \"" + file + "\"");
    if (size > MaxPointsFileBytes)
        Refuse("--points: \"" + file + "\" is larger than 1 MB; expected a line per level");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TLoadsRequest ParseArguments(const std::vector<std::string>& args) {
    TLoadsRequest request;
    std::optional<std::string> outputFlag;
    // Remembers the flag itself, not just the output, so a second choice is refused even when it
    // repeats the first or names the default, as in "--csv --csv".
    auto chooseOutput = [&](const std::string& flag, TLoadsOutput output) {
        if (outputFlag)
            Refuse(flag + " and " + *outputFlag + " cannot go together: choose one output");
        outputFlag = flag;
        request.Output = output;
    };
    bool haveFile = false;
    TTunnelFiles tunnel;
    tunnel.LoadsFlag = "--tunnel";
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves i onto the value, so the loop does not read it again as an option. The value is
        // taken as it stands, even if it begins with a dash.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size())
                Refuse(arg + ": a value must follow");
            return args[++i];
        };
        if (arg == "--csv") {
            chooseOutput(arg, TLoadsOutput::Csv);
        } else if (arg == "--json") {
            chooseOutput(arg, TLoadsOutput::Json);
        } else if (arg == "--combinations") {
            chooseOutput(arg, TLoadsOutput::Combinations);
        } else if (arg == "--xlsx") {
            chooseOutput(arg, TLoadsOutput::Workbook);
            request.Out = value();
        } else if (arg == "--for") {
            // Takes two arguments: in "--for midas OUT", i moves from the flag to the key and then
            // to OUT. The key is a reference into args, so it stays valid when i moves on.
            chooseOutput(arg, TLoadsOutput::Program);
            const std::string& key = value();
            const std::optional<TAnalysisProgram> program = AnalysisProgramOfKey(key);
            if (!program)
                Refuse(
                    "--for: expected etabs, etabs-text, sap2000, sap2000-text or midas; found \"" +
                    key + "\"");
            request.Program = *program;
            if (i + 1 >= args.size())
                Refuse("--for " + key + ": the output file must follow");
            request.Out = args[++i];
        } else if (arg == "--points") {
            request.PointsFile = value();
        } else if (arg == "--tunnel") {
            tunnel.Loads = value();
        } else if (arg == "--removal") {
            tunnel.Removal = value();
        } else if (arg == "--beyond-scope") {
            tunnel.DeclaredBeyondScope = true;
        } else if (arg == "--force") {
            request.Force = true;
        } else if (arg == "--x1-along-y") {
            request.X1AlongY = true;
        } else if (arg == "--story-names") {
            request.StoryNames = value();
            RefuseIfFault(StoryNamePatternFault(*request.StoryNames), arg);
        } else if (arg == "--roof-name") {
            request.RoofName = value();
            RefuseIfFault(RoofNameFault(*request.RoofName), arg);
        } else if (arg == "--diaphragm") {
            request.Diaphragm = value();
            RefuseIfFault(DiaphragmNameFault(*request.Diaphragm), arg);
        } else if (arg == "--centre") {
            request.Centre = ReadCentre(value());
        } else if (arg.size() > 1 && arg[0] == '-') {
            Refuse("unknown option \"" + arg + "\"; see tavorel-cli --help");
        } else if (haveFile) {
            Refuse("one building file only, found \"" + request.File + "\" and \"" + arg + "\"");
        } else {
            request.File = arg;
            haveFile = true;
        }
    }
    if (!haveFile)
        Refuse("no building file; see tavorel-cli --help");
    // These checks wait until the loop has ended because flags may come in any order: --removal
    // may stand before --tunnel, and --force before --xlsx.
    if (!tunnel.Loads.empty())
        request.Tunnel = tunnel;
    else if (tunnel.Removal || tunnel.DeclaredBeyondScope)
        Refuse("--removal and --beyond-scope go with --tunnel TUNNEL.csv only");
    if (request.Force && request.Output != TLoadsOutput::Workbook &&
        request.Output != TLoadsOutput::Program)
        Refuse("--force goes with --xlsx or --for only");
    return request;
}

void RefuseToReplace(const std::string& out) {
    Refuse("\"" + out + "\" already exists; add --force to replace it");
}

} // namespace

std::string RunLoadsCommand(const std::vector<std::string>& args,
                            const std::function<TBuilding(const std::string&)>& load) {
    const TLoadsRequest request = ParseArguments(args);
    const bool writesFile =
        request.Output == TLoadsOutput::Workbook || request.Output == TLoadsOutput::Program;
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is gone still counts as an
    // existing output.
    if (writesFile && !request.Force &&
        std::filesystem::exists(std::filesystem::symlink_status(PathFromUtf8(request.Out), ec)))
        RefuseToReplace(request.Out);
    // Read before the building so that an unreadable file is refused early, but parsed only later,
    // since parsing needs the storey count.
    const std::optional<std::string> pointsText =
        request.PointsFile ? std::optional(ReadPointsFile(*request.PointsFile)) : std::nullopt;

    const TCalculated c(load(request.File));
    // A copy: the flags below change the settings of this run and leave c.Building untouched.
    TStoreyLoadSettings settings = c.Building.StoreyLoads.value_or(TStoreyLoadSettings{});
    if (request.X1AlongY)
        settings.X1AlongY = true;
    if (request.StoryNames)
        settings.StoryNames = *request.StoryNames;
    if (request.RoofName)
        settings.RoofName = *request.RoofName;
    if (request.Diaphragm)
        settings.Diaphragm = *request.Diaphragm;
    if (request.Centre) {
        settings.Centre = *request.Centre;
        settings.LevelCentres.clear(); // one point for every level
    }
    // Comes after the flags because the parser and the merge both start from the settings as the
    // flags left them.
    if (pointsText) {
        try {
            settings =
                WithLevelPoints(settings, ParseLevelPoints(*pointsText, settings,
                                                           c.Calculation.StoreyCount(), CliPoint));
        } catch (const TUserError& e) {
            Refuse("--points " + *request.PointsFile + ": " + e.what());
        }
    }
    TStoreyLoads loads;
    try {
        loads = BuildStoreyLoads(c.Calculation.Results, settings);
    } catch (const TUserError& e) {
        // Only a clash of the names given can remain: the rest was checked.
        if (e.Kind() == TUserErrorKind::InputRefused)
            Refuse(e.what());
        throw;
    }
    // Called without --tunnel too, with an empty request. It needs the final X1AlongY, which the
    // check and the added patterns must share, and it precedes the switch so that every output
    // includes the tunnel patterns.
    if (const std::optional<TTunnelCheck> tunnel =
            CommandTunnelCheck("loads", c, request.Tunnel, settings.X1AlongY))
        loads = WithTunnelPatterns(loads, *tunnel, settings.X1AlongY);

    switch (request.Output) {
    case TLoadsOutput::Csv:
        return StoreyLoadsCsv(loads);
    case TLoadsOutput::Json:
        return StoreyLoadsJson(loads, settings);
    case TLoadsOutput::Combinations:
        return CombinationsCsv(loads);
    case TLoadsOutput::Workbook:
        if (!WriteStoreyLoadsWorkbook(PathFromUtf8(request.Out), loads, request.Force))
            RefuseToReplace(request.Out); // appeared while calculating
        return {};
    case TLoadsOutput::Program: {
        bool written = false;
        try {
            written = WriteAnalysisImportFile(PathFromUtf8(request.Out), request.Program, loads,
                                              request.Force);
        } catch (const TUserError& e) {
            // What the program cannot take (a shared diaphragm, a level without a node).
            if (e.Kind() == TUserErrorKind::InputRefused)
                Refuse(std::string("--for ") + AnalysisProgramName(request.Program) + ": " +
                       e.what());
            // Other kinds pass on unchanged, so a failure to write is not reported as refused
            // input.
            throw;
        }
        if (!written)
            RefuseToReplace(request.Out); // appeared while calculating
        return {};
    }
    }
    // Each case above returns, so only a value outside the enumerators would get here.
    return {};
}
