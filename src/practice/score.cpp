// Drawing the tap marks, the score of the marks on display, dropping the oldest row and moving on
// to the lesson's next step; counting the bars of a run into the overall average.
#include <algorithm>

#include "bars/save_typ.h"
#include "core/picture.h"
#include "core/run_state.h"
#include "core/time_base.h"
#include "notation/position_grid.h"
#include "notation/quality_colours.h"
#include "notation/sheet_geometry.h"
#include "platform/drawing/drawing.h"
#include "practice/bar_scheduling.h"
#include "practice/score_display.h"
#include "practice/tap_marks.h"
#include "practice/taps.h"
#include "settings/ini_store.h"
#include "sound/sound_queue.h"

namespace draw = platform::draw;

int SchussTyp::WeiterAbProzent = 0;
int SchussTyp::TakteGespielt = 0;
int SchussTyp::ProzentSumme = 0;
int SchussTyp::Durchschnitt = 0;

namespace {

constexpr int kZeilen = 5;  // rows on display

void zeichne(const SchussTyp& m, int y0) {
    if (Lauf.JustierModus == 1) {
        // The adjustment exercise shows plain strokes in the drawing colour.
        draw::drawRect(float(m.X - 1), float(m.Zeile + 14) * Zoom + float(NotenOffsetY + BlattOben), 2, 10);
        return;
    }
    SchussTyp::SetFarbe(m.Farbe);
    const float y = float(y0) + float(m.System * SystemAbstand + m.Zeile) * Zoom;
    switch (m.Typ) {
    case 0:
        draw::drawOval(float(m.X) - 0.5f * Zoom, y, Zoom, Zoom);
        break;
    case 2:
        // As long as the key was held, and at least as wide as an oval: a key let go within the
        // tick leaves a mark too.
        draw::drawRect(float(m.X), y + Zoom / 3, std::max(float(m.Ende * 3 / 2), Zoom), Zoom / 3);
        break;
    case 1: {
        const int xl = int(float(m.X) - 0.5f * Zoom), xr = int(float(m.X) + 0.5f * Zoom);
        const int yt = int(y), yb = int(y + Zoom);
        draw::drawLine(float(xl), float(yt), float(xr), float(yb));
        draw::drawLine(float(xl), float(yb), float(xr), float(yt));
        break;
    }
    default:
        break;
    }
}

// When a sixth row has begun, the oldest goes; a smoothed score above the threshold then moves
// the run on to the lesson's next step, which starts at once.
void zeileAbgeben() {
    if (SchussTyp::LastZeile <= kZeilen - 1) return;
    auto& liste = SchussTyp::SchussListe;
    for (auto it = liste.begin(); it != liste.end();) {
        if (--it->Zeile >= 0) {
            ++it;
            continue;
        }
        if (&*it == SchussTyp::SchussOben) SchussTyp::SchussOben = nullptr;
        if (&*it == SchussTyp::SchussUnten) SchussTyp::SchussUnten = nullptr;
        it = liste.erase(it);
    }
    --SchussTyp::LastZeile;
    PictureChanged();  // the rows move up
    if (!(float(SchussTyp::WeiterAbProzent) < SchussTyp::ProzentZahl)) return;
    SoundTyp::ResetListe(SoundUhr(), 0);
    SchussTyp::ResetListe();
    SaveTyp::VerwendeIrgendeinenTakt();
    TaktStarten(-1, -1, -1);
}

}  // namespace

void SchussTyp::DrawAll() {
    const int t = TaktLaenge();
    const int y0 = int(float(NotenOffsetY + BlattOben) + 13 * Zoom);
    const int x0 = int(PosTyp::PosFeld[0].X);
    draw::setColor(232, 232, 232);
    draw::drawRect(float(x0 - 5), float(BlattOben - 10), float(PosTyp::GetXPos(t) - x0 + 10), 5);

    // Each mark costs its quality cubed: 0, 1, 8, 27, 64, 125, 216, and 343 for a forgotten note.
    draw::setColor(255, 0, 0);
    float n = 0.1f, s = 0;
    for (const SchussTyp& m : SchussListe) {
        n += 1;
        s += float(m.Farbe * m.Farbe * m.Farbe);
        zeichne(m, y0);
    }

    zeileAbgeben();

    int wert = int(100 - s / n);
    Wert = float(wert < 0 ? 0 : wert > 100 ? 100 : wert);
}

void SchussTyp::ResetListe() {
    WeiterAbProzent = IniClass::Value("", "Allgemein", "WeiterNach");
    SchussListe.clear();
    PictureChanged();
    ErwartungsListe.clear();
    SchussOben = nullptr;
    SchussUnten = nullptr;
    LastZeit = 0;
    LastZeile = 0;
    LastTaktBeginn.reset();
    Practice.SchussStil = 2 * IniClass::Value("", "MIDI", "NotenLang");
    VersteckeFortschritt();

    ProzentSumme = int(float(ProzentSumme) + ProzentZahl);
    ++TakteGespielt;
    ProzentZahl = 0;
    Wert = 0;
    ZeigePunkte(0);
    // Every counted bar also adds 20 to the numerator, and five bars more are counted in the
    // denominator: the average starts low and grows with the bars worked.
    Durchschnitt = (ProzentSumme + 20 * TakteGespielt) / (TakteGespielt + 5);
    ZeigeDurchschnitt(Durchschnitt);
}

void SchussTyp::SetFarbe(int code) { SetzeQualityColour(code); }

void SchussTyp::ResetBewertung() {
    TakteGespielt = 0;
    ProzentSumme = 0;
    Durchschnitt = 0;
}
