// Start-up's files: the time of the start is written and the settings file is left in the
// store's own format; an archive without its install list ends the program. What start-up does
// about what earlier runs left: an installation cut short, temporary files of interrupted saves,
// an unreadable settings file, files named like ours that are no files or far too large, and a
// copy of the program that still runs on the same data folder or shares the music folder, also
// after the folder was replaced under it. And a settings file that cannot be written once the
// program runs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "app/graphics/load_graphics.h"
#include "app/startup/startup.h"
#include "bars/bars_hooks.h"
#include "bars/action_io.h"
#include "bars/thumbnails.h"
#include "core/run_state.h"
#include "helpers/program_hooks.h"
#include "notation/canvas_fixture.h"
#include "platform/files/internal/archive_entries.h"
#include "platform/files/files.h"
#include "platform/language/localization.h"
#include "platform/gadgets/message_box.h"
#include "platform/files/safe_file.h"
#include "platform/files/text_stream.h"
#include "platform/time_limit.h"
#include "platform/zip_fixture.h"
#include "settings/settings_fixture.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return lines;
}

const std::regex kStartTime(R"(LastStart=\d\d [A-Z][a-z][a-z] \d{4} \d\d:\d\d:\d\d)");

class StartUpFiles : public SettingsTest {
protected:
    void TearDown() override {
        platform::clearSimulatedWriteFaults();
        platform::setMessageBoxHook({});
        MeldungenEntfernen();
        StatusZeile.remove();
        SettingsTest::TearDown();
    }
    std::string dataFolder() const { return home(".local/share/Corvantis/VellumoreGrande/"); }
    std::string settingsFile() const { return dataFolder() + "VellumoreGrande.Ini"; }

    // The program's messages as it sets them up, with the boxes caught here (and, for death
    // tests, written to standard error).
    void catchMessages() {
        MeldungenEntfernen();  // those of an earlier round of the same test
        MeldungenEinrichten();
        platform::setMessageBoxHook([this](const std::string& text) {
            boxes.push_back(text);
            std::fprintf(stderr, "[box] %s\n", text.c_str());
        });
    }
    std::vector<std::string> boxes;
};

std::string archiveEntry(const std::string& name) {
    std::string bytes;
    platform::readFileBytes(platform::ArchivePrefix + name, bytes);
    return bytes;
}

std::vector<std::string> archiveList(const std::string& name) {
    std::vector<std::string> lines;
    platform::readTextLines(platform::ArchivePrefix + name, platform::TextEncoding::Utf8, lines);
    if (!lines.empty() && lines[0].compare(0, 3, "\xEF\xBB\xBF") == 0) lines[0].erase(0, 3);
    return lines;
}

// Every file under a folder with its bytes (a pipe or link by its kind), to see that nothing changed.
std::map<std::string, std::string> snapshot(const std::string& folder) {
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const fs::file_status st = it->symlink_status();
        files[it->path().string()] = fs::is_regular_file(st) ? fixture::readBytes(it->path()) : "kind " +
                                     std::to_string(int(st.type()));
    }
    return files;
}

// Escapes a text for a death test's regular expression.
std::string literally(const std::string& text) {
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    return std::regex_replace(text, special, R"(\$&)");
}

}  // namespace

TEST_F(StartUpFiles, AnUntidySettingsFileComesOutInTheStoresFormatWithTheStartTime) {
    // Blank lines, a line without "=", a section without keys, one section in two parts.
    fixture::writeBytes(settingsFile(),
                        "\r\n[Allgemein]\r\nSprache=0\r\nnot a setting\r\n[Leer]\r\n[MIDI]\r\nMidiKanal=3\r\n"
                        "\r\n[Allgemein]\r\nReset=No\r\nLastStart=0\r\n");
    InstallAndStampStart();

    const auto lines = linesOf(fixture::readBytes(settingsFile()));
    ASSERT_EQ(lines.size(), 6u) << fixture::readBytes(settingsFile());
    EXPECT_EQ(lines[0], "[Allgemein]");
    EXPECT_EQ(lines[1], "Sprache=0");
    EXPECT_EQ(lines[2], "Reset=No");
    EXPECT_TRUE(std::regex_match(lines[3], kStartTime)) << lines[3];
    EXPECT_EQ(lines[4], "[MIDI]");
    EXPECT_EQ(lines[5], "MidiKanal=3");
    EXPECT_EQ(fixture::readBytes(settingsFile()).find('\r'), std::string::npos);
}

