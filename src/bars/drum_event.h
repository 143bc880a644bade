#pragma once
// One hit of a drum pattern (drum_pattern.h).

struct DrumEventTyp {
    int Note = 0;    // General MIDI drum note
    int Volume = 0;  // velocity, 0 to 127
    int Pos = 0;     // tick from the start of the pattern

    friend bool operator==(const DrumEventTyp&, const DrumEventTyp&) = default;
};
