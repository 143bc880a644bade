// Safe writes: a file is replaced only when the new content is stored completely; on a full disk,
// a refused rename or a folder that cannot be written the old file stays byte for byte, no
// temporary file is left behind and the writer is told.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/files/files.h"
#include "platform/files/safe_file.h"
#include "platform/temp_folder.h"
#include "platform/files/text_stream.h"

namespace fs = std::filesystem;

namespace {

class SafeFileTest : public ::testing::Test {
protected:
    void TearDown() override { platform::clearSimulatedWriteFaults(); }

    // The names in the folder, so a leftover temporary file shows.
    std::vector<std::string> names() const { return platform::listFolder(dir.path()); }

    fixture::TempFolder dir;
};

// Old content longer than one block and not a multiple of it: a cut shows.
std::string oldContent() {
    std::string text;
    for (int i = 0; i < 700; ++i) text += "Note=" + std::to_string(i) + "|1|24|1|0|1\r\n";
    return text;
}

// Each way of writing a file, given the path and the new content.
struct Writer {
    const char* name;
    std::function<bool(const std::string& path, const std::string& bytes)> write;
};

const Writer writers[] = {
    {"writeFileBytes", [](const std::string& p, const std::string& b) { return platform::writeFileBytes(p, b); }},
    {"TextStream",
     [](const std::string& p, const std::string& b) {
         platform::TextStream out;
         if (!out.openWrite(p, platform::TextEncoding::OneByte)) return false;
         bool ok = out.write(b);
         return out.close() && ok;
     }},
    {"SafeFile in pieces",
     [](const std::string& p, const std::string& b) {
         platform::SafeFile out;
         if (!out.open(p)) return false;
         for (size_t at = 0; at < b.size(); at += 1000)
             if (!out.write(b.substr(at, 1000))) return false;
         return out.commit();
     }},
};

TEST_F(SafeFileTest, EveryWriterReplacesTheFileOnlyWhenAllIsStored) {
    const std::string newContent = "Format=zq-tb-v01\r\n" + oldContent();
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        const std::string path = dir / "Takt236301.tkt";
        fixture::writeBytes(path, oldContent());

        struct Fault {
            const char* what;
            std::function<void()> set;
        };
        const Fault faults[] = {
            {"disk full at once", [] { platform::simulateFullDisk(0); }},
            {"disk full after 4096 bytes", [] { platform::simulateFullDisk(4096); }},
            {"disk full one byte short", [&] { platform::simulateFullDisk((long long)newContent.size() - 1); }},
            {"rename refused", [] { platform::simulateRefusedRename(true); }},
        };
        for (const Fault& f : faults) {
            SCOPED_TRACE(f.what);
            f.set();
            EXPECT_FALSE(w.write(path, newContent));
            platform::clearSimulatedWriteFaults();
            EXPECT_EQ(fixture::readBytes(path), oldContent());
            EXPECT_EQ(names(), std::vector<std::string>{"Takt236301.tkt"});
        }

        // Exactly enough room is enough.
        platform::simulateFullDisk((long long)newContent.size());
        EXPECT_TRUE(w.write(path, newContent));
        platform::clearSimulatedWriteFaults();
        EXPECT_EQ(fixture::readBytes(path), newContent);
        EXPECT_EQ(names(), std::vector<std::string>{"Takt236301.tkt"});
        fs::remove(path);
    }
}