TEST_F(StartUpFiles, FirstStartInstallsTheShippedSettingsAndStampsThem) {
    InstallAndStampStart();
    const std::string text = fixture::readBytes(settingsFile());
    const auto lines = linesOf(text);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "[Allgemein]");
    EXPECT_TRUE(std::regex_match(lines[1], kStartTime)) << lines[1];
    EXPECT_NE(text.find("\nSprache=1\n"), std::string::npos);
    EXPECT_NE(text.find("\n[Takte]\nLastFreeFileNumber=301\n"), std::string::npos);
}

TEST_F(StartUpFiles, AnArchiveWithoutItsInstallListEndsTheProgram) {
    ASSERT_TRUE(platform::registerArchiveBytes(fixture::makeZip({{"UebungsListe.Lst", "x\r\n"}})));
    EXPECT_EXIT(InstallAndStampStart(), ::testing::ExitedWithCode(255), "^KOPIERE APP DATEIEN: kein stream$");
}

TEST_F(StartUpFiles, TheSettingsLanguageBecomesCurrentAndAnUnknownOneMeansEnglish) {
    InstallAndStampStart();
    LoadGraphics();
    struct Case {
        const char* sprache;
        int index;
        const char* file;
    };
    const Case cases[] = {{"1", 1, "Datei"}, {"0", 0, "File"}, {"2", 2, "Soubor"}, {"7", 0, "File"}, {"-1", 0, "File"}};
    for (const Case& c : cases) {
        IniClass::Schreiben("", "Allgemein", "Sprache", c.sprache);
        MakeSettingsLanguageCurrent();
        EXPECT_EQ(AktSprache, c.index) << "Sprache=" << c.sprache;
        EXPECT_EQ(platform::localize("{{File}}"), c.file) << "Sprache=" << c.sprache;
    }
    platform::setCurrentLanguage(nullptr);
}

// What a first start installs, as the program finds it in the archive's list.
struct Shipped {
    std::string pfad;
    std::string eintrag;
    bool userFolder;
};

std::vector<Shipped> shippedFiles(const std::string& dataFolder) {
    std::vector<Shipped> files;
    for (const std::string& line : archiveList("Setup.Lst")) {
        const bool doc = line.compare(0, 4, "DOC=") == 0;
        const std::string name = doc ? line.substr(4) : line;
        if (name.empty() || !platform::archiveEntryExists(name)) continue;
        files.push_back({(doc ? UserPfad : dataFolder) + name, name, doc});
    }
    return files;
}

// A first start killed at any shipped file (after its temporary file is written, before the
// rename) leaves no installed marker, and the next start installs everything and clears away
// the temporary file.
TEST_F(StartUpFiles, AFirstStartKilledAtAnyFileIsFinishedAtTheNextStart) {
    CreateUserFolders();
    const std::vector<Shipped> files = shippedFiles(dataFolder());
    ASSERT_GE(files.size(), 18u);
    ASSERT_EQ(files.front().pfad, settingsFile());  // the list names it first; it goes in last

    for (const Shipped& killedAt : files) {
        SCOPED_TRACE(killedAt.pfad);
        fs::remove_all(home(".local"));
        fs::remove_all(home("Music"));
        IniModulInit();
        EXPECT_EXIT(
            {
                platform::simulateKillBeforeRename(killedAt.pfad);
                InstallAndStampStart();
            },
            ::testing::KilledBySignal(SIGKILL), "");
        EXPECT_FALSE(fs::exists(settingsFile()));
        EXPECT_FALSE(fs::exists(killedAt.pfad));
        int temporary = 0;
        for (const std::string& name : platform::listFolder(fs::path(killedAt.pfad).parent_path()))
            temporary += platform::isTemporaryName(name);
        EXPECT_EQ(temporary, 1);

        IniModulInit();
        InstallAndStampStart();
        for (const Shipped& file : files) {
            if (file.pfad == settingsFile()) continue;
            EXPECT_EQ(fixture::readBytes(file.pfad), archiveEntry(file.eintrag)) << file.pfad;
        }
        for (const std::string& folder : {dataFolder(), UserPfad})
            for (const std::string& name : platform::listFolder(folder))
                EXPECT_FALSE(platform::isTemporaryName(name)) << folder << name;
        EXPECT_EQ(IniClass::Lesen("", "MIDI", "MetronomVolume"), "90");
        EXPECT_EQ(IniClass::Lesen("", "Takte", "LastFreeFileNumber"), "301");
        // The start after that installs nothing again: the settings stay as they are.
        IniClass::Schreiben("", "MIDI", "msec", "42");
        IniModulInit();
        InstallAndStampStart();
        EXPECT_EQ(IniClass::Lesen("", "MIDI", "msec"), "42");
    }
}

