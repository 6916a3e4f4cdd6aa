/*
 * Converts a building between three forms: the TBuilding struct, the JSON text of a building file,
 * and the texts of the input window. BuildingKeys and LevelKeys drive each direction, so a key's
 * name, order and member are stated in one place. Loading runs from bytes through
 * ParseBuildingJson, where TParseGuard watches the parser and the Read functions convert and check
 * values. Saving and filling the window pass through CheckBuilding before any output is made.
 * Refusals are thrown as TUserError, with the key's path where one applies. The height in a file
 * is kept as read, but the window's texts take H from the levels.
 */
#include "buildingfile/BuildingFile.h"
#include "buildingfile/WholeFile.h"

#include "engine/CheckAndCalculate.h"
#include "engine/InputDescriptions.h"
#include "engine/NumberText.h"
#include "engine/StoreyRows.h"
#include "engine/TDesignResults.h"
#include "engine/UserError.h"
#include "platform/Files.h"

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
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using Json = nlohmann::json;

namespace {

// The building's keys in the order a file holds them (between "format" and
// "version" before and "levels" after): every described input but the storey
// count, which the levels give. Each names the member it fills; the key's
// name, a list's items and the window's field or list come from the input's
// description. Reading, writing, checking and the window's texts all go
// through this one table.
struct TKey {
    // Kind tells which member pointer is set: NumberMember for Number, ChoiceMember for Choice,
    // neither for Years, whose value is the int TBuilding::ReturnPeriod. Code must test Kind
    // before it follows a pointer, because dereferencing a null member pointer is undefined
    // behaviour.
    enum TKind { Number, Choice, Years };
    TInputId Input;
    TKind Kind;
    double TBuilding::*NumberMember = nullptr;
    std::string TBuilding::*ChoiceMember = nullptr;

    // The name is looked up in the input's description, not stored here, so changing a
    // description's Key changes what files are written with, what they are read by and what
    // SetNumericBuildingKey accepts, all at once.
    const char* Name() const { return Describe(Input).Key; }
    TField Field() const { return Input.Field; }  // Number
    TChoice List() const { return Input.Choice; } // Choice and Years: the window's list
    const TChoiceDescription& Items() const { return Describe(Input.Choice); }
};

// The two helpers below set the unused member pointer to null and tie each kind to the right
// member type, so that a table row cannot pair a number with a string member.
constexpr TKey NumberKey(TField field, double TBuilding::*member) {
    return {field, TKey::Number, member, nullptr};
}
constexpr TKey ChoiceKey(TChoice choice, std::string TBuilding::*member) {
    return {choice, TKey::Choice, nullptr, member};
}

// Adding an input takes a row here in the place its description has; the static_assert below stops
// the build otherwise. Because reading asks for each of these keys by name, a new row also makes
// files without that key unreadable.
constexpr TKey BuildingKeys[] = {
    NumberKey(TField::Breadth, &TBuilding::Breadth),
    NumberKey(TField::Depth, &TBuilding::Depth),
    NumberKey(TField::Height, &TBuilding::Height),
    NumberKey(TField::HeightOfReduction, &TBuilding::HeightOfReduction),
    NumberKey(TField::Hb, &TBuilding::Hb),
    ChoiceKey(TChoice::StructureType, &TBuilding::StructureType),
    ChoiceKey(TChoice::BuildingShape, &TBuilding::BuildingShape),
    ChoiceKey(TChoice::ZoneType, &TBuilding::ZoneType),
    NumberKey(TField::TopographicMultiplier, &TBuilding::TopographicMultiplier),
    NumberKey(TField::Mh, &TBuilding::Mh),
    NumberKey(TField::WindDirection, &TBuilding::WindDirection),
    {TChoice::ReturnPeriod, TKey::Years}, // the file holds the years, a number
    NumberKey(TField::Nx, &TBuilding::Nx),
    NumberKey(TField::Ny, &TBuilding::Ny),
    ChoiceKey(TChoice::CornerType, &TBuilding::CornerType),
    NumberKey(TField::CornerW, &TBuilding::CornerW),
    NumberKey(TField::CornerTheta, &TBuilding::CornerTheta),
    NumberKey(TField::CornerR, &TBuilding::CornerR),
};

// The file's order is the order the inputs are described in.
constexpr bool InDescribedOrder() {
    // k counts the table rows matched so far while the loop walks the described inputs. The walk
    // advances both lists together, so the first row that is missing, extra or swapped makes the
    // comparison fail.
    std::size_t k = 0;
    for (TInputId input : DescribedInputs) {
        if (!input.IsChoice && input.Field == TField::StoreyCount)
            continue;
        // Described inputs are left but the table is used up: a row is missing. This has to come
        // before the row is read, since an index past the end is not allowed in a constant
        // expression.
        if (k == std::size(BuildingKeys))
            return false;
        const TInputId key = BuildingKeys[k++].Input;
        // The two sides are compared by the member that IsChoice selects, because a field and a
        // choice may share the same underlying number.
        if (key.IsChoice != input.IsChoice ||
            (input.IsChoice ? key.Choice != input.Choice : key.Field != input.Field))
            return false;
    }
    // Rows left over after the last described input would be keys without a place in the order, so
    // both lists must end together.
    return k == std::size(BuildingKeys);
}
static_assert(InDescribedOrder(), "a building file's keys follow the inputs' described order");

// These keys have no described input behind them. The top-level ones must also be listed in
// IsTopKey, or a file holding them is refused as having an unknown key.
constexpr const char* FormatKey = "format";
constexpr const char* VersionKey = "version";
constexpr const char* LevelsKey = "levels";
constexpr const char* ProjectKey = "project";
constexpr const char* RevisionsKey = "revisions"; // inside "project"
constexpr const char* StoreyLoadsKey = "storeyLoads";

// A level's keys, each with the storey grid's column it comes from.
struct TLevelKey {
    const char* Name;
    double TBuildingLevel::*Member;
    // Column of the storey grid. The row comes from the level's position: Levels[0] is grid row 1,
    // as used in BuildingToInputTexts and InputTextsToBuilding.
    int GridColumn;
};
// InputTextsToBuilding reads the floor heights separately from the other columns, so it recognises
// that row by its GridColumn; ParseBuildingJson recognises it by its Member.
constexpr TLevelKey LevelKeys[] = {
    {"floorHeight", &TBuildingLevel::FloorHeight, GridFloorHeightColumn},
    {"b", &TBuildingLevel::B, GridBreadthColumn},
    {"d", &TBuildingLevel::D, GridDepthColumn},
};

// A list's items, as the window spells them: the position is the index.
int IndexOf(const TChoiceDescription& list, std::string_view text) {
    // The comparison is exact, capitals and spaces included, so a file must spell an item just as
    // the window's list does.
    for (int i = 0; i < list.ItemCount; ++i)
        if (text == list.Items[static_cast<std::size_t>(i)])
            return i;
    return -1;
}

// "\"No\", \"Cut-outs\" or \"Rounded\"", or unquoted: "1 or 10".
std::string ListOf(const TChoiceDescription& list, bool quoted = true) {
    std::string s;
    for (int i = 0; i < list.ItemCount; ++i) {
        // The last item is joined with " or " and the earlier ones with a comma: three items give
        // a, b or c, two give a or b, and one stands alone.
        if (i > 0)
            s += i + 1 == list.ItemCount ? " or " : ", ";
        s += quoted ? std::string("\"") + list.Items[static_cast<std::size_t>(i)] + "\""
                    : list.Items[static_cast<std::size_t>(i)];
    }
    return s;
}

// The return period's list spells the years; the file holds them as a number.
const TChoiceDescription& ReturnPeriods() {
    return Describe(TChoice::ReturnPeriod);
}
// The index is not checked here. Callers pass one below ItemCount, either from a loop over the
// list or after testing it.
int YearsAt(int index) {
    return TextToInt(ReturnPeriods().Items[static_cast<std::size_t>(index)]);
}
// Takes the number as a double and compares before any conversion to int, so that 10.5 is refused
// instead of being cut to 10. A file may still write 10.0, which compares equal. NaN equals
// nothing and is refused too.
bool IsReturnPeriod(double years) {
    for (int i = 0; i < ReturnPeriods().ItemCount; ++i)
        if (years == YearsAt(i))
            return true;
    return false;
}
// "1 or 10"
std::string ReturnPeriodList() {
    return ListOf(ReturnPeriods(), false);
}

const TKey& KeyOfChoice(TChoice choice) {
    for (const TKey& key : BuildingKeys)
        if (key.Kind != TKey::Number && key.List() == choice)
            return key;
    // A logic_error and not a TUserError: no user input can lead here, just a TChoice that has no
    // row in BuildingKeys.
    throw std::logic_error("a list without a key in the building file");
}

} // namespace

