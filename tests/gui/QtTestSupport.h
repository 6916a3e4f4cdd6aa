#pragma once
// The shared test support (tests/support) in Qt's types, for the window
// tests: scratch folder paths as QStrings, and a program started with a
// QStringList.

#include "tests/support/Process.h"
#include "tests/support/ScratchFolder.h"

#include <QString>
#include <QStringList>

#include <filesystem>
#include <string>
#include <vector>

inline QString QtPath(const std::filesystem::path& path) {
    return QString::fromStdU16String(path.generic_u16string());
}

inline std::filesystem::path PathFromQt(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}

// The file `name` in the scratch folder.
inline QString FilePath(const TScratchFolder& folder, const QString& name) {
    return QtPath(folder.Path() / PathFromQt(name));
}

inline TProcessRun RunProcess(const QString& program, const QStringList& arguments,
                              const QString& folder = {}) {
    std::vector<std::string> args;
    for (const QString& argument : arguments)
        args.push_back(argument.toStdString());
    return RunProcess(PathFromQt(program), args, PathFromQt(folder));
}
