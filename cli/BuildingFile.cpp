/*
 * Converts a building between three forms: the JSON building file, a TBuilding, and the texts and
 * list choices of an input window. Loading goes from LoadBuildingFile or ParseBuildingText, which
 * bound the size, to ParseBuildingJson, where TParseGuard watches the parser and small readers
 * then check the values. Saving goes through BuildingToJson, which runs CheckBuilding before it
 * writes anything, and SaveBuildingFile then swaps the finished file into place. The lists of
 * allowed texts serve reading, checking and the window's choice indices alike. Refusals are thrown
 * as TUserError.
 */
#include "BuildingFile.h"

#include "NumberText.h"
#include "TDesignResults.h"
#include "UserError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using Json = nlohmann::json;

namespace {

// List texts in list order: the index is the list position.
constexpr std::array<const char*, 3> StructureTypes{"RC Building", "Steel Building",
                                                    "Steel/Concrete"};
// BuildingToInputTexts hands positions in these lists to the window and InputTextsToBuilding turns
// them back into texts, so reordering a list changes which item an index selects.
constexpr std::array<const char*, 3> BuildingShapes{"Rectangular", "Circular", "Irregular"};
constexpr std::array<const char*, 3> ZoneTypes{"Other", "Corner", "Edge"};
constexpr std::array<const char*, 3> CornerTypes{"No", "Cut-outs", "Rounded"};
// Index 0 is 1 year and index 1 is 10 years. ParseBuildingJson and BuildingToJson spell out the
// same two values themselves, so a further period has to be added there too.
constexpr std::array<int, 2> ReturnPeriods{1, 10};

// ParseBuildingJson refuses a top-level key that is not listed here and requires each one that is.
// A new key needs its entry here, its reading there and its line in BuildingToJson; written
// without the entry, it would make saved files impossible to open.
constexpr std::array<const char*, 21> TopKeys{"format",
                                              "version",
                                              "breadth",
                                              "depth",
                                              "height",
                                              "heightOfReduction",
                                              "hb",
                                              "structureType",
                                              "buildingShape",
                                              "zoneType",
                                              "topographicMultiplier",
                                              "mh",
                                              "windDirection",
                                              "returnPeriod",
                                              "nx",
                                              "ny",
                                              "cornerType",
                                              "cornerW",
                                              "cornerTheta",
                                              "cornerR",
                                              "levels"};
constexpr std::array<const char*, 3> LevelKeys{"floorHeight", "b", "d"};

// A building file has 3 levels of nesting and about a thousand values; these
// bounds only keep absurd documents from exhausting memory or time.
constexpr std::size_t MaxNesting = 64;
// Objects and arrays count as well as plain values, keys do not. A building of 200 levels takes 1
// for the document, 20 for the plain top-level values, 1 for the levels array and 200 × 4 for the
// levels, 822 in all.
constexpr std::size_t MaxValues = 100000;

// Ground, one floor and the Roof are the least a building can have; the number of storeys is the
// number of levels less 2.
constexpr int MinLevels = 1 + 2;
constexpr int MaxLevels = MaxStoreyCount + 2;

// Compares the whole text, case included, and returns the first match. A text outside the list
// gives -1, which callers test for as a negative index.
template <std::size_t N>
int IndexOf(const std::array<const char*, N>& list, std::string_view text) {
    for (std::size_t i = 0; i < N; ++i)
        if (text == list[i])
            return static_cast<int>(i);
    return -1;
}

// The last separator is the word: CornerTypes gives "No", "Cut-outs" or "Rounded", each in its
// quotes.
template <std::size_t N> std::string ListOf(const std::array<const char*, N>& list) {
    std::string s;
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0)
            s += i + 1 == N ? " or " : ", ";
        s += '"';
        s += list[i];
        s += '"';
    }
    return s;
}

