#pragma once
// What `summary` and `sweep` share: the row stream as CSV or JSON, writing
// standard output as rows come, the tally of rows that failed, the options
// both take.

#include "cli/SummaryRow.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// CSV: a header line, then one line per row. JSON: an array, one object per
// line. `Leading` names the columns before the summary's (a sweep's keys).
struct TRowFormat {
    bool Json = false;
    std::vector<std::string> Leading;

    void AppendStart(std::string& out) const;
    // `index` counts rows from 0, for the separators between JSON objects.
    void AppendRow(std::string& out, std::size_t index, const std::vector<double>& values,
                   const TSummaryRow& row) const;
    void AppendEnd(std::string& out, std::size_t rowCount) const;
};

// Writes to standard output at once. A full disk or a closed pipe throws
// TUserError (CalculationFailed): it must not pass for success.
void WriteStandardOutput(std::string_view text);

struct TRowTally {
    std::size_t Rows = 0;
    std::size_t Refused = 0;
    std::size_t Failed = 0;
    void Add(const TSummaryRow& row);
    void Add(const TRowTally& other);
};

// After the last row: throws TUserError, InputRefused if any row was refused
// and CalculationFailed if any failed, with a count ("2 of 5 files ...").
void ThrowIfAnyRowFailed(const std::string& command, const TRowTally& tally, const char* noun,
                         const char* nouns);

// Refuses a command line (TUserError, InputRefused).
[[noreturn]] void RefuseCommandLine(const std::string& message);

// The value of an option that takes one ("--threads 2"); refuses a missing one.
const std::string& OptionValue(const std::string& command, const std::vector<std::string>& args,
                               std::size_t& i);

// "--threads N": 1 to 256.
unsigned ParseThreadCount(const std::string& command, const std::string& text);
