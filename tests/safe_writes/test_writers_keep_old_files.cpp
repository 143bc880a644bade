// Every file the program writes, written on a full disk or into a folder that refuses the final
// rename: the old file stays byte for byte, no temporary file is left, and the user is told where
// they look (the status line, or a message box before the program ends), never that it was saved.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/pages/html_pages.h"
#include "app/startup/startup.h"
#include "bars/action_io.h"
#include "bars/drum_pattern.h"
#include "bars/save_typ.h"
#include "notation/bar_fixture.h"
#include "pages/pages_fixture.h"
#include "platform/files/files.h"
#include "platform/gadgets/message_box.h"
#include "platform/files/safe_file.h"
#include "settings/folders.h"

namespace fs = std::filesystem;

namespace {

const std::string Alt = "[General]\r\nthe user's old file, which must survive\r\n";

// A full disk, a full disk with a little room left, and a folder that refuses the rename; each
// for the folder given, so that other files on other disks are written.
struct Fehler {
    const char* name;
    std::function<void(const std::string& ordner)> setzen;
};
const Fehler fehlerArten[] = {
    {"disk full", [](const std::string& o) { platform::simulateFullDisk(0, o); }},
    {"disk full after 20 bytes", [](const std::string& o) { platform::simulateFullDisk(20, o); }},
    {"rename refused", [](const std::string& o) { platform::simulateRefusedRename(true, o); }},
};

class Schreiber : public seiten::MitOrdnern {
protected:
    void SetUp() override {
        testhilfe::grundzustand();
        seiten::MitOrdnern::SetUp();
        Arrange(TaktPfad) = UserPfad + "Takte/";
        fs::create_directories(TaktPfad);
        Arrange(SaveTyp::AktZeile) = 0;
        for (const char* z : {"Format=zq-tb-v01", "Metrum=4|0|4", "Raster=24|61|0", "Gewicht=16|0|0|0",
                              "Note=0|1|96|1|0|1"})
            Arrange(SaveTyp::Zeile[Arrange(SaveTyp::AktZeile)++]) = z;
        Arrange(SaveTyp::LektionListe) = {LektionTyp{"Takt2361.tkt", 80, 90, 0, 0, "", 0, 0, 1}};
        Arrange(Bars.DrumListe) = {DrumEventTyp{36, 105, 0}};
        ZeigeStatus("");
    }
    void TearDown() override {
        platform::clearSimulatedWriteFaults();
        platform::setMessageBoxHook({});
        MeldungenEntfernen();
        seiten::MitOrdnern::TearDown();
    }

