// The canvas is drawn only when something it shows has changed. The same user actions, scripted
// through the dispatcher on a clock set by hand, run twice: once drawing at every timer tick
// (DrawAtEveryTick), once drawing on change; the pictures on the screen after every tick must be
// the same. A change that does not say that the picture changed leaves the old picture on the
// screen in the second run, and the comparison names the step where it shows.
#include <cstdint>
#include <string>
#include <vector>

#include "actions/actions_fixture.h"
#include "bars/user_folders_fixture.h"
#include "app/drum_editor/drum_editor.h"
#include "app/preselection/preselection.h"
#include "bars/thumbnails.h"
#include "core/picture.h"
#include "platform/gadgets/canvas.h"
#include "platform/gadgets/combo_box.h"
#include "platform/gadgets/slider.h"
#include "platform/program/random.h"

namespace {

using M = Mdi;
using aktionen::uhr;
using platform::EventKind;

// The picture on the screen after each tick, and the step of the script it belongs to.
struct Aufnahme {
    std::vector<uint64_t> bilder;
    std::vector<std::string> schritte;
    int gezeichnet = 0;  // frames presented
};

uint64_t fingerabdruck(const platform::Image& bild) {
    uint64_t h = 1469598103934665603ull;
    auto mische = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    mische(uint64_t(bild.width));
    mische(uint64_t(bild.height));
    for (uint32_t p : bild.pixels) mische(p);
    return h;
}

class ZeichnenBeiAenderung : public aktionen::Fenster {
protected:
    void SetUp() override {
        Fenster::SetUp();
        platform::addEmitHook(SearchSliderHook, nullptr, SearchSliderHookPrioritaet);
    }
    void TearDown() override {
        platform::removeEmitHook(SearchSliderHook, nullptr);
        DrawAtEveryTick(false);
        Fenster::TearDown();
    }

    Aufnahme aufnahme;
    std::string schritt;
    int gezeigteBilder = -1;
    uint64_t letzterAbdruck = 0;

    // One timer tick 4 ms after the last, then the picture on the screen. It is hashed only when
    // a frame was presented since the last tick: the screen changes at nothing else.
    void tick() {
        uhr += 4;
        platform::emitEvent(EventKind::TimerTick);
        if (M::Canvas->presentedFrames() != gezeigteBilder) {
            gezeigteBilder = M::Canvas->presentedFrames();
            letzterAbdruck = fingerabdruck(M::Canvas->shownImage());
        }
        aufnahme.bilder.push_back(letzterAbdruck);
        aufnahme.schritte.push_back(schritt);
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) tick();
    }
    void laufeBis(int64_t zeit) {
        while (uhr + 4 <= zeit) tick();
    }

    // A key pressed at clock time `zeit` (between two ticks) and released `halten` ms later.
    void taste(int64_t zeit, int halten, int key = 65) {
        laufeBis(zeit);
        for (int unten : {1, 0}) {
            if (!unten) laufeBis(zeit + halten);
            platform::Event e;
            e.kind = unten ? EventKind::KeyDown : EventKind::KeyUp;
            e.source = Arrange(M::Canvas);
            e.data = key;
            e.timeUs = (unten ? zeit : zeit + halten) * 1000;
            platform::emitEvent(e);
        }
    }
    // The mouse moved to (x, y) on the canvas, and pressed there with a button (0 none).
    static void maus(int x, int y, int knopf = 0) {
        platform::emitEvent(EventKind::MouseMove, Arrange(M::Canvas), 0, 0, x, y);
        if (knopf) platform::emitEvent(EventKind::MouseDown, Arrange(M::Canvas), knopf, 0, x, y);
    }
    static void loslassen(int x, int y) { platform::emitEvent(EventKind::MouseUp, Arrange(M::Canvas), 1, 0, x, y); }

