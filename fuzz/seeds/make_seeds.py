#!/usr/bin/env python3
"""Writes the structure-aware seeds of the PNG and Ogg fuzz targets into fuzz/seeds/<target>/.

The decoders behind these targets check their containers' CRCs, so random changes to a shipped
file are refused long before our own code sees a picture or a sound. These seeds are whole,
well-formed files that each lead to one of our readers' own checks or branches: sizes beyond the
limits, every PNG colour type and depth, interlacing, cut-off data; Ogg streams with two channels,
a chain whose links differ in channels, a missing page, a rate of 0, cut-off streams.

Run from anywhere: python3 fuzz/seeds/make_seeds.py (standard library only).
"""
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DATA = os.path.join(ROOT, "data")
OUT = os.path.join(ROOT, "fuzz", "seeds")


def write(target, name, data):
    folder = os.path.join(OUT, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


# --- PNG -----------------------------------------------------------------------------------------

def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def png(width, height, depth, colour, rows, interlace=0, extra=b"", cut=None):
    header = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, interlace)
    data = zlib.compress(rows)
    if cut is not None:
        data = data[:cut]
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + extra + chunk(b"IDAT", data) + chunk(b"IEND", b""))


def rows(width, height, bytes_per_pixel, bits=8, samples=1):
    row_bytes = (width * bits * samples + 7) // 8 if bytes_per_pixel == 0 else width * bytes_per_pixel
    out = b""
    for y in range(height):
        out += b"\x00" + bytes((x * 37 + y * 11) & 0xFF for x in range(row_bytes))
    return out


def png_seeds():
    # Colour types: 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA.
    write("png", "grey1.png", png(9, 3, 1, 0, rows(9, 3, 0, bits=1)))
    write("png", "grey16.png", png(3, 2, 16, 0, rows(3, 2, 2)))
    write("png", "rgb16_trns.png", png(2, 2, 16, 2, rows(2, 2, 6), extra=chunk(b"tRNS", b"\x00\x01\x00\x02\x00\x03")))
    palette = chunk(b"PLTE", bytes(range(12))) + chunk(b"tRNS", b"\x00\x80")
    write("png", "palette2_trns.png", png(5, 4, 2, 3, rows(5, 4, 0, bits=2), extra=palette))
    write("png", "grey_alpha.png", png(4, 4, 8, 4, rows(4, 4, 2)))
    write("png", "rgba_interlaced.png", png(9, 9, 8, 6, rows(9, 9, 4), interlace=1))
    write("png", "gamma_background.png",
          png(3, 3, 8, 2, rows(3, 3, 3), extra=chunk(b"gAMA", struct.pack(">I", 45455)) +
              chunk(b"bKGD", b"\x00\x10\x00\x20\x00\x30") + chunk(b"sRGB", b"\x00")))
    # Our own limits: a side beyond 32768 pixels, and more than 4096 x 4096 pixels in all.
    write("png", "too_wide.png", png(40000, 1, 8, 0, rows(1, 1, 1)))
    write("png", "too_tall.png", png(1, 40000, 8, 0, rows(1, 1, 1)))
    write("png", "too_many_pixels.png", png(4097, 4097, 8, 6, rows(1, 1, 4)))
    # A header that libpng refuses before we see a size.
    write("png", "zero_width.png", png(0, 5, 8, 0, rows(1, 1, 1)))
    # Data that ends early: the header reads, the pixels do not.
    write("png", "cut_pixels.png", png(16, 16, 8, 6, rows(16, 16, 4), cut=20))


# --- Ogg -----------------------------------------------------------------------------------------

def ogg_crc(page):
    crc = 0
    for byte in page:
        crc ^= byte << 24
        for _ in range(8):
            crc = ((crc << 1) ^ 0x04C11DB7) if crc & 0x80000000 else (crc << 1)
            crc &= 0xFFFFFFFF
    return crc


def pages_of(data):
    pages = []
    pos = 0
    while pos < len(data):
        assert data[pos:pos + 4] == b"OggS"
        count = data[pos + 26]
        length = 27 + count + sum(data[pos + 27:pos + 27 + count])
        pages.append(bytearray(data[pos:pos + length]))
        pos += length
    return pages


def seal(page, serial=None, sequence=None):
    if serial is not None:
        page[14:18] = struct.pack("<I", serial)
    if sequence is not None:
        page[18:22] = struct.pack("<I", sequence)
    page[22:26] = b"\0\0\0\0"
    page[22:26] = struct.pack("<I", ogg_crc(page))
    return bytes(page)


def with_identification(data, channels=None, rate=None, serial=None):
    """The stream with other values in its identification header (the first packet)."""
    pages = pages_of(data)
    first = pages[0]
    start = 27 + first[26]
    assert first[start:start + 7] == b"\x01vorbis"
    if channels is not None:
        first[start + 11] = channels
    if rate is not None:
        first[start + 12:start + 16] = struct.pack("<I", rate)
    return b"".join(seal(p, serial=serial) for p in pages)


def ogg_seeds():
    mono = open(os.path.join(DATA, "Drum Sounds70.ogg"), "rb").read()
    long_one = open(os.path.join(DATA, "Drum Sounds84.ogg"), "rb").read()
    stereo = with_identification(mono, channels=2, serial=4242)
    write("ogg_sample", "two_channels.ogg", stereo)
    # A chain: a mono link, then a link of two channels (another serial number).
    write("ogg_sample", "chain_mono_then_stereo.ogg", mono + stereo)
    write("ogg_sample", "chain_stereo_then_mono.ogg", stereo + with_identification(mono, serial=99))
    # A page missing in the middle: the decoder reports a hole and goes on.
    pages = pages_of(long_one)
    if len(pages) > 4:
        kept = pages[:3] + pages[4:]
        write("ogg_sample", "missing_page.ogg", b"".join(bytes(p) for p in kept))
    # Headers that the decoder refuses, and streams that end early.
    write("ogg_sample", "rate_zero.ogg", with_identification(mono, rate=0))
    write("ogg_sample", "no_channels.ogg", with_identification(mono, channels=0))
    write("ogg_sample", "headers_only.ogg", b"".join(bytes(p) for p in pages_of(mono)[:2]))
    write("ogg_sample", "cut_in_the_last_page.ogg", long_one[:len(long_one) - 300])


if __name__ == "__main__":
    png_seeds()
    ogg_seeds()
