#pragma once
// Files written whole or not at all: the text goes to a temporary file beside
// the target, is flushed to the disk, and only then takes the target's name.
// A failure at any step leaves the target as it was and no temporary file.

#include "engine/UserError.h"

#include <string>
#include <string_view>

// Writes `text` to `path`. Replacing an existing file (`replaceExisting`)
// keeps its permissions and replaces the file a symbolic link points to, not
// the link. Without `replaceExisting`, a file at `path` is never replaced,
// even one that appears while writing: returns false and writes nothing.
// Failures throw TUserError of `failureKind`: "<failurePrefix> "<path>": <reason>".
bool WriteWholeFile(const std::string& path, std::string_view text, bool replaceExisting,
                    std::string_view failurePrefix, TUserErrorKind failureKind);