// A user's text inside a message: quoted, control characters escaped, cut
// short so that a message stays one readable line.
std::string Quoted(const std::string& text) {
    constexpr std::size_t MaxShown = 40;
    // The limit is in bytes, not characters. If a two-byte character fills bytes 39 and 40 of a
    // 50-byte text, the cut starts at 40, finds a continuation byte there and moves back to 39, so
    // the character is left out whole.
    std::size_t cut = std::min(text.size(), MaxShown);
    // Cut before a character, not inside its UTF-8 sequence.
    while (cut > 0 && cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    // dump adds the quotes and the escapes. The replace handler substitutes bytes that are not
    // valid UTF-8, where the default handler would throw while the message is being made.
    std::string s = Json(text.substr(0, cut)).dump(-1, ' ', false, Json::error_handler_t::replace);
    // The dots go in before the closing quote that dump has added.
    if (cut < text.size())
        s.insert(s.size() - 1, "...");
    return s;
}

std::string LevelCountMessage(std::size_t levels) {
    // Made signed before the subtraction, so that an empty list reads as -2 storeys instead of
    // wrapping round to a huge number.
    const long long storeys = static_cast<long long>(levels) - 2;
    return "levels: " + FormatFixed(static_cast<double>(levels), 0, '.') + " levels make " +
           FormatFixed(static_cast<double>(storeys), 0, '.') +
           " storeys; a building has 1 to 198 storeys (3 to 200 levels: Ground, the floors, Roof)";
}

// LevelPath(3, "d") gives "levels[3].d"; a null key gives "levels[3]", for messages about the
// level as a whole.
std::string LevelPath(std::size_t index, const char* key) {
    return "levels[" + FormatFixed(static_cast<double>(index), 0, '.') + "]" +
           (key ? std::string(".") + key : "");
}

// Keeps the path of the value being parsed, so that every refusal, and a
// number that overflows, can name its key; refuses duplicate keys (the last
// one would silently win) and absurd nesting or size.
class TParseGuard {
  public:
    // The parser calls this at each event. An open object or array has one frame in m_frames,
    // pushed at its start and popped at its end, so the frames from first to last spell the path
    // to the current place. Returning true keeps the value in the parsed document; a refusal
    // leaves by throwing.
    bool operator()(int /*depth*/, Json::parse_event_t event, Json& parsed) {
        switch (event) {
        case Json::parse_event_t::object_start:
        case Json::parse_event_t::array_start:
            // A container is itself a value of its parent, so the parent's index has to advance
            // before the new frame hides the parent from m_frames.back().
            StartValue();
            if (m_frames.size() >= MaxNesting)
                throw TUserError(PendingPath() +
                                 ": the document nests deeper than a building file can");
            m_frames.push_back({event == Json::parse_event_t::array_start, -1, {}, {}});
            break;
        case Json::parse_event_t::key: {
            TFrame& top = m_frames.back();
            top.Key = parsed.get<std::string>();
            // insert reports false when the key is already in the set. The key is stored in the
            // frame before this test, so the message can name it.
            if (!top.Keys.insert(top.Key).second)
                throw TUserError(PendingPath() + ": the key appears twice");
            // With a single frame open, the key belongs to the document itself and not to a level.
            if (m_frames.size() == 1)
                m_topKeyOrder.push_back(top.Key);
            break;
        }
        case Json::parse_event_t::value:
            StartValue();
            break;
        case Json::parse_event_t::object_end:
        case Json::parse_event_t::array_end:
            m_frames.pop_back();
            break;
        }
        return true;
    }

    // The path of the value the parser is at ("levels[3].d").
    // The path of the value being parsed ("levels[3].d"). Before the parser
    // has announced the value (an overflowing number), an array's element
    // is the one after the last announced.
    std::string PendingPath(bool announced = true) const {
        // Walks the frames from the outside in. The document at key "levels", the array at index 3
        // and the level at key "d" give "levels", then "[3]", then ".d". An object whose first key
        // has not been read yet adds nothing.
        std::string path;
        for (std::size_t i = 0; i < m_frames.size(); ++i) {
            const TFrame& f = m_frames[i];
            if (f.IsArray) {
                const bool innermost = i + 1 == m_frames.size();
                // Only the innermost array can have an element that is not announced yet. After
                // the values 1 and 2 its Index is 1, so an overflowing third number is named [2];
                // the outer arrays have already counted the element they are in.
                const long long index = f.Index + (innermost && !announced ? 1 : 0);
                path += "[" + FormatFixed(static_cast<double>(std::max(index, 0LL)), 0, '.') + "]";
            } else if (!f.Key.empty() || !f.Keys.empty()) {
                if (!path.empty())
                    path += '.';
                // The key is the user's own text; a line break or another control character in it
                // must not split the message.
                for (char c : f.Key)
                    path += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
            }
        }
        return path.empty() ? "(top level)" : path;
    }

    // The top-level keys as the document writes them. The parsed Json cannot tell this order,
    // because nlohmann::json keeps the keys of an object sorted.
    const std::vector<std::string>& TopKeyOrder() const { return m_topKeyOrder; }

  private:
    struct TFrame {
        bool IsArray = false;
        // Starts at -1 so that StartValue makes it 0 for the first element.
        long long Index = -1; // arrays: the element being parsed
        std::string Key;      // objects: the key being parsed
        // Keys seen so far in this one object. The set goes away with its frame, so "b" may stand
        // in each level but only once within a level.
        std::set<std::string> Keys;
    };

    // Runs once for each value, containers included. It counts the value for the whole document
    // and, directly inside an array, moves on to the next element; a value in an object needs no
    // index, since its frame holds the key.
    void StartValue() {
        if (++m_values > MaxValues)
            throw TUserError(PendingPath() +
                             ": the document holds far more values than a building file");
        if (!m_frames.empty() && m_frames.back().IsArray)
            ++m_frames.back().Index;
    }

    std::vector<TFrame> m_frames;
    std::vector<std::string> m_topKeyOrder;
    // Grows over the whole document and is not reduced when a container closes.
    std::size_t m_values = 0;
};

// nlohmann's messages start with "[json.exception.parse_error.101] "; the
// user needs only the text after it, in plain ASCII.
std::string CleanJsonMessage(const char* what) {
    // Only a bracketed start that is closed by "] " is removed; a message of another form is kept
    // whole.
    std::string s = what;
    if (!s.empty() && s.front() == '[') {
        const std::size_t close = s.find("] ");
        if (close != std::string::npos)
            s.erase(0, close + 2);
    }
    // Works byte by byte, so a two-byte UTF-8 character becomes two question marks.
    for (char& c : s)
        if (static_cast<unsigned char>(c) >= 0x80 || static_cast<unsigned char>(c) < 0x20)
            c = '?';
    return s;
}

// Supplies the "found" half of a message. nlohmann keeps signed, unsigned and floating-point
// numbers as separate types, which all fall to the default.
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
    default:
        return "a number";
    }
    return "nothing";
}

