// The listening exercise: the places and their clicks, the rating of answers against the clock,
// the questions made from a lesson, and the drawing of the four framed pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/main_window_gadgets/mdi.h"
#include "app/graphics/pictures.h"
#include "bars/bar_collection.h"
#include "bars/lessons.h"
#include "bars/save_typ.h"
#include "bars/user_folders_fixture.h"
#include "helpers/png_file.h"
#include "helpers/program_hooks.h"
#include "notation/bar_pictures.h"
#include "notation/canvas_fixture.h"
#include "notation/sheet_geometry.h"
#include "platform/files/archive.h"
#include "platform/program/random.h"
#include "practice/listening_exercise.h"
#include "practice/run_fixture.h"

namespace {

constexpr uint32_t rgb(int r, int g, int b) { return 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }

// --- Places, clicks and rating: no lesson needed ---------------------------------------------------

class ListeningAnswers : public lauf::LaufTest {
protected:
    fixture::FensterHooks hooks;
    void SetUp() override {
        LaufTest::SetUp();
        Arrange(Lauf.SpielMode) = Modus::Hoeren;
        Arrange(Lauf.SpielLaeuft) = 0;
        Arrange(Mdi::Window) = nullptr;
        Arrange(Mdi::WindowBreite) = 990;
        Arrange(Mdi::WindowHoehe) = 440;
        frage(3);
    }
    // A fresh question now, whose answer is the given place.
    static void frage(int antwort) {
        for (int& m : Arrange(Practice.VierBilderMarke)) m = 8;
        Arrange(Practice.HoerAntwort) = antwort;
        Arrange(Practice.HoerStart) = lauf::uhr;
        Arrange(Practice.HoerDauer) = 20000;
    }
    // The place whose mark a click at (x, y) changed, or -1.
    static int platzVonKlick(int x, int y) {
        frage(3);
        VierBilderMouse(x, y);
        for (int i = 0; i < 4; ++i)
            if (Practice.VierBilderMarke[i] != 8) return i;
        return -1;
    }
};

TEST_F(ListeningAnswers, PlacesFollowTheWindowSize) {
    struct Fall {
        int breite, hoehe;
        int oben, zeile, links, spalte, box;
    } faelle[] = {
        {990, 440, 5, 200, 4, 505, 503},   {1149, 549, 5, 200, 4, 505, 503},
        {1150, 550, 40, 250, 50, 550, 525}, {1200, 600, 40, 250, 50, 550, 525},
        {990, 700, 40, 250, 4, 505, 503},
    };
    for (const Fall& f : faelle) {
        const VierBilderLage l = VierBilderLayout(f.breite, f.hoehe);
        EXPECT_EQ(l.Oben, f.oben) << f.breite << " x " << f.hoehe;
        EXPECT_EQ(l.ZeilenSchritt, f.zeile) << f.breite << " x " << f.hoehe;
        EXPECT_EQ(l.Links, f.links) << f.breite << " x " << f.hoehe;
        EXPECT_EQ(l.SpaltenSchritt, f.spalte) << f.breite << " x " << f.hoehe;
        EXPECT_EQ(l.BoxBreite, f.box) << f.breite << " x " << f.hoehe;
    }
}

TEST_F(ListeningAnswers, ClicksAnswerOnlyInsideThePlaces) {
    // A small window answers to 4 < x < 507 or 509 < x < 1012, and 5 < y <= 204 or 205 < y <= 404.
    struct Klick {
        int x, y, platz;
    } klicks[] = {
        {5, 6, 0},     {506, 204, 0},  {4, 100, -1},   {507, 100, -1}, {509, 100, -1}, {510, 100, 1},
        {1011, 6, 1},  {1012, 100, -1}, {100, 5, -1},  {100, 205, -1}, {100, 206, 2},  {100, 404, 2},
        {100, 405, -1}, {600, 300, 3},
    };
    for (const Klick& k : klicks) EXPECT_EQ(platzVonKlick(k.x, k.y), k.platz) << "(" << k.x << ", " << k.y << ")";

    // A window of 1200 x 600: boxes 525 x 200 at (50, 40), (600, 40), (50, 290), (600, 290).
    Arrange(Mdi::WindowBreite) = 1200;
    Arrange(Mdi::WindowHoehe) = 600;
    const Klick gross[] = {{51, 41, 0}, {50, 41, -1}, {574, 239, 0}, {575, 100, -1}, {601, 100, 1},
                           {1124, 100, 1}, {1125, 100, -1}, {100, 291, 2}, {700, 489, 3}, {700, 490, -1}};
    for (const Klick& k : gross) EXPECT_EQ(platzVonKlick(k.x, k.y), k.platz) << "(" << k.x << ", " << k.y << ")";
}

TEST_F(ListeningAnswers, RightAnswerScoresByItsSpeed) {
    struct Fall {
        int nachMs, punkte;
        const char* label;
    } faelle[] = {
        {0, 100, "120%"}, {1000, 90, "110%"}, {5000, 56, "076%"}, {19999, 0, "020%"}, {20100, 0, "020%"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "answer after " << f.nachMs << " ms");
        Arrange(SchussTyp::TakteGespielt) = Arrange(SchussTyp::ProzentSumme) = 0;
        frage(1);
        lauf::uhr = Practice.HoerStart + f.nachMs;
        VierBilderMouse(600, 100);  // place 1
        EXPECT_EQ(Practice.VierBilderMarke[1], 9);
        EXPECT_EQ(SchussTyp::TakteGespielt, 1);
        EXPECT_EQ(SchussTyp::ProzentSumme, f.punkte);
        EXPECT_EQ(PunkteAnzeige(), f.label);
        EXPECT_EQ(Practice.HoerDauer, f.nachMs + 1000);  // the question ends a second later
        EXPECT_EQ(SchussTyp::Durchschnitt, (f.punkte + 10) / 11 + 20);
    }
    EXPECT_EQ(DurchschnittAnzeige(), "020%");
}

TEST_F(ListeningAnswers, AverageOverSeveralQuestions) {
    frage(0);
    lauf::uhr += 5000;
    VierBilderMouse(100, 100);  // 56 points
    EXPECT_EQ(SchussTyp::Durchschnitt, 26);
    EXPECT_EQ(DurchschnittAnzeige(), "026%");
    frage(2);
    lauf::uhr += 1000;
    VierBilderMouse(100, 300);  // 90 points
    EXPECT_EQ(SchussTyp::TakteGespielt, 2);
    EXPECT_EQ(SchussTyp::ProzentSumme, 146);
    EXPECT_EQ(SchussTyp::Durchschnitt, (146 + 20) / 12 + 20);
}

TEST_F(ListeningAnswers, RightAnswerStopsTheTones) {
    SoundTyp::AddSound(500, 60, 1, 100, 200, 0);
    SoundTyp::AddSound(900, 67, 10, 90, 0, MESSAGE_TAKT_ENDE);
    lauf::uhr += 300;
    VierBilderMouse(600, 300);  // place 3, the answer
    EXPECT_TRUE(SoundTyp::SoundListe.empty());
    EXPECT_EQ(SoundTyp::StartZeit, lauf::uhr);
}

TEST_F(ListeningAnswers, WrongAnswersTakeAThirdOfTheTimeEach) {
    VierBilderMouse(100, 100);  // place 0
    EXPECT_EQ(Practice.VierBilderMarke[0], 7);
    EXPECT_EQ(Practice.HoerDauer, 13332);
    VierBilderMouse(100, 100);  // the same place again changes nothing
    EXPECT_EQ(Practice.HoerDauer, 13332);
    VierBilderMouse(600, 100);  // place 1
    EXPECT_EQ(Practice.VierBilderMarke[1], 7);
    EXPECT_EQ(Practice.HoerDauer, 8888);
    EXPECT_EQ(SchussTyp::TakteGespielt, 0);
    EXPECT_EQ(Practice.VierBilderMarke[3], 8);
}

TEST_F(ListeningAnswers, RightPlaceClickedAgainCountsAsWrong) {
    lauf::uhr += 2000;
    VierBilderMouse(600, 300);
    EXPECT_EQ(Practice.VierBilderMarke[3], 9);
    EXPECT_EQ(Practice.HoerDauer, 3000);
    VierBilderMouse(600, 300);
    EXPECT_EQ(Practice.VierBilderMarke[3], 7);
    EXPECT_EQ(Practice.HoerDauer, 2000);
    EXPECT_EQ(SchussTyp::TakteGespielt, 1);  // scored once
}

// --- Questions made from a lesson -------------------------------------------------------------------

// What the lesson page hook was asked to show, and whether the question was made by then.
struct GezeigteSeite {
    std::string datei;
    int schritte;
    bool frageGemacht;
};
std::vector<GezeigteSeite> seiten;

class ListeningQuestions : public testhilfe::MitOrdnern {
protected:
    fixture::ProgrammHooks hooks;
    static void SetUpTestSuite() {
        ASSERT_NO_FATAL_FAILURE(testhilfe::leinwandBereit());
        LoadGesamtTakte();
    }
    void SetUp() override {
        MitOrdnern::SetUp();
        lauf::einstellungen();
        lauf::laufZuruecksetzen();
        Arrange(Mdi::Window) = nullptr;
        Arrange(Mdi::WindowBreite) = 1200;
        Arrange(Mdi::WindowHoehe) = 600;
        Arrange(Practice.HoerZufall) = platform::randInt;
        platform::seedRandom(7);
        Arrange(Bars.LetzteSteps) = {0, 0, 0, 0};
        Arrange(SaveTyp::LektionAktStep) = 0;
        Arrange(Lauf.SpielMode) = Modus::Hoeren;  // as the lesson browser sets it before the mode switch
        SetzeZoom(10);
        HoerLektionsSeite.remove();  // no info window here: the tests that look at the page record it
        seiten.clear();
    }
    void TearDown() override {
        HoerLektionsSeite.remove();
        Arrange(Practice.HoerZufall) = platform::randInt;
        Arrange(SoundUhr) = platform::millisecs;
        MitOrdnern::TearDown();
    }

