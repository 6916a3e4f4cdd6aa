#pragma once
// The design report: the calculation as an engineer submits it, an A4 PDF
// with a title block, the inputs, the method step by step with the values it
// produced, the applicability checks, the result tables and the drawings.
// Every page is headed with the project, the building file and the date and
// numbered "Page i of n"; long tables repeat their header rows on each page.
//
// The interface is Qt-free, so that the command-line tool can make the report
// without a display; the drawing itself uses Qt's PDF writer, and the load
// diagrams and the comfort chart are the very drawings the windows show.

#include "buildingfile/BuildingFile.h"
#include "engine/CalculationPorts.h"
#include "engine/CheckLogLines.h"
#include "engine/TDesignResults.h"
#include "report/ResultTexts.h"

#include <optional>
#include <string>
#include <vector>

struct TDesignReportSource {
    // A completed calculation of the current inputs, and the storey grid's
    // texts it was made from (the tables copy the grid's columns as typed).
    const TDesignResults* Results = nullptr;
    const IInputWindow* StoreyGrid = nullptr;
    TListTexts Lists;       // the list boxes' texts of that calculation
    std::string CornerType; // "No", "Cut-outs" or "Rounded"
    std::vector<TCheckLogLine> CheckLog;
    std::optional<TProjectInfo> Project;
    std::string BuildingFileName; // shown in the page header; empty for an unsaved building
    std::string Date;             // the report's date as printed, e.g. "2026-12-17"
    std::string ProgramVersion;   // "0.1.0"
    char DecimalSeparator = '.';
};

// Writes the report to `path`, whole or not at all (an existing file is
// replaced only once the new one is complete). Returns the number of pages.
// Throws TUserError with a message for the user when the file cannot be
// written or the results cannot be shown. Needs a QGuiApplication; when the
// process has none (the command-line tool), one on the offscreen platform is
// made for the rest of the process.
int WriteDesignReportPdf(const TDesignReportSource& source, const std::string& path);

// The page header's left-hand text: project and building from the title
// block, else the building file's name, else "New building".
std::string DesignReportHeaderTitle(const TDesignReportSource& source);
