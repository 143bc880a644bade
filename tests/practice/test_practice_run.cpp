// A practice run from opening the exercise to the lesson's next step, driven through the
// dispatcher by key events at exact times and by timer ticks and paints on a clock set by hand.
#include "app/application.h"
#include "app/exercise_open.h"
#include "app/info_fenster.h"
#include "app/mdi.h"
#include "bars/action_io.h"
#include "bars/user_folders_fixture.h"
#include "helpers/program_hooks.h"
#include "notation/draw_sheet.h"
#include "platform/drawing.h"
#include "run_fixture.h"

namespace {

using lauf::uhr;

class PracticeRun : public testhilfe::MitOrdnern {
protected:
    fixture::ProgrammHooks hooks;
    void SetUp() override {
        MitOrdnern::SetUp();
        lauf::einstellungen();
        lauf::laufZuruecksetzen();
        SaveTyp::LektionAktStep = 0;
        leinwand = platform::Image(1140, 500);
    }
    // Opens the exercise for a practice run, as the lesson browser does.
    static void oeffne(const std::string& pfad) {
        Lauf.SpielMode = Modus::Uebung;
        AktDatei = pfad;
        Mdi::StartAls(StartArt::Uebung, 0);
    }
    void TearDown() override {
        SoundUhr = platform::millisecs;
        MitOrdnern::TearDown();
    }

    // Runs the timer up to the clock time `bis`, one tick every 4 ms, painting every 16 ms.
    void laufeBis(int64_t bis) {
        while (uhr + 4 <= bis) {
            uhr += 4;
            platform::Event tick;
            tick.kind = platform::EventKind::TimerTick;
            app.OnEvent(&tick);
            if (uhr % 16 == 0) zeichne();
        }
    }
    void zeichne() {
        platform::draw::setTarget(&leinwand);
        DrawTakt();
        platform::draw::setTarget(nullptr);
    }
    // A key pressed at clock time `zeit` and released 40 ms later; the timer runs meanwhile.
    void tippe(int64_t zeit, int key = 65) {
        laufeBis(zeit);
        for (int down : {1, 0}) {
            platform::Event e;
            e.kind = down ? platform::EventKind::KeyDown : platform::EventKind::KeyUp;
            e.data = key;
            e.timeUs = (zeit + 40 * (1 - down)) * 1000;
            app.OnEvent(&e);
            if (down) zeichne();
        }
    }
    // Starts the run opened 300 ms ago: returns the time base of its first bar.
    int64_t starte() {
        laufeBis(uhr + 304);
        EXPECT_EQ(Lauf.NeustartZeit, 0);
        return SoundTyp::StartZeit;
    }
    // The clock time of an exact tap on tick `wo` of repetition `k`.
    int64_t exakt(int64_t start, int k, int wo) const {
        return start + int64_t(k) * ZeitBasis.MsProTakt + Latenz + int64_t(float(wo) * ZeitBasis.MsProTick);
    }

    static std::vector<std::vector<int>> marken() {
        std::vector<std::vector<int>> out;  // tick, row, quality, staff, style
        for (const SchussTyp& m : SchussTyp::SchussListe)
            out.push_back({m.Zeit, m.Zeile, m.Farbe, m.System, m.Typ});
        return out;
    }

    TMyApp app;
    platform::Image leinwand;
};

}  // namespace

