#include "drawing/DesignReportModule.h"

#include "engine/UserError.h"

#include <cstring>
#include <exception>
#include <string>

namespace {

void CopyMessage(const std::string& text, char* message, std::size_t size) {
    if (size == 0)
        return;
    const std::size_t n = std::min(text.size(), size - 1);
    std::memcpy(message, text.data(), n);
    message[n] = '\0';
}

} // namespace

// No exception crosses into the tool: each becomes a message.
extern "C" __attribute__((visibility("default"))) int
TavorelWriteDesignReport(const TDesignReportSource* source, const char* path, char* message,
                         std::size_t size, int* refused) {
    *refused = 0;
    try {
        return WriteDesignReportPdf(*source, path);
    } catch (const TUserError& e) {
        *refused = e.Kind() == TUserErrorKind::InputRefused ? 1 : 0;
        CopyMessage(e.what(), message, size);
    } catch (const std::exception& e) {
        CopyMessage(std::string("the design report failed: ") + e.what(), message, size);
    } catch (...) {
        CopyMessage("the design report failed", message, size);
    }
    return 0;
}
