#include "cli/DesignReportCommand.h"

#include "drawing/DesignReportModule.h"
#include "engine/UserError.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include <dlfcn.h>

#ifndef TAVOREL_VERSION
#define TAVOREL_VERSION "0"
#endif

namespace fs = std::filesystem;

namespace {

// Today's date as the page header prints it, "2026-12-17".
std::string Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// The module's entry, loaded once: beside the tool (a build folder), else in
// the tool's library folder (an installed tool). Only those two places: the
// module is never searched for on a path the environment sets.
TDesignReportEntry LoadDesignReportModule() {
    static TDesignReportEntry entry = nullptr;
    if (entry)
        return entry;
    std::error_code ec;
    const fs::path tool = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        throw TUserError(TUserErrorKind::CalculationFailed,
                         "tavorel-cli design-report: cannot find the program's own folder: " +
                             ec.message());
    const fs::path candidates[] = {
        tool.parent_path() / DesignReportModuleName,
        (tool.parent_path() / DesignReportModuleFolder / DesignReportModuleName).lexically_normal(),
    };
    std::string reasons;
    for (const fs::path& candidate : candidates) {
        if (!fs::exists(candidate, ec))
            continue;
        void* module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            reasons += std::string("; ") + dlerror();
            continue;
        }
        entry = reinterpret_cast<TDesignReportEntry>(dlsym(module, DesignReportEntryName));
        if (entry)
            return entry;
        reasons += "; " + candidate.string() + " has no design report";
    }
    throw TUserError(TUserErrorKind::CalculationFailed,
                     "tavorel-cli design-report: the design report module is missing (looked for " +
                         candidates[0].string() + " and " + candidates[1].string() + ")" + reasons);
}

} // namespace

void WriteCliDesignReport(const TCalculated& c, const std::string& fileName,
                          const std::string& out) {
    TDesignReportSource source;
    source.Results = &c.Results;
    source.StoreyGrid = &c.Window;
    source.Lists = c.Lists();
    source.CornerType = c.Building.CornerType;
    source.CheckLog = c.Log.Lines();
    source.Project = c.Building.Project;
    source.BuildingFileName =
        fileName == "-" ? std::string() : fs::path(fileName).filename().string();
    source.Date = Today();
    source.ProgramVersion = TAVOREL_VERSION;
    source.DecimalSeparator = CliPoint;

    const TDesignReportEntry write = LoadDesignReportModule();
    char message[1024] = {};
    int refused = 0;
    if (write(&source, out.c_str(), message, sizeof message, &refused) <= 0)
        throw TUserError(refused ? TUserErrorKind::InputRefused : TUserErrorKind::CalculationFailed,
                         message);
}
