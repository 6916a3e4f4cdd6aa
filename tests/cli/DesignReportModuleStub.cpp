// A module that is not the one the tool was built with: of another ABI
// version (TAVOREL_STUB_ABI), or without one, as a module of a build from
// before the version was kept. The tool must name it, never call it.

#include "drawing/DesignReportModule.h"

#include <cstdlib>

#ifdef TAVOREL_STUB_ABI
extern "C" __attribute__((visibility("default"))) int TavorelDesignReportAbi() {
    return TAVOREL_STUB_ABI;
}
#endif

extern "C" __attribute__((visibility("default"))) int
TavorelWriteDesignReport(const TDesignReportSource*, const char*, char*, std::size_t) {
    std::abort();
}
