// Start-up's files: the time of the start is written and the settings file is left in the
// store's own format; an archive without its install list ends the program.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "app/load_graphics.h"
#include "app/startup.h"
#include "platform/localization.h"
#include "platform/archive_entries.h"
#include "platform/zip_fixture.h"
#include "settings/settings_fixture.h"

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
    std::string settingsFile() const { return home(".local/share/Corvantis/VellumoreGrande/VellumoreGrande.Ini"); }
};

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
