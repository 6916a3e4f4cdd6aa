#pragma once
// The storey loads as texts: the rows the files hold, the window's tables and
// the CSV. Every number is formatted here, so that the window, the CSV, the
// workbook and the command-line tool show the same digits.

#include "engine/StoreyLoads.h"
#include "report/ResultTexts.h"

#include <string>

// The units of every storey-load file, one spelling each, plain ASCII.
constexpr const char* ForceUnit = "kN";
constexpr const char* MomentUnit = "kN-m";
constexpr const char* LengthUnit = "m";

// The columns of a storey load row, as analysis programs take user-defined
// wind loads per diaphragm, then the level's elevation above Ground:
// Story, Diaphragm, LoadPattern, Fx, Fy, Mz, X, Y, Z.
constexpr int StoreyLoadColumns = 9;
constexpr int LoadPatternColumn = 2;
const char* StoreyLoadHeader(int col);
// "", "", "", "kN", "kN", "kN-m", "m", "m", "m".
const char* StoreyLoadUnit(int col);

// A force, moment or coordinate: three decimals, never "-0.000".
std::string LoadText(double value, char decimalSeparator);
// A combination factor: as few decimals as it needs (up to six), "0.55", "-1".
std::string FactorText(double factor, char decimalSeparator);

// One row per pattern and level, all eight columns, no header: the patterns
// in AllLoadPatterns order, each from the Roof down to floor 1.
TSheetTable StoreyLoadRows(const TStoreyLoads& loads, char decimalSeparator);

// The window's table: a header row ("Story", "X (m)", "Y (m)", "Node", then
// Fx, Fy and Mz of each pattern, "W+X1\nFx (kN)" ..., then of each adopted
// wind tunnel case from column StoreyLoadGridColumns on) and one row per
// level, the Roof first. Node is the level's MIDAS Gen node, empty where it
// has none.
TSheetTable StoreyLoadGrid(const TStoreyLoads& loads, char decimalSeparator);
constexpr int StoreyLoadGridXColumn = 1, StoreyLoadGridYColumn = 2, StoreyLoadGridNodeColumn = 3;
// Column of the grid that holds component `component` (0 Fx, 1 Fy, 2 Mz) of
// a pattern.
int StoreyLoadGridColumn(TLoadPatternId pattern, int component);
constexpr int StoreyLoadGridColumns = 4 + 3 * static_cast<int>(AllLoadPatterns.size());

// Per pattern, the adopted wind tunnel cases after them, the share the Ground
// level takes straight into the foundation and the case's total, each as Fx,
// Fy, Mz; a header row first.
TSheetTable GroundShareTable(const TStoreyLoads& loads, char decimalSeparator);

// Each wind case's storey shear V and overturning moment M at every level
// (StoreyShearsAndMoments), in the building's axes with the signs of the load
// patterns: V along the case's axis, negative for W-X1 and W-X2 as their
// forces are, and M with the sign of V. A header row ("Level", "Z (m)", then
// V and M of each case, "W+X1\nV (kN)" ...), then one row per level, the Roof
// first and Ground, where they are the base values, last.
TSheetTable StoreyActionsGrid(const TDesignResults& results, char decimalSeparator);

// The combinations as rows of Name, LoadPattern, ScaleFactor (three rows per
// combination), no header.
TSheetTable CombinationRows(const TStoreyLoads& loads, char decimalSeparator);
constexpr const char* CombinationHeaders[] = {"Name", "LoadPattern", "ScaleFactor"};
// The combinations as the window lists them: a header row ("Combination",
// "W+X1" ... "WT"), then one row per combination with each pattern's factor,
// empty where the combination does not take the pattern.
TSheetTable CombinationMatrix(const TStoreyLoads& loads, char decimalSeparator);

// The CSV file: the header, a units line, then StoreyLoadRows with the point
// as decimal separator. Fields holding a comma, a quote or a blank at either
// end are quoted. Lines end with LF.
std::string StoreyLoadsCsv(const TStoreyLoads& loads);
// The combinations as CSV: Name, LoadPattern, ScaleFactor.
std::string CombinationsCsv(const TStoreyLoads& loads);
