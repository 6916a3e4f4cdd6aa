#pragma once
// Loading a shared module (a .so on Linux, a .dll on Windows) at run time.

#include <filesystem>
#include <string>

// The module's handle, or nullptr with the reason in `why`.
void* LoadModule(const std::filesystem::path& path, std::string& why);
// One of its functions by name, or nullptr.
void* ModuleFunction(void* module, const char* name);
void UnloadModule(void* module);
