// Leaving the dialogs (lesson browser, info window, settings dialog) by their OK button, their
// close box and the Escape key, with the application's dispatcher installed: Escape does what the
// close box does, and whichever way a dialog is left, the main window is the active window again,
// so that the next click on its toolbar reaches it.
#include <gtest/gtest.h>

#include <QApplication>

#include <memory>
#include <string>

#include "app/application/application.h"
#include "app/info_window/info_fenster.h"
#include "app/lesson_browser/lektionen_browser.h"
#include "app/main_window/internal/main_window_actions_parts.h"
#include "app/main_window_gadgets/mdi.h"
#include "app/settings_dialog/parameter.h"
#include "core/run_state.h"
#include "pages_fixture.h"
#include "platform/gadgets/message_box.h"
#include "platform/program/program.h"
#include "platform/temp_folder.h"
#include "platform/gadgets/window.h"
#include "practice/listening_exercise.h"
#include "settings_dialog/forget_dialog.h"
#include "sound/midi.h"
#include "sound/sound_queue.h"
#include "window_driver.h"

using namespace platform;

namespace {

// Replaces SoundUhr so restart times are fixed: a confirmed lesson page gives NeustartZeit 5300,
// which is 5000 plus 300.
int64_t festeUhr() { return 5000; }

enum class Dialog { Browser, Info, Einstellungen };
enum class Weg { Ok, Schliessfeld, Escape };

// Labels assertion failures. Any Dialog other than Browser and Info is named as the settings
// dialog.
const char* name(Dialog d) {
    return d == Dialog::Browser ? "lesson browser" : d == Dialog::Info ? "info window" : "settings dialog";
}
const char* name(Weg w) { return w == Weg::Ok ? "OK" : w == Weg::Schliessfeld ? "close box" : "Escape"; }

class DialogeVerlassen : public seiten::MitOrdnern {
protected:
    // The base fixture runs first, so the languages and folders exist before the platform and
    // windows are built. Message boxes are swallowed so none can block a test.
    void SetUp() override {
        MitOrdnern::SetUp();
        initPlatform();
        setMessageBoxHook([](const std::string&) {});
        // The real clock is kept so TearDown can put it back.
        alteUhr = SoundUhr;
        Arrange(SoundUhr) = festeUhr;
        Arrange(Lauf.SpielMode) = Modus::Leer;
        Arrange(Lauf.NeustartZeit) = 0;
        Arrange(LektionenBrowser::SuchLevel) = 0;
        Arrange(LektionenBrowser::NextSpielMode) = Modus::Uebung;
        // The main window is created before the three FormLoad calls. TearDown frees only this
        // window and then clears the dialog pointers, so no pointer is left to a freed window.
        Arrange(Mdi::Window) = createWindow("main", 0, 0, 990, 440, nullptr, WindowTitleBar | WindowMenu | WindowStatus);
        LektionenBrowser::FormLoad();
        InfoFenster::FormLoad();
        Parameter::FormLoad();
        app = std::make_unique<TMyApp>();
        app->Create("test");
        // A lesson of one step, which the browser's OK opens.
        Arrange(TaktPfad) = UserPfad + "Takte/";
        // The bar file must exist under TaktPfad before the lesson that names it as Takt=mein.tkt
        // is opened by the browser's OK.
        fixture::writeBytes(TaktPfad + "mein.tkt",
                            "Format=zq-tb-v01\r\nMetrum=4|0|4\r\nRaster=24|90|0\r\nGewicht=0|0|0|0\r\n"
                            "Note=0|1|24|1|0|1\r\nNote=24|1|24|1|0|1\r\nNote=48|1|48|1|0|1\r\n");
        lektion("s.RHL", "[General]\r\nName_EN=With a step\r\nLevel=1\r\nSteps=1\r\nAblauf=1\r\n"
                         "[Step 1]\r\nTakt=mein.tkt\r\nTempo=80\r\nDrum=\r\n");
        // Each test starts with the main window focused, which the active-window checks compare
        // against.
        seiten::fokus(Arrange(Mdi::Window));
    }
    void TearDown() override {
        // The application object goes first, before the windows it was created over.
        app.reset();
        freeGadget(Arrange(Mdi::Window));  // with the dialogs it owns
        Arrange(Mdi::Window) = nullptr;
        Arrange(LektionenBrowser::Window) = nullptr;
        Arrange(InfoFenster::Window) = nullptr;
        fixture::forgetSettingsDialog();
        MIDI::Close();
        // Restores the clock and resets the run state SetUp relied on, so the next test starts
        // from Leer with no pending restart.
        Arrange(SoundUhr) = alteUhr;
        Arrange(Lauf.SpielMode) = Modus::Leer;
        Arrange(Lauf.SpielLaeuft) = 0;
        Arrange(Lauf.SignalIn) = 0;
        Arrange(Lauf.NeustartZeit) = 0;
        Arrange(AktDatei).clear();
        Arrange(TaktPfad).clear();
        setMessageBoxHook(nullptr);
        MitOrdnern::TearDown();
    }

