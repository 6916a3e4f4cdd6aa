/*
 * Turns a building file's text into a TBuilding, or throws a TUserError that says what was
 * refused. LoadBuildingFile reads from disk and ParseBuildingText takes text already in memory;
 * both apply MaxBuildingFileBytes and then call ParseBuildingJson. There a TParseGuard follows the
 * parser's events, and the finished tree is checked in order: format, version, unknown keys, then
 * the values by way of BuildingKeys and LevelKeys. The guard's state is needed after the parse
 * too, for the path of an overflowing number and for the order of the top-level keys.
 */
#include "buildingfile/BuildingFile.h"
#include "buildingfile/BuildingFileKeys.h"
#include "buildingfile/JsonValues.h"
#include "buildingfile/ProjectObject.h"
#include "buildingfile/StoreyLoadsObject.h"
#include "buildingfile/WindTunnelObject.h"

#include "engine/NumberText.h"
#include "engine/UserError.h"
#include "engine/WindTunnelFile.h"
#include "platform/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace BuildingFile;

namespace {

// A building file has 4 levels of nesting and about a thousand values, and
// its wind tunnel loads three numbers a load and a few values a case; these
// bounds only keep absurd documents from exhausting memory or time.
constexpr std::size_t MaxNesting = 64;
constexpr std::size_t MaxValues = 100000 + 3 * MaxWindTunnelLoads + 5 * 2 * MaxTunnelCases;

// Keeps the path of the value being parsed, so that every refusal, and a
// number that overflows, can name its key; refuses duplicate keys (the last
// one would silently win) and absurd nesting or size.
class TParseGuard {
  public:
    bool operator()(int /*depth*/, Json::parse_event_t event, Json& parsed) {
        switch (event) {
        case Json::parse_event_t::object_start:
        case Json::parse_event_t::array_start:
            // Counted before the new frame is pushed, so it is the enclosing array's index that
            // moves and a refusal names the container being opened.
            StartValue();
            // Tested before the push: with 64 containers open, the 65th is refused.
            if (m_frames.size() >= MaxNesting)
                throw TUserError(TUserErrorKind::InputRefused,
                                 PendingPath() +
                                     ": the document nests deeper than a building file can");
            m_frames.push_back({event == Json::parse_event_t::array_start, -1, {}, {}});
            break;
        case Json::parse_event_t::key: {
            // A key comes only inside an object, whose start has already pushed a frame, so back()
            // is valid here.
            TFrame& top = m_frames.back();
            // Stored before the duplicate test, because PendingPath takes the name for the message
            // from it.
            top.Key = parsed.get<std::string>();
            if (!top.Keys.insert(top.Key).second)
                throw TUserError(TUserErrorKind::InputRefused,
                                 PendingPath() + ": the key appears twice");
            // One open frame means the key belongs to the root object; keys further down are not
            // recorded.
            if (m_frames.size() == 1)
                m_topKeyOrder.push_back(top.Key);
            break;
        }
        case Json::parse_event_t::value:
            StartValue();
            break;
        case Json::parse_event_t::object_end:
        case Json::parse_event_t::array_end:
            // The enclosing frame is innermost again, with its own key or index as it was.
            m_frames.pop_back();
            break;
        }
        // Returning false would make the parser drop the value from the tree.
        return true;
    }

    // The path of the value the parser is at ("levels[3].d").
    // The path of the value being parsed ("levels[3].d"). Before the parser
    // has announced the value (an overflowing number), an array's element
    // is the one after the last announced.
    std::string PendingPath(bool announced = true) const {
        std::string path;
        // Joins the frames from the root inwards: an object at "levels", an array at index 3 and
        // an object at "d" give "levels", "[3]" and ".d". An object that has not reached its first
        // key adds nothing.
        for (std::size_t i = 0; i < m_frames.size(); ++i) {
            const TFrame& f = m_frames[i];
            if (f.IsArray) {
                // Only the innermost array can be waiting for an element; the outer ones have
                // already counted the element they are inside. If the second number of an array
                // overflows, Index is still 0 and the path shows [1].
                const bool innermost = i + 1 == m_frames.size();
                const long long index = f.Index + (innermost && !announced ? 1 : 0);
                path += "[" + FormatFixed(static_cast<double>(std::max(index, 0LL)), 0, '.') + "]";
            } else if (!f.Key.empty() || !f.Keys.empty()) {
                if (!path.empty())
                    path += '.';
                // Control characters in a key become '?', so they cannot break up the message.
                for (char c : f.Key)
                    path += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
            }
        }
        // Still empty when the document is a bare value with no object or array around it.
        return path.empty() ? "(top level)" : path;
    }

