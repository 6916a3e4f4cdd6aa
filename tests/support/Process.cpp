/*
 * Starts a program directly, without a shell, waits for it to end and hands back its exit status
 * and both output streams. The public function makes a scratch folder, passes two file paths in it
 * to the platform's version of the launcher, and reads those files once the launcher returns. Both
 * versions do the same job in the same order: tie the standard streams to files, build the
 * argument list and environment, start, wait, and turn the result into one number.
 */
#include "tests/support/Process.h"

#include "platform/Files.h"
#include "tests/support/FileText.h"
#include "tests/support/ScratchFolder.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

#include <string_view>

namespace fs = std::filesystem;

namespace {

// Without an equals sign the search gives npos and the whole entry counts as the name.
std::string_view VariableName(std::string_view entry) {
    return entry.substr(0, entry.find('='));
}

#ifdef _WIN32

// One argument as the C runtime's command-line parser reads it back.
std::wstring QuotedArgument(const std::wstring& arg) {
    // An empty argument needs its quotes too, or it would vanish from the command line.
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos)
        return arg;
    std::wstring quoted = L"\"";
    for (auto it = arg.begin();; ++it) {
        size_t backslashes = 0;
        while (it != arg.end() && *it == L'\\') {
            ++it;
            ++backslashes;
        }
        if (it == arg.end()) {
            quoted.append(backslashes * 2, L'\\');
            break;
        }
        // Backslashes are special only before a quote. One backslash and a quote become three
        // backslashes and a quote; before another character the count stays as it is.
        quoted.append(*it == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        quoted += *it;
    }
    return quoted + L'"';
}

// The security attributes make the handle inheritable, which the child needs to use it as a
// standard stream.
HANDLE InheritedFile(const fs::path& file, bool write) {
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    return CreateFileW(file.c_str(), write ? GENERIC_WRITE : GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherited,
                       write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// This process's environment block with `environment` set in it.
std::wstring EnvironmentBlock(const std::vector<std::string>& environment) {
    std::wstring block;
    wchar_t* own = GetEnvironmentStringsW();
    for (const wchar_t* entry = own; *entry; entry += wcslen(entry) + 1) {
        const std::string utf8 = Utf8FromPath(fs::path(entry));
        bool replaced = false;
        // Windows ignores case in variable names, so a set PATH replaces an inherited Path instead
        // of standing beside it.
        for (const std::string& set : environment)
            replaced = replaced || _stricmp(std::string(VariableName(set)).c_str(),
                                            std::string(VariableName(utf8)).c_str()) == 0;
        if (!replaced)
            block.append(entry).push_back(L'\0');
    }
    FreeEnvironmentStringsW(own);
    for (const std::string& set : environment)
        block.append(PathFromUtf8(set).wstring()).push_back(L'\0');
    // Each entry ends in a null, and this extra one ends the block.
    block.push_back(L'\0');
    return block;
}

int Run(const fs::path& program, const std::vector<std::string>& args, const fs::path& folder,
        const fs::path& input, const std::vector<std::string>& environment, const fs::path& out,
        const fs::path& err) {
    std::wstring commandLine = QuotedArgument(program.wstring());
    for (const std::string& arg : args)
        commandLine += L' ' + QuotedArgument(PathFromUtf8(arg).wstring());
    std::wstring block = environment.empty() ? std::wstring() : EnvironmentBlock(environment);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = InheritedFile(input.empty() ? fs::path(L"NUL") : input, false);
    startup.hStdOutput = InheritedFile(out, true);
    startup.hStdError = InheritedFile(err, true);
    PROCESS_INFORMATION started{};
    int status = -1;
    // With no application name given, the program is taken from the start of the command line and
    // looked up on PATH. The call may write to the command line, so it gets the string's own
    // buffer. A null environment block lets the child inherit this process's.
    if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                       CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW,
                       block.empty() ? nullptr : block.data(),
                       folder.empty() ? nullptr : folder.c_str(), &startup, &started)) {
        WaitForSingleObject(started.hProcess, INFINITE);
        DWORD code = 0;
        if (GetExitCodeProcess(started.hProcess, &code))
            status = static_cast<int>(code);
        CloseHandle(started.hThread);
        CloseHandle(started.hProcess);
    }
    // These are this process's own copies, closed whether or not the program started.
    for (HANDLE h : {startup.hStdInput, startup.hStdOutput, startup.hStdError})
        if (h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
    return status;
}

#else

int Run(const fs::path& program, const std::vector<std::string>& args, const fs::path& folder,
        const fs::path& input, const std::vector<std::string>& environment, const fs::path& out,
        const fs::path& err) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child carries out these actions in the order they were added. Files are opened before
    // the folder changes, so a relative input path is resolved against this process's folder.
    posix_spawn_file_actions_addopen(&actions, 0, input.empty() ? "/dev/null" : input.c_str(),
                                     O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::vector<std::string> all{program.string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into the strings themselves, so the vector must not change from here until
    // the spawn.
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // The environment: this process's, less what `environment` sets anew.
    std::vector<std::string> entries;
    for (char** e = environ; *e; ++e) {
        bool replaced = false;
        // Names are compared exactly here, so Path and PATH are two variables.
        for (const std::string& set : environment)
            replaced = replaced || VariableName(set) == VariableName(*e);
        if (!replaced)
            entries.emplace_back(*e);
    }
    entries.insert(entries.end(), environment.begin(), environment.end());
    std::vector<char*> envp;
    for (std::string& e : entries)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    int status = -1;
    // The spawn returns zero on success and an error number otherwise, in which case the status
    // stays -1.
    if (posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
        int waited = 0;
        waitpid(pid, &waited, 0);
        // A program ended by signal 9 gives 137, as a shell would report it.
        status = WIFEXITED(waited) ? WEXITSTATUS(waited) : 128 + WTERMSIG(waited);
    }
    posix_spawn_file_actions_destroy(&actions);
    return status;
}

#endif

} // namespace

TProcessRun RunProcess(const fs::path& program, const std::vector<std::string>& args,
                       const fs::path& folder, const fs::path& input,
                       const std::vector<std::string>& environment) {
    // The folder is removed when this object goes out of scope, so both files are read into the
    // result before the return.
    const TScratchFolder capture;
    const fs::path out = capture.Path() / "stdout", err = capture.Path() / "stderr";
    TProcessRun run;
    run.Status = Run(program, args, folder, input, environment, out, err);
    run.Out = ReadFileText(out);
    run.Err = ReadFileText(err);
    return run;
}
