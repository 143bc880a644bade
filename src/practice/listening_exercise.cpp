#include "practice/listening_exercise.h"

#include <algorithm>
#include <vector>

#include "bars/save_typ.h"
#include "core/picture.h"
#include "core/run_state.h"
#include "notation/bar_pictures.h"
#include "notation/sheet_geometry.h"
#include "platform/program/random.h"
#include "platform/program/runtime_error.h"
#include "practice/bar_scheduling.h"
#include "practice/midi_settings.h"
#include "practice/run_display.h"
#include "practice/score_display.h"
#include "practice/tap_marks.h"
#include "sound/sound_queue.h"

Hook<void(const std::string& datei)> HoerLektionsSeite{"HoerLektionsSeite"};

namespace draw = platform::draw;

namespace {

constexpr int FrageDauer = 20000;
constexpr int MarkeOffen = 8;
constexpr int MarkeRichtig = 9;
constexpr int MarkeFalsch = 7;
constexpr int MaxZiehungen = 100;

VierBilderLage aktuelleLage() {
    int breite = 0, hoehe = 0;
    if (Fenstergroesse(breite, hoehe)) return VierBilderLayout(breite, hoehe);
    return VierBilderLayout(0, 0);  // as in the smallest window
}

// The places 1 to 4 in random order: numbers are drawn until each has come once.
std::vector<int> zufallsReihenfolge() {
    std::vector<int> reihe;
    int ziehungen = 0;
    while (reihe.size() < 4) {
        if (ziehungen == MaxZiehungen) platform::runtimeError("ZEIGE VIER BILDER NEU: Vier aus zufall error");
        ++ziehungen;
        const int q = Practice.HoerZufall(1, 4);
        if (std::find(reihe.begin(), reihe.end(), q) == reihe.end()) reihe.push_back(q);
    }
    return reihe;
}

// Loads the lesson's next step whose bar is not shown yet. A lesson with fewer different bars
// than places gives up after one round of its steps and shows a bar twice.
void naechsterNeuerTakt(const std::vector<std::string>& gezeigt) {
    const int versuche = std::max(SaveTyp::LektionSteps, 1) + 4;
    for (int v = 0; v < versuche; ++v) {
        SaveTyp::VerwendeIrgendeinenTakt();
        if (std::find(gezeigt.begin(), gezeigt.end(), SaveTyp::TaktName) == gezeigt.end()) return;
    }
}

// Plays the loaded bar from its start, now, and again bar after bar; no taps are taken.
void abspielen() { TaktStarten(1, 1, 0); }

void richtigeAntwort(int platz) {
    const int64_t jetzt = SoundUhr();
    Practice.VierBilderMarke[platz] = MarkeRichtig;
    PictureChanged();

    // 0 to 100 points, more the quicker the answer.
    const int64_t rest = std::max<int64_t>(Practice.HoerDauer + Practice.HoerStart - jetzt, 0);
    const int64_t m = rest / 20;
    const int punkte = int(m * m / 10000);
    SchussTyp::TakteGespielt += 1;
    SchussTyp::ProzentSumme += punkte;

    Practice.HoerDauer = int(jetzt - Practice.HoerStart + 1000);  // the question ends one second from now
    VersteckeFortschritt();
    ZeigePunkte(punkte + 20);
    SchussTyp::Durchschnitt =
        (SchussTyp::ProzentSumme + 10 * SchussTyp::TakteGespielt) / (SchussTyp::TakteGespielt + 10) + 20;
    Practice.HoerDurchschnitt = SchussTyp::Durchschnitt;
    ZeigeDurchschnitt(Practice.HoerDurchschnitt);
    SoundTyp::ResetListe(jetzt, 0);  // the tones stop
}

// A wrong answer takes a third of the question's time.
void falscheAntwort(int platz) {
    Practice.VierBilderMarke[platz] = MarkeFalsch;
    PictureChanged();
    Practice.HoerDauer = (Practice.HoerDauer / 3) * 2;
}

}  // namespace

VierBilderLage VierBilderLayout(int fensterBreite, int fensterHoehe) {
    VierBilderLage lage{};
    if (fensterHoehe <= 549) {
        lage.Oben = 5;
        lage.ZeilenSchritt = 200;
    } else {
        lage.Oben = 40;
        lage.ZeilenSchritt = 250;
    }
    if (fensterBreite <= 1149) {
        lage.Links = 4;
        lage.SpaltenSchritt = 505;
        lage.BoxBreite = 503;
        lage.SpaltenKorrektur = -2;
    } else {
        lage.Links = 50;
        lage.SpaltenSchritt = 550;
        lage.BoxBreite = 525;
        lage.SpaltenKorrektur = -25;
    }
    return lage;
}

