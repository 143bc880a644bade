// The built-in archive: entries by name in any letter case, missing and broken entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/files/archive.h"
#include "platform/files/internal/archive_entries.h"
#include "platform/files/files.h"
#include "platform/zip_fixture.h"
#include "platform/temp_folder.h"

using platform::ArchivePrefix;

namespace {

const std::string kIniText = "[LanguageDefinition]\r\nLanguageId=English\r\n";
// Stored without compression, so its text appears verbatim in the archive bytes, and
// damageStoredEntry can find it and alter it.
const std::string kBrokenText = "This entry is stored without compression and gets damaged.";

class ArchiveTest : public ::testing::Test {
protected:
    // The third value of each entry chooses compression; the PNG bytes include a NUL to check that
    // reads are binary.
    void SetUp() override {
        ASSERT_TRUE(platform::registerArchiveBytes(fixture::makeZip({
            {"English.ini", kIniText, true},
            {"Sub/Buttonx8.png", std::string("\x89PNG\0\x01\x02", 7), false},
            {"Broken.txt", kBrokenText, false},
        })));
    }
    // The registered archive is global, so the built-in one is put back for the tests that follow.
    void TearDown() override { platform::registerBuiltinArchive(); }

    // Replaces the fixture with one whose entry "Broken.txt" fails its CRC check.
    void damageStoredEntry() {
        std::string zip = fixture::makeZip({{"English.ini", kIniText, true}, {"Broken.txt", kBrokenText, false}});
        size_t at = zip.find(kBrokenText);
        ASSERT_NE(at, std::string::npos);
        // Flipping one bit keeps the size and layout, so only the CRC check can reveal the change.
        zip[at + 5] ^= 0x20;
        ASSERT_TRUE(platform::registerArchiveBytes(zip));
    }
};

TEST_F(ArchiveTest, EntriesAreFoundInAnyLetterCase) {
    for (std::string name : {"English.ini", "english.ini", "ENGLISH.INI", "sub/ButtonX8.png"}) {
        std::string bytes;
        EXPECT_TRUE(platform::readArchiveEntry(name, bytes)) << name;
        EXPECT_TRUE(platform::archiveEntryExists(name)) << name;
        EXPECT_TRUE(platform::fileExists(ArchivePrefix + name)) << name;
    }
    std::string bytes;
    ASSERT_TRUE(platform::readFileBytes(ArchivePrefix + "ENGLISH.ini", bytes));
    EXPECT_EQ(bytes, kIniText);
    ASSERT_TRUE(platform::readFileBytes(ArchivePrefix + "SUB/buttonx8.PNG", bytes));
    EXPECT_EQ(bytes, std::string("\x89PNG\0\x01\x02", 7));  // stored bytes, NUL included
}

TEST_F(ArchiveTest, MissingEntriesAreReportedAsMissing) {
    // An empty name, a folder prefix, a partial name and a path below a file all count as missing,
    // and the output is emptied each time.
    for (std::string name : {"Deutsch.ini", "", "Sub/", "English.in", "English.ini/x"}) {
        std::string bytes = "left over";
        EXPECT_FALSE(platform::readArchiveEntry(name, bytes)) << name;
        EXPECT_TRUE(bytes.empty()) << name;
        EXPECT_FALSE(platform::fileExists(ArchivePrefix + name)) << name;
    }
}

TEST_F(ArchiveTest, ListsItsEntryNames) {
    auto names = platform::archiveEntryNames();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Broken.txt", "English.ini", "Sub/Buttonx8.png"}));
}

TEST_F(ArchiveTest, EntryFailingItsCrcReadsAsMissingAndTheRestStillWorks) {
    damageStoredEntry();
    std::string bytes;
    EXPECT_FALSE(platform::readArchiveEntry("Broken.txt", bytes));
    EXPECT_TRUE(bytes.empty());

    fixture::TempFolder dir;
    // Copying a damaged entry fails and leaves no file behind.
    EXPECT_FALSE(platform::copyFile(ArchivePrefix + "broken.txt", dir / "Broken.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir / "Broken.txt"));

    ASSERT_TRUE(platform::readArchiveEntry("English.ini", bytes));
    EXPECT_EQ(bytes, kIniText);
}

TEST_F(ArchiveTest, DamagedCompressedEntryReadsAsMissing) {
    // A fixed seed gives the same random letters each run.
    std::mt19937 random(7);
    std::string big(20000, 'x');
    for (char& c : big) c = static_cast<char>('a' + random() % 26);
    std::string zip = fixture::makeZip({{"Big.txt", big, true}, {"English.ini", kIniText, true}});
    // The archive is large enough that the scrambled bytes 60 to 200 lie inside the compressed
    // data, not in the central directory.
    ASSERT_GT(zip.size(), 10000u);
    // Scramble the compressed data (it starts after the 30-byte header and the name).
    for (size_t i = 60; i < 200; ++i) zip[i] = static_cast<char>(zip[i] ^ 0x5A);
    ASSERT_TRUE(platform::registerArchiveBytes(zip));

    std::string bytes;
    EXPECT_FALSE(platform::readArchiveEntry("Big.txt", bytes));
    EXPECT_TRUE(platform::readArchiveEntry("English.ini", bytes));
}

TEST_F(ArchiveTest, BytesThatAreNoArchiveFindNothing) {
    // A failed registration does not keep the archive from SetUp: afterwards nothing is found and
    // no names are listed.
    EXPECT_FALSE(platform::registerArchiveBytes("not a zip archive at all"));
    EXPECT_FALSE(platform::registerArchiveBytes(""));
    std::string bytes;
    EXPECT_FALSE(platform::readArchiveEntry("English.ini", bytes));
    EXPECT_FALSE(platform::fileExists(ArchivePrefix + "English.ini"));
    EXPECT_TRUE(platform::archiveEntryNames().empty());
}

TEST(BuiltinArchive, HoldsTheDataFolderByteForByte) {
    platform::registerBuiltinArchive();
    for (std::string name : {"Setup.Lst", "VellumoreGrande.Ini"}) {
        std::string fromArchive;
        ASSERT_TRUE(platform::readFileBytes(ArchivePrefix + name, fromArchive)) << name;
        // Names are looked up through ArchivePrefix in any letter case, and the bytes must equal
        // the file in the data folder.
        EXPECT_EQ(fromArchive, fixture::readBytes(std::string(SOURCE_DIR) + "/data/" + name)) << name;
    }
    EXPECT_TRUE(platform::fileExists(ArchivePrefix + "setup.lst"));
}

}  // namespace
