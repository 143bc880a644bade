// The shipped lessons and list lessons, read by the lesson reader and the ini store as the
// program reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "bars/bar_file.h"
#include "bars/drum_pattern.h"
#include "bars/lessons.h"
#include "content/bar_rules.h"
#include "content/content_fixture.h"
#include "settings/ini_store.h"

namespace {

const std::vector<std::string> demoLektionen = {"DemoLektion_I.RHL", "DemoLektion_II.RHL"};
const std::vector<std::string> listenLektionen = {"New.rhla", "Last5.rhla", "Search.rhla"};
const char* const sprachSchluessel[] = {"Name_EN", "Name_DE", "Name_CZ",
                                        "Beschreib_EN", "Beschreib_DE", "Beschreib_CZ"};

std::vector<std::string> alleLektionen() {
    std::vector<std::string> out = inhalt::listenNamen("UebungsListe.Lst");
    out.insert(out.end(), demoLektionen.begin(), demoLektionen.end());
    out.insert(out.end(), listenLektionen.begin(), listenLektionen.end());
    return out;
}

bool istListenLektion(const std::string& name) {
    return std::find(listenLektionen.begin(), listenLektionen.end(), name) != listenLektionen.end();
}

std::string lies(const std::string& lektion, const std::string& sektion, const std::string& key) {
    return IniClass::Lesen(ArchivPfad + lektion, sektion, key);
}

// The text after "key=" on the key's own line of the file, as stored.
std::string roherWert(const std::string& lektion, const std::string& key) {
    for (const std::string& z : inhalt::zeilenVon(inhalt::eintrag(lektion)))
        if (z.compare(0, key.size() + 1, key + "=") == 0) return z.substr(key.size() + 1);
    return "<missing>";
}

// Code points of a UTF-8 text (the texts here are known to be valid UTF-8).
std::vector<unsigned> zeichen(const std::string& s) {
    std::vector<unsigned> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        unsigned cp = n == 1 ? c : c & (0xFF >> (n + 1));
        for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

// The pattern that a step without a drum name gets in a bar of this metre.
std::string standardMuster() {
    if (ZeitBasis.Nenner != 4) return "";
    if (ZeitBasis.Zaehler == 2 || ZeitBasis.Zaehler == 8) return "4beat.drm";
    if (ZeitBasis.Zaehler == 6) return "3beat.drm";
    return std::to_string(ZeitBasis.Zaehler) + "beat.drm";
}

}  // namespace

TEST(ShippedLessons, TheLessonListNamesTwentyOneLessons) {
    inhalt::bereit();
    EXPECT_EQ(inhalt::eintrag("UebungsListe.Lst").compare(0, 3, inhalt::Bom), 0);
    std::vector<std::string> namen = inhalt::listenNamen("UebungsListe.Lst");
    ASSERT_EQ(namen.size(), 21u);
    EXPECT_EQ(namen[0], "01 Viertel Halbe Ganze 4-4 .RHL");
    EXPECT_EQ(namen[1], "02 Viertel Halbe Ganze 4-4 Doppeltakte.RHL");
    EXPECT_EQ(namen[20], "24 Quintaloop Achtel Syncopen triolosch5-4 .RHL");
    EXPECT_TRUE(std::is_sorted(namen.begin(), namen.end()));
    EXPECT_EQ(std::adjacent_find(namen.begin(), namen.end()), namen.end());

    // Every numbered lesson of the archive is installed by the list.
    for (const std::string& e : platform::archiveEntryNames()) {
        bool nummeriert = e.size() > 6 && std::isdigit((unsigned char)e[0]) &&
                          std::isdigit((unsigned char)e[1]) && e.substr(e.size() - 4) == ".RHL";
        if (nummeriert) {
            EXPECT_NE(std::find(namen.begin(), namen.end(), e), namen.end()) << e;
        }
    }
}

TEST(ShippedLessons, LanguageTextsComeOutWhole) {
    inhalt::bereit();
    for (const std::string& lektion : alleLektionen()) {
        for (const char* key : sprachSchluessel) {
            std::string wert = lies(lektion, "General", key);
            EXPECT_FALSE(wert.empty()) << lektion << " " << key;
            // The store cuts a value at a second "=" and takes a line with "[" for a section.
            EXPECT_EQ(wert, roherWert(lektion, key)) << lektion << " " << key;
        }
        if (istListenLektion(lektion)) {
            // The program rewrites these one byte per character: nothing beyond ISO-8859-1.
            for (const char* key : sprachSchluessel)
                for (unsigned cp : zeichen(lies(lektion, "General", key)))
                    EXPECT_LT(cp, 256u) << lektion << " " << key;
        } else {
            int level = IniClass::Value(ArchivPfad + lektion, "General", "Level");
            EXPECT_TRUE(level >= 1 && level <= 7) << lektion;
        }
    }
    // Decoded as the browser and the lesson page see them.
    EXPECT_EQ(lies("01 Viertel Halbe Ganze 4-4 .RHL", "General", "Name_CZ"),
              "\xC4\x8Ctvr\xC5\xA5ov\xC3\xA9, p\xC5\xAFlov\xC3\xA9 a cel\xC3\xA9 noty (4/4)");
    EXPECT_EQ(lies("07 Haltebogen 4-4 .RHL", "General", "Name_DE"),
              "Halteb\xC3\xB6gen \xC3\xBC" "ber den Schlag (4/4)");
    EXPECT_EQ(lies("New.rhla", "General", "Name_CZ"), "Naposledy ulo&#382;en\xC3\xBD takt");
    EXPECT_EQ(IniClass::Value(ArchivPfad + "01 Viertel Halbe Ganze 4-4 .RHL", "General", "Level"), 1);
    EXPECT_EQ(IniClass::Value(ArchivPfad + "24 Quintaloop Achtel Syncopen triolosch5-4 .RHL",
                              "General", "Level"), 7);
}

TEST(ShippedLessons, StepsNameBarsThatLoadAndDrumsThatAreInstalled) {
    inhalt::bereit();
    std::vector<std::string> installiert = inhalt::listenNamen("Setup.Lst");
    auto istInstalliert = [&](const std::string& name) {
        return std::find(installiert.begin(), installiert.end(), name) != installiert.end();
    };
    for (const std::string& lektion : alleLektionen()) {
        SaveTyp::LoadLektionFromKlartext(ArchivPfad + lektion);
        const std::vector<LektionTyp> steps = SaveTyp::LektionListe;
        ASSERT_EQ(SaveTyp::LektionSteps, int(steps.size())) << lektion;
        if (istListenLektion(lektion)) {
            EXPECT_EQ(steps.size(), 5u) << lektion;
        } else {
            EXPECT_GE(steps.size(), 5u) << lektion;  // a random order avoids the last four steps
        }
        for (const LektionTyp& step : steps) {
            const std::string wo = lektion + " step " + std::to_string(step.Nr);
            SaveTyp::Reset();
            Arrange(SaveTyp::TaktName).clear();
            SaveTyp::VerwendeDiesenTakt(step.Nr);
            ASSERT_EQ(SaveTyp::TaktName, step.Datei) << wo << ": the bar did not load";
            const int laenge = ZeitBasis.Zaehler * 96 / ZeitBasis.Nenner;

            if (step.Tempo1 > 0) {
                EXPECT_TRUE(step.Tempo1 >= 40 && step.Tempo1 <= step.Tempo2 && step.Tempo2 <= 180) << wo;
                EXPECT_TRUE(ZeitBasis.Tempo >= step.Tempo1 && ZeitBasis.Tempo <= step.Tempo2) << wo;
            } else {
                EXPECT_TRUE(istListenLektion(lektion)) << wo << ": no tempo range";
            }

            // A step without a drum name gets the pattern of its metre when the run starts.
            const std::string drum = step.Drum.empty() ? standardMuster() : step.Drum;
            if (drum.empty()) continue;  // no drums in this metre
            EXPECT_TRUE(inhalt::istEintrag(drum) && istInstalliert(drum)) << wo << " plays " << drum;
            Arrange(Bars.DrumListe).clear();
            Arrange(Bars.DrumLaenge) = 0;
            LoadDrumPattern(ArchivPfad + drum, 0);
            EXPECT_FALSE(Bars.DrumListe.empty()) << wo << " " << drum;
            EXPECT_TRUE(Bars.DrumLaenge > 0 && (laenge % Bars.DrumLaenge == 0 || Bars.DrumLaenge % laenge == 0))
                << drum << " does not fit the bar of " << wo;
        }
    }
}

TEST(ShippedLessons, EveryStepsDrumPatternFitsItsBar) {
    // A run queues the pattern from the bar's start, once more from the pattern's end when it is
    // shorter than the bar, and cuts it at the bar's end. So no hit may lie past the bar, and a
    // shorter pattern must be half the bar: a third of it would leave the last third silent.
    // A groove on the triplet grid goes only with bars written in triplets, or a learner who
    // follows it is rated late.
    inhalt::bereit();
    for (const std::string& lektion : alleLektionen()) {
        SaveTyp::LoadLektionFromKlartext(ArchivPfad + lektion);
        const std::vector<LektionTyp> steps = SaveTyp::LektionListe;
        for (const LektionTyp& step : steps) {
            const std::string wo = lektion + " step " + std::to_string(step.Nr) + " (" + step.Datei + ")";
            ASSERT_EQ(LadeTaktDatei(TaktPfad + step.Datei), 1) << wo;
            const int laenge = ZeitBasis.Zaehler * 96 / ZeitBasis.Nenner;
            std::vector<inhalt::Note> noten;
            ASSERT_TRUE(inhalt::notenDesTaktes(noten)) << wo;
            const std::string drum = step.Drum.empty() ? standardMuster() : step.Drum;
            if (drum.empty()) continue;
            Arrange(Bars.DrumListe).clear();
            LoadDrumPattern(ArchivPfad + drum, 0);
            ASSERT_FALSE(Bars.DrumListe.empty()) << wo << " " << drum;
            EXPECT_TRUE(Bars.DrumLaenge == laenge || 2 * Bars.DrumLaenge == laenge)
                << drum << " (" << Bars.DrumLaenge << " ticks) under " << wo << " (" << laenge << " ticks)";
            bool triolisch = false;
            for (const DrumEventTyp& e : Bars.DrumListe) {
                if (e.Note == 0 && e.Volume == 0) continue;
                EXPECT_LT(e.Pos, laenge) << drum << ": the hit at tick " << e.Pos << " never sounds under " << wo;
                triolisch = triolisch || e.Pos % 6 != 0;
            }
            if (triolisch) {
                EXPECT_TRUE(inhalt::hatTriolen(noten)) << drum << " grooves in triplets over " << wo << ", written straight";
            }
        }
    }
}
