#pragma once
// The names of the four wind cases and of the five result sheets, as every
// view, the export and the command-line tool write them.

#include "engine/TDesignResults.h"

#include <optional>
#include <string_view>

enum class TSheetId { PlusX1, PlusX2, MinusX1, MinusX2, Torsion };
constexpr TSheetId AllSheets[] = {TSheetId::PlusX1, TSheetId::PlusX2, TSheetId::MinusX1,
                                  TSheetId::MinusX2, TSheetId::Torsion};

const char* CaseName(TWindCaseId c);          // "+X1", "+X2", "-X1", "-X2"
const char* CaseSubscript(TWindCaseId c);     // "+x1", ... as in "Wz,+x1"
const char* PeakDirectionName(TWindCaseId c); // "X1", "X2", "-X1", "-X2"

const char* SheetCaption(TSheetId sheet);     // "Wind +X1" ... "Torsion"
const char* SheetCommandName(TSheetId sheet); // "+X1" ... "torsion", as tavorel-cli takes it
std::optional<TSheetId> SheetOfCommandName(std::string_view name);
TWindCaseId SheetCase(TSheetId sheet); // not for Torsion
TSheetId SheetOfCase(TWindCaseId c);
