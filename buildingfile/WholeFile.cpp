/*
 * Writes the text under a temporary name in the target's own folder, syncs and closes it, and then
 * renames it, so the target's name does not stand for a half-written file. Two lambdas handle
 * failures: `fail` throws, and `abandon` first closes and removes the temporary file.
 */
#include "buildingfile/WholeFile.h"

#include "engine/NumberText.h"
#include "platform/Files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

bool WriteWholeFile(const std::string& path, std::string_view text, bool replaceExisting,
                    std::string_view failurePrefix, TUserErrorKind failureKind) {
    namespace fs = std::filesystem;
    const std::string shown = "\"" + path + "\"";
    auto fail = [&](const std::string& reason) {
        throw TUserError(failureKind, std::string(failurePrefix) + " " + shown + ": " + reason);
    };
    if (path.empty())
        fail("no file name");

    std::error_code ec;
    fs::path target = PathFromUtf8(path);
    // The queries report through `ec` instead of throwing, so a target that does not exist yet
    // simply counts as neither link nor folder.
    if (replaceExisting && fs::is_symlink(fs::symlink_status(target, ec))) {
        const fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec)
            target = resolved;
    }
    if (fs::is_directory(fs::status(target, ec)))
        fail("it is a folder");
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");

    int fd = -1;
    fs::path temp;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = folder / PathFromUtf8("." + Utf8FromPath(target.filename()) + ".tmp-" +
                                     FormatFixed(static_cast<double>(ProcessId()), 0, '.') + "-" +
                                     FormatFixed(attempt, 0, '.'));
        fd = CreateNewFile(temp);
        // A name already taken leads to the next attempt number; another error ends the search at
        // once.
        if (fd < 0 && errno != EEXIST)
            fail(std::strerror(errno));
    }
    if (fd < 0)
        fail("no temporary file could be created beside it");
    // The error is passed by value because closing and removing may change errno before the
    // message is built.
    auto abandon = [&](int error) {
        if (fd >= 0)
            CloseFile(fd);
        fs::remove(temp, ec);
        fail(std::strerror(error));
    };

    // Keep the permissions of the file being replaced.
    if (replaceExisting)
        CopyPermissions(target, fd);
    if (!WriteAll(fd, text))
        abandon(errno);
    const bool closed = SyncAndClose(fd);
    // Cleared so that `abandon` does not close the descriptor again after SyncAndClose.
    fd = -1;
    if (!closed)
        abandon(errno);

    if (replaceExisting) {
        if (!RenameReplacing(temp, target))
            abandon(errno);
    } else if (!RenameIfFree(temp, target)) {
        // A file that appeared since the caller looked is not replaced.
        if (errno == EEXIST) {
            fs::remove(temp, ec);
            return false;
        }
        abandon(errno);
    }

    // Make the new name itself durable; a failure here loses nothing.
    SyncFolder(folder);
    return true;
}
