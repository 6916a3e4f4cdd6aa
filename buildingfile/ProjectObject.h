#pragma once
// The building file's "project" object: the title block and its revisions,
// read, checked and written. Shared by the files of this folder.

#include "buildingfile/JsonValues.h"
#include "engine/ProjectInfo.h"

#include <string>

namespace BuildingFile {

// The title block's own rules: one line of printable text per key, not too
// long for a page header, and not too many revisions; named under "project.".
void CheckProject(const TProjectInfo& project);

// The "project" object: every key optional, each a string (the revisions an
// array), no other key.
TProjectInfo ReadProject(const Json& v);

// The "project" object, one key per line, a revision per line.
std::string ProjectObject(const TProjectInfo& p);

} // namespace BuildingFile
