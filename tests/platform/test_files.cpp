// Files and folders: names in any letter case, copies out of the archive, the user's folders.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/files/archive.h"
#include "platform/files/internal/archive_entries.h"
#include "platform/files/file_names.h"
#include "platform/files/files.h"
#include "platform/files/program_path.h"
#include "platform/temp_folder.h"
#include "platform/time_limit.h"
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

// Looking for names that are not there reads their folder once, whatever else it holds; every
// change of the folder after that is seen at the next lookup, made by this program or another, in
// any spelling, also when the folder's modification time stays as it was.
TEST(FileNames, AFolderIsReadOnceAndAgainAfterEachChange) {
    fixture::TempFolder dir;
    const std::string takte = dir / "Takte";
    for (int n = 1; n <= 300; ++n) fixture::writeBytes(takte + "/Mein Takt " + std::to_string(n) + ".tkt", "x");
    auto notThere = [&](int from, int to) {
        for (int n = from; n <= to; ++n) ASSERT_FALSE(platform::fileExists(takte + "/Nicht da " + std::to_string(n) + ".tkt"));
    };
    long read = platform::folderReadings(takte);
    auto readSince = [&] {
        const long before = read;
        read = platform::folderReadings(takte);
        return read - before;
    };
    notThere(1, 399);
    EXPECT_EQ(readSince(), 1);
    notThere(1, 399);
    EXPECT_EQ(readSince(), 0);

    struct Fall {
        const char* what;
        std::function<void()> change;
        std::string asked, found;  // found empty: not there
    };
    const Fall faelle[] = {
        {"added", [&] { fixture::writeBytes(takte + "/TAKT2367.TKT", "x"); }, "Takt2367.tkt", "TAKT2367.TKT"},
        {"renamed to another spelling", [&] { fs::rename(takte + "/TAKT2367.TKT", takte + "/takt2367.tkt"); },
         "TAKT2367.tkt", "takt2367.tkt"},
        {"removed", [&] { fs::remove(takte + "/takt2367.tkt"); }, "Takt2367.tkt", ""},
        {"saved by this program", [&] { ASSERT_TRUE(platform::writeFileBytes(takte + "/TAKT2368.tkt", "x")); },
         "takt2368.TKT", "TAKT2368.tkt"},
        {"the folder replaced by another",
         [&] {
             fs::rename(takte, dir / "Alt");
             fixture::writeBytes(takte + "/takt2369.tkt", "x");
         },
         "Takt2369.tkt", "takt2369.tkt"},
        {"a file of the old folder, nothing changed since", nullptr, "Takt2368.tkt", ""},
    };
    for (const Fall& fall : faelle) {
        if (fall.change) fixture::changeKeepingFolderTime(takte, fall.change);
        readSince();
        const std::string asked = takte + "/" + fall.asked;
        EXPECT_EQ(platform::findFileName(asked), fall.found.empty() ? asked : takte + "/" + fall.found) << fall.what;
        EXPECT_EQ(platform::fileExists(asked), !fall.found.empty()) << fall.what;
        notThere(1, 50);
        EXPECT_EQ(readSince(), fall.change ? 1 : 0) << fall.what;
    }
}

