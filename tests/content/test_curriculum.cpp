// The shipped lessons as a course: each is listed under a level filter, and in the order the
// lesson browser shows them (by level) each uses only what it teaches itself or what a lesson of
// a lower level taught. Within one level the browser lists the lessons in the order the folder
// returns them, which is no fixed order, so lessons of one level must not build on each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>

#include "bars/bar_file.h"
#include "bars/lessons.h"
#include "content/bar_rules.h"
#include "settings/ini_store.h"

namespace {

using Merkmale = std::set<std::string>;

// What each lesson introduces. A lesson may teach what another lesson of its level teaches too.
const std::map<std::string, Merkmale>& lehrplan() {
    static const std::map<std::string, Merkmale> plan = {
        {"01 Viertel Halbe Ganze 4-4 .RHL", {"4/4", "whole", "half", "quarter", "quarter rest"}},
        {"02 Viertel Halbe Ganze 4-4 Doppeltakte.RHL", {"4/4", "whole", "half", "quarter", "two-bar line"}},
        {"DemoLektion_I.RHL", {"4/4", "whole", "half", "quarter"}},
        {"03 Pausen Viertel Halbe Ganze 4-4 .RHL", {"quarter rest", "half rest", "whole rest"}},
        {"04 Achtel 4-4 .RHL", {"eighth"}},
        {"05 Achtel Pausen 4-4 .RHL", {"eighth rest"}},
        {"06 Punktierte Noten 4-4 .RHL", {"dotted half", "dotted quarter"}},
        {"07 Haltebogen 4-4 .RHL", {"tie"}},
        {"08 Walzer 3-4 .RHL", {"3/4"}},
        {"09 Marsch 2-4 .RHL", {"2/4"}},
        {"10 Sechzehntel 4-4 .RHL", {"sixteenth"}},
        {"11 Sechzehntel Figuren 4-4 .RHL", {"dotted eighth", "sixteenth rest"}},
        {"12 Synkopen 4-4 .RHL", {"syncopation"}},
        {"14 Achteltriolen 4-4 .RHL", {"eighth triplet", "swing figure", "triplet rest"}},
        {"15 Vierteltriolen 4-4 .RHL", {"quarter triplet", "half triplet"}},
        {"16 Sechsachtel 6-8 .RHL", {"6/8"}},
        {"17 Zwoelfachtel 12-8 .RHL", {"12/8", "dotted whole"}},
        {"18 Fuenfviertel 5-4 .RHL", {"5/4"}},
        {"20 Zwei Haende zusammen 4-4 .RHL", {"two staves"}},
        {"21 Zwei Haende abwechselnd 4-4 .RHL", {}},
        {"22 Zwei Haende unabhaengig 4-4 .RHL", {}},
        {"24 Quintaloop Achtel Syncopen triolosch5-4 .RHL", {}},
        {"DemoLektion_II.RHL", {}},
    };
    return plan;
}

// The lessons the browser lists: those the lesson list installs, and the demo lessons.
std::vector<std::string> browserLektionen() {
    std::vector<std::string> out = inhalt::listenNamen("UebungsListe.Lst");
    out.push_back("DemoLektion_I.RHL");
    out.push_back("DemoLektion_II.RHL");
    return out;
}

int levelVon(const std::string& lektion) { return IniClass::Value(ArchivPfad + lektion, "General", "Level"); }

// Takes every bar of the lesson's steps and hands over its Note lines and metre.
template <typename Pruefung>
void jederTakt(const std::string& lektion, Pruefung pruefe) {
    SaveTyp::LoadLektionFromKlartext(ArchivPfad + lektion);
    const std::vector<LektionTyp> steps = SaveTyp::LektionListe;
    ASSERT_FALSE(steps.empty()) << lektion;
    for (const LektionTyp& step : steps) {
        ASSERT_EQ(LadeTaktDatei(TaktPfad + step.Datei), 1) << lektion << ": " << step.Datei;
        std::vector<inhalt::Note> noten;
        ASSERT_TRUE(inhalt::notenDesTaktes(noten)) << step.Datei;
        pruefe(step, noten, inhalt::Metrum::aktuell());
    }
}

}  // namespace

TEST(ShippedCurriculum, EveryLessonIsListedUnderALevelFilter) {
    inhalt::bereit();
    // "Beginners" lists the levels 1 to 3, "Moderates" 3 to 5, "Experts" 5 to 7; other levels
    // show only under "All".
    for (const std::string& lektion : browserLektionen()) {
        const int level = levelVon(lektion);
        EXPECT_TRUE(level >= 1 && level <= 7) << lektion << " has level " << level;
    }
}

