// The main window's sliders: the value shows at once, the change is applied once, 200 ms after
// the last movement, from the timer tick; the time signature steppers and the tempo range pair.
#include <gtest/gtest.h>

#include <vector>

#include "actions_fixture.h"
#include "app/bar_editor/bar_editor.h"
#include "app/drum_editor/drum_editor.h"
#include "platform/files/files.h"
#include "practice/score_display.h"

namespace {

using M = Mdi;

class Schieber : public aktionen::Fenster {
protected:
    // A practice run's tempo slider at 4/4, tempo 100, tempo factor 0.
    void uebung() {
        Arrange(Lauf.SpielMode) = Modus::Uebung;
        Arrange(Lauf.TaktSichtbar) = 1;
        Arrange(M::Slider[M::SLID_TEMPO])->setRange(-50, 50);
        M::SetMySliderValue(M::SLID_TEMPO, 0, 0, "%");
        Arrange(ZeitBasis.Zaehler) = 4;
        Arrange(ZeitBasis.Nenner) = 4;
        Arrange(ZeitBasis.Tempo) = 100;
        Arrange(ZeitBasis.TempoMultiplikator) = 1;
        ZeitBasisBerechnen();
        testhilfe::setzeEinstellung("MIDI", "TempoFaktor", "0");
        LeseMidiParameter();  // as opening the run does: metronome notes and volume
    }
    static int einstellung(const char* key) { return IniClass::Value("", "MIDI", key); }