    void uebung() {
        schritt = "practice run: opened";
        schreibe(TaktPfad + "Schnell.tkt", testhilfe::taktDatei(4, 0, 2, 600));
        schreibe(TaktPfad + "Weiter.tkt", testhilfe::taktDatei(4, 0, 3, 600));
        const std::string lektion = schreibe(UserPfad + "Schnell.RHL",
                                             "[General]\nSteps=2\nAblauf=1\n[Step 1]\nTakt=Schnell.tkt\nTempo=600\n"
                                             "[Step 2]\nTakt=Weiter.tkt\nTempo=600\n");
        IniClass::Schreiben("", "MIDI", "NotenLang", "1");  // the mark of a held key grows
        Lauf.ModusWechseln(Modus::Uebung);
        Arrange(AktDatei) = lektion;
        M::StartAls(StartArt::Uebung, 0);
        ticks(20);
        InfoFenster::Bestaetigt();
        ticks(80);
        ASSERT_EQ(Lauf.SpielLaeuft, 1);
        ASSERT_EQ(Lauf.NeustartZeit, 0);
        const int64_t start = SoundTyp::StartZeit;
        const int64_t takt = ZeitBasis.MsProTakt;
        auto exakt = [&](int k, int wo) {
            return start + k * takt + Practice.Latenz + int64_t(float(wo) * ZeitBasis.MsProTick);
        };
        // Two quarters a bar; a held key, a forgotten note and a late tap, then exact taps until
        // the lesson moves on (in the paint) and a little beyond.
        int danach = -1;
        for (int k = 0; k < 16 && danach < 2; ++k) {
            schritt = "practice run: repetition " + std::to_string(k);
            if (SaveTyp::LektionAktStep == 2) ++danach;
            if (k == 1) {
                taste(exakt(k, 0), 70);
                taste(exakt(k, 24), 20);
            } else if (k == 2) {
                taste(exakt(k, 0), 20);
            } else if (k == 3) {
                taste(exakt(k, 0), 20);
                taste(exakt(k, 24) + 30, 20);
            } else {
                taste(exakt(k, 0), 20);
                taste(exakt(k, 24), 20);
            }
        }
        ASSERT_EQ(SaveTyp::LektionAktStep, 2) << "the score moved the lesson on";
        schritt = "practice run: closed";
        M::StartAls(StartArt::Schliessen, 1);
        ticks(10);
    }

    void justieren() {
        schritt = "adjustment exercise";
        M::StartAls(StartArt::Justieren, 1);
        ticks(90);
        ASSERT_EQ(Lauf.SpielLaeuft, 1);
        for (int i = 0; i < 6; ++i) taste(uhr + 90 + 37 * i, 20);
        schritt = "adjustment exercise: the latency slider";
        Arrange(M::Slider[M::SLID_TEMPO])->setValue(170);
        schieber(M::SLID_TEMPO, 170);
        ticks(120);
        M::StartAls(StartArt::Schliessen, 1);
        ticks(10);
    }

    void schlagzeug() {
        schritt = "drum editor: opened and playing";
        werkzeug(M::TOOL_DRUMS);
        werkzeug(M::TOOL_PLAY);
        ticks(20);
        auto zelle = [](int c, int r, int knopf) {
            maus(DrumGitterX + DrumNamenBreite + c * DrumZellenBreite + DrumZellenBreite / 2,
                 DrumGitterY + (r + 1) * DrumZeilenHoehe + DrumZeilenHoehe / 2, knopf);
        };
        schritt = "drum editor: cells";
        struct Klick {
            int c, r, knopf;
        };
        for (const Klick k : {Klick{0, 0, 1}, Klick{2, 1, 1}, Klick{2, 1, 1}, Klick{4, 3, 3}, Klick{0, 0, 3}, Klick{5, 2, 1}}) {
            zelle(k.c, k.r, k.knopf);
            ticks(6);
        }
        schritt = "drum editor: a row's instrument";
        maus(DrumGitterX + 20, DrumGitterY + 3 * DrumZeilenHoehe + 10, 1);
        ticks(3);
        Arrange(M::ComboBox[M::COMBO_INSTR])->select(12);
        aktion(Arrange(M::ComboBox[M::COMBO_INSTR]), 12);
        ticks(6);
        schritt = "drum editor: the resolution";
        Arrange(M::ComboBox[M::COMBO_RASTER])->select(2);
        aktion(Arrange(M::ComboBox[M::COMBO_RASTER]), 2);
        ticks(6);
        zelle(9, 4, 1);
        ticks(30);
    }

