/*
 * Turns finished summary rows into CSV or JSON text, sends text to standard output, counts refused
 * and failed rows and reads option values. A caller writes the text of AppendStart, then the rows
 * by rising index, then AppendEnd, and last calls ThrowIfAnyRowFailed, so that a bad row ends the
 * run with an error only after the whole output is out. The TRowFormat methods change nothing but
 * the string they are given, so rows can be built in separate strings and written later.
 */
#include "cli/BatchOutput.h"

#include "engine/NumberText.h"
#include "engine/UserError.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

void TRowFormat::AppendStart(std::string& out) const {
    if (Json)
        out += "[\n";
    else
        AppendCsvHeader(out, Leading);
}

void TRowFormat::AppendRow(std::string& out, std::size_t index, const std::vector<double>& values,
                           const TSummaryRow& row) const {
    if (Json) {
        // The comma goes before each row except row 0, so a row's text depends on its own index
        // and not on whether more rows follow.
        if (index > 0)
            out += ",\n";
        AppendJsonRow(out, Leading, values, row);
    } else {
        AppendCsvRow(out, values, row);
    }
}

void TRowFormat::AppendEnd(std::string& out, std::size_t rowCount) const {
    if (Json)
        out += rowCount > 0 ? "\n]\n" : "]\n";
}

void WriteStandardOutput(std::string_view text) {
    // Cleared first, so that an error left by an earlier call is not given as the reason; if it is
    // still 0 after a failure, the message says "write error".
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
        std::fflush(stdout) != 0 || std::ferror(stdout)) {
        const int error = errno;
        throw TUserError(TUserErrorKind::CalculationFailed,
                         std::string("tavorel-cli: cannot write the output: ") +
                             (error != 0 ? std::strerror(error) : "write error"));
    }
}

void TRowTally::Add(const TSummaryRow& row) {
    ++Rows;
    if (row.Status == TRowStatus::Refused)
        ++Refused;
    else if (row.Status == TRowStatus::Failed)
        ++Failed;
}

void TRowTally::Add(const TRowTally& other) {
    Rows += other.Rows;
    Refused += other.Refused;
    Failed += other.Failed;
}

namespace {
std::string Count(std::size_t n) {
    return FormatFixed(static_cast<double>(n), 0, '.');
}
} // namespace

void ThrowIfAnyRowFailed(const std::string& command, const TRowTally& tally, const char* noun,
                         const char* nouns) {
    if (tally.Refused == 0 && tally.Failed == 0)
        return;
    // "2 of 5 files refused, 1 failed"
    const std::string ofAll = " of " + Count(tally.Rows) + " " + (tally.Rows == 1 ? noun : nouns);
    std::string message = command + ": ";
    if (tally.Refused > 0)
        message += Count(tally.Refused) + ofAll + " refused";
    if (tally.Failed > 0)
        message += tally.Refused > 0 ? ", " + Count(tally.Failed) + " failed"
                                     : Count(tally.Failed) + ofAll + " failed";
    message += "; their rows give the message";
    // One refused row is enough for InputRefused, however many failed.
    throw TUserError(tally.Refused > 0 ? TUserErrorKind::InputRefused
                                       : TUserErrorKind::CalculationFailed,
                     message);
}

void RefuseCommandLine(const std::string& message) {
    throw TUserError(TUserErrorKind::InputRefused, message);
}

const std::string& OptionValue(const std::string& command, const std::vector<std::string>& args,
                               std::size_t& i) {
    if (i + 1 >= args.size())
        RefuseCommandLine(command + ": " + args[i] + " needs a value; see tavorel-cli --help");
    // Moves the caller's i onto the value, so that its loop does not take the value for a further
    // argument.
    return args[++i];
}

unsigned ParseThreadCount(const std::string& command, const std::string& text) {
    constexpr int MaxThreads = 256;
    int n = 0;
    if (!TryTextToInt(text, n) || n < 1 || n > MaxThreads)
        RefuseCommandLine(command + ": --threads expects a whole number from 1 to 256, found \"" +
                          text + "\"");
    return static_cast<unsigned>(n);
}
