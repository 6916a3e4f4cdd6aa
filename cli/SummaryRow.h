#pragma once
// One building's results in one row: what `tavorel-cli summary` prints for
// each file and `tavorel-cli sweep` for each variant, as CSV or JSON.

#include "buildingfile/BuildingFile.h"
#include "engine/TDesignResults.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class TRowStatus {
    Ok,      // calculated
    Refused, // the file cannot be read or is refused
    Failed,  // the calculation stops with an error
};

struct TCaseSummary {
    double FzTotal = 0;   // kN, the sum of the storey forces
    double Mx = 0;        // kN*m, across-wind base moment
    double My = 0;        // kN*m, along-wind base moment about the ground before modification
    double ModFactor = 1; // the along-wind modification factor the loads were multiplied by
    std::array<double, 2> AzByPeriod{}; // m/s^2, at 1 year and at 10 years
};

struct TSummaryRow {
    std::string File;
    TRowStatus Status = TRowStatus::Ok;
    std::string Message; // the refusal or the calculation's message; empty when Ok
    // The results, when Ok:
    int StoreyCount = 0;                 // N
    double H = 0;                        // m, the roof level
    double B = 0;                        // m
    double D = 0;                        // m
    std::array<TCaseSummary, 4> Cases{}; // +X1, +X2, -X1, -X2
    double TTotal = 0;                   // kN*m
    double PeakAcceleration = 0;         // m/s^2
    TWindCaseId PeakCase = TWindCaseId::PlusX1;
    // §2.4.2: the largest Az / limit over the eight checks, per occupancy.
    double ComfortRatioOffices = 0;
    double ComfortRatioResidences = 0;
    int RedLines = 0;         // red lines of the Check log
    std::string FirstRedLine; // the first of them
};

// The building calculated as the input window would after opening it. A
// refusal or a failed calculation gives a row with its message instead.
TSummaryRow SummariseBuilding(std::string file, TBuilding building);
// The same with the building's window texts already made (TCalculated).
TSummaryRow SummariseBuilding(std::string file, TBuilding building, TInputTexts texts);

// The file loaded with `load` and summarised; a file that cannot be read or
// is refused gives a Refused row with the message.
TSummaryRow SummariseFile(const std::string& file,
                          const std::function<TBuilding(const std::string&)>& load);

// The row of a file or folder refused before any building could be read.
TSummaryRow RefusedRow(std::string file, std::string message);

// The columns of a row in order, after the leading ones a sweep adds.
const std::vector<std::string>& SummaryColumnNames();
// The index in SummaryColumnNames() of a column that holds numbers, if
// `name` names one ("peakAcceleration", "fzTotal+X1", ...).
std::optional<std::size_t> SummaryNumberColumn(std::string_view name);
// A column's value as a number; none for a text column or a row without results.
std::optional<double> SummaryNumber(const TSummaryRow& row, std::size_t column);
// For a plot's axis: "Peak acceleration" and "m/s²"; an empty unit for a count or a ratio.
struct TQuantityLabel {
    std::string Label;
    std::string Unit;
};
TQuantityLabel SummaryColumnLabel(std::size_t column);

// CSV (RFC 4180, one line per row, fields quoted where they hold a comma,
// a quote or a leading or trailing blank) and JSON (one object per row,
// shortest round-trip numbers, null where a row has no value). `leading`
// names the columns that come before the summary's, `values` their values.
void AppendCsvHeader(std::string& out, const std::vector<std::string>& leading);
void AppendCsvRow(std::string& out, const std::vector<double>& values, const TSummaryRow& row);
void AppendJsonRow(std::string& out, const std::vector<std::string>& leading,
                   const std::vector<double>& values, const TSummaryRow& row);

const char* RowStatusName(TRowStatus status); // "ok", "refused", "failed"
