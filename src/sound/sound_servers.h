#pragma once
// The sound servers (JACK, PulseAudio) going away and coming back, watched at every timer tick:
// the audio output and the MIDI ports of a server that has gone are let go without a call to it
// and made again once it is back; its going, and a server that does not answer, are said through
// platform::soundServerNews (platform/audio/sound_servers.h). Waits for no server.
void WatchSoundServers();
