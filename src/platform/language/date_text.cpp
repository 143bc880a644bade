/*
 * Formats a time_t in the local time zone with strftime_l under the C locale, so month
 * abbreviations stay English; the current variants pass time(nullptr).
 */
#include "platform/language/date_text.h"

#include "platform/language/internal/c_locale.h"

namespace platform {
namespace {

std::string format(std::time_t when, const char* pattern) {
    std::tm local{};
    localtime_r(&when, &local);
    char buffer[64];
    // strftime_l gives 0 when the text does not fit 64 bytes, which yields an empty string.
    size_t n = strftime_l(buffer, sizeof buffer, pattern, &local, cLocale());
    return std::string(buffer, n);
}

}  // namespace

std::string dateText(std::time_t when) { return format(when, "%d %b %Y"); }
std::string timeText(std::time_t when) { return format(when, "%H:%M:%S"); }
std::string currentDateText() { return dateText(std::time(nullptr)); }
std::string currentTimeText() { return timeText(std::time(nullptr)); }

}  // namespace platform
