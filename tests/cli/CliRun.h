#pragma once
// Runs a program the way a script would: arguments without a shell, standard
// input from a file, standard output and error captured, the exit status.

#include "tests/cli/FileText.h"

#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

struct TRun {
    int Status = -1; // the exit status; 128 + the signal when killed
    std::string Out;
    std::string Err;
};

// Runs `program` with `args` in `folder`; standard input from `input` (a path)
// or /dev/null; output goes through files in `folder`.
inline TRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                       const std::filesystem::path& folder, const std::string& input = "") {
    const std::filesystem::path out = folder / ".run-stdout", err = folder / ".run-stderr";
    const std::string in = input.empty() ? "/dev/null" : input;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    TRun run;
    if (posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    run.Out = Read(out);
    run.Err = Read(err);
    std::error_code ec;
    std::filesystem::remove(out, ec);
    std::filesystem::remove(err, ec);
    return run;
}