    // The old file is there as it was (when there was one) and no temporary file lies beside it.
    void altUnversehrt(const std::string& pfad, bool hatteAlt) {
        if (hatteAlt)
            EXPECT_EQ(fixture::readBytes(pfad), Alt) << pfad;
        else
            EXPECT_FALSE(fs::exists(pfad)) << pfad;
        for (const auto& eintrag : fs::directory_iterator(fs::path(pfad).parent_path()))
            EXPECT_NE(eintrag.path().filename().string().substr(0, 1), ".") << "left behind: " << eintrag.path();
    }
};

// Writers that report in the status line: the action, the file it writes, the status it shows.
struct StatusSchreiber {
    const char* name;
    std::function<std::string()> pfad;
    std::function<void(const std::string& pfad)> schreiben;
    std::function<std::string(const std::string& pfad)> meldung;
};

std::string nichtGespeichert(const std::string& pfad) { return "'" + pfad + "' wurde nicht gespeichert!"; }

TEST_F(Schreiber, EveryWriterKeepsTheOldFileAndSaysItWasNotSaved) {
    const StatusSchreiber schreiber[] = {
        {"bar file", [] { return TaktPfad + "Takt236301.tkt"; },
         [](const std::string& p) {
             std::string akt;
             SaveTyp::SaveTaktKlarText(akt, [&](const std::string&) { return p; });
         },
         nichtGespeichert},
        {"bar file under the next free number", [] { return TaktPfad + "Takt236301.tkt"; },
         [](const std::string&) {
             // The shipped settings start the numbers at 301; the file is in the way only on disk.
             std::string akt;
             SaveTyp::SaveTaktKlarText(akt, [](const std::string&) { return std::string("AUTO.TKT"); });
         },
         nichtGespeichert},
        {"drum pattern", [] { return DatenPfad + "Rock.drm"; },
         [](const std::string& p) {
             std::string akt;
             SaveDrumPatternAction(akt, [&](const std::string&) { return p; });
         },
         nichtGespeichert},
        {"lesson", [] { return UserPfad + "Meine.RHL"; }, [](const std::string& p) { SaveTyp::SaveLektionII(p); },
         [](const std::string& p) { return "Übung '" + p + "' wurde nicht gespeichert!"; }},
        // The bar is saved into its own folder; both lists of recent bars keep their old files,
        // and the status line names each after the bar's message.
        {"lists of recent bars", [] { return DatenPfad + "New.RHLA"; },
         [](const std::string&) {
             fixture::writeBytes(DatenPfad + "Last5.RHLA", Alt);
             std::string akt;
             SaveTyp::SaveTaktKlarText(akt, [](const std::string&) { return TaktPfad + "Takt2361.tkt"; });
             EXPECT_EQ(fixture::readBytes(DatenPfad + "Last5.RHLA"), Alt);
         },
         [](const std::string& p) {
             return "'" + TaktPfad + "Takt2361.tkt' gespeichert! " + nichtGespeichert(p) + " " +
                    nichtGespeichert(DatenPfad + "Last5.RHLA");
         }},
        {"lesson page", [] { return DatenPfad + "Lektion.html"; },
         [](const std::string&) { EXPECT_FALSE(WriteLektionHtml("DemoLektion_I.RHL", 1)); }, nichtGespeichert},
        {"result page", [] { return DatenPfad + "Bewertung.html"; },
         [](const std::string&) { EXPECT_FALSE(WriteBewertungHtml()); }, nichtGespeichert},
        {"information page", [] { return DatenPfad + "info.html"; },
         [](const std::string&) { EXPECT_EQ(CopyLanguageHtml("info.html"), 0); }, nichtGespeichert},
    };
    for (const StatusSchreiber& s : schreiber) {
        for (const Fehler& f : fehlerArten) {
            SCOPED_TRACE(std::string(s.name) + ", " + f.name);
            const std::string pfad = s.pfad();
            // The next free number is free on disk: that save makes a new file.
            const bool neu = std::string(s.name).find("free number") != std::string::npos;
            if (neu) {
                fs::remove(pfad);
                IniClass::Schreiben("", "Takte", "LastFreeFileNumber", "301");
            } else {
                fixture::writeBytes(pfad, Alt);
            }
            f.setzen(fs::path(pfad).parent_path().string());
            s.schreiben(pfad);
            platform::clearSimulatedWriteFaults();
            EXPECT_EQ(LetzterStatus(), s.meldung(pfad));
            altUnversehrt(pfad, !neu);
        }
    }
}

// The shipped lessons copied at every start: a copy that fails keeps the user folder's file and
// start-up goes on, as a missing entry does.
TEST_F(Schreiber, ShippedLessonsThatCannotBeCopiedKeepTheFilesThere) {
    const std::string lektion = UserPfad + "01 Viertel Halbe Ganze 4-4 .RHL";
    for (const Fehler& f : fehlerArten) {
        SCOPED_TRACE(f.name);
        fixture::writeBytes(lektion, Alt);
        f.setzen(UserPfad);
        KopiereUebungen();
        platform::clearSimulatedWriteFaults();
        altUnversehrt(lektion, true);
    }
    KopiereUebungen();
    EXPECT_NE(fixture::readBytes(lektion), Alt);
}

// During start-up the settings file ends the program when it cannot be written: a message box
// names the file first, and the file on disk stays as it was.
TEST_F(Schreiber, SettingsEndTheProgramAfterAMessageBoxNamingTheFile) {
    struct Fall {
        const char* name;
        std::string pfad;
        std::function<void()> schreiben;
    };
    const std::string settings = IniClass::SettingsPfad();
    const Fall faelle[] = {
        {"settings at start-up", settings, [] { InstallAndStampStart(); }},
        {"a setting", settings, [] { IniClass::Schreiben("", "MIDI", "msec", "70"); }},
    };
    // The box's text goes to standard error, where the death test can see it.
    auto box = [] {
        MeldungenEntfernen();  // those of the case before
        MeldungenEinrichten();
        platform::setMessageBoxHook([](const std::string& text) { std::fprintf(stderr, "[box] %s\n", text.c_str()); });
    };
    for (const Fall& fall : faelle) {
        for (const Fehler& f : fehlerArten) {
            SCOPED_TRACE(std::string(fall.name) + ", " + f.name);
            // A settings file that does not ask for a reset, and the installed marker (the title's
            // settings file, which this test program's name does not give), so start-up installs
            // nothing.
            fixture::writeBytes(settings, Alt + "[Allgemein]\r\nReset=No\r\n");
            fixture::writeBytes(DatenPfad + "VellumoreGrande.Ini", "[Allgemein]\r\nReset=No\r\n");
            if (fall.pfad != settings) fixture::writeBytes(fall.pfad, Alt);
            const std::string vorher = fixture::readBytes(fall.pfad);
            IniModulInit();
            EXPECT_EXIT(
                {
                    box();
                    f.setzen("");
                    fall.schreiben();
                },
                ::testing::ExitedWithCode(255),
                "\\[box\\] The file '" + fall.pfad + "' cannot be written\\. The program ends\\.\n"
                "(.|\n)*Cannot write the file \"" + fall.pfad + "\"$");
            EXPECT_EQ(fixture::readBytes(fall.pfad), vorher);
        }
    }
}

}  // namespace

