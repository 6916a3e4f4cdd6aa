/*
 * Hides LoadLibraryEx and dlopen behind one untyped handle. LoadModule gives the handle that the
 * other two functions take, and a function found through it may be called only until UnloadModule.
 */
#include "platform/Module.h"

#include "platform/Files.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#ifdef _WIN32

void* LoadModule(const std::filesystem::path& path, std::string& why) {
    // Its own folder first for the libraries it needs, not the current one.
    HMODULE module = ::LoadLibraryExW(
        path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    if (!module)
        why = Utf8FromPath(path) + ": Windows error " + std::to_string(::GetLastError());
    return reinterpret_cast<void*>(module);
}

void* ModuleFunction(void* module, const char* name) {
    return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(module), name));
}

void UnloadModule(void* module) {
    ::FreeLibrary(static_cast<HMODULE>(module));
}

#else

void* LoadModule(const std::filesystem::path& path, std::string& why) {
    // RTLD_NOW resolves the module's undefined functions here, so a missing one fails the load
    // with a reason instead of the first call. RTLD_LOCAL keeps its symbols out of modules loaded
    // later.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* error = ::dlerror();
        why = error ? error : Utf8FromPath(path);
    }
    return module;
}

void* ModuleFunction(void* module, const char* name) {
    return ::dlsym(module, name);
}

void UnloadModule(void* module) {
    ::dlclose(module);
}

#endif
