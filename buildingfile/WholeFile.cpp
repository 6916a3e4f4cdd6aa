#include "buildingfile/WholeFile.h"

#include "engine/NumberText.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    fs::path target = path;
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
        temp = folder / ("." + target.filename().string() + ".tmp-" +
                         FormatFixed(static_cast<double>(::getpid()), 0, '.') + "-" +
                         FormatFixed(attempt, 0, '.'));
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            fail(std::strerror(errno));
    }
    if (fd < 0)
        fail("no temporary file could be created beside it");
    auto abandon = [&](int error) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temp.c_str());
        fail(std::strerror(error));
    };

    // Keep the permissions of the file being replaced.
    struct stat old {};
    if (replaceExisting && ::stat(target.c_str(), &old) == 0)
        (void)::fchmod(fd, old.st_mode & 07777);

    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            abandon(errno);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    if (::fsync(fd) != 0)
        abandon(errno);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0)
        abandon(errno);

    if (replaceExisting) {
        if (::rename(temp.c_str(), target.c_str()) != 0)
            abandon(errno);
    } else if (::link(temp.c_str(), target.c_str()) == 0) {
        // A hard link is made only where no file is: one that appeared since
        // the caller looked is not replaced.
        ::unlink(temp.c_str());
    } else {
        if (errno == EEXIST || fs::exists(fs::symlink_status(target, ec))) {
            ::unlink(temp.c_str());
            return false;
        }
        // A file system without hard links: nothing was there, so rename.
        if (::rename(temp.c_str(), target.c_str()) != 0)
            abandon(errno);
    }

    // Make the new name itself durable; a failure here loses nothing.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        (void)::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}
