#include "platform/audio/sound_library_messages.h"

#include <dlfcn.h>

namespace platform {
namespace {

void ignoreAlsaReport(const char*, int, const char*, int, const char*, ...) {}
void ignoreJackReport(const char*) {}

// The libraries come in with RtAudio and RtMidi; their functions are looked up at run time, so
// that the program does not link them itself.
template <class Function>
Function lookUp(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

}  // namespace

void quietSoundLibraries() {
    static bool done = false;
    if (done) return;
    done = true;
    using AlsaHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    if (auto set = lookUp<int (*)(AlsaHandler)>("snd_lib_error_set_handler")) set(&ignoreAlsaReport);
    using JackHandler = void (*)(const char*);
    if (auto set = lookUp<void (*)(JackHandler)>("jack_set_error_function")) set(&ignoreJackReport);
    if (auto set = lookUp<void (*)(JackHandler)>("jack_set_info_function")) set(&ignoreJackReport);
}

}  // namespace platform