TEST_F(SafeFileTest, PlacesThatCannotBeWrittenAreRefused) {
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        EXPECT_FALSE(w.write(dir / "missing/folder/x.tkt", "x"));
        EXPECT_FALSE(w.write(dir.path(), "x"));  // a folder is no file
        EXPECT_FALSE(w.write("", "x"));
        EXPECT_TRUE(names().empty());
        if (geteuid() != 0) {  // root may write read-only files and folders
            fixture::writeBytes(dir / "readonly.tkt", "old");
            fs::permissions(dir / "readonly.tkt", fs::perms::owner_read);
            EXPECT_FALSE(w.write(dir / "readonly.tkt", "new"));
            EXPECT_EQ(fixture::readBytes(dir / "readonly.tkt"), "old");
            fs::remove(dir / "readonly.tkt");

            fs::create_directories(dir / "locked");
            fixture::writeBytes(dir / "locked/x.tkt", "old");
            fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
            EXPECT_FALSE(w.write(dir / "locked/x.tkt", "new"));
            EXPECT_EQ(fixture::readBytes(dir / "locked/x.tkt"), "old");
            fs::permissions(dir / "locked", fs::perms::owner_all);
            fs::remove_all(dir / "locked");
        }
    }
}

// A real limit of the kernel in place of a full disk: writes beyond the size limit fail with
// EFBIG, for root as for anyone.
TEST_F(SafeFileTest, AFileSizeLimitOfTheSystemLeavesTheOldFile) {
    const std::string path = dir / "VellumoreGrande.Ini";
    fixture::writeBytes(path, oldContent());
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const bool written = platform::writeFileBytes(path, oldContent() + oldContent());
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(fixture::readBytes(path), oldContent());
    EXPECT_EQ(names(), std::vector<std::string>{"VellumoreGrande.Ini"});
}