// For a depth given as text this makes "depth: expected a number, found a string".
std::string Expected(const std::string& path, const char* what, const Json& v) {
    return path + ": expected " + what + ", found " + TypeName(v);
}

// A number the calculation can read back from its shortest text: finite
// (JSON cannot say NaN, but nlohmann refuses overflow for us) and not so
// close to zero that the text conversion loses it.
double ReadNumber(const Json& v, const std::string& path) {
    if (!v.is_number())
        throw TUserError(Expected(path, "a number", v));
    const double x = v.get<double>();
    // BuildingToInputTexts later puts the same FormatShortest text into the window's fields.
    // Requiring exact equality here means a number that loads has already survived the trip to
    // text and back.
    double back = 0;
    if (!std::isfinite(x) || !TryTextToFloat(FormatShortest(x, '.'), '.', back) || back != x)
        throw TUserError(path + ": " + v.dump() + " is out of range");
    return x;
}

// Returns the text and not its index. As the text was found in the list, the Index function of the
// same list later gives 0 or more for it.
template <std::size_t N>
std::string ReadChoice(const Json& v, const std::string& path,
                       const std::array<const char*, N>& list) {
    if (!v.is_string())
        throw TUserError(Expected(path, "a string", v));
    const std::string& s = v.get_ref<const std::string&>();
    if (IndexOf(list, s) < 0)
        throw TUserError(path + ": " + Quoted(s) + " is not " + ListOf(list));
    return s;
}

// The key is what is looked up and the path is what the message shows; they differ inside a level,
// where "d" is reported as "levels[3].d". The result refers into the object, which has to outlive
// it.
const Json& Member(const Json& object, const char* key, const std::string& path) {
    auto it = object.find(key);
    if (it == object.end())
        throw TUserError(path + ": the key is missing");
    return *it;
}

// JSON has no text for NaN or infinity: dump would write null, and ReadNumber would then refuse
// the saved file.
void CheckFinite(double x, const std::string& path) {
    if (!std::isfinite(x))
        throw TUserError(path + ": the value is not a finite number");
}

