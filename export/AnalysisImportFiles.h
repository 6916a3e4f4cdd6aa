#pragma once
// The storey loads in the layouts the analysis programs import without hand
// editing: a database-import workbook for ETABS and for SAP2000 (one
// worksheet per table: the title row "TABLE:  <name>", the field names, the
// units, the data), and a command text file (MGT) for MIDAS Gen; and the
// same ETABS and SAP2000 tables in those programs' text formats
// (export/AnalysisTextFiles.h), for a modeller to read and compare. Each holds
// one wind load pattern per storey-load pattern with the loads given by the
// user (no self weight, nothing the program generates), the loads per level,
// a linear static case per pattern where the program's combinations name
// cases, and the combinations of Table 2-1 as linear additions. Units are
// kN, m and kN-m throughout; numbers always use the point.

#include "engine/StoreyLoads.h"
#include "export/WorkbookWriter.h"

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The layouts, each for one program; the text ones hold the same tables as
// the workbook of their program.
enum class TAnalysisProgram { Etabs, Sap2000, MidasGen, EtabsText, Sap2000Text };

// "etabs", "sap2000", "midas", "etabs-text", "sap2000-text": the names the
// command line takes.
std::optional<TAnalysisProgram> AnalysisProgramOfKey(std::string_view key);
// "ETABS", "SAP2000", "MIDAS Gen", "ETABS text", "SAP2000 text".
const char* AnalysisProgramName(TAnalysisProgram program);
// "xlsx" for the workbooks, "mgt" for MIDAS Gen, "e2k" and "s2k" for the
// text files.
const char* AnalysisProgramSuffix(TAnalysisProgram program);
// What a file chooser calls such files: "Workbooks", "MIDAS Gen text files",
// "ETABS text files", "SAP2000 text files".
const char* AnalysisProgramFileKind(TAnalysisProgram program);

// One database table as the programs' interactive import reads it.
struct TImportTable {
    std::string Name;                // as the program names the table
    std::string SheetName;           // at most 31 characters
    std::vector<std::string> Fields; // the field names row
    std::vector<std::string> Units;  // the units row, one per field ("" for none)
    TSheetTable Rows;                // the data, one text per field
    std::set<int> NumberColumns;     // fields written as numbers; the rest stay text
};

// "TABLE:  <name>", as the programs title a table (two blanks after the colon).
std::string ImportTableTitle(const std::string& tableName);

// Above the tables, the workbooks carry a worksheet for the person who
// checks them, with no table title and so nothing to import: every level's
// name, diaphragm, point and elevation, then each pattern's ground share and
// the case total.
constexpr const char* LevelsSheetName = "Levels (not imported)";

// Why the loads cannot go into `program` as they are set, or nothing:
// SAP2000 takes one user load per diaphragm and pattern, so every level needs
// a diaphragm of its own there; MIDAS Gen takes each level's loads at its
// node, so every level needs one. The message names the levels at fault and
// what to give them.
std::optional<std::string> AnalysisImportRefusal(TAnalysisProgram program,
                                                 const TStoreyLoads& loads);
// A diaphragm name pattern with a diaphragm per level for the shared name
// `shared`: its trailing digits give way to the floor number ("D1" gives
// "D%d", "CORE" "CORE%d").
std::string PerLevelDiaphragm(const std::string& shared);

// The tables of each workbook, in the order to import them. Throws
// TUserError (input refused) with AnalysisImportRefusal's message where the
// loads cannot go into the program as they are.
std::vector<TImportTable> EtabsImportTables(const TStoreyLoads& loads);
std::vector<TImportTable> Sap2000ImportTables(const TStoreyLoads& loads);

// The worksheets of a workbook of `tables`, the levels' worksheet last.
std::vector<TWorksheet> ImportWorksheets(const std::vector<TImportTable>& tables,
                                         const TStoreyLoads& loads);

// The MGT text for MIDAS Gen: the units, a W load case per pattern, each
// level's loads as nodal loads at the level's node, the combinations. Throws
// TUserError (input refused) naming the levels without a node
// (AnalysisImportRefusal).
std::string MidasGenMgt(const TStoreyLoads& loads);
