// Text files: line ends, NUL, carriage returns, byte-order marks, UTF-8 against one byte per
// character, and lines written with carriage return and line feed.
#include <gtest/gtest.h>

#include "platform/files/archive.h"
#include "platform/files/internal/archive_entries.h"
#include "platform/temp_folder.h"
#include "platform/files/text_codec.h"
#include "platform/files/text_stream.h"
#include "platform/zip_fixture.h"

using platform::TextEncoding;
using platform::TextStream;

namespace {

// Tests the text file layer end to end. readTextLines and TextStream split lines on line feeds and
// NUL bytes, drop carriage returns, and decode the bytes as UTF-8 or one byte per character into
// UTF-8 strings, also from paths under the archive prefix. Writing ends every line with CR LF and
// either passes UTF-8 through or keeps each character's low eight bits. decodeText picks the
// encoding from a byte-order mark, or else from whether the bytes are valid UTF-8 as a whole.
// Table cases are written to a temporary folder, read back, and name themselves on failure.
struct ReadCase {
    const char* what;
    std::string bytes;
    TextEncoding encoding;
    std::vector<std::string> lines;
};

TEST(TextStreamRead, SplitsLinesByTheLineRules) {
    const std::vector<ReadCase> cases = {
        {"line feeds", "a\nb\n", TextEncoding::Utf8, {"a", "b"}},
        {"no line end at the end", "a\nb", TextEncoding::Utf8, {"a", "b"}},
        {"carriage returns dropped", "a\r\nb\r\n", TextEncoding::Utf8, {"a", "b"}},
        {"lone carriage return is no line end", "a\rb\n", TextEncoding::Utf8, {"ab"}},
        {"NUL ends a line", std::string("a\0b\0\0c", 6), TextEncoding::Utf8, {"a", "b", "", "c"}},
        {"empty lines kept", "a\n\n\nb\n", TextEncoding::Utf8, {"a", "", "", "b"}},
        {"empty file", "", TextEncoding::Utf8, {}},
        {"only a line feed", "\n", TextEncoding::Utf8, {""}},
        {"UTF-8 byte-order mark stays in the first line", "\xEF\xBB\xBFx\ny", TextEncoding::Utf8,
         {"\xEF\xBB\xBFx", "y"}},
        {"UTF-8 text", "Gr\xC3\xBC\xC3\x9F" "e\n", TextEncoding::Utf8, {"Gr\xC3\xBC\xC3\x9F" "e"}},
        {"one byte per character", "Gr\xFC\xDF" "e\n", TextEncoding::OneByte, {"Gr\xC3\xBC\xC3\x9F" "e"}},
        {"UTF-8 bytes in a one-byte file are two characters", "\xC3\xA4", TextEncoding::OneByte,
         {"\xC3\x83\xC2\xA4"}},
        {"broken UTF-8 is read as ISO-8859-1", "K\xE4se\n", TextEncoding::Utf8, {"K\xC3\xA4se"}},
    };
    // One folder serves all cases; each case overwrites the same in.txt, so no case depends on a
    // file left by another.
    fixture::TempFolder dir;
    for (const ReadCase& c : cases) {
        fixture::writeBytes(dir / "in.txt", c.bytes);
        std::vector<std::string> lines;
        // ASSERT stops the test at the first read that fails, since comparing lines after a failed
        // read would say nothing more.
        ASSERT_TRUE(platform::readTextLines(dir / "in.txt", c.encoding, lines)) << c.what;
        EXPECT_EQ(lines, c.lines) << c.what;
    }
}

TEST(TextStreamRead, ReadsLineByLineUntilEof) {
    fixture::TempFolder dir;
    fixture::writeBytes(dir / "in.txt", "one\r\ntwo");
    TextStream in;
    ASSERT_TRUE(in.openRead(dir / "in.txt", TextEncoding::Utf8));
    EXPECT_FALSE(in.eof());
    EXPECT_EQ(in.readLine(), "one");
    EXPECT_EQ(in.readLine(), "two");
    // eof stays false after opening a non-empty file and turns true only once the last line, which
    // has no line end, has been read. A further readLine then yields an empty string.
    EXPECT_TRUE(in.eof());
    EXPECT_EQ(in.readLine(), "");
    EXPECT_TRUE(in.close());
}

TEST(TextStreamRead, OpensArchivePathsAndFailsOnMissingFiles) {
    // The zip entry is named in mixed case but opened below by a lowercase name, so archive lookup
    // must ignore case; its CR LF line ends are dropped as in plain files.
    ASSERT_TRUE(platform::registerArchiveBytes(fixture::makeZip({{"Setup.Lst", "A.ini\r\nDOC=B.RHL\r\n"}})));
    std::vector<std::string> lines;
    EXPECT_TRUE(platform::readTextLines(platform::ArchivePrefix + "setup.lst", TextEncoding::Utf8, lines));
    EXPECT_EQ(lines, (std::vector<std::string>{"A.ini", "DOC=B.RHL"}));

    TextStream in;
    EXPECT_FALSE(in.openRead(platform::ArchivePrefix + "Missing.Lst", TextEncoding::Utf8));
    EXPECT_FALSE(in.openRead("/nonexistent/folder/file.txt", TextEncoding::Utf8));
    // A failed open, whether of an archive path or a file system path, must leave the stream at
    // eof.
    EXPECT_TRUE(in.eof());
    // Registers the built-in archive again, so later tests do not see the small zip registered
    // here.
    platform::registerBuiltinArchive();
}

TEST(TextStreamWrite, EndsEveryLineWithCrLfInTheChosenEncoding) {
    struct WriteCase {
        const char* what;
        TextEncoding encoding;
        std::vector<std::string> lines;
        std::string bytes;
    };
    const std::vector<WriteCase> cases = {
        {"plain lines", TextEncoding::Utf8, {"a", "", "b"}, "a\r\n\r\nb\r\n"},
        {"UTF-8 without byte-order mark", TextEncoding::Utf8, {"\xC3\xA4\xE2\x82\xAC"}, "\xC3\xA4\xE2\x82\xAC\r\n"},
        {"one byte per character keeps the low eight bits", TextEncoding::OneByte, {"\xC3\xA4\xE2\x82\xAC"},
         "\xE4\xAC\r\n"},
        {"nothing written", TextEncoding::Utf8, {}, ""},
    };
    fixture::TempFolder dir;
    for (const WriteCase& c : cases) {
        {
            TextStream out;
            ASSERT_TRUE(out.openWrite(dir / "out.txt", c.encoding)) << c.what;
            for (const auto& line : c.lines) EXPECT_TRUE(out.writeLine(line)) << c.what;
            EXPECT_TRUE(out.close()) << c.what;
        }
        EXPECT_EQ(fixture::readBytes(dir / "out.txt"), c.bytes) << c.what;
    }
}

TEST(TextStreamWrite, ReplacesTheFileAndRoundTrips) {
    fixture::TempFolder dir;
    // The old content is longer than anything written, so a leftover tail would show in the
    // read-back; opening for writing must truncate the file.
    fixture::writeBytes(dir / "out.txt", "old content that is longer than the new one\n");
    const std::vector<std::string> lines = {"Note=0,1,24", "\xC3\x9C" "bung", ""};
    // The OneByte pass only round-trips because every character in lines fits in one byte. The
    // empty last line comes back because each written line, the empty one included, ends with CR
    // LF.
    for (TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::OneByte}) {
        {
            TextStream out;
            ASSERT_TRUE(out.openWrite(dir / "out.txt", encoding));
            for (const auto& line : lines) out.writeLine(line);
        }  // closed by the destructor
        std::vector<std::string> back;
        ASSERT_TRUE(platform::readTextLines(dir / "out.txt", encoding, back));
        EXPECT_EQ(back, lines);
    }
}

