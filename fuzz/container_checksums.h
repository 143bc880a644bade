#pragma once
// Checksums of the containers that the PNG and Ogg decoders check before anything else: a mutated
// chunk or page is given its right CRC again, so that the decoders take it and the mutation
// reaches their parsers and our readers' own checks. Each fixes what it finds in place and leaves
// the rest of the bytes as they are.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace fuzz {

inline uint32_t bigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// PNG: after the 8-byte signature, chunks of length (4, big-endian), type (4), data and a CRC-32
// of type and data (4).
inline void fixPngChecksums(uint8_t* data, size_t size) {
    size_t at = 8;
    while (at + 12 <= size) {
        const uint32_t length = bigEndian32(data + at);
        if (length > size - at - 12) break;
        const uint32_t crc = uint32_t(crc32(0, data + at + 4, uInt(length) + 4));
        uint8_t* field = data + at + 8 + length;
        field[0] = uint8_t(crc >> 24);
        field[1] = uint8_t(crc >> 16);
        field[2] = uint8_t(crc >> 8);
        field[3] = uint8_t(crc);
        at += size_t(length) + 12;
    }
}

// Ogg's own CRC: polynomial 0x04C11DB7, no reflection, starting at 0, over the whole page with
// its CRC field as zeros.
inline uint32_t oggCrc(const uint8_t* page, size_t size) {
    static uint32_t table[256];
    static const bool made = [] {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            table[i] = r;
        }
        return true;
    }();
    (void)made;
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        const uint8_t byte = (i >= 22 && i < 26) ? 0 : page[i];
        crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xFF];
    }
    return crc;
}

// Ogg: pages that begin with "OggS", a 27-byte header whose last byte counts the segments, the
// segment table and the segments; the CRC is stored little-endian at byte 22.
inline void fixOggChecksums(uint8_t* data, size_t size) {
    size_t at = 0;
    while (at + 27 <= size) {
        if (std::memcmp(data + at, "OggS", 4) != 0) {
            ++at;  // a damaged stretch: look for the next page, as the decoder does
            continue;
        }
        const size_t segments = data[at + 26];
        if (at + 27 + segments > size) break;
        size_t length = 27 + segments;
        for (size_t i = 0; i < segments; ++i) length += data[at + 27 + i];
        if (at + length > size) break;
        const uint32_t crc = oggCrc(data + at, length);
        for (int i = 0; i < 4; ++i) data[at + 22 + i] = uint8_t(crc >> (8 * i));
        at += length;
    }
}

}  // namespace fuzz
