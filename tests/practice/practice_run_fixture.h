#pragma once
// A practice run as the program runs it, for one test: the whole window's hooks, the shipped
// settings, a clock set by hand that drives the run and the sound queue, the dispatcher that takes
// key events and timer ticks, and a canvas that the run paints on.
#include <cstdint>
#include <string>
#include <vector>

#include "app/application/application.h"
#include "app/main_window_gadgets/mdi.h"
#include "bars/user_folders_fixture.h"
#include "helpers/program_hooks.h"
#include "notation/draw_sheet.h"
#include "platform/drawing/drawing.h"
#include "run_fixture.h"

namespace lauf {

class PracticeRun : public testhilfe::MitOrdnern {
protected:
    fixture::ProgrammHooks hooks;
    void SetUp() override {
        MitOrdnern::SetUp();
        lauf::einstellungen();
        lauf::laufZuruecksetzen();
        Arrange(SaveTyp::LektionAktStep) = 0;
        leinwand = platform::Image(1140, 500);
    }
    // Opens the exercise for a practice run, as the lesson browser does.
    static void oeffne(const std::string& pfad) {
        Arrange(Lauf.SpielMode) = Modus::Uebung;
        Arrange(AktDatei) = pfad;
        Mdi::StartAls(StartArt::Uebung, 0);
    }
    void TearDown() override {
        Arrange(SoundUhr) = platform::millisecs;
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
        return start + int64_t(k) * ZeitBasis.MsProTakt + Practice.Latenz + int64_t(float(wo) * ZeitBasis.MsProTick);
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

}  // namespace lauf
