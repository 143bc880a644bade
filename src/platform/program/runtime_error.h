#pragma once
#include <string>

namespace platform {

// Writes the text to standard error without a line end and ends the program with exit code 255.
[[noreturn]] void runtimeError(const std::string& text);

}  // namespace platform
