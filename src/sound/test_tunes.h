#pragma once
// The test tunes of the settings dialog: a short scale and two bars of metronome clicks, put
// into the sound queue at absolute clock times.
#include "platform/program/owned.h"

struct TMusiker {
    static Owned<"sound", int> MidiOutKanal;  // channel of the scale; 1, and nothing changes it

    // Notes 48, 50, 52, 55, 57, 60, 300 ms apart. Returns 0.
    static int PlayTonleiter();
    // Two bars of four clicks on the drum channel at 100 beats per minute. Returns 0.
    static int PlayMetronom(int note1, int note2);
};
