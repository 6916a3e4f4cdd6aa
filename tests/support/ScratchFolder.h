#pragma once
// The one kind of scratch folder the tests use: a fresh, empty folder of
// their own, removed with everything in it when the test is done.

#include <filesystem>
#include <vector>

class TScratchFolder {
  public:
    // A new folder under the system's temporary folder, or under `parent`.
    // Throws std::filesystem::filesystem_error when none can be made.
    TScratchFolder();
    explicit TScratchFolder(const std::filesystem::path& parent);
    ~TScratchFolder();
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::vector<std::filesystem::path> Files() const; // sorted

  private:
    std::filesystem::path m_path;
};