// What a building must be to be written or shown: the same rules as reading.
void CheckBuilding(const TBuilding& b) {
    // BuildingToJson and BuildingToInputTexts call this before anything else. After it they can
    // count on at least 3 levels, on list indices of 0 or more and on finite numbers.
    if (b.Levels.size() < static_cast<std::size_t>(MinLevels) ||
        b.Levels.size() > static_cast<std::size_t>(MaxLevels))
        throw TUserError(LevelCountMessage(b.Levels.size()));
    if (StructureTypeIndex(b.StructureType) < 0)
        throw TUserError("structureType: " + Quoted(b.StructureType) + " is not " +
                         ListOf(StructureTypes));
    if (BuildingShapeIndex(b.BuildingShape) < 0)
        throw TUserError("buildingShape: " + Quoted(b.BuildingShape) + " is not " +
                         ListOf(BuildingShapes));
    if (ZoneTypeIndex(b.ZoneType) < 0)
        throw TUserError("zoneType: " + Quoted(b.ZoneType) + " is not " + ListOf(ZoneTypes));
    if (CornerTypeIndex(b.CornerType) < 0)
        throw TUserError("cornerType: " + Quoted(b.CornerType) + " is not " + ListOf(CornerTypes));
    if (ReturnPeriodIndex(b.ReturnPeriod) < 0)
        throw TUserError("returnPeriod: expected 1 or 10");
    // Pairs each field with its key in the file, so that a refusal names the value as the user
    // would find it there.
    const std::pair<const char*, double> numbers[] = {
        {"breadth", b.Breadth}, {"depth", b.Depth},
        {"height", b.Height},   {"heightOfReduction", b.HeightOfReduction},
        {"hb", b.Hb},           {"topographicMultiplier", b.TopographicMultiplier},
        {"mh", b.Mh},           {"windDirection", b.WindDirection},
        {"nx", b.Nx},           {"ny", b.Ny},
        {"cornerW", b.CornerW}, {"cornerTheta", b.CornerTheta},
        {"cornerR", b.CornerR}};
    for (const auto& [key, value] : numbers)
        CheckFinite(value, key);
    for (std::size_t i = 0; i < b.Levels.size(); ++i) {
        CheckFinite(b.Levels[i].FloorHeight, LevelPath(i, "floorHeight"));
        CheckFinite(b.Levels[i].B, LevelPath(i, "b"));
        CheckFinite(b.Levels[i].D, LevelPath(i, "d"));
    }
}

// dump writes enough digits to read back the same double, with a '.' whatever the locale, so
// saving and opening a building keeps its numbers.
std::string NumberJson(double x) {
    return Json(x).dump();
}

std::string SystemReason(int error) {
    return std::strerror(error);
}

} // namespace

// This and the three functions after it give the position in the list, which is also the index of
// the window's choice, or -1 for a text that is not listed.
int StructureTypeIndex(std::string_view text) {
    return IndexOf(StructureTypes, text);
}
int BuildingShapeIndex(std::string_view text) {
    return IndexOf(BuildingShapes, text);
}
int ZoneTypeIndex(std::string_view text) {
    return IndexOf(ZoneTypes, text);
}
int CornerTypeIndex(std::string_view text) {
    return IndexOf(CornerTypes, text);
}
int ReturnPeriodIndex(int years) {
    // Returns the position, not the number of years: 10 gives 1, and 5 gives -1.
    for (std::size_t i = 0; i < ReturnPeriods.size(); ++i)
        if (ReturnPeriods[i] == years)
            return static_cast<int>(i);
    return -1;
}

// The defaults exist as window texts with '.' as decimal separator, so they go through the same
// reading as a user's input.
TBuilding DefaultBuilding() {
    return InputTextsToBuilding(DefaultInputTexts(), '.');
}

