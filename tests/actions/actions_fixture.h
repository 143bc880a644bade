#pragma once
// The whole set of windows as start-up builds them (main window, lesson browser, settings dialog,
// info window) over a home folder of their own with the shipped files installed, the application's
// dispatcher installed, a clock set by hand for the run and the sound queue, and the end of the
// program caught instead of ending the test.
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/application/application.h"
#include "app/info_window/info_fenster.h"
#include "app/lesson_browser/lektionen_browser.h"
#include "app/main_window_gadgets/mdi.h"
#include "app/settings_dialog/parameter.h"
#include "app/application/internal/timer_actions.h"
#include "bars/bar_collection.h"
#include "bars/drum_pattern.h"
#include "bars/save_typ.h"
#include "core/run_state.h"
#include "core/time_base.h"
#include "helpers/program_hooks.h"
#include "helpers/program_state.h"
#include "mainwindow/main_window_fixture.h"
#include "notation/bar_fixture.h"
#include "platform/events/events.h"
#include "platform/files/files.h"
#include "platform/gadgets/file_dialog.h"
#include "platform/program/program.h"
#include "platform/gadgets/window.h"
#include "practice/bar_scheduling.h"
#include "practice/listening_exercise.h"
#include "practice/midi_settings.h"
#include "practice/tap_marks.h"
#include "practice/tick_work.h"
#include "settings/folders.h"
#include "settings/ini_store.h"
#include "settings_dialog/forget_dialog.h"
#include "sound/messages.h"
#include "sound/midi.h"
#include "sound/sound_queue.h"

namespace aktionen {

inline int64_t uhr = 0;
inline int64_t handUhr() { return uhr; }

// The built-in bar collection and the shipped lessons, once per test program.
inline void sammlungUndLektionen() {
    static bool geladen = false;
    if (geladen) return;
    geladen = true;
    LoadGesamtTakte();
    KopiereUebungen();
}

class Fenster : public ::testing::Test {
protected:
    fixture::ProgrammHooks hooks;
    TMyApp app;
    std::optional<int> exitCode;
    // What the file requester was asked, and what the user answers (cancel by default).
    std::vector<platform::FileRequest> anfragen;
    std::string antwort;

    void SetUp() override {
        fixture::ResetProgramState();
        fixture::ProgramData::get();
        sammlungUndLektionen();
        Arrange(AktSprache) = 0;
        platform::setCurrentLanguage(&Sprachen[0]);
        // Drum names as the sound module reads them, for the drum editor's instrument list.
        for (size_t k = 0; k < GMDrumNamen.size(); ++k) Arrange(GMDrumNamen[k]) = "Drum " + std::to_string(35 + k);
        platform::setEndProgramHook([this](int code) { exitCode = code; });
        platform::setFileDialogHook([this](const platform::FileRequest& anfrage) {
            anfragen.push_back(anfrage);
            return antwort;
        });
        Arrange(SoundUhr) = handUhr;
        uhr = 100000;
        programmZustand();
        LeseMidiParameter();  // the metronome's notes and volume, the latency, as a run reads them

        Mdi::FormLoad();
        LektionenBrowser::FormLoad();
        Parameter::FormLoad();
        InfoFenster::FormLoad();
        fixture::settle();
        app.Create("test");
    }

    void TearDown() override {
        platform::removeEmitHook(TApplet::eventhook, &app);
        platform::setEndProgramHook(nullptr);
        platform::setFileDialogHook(nullptr);
        if (Mdi::Window) platform::freeGadget(Arrange(Mdi::Window));  // with the dialogs it owns
        fixture::forgetMainWindow();
        Arrange(LektionenBrowser::Window) = nullptr;
        Arrange(InfoFenster::Window) = nullptr;
        fixture::forgetSettingsDialog();
        MIDI::Close();
        programmZustand();
        Arrange(SoundUhr) = platform::millisecs;
    }

