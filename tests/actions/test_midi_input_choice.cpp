// The MIDI input port chosen in the settings dialog, through a JACK server: two keyboards, each a
// JACK client with a MIDI output port, and the program's windows with its real MIDI clients on the
// server. The dialog is opened from the menu with keyboard A stored; on its MIDI input page the
// learner chooses keyboard B. From then on only B is heard: a note on B lights the traffic light
// and is taken as a tap in the run that follows; a note on A does neither. The per-tick work
// polls the input on the real clock. tests/scripts/midi_input_choice.sh starts the server and
// runs these tests with VELLUMORE_JACK_TEST=1; without it they are skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actions/actions_fixture.h"
#include "app/application/internal/timer_actions.h"
#include "pages/window_driver.h"
#include "platform/events/clock.h"
#include "platform/gadgets/message_box.h"
#include "platform/midi/midi_port.h"
#include "practice/tap_marks.h"

#include <QAction>
#include <QComboBox>

namespace {

using M = Mdi;
using P = Parameter;
using Bytes = std::vector<unsigned char>;

// A keyboard: a JACK client that plays into whatever is connected to its port "out".
struct Tastatur {
    explicit Tastatur(const std::string& name) : client(name), out(platform::MidiOutput::create(name)) {
        if (out) out->openVirtualPort("out");
    }
    // The name under which the program lists the port, by its device name (the index after it
    // does not matter: the program finds a stored port by its device name).
    std::string port() const { return client + ":out 0"; }
    void spiele(const Bytes& bytes) { out->send(bytes); }
    std::string client;
    std::unique_ptr<platform::MidiOutput> out;
};

class MidiEingangWahl : public aktionen::Fenster {
protected:
    std::unique_ptr<Tastatur> a, b;
    std::vector<std::string> meldungen;

    void SetUp() override {
        if (!getenv("VELLUMORE_JACK_TEST")) GTEST_SKIP() << "needs the JACK server of tests/scripts/midi_input_choice.sh";
        platform::setMessageBoxHook([this](const std::string& text) { meldungen.push_back(text); });
        MIDI::Close();
        a = std::make_unique<Tastatur>("keys-a");
        b = std::make_unique<Tastatur>("keys-b");
        ASSERT_TRUE(a->out && b->out) << "no JACK client";
        // The learner chose keyboard A some time ago; the dialog lists both when it is built.
        fixture::ProgramData::get();
        IniClass::Schreiben("", "MIDI", "MidiInDevice", a->port());
        Fenster::SetUp();
        // The per-tick work and the run on the real clock, which the MIDI time stamps are on.
        Arrange(SoundUhr) = platform::millisecs;
    }
    void TearDown() override {
        if (IsSkipped()) return;
        Fenster::TearDown();
        b.reset();
        a.reset();
        platform::setMessageBoxHook(nullptr);
        fixture::ProgramData::get().restoreSettings();
    }

    // Timer ticks on the real clock, every 4 ms, for up to `ms` or until `bis` holds.
    static bool ticksBis(int ms, const std::function<bool()>& bis) {
        for (const int64_t ende = platform::millisecs() + ms; platform::millisecs() < ende;) {
            AllTimerActions();
            QApplication::processEvents();
            if (bis()) return true;
            platform::sleepMs(4);
        }
        return bis();
    }
    static void ticks(int ms) {
        ticksBis(ms, [] { return false; });
    }
    // Plays `bytes` on the keyboard every 200 ms until `bis` holds, 10 s at most: JACK takes a new
    // connection into its graph some cycles later and drops what is played before.
    static bool spieleBis(Tastatur& t, const Bytes& bytes, const std::function<bool()>& bis) {
        for (int versuch = 0; versuch < 50; ++versuch) {
            t.spiele(bytes);
            if (ticksBis(200, bis)) return true;
        }
        return false;
    }