TEST(TextStreamWrite, RefusesPlacesThatCannotBeWritten) {
    fixture::TempFolder dir;
    TextStream out;
    EXPECT_FALSE(out.openWrite(dir / "missing/folder/out.txt", TextEncoding::Utf8));
    EXPECT_FALSE(out.openWrite(platform::ArchivePrefix + "New.txt", TextEncoding::Utf8));
    // A missing parent folder, a path under the archive prefix and a folder itself all refuse
    // writing. After these failed opens, writeLine must return false rather than write anywhere.
    EXPECT_FALSE(out.openWrite(dir.path(), TextEncoding::Utf8));
    EXPECT_FALSE(out.writeLine("nowhere"));
}

TEST(DecodeText, ByteOrderMarkOrValidUtf8DecidesTheEncoding) {
    const struct {
        const char* what;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"UTF-8 mark dropped", "\xEF\xBB\xBFK=\xC3\xA4", "K=\xC3\xA4"},
        {"UTF-16LE", std::string("\xFF\xFEK\0=\0\xE4\0\r\0\n\0", 12), "K=\xC3\xA4\r\n"},
        {"UTF-16BE", std::string("\xFE\xFF\0K\0=\x01\x0D", 8), "K=\xC4\x8D"},
        {"UTF-16LE surrogate pair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "\xF0\x9F\x98\x80"},
        {"UTF-16LE lone surrogate and odd byte", std::string("\xFF\xFE\x00\xD8" "A\0" "B", 7), "\xEF\xBF\xBD" "A"},
        {"valid UTF-8 without mark", "\xC4\x8D" "esky", "\xC4\x8D" "esky"},
        {"ISO-8859-1 without mark", "Gr\xFC\xDF" "e", "Gr\xC3\xBC\xC3\x9F" "e"},
        {"overlong UTF-8 is not UTF-8", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
        {"UTF-8 mark with broken rest", "\xEF\xBB\xBF\xE4", "\xC3\xA4"},
        {"plain ASCII", "abc\n", "abc\n"},
        // Plain ASCII is looked at eight bytes at a time: a byte beyond it on either side of such
        // a run, or a sequence across one's end, is seen.
        {"ISO-8859-1 after seven ASCII", "1234567\xE4", "1234567\xC3\xA4"},
        {"ISO-8859-1 after eight ASCII", "12345678\xE4", "12345678\xC3\xA4"},
        {"ISO-8859-1 after nine ASCII", "123456789\xE4" "abcdefgh", "123456789\xC3\xA4" "abcdefgh"},
        {"ISO-8859-1 last of sixteen", "123456789012345\xE4", "123456789012345\xC3\xA4"},
        {"UTF-8 across the eighth byte", "1234567\xC4\x8D" "1234567", "1234567\xC4\x8D" "1234567"},
        {"UTF-8 cut at the end", "12345678\xC4", "12345678\xC3\x84"},
        {"empty", "", ""},
    };
    // A byte-order mark decides the encoding even when the rest is broken: with the UTF-8 mark,
    // the rest is then read as ISO-8859-1. Without a mark, bytes that are not valid UTF-8 as a
    // whole are read as ISO-8859-1, including overlong forms and a sequence cut at the end. In
    // UTF-16 a final odd byte is dropped.
    for (const auto& c : cases) EXPECT_EQ(platform::decodeText(c.bytes), c.text) << c.what;
}

TEST(EncodeOneByte, KeepsTheLowEightBitsOfEachCharacter) {
    EXPECT_EQ(platform::encodeOneByte("abc"), "abc");
    EXPECT_EQ(platform::encodeOneByte("\xC3\xA4\xC3\xBF"), "\xE4\xFF");         // ä ÿ
    EXPECT_EQ(platform::encodeOneByte("\xC4\x8D\xE2\x82\xAC"), "\x0D\xAC");      // č U+010D, € U+20AC
    // Only the low eight bits of a code point are kept, so a code point whose low byte is zero
    // becomes a NUL byte.
    EXPECT_EQ(platform::encodeOneByte("\xF0\x9F\x98\x80"), std::string(1, '\0'));  // U+1F600
    EXPECT_EQ(platform::encodeOneByte("K\xE4se"), "K\xE4se");  // not UTF-8: bytes kept
}

}  // namespace