    // Idle, as after start-up, with an empty queue and nothing waiting.
    static void programmZustand() {
        Arrange(Lauf.SpielMode) = Modus::Leer;
        Arrange(Lauf.SpielLaeuft) = 0;
        Arrange(Lauf.JustierModus) = 0;
        Arrange(Lauf.TaktSichtbar) = 0;
        Arrange(Lauf.MetronomAn) = Arrange(Lauf.MelodieAn) = Arrange(Lauf.DrumAn) = 0;
        Arrange(Lauf.NeustartZeit) = 0;
        Arrange(Lauf.SignalIn) = 0;
        Arrange(AktDatei).clear();
        Arrange(Mdi::SliderTimer) = 0;
        Arrange(Mdi::SliderWer) = 0;
        Arrange(Mdi::SliderWert) = 0;
        SoundTyp::ResetListe(uhr, 1);
        Arrange(TMessage::Stapel).clear();
        Arrange(SchussTyp::TakteGespielt) = Arrange(SchussTyp::ProzentSumme) = Arrange(SchussTyp::Durchschnitt) = 0;
        Arrange(SaveTyp::LektionListe).clear();
        Arrange(SaveTyp::LektionSteps) = 0;
        Arrange(Bars.DrumListe).clear();
    }

    // What a user's action on a gadget of the main window reports; the main window holds the
    // focused element, so the dispatcher hands it to the main window's handler.
    static void aktion(platform::Gadget* quelle, int data) {
        platform::Event event;
        event.kind = platform::EventKind::GadgetAction;
        event.source = quelle;
        event.data = data;
        Mdi::Event(&event);
    }
    static void werkzeug(int item) { aktion(Arrange(Mdi::ToolBar), item); }
    static void schieber(int index, int wert) { aktion(Arrange(Mdi::Slider[index]), wert); }
    // A menu command as the menu bar reports it; a tag no item carries comes from no item.
    static void menue(int tag) {
        platform::Gadget* quelle =
            tag >= 0 && tag < int(std::size(Mdi::Menus)) ? static_cast<platform::Gadget*>(Arrange(Mdi::Menus[tag])) : nullptr;
        platform::emitEvent(platform::EventKind::MenuAction, quelle, tag);
    }

    // One timer tick at clock time t.
    static void tick(int64_t t) {
        uhr = t;
        AllTimerActions();
    }

    static std::string wertText(int index) { return Mdi::TextField[index]->shownText(); }
    static bool an(int item) { return Mdi::ToolBar->isItemEnabled(item); }
    static bool gedrueckt(int item) { return Mdi::ToolBar->isItemPressed(item); }

    // Queued events: clicks are on the drum channel 10 with the metronome's notes; tones on the
    // tone channel.
    static int ereignisseMit(int message) {
        int n = 0;
        for (const SoundTyp& s : SoundTyp::SoundListe) n += s.Message == message ? 1 : 0;
        return n;
    }
    static int klicks() {
        int n = 0;
        for (const SoundTyp& s : SoundTyp::SoundListe)
            n += s.Volume > 0 && (s.Ton == Practice.MetronomTon1 || s.Ton == Practice.MetronomTon2) && s.Kanal == 10 ? 1 : 0;
        return n;
    }
    static int toene() {
        int n = 0;
        for (const SoundTyp& s : SoundTyp::SoundListe) n += s.Volume > 0 && s.Kanal == Practice.MidiKanal ? 1 : 0;
        return n;
    }

    // Opens an exercise of the user folder in `modus` (a practice run or the listening exercise)
    // as the lesson browser's OK opens it, and confirms its page: the run starts 300 ms later.
    static void uebungOeffnen(const std::string& pfad, Modus modus = Modus::Uebung) {
        Arrange(::Lauf.SpielMode) = modus;
        Arrange(AktDatei) = pfad;
        Mdi::StartAls(StartArt::Uebung, 0);
        InfoFenster::Bestaetigt();
    }
    // A lesson of one step, the bar at tempo 100, written to the user folder as `name`; its path.
    static std::string einSchritt(const std::string& name, const std::string& takt) {
        const std::string pfad = UserPfad + name;
        const bool geschrieben = platform::writeFileBytes(
            pfad, "[General]\r\nName_EN=" + name + "\r\nLevel=1\r\nSteps=1\r\nAblauf=1\r\n[Step 1]\r\nTakt=" + takt +
                      "\r\nTempo=100-100\r\nDrum=\r\nZaehl=0\r\n");
        EXPECT_TRUE(geschrieben) << pfad;
        return pfad;
    }

    // A bar of the built-in collection, taken at its own tempo, as a run shows it.
    static void takt(const std::string& name) {
        SaveTyp::FetchTaktAusGesamtDatei(ArchivPfad + name);
        SaveTyp::NimmTakt();
    }
};

}  // namespace aktionen
