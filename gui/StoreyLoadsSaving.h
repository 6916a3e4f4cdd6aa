#pragma once
// Saving the storey loads of the Storey Loads window: the save dialog starts
// beside the building file with a name after it, the file is written whole,
// and a failure is told over the window.

#include "engine/StoreyLoads.h"
#include "export/AnalysisImportFiles.h"
#include "gui/UserPrompts.h"

#include <QString>

class QWidget;

enum class TStoreyLoadsFileKind { Csv, Workbook, Json };

// "Save CSV…", "Save Workbook…", "Save JSON…": the loads, and for JSON the
// settings they were made with.
void SaveStoreyLoads(TStoreyLoadsFileKind kind, const TStoreyLoads& loads,
                     const TStoreyLoadSettings& settings, const QString& buildingFilePath,
                     QWidget* parent, IUserPrompts& prompts);

// "Save for Program…": the file `program` imports, once the loads suit it.
void SaveStoreyLoadsForProgram(TAnalysisProgram program, const TStoreyLoads& loads,
                               const QString& buildingFilePath, QWidget* parent,
                               IUserPrompts& prompts);