TEST(ShippedCurriculum, EachLessonUsesOnlyWhatItOrALowerLevelTeaches) {
    inhalt::bereit();
    const std::vector<std::string> lektionen = browserLektionen();
    for (const std::string& lektion : lektionen)
        ASSERT_EQ(lehrplan().count(lektion), 1u) << lektion << " is missing from the plan";

    std::map<std::string, int> gelehrtAuf;  // feature -> lowest level that teaches it
    for (const auto& [lektion, neu] : lehrplan())
        for (const std::string& m : neu) {
            auto [it, neuEingetragen] = gelehrtAuf.emplace(m, levelVon(lektion));
            if (!neuEingetragen) it->second = std::min(it->second, levelVon(lektion));
        }

    for (const std::string& lektion : lektionen) {
        SCOPED_TRACE(lektion);
        const int level = levelVon(lektion);
        const Merkmale& eigen = lehrplan().at(lektion);
        Merkmale benutzt;
        jederTakt(lektion, [&](const LektionTyp& step, const std::vector<inhalt::Note>& noten, const inhalt::Metrum& m) {
            for (const std::string& merkmal : inhalt::merkmale(noten, m)) {
                benutzt.insert(merkmal);
                if (eigen.count(merkmal)) continue;
                auto it = gelehrtAuf.find(merkmal);
                EXPECT_TRUE(it != gelehrtAuf.end() && it->second < level)
                    << step.Datei << " uses " << merkmal << ", which "
                    << (it == gelehrtAuf.end() ? "no lesson teaches" : "is taught at level " + std::to_string(it->second))
                    << "; the lesson has level " << level;
            }
        });
        // A lesson teaches what its bars show.
        for (const std::string& merkmal : eigen) EXPECT_TRUE(benutzt.count(merkmal)) << "no bar with " << merkmal;
    }
}

TEST(ShippedCurriculum, ALessonThatCoversTheMiddleOfTheBarSaysSo) {
    inhalt::bereit();
    // Its description in every language names the beat that has no note of its own.
    const std::vector<std::pair<std::string, std::string>> hinweis = {
        {"Beschreib_EN", "beat 3"}, {"Beschreib_DE", "Schlag 3"}, {"Beschreib_CZ", "3. dob"}};
    int gefunden = 0;
    for (const std::string& lektion : browserLektionen()) {
        std::string takt;
        jederTakt(lektion, [&](const LektionTyp& step, const std::vector<inhalt::Note>& noten, const inhalt::Metrum& m) {
            if (takt.empty() && inhalt::verdecktMitte(noten, m)) takt = step.Datei;
        });
        if (takt.empty()) continue;
        ++gefunden;
        for (const auto& [key, text] : hinweis)
            EXPECT_NE(IniClass::Lesen(ArchivPfad + lektion, "General", key).find(text), std::string::npos)
                << lektion << " hides the middle of " << takt << " but its " << key << " does not say \"" << text << "\"";
    }
    EXPECT_GE(gefunden, 1);  // the syncopation lesson
}

TEST(ShippedCurriculum, BarRulesCatchWhatATeacherCorrects) {
    // The rules themselves, on bars written the wrong way and the right way.
    using inhalt::Note;
    struct Fall {
        const char* was;
        inhalt::Metrum metrum;
        std::vector<Note> noten;
        int pausenFehler;
        bool mitteVerdeckt;
    };
    const inhalt::Metrum vierViertel{4, 4, false, false}, doppel{8, 4, true, false}, dreiViertel{3, 4, false, false},
        sechsAchtel{6, 8, false, false};
    auto n = [](int pos, int laenge) { return Note{pos, 1, laenge, 1, 0, 1}; };
    auto p = [](int pos, int laenge) { return Note{pos, 2, laenge, 4, 0, 1}; };
    const Fall faelle[] = {
        {"two quarter rests on 1-2 of 4/4", vierViertel, {p(0, 24), p(24, 24), n(48, 48)}, 1, false},
        {"two quarter rests on 3-4 in the second bar of a line", doppel,
         {n(0, 96), n(96, 48), p(144, 24), p(168, 24)}, 1, false},
        {"quarter rests on 2 and 3 keep the middle", vierViertel, {n(0, 24), p(24, 24), p(48, 24), n(72, 24)}, 0, false},
        {"eighth rests of two beats", vierViertel, {n(0, 12), p(12, 12), p(24, 12), n(36, 12), n(48, 48)}, 0, false},
        {"two eighth rests on one beat", vierViertel, {p(0, 12), p(12, 12), n(24, 24), n(48, 48)}, 1, false},
        {"two half rests", vierViertel, {p(0, 48), p(48, 48)}, 1, false},
        {"a half rest over the middle", vierViertel, {n(0, 24), p(24, 48), n(72, 24)}, 1, false},
        {"an off-beat rest over the beat", vierViertel, {n(0, 12), p(12, 24), n(36, 12), n(48, 48)}, 1, false},
        {"two quarter rests in 3/4", dreiViertel, {n(0, 24), p(24, 24), p(48, 24)}, 0, false},
        {"two eighth rests opening a group of 6/8", sechsAchtel, {p(0, 12), p(12, 12), n(24, 12), n(36, 36)}, 1, false},
        {"a whole rest filling a bar of a line", doppel, {n(0, 96), p(96, 96)}, 0, false},
        {"eighth, quarter, eighth over the middle", vierViertel, {n(0, 24), n(24, 12), n(36, 24), n(60, 12), n(72, 24)}, 0,
         true},
        {"half note on beat 2", vierViertel, {n(0, 24), n(24, 48), n(72, 24)}, 0, false},
        {"quarter triplets over the middle", vierViertel, {n(0, 24), n(24, 16), n(40, 16), n(56, 16), n(72, 24)}, 0, false},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(int(inhalt::pausenFehler(f.noten, f.metrum).size()), f.pausenFehler) << f.was;
        EXPECT_EQ(inhalt::verdecktMitte(f.noten, f.metrum), f.mitteVerdeckt) << f.was;
    }
}
