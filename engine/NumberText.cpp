#include "engine/NumberText.h"

#include "engine/UserError.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <optional>
#include <string>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Checks the grammar and rewrites the text with '.' and no leading '+', the
// form std::from_chars reads. from_chars itself would accept "inf", "nan"
// and hexadecimal with other flags, so the grammar is checked here first.
bool NormaliseDecimal(std::string_view s, char separator, std::string& out) {
    s = TrimBlanks(s);
    out.clear();
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-')
            out.push_back('-');
        ++i;
    }
    int digits = 0;
    bool separatorSeen = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (IsDigit(c)) {
            out.push_back(c);
            ++digits;
        } else if (c == separator && !separatorSeen) {
            separatorSeen = true;
            out.push_back('.');
        } else {
            break;
        }
    }
    if (digits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        out.push_back('e');
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            out.push_back(s[i++]);
        int exponentDigits = 0;
        for (; i < s.size() && IsDigit(s[i]); ++i) {
            out.push_back(s[i]);
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return false;
    }
    return i == s.size();
}

} // namespace

bool TryTextToFloat(std::string_view text, char decimalSeparator, double& value) {
    std::string normalised;
    if (!NormaliseDecimal(text, decimalSeparator, normalised))
        return false;
    double parsed = 0;
    const char* first = normalised.data();
    const char* last = first + normalised.size();
    auto [ptr, ec] = std::from_chars(first, last, parsed, std::chars_format::general);
    if (ec != std::errc() || ptr != last || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

double TextToFloat(std::string_view text, char decimalSeparator) {
    double value = 0;
    if (!TryTextToFloat(text, decimalSeparator, value))
        throw TUserError(TUserErrorKind::CalculationFailed,
                         "'" + std::string(text) + "' is not a valid floating point value");
    return value;
}

std::string DecimalSeparatorHint(std::string_view text, char decimalSeparator) {
    bool digit = false;
    for (char c : text)
        digit = digit || IsDigit(c);
    if (decimalSeparator == '.' || !digit)
        return {};
    return std::string("; use '") + decimalSeparator + "' as the decimal separator";
}

bool TryTextToInt(std::string_view text, int& value) {
    std::string_view s = TrimBlanks(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty())
        return false;
    long long magnitude = 0;
    for (char c : s) {
        if (!IsDigit(c))
            return false;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > static_cast<long long>(INT_MAX) + 1)
            return false;
    }
    const long long signedValue = negative ? -magnitude : magnitude;
    if (signedValue > INT_MAX || signedValue < INT_MIN)
        return false;
    value = static_cast<int>(signedValue);
    return true;
}

int TextToInt(std::string_view text) {
    int value = 0;
    if (!TryTextToInt(text, value))
        throw TUserError(TUserErrorKind::CalculationFailed,
                         "'" + std::string(text) + "' is not a valid integer value");
    return value;
}

namespace {

std::string WithSeparator(std::string s, char separator) {
    if (separator != '.') {
        for (char& c : s)
            if (c == '.')
                c = separator;
    }
    return s;
}

} // namespace

std::string FormatFixed(double value, int decimals, char decimalSeparator, int minWidth) {
    if (!std::isfinite(value))
        return std::isnan(value) ? "NAN" : (value > 0 ? "INF" : "-INF");
    // Large enough for any double in fixed notation (up to 309 integer digits).
    char buffer[400];
    auto [ptr, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string s = ec == std::errc() ? std::string(buffer, ptr) : std::string("?");
    if (static_cast<int>(s.size()) < minWidth)
        s = std::string(minWidth - s.size(), ' ') + s;
    return WithSeparator(std::move(s), decimalSeparator);
}

std::string FormatGrouped(double value, int decimals, char decimalSeparator) {
    std::string s = FormatFixed(value, decimals, decimalSeparator);
    if (!std::isfinite(value))
        return s;
    const char group = decimalSeparator == ',' ? '.' : ',';
    const std::size_t digits = s.find_first_of("0123456789");
    std::size_t end = s.find(decimalSeparator);
    if (end == std::string::npos)
        end = s.size();
    for (std::size_t at = end; at > digits + 3; at -= 3)
        s.insert(at - 3, 1, group);
    return s;
}

std::string FormatScientific3(double value, char decimalSeparator) {
    if (!std::isfinite(value))
        return std::isnan(value) ? "NAN" : (value > 0 ? "INF" : "-INF");
    char buffer[64];
    auto [ptr, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 2);
    std::string s(buffer, ptr);
    // to_chars gives d.dde[+-]dd; the display wants d.ddE[+-]ddd.
    const size_t e = s.find('e');
    std::string mantissa = s.substr(0, e);
    const char sign = s[e + 1];
    std::string exponent = s.substr(e + 2);
    while (exponent.size() < 3)
        exponent = '0' + exponent;
    return WithSeparator(mantissa, decimalSeparator) + "E" + sign + exponent;
}

std::string FormatShortest(double value, char decimalSeparator) {
    if (!std::isfinite(value))
        return std::isnan(value) ? "NAN" : (value > 0 ? "INF" : "-INF");
    char buffer[64];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return WithSeparator(std::string(buffer, ptr), decimalSeparator);
}

namespace {
// Past 15 significant digits a spreadsheet no longer shows the digits typed.
constexpr int MaxSignificantDigits = 15;
} // namespace

std::optional<TCellNumber> ParseCellNumber(std::string_view text, char decimalSeparator) {
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        ++i;
    const size_t integerStart = i;
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    const size_t integerDigits = i - integerStart;
    if (integerDigits == 0)
        return std::nullopt;
    if (integerDigits > 1 && text[integerStart] == '0')
        return std::nullopt; // "007" would show as 7
    int decimals = 0;
    if (i < text.size() && text[i] == decimalSeparator) {
        ++i;
        const size_t decimalStart = i;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
        decimals = static_cast<int>(i - decimalStart);
        if (decimals == 0)
            return std::nullopt; // "5." would show as 5
    }
    if (i != text.size() || decimals > MaxShownDecimals)
        return std::nullopt;

    // Significant digits run from the first non-zero digit to the last digit shown.
    int significant = 0;
    bool leading = true;
    for (size_t k = integerStart; k < text.size(); ++k) {
        if (!IsDigit(text[k]))
            continue;
        if (leading && text[k] == '0')
            continue;
        leading = false;
        ++significant;
    }
    if (significant > MaxSignificantDigits)
        return std::nullopt;

    TCellNumber number;
    number.Decimals = decimals;
    if (!TryTextToFloat(text, decimalSeparator, number.Value))
        return std::nullopt;
    if (negative && number.Value == 0)
        return std::nullopt; // "-0.000": a spreadsheet drops the sign
    return number;
}

std::optional<TCellNumber> ShownNumber(double value, int decimals) {
    return ParseCellNumber(FormatFixed(value, decimals, '.'), '.');
}
