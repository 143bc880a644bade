#pragma once
// What the sound layer keeps from one call to the next, back to its state at start-up: the sound
// queue and its clock, the internal messages, the received MIDI messages and the drum rows'
// instruments. The samples and the MIDI clients stay (MIDI::Close ends those). Test seam: tests
// start every case from a clean state.
void ResetSoundState();
