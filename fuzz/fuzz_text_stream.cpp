// Text files: line by line as UTF-8 and as one byte per character, whole with the byte-order mark
// and UTF-8 detection, and written back one byte per character.
#include "fuzz_support.h"
#include "platform/files/text_codec.h"
#include "platform/files/text_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::start();
    const std::string path = fuzz::asFile(data, size, "Liste.Lst");
    for (auto encoding : {platform::TextEncoding::Utf8, platform::TextEncoding::OneByte}) {
        std::vector<std::string> lines;
        platform::readTextLines(path, encoding, lines);
    }
    std::string text;
    platform::loadTextFile(path, text);
    platform::encodeOneByte(text);
    platform::decodeText(fuzz::asBytes(data, size));
    platform::sanitizeUtf8(fuzz::asBytes(data, size));
    return 0;
}