// Goes through syntax, format, version, unknown keys and then the values, and throws at the first
// fault. A document with several faults therefore reports them one at a time, and a building is
// returned only when all of it has been read.
TBuilding ParseBuildingJson(std::string_view text) {
    TParseGuard guard;
    Json root;
    try {
        // The parser keeps its callback by value. std::ref makes it work on this very guard, whose
        // path and key order are needed after the parser has stopped.
        root = Json::parse(text.begin(), text.end(), std::ref(guard));
    } catch (const Json::out_of_range& e) {
        // Number overflow: the parser stands at the value, so name its key.
        throw TUserError(guard.PendingPath(false) + ": " + CleanJsonMessage(e.what()));
    } catch (const Json::exception& e) {
        throw TUserError("Not a valid JSON document: " + CleanJsonMessage(e.what()));
    }

    // A lone number or an array is valid JSON too, but the lookups below need an object.
    if (!root.is_object())
        throw TUserError("Not a building file: expected a JSON object, found " +
                         std::string(TypeName(root)));

    // Identify the file first, so that another kind of document is named as such.
    const Json& format = Member(root, "format", "format");
    if (!format.is_string() || format.get_ref<const std::string&>() != BuildingFileFormat)
        throw TUserError("format: expected \"tavorel-building\", found " +
                         (format.is_string() ? Quoted(format.get<std::string>())
                                             : std::string(TypeName(format))));
    const Json& version = Member(root, "version", "version");
    // Compared as a double, so a version written as 1.0 counts the same as 1.
    if (!version.is_number() || version.get<double>() != BuildingFileVersion)
        throw TUserError("version: this program reads version 1 building files, found " +
                         (version.is_number() ? version.dump() : std::string(TypeName(version))));

    // Follows the order of the document, so of several unknown keys the one written first is
    // named.
    for (const std::string& key : guard.TopKeyOrder())
        if (IndexOf(TopKeys, key) < 0)
            throw TUserError(Quoted(key) + ": unknown key");

    TBuilding b;
    b.Breadth = ReadNumber(Member(root, "breadth", "breadth"), "breadth");
    b.Depth = ReadNumber(Member(root, "depth", "depth"), "depth");
    b.Height = ReadNumber(Member(root, "height", "height"), "height");
    b.HeightOfReduction =
        ReadNumber(Member(root, "heightOfReduction", "heightOfReduction"), "heightOfReduction");
    b.Hb = ReadNumber(Member(root, "hb", "hb"), "hb");
    b.StructureType =
        ReadChoice(Member(root, "structureType", "structureType"), "structureType", StructureTypes);
    b.BuildingShape =
        ReadChoice(Member(root, "buildingShape", "buildingShape"), "buildingShape", BuildingShapes);
    b.ZoneType = ReadChoice(Member(root, "zoneType", "zoneType"), "zoneType", ZoneTypes);
    b.TopographicMultiplier = ReadNumber(
        Member(root, "topographicMultiplier", "topographicMultiplier"), "topographicMultiplier");
    b.Mh = ReadNumber(Member(root, "mh", "mh"), "mh");
    b.WindDirection = ReadNumber(Member(root, "windDirection", "windDirection"), "windDirection");
    {
        const Json& v = Member(root, "returnPeriod", "returnPeriod");
        if (!v.is_number())
            throw TUserError(Expected("returnPeriod", "1 or 10", v));
        // Read as a double, so 10 and 10.0 both pass while 1.5 is refused; the cast to int below
        // is then exact.
        const double years = v.get<double>();
        if (years != 1 && years != 10)
            throw TUserError("returnPeriod: expected 1 or 10, found " + v.dump());
        b.ReturnPeriod = static_cast<int>(years);
    }
    b.Nx = ReadNumber(Member(root, "nx", "nx"), "nx");
    b.Ny = ReadNumber(Member(root, "ny", "ny"), "ny");
    b.CornerType = ReadChoice(Member(root, "cornerType", "cornerType"), "cornerType", CornerTypes);
    b.CornerW = ReadNumber(Member(root, "cornerW", "cornerW"), "cornerW");
    b.CornerTheta = ReadNumber(Member(root, "cornerTheta", "cornerTheta"), "cornerTheta");
    b.CornerR = ReadNumber(Member(root, "cornerR", "cornerR"), "cornerR");

    const Json& levels = Member(root, "levels", "levels");
    if (!levels.is_array())
        throw TUserError(Expected("levels", "an array of levels", levels));
    // Checked before the loop, which takes the last element for the Roof.
    if (levels.size() < static_cast<std::size_t>(MinLevels) ||
        levels.size() > static_cast<std::size_t>(MaxLevels))
        throw TUserError(LevelCountMessage(levels.size()));
    b.Levels.reserve(levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Json& level = levels[i];
        if (!level.is_object())
            throw TUserError(Expected(LevelPath(i, nullptr), "an object", level));
        // A level's keys are checked before its values are read, so a misspelt key is reported as
        // unknown rather than as a missing one.
        for (const auto& item : level.items())
            if (IndexOf(LevelKeys, item.key()) < 0)
                throw TUserError(LevelPath(i, nullptr) + "." + Quoted(item.key()) +
                                 ": unknown key");
        TBuildingLevel l;
        // With 5 levels, index 4 is the Roof. Without its key FloorHeight keeps the value a new
        // TBuildingLevel has; if the key is there, it still has to be a valid number.
        const bool roof = i + 1 == levels.size();
        // The Roof's floor height is never used, so it may be left out.
        if (!roof || level.contains("floorHeight"))
            l.FloorHeight = ReadNumber(Member(level, "floorHeight", LevelPath(i, "floorHeight")),
                                       LevelPath(i, "floorHeight"));
        l.B = ReadNumber(Member(level, "b", LevelPath(i, "b")), LevelPath(i, "b"));
        l.D = ReadNumber(Member(level, "d", LevelPath(i, "d")), LevelPath(i, "d"));
        b.Levels.push_back(l);
    }
    return b;
}

