/*
 * Watches the audio servers first, then lets MIDI drop or restore its clients.
 */
#include "sound/sound_servers.h"

#include "platform/audio/sound_servers.h"
#include "sound/midi.h"

void WatchSoundServers() {
    platform::watchSoundServers();
    MIDI::WatchServer();
}