    // A lesson of the given collection bars, in order (ablauf 1) or at random (0). Each gets a
    // file of its own: the settings store keeps a file's content once read.
    std::string lektion(const std::vector<int>& takte, int ablauf = 1) {
        static int nummer = 0;
        std::string text = "[General]\nSteps=" + std::to_string(takte.size()) + "\nAblauf=" + std::to_string(ablauf) + "\n";
        for (size_t i = 0; i < takte.size(); ++i)
            text += "[Step " + std::to_string(i + 1) + "]\nTakt=Takt0000" + std::to_string(takte[i]) + ".tkt\nTempo=90\n";
        return schreibe(ordner / ("Hoeren" + std::to_string(++nummer) + ".RHL"), text);
    }
    static bool gleich(const platform::Picture& a, const platform::Picture& b) {
        return a.image.width == b.image.width && a.image.height == b.image.height && a.image.pixels == b.image.pixels;
    }
    static std::set<std::vector<uint32_t>> verschiedeneBilder() {
        std::set<std::vector<uint32_t>> out;
        for (const auto& b : Practice.VierBilder)
            if (b) out.insert(b->image.pixels);
        return out;
    }
};

TEST_F(ListeningQuestions, StartShowsFourBarsAndPlaysTheLastLoaded) {
    ASSERT_TRUE(StartHearMode(lektion({1, 2, 3, 4, 5, 6})));

    EXPECT_EQ(Lauf.SpielMode, Modus::Hoeren);
    EXPECT_EQ(Lauf.SpielLaeuft, 0);  // no taps are taken
    EXPECT_EQ(Lauf.ErwartungenAn, 0);
    EXPECT_EQ(Zoom, 10);        // the window's scale again
    EXPECT_EQ(Practice.HoerStart, lauf::uhr);
    EXPECT_EQ(Practice.HoerDauer, 20000);
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(Practice.VierBilder[i].has_value()) << i;
        EXPECT_EQ(Practice.VierBilderMarke[i], 8);
        EXPECT_EQ(Practice.VierBilder[i]->image.height, 72);  // one staff at the picture scale
    }
    EXPECT_EQ(verschiedeneBilder().size(), 4u);
    // The four steps were 1 to 4; the answer shows the bar still loaded, which is playing.
    EXPECT_EQ(SaveTyp::TaktName, "Takt00004.tkt");
    SetzeZoom(4);
    auto gespielt = TaktFotografieren(9999);
    ASSERT_TRUE(gespielt.has_value());
    EXPECT_TRUE(gleich(*Practice.VierBilder[Practice.HoerAntwort], *gespielt));

