#pragma once
// The title block of a design report: who the calculation is for and by.
// The building file stores it, the window edits it, the design report prints
// it; its fields' keys and labels are written here once.

#include <cstddef>
#include <string>
#include <vector>

// One issue of the report in its revision history.
struct TRevision {
    std::string Rev;  // "B"
    std::string Date; // as the engineer writes it
    std::string Description;
    std::string By; // who made the revision
    bool operator==(const TRevision&) const = default;
};

// Every text may be empty; none holds a line break. Every member starts
// empty, so a record can name only the fields it sets.
struct TProjectInfo {
    std::string Project{};
    std::string Building{};
    std::string JobNumber{};
    std::string Engineer{};
    std::string Checker{};
    std::string Approver{};
    std::string Date{};
    std::string Revision{};             // the revision this issue is
    std::vector<TRevision> Revisions{}; // the history, oldest first
    bool operator==(const TProjectInfo&) const = default;
};

// The longest text of a title block field, in characters.
constexpr std::size_t MaxProjectTextLength = 200;
// The most revisions a history holds.
constexpr std::size_t MaxRevisionCount = 100;

// The title block's fields in file order: key, label for the user, member.
// The keys every file has held are written even when empty, so that such a
// file saves byte for byte as before; a later key only when it has a text.
struct TProjectField {
    const char* Key;   // "jobNumber"
    const char* Label; // "Job number"
    std::string TProjectInfo::*Member;
    bool WrittenWhenEmpty = true;
};
inline constexpr TProjectField ProjectFields[] = {
    {"project", "Project", &TProjectInfo::Project},
    {"building", "Building", &TProjectInfo::Building},
    {"jobNumber", "Job number", &TProjectInfo::JobNumber},
    {"engineer", "Engineer", &TProjectInfo::Engineer},
    {"checker", "Checker", &TProjectInfo::Checker},
    {"approver", "Approver", &TProjectInfo::Approver, false},
    {"date", "Date", &TProjectInfo::Date},
    {"revision", "Revision", &TProjectInfo::Revision},
};

// A revision's fields in file order and as the history's columns.
struct TRevisionField {
    const char* Key;   // "description"
    const char* Label; // "Description"
    std::string TRevision::*Member;
};
inline constexpr TRevisionField RevisionFields[] = {
    {"rev", "Rev.", &TRevision::Rev},
    {"date", "Date", &TRevision::Date},
    {"description", "Description", &TRevision::Description},
    {"by", "By", &TRevision::By},
};