// Adds the floor heights of each level but the last, since the Roof has nothing above it. Levels
// of 4.2, 4.2 and 0 give 8.4. The condition is written i + 1 < size so that an empty list gives 0
// and does not wrap around.
double RoofLevel(const std::vector<TBuildingLevel>& levels) {
    double z = 0;
    for (std::size_t i = 0; i + 1 < levels.size(); ++i)
        z = z + levels[i].FloorHeight; // in the calculation's order of addition
    // The sum is passed through its three-decimal text, so the result is the very number the
    // window's H text converts to. Heights of 0.1 and 0.2 add up to 0.30000000000000004, are shown
    // as 0.300 and return 0.3. If the text does not convert, the plain sum is returned.
    double shown = 0;
    return TryTextToFloat(FormatFixed(z, 3, '.'), '.', shown) ? shown : z;
}

std::string HeightNotice(const TBuilding& b, char decimalSeparator) {
    const double roof = RoofLevel(b.Levels);
    // Compared in whole millimetres, the precision H is shown with: a file height of 8.4004
    // against a roof level of 8.4 gives 8400 on both sides and no notice. An empty string means
    // there is nothing to tell the user.
    if (std::round(b.Height * 1000) == std::round(roof * 1000))
        return {};
    const std::string used = FormatShortest(roof, decimalSeparator) + " m";
    return "The file's height, " + FormatShortest(b.Height, decimalSeparator) +
           " m, is not the roof level of its levels, " + used +
           ": H is the roof level, so H = " + used + " is used.";
}

