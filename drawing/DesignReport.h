#pragma once
// The design report: the calculation as an engineer submits it, an A4 PDF
// with a title block, the inputs, the method step by step with the values it
// produced, the applicability checks, the result tables and the drawings.
// What it says is built Qt-free (report/DesignReportContent); its pages are
// laid out and painted here (drawing/DesignReportPages).
//
// The interface is Qt-free, so that the command-line tool can make the report
// without a display; the drawing itself uses Qt's PDF writer, and the load
// diagrams and the comfort chart are the very drawings the windows show.

#include "engine/Calculation.h"
#include "engine/ProjectInfo.h"
#include "engine/StoreyLoads.h"
#include "engine/WindTunnel.h"

#include <optional>
#include <string>

struct TDesignReportSource {
    // A completed calculation: the report is made from it alone, its inputs,
    // results and Check log, the building file and whether the inputs were
    // those of the file.
    const TCalculation* Calculation = nullptr;
    std::optional<TProjectInfo> Project; // the title block
    std::string Date;                    // the report's date as printed, e.g. "2026-12-17"
    std::string ProgramVersion;          // "0.1.0"
    // The combination factors the building's storey loads are exported with.
    TCombinationFactors CombinationFactors = Table21Factors;
    // A wind tunnel check made from the same calculation, for the report's
    // section on it; none for a report without one.
    const TTunnelCheck* TunnelCheck = nullptr;
};

struct TDesignReportWritten {
    int Pages = 0;
    // For the user, when some character of the report has no glyph in any
    // font and prints as an empty box: which ones. Empty otherwise.
    std::string Warning;
};

// Writes the report to `path`, whole or not at all (an existing file is
// replaced only once the new one is complete), in the shipped fonts
// (drawing/ReportFonts.h).
// Throws TUserError with a message for the user when the file cannot be
// written or the results cannot be shown. Needs the process's
// QGuiApplication: the window's, or the one the module's entry makes for the
// command-line tool (drawing/DesignReportModule.h).
TDesignReportWritten WriteDesignReportPdf(const TDesignReportSource& source,
                                          const std::string& path);