    // Maps a Dialog to its window. Any value other than Browser and Info yields the settings
    // dialog.
    static platform::Window* fenster(Dialog d) {
        return d == Dialog::Browser ? Arrange(LektionenBrowser::Window)
               : d == Dialog::Info  ? Arrange(InfoFenster::Window)
                                    : Arrange(Parameter::Window);
    }
    // Shows the dialog as the program does, over the disabled main window.
    static void zeige(Dialog d) {
        // Each branch shows the dialog through the program's own entry point. The wait afterwards
        // lets queued events run before the test asserts.
        if (d == Dialog::Browser) LektionenBrowser::Show(Modus::Uebung);
        else if (d == Dialog::Info) InfoFenster::Zeige("Bewertung.html");
        else EinstellungenZeigen();
        seiten::warte();
    }
    // A gadget inside the dialog that takes the keyboard focus (not its OK button).
    static platform::Gadget* innen(Dialog d) {
        // Escape is sent from a focused gadget inside the dialog, so the test covers Escape
        // reaching the dialog from wherever the focus is.
        if (d == Dialog::Browser) return Arrange(LektionenBrowser::ListBox);
        if (d == Dialog::Info) return Arrange(InfoFenster::HtmlView);
        return Arrange(Parameter::Button[Parameter::BUT_LAENGE]);
    }
    static platform::Gadget* okKnopf(Dialog d) {
        if (d == Dialog::Browser) return Arrange(LektionenBrowser::Button[LektionenBrowser::BUT_OK]);
        if (d == Dialog::Info) return Arrange(InfoFenster::Button[InfoFenster::BUT_OK]);
        return Arrange(Parameter::Button[Parameter::BUT_OK]);
    }
    // Performs one way of leaving and then waits, so hiding and re-enabling the main window have
    // happened before any check.
    static void verlasse(Dialog d, Weg w) {
        if (w == Weg::Ok) seiten::klick(okKnopf(d));
        else if (w == Weg::Schliessfeld) seiten::schliessen(fenster(d));
        else seiten::escape(innen(d));
        seiten::warte();
    }

    std::unique_ptr<TMyApp> app;
    // Null until SetUp saves the real clock here.
    int64_t (*alteUhr)() = nullptr;
};

}  // namespace

