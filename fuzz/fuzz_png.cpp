// A PNG picture as the canvas and the picture panels load it. Mutations keep their chunks' CRCs
// right (see container_checksums.h), so that libpng reads them and our size limits are met.
#include "container_checksums.h"
#include "fuzz_support.h"
#include "platform/drawing/png_io.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int) {
    size = LLVMFuzzerMutate(data, size, maxSize);
    fuzz::fixPngChecksums(data, size);
    return size;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::Image image;
    platform::decodePng(fuzz::asBytes(data, size), image);
    return 0;
}