TEST_F(PracticeRun, ABarFileRatesEveryTapAndFoldsEachRepetitionIntoTheScore) {
    oeffne(schreibe(TaktPfad + "Uebung.tkt", testhilfe::taktDatei(4, 0, 4, 100)));
    ASSERT_EQ(Lauf.SpielLaeuft, 1);
    const int64_t start = starte();
    ASSERT_EQ(ZeitBasis.MsProTakt, 2400);
    ASSERT_EQ(SchussTyp::ErwartungsListe.size(), 4u);

    // First repetition exact; the second skips the quarter at 24 and is late on the one at 48.
    for (int wo : {0, 24, 48, 72}) tippe(exakt(start, 0, wo));
    laufeBis(exakt(start, 0, 90));
    EXPECT_EQ(SchussTyp::Wert, 100);
    tippe(exakt(start, 1, 0));
    EXPECT_EQ(SchussTyp::ProzentZahl, 20);
    tippe(exakt(start, 1, 51));
    tippe(exakt(start, 1, 72));
    laufeBis(exakt(start, 1, 90));

    EXPECT_EQ(marken(), (std::vector<std::vector<int>>{{0, 0, 0, 0, 0},
                                                       {24, 0, 0, 0, 0},
                                                       {48, 0, 0, 0, 0},
                                                       {72, 0, 0, 0, 0},
                                                       {0, 1, 0, 0, 0},
                                                       {51, 1, 2, 0, 0},
                                                       {24, 1, 7, 0, 1},
                                                       {72, 1, 0, 0, 0}}));
    // 100 - (8 + 343) / 8.1
    EXPECT_EQ(SchussTyp::Wert, 56);
    tippe(exakt(start, 2, 0));
    EXPECT_EQ(SchussTyp::ProzentZahl, 27) << "(4 x 20 + 56) / 5";
    EXPECT_EQ(PunkteAnzeige(), "027%");
    EXPECT_EQ(SoundTyp::StartZeit, start) << "the bars run on one time base";
}

TEST_F(PracticeRun, ExactTapsMoveTheLessonOnAtTheFirstTapOfTheEighthRepetition) {
    schreibe(TaktPfad + "Viertel.tkt", testhilfe::taktDatei(4, 0, 4, 100));
    schreibe(TaktPfad + "Halbe.tkt", testhilfe::taktDatei(2, 0, 2, 100));
    const std::string lektion = schreibe(ordner / "Probe.RHL",
                                         "[General]\nSteps=2\nAblauf=1\n[Step 1]\nTakt=Viertel.tkt\nTempo=100\n"
                                         "[Step 2]\nTakt=Halbe.tkt\nTempo=100\n");
    oeffne(lektion);
    ASSERT_EQ(Lauf.SpielLaeuft, 1);
    EXPECT_EQ(SaveTyp::LektionAktStep, 1);
    laufeBis(uhr + 1000);
    EXPECT_EQ(SoundTyp::SoundListe.size(), 0u) << "the run waits for the lesson's page to be confirmed";
    InfoFenster::Bestaetigt();
    const int64_t start = starte();
    const int gezaehlt = SchussTyp::TakteGespielt;

    std::vector<int> geglaettet;
    for (int k = 0; k < 7; ++k) {
        for (int wo : {0, 24, 48, 72}) {
            tippe(exakt(start, k, wo));
            ASSERT_LE(SchussTyp::LastZeile, 5);
        }
        geglaettet.push_back(int(SchussTyp::ProzentZahl));
    }
    EXPECT_EQ(geglaettet, (std::vector<int>{0, 20, 36, 48, 58, 66, 72}));
    EXPECT_EQ(SchussTyp::LastZeile, 4) << "five rows on display";
    EXPECT_EQ(SaveTyp::LektionAktStep, 1);

    tippe(exakt(start, 7, 0));  // 77 is above the threshold of 75
    EXPECT_EQ(SaveTyp::LektionAktStep, 2);
    EXPECT_TRUE(SchussTyp::SchussListe.empty());
    EXPECT_GT(SchussTyp::TakteGespielt, gezaehlt);
    EXPECT_EQ(SchussTyp::ErwartungsListe.size(), 2u) << "the half notes of the next step";
    EXPECT_EQ(SoundTyp::StartZeit, uhr) << "the next step starts at once";
    EXPECT_EQ(SoundTyp::SoundListe.front().Message, MESSAGE_NEXT_FRAGE);
}

TEST_F(PracticeRun, ALessonWithoutStepsStartsNothing) {
    const std::string lektion = schreibe(ordner / "Leer.rhla", "[General]\nSteps=0\nAblauf=1\n");
    EXPECT_FALSE(OpenExerciseFile(lektion));
    EXPECT_EQ(Lauf.NeustartZeit, 0);
    EXPECT_EQ(LetzterStatus(), statustext::UebungOhneSchritte);
}