// Puts the text together by hand to keep a fixed key order and one line per level, where dumping a
// Json object would sort the keys. The keys have to match those ParseBuildingJson requires.
std::string BuildingToJson(const TBuilding& b) {
    CheckBuilding(b);
    const std::pair<const char*, std::string> items[] = {
        {"format", Json(BuildingFileFormat).dump()},
        {"version", "1"},
        {"breadth", NumberJson(b.Breadth)},
        {"depth", NumberJson(b.Depth)},
        {"height", NumberJson(b.Height)},
        {"heightOfReduction", NumberJson(b.HeightOfReduction)},
        {"hb", NumberJson(b.Hb)},
        {"structureType", Json(b.StructureType).dump()},
        {"buildingShape", Json(b.BuildingShape).dump()},
        {"zoneType", Json(b.ZoneType).dump()},
        {"topographicMultiplier", NumberJson(b.TopographicMultiplier)},
        {"mh", NumberJson(b.Mh)},
        {"windDirection", NumberJson(b.WindDirection)},
        {"returnPeriod", b.ReturnPeriod == 10 ? "10" : "1"},
        {"nx", NumberJson(b.Nx)},
        {"ny", NumberJson(b.Ny)},
        {"cornerType", Json(b.CornerType).dump()},
        {"cornerW", NumberJson(b.CornerW)},
        {"cornerTheta", NumberJson(b.CornerTheta)},
        {"cornerR", NumberJson(b.CornerR)},
    };
    std::string out = "{\n";
    // Each of these lines can end in a comma because "levels" follows; JSON allows none after the
    // last level, which the loop below takes care of.
    for (const auto& [key, value] : items)
        out += std::string("  \"") + key + "\": " + value + ",\n";
    out += "  \"levels\": [\n";
    for (std::size_t i = 0; i < b.Levels.size(); ++i) {
        const TBuildingLevel& l = b.Levels[i];
        out += "    { \"floorHeight\": " + NumberJson(l.FloorHeight) +
               ", \"b\": " + NumberJson(l.B) + ", \"d\": " + NumberJson(l.D) + " }";
        out += i + 1 < b.Levels.size() ? ",\n" : "\n";
    }
    out += "  ]\n}\n";
    return out;
}

TBuilding ParseBuildingText(std::string_view text) {
    // Refused before the parser spends memory on it; a text of exactly the limit is still
    // accepted.
    if (text.size() > MaxBuildingFileBytes)
        throw TUserError("The document is larger than 10 MB, far too large for a building file");
    return ParseBuildingJson(text);
}

TBuilding LoadBuildingFile(const std::string& path) {
    namespace fs = std::filesystem;
    const std::string shown = "\"" + path + "\"";
    std::error_code ec;
    // A path that does not exist is neither a folder nor a regular file here, so it goes on to
    // fopen, whose error gives the reason. Pipes and devices pass the same way, as they have no
    // size to check beforehand.
    const fs::file_status status = fs::status(path, ec);
    if (fs::is_directory(status))
        throw TUserError("Cannot read " + shown + ": it is a folder");
    if (fs::is_regular_file(status)) {
        const auto size = fs::file_size(path, ec);
        if (!ec && size > MaxBuildingFileBytes)
            throw TUserError("Cannot read " + shown +
                             ": it is larger than 10 MB, far too large for a building file");
    }

    // Closes the file on each way out, the throws below included.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         &std::fclose);
    if (!file)
        throw TUserError("Cannot read " + shown + ": " + SystemReason(errno));
    // Read at most one byte past the limit: a stream or a file that grew
    // since the size check is refused all the same.
    std::string text;
    char buffer[65536];
    // Stops once the text has passed the limit, so an endless stream costs at most the limit and
    // one buffer of memory.
    while (text.size() <= MaxBuildingFileBytes) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
        text.append(buffer, got);
        if (got < sizeof buffer)
            break;
    }
    // A short read means the end of the file or an error, and ferror tells which. Without this
    // test a partly read file would go to the parser and be reported as bad JSON.
    if (std::ferror(file.get()))
        throw TUserError("Cannot read " + shown + ": " + SystemReason(errno));
    if (text.size() > MaxBuildingFileBytes)
        throw TUserError("Cannot read " + shown +
                         ": it is larger than 10 MB, far too large for a building file");
    return ParseBuildingJson(text);
}

