/*
 * Turns the laboratory's table of storey loads into cases in kN and kN*m, and writes such cases
 * out again as text the parser can read. Parsing is one pass through the lines: the header, the
 * units row, then data lines that are filed by case name and storey row. Which levels a case lacks
 * can be told only after the last line, so that check comes at the end. The first fault found ends
 * the parse with an exception, so a caller gets a complete set of loads or none.
 */
#include "engine/WindTunnelFile.h"

#include "engine/NumberText.h"
#include "engine/PastedFields.h"
#include "engine/StoreyLoads.h"
#include "engine/StoreyRows.h"
#include "engine/UserError.h"

#include <cmath>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// The parser finds its columns by these positions (0 the case, 1 the level, 2 to 4 the
// components), so a change of order has to be followed there and in TunnelLoadsText.
constexpr const char* HeaderFields[] = {"Case", "Level", "Fx", "Fy", "Mz"};
constexpr std::size_t FieldCount = std::size(HeaderFields);

struct TUnit {
    const char* Spelling;
    double ToKilo; // factor to kN or kN*m
};
// TunnelLoadsText writes the first spelling of this table and of MomentUnits above numbers it does
// not convert, so both first entries must keep the factor 1.
constexpr TUnit ForceUnits[] = {{"kN", 1}, {"MN", 1000}};
constexpr TUnit MomentUnits[] = {{"kN-m", 1},    {"kN·m", 1},    {"kNm", 1},    {"kN*m", 1},
                                 {"MN-m", 1000}, {"MN·m", 1000}, {"MNm", 1000}, {"MN*m", 1000}};

std::string Count(std::size_t n) {
    return FormatFixed(static_cast<double>(n), 0, '.');
}

// Folds only A to Z, whatever the locale, so "CASE" or "fx" passes as a header field; other bytes
// must be equal.
bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

template <std::size_t N>
std::optional<double> UnitFactor(std::string_view text, const TUnit (&units)[N]) {
    // Units are matched with their letter case, unlike the header: "kN" is found and "KN" is not.
    for (const TUnit& unit : units)
        if (text == unit.Spelling)
            return unit.ToKilo;
    return std::nullopt;
}

// The storey row of a level label, or none.
std::optional<int> RowOfLevel(std::string_view label, int storeyCount) {
    // Ground is tested by its own label first. Floor k stands at row k + 1 and the Roof at N + 2,
    // so with 10 storeys "3" gives row 4 and "Roof" row 12.
    if (label == StoreyRowLabel(1, storeyCount))
        return 1;
    const std::optional<int> key = LevelKeyOfLabel(label, storeyCount);
    if (!key)
        return std::nullopt;
    return *key == RoofLevelKey ? storeyCount + 2 : *key + 1;
}

// Names the exports give the Standard Method's patterns and combinations:
// a tunnel case may not take one.
bool IsStandardMethodName(std::string_view name) {
    for (TLoadPatternId id : AllLoadPatterns)
        if (name == LoadPatternName(id))
            return true;
    // The names are read from the combinations as they are built, so there is no second list to
    // keep in step. The comparison is exact, letter case included.
    for (const TLoadCombination& c : BuildLoadCombinations(Table21Factors))
        if (name == c.Name)
            return true;
    return false;
}

} // namespace

