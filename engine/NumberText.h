#pragma once
// Numbers to and from text for the whole program. The decimal separator is a
// parameter: the window passes its locale's, the command-line tool the point.
// Nothing here depends on the C locale.

#include <optional>
#include <string>
#include <string_view>

// Optional blanks, optional sign, digits with at most one decimal separator,
// optional exponent (e or E, optional sign, digits). Anything else, the empty
// text, "inf", "nan", hexadecimal and thousands separators included, throws
// TUserError "'<text>' is not a valid floating point value".
double TextToFloat(std::string_view text, char decimalSeparator);
bool TryTextToFloat(std::string_view text, char decimalSeparator, double& value);

// What a refused number text is told where the decimal separator is not the
// point, "; use ',' as the decimal separator", to follow the message that
// refuses it: "6.0" typed on a computer that writes 6,0. Empty for the point
// and for a text without a digit, which was no number written the other way.
std::string DecimalSeparatorHint(std::string_view text, char decimalSeparator);

// Optional blanks, optional sign, decimal digits, within int's range; else
// TUserError "'<text>' is not a valid integer value".
int TextToInt(std::string_view text);
bool TryTextToInt(std::string_view text, int& value);

// printf "%<minWidth>.<decimals>f": "%0.3f" is FormatFixed(v, 3, sep),
// "%2.0f" is FormatFixed(v, 0, sep, 2) (right-aligned with blanks).
std::string FormatFixed(double value, int decimals, char decimalSeparator, int minWidth = 0);

// FormatFixed with the integer digits in groups of three, for large values
// such as moments: "13,050,123.4" with the point as decimal separator,
// "13.050.123,4" with the comma.
std::string FormatGrouped(double value, int decimals, char decimalSeparator);

// "%0.3e" as the peak acceleration shows it: three significant digits,
// upper-case E, exponent sign, at least three exponent digits (5.00E-002).
std::string FormatScientific3(double value, char decimalSeparator);

// Shortest text that reads back to the same double (for files and fields).
std::string FormatShortest(double value, char decimalSeparator);

// A cell text that goes in as a number: plain fixed notation as the sheets
// print it ("-12.500", "7", with `decimalSeparator`), no sign other than a
// leading '-', no blanks, no exponent, no superfluous leading zero, at most
// 15 significant digits and 15 decimals, and not a negative zero. These are
// exactly the texts a spreadsheet shows unchanged when the number carries a
// format with the same count of decimals. Anything else stays text.
struct TCellNumber {
    double Value = 0;
    int Decimals = 0;
};
constexpr int MaxShownDecimals = 15;
std::optional<TCellNumber> ParseCellNumber(std::string_view text, char decimalSeparator);

// The number a table shows for `value` printed with `decimals` decimals:
// its value as the printed text reads; none where a spreadsheet would not
// show that text unchanged (a negative zero, too many digits).
std::optional<TCellNumber> ShownNumber(double value, int decimals);
