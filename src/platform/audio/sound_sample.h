#pragma once
// A decoded sound: mono float samples at their own rate, shared read-only between the main thread
// and the mixer.
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct SoundSample {
    int rate = 44100;
    std::vector<float> frames;
};

using Sound = std::shared_ptr<const SoundSample>;

// Loads an Ogg Vorbis file (disk or archive path); several channels are mixed down to one.
// Returns no sound when the file cannot be read or is not Ogg Vorbis.
Sound loadSound(const std::string& path);
// Decodes Ogg Vorbis bytes held in memory.
Sound decodeOggVorbis(const std::string& bytes);

}  // namespace platform
