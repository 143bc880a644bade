// User folders and the installation of the shipped files out of the archive.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "platform/files/internal/archive_entries.h"
#include "platform/files/files.h"
#include "platform/files/program_path.h"
#include "platform/files/text_stream.h"
#include "platform/zip_fixture.h"
#include "settings_fixture.h"

namespace fs = std::filesystem;

namespace {

// Reads a list out of the archive as UTF-8 lines. It strips a byte-order mark from the first line
// so that the first name compares equal to an archive entry.
std::vector<std::string> archiveList(const std::string& name) {
    std::vector<std::string> lines;
    platform::readTextLines(platform::ArchivePrefix + name, platform::TextEncoding::Utf8, lines);
    if (!lines.empty() && lines[0].compare(0, 3, "\xEF\xBB\xBF") == 0) lines[0].erase(0, 3);
    return lines;
}

std::string archiveEntry(const std::string& name) {
    std::string bytes;
    platform::readFileBytes(platform::ArchivePrefix + name, bytes);
    return bytes;
}

// Sorted so the comparisons do not depend on the order the folder listing returns.
std::vector<std::string> sortedFolder(const std::string& path) {
    auto names = platform::listFolder(path);
    std::sort(names.begin(), names.end());
    return names;
}

class InstallationTest : public SettingsTest {
protected:
    // One start of the program as far as the folders and installation go.
    void start() {
        // The order matters. CreateUserFolders sets UserPfad, TaktPfad and DatenPfad;
        // KopiereAppDateien creates DatenPfad and installs the settings; KopiereUebungen copies
        // lessons into UserPfad.
        CreateUserFolders();
        KopiereAppDateien();
        KopiereUebungen();
    }
    std::string settingsFile() const { return home(".local/share/Corvantis/VellumoreGrande/VellumoreGrande.Ini"); }
};

// With no user-dirs file the music folder is HOME/Music. DatenPfad is only computed here, not
// created.
TEST_F(InstallationTest, UserFoldersAndPaths) {
    CreateUserFolders();
    EXPECT_EQ(UserPfad, home("Music/Vellumore/"));
    EXPECT_EQ(TaktPfad, home("Music/Vellumore/Takte/"));
    EXPECT_EQ(DatenPfad, home(".local/share/Corvantis/VellumoreGrande/"));
    EXPECT_EQ(ApiClass::AppPfad(), DatenPfad);
    EXPECT_TRUE(fs::is_directory(TaktPfad));
    EXPECT_FALSE(fs::exists(DatenPfad));  // made by the installation, not here

    // XDG_MUSIC_DIR in user-dirs.dirs, with $HOME expanded, moves UserPfad on the next
    // CreateUserFolders.
    fixture::writeBytes(home(".config/user-dirs.dirs"), "XDG_MUSIC_DIR=\"$HOME/Musik\"\n");
    CreateUserFolders();
    EXPECT_EQ(UserPfad, home("Musik/Vellumore/"));
    EXPECT_TRUE(fs::is_directory(home("Musik/Vellumore/Takte")));
}

// Setup.Lst lines that start with "DOC=" install into UserPfad, and all other lines into
// DatenPfad. Names the archive does not hold must not appear, so installation skips them instead
// of failing. Blank lines are skipped.
TEST_F(InstallationTest, FirstStartInstallsEverythingTheListsName) {
    start();
    ASSERT_TRUE(fs::is_directory(DatenPfad));

    const auto setup = archiveList("Setup.Lst");
    ASSERT_FALSE(setup.empty());
    for (const std::string& line : setup) {
        if (line.empty()) continue;
        bool doc = line.compare(0, 4, "DOC=") == 0;
        std::string name = doc ? line.substr(4) : line;
        std::string target = (doc ? UserPfad : DatenPfad) + name;
        bool shipped = platform::archiveEntryExists(name);
        EXPECT_EQ(fs::exists(target), shipped) << line;
        if (shipped) {
            EXPECT_EQ(fixture::readBytes(target), archiveEntry(name)) << line;
        }
    }
    // Every lesson named in UebungsListe.Lst that the archive holds must land in UserPfad byte for
    // byte.
    const auto lessons = archiveList("UebungsListe.Lst");
    for (const std::string& name : lessons) {
        if (name.empty()) continue;
        bool shipped = platform::archiveEntryExists(name);
        EXPECT_EQ(fs::exists(UserPfad + name), shipped) << name;
        if (shipped) {
            EXPECT_EQ(fixture::readBytes(UserPfad + name), archiveEntry(name)) << name;
        }
    }

    // The settings now come from the installed shipped copy.
    EXPECT_EQ(fixture::readBytes(settingsFile()), archiveEntry("VellumoreGrande.Ini"));
    EXPECT_EQ(IniClass::Value("", "Allgemein", "WeiterNach"), 75);
    EXPECT_EQ(IniClass::Lesen("", "MIDI", "AudioOutDevice"), "DirectSound");

    // The first write leaves the file in the store's own format.
    IniClass::Schreiben("", "Allgemein", "LastStart", "10 Dec 2026 18:21:20");
    std::string expected = archiveEntry("VellumoreGrande.Ini");
    std::erase(expected, '\r');
    // The shipped file uses CRLF, and the store rewrites it LF only. So every '\r' is removed and
    // only the LastStart line changes; 12 is the length of "LastStart=0\n".
    expected.replace(expected.find("LastStart=0\n"), 12, "LastStart=10 Dec 2026 18:21:20\n");
    EXPECT_EQ(fixture::readBytes(settingsFile()), expected);
}

TEST_F(InstallationTest, ShippedSettingsFileHoldsTheDefaultsInOrder) {
    const std::vector<TZeile> expected = {
        {"Allgemein", "LastStart", "0"}, {"Allgemein", "WeiterNach", "75"}, {"Allgemein", "Sprache", "1"},
        {"Allgemein", "AkzentDynamik", "80"}, {"Allgemein", "Reset", "No"}, {"MIDI", "MidiKanal", "1"},
        {"MIDI", "TastaturTonAn", "0"}, {"MIDI", "MitDrums", "0"}, {"MIDI", "C", "60"}, {"MIDI", "D", "62"},
        {"MIDI", "E", "64"}, {"MIDI", "F", "65"}, {"MIDI", "G", "67"}, {"MIDI", "A", "69"},
        {"MIDI", "Metronom1", "67"}, {"MIDI", "Metronom2", "75"}, {"MIDI", "MetronomVolume", "90"},
        {"MIDI", "msec", "60"}, {"MIDI", "Bewertung", "0"}, {"MIDI", "ZaehlArt", "1"},
        {"MIDI", "TempoFaktor", "0"}, {"MIDI", "NotenLang", "0"}, {"MIDI", "AudioOutDevice", "DirectSound"},
        {"MIDI", "MidiOutDevice", "Microsoft GS Wavetable SW Synth"}, {"MIDI", "AudioInDevice", "OpenAL"},
        {"MIDI", "MidiInKanal", "2"}, {"MIDI", "SignalOut", "0"}, {"MIDI", "SignalIn", "0"},
        {"Takte", "LastFreeFileNumber", "301"},
    };
    // xLade gives the parsed lines of the archive copy, and they must come in exactly this order.
    const IniClass* shipped = IniClass::xLade(platform::ArchivePrefix + "VellumoreGrande.Ini");
    ASSERT_EQ(shipped->Zeilen.size(), expected.size());
    auto it = shipped->Zeilen.begin();
    for (const TZeile& want : expected) {
        EXPECT_EQ(it->Sektion + "/" + it->Key + "=" + it->Content, want.Sektion + "/" + want.Key + "=" + want.Content);
        ++it;
    }
    std::string bytes = archiveEntry("VellumoreGrande.Ini");
    // The counts of LF and CR must be equal, and no blank CRLF line may appear.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), std::count(bytes.begin(), bytes.end(), '\r'));
    EXPECT_EQ(bytes.find("\r\n\r\n"), std::string::npos);
}

// Reset reinstalls only when it equals "yes" in any letter case. "YES " with a trailing blank, "Y"
// and "1" do not. Each case removes ~/.local and empties the cache, so its first start is a fresh
// install.
TEST_F(InstallationTest, ResetYesInAnyLetterCaseReinstallsOnce) {
    const struct {
        const char* reset;
        bool reinstalls;
    } cases[] = {{"YES", true}, {"yes", true}, {"Yes", true}, {"yEs", true},
                 {"No", false}, {"", false}, {"YES ", false}, {"Y", false}, {"1", false}};
    for (const auto& c : cases) {
        fs::remove_all(home(".local"));
        IniModulInit();
        start();
        IniClass::Schreiben("", "MIDI", "msec", "99");
        IniClass::Schreiben("", "Allgemein", "Reset", c.reset);

        // Emptying the cache stands for a new run of the program.
        IniModulInit();  // the next start begins with an empty cache
        start();
        // A reinstall brings back the shipped msec of 60 and sets Reset to "No".
        EXPECT_EQ(IniClass::Lesen("", "MIDI", "msec"), c.reinstalls ? "60" : "99") << c.reset;
        EXPECT_EQ(IniClass::Lesen("", "Allgemein", "Reset"), c.reinstalls ? "No" : c.reset) << c.reset;

        // After a reinstall "Reset" reads "No" again, so the start after it keeps the settings.
        IniClass::Schreiben("", "MIDI", "msec", "42");
        IniModulInit();
        start();
        EXPECT_EQ(IniClass::Lesen("", "MIDI", "msec"), "42") << c.reset;
    }
}

TEST_F(InstallationTest, ResetSeenInTheSameRunDropsTheCachedSettings) {
    start();
    IniClass::Schreiben("", "Allgemein", "Reset", "yes");
    IniClass::Schreiben("", "MIDI", "msec", "99");
    // The reinstall must also drop the cached settings, or the 99 written in this run would still
    // be read.
    KopiereAppDateien();  // the cached settings must not survive the reinstall
    EXPECT_EQ(IniClass::Lesen("", "MIDI", "msec"), "60");
    EXPECT_EQ(IniClass::Lesen("", "Allgemein", "Reset"), "No");
}

const std::string kBom = "\xEF\xBB\xBF";

// The list's quirks: the blank line and Missing.png, which is not shipped, are skipped. Only the
// upper-case "DOC=" prefix counts, so "doc=styles.css" is looked up as a name, is not found, and
// installs nothing. "Styles.CSS" finds the entry "styles.css", so archive lookup ignores letter
// case while the target keeps the list's spelling.
TEST_F(InstallationTest, InstallListLinesGoToTheirFolders) {
    ASSERT_TRUE(platform::registerArchiveBytes(fixture::makeZip({
        {"Setup.Lst", "VellumoreGrande.Ini\r\n\r\nMissing.png\r\nDOC=Lesson.RHL\r\nStyles.CSS\r\ndoc=styles.css\r\n"},
        {"VellumoreGrande.Ini", "[Allgemein]\r\nReset=No\r\n"},
        {"Lesson.RHL", "[General]\r\n"},
        {"styles.css", "body{}"},
    })));
    CreateUserFolders();
    fixture::writeBytes(UserPfad + "Lesson.RHL", "the user's old copy");
    // The DOC= line replaces the user's own copy of Lesson.RHL.
    KopiereAppDateien();

    EXPECT_EQ(sortedFolder(DatenPfad), (std::vector<std::string>{"Styles.CSS", "VellumoreGrande.Ini"}));
    EXPECT_EQ(sortedFolder(UserPfad), (std::vector<std::string>{"Lesson.RHL", "Takte"}));
    EXPECT_EQ(fixture::readBytes(UserPfad + "Lesson.RHL"), "[General]\r\n");
    EXPECT_EQ(fixture::readBytes(DatenPfad + "Styles.CSS"), "body{}");
}

TEST_F(InstallationTest, ShippedLessonsReplaceTheUsersCopiesAtEveryStart) {
    ASSERT_TRUE(platform::registerArchiveBytes(fixture::makeZip({
        {"UebungsListe.Lst", kBom + "01 Viertel Halbe Ganze 4-4 .RHL\r\n02 Achtel.RHL\r\n\r\n03 Missing.RHL\r\n"},
        {"01 Viertel Halbe Ganze 4-4 .RHL", "[General]\r\nshipped 1\r\n"},
        {"02 achtel.rhl", "[General]\r\nshipped 2\r\n"},
    })));
    CreateUserFolders();
    fixture::writeBytes(UserPfad + "01 Viertel Halbe Ganze 4-4 .RHL", "saved by the user");
    fixture::writeBytes(UserPfad + "Mine.RHL", "the user's own lesson");

    // A file written anew is another file (the safe write renames a new one over it).
    auto datei = [](const std::string& pfad) {
        struct stat st {};
        return ::stat(pfad.c_str(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    ino_t ersteLektion = 0;
    // Two starts. Each copies the lessons again, overwriting changes the user made, while Mine.RHL
    // stays. "02 Achtel.RHL" finds the entry "02 achtel.rhl" and keeps the list's spelling; 03 is
    // skipped because it is not shipped.
    for (int start = 0; start < 2; ++start) {
        KopiereUebungen();
        EXPECT_EQ(sortedFolder(UserPfad), (std::vector<std::string>{"01 Viertel Halbe Ganze 4-4 .RHL",
                                                                    "02 Achtel.RHL", "Mine.RHL", "Takte"}));
        EXPECT_EQ(fixture::readBytes(UserPfad + "01 Viertel Halbe Ganze 4-4 .RHL"), "[General]\r\nshipped 1\r\n");
        EXPECT_EQ(fixture::readBytes(UserPfad + "02 Achtel.RHL"), "[General]\r\nshipped 2\r\n");
        EXPECT_EQ(fixture::readBytes(UserPfad + "Mine.RHL"), "the user's own lesson");
        if (start == 1) {
            // On the second start lesson 01 already held the shipped bytes, so its inode must
            // match the one recorded after the first start.
            EXPECT_EQ(datei(UserPfad + "01 Viertel Halbe Ganze 4-4 .RHL"), ersteLektion)
                << "it held the shipped lesson: not written again";
        }
        ersteLektion = datei(UserPfad + "01 Viertel Halbe Ganze 4-4 .RHL");
        // Lesson 02 is changed after each start so that the next start has to replace it.
        fixture::writeBytes(UserPfad + "02 Achtel.RHL", "changed by the user");
    }
}

TEST_F(InstallationTest, ShippedLessonListStartsWithAByteOrderMark) {
    std::string bytes = archiveEntry("UebungsListe.Lst");
    // An empty read is taken to mean the archive has no list, and the test is skipped.
    if (bytes.empty()) GTEST_SKIP() << "no lesson list in the archive yet";
    EXPECT_EQ(bytes.compare(0, 3, kBom), 0);
}

TEST_F(InstallationTest, MissingLessonListCopiesNothing) {
    ASSERT_TRUE(platform::registerArchiveBytes(fixture::makeZip({{"Other.txt", "x"}})));
    CreateUserFolders();
    KopiereUebungen();
    // Without a lesson list KopiereUebungen copies nothing and does not end the program; only
    // CreateUserFolders' Takte is there.
    EXPECT_EQ(sortedFolder(UserPfad), std::vector<std::string>{"Takte"});
}

TEST_F(InstallationTest, MissingInstallListIsARuntimeError) {
    ASSERT_TRUE(platform::registerArchiveBytes(fixture::makeZip({{"UebungsListe.Lst", "x\r\n"}})));
    CreateUserFolders();
    // Without Setup.Lst, KopiereAppDateien ends with code 255 and exactly this message.
    EXPECT_EXIT(KopiereAppDateien(), ::testing::ExitedWithCode(255), "^KOPIERE APP DATEIEN: kein stream$");
}

// The program file's name decides both the data folder and the settings file's name.
TEST_F(InstallationTest, ProgramFileUnderAnotherName) {
    platform::overrideProgramPath("/usr/local/bin/Rhythmus");
    start();
    EXPECT_EQ(DatenPfad, home(".local/share/Corvantis/Rhythmus/"));
    EXPECT_EQ(IniClass::SettingsPfad(), DatenPfad + "Rhythmus.Ini");
    // The shipped settings are installed under the title's name, which is not this program's
    // settings file: every setting reads as empty or 0.
    EXPECT_EQ(fixture::readBytes(DatenPfad + "VellumoreGrande.Ini"), archiveEntry("VellumoreGrande.Ini"));
    // The shipped settings keep their own name, so "Rhythmus.Ini" does not exist after
    // installation.
    EXPECT_FALSE(fs::exists(DatenPfad + "Rhythmus.Ini"));
    EXPECT_EQ(IniClass::Lesen("", "Allgemein", "WeiterNach"), "");
    EXPECT_EQ(IniClass::Value("", "Allgemein", "Sprache"), 0);

    // The installed copy marks the folder as installed, so the next start keeps what is there.
    fixture::writeBytes(DatenPfad + "VellumoreGrande.Ini", "[Allgemein]\nReset=No\nchanged=1\n");
    // This write creates Rhythmus.Ini. On the next start the existing VellumoreGrande.Ini, with
    // Reset=No, counts as already installed, so neither file is replaced.
    IniClass::Schreiben("", "Allgemein", "Sprache", "2");
    IniModulInit();
    start();
    EXPECT_EQ(fixture::readBytes(DatenPfad + "VellumoreGrande.Ini"), "[Allgemein]\nReset=No\nchanged=1\n");
    EXPECT_EQ(IniClass::Value("", "Allgemein", "Sprache"), 2);
}

}  // namespace
