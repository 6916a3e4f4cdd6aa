/*
 * Reads, checks and writes the title block with its revisions, driven by the tables ProjectFields
 * and RevisionFields, which pair a key with a member of the record. ReadProject goes through the
 * JSON keys once and checks each text as it is stored, so a record it returns has met the rules
 * that CheckProject applies to a record from elsewhere. ProjectObject does no checking and builds
 * the text by hand to fix its layout.
 */
#include "buildingfile/ProjectObject.h"
#include "buildingfile/BuildingFileKeys.h"

#include "engine/NumberText.h"
#include "engine/UserError.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace BuildingFile {

namespace {

// A title block text: one line of printable text, not too long for a page header.
void CheckProjectText(const std::string& text, const std::string& path) {
    // Characters, not bytes: UTF-8 continuation bytes do not count.
    const auto characters = std::count_if(text.begin(), text.end(), [](char c) {
        // For example, "é" is the bytes C3 A9: C3 counts, A9 does not, so the result is one
        // character.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    if (static_cast<std::size_t>(characters) > MaxProjectTextLength)
        throw TUserError(TUserErrorKind::InputRefused,
                         path + ": longer than " +
                             FormatFixed(static_cast<double>(MaxProjectTextLength), 0, '.') +
                             " characters");
    // The cast matters where char is signed: bytes from 0x80 up would be negative there, and
    // accented letters would be refused as control characters.
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            throw TUserError(TUserErrorKind::InputRefused,
                             path + ": a line break or control character; expected one line");
    // The dump is made for its exception alone: nlohmann's default handler throws type_error on
    // invalid UTF-8. Without this test the same exception would come up later, when the text is
    // written.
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
    // The index counts from 0, as in the JSON array, so the third revision is "[2]".
    return RevisionsPath() + "[" + FormatFixed(static_cast<double>(index), 0, '.') + "]" +
           (key ? std::string(".") + key : "");
}

void CheckRevisionCount(std::size_t count) {
    if (count > MaxRevisionCount)
        throw TUserError(TUserErrorKind::InputRefused,
                         RevisionsPath() + ": " + FormatFixed(static_cast<double>(count), 0, '.') +
                             " revisions; a history holds at most " +
                             FormatFixed(static_cast<double>(MaxRevisionCount), 0, '.'));
}

// One key of an object whose text keys `fields` names (a title block, a
// revision): a string, checked as a title text, into its member of `record`;
// a key the table does not name is refused. `parent` is the object's path.
template <class TRecord, class TField, std::size_t Count>
void ReadTitleText(const std::string& parent, const std::string& key, const Json& value,
                   const TField (&fields)[Count], TRecord& record) {
    // Stays null when no table entry has this key, which is how an unknown key is told from a
    // known one.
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
    // The text is stored before it is checked. That does no harm, because `record` is a local of
    // the calling reader and is dropped when the check throws.
    record.*field->Member = value.get<std::string>();
    CheckProjectText(record.*field->Member, path);
}

// A revision: every key optional, each a string, no other key.
TRevision ReadRevision(const Json& v, std::size_t index) {
    if (!v.is_object())
        throw TUserError(TUserErrorKind::InputRefused,
                         Expected(RevisionPath(index), "an object", v));
    TRevision revision;
    // Keys left out keep the value a new TRevision gives them.
    for (const auto& item : v.items()) {
        ReadTitleText(RevisionPath(index), item.key(), item.value(), RevisionFields, revision);
    }
    return revision;
}

std::vector<TRevision> ReadRevisions(const Json& v) {
    if (!v.is_array())
        throw TUserError(TUserErrorKind::InputRefused,
                         Expected(RevisionsPath(), "an array of revisions", v));
    // Counted before the reserve and before any entry is read, so an oversized list costs neither
    // memory nor time.
    CheckRevisionCount(v.size());
    std::vector<TRevision> revisions;
    revisions.reserve(v.size());
    for (std::size_t i = 0; i < v.size(); ++i)
        revisions.push_back(ReadRevision(v[i], i));
    return revisions;
}

} // namespace

// Stops at the first fault, with the title block's own texts tested before the revisions.
void CheckProject(const TProjectInfo& project) {
    for (const TProjectField& field : ProjectFields)
        CheckProjectText(project.*field.Member, std::string(ProjectKey) + "." + field.Key);
    CheckRevisionCount(project.Revisions.size());
    for (std::size_t i = 0; i < project.Revisions.size(); ++i)
        for (const TRevisionField& field : RevisionFields)
            CheckProjectText(project.Revisions[i].*field.Member, RevisionPath(i, field.Key));
}

TProjectInfo ReadProject(const Json& v) {
    if (!v.is_object())
        throw TUserError(TUserErrorKind::InputRefused, Expected(ProjectKey, "an object", v));
    TProjectInfo project;
    for (const auto& item : v.items()) {
        // The revisions are an array, so they are taken out before ReadTitleText, which accepts
        // strings only.
        if (item.key() == RevisionsKey) {
            project.Revisions = ReadRevisions(item.value());
            continue;
        }
        ReadTitleText(ProjectKey, item.key(), item.value(), ProjectFields, project);
    }
    return project;
}

// The texts must be valid UTF-8, or dump throws nlohmann's type_error here; CheckProject tests for
// that.
std::string ProjectObject(const TProjectInfo& p) {
    std::vector<std::string> items;
    // An empty text is left out unless its table entry asks for it.
    for (const TProjectField& field : ProjectFields)
        if (field.WrittenWhenEmpty || !(p.*field.Member).empty())
            items.push_back(std::string("    \"") + field.Key +
                            "\": " + Json(p.*field.Member).dump());
    // Items are gathered first and joined at the end, because which of them is last depends on the
    // texts and revisions present. An empty history leaves out the key altogether.
    if (!p.Revisions.empty()) {
        std::string list = std::string("    \"") + RevisionsKey + "\": [\n";
        for (std::size_t i = 0; i < p.Revisions.size(); ++i) {
            list += "      {";
            // Within a revision, unlike the title block, empty texts are written too.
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
    // The closing brace is indented by two spaces and no line break follows, so the text fits as
    // the value of a key at that depth.
    return out + "  }";
}

} // namespace BuildingFile