TEST_F(SafeFileTest, TheNewFileKeepsTheOldOnesNamePermissionsAndLinks) {
    // Another letter case replaces the existing file instead of adding a second one.
    fixture::writeBytes(dir / "New.rhla", "old");
    fs::permissions(dir / "New.rhla", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(platform::writeFileBytes(dir / "NEW.RHLA", "new"));
    EXPECT_EQ(names(), std::vector<std::string>{"New.rhla"});
    EXPECT_EQ(fixture::readBytes(dir / "New.rhla"), "new");
    EXPECT_EQ(fs::status(dir / "New.rhla").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // Writing through a link replaces the file it points to and keeps the link.
    fs::create_directories(dir / "real");
    fixture::writeBytes(dir / "real/Takt2361.tkt", "old");
    fs::create_symlink(dir / "real/Takt2361.tkt", dir / "link.tkt");
    ASSERT_TRUE(platform::writeFileBytes(dir / "link.tkt", "new"));
    EXPECT_TRUE(fs::is_symlink(dir / "link.tkt"));
    EXPECT_EQ(fixture::readBytes(dir / "real/Takt2361.tkt"), "new");
    EXPECT_EQ(platform::listFolder(dir / "real"), std::vector<std::string>{"Takt2361.tkt"});
}

// The file system takes names of up to 255 bytes; the temporary name must not be what fails.
TEST_F(SafeFileTest, NamesAsLongAsTheFileSystemTakesAreSaved) {
    std::string czech;
    for (int i = 0; i < 123; ++i) czech += "\u010D";  // č, two bytes each
    std::string euro;
    for (int i = 0; i < 82; ++i) euro += "\u20AC";  // €, three bytes each: 40 bytes would cut one
    const std::string targets[] = {czech + ".tkt", std::string(251, 'a') + ".tkt", euro + ".tkt", "x.tkt"};
    for (const std::string& name : targets) {
        SCOPED_TRACE(name);
        platform::SafeFile out;
        ASSERT_TRUE(out.open(dir / name));
        ASSERT_TRUE(out.write("Format=zq-tb-v01\r\n"));
        const auto during = names();
        ASSERT_EQ(during.size(), 1u);
        const std::string& temp = during[0];
        EXPECT_TRUE(platform::isTemporaryName(temp)) << temp;
        EXPECT_LE(temp.size(), 1 + platform::TemporaryNameHead + 11);
        EXPECT_EQ(temp.compare(1, 1, name, 0, 1), 0);  // it still says whose it is
        // No character is cut in two: the name stays valid UTF-8.
        for (size_t i = 0; i < temp.size();) {
            const unsigned char c = static_cast<unsigned char>(temp[i]);
            const size_t length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
            ASSERT_LE(i + length, temp.size()) << temp;
            for (size_t k = 1; k < length; ++k) ASSERT_EQ(static_cast<unsigned char>(temp[i + k]) & 0xC0, 0x80) << temp;
            i += length;
        }
        ASSERT_TRUE(out.commit());
        EXPECT_EQ(names(), std::vector<std::string>{name});
        EXPECT_EQ(fixture::readBytes(dir / name), "Format=zq-tb-v01\r\n");
        fs::remove(dir / name);
    }
}

// What an interrupted save leaves is ours to remove; nothing else is, however alike its name.
TEST_F(SafeFileTest, OnlyTemporaryFilesOfOurFormAreRemoved) {
    const std::string ours[] = {
        ".Takt236301.tkt.a1b2c3.tmp",  // as saves have always named them
        platform::temporaryName(std::string(250, 'n') + ".tkt", 0xFFFFFF),
        platform::temporaryName("VellumoreGrande.Ini", 7),
    };
    const std::string others[] = {
        ".hidden.tmp",        "Takt.a1b2c3.tmp", ".x.A1B2C3.tmp",  ".x.a1b2c.tmp",
        ".x.a1b2c3.tmpx",     "..a1b2c3.tmp",    "x.a1b2c3.tmp",   ".x.a1b2c3g.tmp",
        "Takt236301.tkt",     ".x.a1b2c3.TMP",   ".x-a1b2c3.tmp",
    };
    for (const std::string& name : ours) {
        EXPECT_TRUE(platform::isTemporaryName(name)) << name;
        fixture::writeBytes(dir / name, "left behind");
    }
    for (const std::string& name : others) {
        EXPECT_FALSE(platform::isTemporaryName(name)) << name;
        fixture::writeBytes(dir / name, "the user's");
    }
    // Only plain files in the folder itself.
    fs::create_directories(dir / ".sub.a1b2c3.tmp");
    fs::create_symlink(dir / "Takt236301.tkt", dir / ".link.a1b2c3.tmp");
    fixture::writeBytes(dir / "Takte/.Takt2361.tkt.a1b2c3.tmp", "in a subfolder");

    EXPECT_EQ(platform::removeTemporaryFiles(dir.path()), int(std::size(ours)));
    auto left = names();
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected(std::begin(others), std::end(others));
    expected.insert(expected.end(), {".sub.a1b2c3.tmp", ".link.a1b2c3.tmp", "Takte"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
    EXPECT_TRUE(fs::exists(dir / "Takte/.Takt2361.tkt.a1b2c3.tmp"));
    EXPECT_EQ(platform::removeTemporaryFiles(dir / "missing"), 0);
}

TEST_F(SafeFileTest, AnAbandonedFileLeavesNothingBehind) {
    fixture::writeBytes(dir / "x.drm", "old");
    {
        platform::SafeFile out;
        ASSERT_TRUE(out.open(dir / "x.drm"));
        ASSERT_TRUE(out.write("new and unfinished"));
        EXPECT_EQ(names().size(), 2u);  // the temporary file, beside the old one
    }
    EXPECT_EQ(names(), std::vector<std::string>{"x.drm"});
    EXPECT_EQ(fixture::readBytes(dir / "x.drm"), "old");

    // After a failed write nothing more is stored, and the commit fails too.
    platform::SafeFile out;
    ASSERT_TRUE(out.open(dir / "x.drm"));
    platform::simulateFullDisk(2);
    EXPECT_FALSE(out.write("abc"));
    platform::clearSimulatedWriteFaults();
    EXPECT_FALSE(out.write("def"));
    EXPECT_FALSE(out.commit());
    EXPECT_EQ(fixture::readBytes(dir / "x.drm"), "old");
    EXPECT_EQ(names(), std::vector<std::string>{"x.drm"});
}

}  // namespace
