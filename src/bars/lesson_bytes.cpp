// Choosing the encoding of a lesson file by what its text holds.
#include "bars/lesson_bytes.h"

#include "platform/files/text_codec.h"

std::string LektionsBytes(const std::string& text) {
    const std::string einByte = platform::encodeOneByte(text);
    // One byte per character keeps only each code's low eight bits: it fits when nothing is lost.
    if (platform::latin1ToUtf8(einByte) == text) return einByte;
    return "\xEF\xBB\xBF" + text;
}
