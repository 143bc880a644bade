// A PNG picture as the canvas and the picture panels load it.
#include "fuzz_support.h"
#include "platform/png_io.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::Image image;
    platform::decodePng(fuzz::asBytes(data, size), image);
    return 0;
}