TTunnelLoads ParseTunnelLoads(std::string_view text, int storeyCount, char decimalSeparator,
                              bool x1AlongY) {
    // A UTF-8 byte order mark would otherwise stick to the first header field and make it differ
    // from "Case".
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    TTunnelLoads loads;
    loads.StoreyCount = storeyCount;
    // Gives a case's index in loads.Cases, firstLine and lineOfRow, which must grow together.
    // Because lines find their case by name, a case's lines may be scattered; cases keep the order
    // in which they first appear.
    std::map<std::string, std::size_t, std::less<>> caseIndex;
    std::vector<int> firstLine;                // per case
    std::vector<std::map<int, int>> lineOfRow; // per case: storey row -> line
    std::array<double, 3> toKilo{1, 1, 1};
    int readRows = 0; // 0 before the header, 1 before the units, 2 after
    for (const TPastedLine& pasted : PastedLines(text, decimalSeparator)) {
        const int lineNumber = pasted.Number;
        const std::vector<std::string_view>& fields = pasted.Fields;
        // Always throws, so the code after a call may rely on what was tested, such as `row` and
        // `factor` holding a value.
        auto refuse = [&](const std::string& reason) {
            throw TUserError(TUserErrorKind::InputRefused,
                             "line " + Count(static_cast<std::size_t>(lineNumber)) + ": " + reason);
        };
        // Tested before anything else, since the branches below index fields 0 to 4 without
        // asking.
        if (fields.size() != FieldCount)
            refuse("expected " + Count(FieldCount) + " fields (Case, Level, Fx, Fy, Mz); found " +
                   Count(fields.size()));
        if (readRows == 0) {
            for (std::size_t f = 0; f < FieldCount; ++f)
                if (!SameLetters(fields[f], HeaderFields[f]))
                    refuse("expected the header Case,Level,Fx,Fy,Mz; found \"" +
                           std::string(fields[f]) + "\" for " + HeaderFields[f]);
            readRows = 1;
            continue;
        }
        if (readRows == 1) {
            // A data line directly below the header is caught here by its case and level, rather
            // than being read with units assumed.
            if (!fields[0].empty() || !fields[1].empty())
                refuse("expected the units row ,,kN,kN,kN-m below the header");
            for (int c = 0; c < 3; ++c) {
                const std::string_view unit = fields[2 + c];
                const std::optional<double> factor =
                    c < 2 ? UnitFactor(unit, ForceUnits) : UnitFactor(unit, MomentUnits);
                if (!factor)
                    refuse(std::string("the unit of ") + HeaderFields[2 + c] + ", \"" +
                           std::string(unit) + "\", is none of " +
                           (c < 2 ? "kN, MN" : "kN-m, kN·m, kNm, kN*m, MN-m, MN·m, MNm, MN*m"));
                toKilo[c] = *factor;
            }
            readRows = 2;
            continue;
        }
        if (auto fault = TunnelCaseNameFault(fields[0]))
            refuse(*fault);
        const std::optional<int> row = RowOfLevel(fields[1], storeyCount);
        if (!row)
            refuse("the building has no level \"" + std::string(fields[1]) + "\" (Ground, 1 to " +
                   Count(static_cast<std::size_t>(storeyCount)) + ", Roof)");
        // The size is taken before the new case is pushed, so it is the index that case will have.
        auto [found, fresh] = caseIndex.try_emplace(std::string(fields[0]), loads.Cases.size());
        if (fresh) {
            // Tested before the push: the 1000th case is accepted and the line that would start
            // the 1001st is refused.
            if (loads.Cases.size() == MaxTunnelCases)
                refuse("more than " + Count(MaxTunnelCases) + " load cases");
            loads.Cases.push_back(TTunnelCase{std::string(fields[0])});
            firstLine.push_back(lineNumber);
            lineOfRow.emplace_back();
        }
        const std::size_t c = found->second;
        // A failed emplace leaves the earlier entry in place, which supplies the line number for
        // the message.
        if (const auto [other, first] = lineOfRow[c].emplace(*row, lineNumber); !first)
            refuse("level " + std::string(fields[1]) + " of case " + loads.Cases[c].Name +
                   " is already on line " + Count(static_cast<std::size_t>(other->second)));
        TTunnelCase& tunnelCase = loads.Cases[c];
        // Global X and Y onto the building's X1 and X2.
        TRowArray* components[] = {x1AlongY ? &tunnelCase.Fy : &tunnelCase.Fx,
                                   x1AlongY ? &tunnelCase.Fx : &tunnelCase.Fy, &tunnelCase.Mz};
        for (int k = 0; k < 3; ++k) {
            const std::string field(fields[2 + k]);
            double value = 0;
            if (!TryTextToFloat(field, decimalSeparator, value))
                refuse(std::string(HeaderFields[2 + k]) + " \"" + field + "\" is not a number" +
                       DecimalSeparatorHint(field, decimalSeparator));
            value *= toKilo[k];
            // The limit applies after conversion: 1000000 MN is exactly 1e9 kN and passes, 1000001
            // MN does not. The finite test is needed as well, because a NaN compares false with
            // the limit.
            if (!std::isfinite(value) || std::fabs(value) > MaxTunnelLoad)
                refuse(std::string(HeaderFields[2 + k]) + " \"" + field +
                       "\" lies beyond ±1e9 kN or kN-m");
            (*components[k])[*row] = value;
        }
    }
    if (readRows < 2)
        throw TUserError(TUserErrorKind::InputRefused,
                         readRows == 0 ? "no header Case,Level,Fx,Fy,Mz"
                                       : "no units row ,,kN,kN,kN-m below the header");
    if (loads.Cases.empty())
        throw TUserError(TUserErrorKind::InputRefused,
                         "no load case: expected a line per case and level below the units row");
    // Starts at row 2 because Ground may be left out; its loads then stay at the 0 they were
    // initialised with.
    for (std::size_t c = 0; c < loads.Cases.size(); ++c) {
        std::string missing;
        int count = 0;
        for (int row = 2; row <= storeyCount + 2; ++row) {
            if (lineOfRow[c].contains(row))
                continue;
            // Counts on past five but names only the first five, from the lowest floor up: with 8
            // levels missing the text says 8, lists five and ends in ", ...".
            if (++count <= 5)
                missing += (missing.empty() ? "" : ", ") +
                           (row == storeyCount + 2 ? std::string("Roof")
                                                   : Count(static_cast<std::size_t>(row - 1)));
        }
        if (count > 0)
            throw TUserError(TUserErrorKind::InputRefused,
                             "line " + Count(static_cast<std::size_t>(firstLine[c])) + ": case " +
                                 loads.Cases[c].Name + " lacks " + Count(count) +
                                 (count == 1 ? " level: " : " levels: ") + missing +
                                 (count > 5 ? ", ..." : "") +
                                 "; every case gives every floor and the Roof");
    }
    return loads;
}