    // Metronome and tones of the bar are queued from now, the clicks chaining the bars.
    EXPECT_EQ(SoundTyp::StartZeit, lauf::uhr);
    EXPECT_EQ(Lauf.MetronomAn, 1);
    EXPECT_EQ(Lauf.MelodieAn, 1);
    int klicks = 0, toene = 0, taktEnde = 0;
    for (const SoundTyp& s : SoundTyp::SoundListe) {
        klicks += s.Kanal == 10;
        toene += s.Kanal != 10 && s.Lang > 0;
        taktEnde += s.Message == MESSAGE_TAKT_ENDE;
    }
    EXPECT_EQ(klicks, 4);
    EXPECT_GT(toene, 0);
    EXPECT_EQ(taktEnde, 1);
}

TEST_F(ListeningQuestions, TheLessonsPageIsShownAfterReadingItAndBeforeTheQuestion) {
    HoerLektionsSeite.install([](const std::string& datei) {
        seiten.push_back({datei, SaveTyp::LektionSteps, Practice.VierBilder[0].has_value()});
    });
    for (auto& b : Arrange(Practice.VierBilder)) b.reset();
    const std::string pfad = lektion({1, 2, 3, 4, 5});
    ASSERT_TRUE(StartHearMode(pfad));
    ASSERT_EQ(seiten.size(), 1u);
    EXPECT_EQ(seiten[0].datei, std::filesystem::path(pfad).filename().string());
    EXPECT_EQ(seiten[0].schritte, 5);
    EXPECT_FALSE(seiten[0].frageGemacht);

    // A lesson without steps starts nothing and shows no page.
    EXPECT_FALSE(StartHearMode(schreibe(ordner / "Leer.RHL", "[General]\nSteps=0\n")));
    EXPECT_EQ(seiten.size(), 1u);
}

