#pragma once
// The storey loads as files for an analysis model: the workbook of
// user-defined wind loads and combinations, and a JSON document for scripts.
// Numbers always use the point.

#include "engine/StoreyLoads.h"
#include "export/WorkbookWriter.h"

#include <filesystem>
#include <string>
#include <vector>

constexpr const char* UserLoadsSheetName = "User Loads";
constexpr const char* CombinationsSheetName = "Combinations";

// "User Loads": one block per pattern, each headed by the pattern's name,
// then Story, Diaphragm, Fx, Fy, Mz, X, Y, Z, a units row and one row per level
// (the Roof first), an empty row between blocks. "Combinations": Name,
// LoadPattern, ScaleFactor, three rows per combination. Story and diaphragm
// names stay text ("12" is a name, not a number).
std::vector<TWorksheet> StoreyLoadWorksheets(const TStoreyLoads& loads);

// Worksheet row (from 1) of block `pattern`'s title on "User Loads".
int UserLoadsTitleRow(int patternIndex, int storeyCount);

// Writes the workbook whole or not at all (WriteWorkbookFile).
bool WriteStoreyLoadsWorkbook(const std::filesystem::path& path, const TStoreyLoads& loads,
                              bool replaceExisting);

// Every pattern with its levels (full precision, not rounded), its ground
// share and total, and the combinations, as one JSON document.
std::string StoreyLoadsJson(const TStoreyLoads& loads, const TStoreyLoadSettings& settings);