bool StartHearMode(const std::string& lektion) {
    SchussTyp::TakteGespielt = 0;
    LeseMidiParameter();

    SaveTyp::LoadLektionFromKlartext(lektion);
    if (!SaveTyp::HatNutzbarenStep()) {
        SaveTyp::VerwendeIrgendeinenTakt();  // says in the status line that the lesson has no steps
        return false;
    }
    HoerLektionsSeite(lektion.substr(lektion.find_last_of('/') + 1));

    // The window shows this exercise's average from its start: nothing reached before the first
    // right answer, whatever a practice run or stopping it left in the label.
    Practice.HoerFragen = 0;
    Practice.HoerDurchschnitt = 0;
    ZeigeDurchschnitt(Practice.HoerDurchschnitt);
    ZeigeVierBilderNeu();
    abspielen();
    return true;
}

void ZeigeVierBilderNeu() {
    const int z = int(Zoom);
    SetzeZoom(4);

    const std::vector<int> reihe = zufallsReihenfolge();
    Lauf.OhneErwartungen();  // the bars pictured build no expectations

    std::vector<std::string> gezeigt;
    for (int q : reihe) {
        Practice.VierBilderMarke[q - 1] = MarkeOffen;
        naechsterNeuerTakt(gezeigt);
        gezeigt.push_back(SaveTyp::TaktName);
        Practice.VierBilder[q - 1] = TaktFotografieren(9999);  // never cut
    }

    PictureChanged();  // four new pictures, unanswered
    // The bar loaded last is the one played.
    Practice.HoerAntwort = reihe.back() - 1;
    ZoomWiederherstellen(z);

    Lauf.ModusWechseln(Modus::Hoeren);
    abspielen();
    ++Practice.HoerFragen;

    Practice.HoerDauer = FrageDauer;
    Practice.HoerStart = SoundUhr();
    FortschrittZeigen();
}

void VierBilderMouse(int x, int y) {
    const VierBilderLage l = aktuelleLage();
    int spalte = -1, zeile = -1;
    if (l.Links < x && x < l.Links + l.SpaltenSchritt + l.SpaltenKorrektur) spalte = 0;
    if (l.Links + l.SpaltenSchritt < x && x < l.Links + 2 * l.SpaltenSchritt + l.SpaltenKorrektur) spalte = 1;
    if (l.Oben < y && y <= l.Oben + 199) zeile = 0;
    if (l.Oben + l.ZeilenSchritt < y && y <= l.Oben + l.ZeilenSchritt + 199) zeile = 1;
    if (spalte < 0 || zeile < 0) return;  // outside the four places

    const int platz = spalte + 2 * zeile;
    if (platz == Practice.HoerAntwort) {
        if (Practice.VierBilderMarke[platz] != MarkeRichtig)
            richtigeAntwort(platz);
        else
            falscheAntwort(platz);  // clicked again after it turned green
    } else if (Practice.VierBilderMarke[platz] != MarkeFalsch) {
        falscheAntwort(platz);
    }
}

void DrawVierBilder() {
    draw::setClearColor(232, 232, 232);
    draw::cls();
    draw::setBlend(draw::Blend::Solid);
    draw::setScale(1, 1);
    draw::setColor(255, 255, 255);

    const VierBilderLage l = aktuelleLage();
    for (int i = 0; i < 4; ++i) {
        const int x = (i % 2) * l.SpaltenSchritt + l.Links;
        const int y = (i / 2) * l.ZeilenSchritt + l.Oben;
        // The box leaves the colour of its mark, which tints the picture: a right answer shows
        // green, a wrong one red.
        DrawRahmen(x, y, l.BoxBreite, 200, Practice.VierBilderMarke[i]);
        if (!Practice.VierBilder[i]) continue;
        const platform::Image& bild = Practice.VierBilder[i]->image;
        draw::drawPicture(*Practice.VierBilder[i], float(x + (500 - bild.width) / 2 + 10),
                          float(y + (200 - bild.height) / 2));
    }
}

void VierBilderCountdown() {
    if (Lauf.SpielMode != Modus::Hoeren) return;
    const int64_t rest = Practice.HoerDauer + Practice.HoerStart - SoundUhr();
    Fortschritt(float(rest) * 0.00005f);
    if (rest < 0) ZeigeVierBilderNeu();
}

void HoerErgebnisUebernehmen() {
    SchussTyp::TakteGespielt = Practice.HoerFragen;
    SchussTyp::Durchschnitt = Practice.HoerDurchschnitt;
}