    void vorauswahl() {
        schritt = "preselection: opened";
        menue(M::MENU_LESSON);
        ticks(40);
        schritt = "preselection: a found bar dragged into the lesson";
        maus(120, 40, 1);
        ticks(2);
        for (int i = 1; i <= 12; ++i) {
            maus(120 + 56 * i, 40 + 5 * i);
            ticks(2);
        }
        loslassen(780, 100);
        ticks(6);
        schritt = "preselection: the step selected and dragged out";
        maus(M::WindowBreite - 300, 30, 1);
        ticks(3);
        maus(400, 60);
        ticks(3);
        maus(200, 80);
        ticks(3);
        loslassen(200, 80);
        ticks(6);
        schritt = "preselection: the found bars scrolled";
        Arrange(M::Slider[M::SLID_SUCH_QUELLE])->setValue(150);
        platform::emitEvent(EventKind::GadgetAction, Arrange(M::Slider[M::SLID_SUCH_QUELLE]), 150);
        ticks(10);
    }

    void hoeren() {
        schritt = "listening exercise: a question";
        Lauf.ModusWechseln(Modus::Hoeren);
        Arrange(AktDatei) = UserPfad + "04 Achtel 4-4 .RHL";
        M::StartAls(StartArt::Uebung, 0);
        InfoFenster::Bestaetigt();
        ticks(20);
        ASSERT_EQ(Lauf.SpielMode, Modus::Hoeren);
        const VierBilderLage l = VierBilderLayout(M::Window->width(), M::Window->height());
        auto platz = [&](int i) {
            maus((i % 2) * l.SpaltenSchritt + l.Links + 100, (i / 2) * l.ZeilenSchritt + l.Oben + 100, 1);
        };
        schritt = "listening exercise: a wrong answer";
        platz((Practice.HoerAntwort + 1) % 4);
        ticks(10);
        schritt = "listening exercise: the right answer, then the next question";
        platz(Practice.HoerAntwort);
        ticks(270);
        schritt = "listening exercise: the window resized";
        Arrange(M::Window)->setShape(M::Window->x(), M::Window->y(), 1200, 640);
        platform::emitEvent(EventKind::WindowSize, Arrange(M::Window), 0, 0, 1200, 640);
        ticks(10);
        M::StartAls(StartArt::Schliessen, 1);
        ticks(10);
    }

    Aufnahme spiele(bool beiJedemTick) {
        // The settings as shipped: the adjustment exercise stores the latency it set.
        IniClass::Schreiben("", "MIDI", "msec", "60");
        LeseMidiParameter();
        platform::seedRandom(29);
        DrawAtEveryTick(beiJedemTick);
        aufnahme = {};
        gezeigteBilder = -1;
        // Idle, while the bar pictures load in the background (one a tick), so that later a
        // moved picture is the only change on the screen.
        schritt = "idle";
        while (Bars.GesamtFotoNummer <= GesamtFotosBis || Bars.FotoLadePhase != 0) tick();
        uebung();
        justieren();
        schlagzeug();
        vorauswahl();
        hoeren();
        DrawAtEveryTick(false);
        aufnahme.gezeichnet = M::Canvas->presentedFrames();
        return aufnahme;
    }

    static std::string schreibe(const std::string& pfad, const std::string& text) {
        fixture::writeBytes(pfad, text);
        return pfad;
    }
};

TEST_F(ZeichnenBeiAenderung, TheScreenAfterEveryTickIsTheOneThatDrawingAtEveryTickGives) {
    const Aufnahme jederTick = spiele(true);
    if (HasFatalFailure()) return;
    // The same actions again, from the same start.
    TearDown();
    SetUp();
    const Aufnahme beiAenderung = spiele(false);
    if (HasFatalFailure()) return;

    ASSERT_EQ(beiAenderung.bilder.size(), jederTick.bilder.size());
    size_t anders = 0;
    while (anders < jederTick.bilder.size() && jederTick.bilder[anders] == beiAenderung.bilder[anders]) ++anders;
    EXPECT_EQ(anders, jederTick.bilder.size())
        << "the screen differs after tick " << anders << " of " << jederTick.bilder.size() << ", at \""
        << jederTick.schritte[anders] << "\"";
    // The script shows many different pictures, and drawing on change draws far less often.
    std::vector<uint64_t> verschieden = jederTick.bilder;
    std::sort(verschieden.begin(), verschieden.end());
    EXPECT_GT(std::unique(verschieden.begin(), verschieden.end()) - verschieden.begin(), 50);
    EXPECT_LT(beiAenderung.gezeichnet * 2, jederTick.gezeichnet);
}

}  // namespace