// Writes a temporary file beside the target and renames it over the target, so that the name holds
// either the old content or the complete new one. The order matters: write, fsync, close, rename,
// then fsync of the folder.
void SaveBuildingFile(const TBuilding& b, const std::string& path) {
    namespace fs = std::filesystem;
    const std::string text = BuildingToJson(b); // refuses before the disk is touched
    const std::string shown = "\"" + path + "\"";
    // Throws on each call, so the code after a call runs only when there was nothing to report.
    auto fail = [&](const std::string& reason) {
        throw TUserError("Cannot save " + shown + ": " + reason);
    };
    if (path.empty())
        fail("no file name");

    // Replace the file a link points to, not the link.
    std::error_code ec;
    fs::path target = path;
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        const fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec)
            target = resolved;
    }
    if (fs::is_directory(fs::status(target, ec)))
        fail("it is a folder");
    // A bare name such as "tower.json" has an empty parent path, which could not be opened as a
    // folder at the end.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");

    int fd = -1;
    fs::path temp;
    // Process 4321 saving tower.json tries ".tower.json.tmp-4321-0", then "-1" and so on up to
    // "-99". O_EXCL makes open fail with EEXIST rather than take over a file that is already
    // there; another error would not go away with a new name, so it ends the save.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        std::string name = ".";
        name += target.filename().string();
        name += ".tmp-";
        name += FormatFixed(static_cast<double>(::getpid()), 0, '.');
        name += '-';
        name += FormatFixed(attempt, 0, '.');
        temp = folder / name;
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            fail(SystemReason(errno));
    }
    if (fd < 0)
        fail("no temporary file could be created beside it");

    // The way out once the temporary file exists: it is closed and removed before the message is
    // thrown, and the target stays as it was. The error comes in as a copy because close and
    // unlink may change errno.
    auto abandon = [&](int error) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temp.c_str());
        fail(SystemReason(error));
    };
    // Keep the permissions of the file being replaced.
    struct stat old {};
    // The mask leaves out the file type bits. When there is no file to replace, stat fails and the
    // new file keeps the mode from open, 0666 less the umask. A failing fchmod does not stop the
    // save.
    if (::stat(target.c_str(), &old) == 0)
        (void)::fchmod(fd, old.st_mode & 07777);

    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        // write may take fewer bytes than it was offered, so data and left move on by what it
        // took. A signal that comes before the first byte gives EINTR, and the same bytes are
        // offered again.
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            abandon(errno);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    // The content has to reach the disk before the rename; otherwise a power failure could leave
    // the target's name on an empty or partial file.
    if (::fsync(fd) != 0)
        abandon(errno);
    const int closed = ::close(fd);
    // Marks the descriptor as gone whatever close returned, so that abandon does not close the
    // same number a second time.
    fd = -1;
    if (closed != 0)
        abandon(errno);
    // rename replaces the target in one step only within a file system, which is why the temporary
    // file was made in the target's own folder.
    if (::rename(temp.c_str(), target.c_str()) != 0)
        abandon(errno);

    // Make the rename itself durable; a failure here loses nothing.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        (void)::fsync(dirFd);
        ::close(dirFd);
    }
}

// The reverse of InputTextsToBuilding. sep is the decimal separator of the texts, and they have to
// be read back with the same one.
TInputTexts BuildingToInputTexts(const TBuilding& b, char sep) {
    CheckBuilding(b);
    const int storeys = static_cast<int>(b.Levels.size()) - 2;
    TInputTexts t;
    auto number = [sep](double x) { return FormatShortest(x, sep); };
    // Edit1 is the depth and Edit2 the breadth, while the file has breadth first.
    // InputTextsToBuilding repeats this pairing, and the two must be changed together or a
    // building would come back with its values swapped.
    t.Fields = {
        {TField::Edit1, number(b.Depth)},
        {TField::Edit2, number(b.Breadth)},
        {TField::Edit3, number(b.Height)},
        {TField::Edit4, number(b.WindDirection)},
        {TField::Edit5, number(b.Nx)},
        {TField::Edit6, number(b.Ny)},
        {TField::Edit9, number(b.HeightOfReduction)},
        {TField::Edit10, number(b.TopographicMultiplier)},
        {TField::Edit11, FormatFixed(storeys, 0, sep)},
        {TField::Edit12, number(b.Hb)},
        {TField::Edit15, number(b.Mh)},
        {TField::Edit16, number(b.CornerW)},
        {TField::Edit17, number(b.CornerTheta)},
        {TField::Edit19, number(b.CornerR)},
    };
    t.Choices[static_cast<int>(TChoice::ComboBox1)] = BuildingShapeIndex(b.BuildingShape);
    t.Choices[static_cast<int>(TChoice::ComboBox2)] = ZoneTypeIndex(b.ZoneType);
    t.Choices[static_cast<int>(TChoice::ComboBox3)] = StructureTypeIndex(b.StructureType);
    t.Choices[static_cast<int>(TChoice::ComboBox4)] = ReturnPeriodIndex(b.ReturnPeriod);
    t.CornerType = CornerTypeIndex(b.CornerType);
    // Comes before the loop, which writes into rows the grid must already have.
    ResizeStoreyGrid(t, storeys);
    for (std::size_t i = 0; i < b.Levels.size(); ++i) {
        // Level 0, Ground, goes to row 1 and row 0 is left alone; with 3 storeys the Roof is level
        // 4 in row 5. Column 0 is left alone too.
        auto& row = t.Grid[i + 1];
        row[1] = number(b.Levels[i].FloorHeight);
        row[2] = number(b.Levels[i].B);
        row[3] = number(b.Levels[i].D);
    }
    return t;
}

