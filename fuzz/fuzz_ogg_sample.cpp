// An Ogg Vorbis sound sample as the sound module loads it. Mutations keep their pages' CRCs right
// (see container_checksums.h), so that libogg passes them on to the Vorbis decoder and to our
// handling of channels, chains, holes and broken streams.
#include "container_checksums.h"
#include "fuzz_support.h"
#include "platform/audio/sound_sample.h"

// libvorbisfile leaks what it set up for a link of a chained stream when that stream fails while
// it is being opened (scripts/lsan.supp names the library); without frame pointers in libvorbis
// the leak's stack often ends there, before it reaches libvorbisfile, so both are named here.
extern "C" const char* __lsan_default_suppressions() { return "leak:libvorbis\n"; }

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int) {
    size = LLVMFuzzerMutate(data, size, maxSize);
    fuzz::fixOggChecksums(data, size);
    return size;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::decodeOggVorbis(fuzz::asBytes(data, size));
    return 0;
}
