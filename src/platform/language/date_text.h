#pragma once
// Date and time as texts, in the local time zone, with English month names whatever the user's
// locale ("10 Dec 2026", "18:21:20").
#include <ctime>
#include <string>

namespace platform {

std::string dateText(std::time_t when);  // "%d %b %Y"
std::string timeText(std::time_t when);  // "%H:%M:%S"
std::string currentDateText();
std::string currentTimeText();

}  // namespace platform
