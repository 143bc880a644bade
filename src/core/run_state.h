#pragma once
// The run state: the mode of the main window and the run switches (1 = on). Every layer from here
// up reads it; the mode switch, the run controls and the exercises change it, only through the
// transitions below.
#include <cstdint>

#include "core/modes.h"
#include "core/picture.h"

struct LaufZustand {
    Modus SpielMode = Modus::Leer;

    int SpielLaeuft = 0;    // a run is on: keys are taps, expectations are built, marks are drawn
    int ErwartungenAn = 1;  // the layout may build expectations during a run
    int JustierModus = 0;   // the run is the adjustment exercise
    int MetronomAn = 0;     // a start queues the metronome and with it the chain of bars
    int MelodieAn = 0;      // the rhythm is played as tones
    int DrumAn = 0;         // the drum pattern is played
    int TaktSichtbar = 0;   // a bar is shown
    int SignalIn = 0;       // MIDI input is polled

    // Clock time (SoundUhr) at which a delayed run starts; 0 when none is pending.
    int64_t NeustartZeit = 0;

    // --- the main window's mode --------------------------------------------------------------

    // The main window goes over to another mode (or names the one the next opening starts in).
    void ModusWechseln(Modus modus) { Gezeigt(SpielMode, modus); }

    // A view that shows a bar and runs nothing of its own opens: the export field, the
    // preselection.
    void AnsichtOeffnen(Modus modus) {
        Gezeigt(SpielMode, modus);
        Gezeigt(TaktSichtbar, 1);
    }

    // --- runs ---------------------------------------------------------------------------------

    // An exercise starts its run: the bar shown, the metronome on, the tones off, taps taken and
    // expectations built.
    void UebungStarten() {
        Gezeigt(TaktSichtbar, 1);
        MetronomAn = 1;
        MelodieAn = 0;
        Gezeigt(SpielLaeuft, 1);
        ErwartungenAn = 1;
    }

    // The exercise to come is the adjustment of the latency.
    void JustierenBeginnen() { Gezeigt(JustierModus, 1); }

    // The run ends: keys are no longer taps.
    void LaufEnde() { Gezeigt(SpielLaeuft, 0); }

    // A bar starts: each switch given as 0 or 1 is set, -1 keeps it.
    void TaktStart(int metronom, int melodie, int lauf) {
        if (metronom != -1) MetronomAn = metronom;
        if (melodie != -1) MelodieAn = melodie;
        if (lauf != -1) Gezeigt(SpielLaeuft, lauf);
    }

    // As the toolbar's Stop: no more clicks, so the chain of bars ends.
    void Anhalten() { MetronomAn = 0; }

    // A start in 300 ms (or at any clock time) is pending.
    void NeustartPlanen(int64_t zeit) { NeustartZeit = zeit; }

    // The pending start has happened; MIDI input is polled as the settings say.
    void NeustartErfolgt(int signalIn) {
        SignalIn = signalIn;
        NeustartZeit = 0;
    }

    // --- the editors --------------------------------------------------------------------------

    // The bar editor opens: the bar shown, the tones on, no metronome, no run.
    void TaktEditorOeffnen() {
        Gezeigt(TaktSichtbar, 1);
        MetronomAn = 0;
        MelodieAn = 1;
        Gezeigt(SpielLaeuft, 0);
    }

    // The drum editor's sound: the drums and the metronome on, the tones off.
    void SchlagzeugEditorKlang() {
        DrumAn = 1;
        MelodieAn = 0;
        MetronomAn = 1;
    }

    // --- closing --------------------------------------------------------------------------------

    // Closing begins: no bar shown, no run, the tones off, the metronome and expectations as at
    // start-up.
    void SchliessenBeginnen() {
        Gezeigt(TaktSichtbar, 0);
        MetronomAn = 1;
        Gezeigt(SpielLaeuft, 0);
        MelodieAn = 0;
        ErwartungenAn = 1;
    }

    // Closing ends in the given mode: no adjustment, no MIDI input polled.
    void SchliessenBeenden(Modus modus) {
        Gezeigt(SpielMode, modus);
        Gezeigt(JustierModus, 0);
        SignalIn = 0;
    }

    // --- switches of their own ------------------------------------------------------------------

    void MelodieUmschalten() { MelodieAn = 1 - MelodieAn; }
    void DrumUmschalten() { DrumAn = 1 - DrumAn; }

    // The settings' MIDI input page polls the input while it is open.
    void SignalInSetzen(int an) { SignalIn = an; }

    // Bars taken for pictures build no expectations.
    void OhneErwartungen() { ErwartungenAn = 0; }

    // Back to the state at start-up: idle, every switch as the program starts.
    void Reset() {
        *this = LaufZustand{};
        PictureChanged();
    }

private:
    // The mode, the run and the bar's visibility are shown on the canvas (core/picture.h).
    template <typename T>
    static void Gezeigt(T& feld, T wert) {
        if (feld == wert) return;
        feld = wert;
        PictureChanged();
    }
};

extern LaufZustand Lauf;
