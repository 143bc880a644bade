#pragma once
// Lets tests pretend that the program file has another name or place (see programPath in files.h).
#include <string>

namespace platform {

// Test seam: programPath() returns this path from now on; the empty text goes back to
// /proc/self/exe.
void overrideProgramPath(const std::string& path);

}  // namespace platform