TEST_F(ListeningQuestions, LessonWithoutStepsIsRefused) {
    EXPECT_FALSE(StartHearMode(schreibe(ordner / "Leer.RHL", "[General]\nSteps=0\n")));
    EXPECT_FALSE(StartHearMode(ordner / "fehlt.RHL"));
}

TEST_F(ListeningQuestions, PlacesShowDifferentBarsWhereTheLessonHasThem) {
    // Steps naming the same bar are passed over.
    ASSERT_TRUE(StartHearMode(lektion({7, 7, 8, 8, 9, 10})));
    EXPECT_EQ(verschiedeneBilder().size(), 4u);
    ASSERT_TRUE(StartHearMode(lektion({7, 8, 9, 10, 11}, 0)));
    for (int i = 0; i < 5; ++i) {
        lauf::uhr += 20001;
        VierBilderCountdown();
        EXPECT_EQ(verschiedeneBilder().size(), 4u);
    }
    // A lesson of two bars cannot fill four places differently, but questions still come.
    ASSERT_TRUE(StartHearMode(lektion({7, 8}, 0)));
    EXPECT_EQ(verschiedeneBilder().size(), 2u);
    for (const auto& b : Practice.VierBilder) EXPECT_TRUE(b.has_value());
}

TEST_F(ListeningQuestions, CountdownStartsTheNextQuestionWhenTimeIsUsedUp) {
    ASSERT_TRUE(StartHearMode(lektion({1, 2, 3, 4, 5, 6})));
    const int64_t start = Practice.HoerStart;
    lauf::uhr += 500;
    VierBilderMouse(100, 100);  // answers shorten the question; it ends at HoerStart + HoerDauer
    VierBilderMouse(700, 100);
    ASSERT_LT(Practice.HoerDauer, 20000);
    lauf::uhr = start + Practice.HoerDauer;
    VierBilderCountdown();
    EXPECT_EQ(Practice.HoerStart, start);  // not below 0 yet
    lauf::uhr += 1;
    VierBilderCountdown();
    EXPECT_EQ(Practice.HoerStart, lauf::uhr);
    EXPECT_EQ(Practice.HoerDauer, 20000);
    for (int m : Practice.VierBilderMarke) EXPECT_EQ(m, 8);

    Arrange(Lauf.SpielMode) = Modus::Leer;  // only in the exercise
    lauf::uhr += 30000;
    VierBilderCountdown();
    EXPECT_EQ(Practice.HoerStart, lauf::uhr - 30000);
}

TEST_F(ListeningQuestions, OrderOfThePlacesIsDrawnAndEveryPlaceCanBeTheAnswer) {
    ASSERT_TRUE(StartHearMode(lektion({1, 2, 3, 4, 5, 6})));

    // Drawn numbers that are already in the order are passed over.
    static const int folge[] = {2, 2, 4, 4, 1, 2, 3};
    static size_t naechste = 0;
    naechste = 0;
    Arrange(Practice.HoerZufall) = [](int, int) { return folge[naechste++]; };
    ZeigeVierBilderNeu();
    EXPECT_EQ(naechste, 7u);
    EXPECT_EQ(Practice.HoerAntwort, 2);  // place 3 came last

    Arrange(Practice.HoerZufall) = platform::randInt;
    int antworten[4] = {};
    for (int i = 0; i < 200; ++i) {
        ZeigeVierBilderNeu();
        ASSERT_GE(Practice.HoerAntwort, 0);
        ASSERT_LE(Practice.HoerAntwort, 3);
        ++antworten[Practice.HoerAntwort];
    }
    for (int p = 0; p < 4; ++p) EXPECT_GT(antworten[p], 25) << "place " << p;
}

