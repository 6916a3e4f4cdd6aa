#pragma once
// The one place the tests start another program: the way a script would,
// arguments without a shell, standard input from a file, standard output
// and error captured, the exit status.

#include <filesystem>
#include <string>
#include <vector>

// What one run of a program gave.
struct TProcessRun {
    int Status = -1; // the exit status; 128 + the signal when killed; -1 when it did not start
    std::string Out;
    std::string Err;
};

// Runs `program` (a path, or a name looked up on PATH) with `args` (UTF-8)
// and waits for it. It runs in `folder` (this process's own when empty),
// reads standard input from the file `input` (none when empty), and has the
// environment of this process with the "NAME=value" entries of `environment`
// set as well. Its output is captured through files of a scratch folder of
// its own, so nothing is left in `folder`.
TProcessRun RunProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                       const std::filesystem::path& folder = {},
                       const std::filesystem::path& input = {},
                       const std::vector<std::string>& environment = {});
