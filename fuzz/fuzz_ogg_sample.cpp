// An Ogg Vorbis sound sample as the sound module loads it.
#include "fuzz_support.h"
#include "platform/sound_sample.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::decodeOggVorbis(fuzz::asBytes(data, size));
    return 0;
}
