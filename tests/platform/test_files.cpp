// Files and folders: names in any letter case, copies out of the archive, the user's folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/archive.h"
#include "platform/archive_entries.h"
#include "platform/file_names.h"
#include "platform/files.h"
#include "platform/program_path.h"
#include "platform/temp_folder.h"
#include "platform/zip_fixture.h"

namespace fs = std::filesystem;

namespace {

TEST(FileNames, FilesAreFoundAndReplacedInAnyLetterCase) {
    fixture::TempFolder dir;
    fixture::writeBytes(dir / "Data/New.rhla", "installed");

    EXPECT_EQ(platform::findFileName(dir / "data/NEW.RHLA"), dir / "Data/New.rhla");
    EXPECT_EQ(platform::findFileName(dir / "Data/New.rhla"), dir / "Data/New.rhla");
    EXPECT_EQ(platform::findFileName(dir / "data/Other.txt"), dir / "Data/Other.txt");
    EXPECT_EQ(platform::findFileName(dir / "none/x"), dir / "none/x");
    EXPECT_TRUE(platform::fileExists(dir / "DATA/new.RHLA"));

    std::string bytes;
    ASSERT_TRUE(platform::readFileBytes(dir / "data/new.RHLA", bytes));
    EXPECT_EQ(bytes, "installed");

    // Writing under another spelling replaces the file instead of adding a second one.
    ASSERT_TRUE(platform::writeFileBytes(dir / "Data/New.RHLA", "written"));
    EXPECT_EQ(platform::listFolder(dir / "Data"), std::vector<std::string>{"New.rhla"});
    EXPECT_EQ(fixture::readBytes(dir / "Data/New.rhla"), "written");
}

TEST(Files, ExistsReadWriteAndFolders) {
    fixture::TempFolder dir;
    EXPECT_FALSE(platform::fileExists(dir / "missing.txt"));
    EXPECT_FALSE(platform::fileExists(dir.path()));  // a folder is no file
    EXPECT_FALSE(platform::fileExists(""));
    std::string bytes = "x";
    EXPECT_FALSE(platform::readFileBytes(dir / "missing.txt", bytes));
    EXPECT_TRUE(bytes.empty());

    EXPECT_FALSE(platform::writeFileBytes(dir / "no/folder/f.txt", "x"));
    ASSERT_TRUE(platform::createFolder(dir / "no/folder/"));
    ASSERT_TRUE(platform::createFolder(dir / "no/folder"));  // existing folder is fine
    EXPECT_TRUE(platform::writeFileBytes(dir / "no/folder/f.txt", std::string("a\0b", 3)));
    EXPECT_EQ(fixture::readBytes(dir / "no/folder/f.txt"), std::string("a\0b", 3));

    fixture::writeBytes(dir / "plain", "file");
    EXPECT_FALSE(platform::createFolder(dir / "plain/sub"));
}

TEST(Files, CopiesFromDiskAndFromTheArchive) {
    ASSERT_TRUE(platform::registerArchiveBytes(fixture::makeZip({{"Demo_Takt.tkt", "Format=1\r\n"}})));
    fixture::TempFolder dir;
    fixture::writeBytes(dir / "target.tkt", "old and longer");

    EXPECT_TRUE(platform::copyFile(platform::ArchivePrefix + "demo_takt.TKT", dir / "target.tkt"));
    EXPECT_EQ(fixture::readBytes(dir / "target.tkt"), "Format=1\r\n");
    EXPECT_TRUE(platform::copyFile(dir / "target.tkt", dir / "second.tkt"));
    EXPECT_EQ(fixture::readBytes(dir / "second.tkt"), "Format=1\r\n");

    EXPECT_FALSE(platform::copyFile(platform::ArchivePrefix + "Missing.tkt", dir / "missing.tkt"));
    EXPECT_FALSE(fs::exists(dir / "missing.tkt"));
    EXPECT_FALSE(platform::copyFile(dir / "target.tkt", dir / "no/folder/x.tkt"));
    EXPECT_FALSE(platform::copyFile(dir / "target.tkt", platform::ArchivePrefix + "x.tkt"));
    platform::registerBuiltinArchive();
}

TEST(Files, ListsAFolderWithoutDotEntries) {
    fixture::TempFolder dir;
    fixture::writeBytes(dir / "a.RHL", "");
    fixture::writeBytes(dir / "b.tkt", "");
    fs::create_directories(dir / "Takte");
    auto names = platform::listFolder(dir.path());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Takte", "a.RHL", "b.tkt"}));
    EXPECT_TRUE(platform::listFolder(dir / "missing").empty());
}

TEST(Files, StripsFolderAndExtension) {
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"a/b/Name.ext", "Name"},
        {"/usr/bin/VellumoreGrande", "VellumoreGrande"},
        {"01 Viertel Halbe Ganze 4-4 .RHL", "01 Viertel Halbe Ganze 4-4 "},
        {"dir.d/file", "file"},
        {"archive.tar.gz", "archive.tar"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::stripFolderAndExtension(c.path), c.name) << c.path;
}

TEST(UserFolders, FollowTheXdgSettings) {
    fixture::TempFolder home;
    fixture::EnvOverride env;
    env.set("HOME", home.path().c_str());
    env.set("XDG_CONFIG_HOME", nullptr);
    env.set("XDG_DATA_HOME", nullptr);

    EXPECT_EQ(platform::musicFolder(), home / "Music");
    EXPECT_EQ(platform::appDataFolder(), home / ".local/share");

    fixture::writeBytes(home / ".config/user-dirs.dirs",
                        "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                        "XDG_MUSIC_DIR=\"$HOME/Musik\"\n");
    EXPECT_EQ(platform::musicFolder(), home / "Musik");
    fixture::writeBytes(home / ".config/user-dirs.dirs", "XDG_MUSIC_DIR=\"/srv/music/\"\n");
    EXPECT_EQ(platform::musicFolder(), "/srv/music");
    fixture::writeBytes(home / ".config/user-dirs.dirs", "XDG_MUSIC_DIR=\"relative/music\"\n");
    EXPECT_EQ(platform::musicFolder(), home / "Music");

    env.set("XDG_CONFIG_HOME", (home / "cfg").c_str());
    fixture::writeBytes(home / "cfg/user-dirs.dirs", "XDG_MUSIC_DIR=\"$HOME/Audio\"\n");
    EXPECT_EQ(platform::musicFolder(), home / "Audio");

    env.set("XDG_DATA_HOME", (home / "data/").c_str());
    EXPECT_EQ(platform::appDataFolder(), home / "data");
    env.set("XDG_DATA_HOME", "relative/data");
    EXPECT_EQ(platform::appDataFolder(), home / ".local/share");
}

TEST(ProgramPath, IsTheRunningFileUnlessOverridden) {
    EXPECT_EQ(platform::stripFolderAndExtension(platform::programPath()), "test_platform");
    platform::overrideProgramPath("/opt/x/VellumoreGrande");
    EXPECT_EQ(platform::programPath(), "/opt/x/VellumoreGrande");
    platform::overrideProgramPath("");
    EXPECT_EQ(platform::stripFolderAndExtension(platform::programPath()), "test_platform");
}

}  // namespace