    static int portIndex(const Tastatur& t) {
        const platform::ComboBox* liste = P::ComboBox[P::COMB_MIDI_IN];
        for (int i = 0; i < liste->itemCount(); ++i)
            if (liste->itemText(i).rfind(t.client + ":", 0) == 0) return i;
        return -1;
    }
    static int ampel() { return P::AmpelStatus; }
    static size_t marken() { return SchussTyp::SchussListe.size(); }
};

TEST_F(MidiEingangWahl, TheChosenPortIsHeardAtOnceInTheDialogAndInTheNextRun) {
    const Bytes noteOn = {0x90, 60, 100}, noteOff = {0x80, 60, 0}, controller = {0xB0, 7, 100};
    const Bytes andereNote = {0x90, 62, 100};

    // The dialog from the menu, its MIDI input page, MIDI chosen as the source of taps.
    menue(M::MENU_PARA);
    ASSERT_FALSE(P::Window->isHidden());
    seiten::fokus(Arrange(P::ToolBar));
    Arrange(P::ToolBar)->action(P::PAN_MIDI_IN)->trigger();
    ASSERT_FALSE(P::Panel[P::PAN_MIDI_IN]->isHidden());
    seiten::klick(Arrange(P::Button[P::BUT_IN_MIDI]));
    ASSERT_EQ(IniClass::Value("", "MIDI", "SignalIn"), 1);
    const int portA = portIndex(*a), portB = portIndex(*b);
    ASSERT_GE(portA, 0);
    ASSERT_GE(portB, 0);
    ASSERT_EQ(P::ComboBox[P::COMB_MIDI_IN]->selectedIndex(), portA) << "the stored keyboard";

    // The page listens to keyboard A, as stored.
    ASSERT_TRUE(spieleBis(*a, noteOn, [] { return ampel() == 2; })) << "keyboard A was not heard";
    a->spiele(noteOff);
    ticks(100);

    // Keyboard B chosen: the light starts over.
    seiten::fokus(Arrange(P::ComboBox[P::COMB_MIDI_IN]));
    auto* liste = static_cast<QComboBox*>(P::ComboBox[P::COMB_MIDI_IN]->widget());
    liste->setCurrentIndex(portB);
    emit liste->activated(portB);
    EXPECT_EQ(IniClass::Lesen("", "MIDI", "MidiInDevice"), P::ComboBox[P::COMB_MIDI_IN]->itemText(portB));
    EXPECT_EQ(ampel(), 0);

    // A note on A, then B's controller until it comes: the light is yellow, not green, and stays
    // so; then B's note turns it green.
    a->spiele(noteOn);
    ASSERT_TRUE(spieleBis(*b, controller, [] { return ampel() != 0; })) << "keyboard B was not heard";
    EXPECT_EQ(ampel(), 1) << "keyboard A's note came through";
    a->spiele(noteOff);
    a->spiele(andereNote);
    ticks(300);
    EXPECT_EQ(ampel(), 1) << "keyboard A's note came through";
    ASSERT_TRUE(spieleBis(*b, noteOn, [] { return ampel() == 2; }));
    b->spiele(noteOff);
    ticks(100);

    // OK, and a lesson's run: its taps come from B.
    seiten::klick(Arrange(P::Button[P::BUT_OK]));
    ASSERT_TRUE(P::Window->isHidden());
    uebungOeffnen(einSchritt("Midi.RHL", "Takt00001.tkt"));
    seiten::fokus(Arrange(M::Canvas));
    ASSERT_TRUE(ticksBis(2000, [] { return ::Lauf.SpielLaeuft == 1 && ::Lauf.NeustartZeit == 0; }));
    ASSERT_EQ(::Lauf.SignalIn, 1) << "the run listens to MIDI";

    const size_t vorher = marken();
    a->spiele(noteOn);
    ticks(300);
    a->spiele(noteOff);
    EXPECT_EQ(marken(), vorher) << "a note on keyboard A was taken as a tap";
    ASSERT_TRUE(spieleBis(*b, noteOn, [vorher] { return marken() > vorher; })) << "a note on keyboard B was no tap";
    b->spiele(noteOff);
    EXPECT_EQ(meldungen, std::vector<std::string>{}) << "no message about the MIDI input";
}

}  // namespace