std::optional<std::string> TunnelCaseNameFault(std::string_view name) {
    if (name.empty())
        return std::string("the case has no name");
    // The limit counts bytes, so a letter outside ASCII uses up more than one in UTF-8.
    if (name.size() > MaxStoreyLoadNameBytes)
        return "the case name is longer than " + Count(MaxStoreyLoadNameBytes) + " bytes";
    // Without the cast, the bytes of UTF-8 letters would be negative where char is signed, and
    // would count as control characters.
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return std::string("the case name holds a control character");
    // The analysis programs' files separate their fields with these.
    if (name.find_first_of(",;\"") != std::string_view::npos)
        return "the case name \"" + std::string(name) + "\" holds a comma, semicolon or quote";
    if (IsStandardMethodName(name))
        return "the case name \"" + std::string(name) +
               "\" is taken by the Standard Method's loads; rename the case";
    return std::nullopt;
}

namespace {

// A load as a spreadsheet shows it: fixed notation with the fewest decimals
// that read back to the same value (200000, not 2e+05); the shortest form
// only for a value too small for that.
std::string ExactLoadText(double value, char sep) {
    // Also catches negative zero, which is written without its sign.
    if (value == 0)
        return "0";
    // Reads back with the function the parser uses, so both agree on what is the same value: 812.5
    // fails with no decimals and is taken with one.
    for (int decimals = 0; decimals <= 17; ++decimals) {
        std::string text = FormatFixed(value, decimals, sep);
        double back = 0;
        if (TryTextToFloat(text, sep, back) && back == value)
            return text;
    }
    return FormatShortest(value, sep);
}

} // namespace

std::string TunnelLoadsText(const TTunnelLoads& loads, char sep) {
    std::string text;
    // Puts a tab after each field and then turns the last one into the line end, so it needs at
    // least one field.
    auto line = [&text](std::initializer_list<std::string_view> fields) {
        for (std::string_view field : fields)
            text.append(field).push_back('\t');
        text.back() = '\n';
    };
    line({HeaderFields[0], HeaderFields[1], HeaderFields[2], HeaderFields[3], HeaderFields[4]});
    line({"", "", ForceUnits[0].Spelling, ForceUnits[0].Spelling, MomentUnits[0].Spelling});
    const int n = loads.StoreyCount;
    for (const TTunnelCase& c : loads.Cases)
        for (int row = n + 2; row >= 1; --row) {
            // The views passed to `line` may point into temporary strings, which live until this
            // statement ends; `line` copies the text before then. Ground is written even where it
            // was not given, as zeros, which read back to the same loads.
            line({c.Name, StoreyRowLabel(row, n), ExactLoadText(c.Fx[row], sep),
                  ExactLoadText(c.Fy[row], sep), ExactLoadText(c.Mz[row], sep)});
        }
    return text;
}