namespace {

// Covers optional and required keys alike; whether a key may be left out is decided where
// ParseBuildingJson reads it. The revisions key is absent because it belongs inside the project
// object.
bool IsTopKey(std::string_view name) {
    if (name == FormatKey || name == VersionKey || name == LevelsKey || name == ProjectKey ||
        name == StoreyLoadsKey)
        return true;
    for (const TKey& key : BuildingKeys)
        if (name == key.Name())
            return true;
    return false;
}

// A level's unknown keys are refused, not ignored, so a misspelt key is reported by its own name
// before the search for the right one fails.
bool IsLevelKey(std::string_view name) {
    for (const TLevelKey& key : LevelKeys)
        if (name == key.Name)
            return true;
    return false;
}

// A building file has 3 levels of nesting and about a thousand values; these
// bounds only keep absurd documents from exhausting memory or time.
constexpr std::size_t MaxNesting = 64;
// Counts objects and arrays as well as plain values, at any depth. The 100000th is still accepted
// and the next one is refused.
constexpr std::size_t MaxValues = 100000;

// One storey plus the Ground and Roof levels. The same 2 is taken off wherever a storey count is
// derived from Levels.size(), so 3 levels are 1 storey and 200 levels are 198.
constexpr int MinLevels = 1 + 2;
constexpr int MaxLevels = MaxStoreyCount + 2;

// A user's text inside a message: quoted, control characters escaped, cut
// short so that a message stays one readable line.
std::string Quoted(const std::string& text) {
    // The limit is in bytes, not characters. It applies to the raw text, so escapes added by dump
    // can make the shown text longer.
    constexpr std::size_t MaxShown = 40;
    std::size_t cut = std::min(text.size(), MaxShown);
    // Cut before a character, not inside its UTF-8 sequence.
    while (cut > 0 && cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    // dump adds the quotes and escapes control characters. The replace handler matters: the
    // default one throws on invalid UTF-8, and the user would then get a JSON error in place of
    // the message being built.
    std::string s = Json(text.substr(0, cut)).dump(-1, ' ', false, Json::error_handler_t::replace);
    // The dots go in before the closing quote, so a cut text of forty letters a ends in a..." and
    // can be told from a text that really is that short.
    if (cut < text.size())
        s.insert(s.size() - 1, "...");
    return s;
}

std::string LevelCountMessage(std::size_t levels) {
    // Made signed before the subtraction: an empty array gives -2 storeys in the message, where an
    // unsigned count would wrap to a huge number. The limits in the sentence are fixed words and
    // must follow MinLevels and MaxLevels if those change.
    const long long storeys = static_cast<long long>(levels) - 2;
    return "levels: " + FormatFixed(static_cast<double>(levels), 0, '.') + " levels make " +
           FormatFixed(static_cast<double>(storeys), 0, '.') +
           " storeys; a building has 1 to 198 storeys (3 to 200 levels: Ground, the floors, Roof)";
}

std::string LevelPath(std::size_t index, const char* key) {
    // Indices count from 0 with Ground first, so LevelPath(3, "d") is levels[3].d. A null key
    // names the level as a whole.
    return "levels[" + FormatFixed(static_cast<double>(index), 0, '.') + "]" +
           (key ? std::string(".") + key : "");
}

// Keeps the path of the value being parsed, so that every refusal, and a
// number that overflows, can name its key; refuses duplicate keys (the last
// one would silently win) and absurd nesting or size.
class TParseGuard {
  public:
    // Called by the JSON parser at each event, in document order. m_frames holds one entry per
    // object or array still open, so its size is the current depth and the parser's own depth
    // argument is not needed. A refusal is thrown from here and ends the parse at once.
    bool operator()(int /*depth*/, Json::parse_event_t event, Json& parsed) {
        switch (event) {
        case Json::parse_event_t::object_start:
        case Json::parse_event_t::array_start:
            // Must run before the new frame is pushed. The object or array is itself an element of
            // its parent, and StartValue advances the index of whichever array is on top.
            StartValue();
            // Tested before the push, so 64 open containers are accepted and the 65th is refused.
            if (m_frames.size() >= MaxNesting)
                throw TUserError(TUserErrorKind::InputRefused,
                                 PendingPath() +
                                     ": the document nests deeper than a building file can");
            m_frames.push_back({event == Json::parse_event_t::array_start, -1, {}, {}});
            break;
        case Json::parse_event_t::key: {
            TFrame& top = m_frames.back();
            // The key is stored before the duplicate test so that PendingPath already names the
            // repeated key in the refusal.
            top.Key = parsed.get<std::string>();
            if (!top.Keys.insert(top.Key).second)
                throw TUserError(TUserErrorKind::InputRefused,
                                 PendingPath() + ": the key appears twice");
            // One open frame means this key belongs to the outermost object. Its keys are kept in
            // file order because a Json object sorts its keys, and the first unknown key in the
            // file should be the one reported.
            if (m_frames.size() == 1)
                m_topKeyOrder.push_back(top.Key);
            break;
        }
        case Json::parse_event_t::value:
            StartValue();
            break;
        case Json::parse_event_t::object_end:
        case Json::parse_event_t::array_end:
            // The parent's frame comes back on top with its key or index intact, so the path of
            // the next value starts from the right place.
            m_frames.pop_back();
            break;
        }
        // True keeps the value in the parsed document; false would make the parser drop it.
        return true;
    }

    // The path of the value the parser is at ("levels[3].d").
    // The path of the value being parsed ("levels[3].d"). Before the parser
    // has announced the value (an overflowing number), an array's element
    // is the one after the last announced.
    std::string PendingPath(bool announced = true) const {
        std::string path;
        for (std::size_t i = 0; i < m_frames.size(); ++i) {
            const TFrame& f = m_frames[i];
            if (f.IsArray) {
                const bool innermost = i + 1 == m_frames.size();
                // An overflowing number throws before its value event, so the innermost array
                // still counts the element before it. With two numbers read, Index is 1 and the
                // failing third one is reported as [2]; for a failing first element, -1 becomes 0.
                // Outer arrays have already counted the element that is open.
                const long long index = f.Index + (innermost && !announced ? 1 : 0);
                // Index is -1 until an array's first element starts, so it is raised to 0 to keep
                // a negative index out of a message.
                path += "[" + FormatFixed(static_cast<double>(std::max(index, 0LL)), 0, '.') + "]";
            } else if (!f.Key.empty() || !f.Keys.empty()) {
                if (!path.empty())
                    path += '.';
                // Keys come from the document, so control characters are replaced to keep the
                // message on one line. The cast keeps UTF-8 bytes, which may be negative as char,
                // from being taken for control characters.
                for (char c : f.Key)
                    path += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
            }
        }
        return path.empty() ? "(top level)" : path;
    }

    // Complete once the parse has ended, and read by ParseBuildingJson after that.
    const std::vector<std::string>& TopKeyOrder() const { return m_topKeyOrder; }

  private:
    struct TFrame {
        bool IsArray = false;
        long long Index = -1; // arrays: the element being parsed
        std::string Key;      // objects: the key being parsed
        // The keys seen so far in this one object. Each object has its own set, so every level can
        // hold b and d without counting as a duplicate.
        std::set<std::string> Keys;
    };

    void StartValue() {
        if (++m_values > MaxValues)
            throw TUserError(TUserErrorKind::InputRefused,
                             PendingPath() +
                                 ": the document holds far more values than a building file");
        // Advances the array that directly holds the value. Inside an object there is no index to
        // move, since its key event has already set the place.
        if (!m_frames.empty() && m_frames.back().IsArray)
            ++m_frames.back().Index;
    }

    std::vector<TFrame> m_frames;
    std::vector<std::string> m_topKeyOrder;
    std::size_t m_values = 0;
};

// nlohmann's messages start with "[json.exception.parse_error.101] "; the
// user needs only the text after it, in plain ASCII.
std::string CleanJsonMessage(const char* what) {
    std::string s = what;
    if (!s.empty() && s.front() == '[') {
        // Cuts at the first closing bracket followed by a space. A message without such a prefix
        // is kept whole.
        const std::size_t close = s.find("] ");
        if (close != std::string::npos)
            s.erase(0, close + 2);
    }
    // Replacement is per byte, so a two-byte UTF-8 letter quoted by the parser becomes two
    // question marks.
    for (char& c : s)
        if (static_cast<unsigned char>(c) >= 0x80 || static_cast<unsigned char>(c) < 0x20)
            c = '?';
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
    // Signed, unsigned and floating values are separate types in nlohmann's library, and the user
    // is told the same word for each.
    default:
        return "a number";
    }
    return "nothing";
}

std::string Expected(const std::string& path, const char* what, const Json& v) {
    return path + ": expected " + what + ", found " + TypeName(v);
}

// A number the calculation can read back from its shortest text: finite
// (JSON cannot say NaN, but nlohmann refuses overflow for us) and not so
// close to zero that the text conversion loses it.
double ReadNumber(const Json& v, const std::string& path) {
    if (!v.is_number())
        throw TUserError(TUserErrorKind::InputRefused, Expected(path, "a number", v));
    const double x = v.get<double>();
    // The number is written as its shortest text, read back with the calculation's own conversion
    // and compared for equality. The window holds texts, not numbers, so a value that changed on
    // this round trip would be calculated differently from what the file says.
    double back = 0;
    if (!std::isfinite(x) || !TryTextToFloat(FormatShortest(x, '.'), '.', back) || back != x)
        throw TUserError(TUserErrorKind::InputRefused, path + ": " + v.dump() + " is out of range");
    return x;
}

std::string ReadChoice(const Json& v, const std::string& path, const TChoiceDescription& list) {
    if (!v.is_string())
        throw TUserError(TUserErrorKind::InputRefused, Expected(path, "a string", v));
    // A reference into the document, which avoids a copy for the lookup; the return statement
    // makes the copy that outlives the parsed tree.
    const std::string& s = v.get_ref<const std::string&>();
    if (IndexOf(list, s) < 0)
        throw TUserError(TUserErrorKind::InputRefused,
                         path + ": " + Quoted(s) + " is not " + ListOf(list));
    return s;
}

// Returns a reference into object, so the result is valid while that Json value lives. The path is
// passed separately from the key because the message needs the full place, such as levels[2].b,
// while the lookup needs b.
const Json& Member(const Json& object, const char* key, const std::string& path) {
    auto it = object.find(key);
    if (it == object.end())
        throw TUserError(TUserErrorKind::InputRefused, path + ": the key is missing");
    return *it;
}

void CheckFinite(double x, const std::string& path) {
    if (!std::isfinite(x))
        throw TUserError(TUserErrorKind::InputRefused, path + ": the value is not a finite number");
}

// A title block text: one line of printable text, not too long for a page header.
void CheckProjectText(const std::string& text, const std::string& path) {
    // Characters, not bytes: UTF-8 continuation bytes do not count.
    const auto characters = std::count_if(text.begin(), text.end(), [](char c) {
        // A UTF-8 continuation byte has the bits 10 on top. The letter é is the bytes C3 A9: C3 is
        // counted, A9 masked with C0 gives 80 and is skipped, which makes one character.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    if (static_cast<std::size_t>(characters) > MaxProjectTextLength)
        throw TUserError(TUserErrorKind::InputRefused,
                         path + ": longer than " +
                             FormatFixed(static_cast<double>(MaxProjectTextLength), 0, '.') +
                             " characters");
    // Tabs are refused as well as line breaks. Without the cast, bytes of accented letters could
    // be negative and would be refused as being below 0x20.
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            throw TUserError(TUserErrorKind::InputRefused,
                             path + ": a line break or control character; expected one line");
    // The dump is made for its check alone: with the default handler nlohmann throws type_error on
    // invalid UTF-8. Catching it here names the key, where the later write would fail without a
    // path.
    try {
        (void)Json(text).dump();
    } catch (const Json::type_error&) {
        throw TUserError(TUserErrorKind::InputRefused, path + ": not a valid UTF-8 text");
    }
}

std::string RevisionsPath() {
    return std::string(ProjectKey) + "." + RevisionsKey;
}

// "project.revisions[2]", with ".by" when a key is given.
std::string RevisionPath(std::size_t index, const char* key = nullptr) {
    return RevisionsPath() + "[" + FormatFixed(static_cast<double>(index), 0, '.') + "]" +
           (key ? std::string(".") + key : "");
}

void CheckRevisionCount(std::size_t count) {
    // Used both before a file's revisions are read, so an overlong array is refused before its
    // entries are converted, and when a building in memory is checked for writing.
    if (count > MaxRevisionCount)
        throw TUserError(TUserErrorKind::InputRefused,
                         RevisionsPath() + ": " + FormatFixed(static_cast<double>(count), 0, '.') +
                             " revisions; a history holds at most " +
                             FormatFixed(static_cast<double>(MaxRevisionCount), 0, '.'));
}

void CheckProject(const TProjectInfo& project) {
    // The field tables supply both the member and the key name, so a field added to ProjectFields
    // or RevisionFields is checked here without a change to this function.
    for (const TProjectField& field : ProjectFields)
        CheckProjectText(project.*field.Member, std::string(ProjectKey) + "." + field.Key);
    CheckRevisionCount(project.Revisions.size());
    for (std::size_t i = 0; i < project.Revisions.size(); ++i)
        for (const TRevisionField& field : RevisionFields)
            CheckProjectText(project.Revisions[i].*field.Member, RevisionPath(i, field.Key));
}

// One key of an object whose text keys `fields` names (a title block, a
// revision): a string, checked as a title text, into its member of `record`;
// a key the table does not name is refused. `parent` is the object's path.
template <class TRecord, class TField, std::size_t Count>
void ReadTitleText(const std::string& parent, const std::string& key, const Json& value,
                   const TField (&fields)[Count], TRecord& record) {
    // Inside this template TField is the type of the table's rows and hides the input-field
    // enumeration of the same name. Count is deduced from the array, so the loop covers the whole
    // table.
    const TField* field = nullptr;
    for (const TField& f : fields)
        if (key == f.Key)
            field = &f;
    if (!field)
        throw TUserError(TUserErrorKind::InputRefused,
                         parent + "." + Quoted(key) + ": unknown key");
    const std::string path = parent + "." + field->Key;
    if (!value.is_string())
        throw TUserError(TUserErrorKind::InputRefused, Expected(path, "a string", value));
    // The text is stored before it is checked. That is harmless for the callers here, which pass a
    // local record that is discarded when the check throws.
    record.*field->Member = value.get<std::string>();
    CheckProjectText(record.*field->Member, path);
}

// A revision: every key optional, each a string, no other key.
TRevision ReadRevision(const Json& v, std::size_t index) {
    if (!v.is_object())
        throw TUserError(TUserErrorKind::InputRefused,
                         Expected(RevisionPath(index), "an object", v));
    // Starts from the type's defaults, so a key left out of the file keeps its default and an
    // empty object is a valid revision.
    TRevision revision;
    for (const auto& item : v.items()) {
        ReadTitleText(RevisionPath(index), item.key(), item.value(), RevisionFields, revision);
    }
    return revision;
}

std::vector<TRevision> ReadRevisions(const Json& v) {
    if (!v.is_array())
        throw TUserError(TUserErrorKind::InputRefused,
                         Expected(RevisionsPath(), "an array of revisions", v));
    CheckRevisionCount(v.size());
    std::vector<TRevision> revisions;
    // The size is bounded by CheckRevisionCount just above, so the document cannot make this
    // reserve an arbitrary amount.
    revisions.reserve(v.size());
    for (std::size_t i = 0; i < v.size(); ++i)
        revisions.push_back(ReadRevision(v[i], i));
    return revisions;
}

// The "project" object: every key optional, each a string (the revisions an
// array), no other key.
TProjectInfo ReadProject(const Json& v) {
    if (!v.is_object())
        throw TUserError(TUserErrorKind::InputRefused, Expected(ProjectKey, "an object", v));
    TProjectInfo project;
    for (const auto& item : v.items()) {
        // The revisions are an array, which ReadTitleText would refuse as not being a string, so
        // this key is taken out first.
        if (item.key() == RevisionsKey) {
            project.Revisions = ReadRevisions(item.value());
            continue;
        }
        ReadTitleText(ProjectKey, item.key(), item.value(), ProjectFields, project);
    }
    return project;
}

std::string StoreyLoadsPath(const std::string& key) {
    return std::string(StoreyLoadsKey) + "." + key;
}

// The storey loads' own rules, named under "storeyLoads.".
void CheckStoreyLoads(const TStoreyLoadSettings& settings, int storeyCount) {
    try {
        CheckStoreyLoadSettings(settings, storeyCount);
    } catch (const TUserError& e) {
        // The settings check knows nothing of the file, so its message is thrown again with
        // storeyLoads. in front of it, under the same error kind.
        throw TUserError(e.Kind(), StoreyLoadsPath(e.what()));
    }
}

std::string ReadText(const Json& v, const std::string& path) {
    if (!v.is_string())
        throw TUserError(TUserErrorKind::InputRefused, Expected(path, "a string", v));
    return v.get<std::string>();
}

// A plan point: an object of exactly "x" and "y", in metres.
TPlanPoint ReadPlanPoint(const Json& v, const std::string& path) {
    if (!v.is_object())
        throw TUserError(TUserErrorKind::InputRefused, Expected(path, "an object of x and y", v));
    // Unknown keys are refused before the two coordinates are looked up, so a misspelt y is
    // reported as the unknown key it is and not as a missing one.
    for (const auto& item : v.items())
        if (item.key() != "x" && item.key() != "y")
            throw TUserError(TUserErrorKind::InputRefused,
                             path + "." + Quoted(item.key()) + ": unknown key");
    // Both coordinates are required. Braced initialisers are evaluated from left to right, so when
    // both are wrong it is x that is reported.
    return {ReadNumber(Member(v, "x", path + ".x"), path + ".x"),
            ReadNumber(Member(v, "y", path + ".y"), path + ".y")};
}

TCombinationFactors ReadFactors(const Json& v, const std::string& path) {
    // One message serves for a wrong outer count, a row that is not an array and a row of the
    // wrong length; a bad single number is reported by its own position, such as [1][2] after the
    // path.
    const std::string expected = path + ": expected 3 rows of 3 numbers (the cases of Table 2-1, "
                                        "each on X1, X2 and torsion)";
    if (!v.is_array() || v.size() != 3)
        throw TUserError(TUserErrorKind::InputRefused, expected);
    TCombinationFactors factors{};
    for (std::size_t c = 0; c < 3; ++c) {
        if (!v[c].is_array() || v[c].size() != 3)
            throw TUserError(TUserErrorKind::InputRefused, expected);
        for (std::size_t t = 0; t < 3; ++t) {
            const std::string at = path + "[" + FormatFixed(static_cast<double>(c), 0, '.') + "][" +
                                   FormatFixed(static_cast<double>(t), 0, '.') + "]";
            factors[c][t] = ReadNumber(v[c][t], at);
        }
    }
    return factors;
}

// The "storeyLoads" object: every key optional (its default when left out),
// no other key, every value checked as the storey loads check it, for the
// building's storey count.
TStoreyLoadSettings ReadStoreyLoads(const Json& v, int storeyCount) {
    if (!v.is_object())
        throw TUserError(TUserErrorKind::InputRefused, Expected(StoreyLoadsKey, "an object", v));
    // The defaults are in place before the loop, so keys that are absent need no handling. The
    // keys arrive in the Json object's sorted order, not the file's order, and the branches do not
    // depend on one another.
    TStoreyLoadSettings s;
    for (const auto& item : v.items()) {
        const std::string& key = item.key();
        const Json& value = item.value();
        const std::string path = StoreyLoadsPath(key);
        if (key == X1AlongYKey) {
            if (!value.is_boolean())
                throw TUserError(TUserErrorKind::InputRefused,
                                 Expected(path, "true or false", value));
            s.X1AlongY = value.get<bool>();
        } else if (key == StoryNamesKey) {
            s.StoryNames = ReadText(value, path);
        } else if (key == RoofNameKey) {
            s.RoofName = ReadText(value, path);
        } else if (key == DiaphragmKey) {
            s.Diaphragm = ReadText(value, path);
        } else if (key == CentreKey) {
            s.Centre = ReadPlanPoint(value, path);
        } else if (key == LevelCentresKey) {
            if (!value.is_object())
                throw TUserError(TUserErrorKind::InputRefused,
                                 Expected(path, "an object of points by level", value));
            for (const auto& level : value.items()) {
                // Turns a label into the integer key of the map. It needs the storey count, which
                // is why ParseBuildingJson reads the levels before this object.
                const std::optional<int> levelKey = LevelKeyOfLabel(level.key(), storeyCount);
                if (!levelKey)
                    throw TUserError(TUserErrorKind::InputRefused,
                                     path + "." + Quoted(level.key()) +
                                         ": no such level; expected \"1\" to \"" +
                                         FormatFixed(storeyCount, 0, '.') + "\" or \"Roof\"");
                s.LevelCentres[*levelKey] = ReadPlanPoint(level.value(), path + "." + level.key());
            }
        } else if (key == LevelNodesKey) {
            if (!value.is_object())
                throw TUserError(TUserErrorKind::InputRefused,
                                 Expected(path, "an object of node numbers by level", value));
            for (const auto& level : value.items()) {
                const std::optional<int> levelKey = LevelKeyOfLabel(level.key(), storeyCount);
                // Node paths quote the label because it is used in messages before it has been
                // recognised as a level, and may be any text at all.
                const std::string at = path + "." + Quoted(level.key());
                if (!levelKey)
                    throw TUserError(TUserErrorKind::InputRefused,
                                     at + ": no such level; expected \"1\" to \"" +
                                         FormatFixed(storeyCount, 0, '.') + "\" or \"Roof\"");
                // Tests how the number is written, not its value: 5 is accepted, while 5.0 is a
                // floating number in the document and is refused.
                if (!level.value().is_number_integer())
                    throw TUserError(TUserErrorKind::InputRefused,
                                     Expected(at, "a whole node number", level.value()));
                const long long node = level.value().get<long long>();
                // The number is judged as a long long, before the cast to int below, so that a
                // value too large for int is not narrowed first and then judged by what is left of
                // it.
                if (auto fault = NodeNumberFault(node))
                    throw TUserError(TUserErrorKind::InputRefused, at + ": " + *fault);
                s.LevelNodes[*levelKey] = static_cast<int>(node);
            }
        } else if (key == FactorsKey) {
            s.Factors = ReadFactors(value, path);
        } else {
            throw TUserError(TUserErrorKind::InputRefused,
                             std::string(StoreyLoadsKey) + "." + Quoted(key) + ": unknown key");
        }
    }
    // The loop checks shapes and single values; this call applies the settings' own rules to the
    // finished object, defaults included.
    CheckStoreyLoads(s, storeyCount);
    return s;
}

// What a building must be to be written or shown: the same rules as reading.
void CheckBuilding(const TBuilding& b) {
    if (b.Project)
        CheckProject(*b.Project);
    // Comes before the storey loads are checked, because the storey count handed to them is the
    // level count less 2 and makes sense from 3 levels up.
    if (b.Levels.size() < static_cast<std::size_t>(MinLevels) ||
        b.Levels.size() > static_cast<std::size_t>(MaxLevels))
        throw TUserError(TUserErrorKind::InputRefused, LevelCountMessage(b.Levels.size()));
    if (b.StoreyLoads)
        CheckStoreyLoads(*b.StoreyLoads, static_cast<int>(b.Levels.size()) - 2);
    for (const TKey& key : BuildingKeys) {
        if (key.Kind != TKey::Choice)
            continue;
        // A choice is held as text, so code that fills a TBuilding can put any words here; they
        // must match a list item, or the file written could not be read back.
        const std::string& text = b.*key.ChoiceMember;
        if (IndexOf(key.Items(), text) < 0)
            throw TUserError(TUserErrorKind::InputRefused, std::string(key.Name()) + ": " +
                                                               Quoted(text) + " is not " +
                                                               ListOf(key.Items()));
    }
    if (ReturnPeriodIndex(b.ReturnPeriod) < 0)
        throw TUserError(TUserErrorKind::InputRefused,
                         std::string(ReturnPeriods().Key) + ": expected " + ReturnPeriodList());
    for (const TKey& key : BuildingKeys)
        if (key.Kind == TKey::Number)
            CheckFinite(b.*key.NumberMember, key.Name());
    // The key's path is spelt out only for a refusal: a building is checked
    // on every save and every calculated variant of a sweep.
    for (std::size_t i = 0; i < b.Levels.size(); ++i)
        for (const TLevelKey& key : LevelKeys)
            if (!std::isfinite(b.Levels[i].*key.Member))
                CheckFinite(b.Levels[i].*key.Member, LevelPath(i, key.Name));
}

std::string NumberJson(double x) {
    // nlohmann writes the shortest digits that read back as the same double, so 46.9 stays 46.9 in
    // the file. It writes null for a number that is not finite, which reading would refuse;
    // CheckBuilding rules that out for the keys and levels.
    return Json(x).dump();
}

std::string SystemReason(int error) {
    // Copied into a string at once, since strerror may reuse its buffer. The caller passes errno,
    // which has to be read before another library call can change it.
    return std::strerror(error);
}

std::string PlanPointJson(const TPlanPoint& p) {
    return "{ \"x\": " + NumberJson(p.X) + ", \"y\": " + NumberJson(p.Y) + " }";
}

// The "storeyLoads" object with every key, one per line.
std::string StoreyLoadsObject(const TStoreyLoadSettings& s) {
    // Each line ends in a comma except the one marked last. The factors take that role because
    // they are written unconditionally, while the nodes before them may be left out.
    auto item = [](const char* key, const std::string& value, bool last = false) {
        return std::string("    \"") + key + "\": " + value + (last ? "\n" : ",\n");
    };
    std::string out = "{\n";
    out += item(X1AlongYKey, s.X1AlongY ? "true" : "false");
    out += item(StoryNamesKey, Json(s.StoryNames).dump());
    out += item(RoofNameKey, Json(s.RoofName).dump());
    out += item(DiaphragmKey, Json(s.Diaphragm).dump());
    out += item(CentreKey, PlanPointJson(s.Centre));
    // The opening brace is one character, so a size above 1 means an entry has been added. That
    // picks the separator, and it leaves an empty map as {} on one line.
    std::string levels = "{";
    for (const auto& [level, point] : s.LevelCentres)
        levels += std::string(levels.size() > 1 ? ", " : " ") + Json(LevelKeyLabel(level)).dump() +
                  ": " + PlanPointJson(point);
    out += item(LevelCentresKey, levels + (levels.size() > 1 ? " }" : "}"));
    // Written only when given, so that a file without nodes reads and saves as before.
    if (!s.LevelNodes.empty()) {
        std::string nodes = "{";
        for (const auto& [level, node] : s.LevelNodes)
            nodes += std::string(nodes.size() > 1 ? ", " : " ") +
                     Json(LevelKeyLabel(level)).dump() + ": " + Json(node).dump();
        out += item(LevelNodesKey, nodes + " }");
    }
    std::string factors = "[";
    for (std::size_t c = 0; c < 3; ++c) {
        factors += c > 0 ? ", [" : "[";
        for (std::size_t t = 0; t < 3; ++t)
            factors += (t > 0 ? ", " : "") + NumberJson(s.Factors[c][t]);
        factors += "]";
    }
    out += item(FactorsKey, factors + "]", true);
    // The closing brace is indented by two spaces to line up with the key that BuildingToJson
    // writes in front of this object.
    return out + "  }";
}

// The "project" object, one key per line, a revision per line.
std::string ProjectObject(const TProjectInfo& p) {
    // The entries are gathered first and joined afterwards, because which fields are skipped for
    // being empty decides which entry is last and goes without a comma.
    std::vector<std::string> items;
    for (const TProjectField& field : ProjectFields)
        if (field.WrittenWhenEmpty || !(p.*field.Member).empty())
            items.push_back(std::string("    \"") + field.Key +
                            "\": " + Json(p.*field.Member).dump());
    if (!p.Revisions.empty()) {
        std::string list = std::string("    \"") + RevisionsKey + "\": [\n";
        for (std::size_t i = 0; i < p.Revisions.size(); ++i) {
            list += "      {";
            // A revision is written with each of its fields, empty ones too, unlike the title
            // block above. With no revisions the key itself is left out.
            for (std::size_t k = 0; k < std::size(RevisionFields); ++k)
                list += std::string(k > 0 ? ", \"" : " \"") + RevisionFields[k].Key +
                        "\": " + Json(p.Revisions[i].*RevisionFields[k].Member).dump();
            list += i + 1 < p.Revisions.size() ? " },\n" : " }\n";
        }
        items.push_back(list + "    ]");
    }
    std::string out = "{\n";
    for (std::size_t i = 0; i < items.size(); ++i)
        out += items[i] + (i + 1 < items.size() ? ",\n" : "\n");
    return out + "  }";
}

} // namespace

int StructureTypeIndex(std::string_view text) {
    return IndexOf(Describe(TChoice::StructureType), text);
}
int BuildingShapeIndex(std::string_view text) {
    return IndexOf(Describe(TChoice::BuildingShape), text);
}
int ZoneTypeIndex(std::string_view text) {
    return IndexOf(Describe(TChoice::ZoneType), text);
}
int CornerTypeIndex(std::string_view text) {
    return IndexOf(Describe(TChoice::CornerType), text);
}
int ReturnPeriodIndex(int years) {
    // Compares the years as integers. It is the way back from TBuilding::ReturnPeriod to the
    // window's list position, and -1 marks a period the list does not offer.
    for (int i = 0; i < ReturnPeriods().ItemCount; ++i)
        if (YearsAt(i) == years)
            return i;
    return -1;
}

TBuilding DefaultBuilding() {
    // The defaults are kept once, as the window's texts, and converted here, so the default
    // building and a freshly opened window cannot drift apart.
    return InputTextsToBuilding(DefaultInputTexts(), '.');
}

TBuilding ParseBuildingJson(std::string_view text) {
    TParseGuard guard;
    Json root;
    try {
        // The guard is passed by reference because the parser takes its callback by value. A copy
        // would collect the paths and key order, leaving this guard empty for the handler below
        // and for the unknown-key test.
        root = Json::parse(text.begin(), text.end(), std::ref(guard));
    } catch (const Json::out_of_range& e) {
        // Number overflow: the parser stands at the value, so name its key.
        throw TUserError(TUserErrorKind::InputRefused,
                         guard.PendingPath(false) + ": " + CleanJsonMessage(e.what()));
    } catch (const Json::exception& e) {
        throw TUserError(TUserErrorKind::InputRefused,
                         "Not a valid JSON document: " + CleanJsonMessage(e.what()));
    }

    // An array or a bare number is valid JSON and gets through the parser. Member needs an object
    // to search, so this test has to come first.
    if (!root.is_object())
        throw TUserError(TUserErrorKind::InputRefused,
                         "Not a building file: expected a JSON object, found " +
                             std::string(TypeName(root)));

    // Identify the file first, so that another kind of document is named as such.
    const Json& format = Member(root, FormatKey, FormatKey);
    if (!format.is_string() || format.get_ref<const std::string&>() != BuildingFileFormat)
        throw TUserError(TUserErrorKind::InputRefused,
                         "format: expected \"tavorel-building\", found " +
                             (format.is_string() ? Quoted(format.get<std::string>())
                                                 : std::string(TypeName(format))));
    const Json& version = Member(root, VersionKey, VersionKey);
    // Compared as a double, so 1 and 1.0 are both version 1 while 1.5 is refused. The version is
    // settled before unknown keys are looked for, so a file of another version is reported as that
    // and not by a key this one lacks.
    if (!version.is_number() || version.get<double>() != BuildingFileVersion)
        throw TUserError(
            TUserErrorKind::InputRefused,
            "version: this program reads version 1 building files, found " +
                (version.is_number() ? version.dump() : std::string(TypeName(version))));

    for (const std::string& key : guard.TopKeyOrder())
        if (!IsTopKey(key))
            throw TUserError(TUserErrorKind::InputRefused, Quoted(key) + ": unknown key");

    TBuilding b;
    // Optional: without the key, b.Project stays empty, and BuildingToJson then writes no project
    // either.
    if (const auto project = root.find(ProjectKey); project != root.end())
        b.Project = ReadProject(*project);
    for (const TKey& key : BuildingKeys) {
        const char* name = key.Name();
        // Each key in the table is required, whatever its kind; Member refuses the file when one
        // is absent.
        const Json& v = Member(root, name, name);
        switch (key.Kind) {
        case TKey::Number:
            b.*key.NumberMember = ReadNumber(v, name);
            break;
        case TKey::Choice:
            b.*key.ChoiceMember = ReadChoice(v, name, key.Items());
            break;
        case TKey::Years: {
            if (!v.is_number())
                throw TUserError(TUserErrorKind::InputRefused,
                                 Expected(name, ReturnPeriodList().c_str(), v));
            const double years = v.get<double>();
            if (!IsReturnPeriod(years))
                throw TUserError(TUserErrorKind::InputRefused, std::string(name) + ": expected " +
                                                                   ReturnPeriodList() + ", found " +
                                                                   v.dump());
            // The cast loses nothing, since the value has just been found equal to one of the
            // list's whole years.
            b.ReturnPeriod = static_cast<int>(years);
            break;
        }
        }
    }

    const Json& levels = Member(root, LevelsKey, LevelsKey);
    if (!levels.is_array())
        throw TUserError(TUserErrorKind::InputRefused,
                         Expected(LevelsKey, "an array of levels", levels));
    // Checked before the levels are read and before the reserve, so an oversized array costs no
    // further work.
    if (levels.size() < static_cast<std::size_t>(MinLevels) ||
        levels.size() > static_cast<std::size_t>(MaxLevels))
        throw TUserError(TUserErrorKind::InputRefused, LevelCountMessage(levels.size()));
    b.Levels.reserve(levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Json& level = levels[i];
        if (!level.is_object())
            throw TUserError(TUserErrorKind::InputRefused,
                             Expected(LevelPath(i, nullptr), "an object", level));
        for (const auto& item : level.items())
            if (!IsLevelKey(item.key()))
                throw TUserError(TUserErrorKind::InputRefused, LevelPath(i, nullptr) + "." +
                                                                   Quoted(item.key()) +
                                                                   ": unknown key");
        TBuildingLevel l;
        const bool roof = i + 1 == levels.size();
        for (const TLevelKey& key : LevelKeys) {
            // The Roof's floor height is never used, so it may be left out.
            if (roof && key.Member == &TBuildingLevel::FloorHeight && !level.contains(key.Name))
                continue;
            const std::string path = LevelPath(i, key.Name);
            l.*key.Member = ReadNumber(Member(level, key.Name, path), path);
        }
        b.Levels.push_back(l);
    }
    // Done last because its level labels are checked against the storey count, which is known once
    // b.Levels is filled and within its limits.
    if (const auto storeyLoads = root.find(StoreyLoadsKey); storeyLoads != root.end())
        b.StoreyLoads = ReadStoreyLoads(*storeyLoads, static_cast<int>(b.Levels.size()) - 2);
    return b;
}

std::string BuildingToJson(const TBuilding& b) {
    CheckBuilding(b);
    auto item = [](const char* key, const std::string& value) {
        // Each entry ends in a comma without a test, because the levels array follows them in
        // every file.
        return std::string("  \"") + key + "\": " + value + ",\n";
    };
    std::string out = "{\n";
    out += item(FormatKey, Json(BuildingFileFormat).dump());
    out += item(VersionKey, Json(BuildingFileVersion).dump());
    if (b.Project)
        out += std::string("  \"") + ProjectKey + "\": " + ProjectObject(*b.Project) + ",\n";
    for (const TKey& key : BuildingKeys) {
        switch (key.Kind) {
        case TKey::Number:
            out += item(key.Name(), NumberJson(b.*key.NumberMember));
            break;
        case TKey::Choice:
            out += item(key.Name(), Json(b.*key.ChoiceMember).dump());
            break;
        case TKey::Years:
            out += item(key.Name(), Json(b.ReturnPeriod).dump());
            break;
        }
    }
    out += std::string("  \"") + LevelsKey + "\": [\n";
    for (std::size_t i = 0; i < b.Levels.size(); ++i) {
        out += "    {";
        for (std::size_t k = 0; k < std::size(LevelKeys); ++k)
            out += std::string(k > 0 ? ", \"" : " \"") + LevelKeys[k].Name +
                   "\": " + NumberJson(b.Levels[i].*LevelKeys[k].Member);
        // The last level has no trailing comma, which JSON does not allow.
        out += i + 1 < b.Levels.size() ? " },\n" : " }\n";
    }
    out += "  ]";
    // The levels array was closed without a comma, so this optional part brings its own in front.
    if (b.StoreyLoads)
        out += ",\n  \"" + std::string(StoreyLoadsKey) + "\": " + StoreyLoadsObject(*b.StoreyLoads);
    out += "\n}\n";
    return out;
}

TBuilding ParseBuildingText(std::string_view text) {
    // ParseBuildingJson has no size limit of its own. Text that does not come through
    // LoadBuildingFile gets the limit here, before the parser builds anything.
    if (text.size() > MaxBuildingFileBytes)
        throw TUserError(TUserErrorKind::InputRefused,
                         "The document is larger than 10 MB, far too large for a building file");
    return ParseBuildingJson(text);
}

TBuilding LoadBuildingFile(const std::string& path) {
    namespace fs = std::filesystem;
    const std::string shown = "\"" + path + "\"";
    const fs::path location = PathFromUtf8(path);
    std::error_code ec;
    // A path that does not exist is neither a folder nor a regular file, so it passes both tests
    // and is reported by the failed open, with the system's reason.
    const fs::file_status status = fs::status(location, ec);
    if (fs::is_directory(status))
        throw TUserError(TUserErrorKind::InputRefused, "Cannot read " + shown + ": it is a folder");
    if (fs::is_regular_file(status)) {
        // Asked of regular files alone, since a pipe or device has no meaningful size. If the size
        // cannot be read, the limit after the loop still applies.
        const auto size = fs::file_size(location, ec);
        if (!ec && size > MaxBuildingFileBytes)
            throw TUserError(TUserErrorKind::InputRefused,
                             "Cannot read " + shown +
                                 ": it is larger than 10 MB, far too large for a building file");
    }

    // The file is closed on each way out, including the throws below. unique_ptr does not call its
    // deleter for a null pointer, so a failed open does not reach fclose.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenFile(location, "rb"), &std::fclose);
    if (!file)
        throw TUserError(TUserErrorKind::InputRefused,
                         "Cannot read " + shown + ": " + SystemReason(errno));
    // Read at most one byte past the limit: a stream or a file that grew
    // since the size check is refused all the same.
    std::string text;
    char buffer[65536];
    while (text.size() <= MaxBuildingFileBytes) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
        text.append(buffer, got);
        // A short count means the end of the file or an error; ferror after the loop tells which,
        // so a partly read file is not parsed as if it were whole.
        if (got < sizeof buffer)
            break;
    }
    if (std::ferror(file.get()))
        throw TUserError(TUserErrorKind::InputRefused,
                         "Cannot read " + shown + ": " + SystemReason(errno));
    if (text.size() > MaxBuildingFileBytes)
        throw TUserError(TUserErrorKind::InputRefused,
                         "Cannot read " + shown +
                             ": it is larger than 10 MB, far too large for a building file");
    return ParseBuildingJson(text);
}

void SaveBuildingFile(const TBuilding& b, const std::string& path) {
    const std::string text = BuildingToJson(b); // refuses before the disk is touched
    WriteWholeFile(path, text, true, "Cannot save", TUserErrorKind::InputRefused);
}

TInputTexts BuildingToInputTexts(const TBuilding& b, char sep) {
    // Runs first so that the lookups below find a list item and do not store -1, and so that the
    // storey count is at least 1 when the grid is sized.
    CheckBuilding(b);
    const int storeys = static_cast<int>(b.Levels.size()) - 2;
    TInputTexts t;
    // The shortest text that reads back as the same number, so a building turned into texts
    // calculates with the values it held.
    auto number = [sep](double x) { return FormatShortest(x, sep); };
    t.Fields[TField::StoreyCount] = FormatFixed(storeys, 0, sep);
    for (const TKey& key : BuildingKeys) {
        int& choice = t.Choices[static_cast<int>(key.List())];
        switch (key.Kind) {
        case TKey::Number:
            t.Fields[key.Field()] = number(b.*key.NumberMember);
            break;
        case TKey::Choice:
            choice = IndexOf(key.Items(), b.*key.ChoiceMember);
            break;
        case TKey::Years:
            choice = ReturnPeriodIndex(b.ReturnPeriod);
            break;
        }
    }
    // Must follow the loop, which has just written the file's own height into this field.
    // HeightNotice words the difference for the user.
    t.Fields[TField::Height] = FormatFixed(RoofLevel(b.Levels), 3, sep);
    // The grid needs its rows before they are filled. Ground goes to row 1 and the Roof to row
    // storeys + 2.
    ResizeStoreyGrid(t, storeys);
    for (std::size_t i = 0; i < b.Levels.size(); ++i)
        for (const TLevelKey& key : LevelKeys)
            t.Grid[i + 1][key.GridColumn] = number(b.Levels[i].*key.Member);
    return t;
}

TBuilding InputTextsToBuilding(const TInputTexts& t, char sep) {
    const TTextWindow window(t);
    // Turns the table around, from field number to key, so the loop can follow AllFields and not
    // the file's order. Fields without a number key, such as the storey count, stay null and are
    // handled by name.
    const TKey* keyOfField[std::size(AllFields)] = {};
    for (const TKey& key : BuildingKeys)
        if (key.Kind == TKey::Number)
            keyOfField[static_cast<int>(key.Field())] = &key;

    // The fields convert in the calculation's own reading order, so that of
    // several bad texts the same one is reported.
    TBuilding b;
    int storeys = 0;
    for (TField field : AllFields) {
        if (field == TField::StoreyCount)
            storeys = ReadFieldInteger(window, field);
        else if (field == TField::Height)
            continue; // shows the roof level, a result; written from the storey grid below
        else if (const TKey* key = keyOfField[static_cast<int>(field)])
            b.*key->NumberMember = ReadFieldNumber(window, field, sep);
    }
    // Tested after the loop, so an unreadable text in any field read there is reported ahead of a
    // storey count out of range. It must precede the resize and the grid reads, which trust the
    // count.
    if (storeys < 1 || storeys > MaxStoreyCount)
        throw TUserError(TUserErrorKind::InputRefused, StoreyCountRangeMessage(),
                         {TField::StoreyCount});
    // A list whose typed text selects no item cannot be written as a choice;
    // the messages are the calculation's own for the same fault.
    for (TChoice choice : AllChoices) {
        const TKey& key = KeyOfChoice(choice);
        // The index is tested at both ends because it is used directly on the list's items a few
        // lines down.
        const int index = window.GetChoiceIndex(choice);
        if (index < 0 || index >= key.Items().ItemCount)
            throw TUserError(TUserErrorKind::InputRefused, ChoiceRefusalMessage(choice));
        if (key.Kind == TKey::Years)
            b.ReturnPeriod = YearsAt(index);
        else
            b.*key.ChoiceMember = key.Items().Items[static_cast<std::size_t>(index)];
    }

    // The storey grid in the calculation's order too: the floor heights, then
    // the plan sizes row by row.
    b.Levels.resize(storeys + 2);
    // Stops one row short of the Roof, whose height is optional and treated separately below.
    for (int r = 1; r <= storeys + 1; ++r)
        b.Levels[r - 1].FloorHeight =
            ReadCellNumber(window, GridFloorHeightColumn, r, storeys, sep);
    // The Roof's floor height is not used by the calculation: keep it when it
    // is a number, else write 0 rather than refuse the save.
    double roofHeight = 0;
    if (TryTextToFloat(window.GetCellText(GridFloorHeightColumn, storeys + 2), sep, roofHeight))
        b.Levels[storeys + 1].FloorHeight = roofHeight;
    for (int r = 1; r <= storeys + 2; ++r)
        for (const TLevelKey& key : LevelKeys)
            if (key.GridColumn != GridFloorHeightColumn)
                b.Levels[r - 1].*key.Member =
                    ReadCellNumber(window, key.GridColumn, r, storeys, sep);
    // Derived from the levels just read and not from the window's H text, so the building's height
    // agrees with its own floors and HeightNotice has nothing to say about it.
    b.Height = RoofLevel(b.Levels);
    return b;
}

std::vector<std::string> NumericBuildingKeys() {
    // The return period is included, since a file holds it as a number of years. Each name listed
    // is one that CheckedNumericKey recognises as numeric.
    std::vector<std::string> keys;
    for (const TKey& key : BuildingKeys)
        if (key.Kind != TKey::Choice)
            keys.emplace_back(key.Name());
    return keys;
}

namespace {

// The numeric key `name` with `value` checked as a file's would be.
const TKey& CheckedNumericKey(std::string_view name, double value) {
    // The whole table is searched, choices included, so that naming a choice gets a message with
    // its items and not one that calls the key unknown.
    const TKey* found = nullptr;
    for (const TKey& key : BuildingKeys)
        if (name == key.Name())
            found = &key;
    if (!found)
        throw TUserError(TUserErrorKind::InputRefused,
                         Quoted(std::string(name)) + ": not a numeric key of the building file");
    if (found->Kind == TKey::Choice)
        throw TUserError(TUserErrorKind::InputRefused, std::string(found->Name()) +
                                                           ": not a number but a choice of " +
                                                           ListOf(found->Items()));
    if (found->Kind == TKey::Number)
        CheckFinite(value, found->Name());
    // Reached without a finite check for years, which is not needed: NaN and infinity match none
    // of the listed periods and are refused here.
    if (found->Kind == TKey::Years && !IsReturnPeriod(value))
        throw TUserError(TUserErrorKind::InputRefused, std::string(found->Name()) + ": expected " +
                                                           ReturnPeriodList() + ", found " +
                                                           FormatShortest(value, '.'));
    // The reference points into the constant table and stays valid. Its Kind is Number or Years
    // from here on, which is why both callers below test for Years and treat the rest as a number.
    return *found;
}

} // namespace

void SetNumericBuildingKey(TBuilding& b, std::string_view name, double value) {
    // The key and value are checked before anything is assigned, so a refused call leaves the
    // building as it was.
    const TKey& key = CheckedNumericKey(name, value);
    if (key.Kind == TKey::Years)
        b.ReturnPeriod = static_cast<int>(value);
    else
        b.*key.NumberMember = value;
}

void SetNumericBuildingText(TInputTexts& texts, std::string_view name, double value, char sep) {
    // The counterpart for texts already made from a building: it changes one entry and spares
    // converting the whole building again. With a comma as separator, 0.1 for nx becomes 0,1.
    // Giving the height is accepted but changes no text, whereas SetNumericBuildingKey does store
    // it.
    const TKey& key = CheckedNumericKey(name, value);
    if (key.Kind == TKey::Years)
        texts.Choices[static_cast<int>(key.List())] = ReturnPeriodIndex(static_cast<int>(value));
    else if (key.Field() != TField::Height) // shows the roof level of the levels, not the key
        texts.Fields[key.Field()] = FormatShortest(value, sep);
}