// A shipped file that cannot be written into the data folder ends the first start, naming the
// file, before the marker; one that cannot be copied into the user folder is passed over.
TEST_F(StartUpFiles, AShippedFileThatCannotBeWrittenEndsTheStartOnlyInTheDataFolder) {
    CreateUserFolders();
    const std::string page = dataFolder() + "Bewertung.html";
    EXPECT_EXIT(
        {
            catchMessages();
            platform::simulateRefusedRename(true, page);
            InstallAndStampStart();
        },
        ::testing::ExitedWithCode(255),
        "\\[box\\] The file '" + literally(page) +
            "' cannot be written\\. The program ends\\.\n(.|\n)*Cannot write the file \"" +
            literally(page) + "\"$");
    EXPECT_FALSE(fs::exists(settingsFile()));
    IniModulInit();
    InstallAndStampStart();
    EXPECT_EQ(fixture::readBytes(page), archiveEntry("Bewertung.html"));

    fs::remove_all(home(".local"));
    fs::remove_all(home("Music"));
    IniModulInit();
    const std::string lesson = UserPfad + "DemoLektion_I.RHL";
    platform::simulateRefusedRename(true, lesson);
    InstallAndStampStart();
    platform::clearSimulatedWriteFaults();
    EXPECT_FALSE(fs::exists(lesson));
    for (const Shipped& file : shippedFiles(dataFolder())) {
        if (file.pfad != lesson && file.pfad != settingsFile()) {
            EXPECT_EQ(fixture::readBytes(file.pfad), archiveEntry(file.eintrag)) << file.pfad;
        }
    }
    EXPECT_EQ(IniClass::Lesen("", "MIDI", "MetronomVolume"), "90");
}

// A save cut short by a kill leaves its temporary file; the next start removes it from every
// folder the program writes, and leaves every other file alone.
TEST_F(StartUpFiles, TemporaryFilesOfInterruptedSavesAreRemovedAtTheNextStart) {
    InstallAndStampStart();
    const std::string bar = TaktPfad + "Takt236301.tkt";
    fixture::writeBytes(bar, "Format=zq-tb-v01\r\n");
    const std::string targets[] = {settingsFile(), dataFolder() + "New.rhla", dataFolder() + "tempSounds/temp.ogg",
                                   UserPfad + "Meine Übung.RHL", bar, TaktPfad + std::string(246, 'n') + ".tkt"};
    for (const std::string& target : targets) {
        fs::create_directories(fs::path(target).parent_path());
        EXPECT_EXIT(
            {
                platform::SafeFile file;
                if (!file.open(target) || !file.write("half of it")) std::_Exit(1);
                std::_Exit(0);  // killed before the rename
            },
            ::testing::ExitedWithCode(0), "");
    }
    const std::string others[] = {TaktPfad + ".notes.tmp", TaktPfad + ".x.ABCDEF.tmp", UserPfad + "x.a1b2c3.tmp",
                                  TaktPfad + "Archiv/.Takt2361.tkt.a1b2c3.tmp"};
    for (const std::string& other : others) fixture::writeBytes(other, "the user's");

    auto temporaryFiles = [&] {
        int found = 0;
        for (const std::string& folder : {dataFolder(), dataFolder() + "tempSounds/", UserPfad, TaktPfad})
            for (const std::string& name : platform::listFolder(folder)) found += platform::isTemporaryName(name);
        return found;
    };
    ASSERT_EQ(temporaryFiles(), int(std::size(targets)));

    IniModulInit();
    InstallAndStampStart();
    EXPECT_EQ(temporaryFiles(), 0);
    for (const std::string& other : others) EXPECT_EQ(fixture::readBytes(other), "the user's") << other;
    EXPECT_EQ(fixture::readBytes(bar), "Format=zq-tb-v01\r\n");
    EXPECT_EQ(fixture::readBytes(dataFolder() + "New.rhla"), archiveEntry("New.rhla"));
    EXPECT_EQ(IniClass::Lesen("", "MIDI", "MetronomVolume"), "90");
}

