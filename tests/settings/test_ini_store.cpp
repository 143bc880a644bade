// The ini store: how files are read into lines, how they are saved, and the cache.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/files/files.h"
#include "settings/settings_hooks.h"
#include "platform/files/safe_file.h"
#include "settings_fixture.h"

namespace {

using IniStoreTest = SettingsTest;

// Each case writes its own file and reads one key through IniClass::Lesen. An expected "" covers
// both a missing key and an empty value, because only the returned text is compared. The cases pin
// these rules: section and key names match in exact letter case; every bracket on a line that
// holds one is stripped, so "[a]b[c]" names section "abc"; a value stops at a second "="; carriage
// returns are removed wherever they stand; UTF-16LE and one-byte-per-character text come back as
// UTF-8, e.g. byte E4 becomes C3 A4.
TEST_F(IniStoreTest, ReadRules) {
    const struct {
        const char* what;
        std::string file;
        const char* sektion;
        const char* key;
        const char* value;
    } cases[] = {
        {"plain key", "[MIDI]\nMidiKanal=1\n", "MIDI", "MidiKanal", "1"},
        {"key in another letter case", "[MIDI]\nMidiKanal=1\n", "MIDI", "midikanal", ""},
        {"section in another letter case", "[MIDI]\nMidiKanal=1\n", "midi", "MidiKanal", ""},
        {"inner blanks of a section name stay", "[ MIDI ]\nMidiKanal=1\n", "MIDI", "MidiKanal", ""},
        {"...and are part of its name", "[ MIDI ]\nMidiKanal=1\n", " MIDI ", "MidiKanal", "1"},
        {"blanks and controls around a section line go", " \t[MIDI]\t \nMidiKanal=1\n", "MIDI", "MidiKanal", "1"},
        {"every bracket is removed", "[a]b[c]\nk=v\n", "abc", "k", "v"},
        {"value ends at a second =", "[G]\nTitel=a=b\n", "G", "Titel", "a"},
        {"empty value", "[G]\nTitel=\n", "G", "Titel", ""},
        {"key and value are not trimmed", "[G]\n Titel = a \n", "G", " Titel ", " a "},
        {"a line with [ is a section line", "[G]\nName=Lektion [2]\nx=1\n", "Name=Lektion 2", "x", "1"},
        {"...and no key line", "[G]\nName=Lektion [2]\n", "G", "Name", ""},
        {"keys before the first section", "a=1\n[S]\nb=2\n", "", "a", "1"},
        {"first of two equal keys", "[S]\nk=1\nk=2\n", "S", "k", "1"},
        {"second part of a section", "[A]\nx=1\n[B]\ny=2\n[A]\nz=3\n", "A", "z", "3"},
        {"carriage returns dropped", "[S]\r\nk=v\r\n", "S", "k", "v"},
        {"carriage return inside a line dropped", "[S]\nk=a\rb\n", "S", "k", "ab"},
        {"...inside and at its end", "[S]\r\nk=a\r\rb\r\n", "S", "k", "ab"},
        {"...as a line of its own", "[S]\r\n\r\nk=v\r\n", "S", "k", "v"},
        {"...as the file's last byte", "[S]\nk=v\r", "S", "k", "v"},
        {"...before the file's last line end", "[S]\nk=\r\n", "S", "k", ""},
        {"lines without = dropped", "[S]\ncomment\n\nk=v", "S", "k", "v"},
        {"missing key", "[S]\nk=v\n", "S", "other", ""},
        {"UTF-8 with byte-order mark", "\xEF\xBB\xBF[S]\nk=\xC3\xA4\n", "S", "k", "\xC3\xA4"},
        {"UTF-16LE with byte-order mark", std::string("\xFF\xFE[\0S\0]\0\n\0k\0=\0\xE4\0", 16), "S", "k", "\xC3\xA4"},
        {"one byte per character", "[S]\nk=K\xE4se\n", "S", "k", "K\xC3\xA4se"},
        {"valid UTF-8 without mark", "[S]\nk=\xC4\x8D\n", "S", "k", "\xC4\x8D"},
    };
    // Every case gets a new file name (read0.ini, read1.ini, ...) because the store caches by
    // path. A reused name would return the lines cached for the first case, as
    // CachedFilesAreReadOnceUntilDropped shows.
    int n = 0;
    for (const auto& c : cases) {
        std::string path = home("read" + std::to_string(n++) + ".ini");
        fixture::writeBytes(path, c.file);
        EXPECT_EQ(IniClass::Lesen(path, c.sektion, c.key), c.value) << c.what;
    }
}

// A save rebuilds the whole file from the parsed lines rather than patching it. That is why line
// ends become LF only, the byte-order mark, blank lines and comments vanish, keys before the first
// section go under "[]", and split sections are joined where the first part stood. Values are
// written one byte per character from the low eight bits: "ä€" (C3 A4 E2 82 AC) is U+00E4 and
// U+20AC, so it is saved as E4 AC.
TEST_F(IniStoreTest, SaveRules) {
    const struct {
        const char* what;
        std::string file;
        const char* sektion;
        const char* key;
        const char* value;
        std::string saved;
    } cases[] = {
        {"changes the value in place", "[A]\nx=1\ny=2\n", "A", "x", "9", "[A]\nx=9\ny=2\n"},
        {"new key after the section's other keys", "[A]\nx=1\n[B]\ny=2\n", "A", "n", "9", "[A]\nx=1\nn=9\n[B]\ny=2\n"},
        {"new section at the end", "[A]\nx=1\n", "C", "k", "v", "[A]\nx=1\n[C]\nk=v\n"},
        {"text after a second = is lost", "[G]\nTitel=a=b\n", "G", "X", "1", "[G]\nTitel=a\nX=1\n"},
        {"keys before the first section go under []", "a=1\n[S]\nb=2\n", "S", "b", "3", "[]\na=1\n[S]\nb=3\n"},
        {"two parts of a section are joined", "[A]\nx=1\n[B]\ny=2\n[A]\nz=3\n", "B", "y", "5",
         "[A]\nx=1\nz=3\n[B]\ny=5\n"},
        {"section without keys disappears", "[A]\n[B]\ny=2\n", "B", "y", "3", "[B]\ny=3\n"},
        {"first of two equal keys changes, both stay", "[A]\nk=1\nk=2\n", "A", "k", "9", "[A]\nk=9\nk=2\n"},
        {"carriage returns, blanks and comments disappear", "[A]\r\n\r\n;note\r\nk=1\r\n", "A", "j", "2",
         "[A]\nk=1\nj=2\n"},
        {"one byte per character, low eight bits", "", "A", "k", "\xC3\xA4\xE2\x82\xAC", "[A]\nk=\xE4\xAC\n"},
        {"written without byte-order mark", "\xEF\xBB\xBF[A]\nk=\xC3\xA4\n", "A", "j", "1", "[A]\nk=\xE4\nj=1\n"},
        {"section line with = keeps its name", "[G]\nName=Lektion [2]\nx=1\n", "G", "k", "v",
         "[Name=Lektion 2]\nx=1\n[G]\nk=v\n"},
    };
    // A new name per case for the same cache reason as in ReadRules.
    int n = 0;
    for (const auto& c : cases) {
        std::string path = home("save" + std::to_string(n++) + ".ini");
        // An empty text means no file is written beforehand, so Schreiben must create it; the "one
        // byte per character" case starts that way.
        if (!c.file.empty()) fixture::writeBytes(path, c.file);
        IniClass::Schreiben(path, c.sektion, c.key, c.value);
        EXPECT_EQ(fixture::readBytes(path), c.saved) << c.what;
    }
}

// Leading blanks are skipped (" 75" gives 75) and "$" marks hex ($1F gives 31). A number stops at
// the first non-digit ("-3x" gives -3), and no digits gives 0. A missing key or file also gives 0,
// so 0 cannot tell an absent value from a stored zero.
TEST_F(IniStoreTest, ValueReadsTheTextAsAnInteger) {
    std::string path = home("values.ini");
    fixture::writeBytes(path, "[S]\na= 75\nb=$1F\nc=-3x\nd=abc\n");
    EXPECT_EQ(IniClass::Value(path, "S", "a"), 75);
    EXPECT_EQ(IniClass::Value(path, "S", "b"), 31);
    EXPECT_EQ(IniClass::Value(path, "S", "c"), -3);
    EXPECT_EQ(IniClass::Value(path, "S", "d"), 0);
    EXPECT_EQ(IniClass::Value(path, "S", "missing"), 0);
    EXPECT_EQ(IniClass::Value(home("missing.ini"), "S", "a"), 0);
}

// The first Lesen of a missing file caches an entry with no lines. A file created afterwards stays
// unseen until UpdateIniFile drops exactly that path, as the reads before and after it show.
TEST_F(IniStoreTest, CachedFilesAreReadOnceUntilDropped) {
    std::string path = home("lesson.rhl");
    EXPECT_EQ(IniClass::Lesen(path, "General", "Titel"), "");  // missing: cached without lines
    fixture::writeBytes(path, "[General]\nTitel=Eins\n");
    EXPECT_EQ(IniClass::Lesen(path, "General", "Titel"), "");
    IniClass::UpdateIniFile(path);
    EXPECT_EQ(IniClass::Lesen(path, "General", "Titel"), "Eins");

    fixture::writeBytes(path, "[General]\nTitel=Zwei\n");
    EXPECT_EQ(IniClass::Lesen(path, "General", "Titel"), "Eins");
    // UpdateIniFile compares the whole name, so "lesson.rhlx" does not drop "lesson.rhl".
    IniClass::UpdateIniFile(path + "x");  // other names drop nothing
    EXPECT_EQ(IniClass::Lesen(path, "General", "Titel"), "Eins");
    IniClass::UpdateIniFile(path);
    EXPECT_EQ(IniClass::Lesen(path, "General", "Titel"), "Zwei");

    // Names are compared exactly: another spelling is another cache entry.
    size_t before = IniClass::Liste.size();
    // Only the letter case differs, yet the exact comparison adds a second cache entry.
    IniClass::Lesen(home("LESSON.RHL"), "General", "Titel");
    EXPECT_EQ(IniClass::Liste.size(), before + 1);
}

// The settings path is built from HOME, ".local/share/Corvantis", the program file's name that the
// fixture sets, and that name again with ".Ini". An empty file name passed to the store resolves
// to this path.
TEST_F(IniStoreTest, EmptyNameIsTheSettingsFileInTheDataFolder) {
    const std::string settings = home(".local/share/Corvantis/VellumoreGrande/VellumoreGrande.Ini");
    EXPECT_EQ(IniClass::SettingsPfad(), settings);
    // The folder must exist first, because Schreiben ends the program when it cannot create the
    // file (see the next test).
    ASSERT_TRUE(platform::createFolder(home(".local/share/Corvantis/VellumoreGrande")));

    IniClass::Schreiben("", "Allgemein", "Sprache", "2");
    EXPECT_EQ(fixture::readBytes(settings), "[Allgemein]\nSprache=2\n");
    EXPECT_EQ(IniClass::Lesen(settings, "Allgemein", "Sprache"), "2");
    // The empty name is resolved to the full path before the cache lookup, so both spellings reach
    // the same lines.
    EXPECT_EQ(IniClass::Liste.size(), 1u);  // the empty name and the full path share one entry

    // A settings file copied over the old one is seen only after dropping the cached copy.
    fixture::writeBytes(settings, "[Allgemein]\r\nSprache=0\r\n");
    // The cached 2 is still returned even though the disk now holds 0.
    EXPECT_EQ(IniClass::Value("", "Allgemein", "Sprache"), 2);
    IniClass::UpdateIniFile("");
    EXPECT_EQ(IniClass::Value("", "Allgemein", "Sprache"), 0);
    EXPECT_TRUE(IniClass::Liste.size() == 1u);
}

// By default a failed write ends the process with code 255 and prints a message on standard error
// naming the file. For the settings file the regex is anchored, so that message is the whole
// output.
TEST_F(IniStoreTest, FileThatCannotBeWrittenEndsTheProgramNamingIt) {
    // No data folder yet: the settings file cannot be created.
    EXPECT_EXIT(IniClass::Schreiben("", "Allgemein", "LastStart", "now"), ::testing::ExitedWithCode(255),
                "^Cannot write the file \".*/Corvantis/VellumoreGrande/VellumoreGrande.Ini\"$");
    EXPECT_EXIT(IniClass::Schreiben(home("missing/folder/Search.RHLA"), "General", "k", "v"),
                ::testing::ExitedWithCode(255), "missing/folder/Search.RHLA");
    // Root bypasses the permission bits, so the write would succeed and no exit would follow.
    if (geteuid() != 0) {  // root may write read-only files
        std::string path = home("readonly.ini");
        fixture::writeBytes(path, "[A]\nk=1\n");
        std::filesystem::permissions(path, std::filesystem::perms::owner_read);
        EXPECT_EXIT(IniClass::Schreiben(path, "A", "k", "2"), ::testing::ExitedWithCode(255), "readonly.ini");
    }
}

// While the program runs a file that cannot be written keeps its lines in memory: the hook
// learns which file, reads see the new value, and the next write stores every change.
TEST_F(IniStoreTest, AFailedWriteWhileRunningKeepsTheLinesForTheNextOne) {
    // In BleibtImSpeicher mode a failed write leaves the program running. It keeps the changed
    // lines in the cache and calls the DateiNichtGeschrieben hook with the path and false.
    const std::string path = home("Last5.rhla");
    fixture::writeBytes(path, "[Step 1]\nTakt=a.tkt\n");
    std::vector<std::pair<std::string, bool>> told;
    DateiNichtGeschrieben.install([&](const std::string& pfad, bool endet) { told.emplace_back(pfad, endet); });
    SetzeSchreibFehlerFolge(SchreibFehler::BleibtImSpeicher);

    // Called without a folder, and 0 leaves no bytes of room, matching the "disk full" case of the
    // safe-write tests.
    platform::simulateFullDisk(0);
    IniClass::Schreiben(path, "Step 1", "Takt", "b.tkt");
    IniClass::Schreiben(path, "Step 2", "Takt", "c.tkt");
    platform::clearSimulatedWriteFaults();
    EXPECT_EQ(told, (std::vector<std::pair<std::string, bool>>{{path, false}, {path, false}}));
    EXPECT_EQ(IniClass::Lesen(path, "Step 1", "Takt"), "b.tkt");
    // The disk still holds the old text, while the read at 477 already sees b.tkt from the cached
    // lines.
    EXPECT_EQ(fixture::readBytes(path), "[Step 1]\nTakt=a.tkt\n");

    IniClass::Schreiben(path, "Step 3", "Takt", "d.tkt");
    // One successful write stores all three changes, because the whole file is rebuilt from the
    // cached lines.
    EXPECT_EQ(fixture::readBytes(path), "[Step 1]\nTakt=b.tkt\n[Step 2]\nTakt=c.tkt\n[Step 3]\nTakt=d.tkt\n");
    // Uninstalled so the hook does not outlive this test.
    DateiNichtGeschrieben.remove();
}

// A file far larger than any ini file of ours reads as one that cannot be read.
TEST_F(IniStoreTest, AFileFarTooLargeReadsAsEmpty) {
    // "[S]\nk=v\n" is 8 bytes, padded with newlines to exactly IniDateiHoechstens bytes. That size
    // is still read, and the blank lines are dropped. One byte more and the file reads as empty.
    const std::string path = home("huge.ini");
    std::string text = "[S]\nk=v\n";
    fixture::writeBytes(path, text + std::string(IniDateiHoechstens - text.size(), '\n'));
    EXPECT_EQ(IniClass::Lesen(path, "S", "k"), "v");
    fixture::writeBytes(path, text + std::string(IniDateiHoechstens - text.size() + 1, '\n'));
    // The first read cached the file, so the cache entry must be dropped before the bigger file is
    // seen.
    IniClass::UpdateIniFile(path);
    EXPECT_EQ(IniClass::Lesen(path, "S", "k"), "");
}

}  // namespace
