/*
 * Thin wrappers over the file calls of Windows and Linux, one half compiled for each. The writing
 * steps are meant to be chained: CreateNewFile gives a descriptor, WriteAll fills it, SyncAndClose
 * flushes and closes it, a rename moves the file to its final name and SyncFolder makes that
 * rename durable. These steps report failure through errno, so the Windows half translates the
 * system's own error after a failed move.
 */
#include "platform/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

fs::path PathFromUtf8(std::string_view text) {
    const std::u8string utf8(text.begin(), text.end());
    return fs::path(utf8);
}

std::string Utf8FromPath(const fs::path& path) {
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

#ifdef _WIN32

namespace {

std::wstring Wide(std::string_view text) {
    std::wstring wide;
    for (const unsigned char c : text)
        wide.push_back(static_cast<wchar_t>(c)); // modes and the like: ASCII
    return wide;
}

// EEXIST has to stay distinct, since it is how RenameIfFree reports a taken name; a code not
// listed becomes the general EIO.
int ErrnoOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    default:
        return EIO;
    }
}

} // namespace

std::FILE* OpenFile(const fs::path& path, const char* mode) {
    return ::_wfopen(path.c_str(), Wide(mode).c_str());
}

fs::path ProgramFile() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n =
            ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0)
            return {};
        // A path that does not fit is cut and n equals the buffer's size, so only a smaller n
        // proves the path whole. Otherwise the buffer doubles, 260 to 520 to 1040, and the call is
        // repeated.
        if (n < buffer.size()) {
            buffer.resize(n);
            return fs::path(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
}

int CreateNewFile(const fs::path& path) {
    return ::_wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                    _S_IREAD | _S_IWRITE);
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        // _write returns an int, so a chunk is held to 2^30 bytes, which an int can still count;
        // 2.5 GiB takes at least three writes.
        const unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(data.size(), 1u << 30));
        const int written = ::_write(fd, data.data(), chunk);
        if (written < 0)
            return false;
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool SyncAndClose(int fd) {
    const bool synced = ::_commit(fd) == 0;
    // Closing may overwrite errno, so the flush's error is kept and put back. The descriptor is
    // closed even when the flush failed, and must not be used again either way.
    const int error = errno;
    const bool closed = ::_close(fd) == 0;
    if (!synced)
        errno = error;
    return synced && closed;
}

void CloseFile(int fd) {
    ::_close(fd);
}

void CopyPermissions(const fs::path&, int) {}

bool RenameReplacing(const fs::path& from, const fs::path& to) {
    if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    errno = ErrnoOf(::GetLastError());
    return false;
}

bool RenameIfFree(const fs::path& from, const fs::path& to) {
    // Without MOVEFILE_REPLACE_EXISTING the move fails where a file is.
    if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH))
        return true;
    errno = ErrnoOf(::GetLastError());
    return false;
}

void SyncFolder(const fs::path&) {}

int ProcessId() {
    return ::_getpid();
}

#else

std::FILE* OpenFile(const fs::path& path, const char* mode) {
    return std::fopen(path.c_str(), mode);
}

fs::path ProgramFile() {
    std::error_code ec;
    // The error_code overload does not throw: on failure the path is empty, as in the Windows
    // half.
    return fs::read_symlink("/proc/self/exe", ec);
}

int CreateNewFile(const fs::path& path) {
    // The process's umask narrows 0666. O_EXCL refuses an existing name, even a dangling symbolic
    // link, and O_CLOEXEC keeps the descriptor from programs started later.
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            // A signal arrived before any byte was written, so the same data is tried again. A
            // short write is no error: the loop goes on with the rest.
            if (errno == EINTR)
                continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool SyncAndClose(int fd) {
    const bool synced = ::fsync(fd) == 0;
    const int error = errno;
    const bool closed = ::close(fd) == 0;
    if (!synced)
        errno = error;
    return synced && closed;
}

void CloseFile(int fd) {
    ::close(fd);
}

void CopyPermissions(const fs::path& from, int fd) {
    struct stat old {};
    // The mask drops the file type and keeps the permission bits; unlike those given to open, they
    // are not narrowed by the umask. Where `from` does not exist, the new file keeps the mode it
    // was created with.
    if (::stat(from.c_str(), &old) == 0)
        (void)::fchmod(fd, old.st_mode & 07777);
}

bool RenameReplacing(const fs::path& from, const fs::path& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool RenameIfFree(const fs::path& from, const fs::path& to) {
    // A hard link is made only where no file is.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return true;
    }
    std::error_code ec;
    // symlink_status does not follow links, so a dangling one at `to` also counts as taken. errno
    // is set anew because the link may have failed for another reason.
    if (errno == EEXIST || fs::exists(fs::symlink_status(to, ec))) {
        errno = EEXIST;
        return false;
    }
    // A file system without hard links: nothing was there, so rename.
    return ::rename(from.c_str(), to.c_str()) == 0;
}

void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
}

int ProcessId() {
    return static_cast<int>(::getpid());
}

#endif