// A child forked while a folder's names are kept (a death test, a program started from this one)
// takes no news of changes away from its parent: here it changes the folder and then looks
// elsewhere, as the parent might have done itself.
TEST(FileNames, AForkedChildLeavesItsParentTheNewsOfChanges) {
    fixture::TempFolder dir;
    fixture::writeBytes(dir / "Takte/Mein Takt.tkt", "x");
    fixture::writeBytes(dir / "Lektionen/Meine Lektion.RHL", "x");
    const std::string takte = dir / "Takte";
    ASSERT_FALSE(platform::fileExists(takte + "/Takt2361.tkt"));

    const pid_t child = fork();
    if (child == 0) {
        fixture::changeKeepingFolderTime(takte, [&] { fixture::writeBytes(takte + "/TAKT2361.TKT", "x"); });
        _exit(platform::fileExists(dir / "Lektionen/Lektion.RHL") ? 1 : 0);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(platform::findFileName(takte + "/Takt2361.tkt"), takte + "/TAKT2361.TKT");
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

// Whatever lies under a file's name, a reader neither waits for it nor reads more than a file of
// ours could hold: pipes, devices and sockets are no files, and a file far too large is refused
// with a message.
TEST(Files, ReadersTakeOnlyPlainFilesOfASaneSize) {
    fixture::TempFolder dir;
    ASSERT_EQ(mkfifo((dir / "Takt236310.tkt").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", dir / "Takt236311.tkt");
    fs::create_symlink(dir / "Takt236310.tkt", dir / "link to the pipe.tkt");
    {
        // A file of 2 GiB that takes no room on the disk.
        std::ofstream(dir / "Takt236312.tkt").close();
        fs::resize_file(dir / "Takt236312.tkt", 2ull << 30);
    }
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = dir / "Takt236313.tkt";
    socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    fixture::writeBytes(dir / "Takt236314.tkt", std::string(4096, 'x'));

    const char* const names[] = {"Takt236310.tkt", "takt236311.TKT", "link to the pipe.tkt", "Takt236312.tkt",
                                 "Takt236313.tkt"};
    ASSERT_TRUE(fixture::finishesWithin(60, [&] {
        std::string bytes;
        for (const char* name : names) {
            platform::fileExists(dir / name);
            platform::readFileBytes(dir / name, bytes);
        }
    }));

    std::vector<std::pair<std::string, platform::FileRefusal>> refused;
    platform::fileRefused.install([&](const std::string& path, platform::FileRefusal why, unsigned long long limit) {
        EXPECT_EQ(limit, platform::MaxReadBytes);
        refused.emplace_back(fs::path(path).filename().string(), why);
    });
    for (const char* name : names) {
        std::string bytes = "old";
        EXPECT_FALSE(platform::readFileBytes(dir / name, bytes)) << name;
        EXPECT_TRUE(bytes.empty()) << name;
    }
    // The pipe and the devices do not exist as files; the large file does, and is refused on reading.
    EXPECT_FALSE(platform::fileExists(dir / "Takt236310.tkt"));
    EXPECT_FALSE(platform::fileExists(dir / "Takt236311.tkt"));
    EXPECT_FALSE(platform::fileExists(dir / "Takt236313.tkt"));
    EXPECT_TRUE(platform::fileExists(dir / "Takt236312.tkt"));
    platform::fileRefused.remove();
    using R = platform::FileRefusal;
    EXPECT_EQ(refused, (std::vector<std::pair<std::string, R>>{{"Takt236310.tkt", R::NotAFile},
                                                               {"Takt236311.tkt", R::NotAFile},
                                                               {"link to the pipe.tkt", R::NotAFile},
                                                               {"Takt236312.tkt", R::TooLarge}}));
    // (A socket cannot be opened at all: it is missing to a reader, without a message.)

    // A reader with a limit of its own; a file at the limit is read, one byte more is refused.
    std::string bytes;
    EXPECT_TRUE(platform::readFileBytes(dir / "Takt236314.tkt", bytes, 4096));
    EXPECT_EQ(bytes.size(), 4096u);
    EXPECT_FALSE(platform::readFileBytes(dir / "Takt236314.tkt", bytes, 4095));
    close(sock);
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
    EXPECT_TRUE(platform::listFolder("").empty());
}

// A folder listed is read once and kept until it changes, as for the lookup of a name's spelling
// (the lesson browser lists the user folder at every opening); the files of a folder leave out its
// folders and the links to folders.
TEST(Files, ListsAFolderOnceAndAgainAfterEachChange) {
    fixture::TempFolder dir;
    const std::string ordner = dir / "Lektionen";
    fixture::writeBytes(ordner + "/a.RHL", "");
    fixture::writeBytes(ordner + "/b.tkt", "");
    fs::create_directories(ordner + "/Takte");
    fs::create_directory_symlink(ordner + "/Takte", ordner + "/Verweis");
    fs::create_symlink(ordner + "/a.RHL", ordner + "/Datei");
    fs::create_symlink(ordner + "/fehlt", ordner + "/Weg");
    auto sortiert = [](std::vector<std::string> names) {
        std::sort(names.begin(), names.end());
        return names;
    };
    long read = platform::folderReadings(ordner);
    auto readSince = [&] {
        const long before = read;
        read = platform::folderReadings(ordner);
        return read - before;
    };

    EXPECT_EQ(sortiert(platform::listFolder(ordner)),
              (std::vector<std::string>{"Datei", "Takte", "Verweis", "Weg", "a.RHL", "b.tkt"}));
    EXPECT_EQ(sortiert(platform::listFiles(ordner + "/")), (std::vector<std::string>{"Datei", "Weg", "a.RHL", "b.tkt"}));
    EXPECT_FALSE(platform::fileExists(ordner + "/c.rhl"));
    EXPECT_EQ(readSince(), 1) << "one reading for both listings and the lookup";
    EXPECT_EQ(platform::listFiles(ordner).size(), 4u);
    EXPECT_EQ(readSince(), 0);

    const struct {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> files;
    } faelle[] = {
        {"added", [&] { fixture::writeBytes(ordner + "/c.RHL", ""); }, {"Datei", "Weg", "a.RHL", "b.tkt", "c.RHL"}},
        {"saved by this program", [&] { ASSERT_TRUE(platform::writeFileBytes(ordner + "/d.RHL", "x")); },
         {"Datei", "Weg", "a.RHL", "b.tkt", "c.RHL", "d.RHL"}},
        {"removed", [&] { fs::remove(ordner + "/a.RHL"); }, {"Datei", "Weg", "b.tkt", "c.RHL", "d.RHL"}},
        {"a file made a folder", [&] {
             fs::remove(ordner + "/b.tkt");
             fs::create_directory(ordner + "/b.tkt");
         }, {"Datei", "Weg", "c.RHL", "d.RHL"}},
    };
    for (const auto& fall : faelle) {
        fixture::changeKeepingFolderTime(ordner, fall.change);
        readSince();
        EXPECT_EQ(sortiert(platform::listFiles(ordner)), fall.files) << fall.what;
        EXPECT_EQ(sortiert(platform::listFiles(ordner)), fall.files) << fall.what;
        EXPECT_EQ(readSince(), 1) << fall.what;
    }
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
