#pragma once
// The file a chosen analysis program takes: the ETABS and SAP2000 workbooks,
// their .e2k and .s2k text, the MIDAS Gen MGT commands.

#include "export/AnalysisImportFiles.h"

#include <filesystem>

// Writes the layout of `program` at `path`, whole or not at all; with
// `replaceExisting` false an existing file is left alone and false returned.
// Throws TUserError as the layouts above and as WriteWorkbookFile.
bool WriteAnalysisImportFile(const std::filesystem::path& path, TAnalysisProgram program,
                             const TStoreyLoads& loads, bool replaceExisting);
