#pragma once
// The design report as a module the command-line tool loads only when it
// makes a report, so that its other commands start without loading Qt.
// Plain C linkage: the tool and the module share this header and one build.

#include "drawing/DesignReport.h"

#include <cstddef>

// The module's file name, looked for beside the tool and in its library folder.
constexpr const char* DesignReportModuleName = "libtavorel-design-report.so";
constexpr const char* DesignReportModuleFolder = "../lib/tavorel"; // from the tool's folder
constexpr const char* DesignReportEntryName = "TavorelWriteDesignReport";

// What WriteDesignReportPdf returns: the page count (> 0), or 0 with the
// message in `message` (NUL-terminated, cut to `size`) and `refused` set
// when the input or the output file was refused rather than the report failing.
using TDesignReportEntry = int (*)(const TDesignReportSource* source, const char* path,
                                   char* message, std::size_t size, int* refused);