// A settings file that cannot be read as settings is kept under a plain name beside it, the
// shipped settings take its place, and the user is told. Pipes and files far too large are among
// them, and start-up must not wait on them.
TEST_F(StartUpFiles, AnUnreadableSettingsFileIsKeptBesideAndReplacedByTheShippedOne) {
    const std::string kopie = dataFolder() + "VellumoreGrande-unlesbar.Ini";
    const struct {
        const char* what;
        std::string bytes;
    } unreadable[] = {
        {"empty", ""},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff[=\x01", 20)},
        {"carriage returns only", "\r\r\r\r"},
        {"no section and no key of the settings", "[Lektion]\nTitel=Walzer\nmidikanal=3\n"},
    };
    for (const auto& c : unreadable) {
        SCOPED_TRACE(c.what);
        fs::remove_all(home(".local"));
        IniModulInit();
        InstallAndStampStart();
        fixture::writeBytes(settingsFile(), c.bytes);
        IniModulInit();
        boxes.clear();
        catchMessages();
        InstallAndStampStart();
        EXPECT_EQ(fixture::readBytes(kopie), c.bytes);
        EXPECT_EQ(IniClass::Lesen("", "MIDI", "MetronomVolume"), "90");
        EXPECT_EQ(IniClass::Lesen("", "Allgemein", "WeiterNach"), "75");
        EXPECT_EQ(boxes, std::vector<std::string>{"The settings file '" + settingsFile() +
                                                  "' cannot be read as settings. It is kept beside it as '" + kopie +
                                                  "'; the shipped settings apply again."});
    }

    // A second one is kept beside the first.
    fixture::writeBytes(settingsFile(), std::string("\0\0", 2));
    IniModulInit();
    InstallAndStampStart();
    EXPECT_EQ(fixture::readBytes(kopie), unreadable[std::size(unreadable) - 1].bytes);
    EXPECT_EQ(fixture::readBytes(dataFolder() + "VellumoreGrande-unlesbar-2.Ini"), std::string("\0\0", 2));

    // A pipe and a file of 200 MB (that takes no room on the disk) in its place.
    for (const char* what : {"pipe", "far too large"}) {
        SCOPED_TRACE(what);
        fs::remove_all(home(".local"));
        IniModulInit();
        InstallAndStampStart();
        fs::remove(settingsFile());
        if (std::string(what) == "pipe") {
            ASSERT_EQ(mkfifo(settingsFile().c_str(), 0644), 0);
        } else {
            fixture::writeBytes(settingsFile(), "[Allgemein]\nSprache=2\n");
            fs::resize_file(settingsFile(), 200ull << 20);
        }
        IniModulInit();
        ASSERT_TRUE(fixture::finishesWithin(60, [] { InstallAndStampStart(); }));
        EXPECT_EQ(fs::is_fifo(kopie), std::string(what) == "pipe");
        if (std::string(what) != "pipe") {
            EXPECT_EQ(fs::file_size(kopie), 200ull << 20);
        }
        IniModulInit();
        EXPECT_EQ(IniClass::Lesen("", "MIDI", "MetronomVolume"), "90");
    }

    // A file that reads as settings keeps the store's rules, however little of it is known.
    for (const std::string& readable : {std::string("[Allgemein]\n"), std::string("msec=3\n"),
                                        std::string("\x01\x02\n[MIDI]\nanything=1\n")}) {
        fs::remove_all(home(".local"));
        IniModulInit();
        InstallAndStampStart();
        fixture::writeBytes(settingsFile(), readable);
        IniModulInit();
        boxes.clear();
        catchMessages();
        InstallAndStampStart();
        EXPECT_TRUE(boxes.empty()) << readable;
        EXPECT_FALSE(fs::exists(kopie)) << readable;
        EXPECT_EQ(IniClass::Lesen("", "MIDI", "MetronomVolume"), "") << readable;
    }
}

// Bars are read at every start (their pictures load in the background): a pipe or a device named
// like a user bar must not stop the program, and a file far too large is refused with a message.
TEST_F(StartUpFiles, FilesNamedLikeBarsThatAreNoFilesOrFarTooLargeDoNotHoldTheStart) {
    fixture::ProgrammHooks hooks;
    catchMessages();
    std::vector<std::string> status;
    StatusZeile.remove();  // the window's status line, replaced by a recorder
    StatusZeile.install([&](const std::string& text) { status.push_back(text); });
    InstallAndStampStart();
    LoadGraphics();
    ASSERT_NO_FATAL_FAILURE(testhilfe::leinwandBereit());

    ASSERT_EQ(mkfifo((TaktPfad + "Takt236310.tkt").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", TaktPfad + "Takt236311.tkt");
    fixture::writeBytes(TaktPfad + "Takt236312.tkt", "Format=zq-tb-v01\r\n");
    fs::resize_file(TaktPfad + "Takt236312.tkt", 1ull << 30);
    fixture::writeBytes(TaktPfad + "Takt236313.tkt",
                        "Format=zq-tb-v01\r\nMetrum=4|0|4\r\nRaster=24|61|0\r\nGewicht=16|0|0|0\r\nNote=0|1|96|1|0|1\r\n");

    auto loadUserBars = [] {
        Arrange(Lauf.SpielMode) = Modus::Leer;
        Arrange(Bars.FotoLadePhase) = 1;
        for (int tick = 0; tick < 1000 && Bars.FotoLadePhase != 0; ++tick) EigeneFotosLaden();
    };
    ASSERT_TRUE(fixture::finishesWithin(120, loadUserBars));
    for (auto& foto : Arrange(Bars.TaktFotos)) foto.reset();
    loadUserBars();
    EXPECT_TRUE(Bars.TaktFotos[EigeneFotosAb + 313].has_value());
    for (int n : {310, 311, 312}) EXPECT_FALSE(Bars.TaktFotos[EigeneFotosAb + n].has_value()) << n;
    EXPECT_NE(std::find(status.begin(), status.end(),
                        "The file '" + TaktPfad + "Takt236312.tkt' is not read: it is larger than 64 MB."),
              status.end());
    for (auto& foto : Arrange(Bars.TaktFotos)) foto.reset();
    Arrange(Bars.FotoLadePhase) = 0;
    Arrange(Bars.EigeneFotoSlot) = 0;
}

// Once the program runs, a settings file that cannot be written keeps the settings in memory,
// names the file, and is written with the next change; during start-up it ends the program.
TEST_F(StartUpFiles, ASettingsWriteThatFailsWhileTheProgramRunsKeepsTheSettingsAndTriesAgain) {
    InstallAndStampStart();
    const std::string before = fixture::readBytes(settingsFile());
    catchMessages();
    StartUpDone();

    platform::simulateFullDisk(0, dataFolder());
    IniClass::Schreiben("", "MIDI", "msec", "70");
    EXPECT_EQ(boxes, std::vector<std::string>{"The file '" + settingsFile() +
                                              "' cannot be written. The change is kept in the program and written "
                                              "again with the next save."});
    EXPECT_EQ(IniClass::Value("", "MIDI", "msec"), 70);
    EXPECT_EQ(fixture::readBytes(settingsFile()), before);

    platform::clearSimulatedWriteFaults();
    IniClass::Schreiben("", "MIDI", "TempoFaktor", "10");
    EXPECT_EQ(boxes.size(), 1u);
    IniModulInit();  // what the next start reads
    EXPECT_EQ(IniClass::Value("", "MIDI", "msec"), 70);
    EXPECT_EQ(IniClass::Value("", "MIDI", "TempoFaktor"), 10);
}

namespace {

// The program itself, started as the user starts it, with a home folder of its own (and a data
// folder elsewhere when dataHome is given), no display and no sound server. However the test
// ends, it ends with it, as a killed program does.
class OtherCopy {
public:
    ~OtherCopy() { kill(); }
    // False when it could not be started. With gadgetMap, it keeps the map of its gadgets there
    // (platform/gadgets/gadget_map.h).
    bool start(const std::string& home, const std::string& dataHome = {}, const std::string& gadgetMap = {}) {
        auto replaced = [](const std::string& entry) {
            for (const std::string prefix : {"HOME=", "XDG_", "QT_QPA_PLATFORM=", "JACK_NO_START_SERVER=", "PULSE_SERVER=",
                                             "VELLUMORE_GADGET_MAP="})
                if (entry.compare(0, prefix.size(), prefix) == 0) return true;
            return false;
        };
        std::vector<std::string> environment;
        for (char** e = environ; *e; ++e)
            if (!replaced(*e)) environment.push_back(*e);
        for (const std::string& set : {"HOME=" + home, std::string("QT_QPA_PLATFORM=offscreen"),
                                       std::string("JACK_NO_START_SERVER=1"), std::string("PULSE_SERVER=unix:/nonexistent")})
            environment.push_back(set);
        if (!dataHome.empty()) environment.push_back("XDG_DATA_HOME=" + dataHome);
        if (!gadgetMap.empty()) environment.push_back("VELLUMORE_GADGET_MAP=" + gadgetMap);
        std::vector<char*> envp;
        for (std::string& entry : environment) envp.push_back(entry.data());
        envp.push_back(nullptr);

        std::string program = BINARY_DIR "/VellumoreGrande";
        char* argv[] = {program.data(), nullptr};
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        const bool started = posix_spawn(&pid_, program.c_str(), &quiet, nullptr, argv, envp.data()) == 0;
        posix_spawn_file_actions_destroy(&quiet);
        if (!started) pid_ = 0;
        return started;
    }
    // Waits until it has stamped its settings file and copied the shipped lessons into UserPfad;
    // false when it ended or did not get so far within a minute.
    bool waitUntilStarted(const std::string& settingsFile) {
        const auto lessons = archiveList("UebungsListe.Lst");
        auto started = [&] {
            if (fixture::readBytes(settingsFile).find("LastStart=0") != std::string::npos) return false;
            if (fixture::readBytes(settingsFile).find("LastStart=") == std::string::npos) return false;
            for (const std::string& lesson : lessons)
                if (!lesson.empty() && fixture::readBytes(UserPfad + lesson) != archiveEntry(lesson)) return false;
            return true;
        };
        for (int wait = 0; wait < 1200 && !started(); ++wait) {
            if (waitpid(pid_, nullptr, WNOHANG) != 0) {
                pid_ = 0;
                ADD_FAILURE() << "the other copy ended";
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return started();
    }
    // Waits until it shows a message box (started with a gadget map); false when it ended or
    // showed none within a minute.
    bool waitForMessageBox(const std::string& gadgetMap) {
        for (int wait = 0; wait < 1200; ++wait) {
            for (const std::string& line : linesOf(fixture::readBytes(gadgetMap)))
                if (line.compare(0, 11, "messageBox\t") == 0) return true;
            if (waitpid(pid_, nullptr, WNOHANG) != 0) {
                pid_ = 0;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    void kill() {
        if (pid_ > 0 && ::kill(pid_, SIGKILL) == 0) waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

private:
    pid_t pid_ = 0;
};

}  // namespace

// While a copy of the program runs on a data folder, a second start on it says so and ends before
// it writes anything. A copy that was killed holds the folder no more.
TEST_F(StartUpFiles, ASecondCopyOnTheSameDataFolderEndsWithoutWritingAnything) {
    // The first copy: the program itself, as the user starts it.
    OtherCopy first;
    ASSERT_TRUE(first.start(home_.path()));
    // It has started when it has stamped the settings and copied the shipped lessons.
    CreateUserFolders();
    ASSERT_TRUE(first.waitUntilStarted(settingsFile()));

    const auto dataBefore = snapshot(dataFolder());
    const auto musicBefore = snapshot(home("Music"));
    IniModulInit();
    EXPECT_EXIT(
        {
            catchMessages();
            InstallAndStampStart();
        },
        ::testing::ExitedWithCode(255),
        "\\[box\\] VellumoreGrande is already running with the data folder '" + literally(dataFolder()) +
            "'\\. This second copy ends\\.\n");
    EXPECT_EQ(snapshot(dataFolder()), dataBefore);
    EXPECT_EQ(snapshot(home("Music")), musicBefore);

    first.kill();
    IniModulInit();
    catchMessages();
    InstallAndStampStart();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(IniClass::Lesen("", "MIDI", "MetronomVolume"), "90");
}

// Copies with data folders of their own may share one music folder. One started while another runs
// there leaves the temporary files in the user and bar folders alone, since the other may be
// saving through them, and removes those of its own data folder. Once no other copy runs, the next
// start removes them.
TEST_F(StartUpFiles, ACopyOnAnotherDataFolderLeavesTheSavesInTheSharedMusicFolderAlone) {
    const std::string otherData = home(".local/other");
    OtherCopy first;
    ASSERT_TRUE(first.start(home_.path(), otherData));
    CreateUserFolders();
    ASSERT_TRUE(first.waitUntilStarted(otherData + "/Corvantis/VellumoreGrande/VellumoreGrande.Ini"));

    // The saves the first copy has under way, and one that this data folder's last copy left.
    const std::string underWay[] = {TaktPfad + platform::temporaryName("Takt2361.tkt", 0xa1b2c3),
                                    UserPfad + platform::temporaryName("Meine Übung.RHL", 0x123456)};
    for (const std::string& file : underWay) fixture::writeBytes(file, "half of it");
    const std::string left = dataFolder() + platform::temporaryName("New.rhla", 0xabcdef);
    fixture::writeBytes(left, "half of it");

    IniModulInit();
    catchMessages();
    InstallAndStampStart();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(IniClass::Lesen("", "MIDI", "MetronomVolume"), "90");
    EXPECT_FALSE(fs::exists(left));
    for (const std::string& file : underWay) EXPECT_EQ(fixture::readBytes(file), "half of it") << file;

    first.kill();
    IniModulInit();
    InstallAndStampStart();
    for (const std::string& file : underWay) EXPECT_FALSE(fs::exists(file)) << file;
}

// A copy saves while other copies start and end around it, and while the folder it saves into is
// replaced under it (a backup restored: the folder moved away and a copy of it put in its place).
// A copy started while the save is under way leaves its temporary file alone, and the save
// replaces the old file: the saving copy holds the user folder with the others (shared, after a
// first copy that found none there has tidied it alone), and takes its locks again on a replaced
// folder before it writes there. Temporary files in a replaced folder that no running copy uses
// yet are still tidied away. A copy on the data folder of the saving one says so and ends.
TEST_F(StartUpFiles, ASaveUnderWayKeepsItsTemporaryFileWhicheverCopiesStartAndWhicheverFolderIsReplaced) {
    struct Row {
        const char* what;
        bool copyBefore = false;  // another copy runs before this one starts, and ends while it saves
        const char* replaced = "";  // what is replaced once this copy runs (under HOME; "" nothing)
        bool removedOnly = false;   // ... or only removed, not brought back
        bool copyAfterReplacing = false;  // another copy starts in the replaced folder before the
                                          // save, and ends while it saves
        const char* target = "";          // what this copy saves, under HOME
        bool laterSharesData = false;     // the copy started while it saves has this copy's data folder
    };
    const Row rows[] = {
        {.what = "three copies: the first ends while the second saves, then a third starts",
         .copyBefore = true,
         .target = "Music/Vellumore/Meine Übung.RHL"},
        {.what = "the user folder replaced", .replaced = "Music/Vellumore", .target = "Music/Vellumore/Meine Übung.RHL"},
        {.what = "the music folder replaced, a bar saved",
         .replaced = "Music",
         .target = "Music/Vellumore/Takte/Takt236301.tkt"},
        {.what = "the user folder replaced and tidied by a copy that ends while this one saves",
         .replaced = "Music/Vellumore",
         .copyAfterReplacing = true,
         .target = "Music/Vellumore/Takte/Takt236301.tkt"},
        {.what = "the data folder replaced, then a copy on it",
         .replaced = ".local/share/Corvantis/VellumoreGrande",
         .target = ".local/share/Corvantis/VellumoreGrande/Meine Liste.rhla",
         .laterSharesData = true},
        {.what = "the data folder's lock file removed, then a copy on it",
         .replaced = ".local/share/Corvantis/VellumoreGrande/.lock",
         .removedOnly = true,
         .target = ".local/share/Corvantis/VellumoreGrande/Meine Liste.rhla",
         .laterSharesData = true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        fs::remove_all(home(".local"));
        fs::remove_all(home("Music"));
        fs::remove(home("gadgets.map"));
        const std::string target = home(row.target);
        const std::string folder = fs::path(target).parent_path().string() + "/";
        const std::string name = fs::path(target).filename().string();
        // The temporary files in the target's folder: this copy's save, and one that a copy killed
        // long ago left there.
        const std::string leftOver = folder + platform::temporaryName("Alt.tkt", 0xabcdef);
        auto underWay = [&] {
            std::vector<std::string> files;
            for (const std::string& file : platform::listFolder(folder))
                if (platform::isTemporaryName(file) && file.compare(0, name.size() + 2, "." + name + ".") == 0)
                    files.push_back(folder + file);
            return files;
        };

        OtherCopy before, between, later;
        if (row.copyBefore) {
            ASSERT_TRUE(before.start(home_.path(), home(".local/before")));
            CreateUserFolders();
            ASSERT_TRUE(before.waitUntilStarted(home(".local/before/Corvantis/VellumoreGrande/VellumoreGrande.Ini")));
        }
        // This copy starts.
        IniModulInit();
        catchMessages();
        InstallAndStampStart();
        fixture::writeBytes(target, "the old file");

        if (*row.replaced) {
            const std::string replaced = home(row.replaced);
            fs::rename(replaced, replaced + ".old");
            if (!row.removedOnly)
                fs::copy(replaced + ".old", replaced, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
            fixture::writeBytes(leftOver, "half of it");
        }
        if (row.copyAfterReplacing) {
            ASSERT_TRUE(between.start(home_.path(), home(".local/between")));
            ASSERT_TRUE(between.waitUntilStarted(home(".local/between/Corvantis/VellumoreGrande/VellumoreGrande.Ini")));
        }

        // The save, cut short before the rename while the other copies end and start.
        platform::SafeFile save;
        ASSERT_TRUE(save.open(target));
        ASSERT_TRUE(save.write("the new file"));
        const std::vector<std::string> temporary = underWay();
        ASSERT_EQ(temporary.size(), 1u);
        before.kill();
        between.kill();
        if (row.laterSharesData) {
            // It says so in a box, before it tidies or writes anything.
            const std::string settings = fixture::readBytes(settingsFile());
            ASSERT_TRUE(later.start(home_.path(), {}, home("gadgets.map")));
            EXPECT_TRUE(later.waitForMessageBox(home("gadgets.map")));
            EXPECT_EQ(fixture::readBytes(settingsFile()), settings);
        } else {
            ASSERT_TRUE(later.start(home_.path(), home(".local/later")));
            ASSERT_TRUE(later.waitUntilStarted(home(".local/later/Corvantis/VellumoreGrande/VellumoreGrande.Ini")));
        }

        EXPECT_EQ(underWay(), temporary);
        EXPECT_TRUE(save.commit());
        EXPECT_EQ(fixture::readBytes(target), "the new file");
        EXPECT_TRUE(underWay().empty());
        if (*row.replaced) {
            EXPECT_EQ(fs::exists(leftOver), !row.copyAfterReplacing);
        }
        EXPECT_TRUE(boxes.empty());
    }
}
