#include "drawing/DesignReportModule.h"

#include "engine/UserError.h"

#include <QGuiApplication>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <type_traits>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

void CopyMessage(const std::string& text, char* message, std::size_t size) {
    if (size == 0)
        return;
    const std::size_t n = std::min(text.size(), size - 1);
    std::memcpy(message, text.data(), n);
    message[n] = '\0';
}

// The tool has no application object: the module makes one on the offscreen
// platform, which needs no display, for the rest of the process.
void EnsureGuiApplication() {
    if (QGuiApplication::instance())
        return;
#if defined(__GLIBC__)
    // The PDF writer passes every page through buffers of megabytes. With
    // room kept at the top of the heap they are not mapped and faulted in
    // afresh for each page (a sixth of the time of a long report).
    mallopt(M_TOP_PAD, 64 << 20);
#endif
    // The tool's only output on failure is its own one-line message; Qt's
    // notes about the platform are not for its user.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fputs((message.toStdString() + "\n").c_str(), stderr);
    });
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "tavorel-cli";
    static char* argv[] = {name, nullptr};
    // Never destroyed: at the process's exit it would remove the fonts the
    // report registers from a font cache the exit has already taken down.
    [[maybe_unused]] static const QGuiApplication* const application =
        new QGuiApplication(argc, argv);
}

} // namespace

extern "C" __attribute__((visibility("default"))) int TavorelDesignReportAbi() {
    return DesignReportModuleAbi;
}

// No exception crosses into the tool: each becomes a message.
extern "C" __attribute__((visibility("default"))) int
TavorelWriteDesignReport(const TDesignReportSource* source, const char* path, char* message,
                         std::size_t size) {
    try {
        EnsureGuiApplication();
        const TDesignReportWritten written = WriteDesignReportPdf(*source, path);
        CopyMessage(written.Warning, message, size);
        return written.Pages;
    } catch (const TUserError& e) {
        CopyMessage(e.what(), message, size);
    } catch (const std::exception& e) {
        CopyMessage(std::string("the design report failed: ") + e.what(), message, size);
    } catch (...) {
        CopyMessage("the design report failed", message, size);
    }
    return 0;
}

static_assert(std::is_same_v<decltype(&TavorelDesignReportAbi), TDesignReportAbiEntry>);
static_assert(std::is_same_v<decltype(&TavorelWriteDesignReport), TDesignReportEntry>);
