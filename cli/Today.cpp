/*
 * Turns the clock's time into local date text, using each platform's localtime variant without a
 * shared buffer.
 */
#include "cli/Today.h"

#include <ctime>

std::string Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char text[16] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}
