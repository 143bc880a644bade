#pragma once
// One small interface for every place the mixed sound can go: the sound server or card
// (PulseAudio through libpulse, JACK through libjack, or RtAudio), the capture output of the
// tests and benchmarks, and nothing at all (the silent driver has no output).
#include <cstdint>

#include "platform/audio/internal/audio_clock.h"

namespace platform {

// What an output calls from its own thread to fill a buffer.
class AudioRenderer {
public:
    virtual ~AudioRenderer() = default;
    // Fills `frames` mono samples, the stream's frames from `cycle.frame` on. The cycle's time
    // ties the stream's frames to the program clock.
    virtual void render(float* out, int frames, const AudioCycle& cycle) = 0;
    // Output thread, between renders: the clock time of a stream frame by the relation that
    // places the sounds (so that a frame heard is timed as the sounds in it were placed); false
    // until the relation is set.
    virtual bool microsAtFrame(double frame, double& micros) const {
        (void)frame;
        (void)micros;
        return false;
    }
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Opens the device; false when there is none or it refuses. Rate and buffer size are known
    // afterwards.
    virtual bool open() = 0;
    virtual int sampleRate() const = 0;
    virtual int bufferFrames() const = 0;
    // Starts calling the renderer; false when the stream does not start.
    virtual bool start(AudioRenderer& renderer) = 0;
    // Stops calling the renderer (returns when no call is running any more) and closes the device.
    virtual void close() = 0;
    // Main thread: the output's sound server has gone, and it plays no more. What is left of it
    // is closed without a call to the server, and a new output is made once the server is back.
    virtual bool lost() const { return false; }
    // Main thread: the server has not answered the opening of the output in time; the output
    // plays once it does.
    virtual bool waitingForServer() const { return false; }
};

}  // namespace platform
