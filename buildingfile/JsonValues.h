#pragma once
// Reading one value of a building file's JSON with the path that messages
// name it by ("levels[3].d"), and writing a number as the file holds it.
// Shared by the files of this folder.

#include "engine/InputDescriptions.h"

#include <nlohmann/json.hpp>

#include <string>

namespace BuildingFile {

using Json = nlohmann::json;

// A user's text inside a message: quoted, control characters escaped, cut
// short so that a message stays one readable line.
std::string Quoted(const std::string& text);

// What a value is, as messages name it: "a string", "an object", ...
const char* TypeName(const Json& v);
// "levels[3].d: expected a number, found a string"
std::string Expected(const std::string& path, const char* what, const Json& v);

// A number the calculation can read back from its shortest text: finite
// (JSON cannot say NaN, but nlohmann refuses overflow for us) and not so
// close to zero that the text conversion loses it.
double ReadNumber(const Json& v, const std::string& path);
// A string that is one of the list's items: its position in the list.
int ReadChoice(const Json& v, const std::string& path, const TChoiceDescription& list);
std::string ReadText(const Json& v, const std::string& path);
// The member `key` of an object; refused, named by `path`, when missing.
const Json& Member(const Json& object, const char* key, const std::string& path);
void CheckFinite(double x, const std::string& path);

// A number's text in the file.
std::string NumberJson(double x);

} // namespace BuildingFile
