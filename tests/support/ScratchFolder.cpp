#include "tests/support/ScratchFolder.h"

#include "platform/Files.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

TScratchFolder::TScratchFolder() : TScratchFolder(fs::temp_directory_path()) {}

TScratchFolder::TScratchFolder(const fs::path& parent) {
    // Tests run in parallel, each process with folders of its own: the
    // process id keeps them apart, the random part keeps apart a folder from
    // one left behind by an earlier process of the same id, and only a
    // folder made here and now is taken.
    static std::mt19937 random{std::random_device{}()};
    const std::string stem = "tavorel-test-" + std::to_string(ProcessId()) + "-";
    for (int attempt = 0;; ++attempt) {
        fs::path candidate = parent / (stem + std::to_string(random() % 1000000));
        if (fs::create_directory(candidate)) {
            m_path = std::move(candidate);
            return;
        }
        if (attempt == 100)
            throw fs::filesystem_error("no new scratch folder", candidate,
                                       std::make_error_code(std::errc::file_exists));
    }
}

TScratchFolder::~TScratchFolder() {
    // On Windows a program that has just ended may hold its files, or its
    // working folder in here, a moment longer: removal is tried again then.
    for (int attempt = 0; attempt < 50; ++attempt) {
        std::error_code failed;
        fs::remove_all(m_path, failed);
        if (!failed)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::vector<fs::path> TScratchFolder::Files() const {
    std::vector<fs::path> files;
    for (const fs::directory_entry& e : fs::directory_iterator(m_path))
        files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}