TBuilding InputTextsToBuilding(const TInputTexts& t, char sep) {
    const TTextWindow window(t);
    auto number = [&](TField f) { return TextToFloat(window.GetFieldText(f), sep); };
    // A list whose typed text selects no item cannot be written as a choice;
    // the messages are the calculation's own for the same fault.
    auto choice = [&](TChoice c, const char* message, const auto& list) {
        // The result has the list's own element type: a text for the three named lists, an int for
        // ReturnPeriods.
        const int index = window.GetChoiceIndex(c);
        if (index < 0 || index >= static_cast<int>(list.size()))
            throw TUserError(message);
        return list[index];
    };

    // The order of the calculation's own reading, so that of several bad
    // texts the same one is reported.
    TBuilding b;
    // Read first, but its range is checked only after the other fields. With 0 storeys and a zone
    // that is not listed, the message is about the zone.
    const int storeys = TextToInt(window.GetFieldText(TField::Edit11));
    b.Depth = number(TField::Edit1);
    b.Breadth = number(TField::Edit2);
    b.Height = number(TField::Edit3);
    b.WindDirection = number(TField::Edit4);
    b.Nx = number(TField::Edit5);
    b.Ny = number(TField::Edit6);
    b.BuildingShape = choice(TChoice::ComboBox1, "Building Shape: choose one of the listed shapes",
                             BuildingShapes);
    b.ZoneType = choice(TChoice::ComboBox2, "Zone Type: choose one of the listed zones", ZoneTypes);
    b.StructureType = choice(TChoice::ComboBox3, "Structure Type: choose one of the listed types",
                             StructureTypes);
    b.HeightOfReduction = number(TField::Edit9);
    b.TopographicMultiplier = number(TField::Edit10);
    b.Hb = number(TField::Edit12);
    b.ReturnPeriod = choice(TChoice::ComboBox4,
                            "Return Period, R: choose one of the listed periods", ReturnPeriods);
    b.Mh = number(TField::Edit15);
    b.CornerW = number(TField::Edit16);
    b.CornerTheta = number(TField::Edit17);
    b.CornerR = number(TField::Edit19);
    // The corner type is a plain index in the texts and not one of the window's choices, so it has
    // its own range check before it indexes the list.
    if (t.CornerType < 0 || t.CornerType >= static_cast<int>(CornerTypes.size()))
        throw TUserError("Conner Type: choose one of the listed corner types");
    b.CornerType = CornerTypes[t.CornerType];

    // Has to come before the resize and the grid loops, which take storeys as their size.
    if (storeys < 1 || storeys > MaxStoreyCount)
        throw TUserError("Storey: the number of storeys must lie between 1 and 198");
    b.Levels.resize(storeys + 2);
    // With 3 storeys, rows 1 to 4 are Ground and the floors, and row r fills level r - 1. The Roof
    // in row 5 is left to the more lenient reading below.
    for (int r = 1; r <= storeys + 1; ++r)
        b.Levels[r - 1].FloorHeight = TextToFloat(window.GetCellText(1, r), sep);
    // The Roof's floor height is not used by the calculation: keep it when it
    // is a number, else write 0 rather than refuse the save.
    double roofHeight = 0;
    if (TryTextToFloat(window.GetCellText(1, storeys + 2), sep, roofHeight))
        b.Levels[storeys + 1].FloorHeight = roofHeight;
    // The Roof's B and D are required, so this loop goes one row further than the one for the
    // heights. GetCellText takes the column before the row, the other way round from
    // t.Grid[row][column].
    for (int r = 1; r <= storeys + 2; ++r) {
        b.Levels[r - 1].B = TextToFloat(window.GetCellText(2, r), sep);
        b.Levels[r - 1].D = TextToFloat(window.GetCellText(3, r), sep);
    }
    return b;
}
