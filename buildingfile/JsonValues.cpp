/*
 * Turns single JSON values into checked C++ values and refuses a bad one by throwing TUserError of
 * kind InputRefused, with a message that starts with the value's path. The readers test the JSON
 * type before they extract, so a wrong type gives this message and not an exception of nlohmann.
 * No state is kept: the caller builds the path, and it serves for messages alone.
 */
#include "buildingfile/JsonValues.h"
#include "buildingfile/BuildingFileKeys.h"

#include "engine/NumberText.h"
#include "engine/UserError.h"

#include <algorithm>
#include <cmath>

namespace BuildingFile {

std::string Quoted(const std::string& text) {
    constexpr std::size_t MaxShown = 40;
    // The limit counts bytes. If a two-byte character fills bytes 39 and 40, text[40] is a
    // continuation byte, so the cut moves back to 39.
    std::size_t cut = std::min(text.size(), MaxShown);
    // Cut before a character, not inside its UTF-8 sequence.
    while (cut > 0 && cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    // The replace handler puts a substitute character for invalid UTF-8; the default handler would
    // throw while a message is being built.
    std::string s = Json(text.substr(0, cut)).dump(-1, ' ', false, Json::error_handler_t::replace);
    if (cut < text.size())
        s.insert(s.size() - 1, "...");
    return s;
}

const char* TypeName(const Json& v) {
    switch (v.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "true or false";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::object:
        return "an object";
    case Json::value_t::discarded:
        break;
    // Signed, unsigned and floating-point numbers are separate types in nlohmann and share this
    // name.
    default:
        return "a number";
    }
    return "nothing";
}

std::string Expected(const std::string& path, const char* what, const Json& v) {
    return path + ": expected " + what + ", found " + TypeName(v);
}

double ReadNumber(const Json& v, const std::string& path) {
    if (!v.is_number())
        throw TUserError(TUserErrorKind::InputRefused, Expected(path, "a number", v));
    const double x = v.get<double>();
    double back = 0;
    if (!std::isfinite(x) || !TryTextToFloat(FormatShortest(x, '.'), '.', back) || back != x)
        throw TUserError(TUserErrorKind::InputRefused, path + ": " + v.dump() + " is out of range");
    return x;
}

int ReadChoice(const Json& v, const std::string& path, const TChoiceDescription& list) {
    if (!v.is_string())
        throw TUserError(TUserErrorKind::InputRefused, Expected(path, "a string", v));
    const std::string& s = v.get_ref<const std::string&>();
    const int position = ChoicePositionOfText(list.Choice, s);
    if (position < 0)
        throw TUserError(TUserErrorKind::InputRefused,
                         path + ": " + Quoted(s) + " is not " + ListOf(list));
    return position;
}

const Json& Member(const Json& object, const char* key, const std::string& path) {
    // The reference returned points into `object`, so it must not outlive it.
    auto it = object.find(key);
    if (it == object.end())
        throw TUserError(TUserErrorKind::InputRefused, path + ": the key is missing");
    return *it;
}

std::string ReadText(const Json& v, const std::string& path) {
    if (!v.is_string())
        throw TUserError(TUserErrorKind::InputRefused, Expected(path, "a string", v));
    return v.get<std::string>();
}

void CheckFinite(double x, const std::string& path) {
    if (!std::isfinite(x))
        throw TUserError(TUserErrorKind::InputRefused, path + ": the value is not a finite number");
}

std::string NumberJson(double x) {
    return Json(x).dump();
}

} // namespace BuildingFile
