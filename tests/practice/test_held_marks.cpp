// With note lengths shown, the mark of a held key grows from its own tap while the key is down,
// and every tap leaves a mark on the canvas, however short the key was held. Keys go in through
// the dispatcher with their event times, MIDI notes through the timer's poll with their time
// stamps; the timer grows the marks and the run paints them, on a clock set by hand.
#include <algorithm>
#include <string>
#include <vector>

#include "notation/position_grid.h"
#include "notation/quality_colours.h"
#include "notation/sheet_geometry.h"
#include "practice_run_fixture.h"

namespace {

using lauf::uhr;

enum class Quelle { Taste, Midi };

class HeldMarks : public lauf::PracticeRun {
protected:
    // Four quarters at tempo 100 (25 ms a tick), the shipped latency of 60 ms, note lengths shown.
    void SetUp() override {
        PracticeRun::SetUp();
        testhilfe::setzeEinstellung("MIDI", "NotenLang", "1");
        testhilfe::setzeEinstellung("MIDI", "SignalIn", "1");
        oeffne(schreibe(TaktPfad + "Viertel.tkt", testhilfe::taktDatei(4, 0, 4, 100)));
        ASSERT_EQ(Lauf.SpielLaeuft, 1);
        start = starte();
        ASSERT_EQ(Practice.SchussStil, 2);
        ASSERT_EQ(ZeitBasis.MsProTakt, 2400);
    }

    // The clock time at which a tap lies `ticks` after the bar's start in pass `durchgang`, less
    // the latency (x = ticks + 0.5).
    int64_t zeitBei(int durchgang, float ticks) const {
        return start + int64_t(durchgang) * ZeitBasis.MsProTakt + Practice.Latenz + int64_t(ticks * ZeitBasis.MsProTick);
    }

    // A tap made at `zeit` and handled when the clock reads `zeit - voraus`: a key as its event
    // comes (its own time), a MIDI note at the poll of the tick that reads `zeit - voraus` (its
    // time stamp may lie a little after that). The same tick grows held marks.
    void drueckeUm(int64_t zeit, int voraus, Quelle quelle) {
        laufeBis(zeit - voraus - 4);
        uhr = zeit - voraus - 4;
        if (quelle == Quelle::Taste) {
            uhr = zeit - voraus;
            taste(platform::EventKind::KeyDown, zeit);
        } else {
            note(9, 100, zeit);
        }
    }
    void loslassen(Quelle quelle) {
        if (quelle == Quelle::Taste)
            taste(platform::EventKind::KeyUp, uhr);
        else
            note(8, 0, uhr);
    }
    // The upper staff's key, through the dispatcher with the event's time.
    void taste(platform::EventKind kind, int64_t zeit) {
        platform::Event e;
        e.kind = kind;
        e.data = 65;
        e.timeUs = zeit * 1000;
        app.OnEvent(&e);
    }
    // A MIDI message of the upper staff's note, taken by the poll of the next tick.
    void note(int typ, int velocity, int64_t zeit) {
        Arrange(MIDI::InMessages).push_back({typ, 0, 60, velocity, zeit * 1000});
        Arrange(Practice.NaechsteMidiAbfrage) = 0;
        laufeBis(uhr + 4);
        ASSERT_TRUE(MIDI::InMessages.empty()) << "the message was taken";
    }

    // The colour on the canvas at `x` in the middle of the bar of the mark `m`.
    uint32_t farbeIm(const SchussTyp& m, int x) const {
        const int y0 = int(float(NotenOffsetY + BlattOben) + 13 * Zoom);
        const int y = int(float(y0) + float(m.System * SystemAbstand + m.Zeile) * Zoom + Zoom / 2);
        return leinwand.at(x, y);
    }
    static uint32_t farbe(int code) {
        int r = 0, g = 0, b = 0;
        QualityColour(code, r, g, b);
        return 0xFF000000u | uint32_t(r << 16) | uint32_t(g << 8) | uint32_t(b);
    }

    int64_t start = 0;
};

}  // namespace

