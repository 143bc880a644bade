// Decoding and encoding of text files.
#include "platform/files/text_codec.h"

#include <cstdint>
#include <cstring>

#include "platform/files/files.h"

namespace platform {
namespace {

// Writes code as one to four bytes, chosen by its range. For example, 0xE9 is below 0x800, so it
// becomes 0xC0|(0xE9>>6)=0xC3 and 0x80|(0xE9&0x3F)=0xA9. The values passed in this file are single
// bytes, decoded code points, UTF-16 units or U+FFFD.
void appendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Length of the valid UTF-8 sequence at i and its code point; 0 when the bytes there are not one
// (overlong forms, surrogates and codes beyond U+10FFFF are not valid).
size_t utf8SequenceAt(const std::string& s, size_t i, uint32_t& code) {
    // i must be below s.size(). The lead byte sets the sequence length, its payload bits and the
    // smallest code that length may carry.
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    size_t len;
    uint32_t min;
    if (b0 < 0x80) {
        code = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        len = 2, code = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, code = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, code = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the text is rejected before any byte past the end is
    // read.
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // The minimum rejects overlong forms: C0 80 decodes to 0, which is below 0x80, so it is
    // rejected.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return len;
}

// A high surrogate followed by a low one forms a pair. For example, D83D DE00 gives 0x10000 +
// (0x3D<<10) + 0x200 = 0x1F600. A high surrogate not followed by a low one is not paired, and the
// unit after it is read again on the next pass.
std::string decodeUtf16(const std::string& bytes, size_t start, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size());
    auto unit = [&](size_t i) -> uint32_t {
        auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (uint32_t(a) << 8 | b) : (uint32_t(b) << 8 | a);
    };
    size_t i = start;
    while (i + 1 < bytes.size()) {  // an odd last byte is dropped
        uint32_t u = unit(i);
        i += 2;
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < bytes.size()) {
            uint32_t low = unit(i);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                i += 2;
                appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                continue;
            }
        }
        // A surrogate left unpaired becomes U+FFFD.
        appendUtf8(out, (u >= 0xD800 && u <= 0xDFFF) ? 0xFFFD : u);
    }
    return out;
}

bool startsWith(const std::string& s, const char* prefix, size_t n) { return s.size() >= n && s.compare(0, n, prefix, n) == 0; }

}  // namespace

bool isValidUtf8(const std::string& bytes) {
    uint32_t code;
    for (size_t i = 0; i < bytes.size();) {
        // Runs of plain ASCII, the most of every text, eight bytes at a time.
        if (i + 8 <= bytes.size()) {
            uint64_t eight;
            std::memcpy(&eight, bytes.data() + i, 8);
            // When no byte of the eight has its top bit set, all eight are ASCII. Otherwise only
            // the sequence at i is checked, and the next pass tries eight bytes again.
            if ((eight & 0x8080808080808080u) == 0) {
                i += 8;
                continue;
            }
        }
        size_t len = utf8SequenceAt(bytes, i, code);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

std::string sanitizeUtf8(const std::string& bytes) {
    if (isValidUtf8(bytes)) return bytes;
    std::string out;
    // The quarter extra leaves room, because each invalid byte grows to two bytes.
    out.reserve(bytes.size() + bytes.size() / 4);
    uint32_t code;
    for (size_t i = 0; i < bytes.size();) {
        size_t len = utf8SequenceAt(bytes, i, code);
        if (len == 0) {
            // The byte is taken as an ISO-8859-1 code. For example, a stray 0xE9 becomes C3 A9.
            appendUtf8(out, static_cast<unsigned char>(bytes[i]));
            ++i;
        } else {
            out.append(bytes, i, len);
            i += len;
        }
    }
    return out;
}

std::string latin1ToUtf8(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (unsigned char c : bytes) appendUtf8(out, c);
    return out;
}

std::string encodeOneByte(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    uint32_t code;
    for (size_t i = 0; i < utf8.size();) {
        size_t len = utf8SequenceAt(utf8, i, code);
        if (len == 0) {
            out += utf8[i];
            ++i;
        } else {
            // Only the low byte survives. U+20AC becomes 0xAC.
            out += static_cast<char>(code & 0xFF);
            i += len;
        }
    }
    return out;
}

// The UTF-8 mark is checked first, and its three bytes are dropped. UTF-16 decoding starts after
// the two mark bytes.
std::string decodeText(const std::string& bytes) {
    if (startsWith(bytes, "\xEF\xBB\xBF", 3)) return sanitizeUtf8(bytes.substr(3));
    if (startsWith(bytes, "\xFF\xFE", 2)) return decodeUtf16(bytes, 2, false);
    if (startsWith(bytes, "\xFE\xFF", 2)) return decodeUtf16(bytes, 2, true);
    // Without a mark the choice is made for the whole text. One invalid byte makes every byte
    // ISO-8859-1, including sequences that were valid UTF-8.
    return isValidUtf8(bytes) ? bytes : latin1ToUtf8(bytes);
}

bool loadTextFile(const std::string& path, std::string& utf8) {
    std::string bytes;
    if (!readFileBytes(path, bytes)) {
        // The output is cleared so that a failed read leaves no earlier text behind.
        utf8.clear();
        return false;
    }
    utf8 = decodeText(bytes);
    return true;
}

}  // namespace platform