namespace {

// A bar saved under a name as long as the file system takes (250 bytes of Czech letters, 255 of
// plain ones), through the requester's save: the temporary file's name is not what fails.
TEST_F(Schreiber, BarsWithTheLongestNamesTheFileSystemTakesAreSaved) {
    std::string czech;
    for (int i = 0; i < 123; ++i) czech += "\u010D";
    for (const std::string& name : {czech + ".tkt", std::string(251, 'T') + ".tkt"}) {
        const std::string pfad = TaktPfad + name;
        std::string akt;
        SaveTyp::SaveTaktKlarText(akt, [&](const std::string&) { return pfad; });
        EXPECT_EQ(LetzterStatus(), "'" + pfad + "' gespeichert!");
        EXPECT_EQ(fixture::readBytes(pfad).substr(0, 18), "Format=zq-tb-v01\r\n");
        ASSERT_EQ(SaveTyp::LoadTaktFromKlartext(pfad), 1);
        EXPECT_EQ(SaveTyp::Zeile[4], "Note=0|1|96|1|0|1");
    }
}

// A full disk where the settings live while the program runs: the bar is saved where there is
// room, the program goes on, the user learns which file could not be written, and the next bar
// saved under the next free number does not overwrite this one.
TEST_F(Schreiber, AFullDiskForTheSettingsDuringARunEndsNothingAndLosesNoBar) {
    std::vector<std::string> boxen;
    MeldungenEinrichten();
    platform::setMessageBoxHook([&](const std::string& text) { boxen.push_back(text); });
    IniClass::Schreiben("", "Takte", "LastFreeFileNumber", "301");
    StartUpDone();
    platform::simulateFullDisk(0, DatenPfad);

    // The lists of recent bars live beside the settings: the status line names them as not saved.
    const auto gespeichertOhneListen = [](const std::string& takt) {
        return "'" + TaktPfad + takt + "' gespeichert! '" + DatenPfad + "New.RHLA' wurde nicht gespeichert! '" +
               DatenPfad + "Last5.RHLA' wurde nicht gespeichert!";
    };
    std::string akt;
    SaveTyp::SaveTaktKlarText(akt, [](const std::string&) { return std::string("AUTO.TKT"); });
    EXPECT_EQ(LetzterStatus(), gespeichertOhneListen("Takt236301.tkt"));
    ASSERT_FALSE(boxen.empty());
    EXPECT_EQ(boxen[0], "The file '" + IniClass::SettingsPfad() +
                            "' cannot be written. The change is kept in the program and written again with the next "
                            "save.");

    Arrange(SaveTyp::Zeile[4]) = "Note=0|1|48|1|0|1";
    akt.clear();
    SaveTyp::SaveTaktKlarText(akt, [](const std::string&) { return std::string("AUTO.TKT"); });
    EXPECT_EQ(LetzterStatus(), gespeichertOhneListen("Takt236302.tkt"));
    EXPECT_NE(fixture::readBytes(TaktPfad + "Takt236301.tkt"), fixture::readBytes(TaktPfad + "Takt236302.tkt"));

    // Room again: the next write stores what was kept.
    platform::clearSimulatedWriteFaults();
    IniClass::Schreiben("", "MIDI", "msec", "60");
    IniModulInit();
    EXPECT_EQ(IniClass::Value("", "Takte", "LastFreeFileNumber"), 303);
}

}  // namespace
