#pragma once
// The texts of the result views, Qt-free: the calculation report, the five
// sheet tables with the sheets' moment boxes, and the peak-acceleration lines.
// The windows, the spreadsheet export and the command-line tool all show
// these, so a number is formatted in one place only.

#include "engine/Calculation.h"
#include "engine/CalculationPorts.h"
#include "engine/NumberText.h"
#include "engine/TDesignResults.h"
#include "report/CaseNames.h"

#include <optional>
#include <string>
#include <vector>

// Lines of the "Calculation Information" window, in order. The report divides
// by D, B and the along-wind moments itself; a zero divisor throws TUserError
// "Floating point division by zero" (or "Invalid floating point operation"
// for 0/0), as the calculation reports its own arithmetic faults.
std::vector<std::string> BuildReportLines(const TDesignResults& results, const TListTexts& lists,
                                          char decimalSeparator);
// The same lines appended to `lines`; when it throws, the lines before the
// fault stay in `lines`, so that a window can show them with the message.
void AppendReportLines(std::vector<std::string>& lines, const TDesignResults& results,
                       const TListTexts& lists, char decimalSeparator);

// The factor by which the along-wind loads of case `c` were raised to the
// across-wind base moment of the other axis; none when the modification does
// not apply or the factor is not above 1. A zero along-wind moment throws
// TUserError, as the report does.
std::optional<double> AlongWindLoadFactor(const TDesignResults& results, TWindCaseId c);

// A sheet's grid as cell texts: Table[row][col], N + 4 rows of 11 columns,
// N being the calculation's storey count. Row 0 holds the headers.
using TSheetTable = std::vector<std::vector<std::string>>;
constexpr int SheetColumns = 11;

// A sheet: its cell texts and, beside each cell that shows a number, that
// number with the decimals shown, so that a workbook gets numbers, not text
// to read back.
struct TSheet {
    TSheetTable Texts;
    std::vector<std::vector<std::optional<TCellNumber>>> Numbers; // the shape of Texts
};

// Columns 1..5 are the storey grid's as the calculation read it and wrote
// Z and Ze back; the rest its results. Everything comes from the one
// calculation, so a sheet never mixes two buildings. The sheets show N = 0
// too; a storey count outside 0..MaxStoreyCount throws TUserError rather
// than read past the per-storey arrays.
TSheet BuildSheet(const TCalculation& calculation, TSheetId sheet);
TSheetTable BuildSheetTable(const TCalculation& calculation, TSheetId sheet);

// The two moment boxes of an along-wind sheet, with their labels.
struct TSheetMoments {
    std::string AcrossLabel; // "Across-wind base moment Mx1x1"
    std::string Across;      // Mx, "%0.3f"
    std::string AlongLabel;  // "Along-wind base moment My1y1"
    std::string Along;       // My, "%0.3f"
};
TSheetMoments BuildSheetMoments(const TDesignResults& results, TWindCaseId windCase,
                                char decimalSeparator);

// Values a sheet's load diagram draws: Fz of the case, or T for Torsion.
const TRowArray& SheetDiagramValues(const TDesignResults& results, TSheetId sheet);

// The comfort table of the peak view (§2.4.2): the eight checks with the
// limits of both occupancies, the two verdicts and a blank line.
void AppendComfortLines(std::vector<std::string>& lines, const TDesignResults& results, char sep);
// Lines of the "Peak Acceleration" window's text box.
std::vector<std::string> BuildPeakLines(const TDesignResults& results,
                                        const std::string& returnPeriodText, char decimalSeparator);
