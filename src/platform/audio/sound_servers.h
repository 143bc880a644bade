#pragma once
// Sound servers that go away and come back (a JACK or PulseAudio server restarted, killed or
// stopped): what the program notices and says, and how its connections to them are made again.
// Main thread.
#include "platform/program/hook.h"

namespace platform {

enum class SoundServer { Jack, PulseAudio };
enum class ServerNews {
    // The server has gone: what was connected to it is dropped without a call to it, and made
    // again by itself once the server is back.
    Gone,
    // The server does not answer in time: the program goes on without waiting, and what it asked
    // is done when the server answers.
    NotAnswering,
};

// Said once each time a server goes, and once for each stretch in which it does not answer.
extern Hook<void(SoundServer server, ServerNews news)> soundServerNews;

// At every timer tick; waits for no server. Notices a server that has gone or does not answer and
// says so through the hook. The audio output of a server that has gone is closed and made again
// in the background each second until the server is back; while the program's JACK client is
// gone, a new one is tried each second, for the audio output and the MIDI ports (MIDI's own watch
// makes its clients again once JackClient::programAtHand()).
void watchSoundServers();
// Something wants a server that has gone (a driver chosen again, a run that plays or listens):
// the next try is made at the next watch, not within the second.
void trySoundServersNow();

}  // namespace platform
