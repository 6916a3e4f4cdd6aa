#pragma once
// Paths and files on Linux and Windows. Inside the program a path is UTF-8
// text; on Windows the file system's wide-character calls receive it, so a
// folder or a building named in any script opens and saves.

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

// A path from UTF-8 text, and back. (On Windows, std::filesystem reads a
// char string in the ANSI code page, which would garble such names.)
std::filesystem::path PathFromUtf8(std::string_view text);
std::string Utf8FromPath(const std::filesystem::path& path);

// std::fopen for a path of any characters; errno is set on failure.
std::FILE* OpenFile(const std::filesystem::path& path, const char* mode);

// The running program's own file.
std::filesystem::path ProgramFile();

// The low-level steps of writing a file whole or not at all. Each returns
// false (or -1) with errno set on failure.
// A file created only where no file is (EEXIST otherwise), for writing.
int CreateNewFile(const std::filesystem::path& path);
bool WriteAll(int fd, std::string_view data);
// Flushes the file's data to the disk and closes it.
bool SyncAndClose(int fd);
void CloseFile(int fd);
// Gives the new file the permissions of an existing one (Linux only: on
// Windows a new file takes its folder's access rights).
void CopyPermissions(const std::filesystem::path& from, int fd);
// Renames `from` to `to`, replacing a file at `to`.
bool RenameReplacing(const std::filesystem::path& from, const std::filesystem::path& to);
// Renames `from` to `to` only if no file is at `to`: false with EEXIST when
// one is, even one that appeared a moment ago.
bool RenameIfFree(const std::filesystem::path& from, const std::filesystem::path& to);
// Makes a rename in `folder` durable (Linux; Windows makes it so itself).
void SyncFolder(const std::filesystem::path& folder);
int ProcessId();