// Each case taps in a pass of its own, on a tick's first tenth (x = 24.1, or 72.1 for the key held
// into the next pass), so that a moment a few milliseconds earlier lies in the tick before.
TEST_F(HeldMarks, AHeldMarkGrowsFromItsOwnTapAndEveryTapLeavesAMark) {
    struct Fall {
        const char* name;
        Quelle quelle;
        int voraus;    // ms the tap's moment lies after the clock's reading when it is handled
        int halten;    // ms the key is held
        float tick;    // where the tap lies, after the bar's start less the latency
        bool weiter;   // held into the next pass: the mark goes on from the left edge
    };
    const Fall faelle[] = {
        {"key, let go within the tick", Quelle::Taste, 0, 1, 23.6f, false},
        {"key, handled 3 ms after it was made, let go within the tick", Quelle::Taste, -3, 1, 23.6f, false},
        {"key held 30 ms", Quelle::Taste, 0, 30, 23.6f, false},
        {"key held 300 ms", Quelle::Taste, 0, 300, 23.6f, false},
        {"key held into the next pass", Quelle::Taste, 0, 1000, 71.6f, true},
        {"MIDI, polled 8 ms after its time stamp, held 30 ms", Quelle::Midi, -8, 30, 23.6f, false},
        {"MIDI, polled 1 ms after its time stamp, held 30 ms", Quelle::Midi, -1, 30, 23.6f, false},
        {"MIDI, polled at its time stamp, held 30 ms", Quelle::Midi, 0, 30, 23.6f, false},
        {"MIDI, time stamp 1 ms after the poll, held 30 ms", Quelle::Midi, 1, 30, 23.6f, false},
        {"MIDI, time stamp 3 ms after the poll, held 30 ms", Quelle::Midi, 3, 30, 23.6f, false},
        {"MIDI, time stamp 8 ms after the poll, held 30 ms", Quelle::Midi, 8, 30, 23.6f, false},
        {"MIDI, time stamp 3 ms after the poll, let go at the next poll", Quelle::Midi, 3, 10, 23.6f, false},
        {"MIDI, time stamp 3 ms after the poll, held 300 ms", Quelle::Midi, 3, 300, 23.6f, false},
        {"MIDI, time stamp 3 ms after the poll, held into the next pass", Quelle::Midi, 3, 1000, 71.6f, true},
    };
    int durchgang = 1;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const int64_t zeit = zeitBei(durchgang, f.tick);
        ASSERT_NO_FATAL_FAILURE(drueckeUm(zeit, f.voraus, f.quelle));
        ASSERT_NE(SchussTyp::SchussOben, nullptr);
        const SchussTyp& m = *SchussTyp::SchussOben;
        ASSERT_EQ(m.Typ, 2);
        ASSERT_EQ(m.Zeit, int(f.tick + 0.5f));
        const int x = m.X;
        EXPECT_EQ(x, PosTyp::GetXPos(m.Zeit)) << "the mark begins at its tap";
        laufeBis(zeit + f.halten);
        ASSERT_NO_FATAL_FAILURE(loslassen(f.quelle));
        const int64_t losgelassen = uhr;
        laufeBis(uhr + 200);
        EXPECT_EQ(SchussTyp::SchussOben, &m);
        // Where the key was let go, in the pass the tap counted for or in the next one.
        const float bisTick = float(losgelassen - zeitBei(durchgang, 0)) / ZeitBasis.MsProTick + 0.5f;
        if (f.weiter) {
            EXPECT_EQ(m.X, 0) << "the bar has begun again while the key was held";
            EXPECT_GT(m.Ende, 0);
            EXPECT_LE(m.Ende, PosTyp::GetXPos(int(bisTick) - TaktLaenge()));
        } else {
            EXPECT_EQ(m.X, x) << "the mark stays at its tap";
            EXPECT_GE(m.Ende, 0);
            EXPECT_LE(m.Ende, PosTyp::GetXPos(int(bisTick)) - x) << "it grew no further than the key was held";
            if (f.halten >= 300) {
                EXPECT_GT(m.Ende, PosTyp::GetXPos(m.Zeit + 6) - x);
            }
        }
        // On the canvas: at least as wide as an oval, and nothing at the left edge unless it
        // goes on from there. (The first paint drops the oldest row once a sixth has begun; the
        // second shows the rows as they are then.)
        zeichne();
        zeichne();
        const int breite = std::max(m.Ende * 3 / 2, int(Zoom));
        EXPECT_EQ(farbeIm(m, m.X + 1), farbe(m.Farbe));
        EXPECT_EQ(farbeIm(m, m.X + breite - 1), farbe(m.Farbe)) << "the mark is " << breite << " pixels wide";
        EXPECT_NE(farbeIm(m, m.X + breite + 1), farbe(m.Farbe));
        if (!f.weiter) {
            EXPECT_NE(farbeIm(m, 1), farbe(m.Farbe)) << "nothing at the canvas's left edge";
        }
        durchgang += f.weiter ? 2 : 1;
    }
}