TEST_F(ListeningQuestions, MoreThanAHundredDrawsEndTheProgram) {
    ASSERT_TRUE(StartHearMode(lektion({1, 2, 3, 4, 5, 6})));
    static int gezogen = 0;
    // Exactly a hundred draws are still enough.
    gezogen = 0;
    Arrange(Practice.HoerZufall) = [](int, int) { return ++gezogen <= 97 ? 1 : gezogen - 96; };
    ZeigeVierBilderNeu();
    EXPECT_EQ(gezogen, 100);

    GTEST_FLAG_SET(death_test_style, "threadsafe");
    gezogen = 0;
    Arrange(Practice.HoerZufall) = [](int, int) { return ++gezogen <= 98 ? 1 : gezogen - 97; };
    EXPECT_EXIT(ZeigeVierBilderNeu(), testing::ExitedWithCode(255), "ZEIGE VIER BILDER NEU: Vier aus zufall error$");
}

TEST_F(ListeningQuestions, ScreenShowsFourFramedPicturesInTheirMarks) {
    ASSERT_TRUE(StartHearMode(lektion({12, 40, 130, 250, 300, 301})));
    const int richtig = Practice.HoerAntwort, falsch = (Practice.HoerAntwort + 1) % 4;
    lauf::uhr += 3000;
    const VierBilderLage l = VierBilderLayout(1200, 600);
    auto klickAuf = [&](int p) { VierBilderMouse((p % 2) * l.SpaltenSchritt + l.Links + 100, (p / 2) * l.ZeilenSchritt + l.Oben + 100); };
    klickAuf(falsch);
    klickAuf(richtig);

    platform::Image leinwand(1200, 540);  // the canvas of a 1200 x 600 window above its panel
    platform::draw::setTarget(&leinwand);
    DrawVierBilder();
    platform::draw::setTarget(nullptr);
    std::filesystem::create_directories(BINARY_DIR "/renders");
    testpng::savePng(leinwand, BINARY_DIR "/renders/listening_exercise.png");

    const uint32_t feld[4] = {rgb(255, 255, 255), rgb(100, 255, 100), rgb(255, 100, 100), rgb(255, 255, 255)};
    for (int p = 0; p < 4; ++p) {
        SCOPED_TRACE(testing::Message() << "place " << p);
        const int x = (p % 2) * l.SpaltenSchritt + l.Links, y = (p / 2) * l.ZeilenSchritt + l.Oben;
        const int code = p == richtig ? 1 : p == falsch ? 2 : 0;
        EXPECT_EQ(leinwand.at(x, y + 100), rgb(255, 255, 255));       // the box's left edge
        EXPECT_EQ(leinwand.at(x + 8, y + 6), feld[code]);             // its field, beside the picture
        EXPECT_EQ(leinwand.at(x + l.BoxBreite - 1, y + 100), rgb(64, 64, 64));

        // The picture is centred in the field, tinted by the mark's colour: its white sheet takes
        // the field's colour, its black notes stay black.
        const platform::Image& bild = Practice.VierBilder[p]->image;
        const int bx = x + (500 - bild.width) / 2 + 10, by = y + (200 - bild.height) / 2;
        int gleich = 0, dunkel = 0;
        for (int j = 0; j < bild.height; ++j)
            for (int i = 0; i < bild.width; ++i) {
                const uint32_t auf = leinwand.at(bx + i, by + j);
                gleich += bild.at(i, j) == rgb(255, 255, 255) && auf == feld[code];
                dunkel += (auf & 0xFF) < 40 && ((auf >> 8) & 0xFF) < 40 && ((auf >> 16) & 0xFF) < 40;
            }
        EXPECT_GT(gleich, bild.width * bild.height / 3);
        EXPECT_GT(dunkel, 100);
        EXPECT_EQ(leinwand.at(bx - 1, by + bild.height / 2), feld[code]);
    }
}

}  // namespace