// Each case is run once with the close box and once with Escape. Both must leave the same
// NeustartZeit and SpielMode, so Escape matches the close box case by case.
TEST_F(DialogeVerlassen, EscapeDoesWhatTheCloseBoxDoes) {
    struct Fall {
        Dialog dialog;
        Modus modus;
        int64_t neustart;  // the run's delayed start afterwards
    };
    const Fall faelle[] = {
        {Dialog::Browser, Modus::Leer, 0},        // only hidden: no lesson is started
        {Dialog::Info, Modus::Uebung, 5300},      // the lesson page confirmed: the run starts
        {Dialog::Info, Modus::Hoeren, 0},
        {Dialog::Einstellungen, Modus::Leer, 0},
    };
    // Four cases times two ways make eight runs on one fixture. SpielMode and NeustartZeit are set
    // again at the start of each run so no run inherits the last one's state.
    for (const Fall& f : faelle) {
        for (Weg w : {Weg::Schliessfeld, Weg::Escape}) {
            const std::string wo = std::string(name(f.dialog)) + ", " + name(w);
            Arrange(Lauf.SpielMode) = f.modus;
            Arrange(Lauf.NeustartZeit) = 0;
            zeige(f.dialog);
            // ASSERT stops the test if a dialog failed to open, since the later checks would be
            // meaningless.
            ASSERT_FALSE(fenster(f.dialog)->isHidden()) << wo;
            ASSERT_FALSE(Mdi::Window->isEnabled()) << wo;
            verlasse(f.dialog, w);
            EXPECT_TRUE(fenster(f.dialog)->isHidden()) << wo;
            EXPECT_TRUE(Mdi::Window->isEnabled()) << wo;
            // Only the info window shown in Uebung mode sets the restart to 5300. In Hoeren and
            // Leer it stays 0.
            EXPECT_EQ(Lauf.NeustartZeit, f.neustart) << wo;
            EXPECT_EQ(Lauf.SpielMode, f.modus) << wo;
            EXPECT_TRUE(InfoFenster::Window->isHidden()) << wo << ": nothing else was opened";
            // No way of leaving a dialog may start ending the program.
            EXPECT_FALSE(programEnding()) << wo;
        }
    }
}

// The hook captures the local beendet by reference. It is removed right after the key is sent, so
// it cannot outlive that variable.
TEST_F(DialogeVerlassen, EscapeInTheMainWindowDoesNothing) {
    bool beendet = false;
    setEndProgramHook([&](int) { beendet = true; });
    seiten::escape(Arrange(Mdi::Window));
    setEndProgramHook(nullptr);
    EXPECT_FALSE(beendet);
    EXPECT_FALSE(Mdi::Window->isHidden());
    // Escape in the main window must not have opened any dialog either.
    for (Dialog d : {Dialog::Browser, Dialog::Info, Dialog::Einstellungen}) EXPECT_TRUE(fenster(d)->isHidden()) << name(d);
}

// Nine combinations. The ASSERT ensures each dialog really took activation before it is left.
TEST_F(DialogeVerlassen, TheMainWindowIsActiveAfterEveryWayOfLeavingADialog) {
    for (Dialog d : {Dialog::Browser, Dialog::Info, Dialog::Einstellungen}) {
        for (Weg w : {Weg::Ok, Weg::Schliessfeld, Weg::Escape}) {
            const std::string wo = std::string(name(d)) + ", " + name(w);
            zeige(d);
            ASSERT_EQ(QApplication::activeWindow(), fenster(d)->widget()) << wo;
            verlasse(d, w);
            // The browser's OK is the one way that leaves another dialog open, so that dialog must
            // be left as well before the main window can be checked.
            if (d == Dialog::Browser && w == Weg::Ok) {
                // OK opens the lesson: its page is the dialog that holds the focus now.
                EXPECT_EQ(QApplication::activeWindow(), InfoFenster::Window->widget()) << wo;
                verlasse(Dialog::Info, Weg::Ok);
                // The browser's OK set SpielMode to Uebung, so it is reset to Leer for the
                // following combinations.
                Arrange(Lauf.SpielMode) = Modus::Leer;
            }
            EXPECT_EQ(QApplication::activeWindow(), Mdi::Window->widget()) << wo;
            // Focus must sit in the main window too. With no focused gadget the left side is
            // nullptr and the check fails.
            EXPECT_EQ(focusedGadget() ? focusedGadget()->window() : nullptr, Mdi::Window) << wo;
        }
    }
}
