/*
 * Checks the JACK and PulseAudio servers at each watch on the main thread and reports through the
 * soundServerNews hook. A static Watch remembers what was already said and when the next JACK
 * client is tried. As a result, late or waiting states are said only when they begin.
 */
#include "platform/audio/sound_servers.h"

#include <cstdint>

#include "platform/events/clock.h"
#include "platform/audio/jack_client.h"
#include "platform/audio/internal/output_watch.h"
#include "platform/audio/internal/server_calls.h"

Hook<void(platform::SoundServer, platform::ServerNews)> platform::soundServerNews{"platform::soundServerNews"};

namespace platform {
namespace {

// While the program's JACK client is gone, a new one is tried this often.
constexpr int64_t kTryAgainMs = 1000;

// Main thread.
struct Watch {
    bool jackAway = false;  // the program's JACK client went with its server, and none is back yet
    int64_t nextJackTry = 0;
    bool jackLateSaid = false;
    bool pulseWaitingSaid = false;
};

Watch& watch() {
    static Watch w;
    return w;
}

}  // namespace

void watchSoundServers() {
    Watch& w = watch();
    const int64_t now = millisecs();
    if (JackClient::programServerGone()) {
        soundServerNews(SoundServer::Jack, ServerNews::Gone);
        w.jackAway = true;
        // Setting the next try to now lets the reopen happen within this same call.
        w.nextJackTry = now;
    }
    if (w.jackAway) {
        if (JackClient::programAtHand()) {
            w.jackAway = false;
        } else if (now >= w.nextJackTry) {
            JackClient::openProgramInBackground();
            w.nextJackTry = now + kTryAgainMs;
        }
    }
    const bool late = ServerCalls::jack().behind();
    // Said only when lateness begins; the flag then follows the current state at each call.
    if (late && !w.jackLateSaid) soundServerNews(SoundServer::Jack, ServerNews::NotAnswering);
    w.jackLateSaid = late;

    const OutputNews output = watchAudioOutput(now);
    if (output.pulseGone) soundServerNews(SoundServer::PulseAudio, ServerNews::Gone);
    if (output.pulseWaiting && !w.pulseWaitingSaid) soundServerNews(SoundServer::PulseAudio, ServerNews::NotAnswering);
    w.pulseWaitingSaid = output.pulseWaiting;
}

void trySoundServersNow() {
    // Zeroing the next try lets the next watch reopen the program's JACK client at once if it is
    // away.
    watch().nextJackTry = 0;
    tryLostOutputNow();
}

}  // namespace platform
