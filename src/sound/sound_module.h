#pragma once

// Sets up the sound queue, the sample slots, the MIDI state and the message list; run once at
// start-up before any other use of this subsystem. A second call does nothing.
void SoundModulInit();
