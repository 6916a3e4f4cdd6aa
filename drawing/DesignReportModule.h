#pragma once
// The design report as a module the command-line tool loads only when it
// makes a report, so that its other commands start without loading Qt.
// Plain C linkage: the tool and the module share this header.
//
// The tool loads the module from one place, relative to its own folder,
// that the build fixes (TAVOREL_DESIGN_REPORT_MODULE, see cli/CMakeLists.txt):
// the build tree lays the tool and the module out as an installation does.
// Before calling the entry it asks the module for its ABI version, so that a
// module left from another build is named, not called.

#include "drawing/DesignReport.h"

#include <cstddef>

// The version of what the tool and the module pass each other: the layout of
// TDesignReportSource (and of every type it holds) and the entry's
// signature. Bump it with any change to either.
constexpr int DesignReportModuleAbi = 4;

// int TavorelDesignReportAbi(void): the module's DesignReportModuleAbi.
constexpr const char* DesignReportAbiName = "TavorelDesignReportAbi";
using TDesignReportAbiEntry = int (*)();

// int TavorelWriteDesignReport(source, path, message, size): writes the
// report of `source` to `path` and returns the page count (> 0), or returns 0
// with the reason in `message` (NUL-terminated, cut to `size`). Makes the
// process's QGuiApplication, on the offscreen platform, when it has none.
constexpr const char* DesignReportEntryName = "TavorelWriteDesignReport";
using TDesignReportEntry = int (*)(const TDesignReportSource* source, const char* path,
                                   char* message, std::size_t size);
