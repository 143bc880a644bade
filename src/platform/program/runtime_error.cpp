#include "platform/program/runtime_error.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

void runtimeError(const std::string& text) {
    std::fflush(stdout);
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
    // No destructors or exit handlers: the program may be in the middle of anything.
    std::_Exit(255);
}

}  // namespace platform