    const std::vector<std::string>& TopKeyOrder() const { return m_topKeyOrder; }

  private:
    struct TFrame {
        bool IsArray = false;
        long long Index = -1; // arrays: the element being parsed
        std::string Key;      // objects: the key being parsed
        // Held per object, so "b" may appear in every level but not twice in the same one.
        std::set<std::string> Keys;
    };

    void StartValue() {
        // Objects and arrays count as well as plain values. Exactly MaxValues are accepted and the
        // next one is refused.
        if (++m_values > MaxValues)
            throw TUserError(TUserErrorKind::InputRefused,
                             PendingPath() +
                                 ": the document holds far more values than a building file");
        // Index starts at -1, so the first element brings it to 0. An object's position is its
        // Key, which the key event sets.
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

std::string SystemReason(int error) {
    return std::strerror(error);
}

} // namespace

// Does not check the size of the text; both callers do that first.
TBuilding ParseBuildingJson(std::string_view text) {
    TParseGuard guard;
    Json root;
    // out_of_range derives from Json::exception, so its handler has to come first or the
    // overflowing number's key would not be named.
    try {
        // The parser stores its callback by value. Without std::ref it would fill a copy, and the
        // guard used below would hold no path and no keys.
        root = Json::parse(text.begin(), text.end(), std::ref(guard));
    } catch (const Json::out_of_range& e) {
        // Number overflow: the parser stands at the value, so name its key.
        throw TUserError(TUserErrorKind::InputRefused,
                         guard.PendingPath(false) + ": " + CleanJsonMessage(e.what()));
    } catch (const Json::exception& e) {
        throw TUserError(TUserErrorKind::InputRefused,
                         "Not a valid JSON document: " + CleanJsonMessage(e.what()));
    }

    if (!root.is_object())
        throw TUserError(TUserErrorKind::InputRefused,
                         "Not a building file: expected a JSON object, found " +
                             std::string(TypeName(root)));

    // Identify the file first, so that another kind of document is named as such.
    const Json& format = Member(root, FormatKey, FormatKey);
    // The type is tested first because get_ref throws Json's own exception for a value that is not
    // a string, and the handlers above no longer apply here.
    if (!format.is_string() || format.get_ref<const std::string&>() != BuildingFileFormat)
        throw TUserError(TUserErrorKind::InputRefused,
                         "format: expected \"tavorel-building\", found " +
                             (format.is_string() ? Quoted(format.get<std::string>())
                                                 : std::string(TypeName(format))));
    const Json& version = Member(root, VersionKey, VersionKey);
    // Compared as a double, so 1.0 is accepted as well as 1.
    if (!version.is_number() || version.get<double>() != BuildingFileVersion)
        throw TUserError(
            TUserErrorKind::InputRefused,
            "version: this program reads version 1 building files, found " +
                (version.is_number() ? version.dump() : std::string(TypeName(version))));

    // Comes after the version test, so a file of another version is refused for its version and
    // not for a key unknown here. The guard's list is in the file's order, so the first unknown
    // key is the one reported.
    for (const std::string& key : guard.TopKeyOrder())
        if (!IsTopKey(key))
            throw TUserError(TUserErrorKind::InputRefused, Quoted(key) + ": unknown key");

    TBuilding b;
    // Looked up with find because the key is optional, like the storey loads and the wind tunnel
    // below; when it is missing, the member stays as TBuilding starts it.
    if (const auto project = root.find(ProjectKey); project != root.end())
        b.Project = ReadProject(*project);
    for (const TKey& key : BuildingKeys) {
        const char* name = key.Name();
        const Json& v = Member(root, name, name);
        switch (key.Kind) {
        case TKey::Number:
            b.*key.NumberMember = ReadNumber(v, name);
            break;
        case TKey::Choice:
            key.Choose(b, ReadChoice(v, name, key.Items()));
            break;
        case TKey::Years: {
            // A value of the wrong type is refused here. A number such as 5 gets past this test
            // and is refused below, where the message quotes it.
            if (!v.is_number())
                throw TUserError(TUserErrorKind::InputRefused,
                                 Expected(name, ReturnPeriodList().c_str(), v));
            const std::optional<TReturnPeriod> period = ReturnPeriodOfYears(v.get<double>());
            if (!period)
                throw TUserError(TUserErrorKind::InputRefused, std::string(name) + ": expected " +
                                                                   ReturnPeriodList() + ", found " +
                                                                   v.dump());
            b.ReturnPeriod = *period;
            break;
        }
        }
    }

    const Json& levels = Member(root, LevelsKey, LevelsKey);
    if (!levels.is_array())
        throw TUserError(TUserErrorKind::InputRefused,
                         Expected(LevelsKey, "an array of levels", levels));
    // Also keeps the storey count passed to ReadStoreyLoads below, the size less 2, at 1 or more.
    if (levels.size() < static_cast<std::size_t>(MinLevels) ||
        levels.size() > static_cast<std::size_t>(MaxLevels))
        throw TUserError(TUserErrorKind::InputRefused, LevelCountMessage(levels.size()));
    b.Levels.reserve(levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Json& level = levels[i];
        if (!level.is_object())
            throw TUserError(TUserErrorKind::InputRefused,
                             Expected(LevelPath(i, nullptr), "an object", level));
        // Names are checked before the level's values are read, so a misspelt key is reported as
        // it was written.
        for (const auto& item : level.items())
            if (!IsLevelKey(item.key()))
                throw TUserError(TUserErrorKind::InputRefused, LevelPath(i, nullptr) + "." +
                                                                   Quoted(item.key()) +
                                                                   ": unknown key");
        // A new level each time round, so a Roof without a floor height keeps the starting value
        // and not the previous level's. A Roof height that is given is read like the others.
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
    // Has to follow the levels, whose count gives the storeys: 200 levels make 198, without Ground
    // and Roof.
    if (const auto storeyLoads = root.find(StoreyLoadsKey); storeyLoads != root.end())
        b.StoreyLoads = ReadStoreyLoads(*storeyLoads, static_cast<int>(b.Levels.size()) - 2);
    if (const auto windTunnel = root.find(WindTunnelKey); windTunnel != root.end())
        b.WindTunnel = ReadWindTunnel(*windTunnel);
    return b;
}

TBuilding ParseBuildingText(std::string_view text) {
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
    // With an error code, status does not throw for a missing file. Such a path is neither a
    // folder nor a regular file, so it goes on to the open below, which reports the system's
    // reason.
    const fs::file_status status = fs::status(location, ec);
    // Tested before opening, since some systems open a folder as a file and fail only at the first
    // read.
    if (fs::is_directory(status))
        throw TUserError(TUserErrorKind::InputRefused, "Cannot read " + shown + ": it is a folder");
    if (fs::is_regular_file(status)) {
        // A size that cannot be had is no refusal; the read loop applies the limit again.
        const auto size = fs::file_size(location, ec);
        if (!ec && size > MaxBuildingFileBytes)
            throw TUserError(TUserErrorKind::InputRefused,
                             "Cannot read " + shown +
                                 ": it is larger than 10 MB, far too large for a building file");
    }

    // The pointer closes the file on each way out, the throws included, and does not call fclose
    // when the open gave null.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenFile(location, "rb"), &std::fclose);
    if (!file)
        throw TUserError(TUserErrorKind::InputRefused,
                         "Cannot read " + shown + ": " + SystemReason(errno));
    // Read at most one byte past the limit: a stream or a file that grew
    // since the size check is refused all the same.
    std::string text;
    char buffer[65536];
    // The size is tested between blocks, so the text can end up to one buffer over the limit; the
    // check after the loop refuses it.
    while (text.size() <= MaxBuildingFileBytes) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
        text.append(buffer, got);
        // A short read means either the end of the file or an error; ferror below tells which.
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
