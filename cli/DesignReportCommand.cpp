#include "cli/DesignReportCommand.h"

#include "cli/Today.h"
#include "drawing/DesignReportModule.h"
#include "engine/NumberText.h"
#include "engine/UserError.h"
#include "platform/Files.h"
#include "platform/Module.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#ifndef TAVOREL_VERSION
#define TAVOREL_VERSION "0"
#endif
#ifndef TAVOREL_DESIGN_REPORT_MODULE
#error "the build defines where the design report module lies"
#endif

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const std::string& message) {
    throw TUserError(TUserErrorKind::CalculationFailed, "tavorel-cli design-report: " + message);
}

std::string Number(int n) {
    return FormatFixed(static_cast<double>(n), 0, CliPoint);
}

// The module's entry, loaded once from the one place the build puts it,
// relative to the tool's own folder; never from a path the environment sets.
// A module of another ABI is named, not called.
TDesignReportEntry LoadDesignReportModule() {
    static TDesignReportEntry entry = nullptr;
    if (entry)
        return entry;
    const fs::path tool = ProgramFile();
    if (tool.empty())
        Fail("cannot find the program's own folder");
    const fs::path path =
        (tool.parent_path() / PathFromUtf8(TAVOREL_DESIGN_REPORT_MODULE)).lexically_normal();
    std::error_code ec;
    if (!fs::exists(path, ec))
        Fail("the design report module " + Utf8FromPath(path) +
             " is missing; install tavorel-cli again");
    std::string why;
    void* module = LoadModule(path, why);
    if (!module)
        Fail("cannot load the design report module: " + why);
    const auto abi =
        reinterpret_cast<TDesignReportAbiEntry>(ModuleFunction(module, DesignReportAbiName));
    const auto write =
        reinterpret_cast<TDesignReportEntry>(ModuleFunction(module, DesignReportEntryName));
    const int version = abi ? abi() : 0;
    std::string fault;
    if (!abi || version != DesignReportModuleAbi)
        fault = " is of another version (" +
                (abi ? "ABI " + Number(version) : std::string("no ABI version")) +
                ", this tool needs ABI " + Number(DesignReportModuleAbi) + ")";
    else if (!write)
        fault = " has no design report";
    if (!fault.empty()) {
        UnloadModule(module);
        Fail("the design report module " + Utf8FromPath(path) + fault +
             "; install tavorel-cli again");
    }
    entry = write;
    return entry;
}

} // namespace

void WriteCliDesignReport(const TCalculated& c, const std::string& out,
                          const TTunnelCheck* tunnel) {
    TDesignReportSource source;
    source.Calculation = &c.Calculation;
    source.Project = c.Building.Project;
    source.Date = Today();
    source.ProgramVersion = TAVOREL_VERSION;
    if (c.Building.StoreyLoads)
        source.CombinationFactors = c.Building.StoreyLoads->Factors;
    source.TunnelCheck = tunnel;

    const TDesignReportEntry write = LoadDesignReportModule();
    char message[1024] = {};
    // The inputs were read and calculated: what remains to fail is the
    // drawing or the output file.
    if (write(&source, out.c_str(), message, sizeof message) <= 0)
        throw TUserError(TUserErrorKind::CalculationFailed, message);
    // The report is written all the same: a character it could not print
    // is named, and the exit status stays that of success.
    if (message[0] != '\0')
        std::fputs(("tavorel-cli design-report: warning: " + std::string(message) + "\n").c_str(),
                   stderr);
}
