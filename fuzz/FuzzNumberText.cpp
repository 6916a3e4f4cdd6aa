// The number texts: reading agrees with its Try form, and every number the
// program writes reads back to the value it was written from.
//
// Input: byte 0 picks the decimal separator, byte 1 the decimals and minimum
// width of the fixed form, the rest is the text.

#include "engine/NumberText.h"
#include "engine/UserError.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Require(bool condition) {
    if (!condition)
        std::abort();
}

// what() ends at a NUL byte of the text, so compare up to there.
bool SameMessage(const TUserError& e, const std::string& expected) {
    return std::string(e.what()) == std::string(expected.c_str());
}

double Ulp(double x) {
    return std::nextafter(std::fabs(x), INFINITY) - std::fabs(x);
}

void CheckFloat(std::string_view text, char sep, int decimals, int width) {
    double value = 0;
    const bool ok = TryTextToFloat(text, sep, value);
    try {
        Require(TextToFloat(text, sep) == value || !ok);
        Require(ok);
    } catch (const TUserError& e) {
        Require(!ok);
        Require(SameMessage(e, "'" + std::string(text) + "' is not a valid floating point value"));
        return;
    }
    Require(std::isfinite(value));

    // Shortest: exactly the same double, the sign of zero included.
    const std::string shortest = FormatShortest(value, sep);
    double back = 0;
    Require(TryTextToFloat(shortest, sep, back));
    Require(back == value && std::signbit(back) == std::signbit(value));

    // Fixed: within half a unit of the last decimal.
    const std::string fixed = FormatFixed(value, decimals, sep, width);
    Require(static_cast<int>(fixed.size()) >= width);
    Require(fixed.find(sep == '.' ? ',' : '.') == std::string::npos);
    Require(TryTextToFloat(fixed, sep, back));
    const double tolerance = 0.5 * std::pow(10.0, -decimals) * (1 + 1e-9) + 2 * Ulp(value);
    Require(std::fabs(back - value) <= tolerance);

    // Scientific, three significant digits: within half a unit of the third.
    const std::string scientific = FormatScientific3(value, sep);
    const std::size_t e = scientific.find('E');
    Require(e != std::string::npos && scientific.size() - e >= 5); // E, sign, three digits
    // Only a value that rounds up past the largest double cannot be read back.
    const bool readable = TryTextToFloat(scientific, sep, back);
    Require(readable || std::fabs(value) >= 1.795e308);
    if (readable && std::fabs(value) > 1e-300)
        Require(std::fabs(back - value) <= 0.005 * std::fabs(value) * (1 + 1e-9));
}

void CheckInt(std::string_view text, char sep) {
    int value = 0;
    const bool ok = TryTextToInt(text, value);
    try {
        Require(TextToInt(text) == value || !ok);
        Require(ok);
    } catch (const TUserError& e) {
        Require(!ok);
        Require(SameMessage(e, "'" + std::string(text) + "' is not a valid integer value"));
        return;
    }
    // An integer text is also a number, of the same value.
    double asFloat = 0;
    Require(TryTextToFloat(text, sep, asFloat) && asFloat == value);
    Require(TextToInt(FormatFixed(value, 0, sep)) == value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const char sep = (data[0] & 1) ? ',' : '.';
    const int decimals = data[1] % 8;
    const int width = (data[1] >> 3) % 24;
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
    CheckFloat(text, sep, decimals, width);
    CheckInt(text, sep);
    return 0;
}
