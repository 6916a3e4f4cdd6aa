#include "cli/LoadsCommand.h"

#include "cli/Calculated.h"
#include "engine/NumberText.h"
#include "engine/StoreyLoads.h"
#include "engine/UserError.h"
#include "export/StoreyLoadFiles.h"
#include "report/StoreyLoadTexts.h"

#include <filesystem>
#include <optional>

namespace {

enum class TLoadsOutput { Csv, Json, Combinations, Workbook };

[[noreturn]] void Refuse(const std::string& message) {
    throw TUserError(TUserErrorKind::InputRefused, "tavorel-cli loads: " + message);
}

void RefuseIfFault(const std::optional<std::string>& fault, const std::string& flag) {
    if (fault)
        Refuse(flag + ": " + *fault);
}

// "X,Y" in metres, with the point.
TPlanPoint ReadCentre(const std::string& text) {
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

struct TLoadsRequest {
    std::string File;
    TLoadsOutput Output = TLoadsOutput::Csv;
    std::string Out;
    bool Force = false;
    bool X1AlongY = false;
    std::optional<std::string> StoryNames, RoofName, Diaphragm;
    std::optional<TPlanPoint> Centre;
};

TLoadsRequest ParseArguments(const std::vector<std::string>& args) {
    TLoadsRequest request;
    std::optional<std::string> outputFlag;
    auto chooseOutput = [&](const std::string& flag, TLoadsOutput output) {
        if (outputFlag)
            Refuse(flag + " and " + *outputFlag + " cannot go together: choose one output");
        outputFlag = flag;
        request.Output = output;
    };
    bool haveFile = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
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
    if (request.Force && request.Output != TLoadsOutput::Workbook)
        Refuse("--force goes with --xlsx only");
    return request;
}

void RefuseToReplace(const std::string& out) {
    Refuse("\"" + out + "\" already exists; add --force to replace it");
}

} // namespace

std::string RunLoadsCommand(const std::vector<std::string>& args,
                            const std::function<TBuilding(const std::string&)>& load) {
    const TLoadsRequest request = ParseArguments(args);
    std::error_code ec;
    if (request.Output == TLoadsOutput::Workbook && !request.Force &&
        std::filesystem::exists(std::filesystem::symlink_status(request.Out, ec)))
        RefuseToReplace(request.Out);

    const TCalculated c(load(request.File));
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
    TStoreyLoads loads;
    try {
        loads = BuildStoreyLoads(c.Calculation.Results, settings);
    } catch (const TUserError& e) {
        // Only a clash of the names given can remain: the rest was checked.
        if (e.Kind() == TUserErrorKind::InputRefused)
            Refuse(e.what());
        throw;
    }

    switch (request.Output) {
    case TLoadsOutput::Csv:
        return StoreyLoadsCsv(loads);
    case TLoadsOutput::Json:
        return StoreyLoadsJson(loads, settings);
    case TLoadsOutput::Combinations:
        return CombinationsCsv(loads);
    case TLoadsOutput::Workbook:
        if (!WriteStoreyLoadsWorkbook(request.Out, loads, request.Force))
            RefuseToReplace(request.Out); // appeared while calculating
        return {};
    }
    return {};
}