    // The timer up to the clock time `bis`, one tick every 4 ms.
    static void laufeBis(int64_t bis) {
        while (aktionen::uhr + 4 <= bis) tick(aktionen::uhr + 4);
    }
    // A key tapped at the clock time `zeit` (the timer runs up to it) and released 40 ms later,
    // through the dispatcher with the key events' own times.
    void taste(int64_t zeit) {
        laufeBis(zeit);
        for (int down : {1, 0}) {
            platform::Event e;
            e.kind = down ? platform::EventKind::KeyDown : platform::EventKind::KeyUp;
            e.data = 65;
            e.timeUs = (zeit + 40 * (1 - down)) * 1000;
            app.OnEvent(&e);
        }
    }
};

TEST_F(Schieber, DraggingTheTempoInARunShowsEveryValueButAppliesOnceWhenItComesToRest) {
    uebung();
    const int msProTaktVorher = ZeitBasis.MsProTakt;
    const int64_t t0 = aktionen::uhr;
    const std::vector<int> werte = {5, 10, 15, 20};
    for (size_t i = 0; i < werte.size(); ++i) {
        tick(t0 + 50 * int64_t(i));
        schieber(M::SLID_TEMPO, werte[i]);
        EXPECT_EQ(wertText(M::SLID_TEMPO), std::to_string(werte[i]) + "%") << "shown at once";
    }
    SoundTyp::AddSound(5000, 60, 1, 100, 100, 0);  // something still queued from the run

    const int64_t letzte = t0 + 150;
    tick(letzte + 199);
    tick(letzte + 200);
    EXPECT_EQ(einstellung("TempoFaktor"), 0) << "not yet: the slider may still move";
    EXPECT_FLOAT_EQ(ZeitBasis.TempoMultiplikator, 1.0f);
    EXPECT_EQ(ZeitBasis.MsProTakt, msProTaktVorher);
    EXPECT_EQ(Lauf.NeustartZeit, 0);
    EXPECT_EQ(SoundTyp::SoundListe.size(), 1u);

    tick(letzte + 201);
    EXPECT_EQ(einstellung("TempoFaktor"), 20);
    EXPECT_FLOAT_EQ(ZeitBasis.TempoMultiplikator, 0.8f);
    EXPECT_NEAR(ZeitBasis.MsProTick, 20.0f, 1e-3f);  // 25 ms a tick at tempo 100, less 20 %
    EXPECT_NEAR(ZeitBasis.MsProTakt, 1920, 1);
    EXPECT_TRUE(SoundTyp::SoundListe.empty()) << "the whole queue is cleared";
    EXPECT_EQ(Lauf.NeustartZeit, letzte + 201 + 300) << "the run starts again 300 ms later";
    EXPECT_EQ(M::SliderTimer, 0);
    EXPECT_EQ(M::SliderWer, -1);

    // Applied once only; the run then starts from the new time base.
    testhilfe::setzeEinstellung("MIDI", "TempoFaktor", "7");
    tick(letzte + 400);
    EXPECT_EQ(einstellung("TempoFaktor"), 7);
    Arrange(Lauf.MetronomAn) = 1;
    tick(letzte + 502);
    EXPECT_EQ(Lauf.NeustartZeit, 0);
    EXPECT_EQ(SoundTyp::StartZeit, letzte + 502);
    EXPECT_EQ(klicks(), 4);
}

// The tempo slider's restart during a run starts the bar's timeline anew, the marks stay: the first
// downbeat after it is rated as the first tap of any pass, in a new row, whether the tap before
// was an exact one or an early one for the next pass (which had counted on a pass of the old
// timeline that the restart came before); the taps after it open one row a pass.
TEST_F(Schieber, TheTempoSlidersRestartCountsThePassesOfTheBarAnew) {
    struct Fall {
        const char* name;
        bool frueh;          // an early tap for the next pass comes before the restart
        int zeile;           // the row of the downbeat after the restart
        const char* punkte;  // the score label after it
    };
    const Fall faelle[] = {{"after an exact downbeat", false, 1, "020%"},
                           {"after an early tap for the next pass", true, 2, "024%"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A whole note at tempo 100 (25 ms a tick): its window reaches 32 ticks, 800 ms, before it.
        ASSERT_TRUE(platform::writeFileBytes(TaktPfad + "Ganze.tkt", "Format=zq-tb-v01\r\nMetrum=4|0|4\r\nRaster=24|100|0\r\n"
                                                                     "Gewicht=0|0|0|0\r\nNote=0|1|96|1|0|1\r\n"));
        const std::string lektion = UserPfad + "Ganze.RHL";
        ASSERT_TRUE(platform::writeFileBytes(lektion, "[General]\r\nSteps=1\r\nAblauf=1\r\n[Step 1]\r\n"
                                                      "Takt=Ganze.tkt\r\nTempo=100\r\n"));
        testhilfe::setzeEinstellung("MIDI", "TempoFaktor", "0");
        Arrange(Lauf.SpielMode) = Modus::Uebung;
        Arrange(AktDatei) = lektion;
        M::StartAls(StartArt::Uebung, 0);  // as the lesson browser opens it
        InfoFenster::Bestaetigt();
        laufeBis(aktionen::uhr + 304);
        ASSERT_EQ(Lauf.NeustartZeit, 0) << "the run has started";
        const int64_t start = SoundTyp::StartZeit;
        ASSERT_EQ(ZeitBasis.MsProTakt, 2400);
        const int latenz = Practice.Latenz;

        taste(start + latenz);  // beat 1 exact: row 0, quality 0
        laufeBis(start + 1700);
        schieber(M::SLID_TEMPO, 10);  // applied 200 ms later, the run starts again 300 ms after that
        if (f.frueh) {
            taste(start + 2400 + latenz - 24 * 25);  // 24 ticks early for the next pass: row 1, quality 5
            ASSERT_EQ(SchussTyp::LastZeile, 1);
            EXPECT_EQ(PunkteAnzeige(), "020%");
        }
        laufeBis(start + 2300);
        const int64_t neustart = SoundTyp::StartZeit;
        ASSERT_LT(start + 2000, neustart) << "the run has started again";
        ASSERT_LT(neustart, start + 2400) << "before the pass the early tap counted on";
        ASSERT_EQ(ZeitBasis.MsProTakt, 2160) << "at 90 % of the tempo";

        taste(neustart + latenz);  // beat 1 exact on the new timeline
        ASSERT_NE(SchussTyp::SchussOben, nullptr);
        const SchussTyp& m = *SchussTyp::SchussOben;
        EXPECT_EQ(std::vector<int>({m.Zeit, m.Zeile, m.Farbe}), std::vector<int>({0, f.zeile, 0})) << "tick, row, quality";
        EXPECT_EQ(PunkteAnzeige(), f.punkte);

        // From then on the passes of the new timeline are counted as ever: a second tap in the
        // same pass stays in its row (a second tap for the whole note), the next pass's downbeat
        // opens the next row, and a tap after it stays in that one.
        struct Weiter {
            int durchgang;  // pass of the new timeline
            int tick;
            int zeile;
            int qualitaet;
        };
        const Weiter weiter[] = {{0, 48, f.zeile, 6}, {1, 0, f.zeile + 1, 0}, {1, 48, f.zeile + 1, 6}, {2, 0, f.zeile + 2, 0}};
        for (const Weiter& w : weiter) {
            SCOPED_TRACE(testing::Message() << "pass " << w.durchgang << " after the restart, tick " << w.tick);
            const std::string punkte = PunkteAnzeige();
            taste(neustart + w.durchgang * ZeitBasis.MsProTakt + latenz + int64_t(float(w.tick) * ZeitBasis.MsProTick));
            ASSERT_NE(SchussTyp::SchussOben, nullptr);
            const SchussTyp& n = *SchussTyp::SchussOben;
            EXPECT_EQ(std::vector<int>({n.Zeit, n.Zeile, n.Farbe}), std::vector<int>({w.tick, w.zeile, w.qualitaet}))
                << "tick, row, quality";
            if (w.tick != 0) {
                EXPECT_EQ(PunkteAnzeige(), punkte) << "no new row, no fold";
            }
        }
        M::StartAls(StartArt::Schliessen, 1);
    }
}

TEST_F(Schieber, ADrumTempoFollowedByTheVolumeWithinTheDelayAppliesOnlyTheVolume) {
    Arrange(Lauf.SpielMode) = Modus::DrumEditor;
    Arrange(ZeitBasis.Tempo) = 120;
    Arrange(ZeitBasis.TempoMultiplikator) = 1;
    Arrange(Bars.DrumVolume) = 90;
    ZeitBasisBerechnen();
    const int msProTakt = ZeitBasis.MsProTakt;
    const int64_t t0 = aktionen::uhr;

    schieber(M::SLID_DRUM_TEMPO, 200);
    aktionen::uhr = t0 + 100;
    schieber(M::SLID_DRUM_VOLUME, 60);
    EXPECT_EQ(wertText(M::SLID_DRUM_TEMPO), "200");
    EXPECT_EQ(wertText(M::SLID_DRUM_VOLUME), "60");

    tick(t0 + 301);
    EXPECT_EQ(Bars.DrumVolume, 60);
    EXPECT_FLOAT_EQ(ZeitBasis.Tempo, 120.0f) << "the tempo that was overtaken is never applied";
    EXPECT_EQ(ZeitBasis.MsProTakt, msProTakt);
    EXPECT_EQ(M::Slider[M::SLID_DRUM_TEMPO]->value(), 200);
    EXPECT_EQ(Lauf.NeustartZeit, 0);

    // Moved again and left alone, the tempo is applied.
    schieber(M::SLID_DRUM_TEMPO, 200);
    tick(t0 + 600);
    EXPECT_FLOAT_EQ(ZeitBasis.Tempo, 200.0f);
    EXPECT_FLOAT_EQ(ZeitBasis.TempoMultiplikator, 1.0f);
    EXPECT_NEAR(ZeitBasis.MsProTakt, 1200, 1);  // 4/4 at 200 quarters a minute
    EXPECT_EQ(Lauf.NeustartZeit, t0 + 600 + 300);
}

TEST_F(Schieber, TheAdjustmentSliderShowsTheLatencyOnAReversedScale) {
    Arrange(Lauf.SpielMode) = Modus::Uebung;
    Arrange(Lauf.JustierModus) = 1;
    Arrange(M::Slider[M::SLID_TEMPO])->setRange(0, 250);
    struct Fall {
        int position;
        const char* text;
    };
    for (const Fall& f : {Fall{0, "250"}, Fall{250, "0"}, Fall{190, "60"}}) {
        schieber(M::SLID_TEMPO, f.position);
        EXPECT_EQ(wertText(M::SLID_TEMPO), f.text) << f.position;
        EXPECT_EQ(M::Slider[M::SLID_TEMPO]->value(), f.position) << "the slider stays where it was put";
    }
    Arrange(Practice.Latenz) = 0;
    tick(aktionen::uhr + 201);
    EXPECT_EQ(einstellung("msec"), 60);
    EXPECT_EQ(Practice.Latenz, 60);
    EXPECT_EQ(Lauf.NeustartZeit, 0) << "a latency restarts nothing";
}

TEST_F(Schieber, ASliderLeftWaitingWhenItsModeIsClosedStoresItsSettingAndStartsNothing) {
    struct Fall {
        int justier;
        int position;
        const char* key;
        int gespeichert;
    };
    for (const Fall& f : {Fall{1, 190, "msec", 60}, Fall{0, 30, "TempoFaktor", 30}}) {
        testhilfe::setzeEinstellung("MIDI", "TempoFaktor", "0");
        Arrange(Lauf.SpielMode) = Modus::Uebung;
        Arrange(Lauf.JustierModus) = f.justier;
        Arrange(M::Slider[M::SLID_TEMPO])->setRange(f.justier ? 0 : -50, f.justier ? 250 : 50);
        Arrange(ZeitBasis.TempoMultiplikator) = 1;
        schieber(M::SLID_TEMPO, f.position);
        M::StartAls(StartArt::Schliessen, 1);  // closed before the slider came to rest
        SoundTyp::AddSound(100000, 60, 1, 100, 100, 0);
        tick(aktionen::uhr + 201);
        EXPECT_EQ(einstellung(f.key), f.gespeichert) << f.key;
        EXPECT_EQ(einstellung("TempoFaktor"), f.justier ? 0 : 30) << "a latency is never taken for a tempo factor";
        EXPECT_EQ(SoundTyp::SoundListe.size(), 1u) << "the queue of the new mode is left alone";
        EXPECT_EQ(Lauf.NeustartZeit, 0) << f.key;
    }
}

TEST_F(Schieber, ASteppersActionCancelsTheSliderStillWaiting) {
    uebung();
    schieber(M::SLID_TEMPO, 25);
    aktionen::uhr += 100;
    schieber(M::SLID_ZAHL, 3);
    EXPECT_EQ(M::SliderWer, -1);
    tick(aktionen::uhr + 500);
    EXPECT_EQ(einstellung("TempoFaktor"), 0);
    EXPECT_FLOAT_EQ(ZeitBasis.TempoMultiplikator, 1.0f);
    EXPECT_EQ(Lauf.NeustartZeit, 0);
}

TEST_F(Schieber, TheDenominatorIsAlways4Or8AndBothEditorsShowIt) {
    struct Fall {
        int slider;
        int gemeldet;
        int nenner;
    };
    const Fall faelle[] = {
        {M::SLID_NENN, 5, 8},       // one step up from 4
        {M::SLID_NENN, 7, 4},       // one step down from 8
        {M::SLID_DRUM_NENN, 5, 8},  // the drum editor's stepper alike
        {M::SLID_DRUM_NENN, 6, 8},  // no other value changes anything
        {M::SLID_DRUM_NENN, 7, 4},
    };
    M::SetMySliderValue(M::SLID_NENN, 4, 0, "");
    for (const Fall& f : faelle) {
        schieber(f.slider, f.gemeldet);
        EXPECT_EQ(ZeitBasis.Nenner, f.nenner) << f.slider << " " << f.gemeldet;
        for (int index : {M::SLID_NENN, M::SLID_DRUM_NENN})
            EXPECT_EQ(wertText(index), std::to_string(f.nenner)) << f.slider << " " << f.gemeldet;
    }
}

TEST_F(Schieber, AnOddNumeratorReleasesTwoBarsFromEitherStepper) {
    struct Fall {
        int slider;
        int zaehler;
        int zweiTakte;
    };
    for (const Fall& f : {Fall{M::SLID_ZAHL, 3, 0}, Fall{M::SLID_DRUM_ZAHL, 5, 0}, Fall{M::SLID_ZAHL, 6, 1},
                          Fall{M::SLID_DRUM_ZAHL, 2, 1}}) {
        M::ButtonAt(M::BUT_ZWEI)->setPressed(true);
        Arrange(ZeitBasis.ZweiTakte) = 1;
        schieber(f.slider, f.zaehler);
        EXPECT_EQ(ZeitBasis.Zaehler, f.zaehler);
        EXPECT_EQ(ZeitBasis.ZweiTakte, f.zweiTakte) << f.zaehler;
        EXPECT_EQ(M::ButtonAt(M::BUT_ZWEI)->isPressed(), f.zweiTakte == 1) << f.zaehler;
        EXPECT_EQ(wertText(M::SLID_ZAHL), std::to_string(f.zaehler));
        EXPECT_EQ(wertText(M::SLID_DRUM_ZAHL), std::to_string(f.zaehler));
        EXPECT_EQ(M::Slider[M::SLID_DRUM_ZAHL]->value(), f.zaehler);
    }
}

TEST_F(Schieber, ANewTimeSignatureEmptiesTheBarAndInTheDrumEditorThePattern) {
    M::StartAls(StartArt::TaktEditor, 1);  // the bar editor, 4/4
    EditorInsertAction();
    EditorInsertAction();
    ASSERT_GT(SaveTyp::AktZeile, 4) << "the bar holds notes";
    Arrange(Bars.DrumListe).push_back({36, 100, 0});
    Arrange(Bars.DrumFeld[0][0]) = 5;

    schieber(M::SLID_ZAHL, 3);
    EXPECT_EQ(SaveTyp::AktZeile, 4) << "only the header lines are left";
    EXPECT_EQ(SaveTyp::Zeile[4], "");
    EXPECT_NE(SaveTyp::Zeile[1].find("3"), std::string::npos) << SaveTyp::Zeile[1];
    EXPECT_EQ(TaktLaenge(), 72);
    EXPECT_EQ(Bars.DrumListe.size(), 1u) << "the bar editor's stepper leaves the drum pattern";

    EditorInsertAction();
    schieber(M::SLID_DRUM_NENN, 5);
    EXPECT_EQ(SaveTyp::AktZeile, 4);
    EXPECT_EQ(TaktLaenge(), 36);  // 3/8
    EXPECT_TRUE(Bars.DrumListe.empty());
    EXPECT_EQ(Bars.DrumFeld[0][0], 0);
}

TEST_F(Schieber, TheTempoRangeOfTheStepsKeepsItsMinimumBelowItsMaximum) {
    struct Fall {
        int slider;
        int wert;
        int min, max;
    };
    const Fall faelle[] = {
        {M::SlID_TEMPO_SUCH_1, 100, 100, 100},  // the minimum raises the maximum
        {M::SlID_TEMPO_SUCH_2, 120, 100, 120},
        {M::SlID_TEMPO_SUCH_2, 60, 60, 60},     // the maximum lowers the minimum
        {M::SlID_TEMPO_SUCH_1, 50, 50, 60},
    };
    M::SetMySliderValue(M::SlID_TEMPO_SUCH_1, 80, 0, "");
    M::SetMySliderValue(M::SlID_TEMPO_SUCH_2, 80, 0, "");
    for (const Fall& f : faelle) {
        schieber(f.slider, f.wert);
        EXPECT_EQ(M::Slider[M::SlID_TEMPO_SUCH_1]->value(), f.min) << f.slider << " " << f.wert;
        EXPECT_EQ(M::Slider[M::SlID_TEMPO_SUCH_2]->value(), f.max) << f.slider << " " << f.wert;
        EXPECT_EQ(wertText(M::SlID_TEMPO_SUCH_1), std::to_string(f.min));
        EXPECT_EQ(wertText(M::SlID_TEMPO_SUCH_2), std::to_string(f.max));
    }
}

}  // namespace
