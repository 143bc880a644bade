// Building the settings dialog and filling it from the settings: pages, switches, sliders, the
// lists of MIDI ports and audio drivers, and what it does when ports are missing.
#include <filesystem>

#include "dialog_fixture.h"
#include "platform/audio/audio.h"

using namespace dialogtest;
using P = Parameter;

namespace {

// Settings text as newline-separated key=value lines. It names no MidiInDevice, and SignalOut=0
// with SignalIn=0 leaves samples and keyboard chosen, as the first case of
// SwitchesFollowTheSettings expects.
const char* const kShipped =
    "MidiKanal=1\nTastaturTonAn=0\nMitDrums=0\nC=60\nD=62\nE=64\nF=65\nG=67\nA=69\nMetronom1=67\nMetronom2=75\n"
    "MetronomVolume=90\nmsec=60\nBewertung=0\nZaehlArt=1\nTempoFaktor=0\nNotenLang=0\nAudioOutDevice=DirectSound\n"
    "MidiOutDevice=Microsoft GS Wavetable SW Synth\nAudioInDevice=OpenAL\nMidiInKanal=2\nSignalOut=0\nSignalIn=0\n";

}  // namespace

// A freshly built dialog is a hidden 600x400 child of the main window, with the general page up
// and its toolbar item pressed.
TEST_F(DialogTest, BuiltHiddenWithTheGeneralPageShown) {
    build(kShipped);
    ASSERT_NE(P::Window, nullptr);
    EXPECT_TRUE(P::Window->isHidden());
    EXPECT_EQ(P::Window->width(), 600);
    EXPECT_EQ(P::Window->height(), 400);
    EXPECT_EQ(P::Window->shownText(), "Program settings");
    EXPECT_EQ(P::Window->parent(), Mdi::Window) << "a dialog of the main window";
    ASSERT_NE(P::ToolBar, nullptr) << "Toolbar2.png is in the archive";
    EXPECT_EQ(P::ToolBar->itemCount(), 10);
    // Of the ten toolbar items only 0, 2 and 3 are buttons; items 1 and 4 to 9 are separators.
    for (int item = 0; item < 10; ++item)
        EXPECT_EQ(P::ToolBar->isSeparator(item), item != 0 && item != 2 && item != 3) << "item " << item;
    EXPECT_FALSE(P::Panel[P::PAN_ALLG]->isHidden());
    EXPECT_TRUE(P::Panel[P::PAN_MIDI_IN]->isHidden());
    EXPECT_TRUE(P::Panel[P::PAN_MIDI_OUT]->isHidden());
    EXPECT_TRUE(P::ToolBar->isItemPressed(0));
    // Every page is 350 high, 50 less than the window.
    for (int s : {P::PAN_ALLG, P::PAN_MIDI_IN, P::PAN_MIDI_OUT}) EXPECT_EQ(P::Panel[s]->height(), 350);
}

// Each case lists the buttons that must be checked and those that must not. The cases map SignalIn
// 0 to keyboard, 1 to MIDI and 2 to audio, and an unknown SignalIn=5 to none of the three.
TEST_F(DialogTest, SwitchesFollowTheSettings) {
    struct Case {
        const char* what;
        std::string settings;
        std::vector<int> chosen, cleared;
    };
    // In "odd values", NotenLang=2 and ZaehlArt=7 count as neither 1, so BUT_LAENGE stays clear
    // and BUT_KLASS is chosen. SignalOut=3 falls back to audio output.
    const Case cases[] = {
        {"shipped", kShipped,
         {P::BUT_MODERN, P::BUT_OUT_AUDIO, P::BUT_IN_TASTE},
         {P::BUT_LAENGE, P::BUT_KLASS, P::BUT_OUT_MIDI, P::BUT_IN_MIDI, P::BUT_IN_AUDIO, P::BUT_TONAN, P::BUT_MITSCHL}},
        {"all on", "NotenLang=1\nZaehlArt=1\nSignalOut=1\nSignalIn=2\nTastaturTonAn=1\nMitDrums=1\n",
         {P::BUT_LAENGE, P::BUT_MODERN, P::BUT_OUT_MIDI, P::BUT_IN_AUDIO, P::BUT_TONAN, P::BUT_MITSCHL},
         {P::BUT_KLASS, P::BUT_OUT_AUDIO, P::BUT_IN_TASTE, P::BUT_IN_MIDI}},
        {"odd values", "NotenLang=2\nZaehlArt=7\nSignalOut=3\nSignalIn=5\n",
         {P::BUT_KLASS, P::BUT_OUT_AUDIO},
         {P::BUT_LAENGE, P::BUT_MODERN, P::BUT_OUT_MIDI, P::BUT_IN_TASTE, P::BUT_IN_MIDI, P::BUT_IN_AUDIO}},
        {"MIDI input", "SignalIn=1\n", {P::BUT_IN_MIDI, P::BUT_KLASS}, {P::BUT_IN_TASTE, P::BUT_IN_AUDIO}},
    };
    // Ports are faked again for every case because TearDown and SetUp below reset the fixture
    // between builds.
    for (const Case& c : cases) {
        fakeMidi({"Synth 0"}, {"Keys 0"});
        build(c.settings);
        for (int b : c.chosen) EXPECT_TRUE(box(b)->isChecked()) << c.what << ": button " << b;
        for (int b : c.cleared) EXPECT_FALSE(box(b)->isChecked()) << c.what << ": button " << b;
        // Run by hand so the next build starts from a fresh fixture, as a separate test would.
        TearDown();
        SetUp();
    }
}

// All twelve stored values differ, so a slider filled from another key's value fails its own line.
TEST_F(DialogTest, EachSliderShowsItsOwnSetting) {
    build("MetronomVolume=101\nMetronom1=81\nMetronom2=42\nMidiKanal=5\nC=40\nD=41\nE=43\nF=44\nG=46\nA=57\n"
          "Bewertung=0\nMidiInKanal=9\n");
    // The five note sliders follow the keys C, D, E, F, G as SLID_NOTEN + 0 to + 4; A has its own
    // slider.
    const struct {
        int slider;
        int value;
        const char* shown;
    } expected[] = {
        {P::SLID_METRO_VOL, 101, "101"}, {P::SLID_METRO_1, 81, "81"}, {P::SLID_METRO_2, 42, "42"},
        {P::SLID_TON_KAN, 5, "5"},       {P::SLID_NOTEN + 0, 40, "40"}, {P::SLID_NOTEN + 1, 41, "41"},
        {P::SLID_NOTEN + 2, 43, "43"},   {P::SLID_NOTEN + 3, 44, "44"}, {P::SLID_NOTEN + 4, 46, "46"},
        {P::SLID_NOTE_A, 57, "57"},      {P::SLID_BEWERT, 0, "0%"},     {P::SLID_IN_KANAL, 9, "9"},
    };
    for (const auto& e : expected) {
        EXPECT_EQ(P::Slider[e.slider]->value(), e.value) << "slider " << e.slider;
        EXPECT_EQ(P::TextField[e.slider]->shownText(), e.shown) << "slider " << e.slider;
    }
    // Bewertung runs from -50 to 50, the channel slider up to 16 and the note sliders up to 127.
    EXPECT_EQ(P::Slider[P::SLID_BEWERT]->minimum(), -50);
    EXPECT_EQ(P::Slider[P::SLID_BEWERT]->maximum(), 50);
    EXPECT_EQ(P::Slider[P::SLID_TON_KAN]->maximum(), 16);
    EXPECT_EQ(P::Slider[P::SLID_NOTE_A]->maximum(), 127);
}

// Of twelve output ports only the first eleven are listed, so the last item, index 10, is "Synth
// 10". The three input ports are all listed.
TEST_F(DialogTest, PortListsHoldAtMostElevenPortsAndSelectTheStoredOnes) {
    fakeMidi(portNames("Synth", 12), portNames("Keys", 3));
    build("MidiOutDevice=Synth 4\nMidiInDevice=Keys 2\nSignalOut=1\nSignalIn=1\n");
    const platform::ComboBox* outList = P::ComboBox[P::COMB_MIDI_OUT];
    const platform::ComboBox* inList = P::ComboBox[P::COMB_MIDI_IN];
    ASSERT_EQ(outList->itemCount(), 11);
    EXPECT_EQ(outList->itemText(10), "Synth 10");
    EXPECT_EQ(outList->selectedText(), "Synth 4");
    EXPECT_EQ(inList->itemCount(), 3);
    EXPECT_EQ(inList->selectedText(), "Keys 2");
    EXPECT_TRUE(outList->isEnabled());
    EXPECT_TRUE(box(P::BUT_OUT_MIDI)->isChecked());
    EXPECT_TRUE(box(P::BUT_IN_MIDI)->isChecked());
    // Filling the lists leaves both MIDI clients at BEREIT.
    EXPECT_EQ(MIDI::OutStarted, MIDI::BEREIT) << "filling started the MIDI clients";
    EXPECT_EQ(MIDI::InStarted, MIDI::BEREIT);
}

TEST_F(DialogTest, StoredPortsAreShownWhereverAnotherDeviceHasPushedThem) {
    // Another device started first and took index 0: the stored ports are shown by their device
    // names, as they are opened, and the stored names stay as they are.
    fakeMidi({"Other 0", "Synth 1"}, {"Other 0", "Keys 1"});
    build("MidiOutDevice=Synth 0\nMidiInDevice=Keys 0\nSignalOut=1\nSignalIn=1\n");
    EXPECT_EQ(P::ComboBox[P::COMB_MIDI_OUT]->selectedText(), "Synth 1");
    EXPECT_EQ(P::ComboBox[P::COMB_MIDI_IN]->selectedText(), "Keys 1");
    // midi() reads the stored setting back.
    EXPECT_EQ(midi("MidiOutDevice"), "Synth 0");
    EXPECT_EQ(midi("MidiInDevice"), "Keys 0");
}

// With no output port the output list stays empty, but the input list is still filled and the MIDI
// input switch stays enabled.
TEST_F(DialogTest, InputPortsAreListedWhenThereIsNoOutputPort) {
    fakeMidi({}, {"Keys 0"});
    build("MidiInDevice=Keys 0\n");
    EXPECT_EQ(P::ComboBox[P::COMB_MIDI_OUT]->itemCount(), 0);
    EXPECT_EQ(P::ComboBox[P::COMB_MIDI_IN]->selectedText(), "Keys 0");
    EXPECT_TRUE(box(P::BUT_IN_MIDI)->isEnabled());
}

// With no ports at all, both lists are disabled, audio output is chosen, and the choices are
// written back.
TEST_F(DialogTest, MissingPortsFallBackToSamplesAndKeyboard) {
    struct Case {
        const char* what;
        std::string settings;
        bool outMidiEnabled;
        const char* signalOut;  // on disk afterwards
        const char* signalIn;
        int inputChosen;  // -1: none
    };
    // SignalOut always ends as 0. SignalIn=1 (MIDI) falls back to 0 (keyboard), while 2 (audio) is
    // kept. The MIDI output switch is disabled only in the case whose stored SignalOut was 1.
    const Case cases[] = {
        {"MIDI chosen on both sides", "SignalOut=1\nSignalIn=1\n", false, "0", "0", P::BUT_IN_TASTE},
        {"samples and keyboard chosen", "SignalOut=0\nSignalIn=0\n", true, "0", "0", P::BUT_IN_TASTE},
        {"audio input chosen", "SignalOut=0\nSignalIn=2\n", true, "0", "2", P::BUT_IN_AUDIO},
    };
    for (const Case& c : cases) {
        fakeMidi({}, {});
        build(c.settings);
        EXPECT_FALSE(P::ComboBox[P::COMB_MIDI_OUT]->isEnabled()) << c.what;
        EXPECT_FALSE(P::ComboBox[P::COMB_MIDI_IN]->isEnabled()) << c.what;
        EXPECT_TRUE(box(P::BUT_OUT_AUDIO)->isChecked()) << c.what;
        EXPECT_EQ(box(P::BUT_OUT_MIDI)->isEnabled(), c.outMidiEnabled) << c.what;
        EXPECT_FALSE(box(P::BUT_IN_MIDI)->isEnabled()) << c.what;
        EXPECT_TRUE(box(c.inputChosen)->isChecked()) << c.what;
        EXPECT_EQ(midi("SignalOut"), c.signalOut) << c.what;
        EXPECT_EQ(midi("SignalIn"), c.signalIn) << c.what;
        TearDown();
        SetUp();
    }
}

TEST_F(DialogTest, WithoutAnyMidiSystemTheListsStayEmpty) {
    // The test runs only where no ALSA sequencer device exists.
    if (std::filesystem::exists("/dev/snd/seq")) GTEST_SKIP() << "this machine has an ALSA sequencer";
    // JACK_DEFAULT_SERVER names the JACK server to connect to; here it is set to a name no server
    // runs under.
    setenv("JACK_DEFAULT_SERVER", "vellumore-no-such-server", 1);
    MIDI::Close();
    systemMidi = true;
    build("SignalOut=1\nSignalIn=1\n");
    // The output client ends at KEIN_PORT or below, and both stored signals are reset to 0.
    EXPECT_LE(MIDI::OutStarted, MIDI::KEIN_PORT);
    EXPECT_EQ(P::ComboBox[P::COMB_MIDI_OUT]->itemCount(), 0);
    EXPECT_EQ(P::ComboBox[P::COMB_MIDI_IN]->itemCount(), 0);
    EXPECT_EQ(midi("SignalOut"), "0");
    EXPECT_EQ(midi("SignalIn"), "0");
}

// The output list offers the driver names in their order, with the stored FreeAudio selected. The
// input list holds the stored OpenAL alone.
TEST_F(DialogTest, AudioListsOfferTheDriversAndTheStoredInput) {
    build("AudioOutDevice=FreeAudio\nAudioInDevice=OpenAL\n");
    const platform::ComboBox* outList = P::ComboBox[P::COMB_AUDIO_OUT];
    ASSERT_EQ(outList->itemCount(), 2);
    EXPECT_EQ(outList->itemText(0), "DirectSound");
    EXPECT_EQ(outList->itemText(1), "FreeAudio");
    EXPECT_EQ(outList->selectedText(), "FreeAudio");
    const platform::ComboBox* inList = P::ComboBox[P::COMB_AUDIO_IN];
    ASSERT_EQ(inList->itemCount(), 1);
    EXPECT_EQ(inList->selectedText(), "OpenAL");
}

// AudioTreiberListe asks the given function for names at indices 0, 1, 2 and so on. It stops at an
// empty name or at exactly "NULL", and leaves out any name containing "OpenAL". For example, in
// {"null", "NULL device", "NULL", "B"} the walk stops at index 2, so "B" is never reached.
TEST(AudioDriverList, EndsAtAnEmptyNameOrNullAndLeavesOutOpenAL) {
    struct Case {
        const char* what;
        std::vector<std::string> drivers;
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        {"the platform's drivers", {"DirectSound", "FreeAudio", "NULL", ""}, {"DirectSound", "FreeAudio"}},
        {"OpenAL anywhere in a name", {"OpenAL", "DirectSound", "My OpenAL Soft", "FreeAudio", ""},
         {"DirectSound", "FreeAudio"}},
        {"empty name ends the walk", {"A", "", "B", "NULL"}, {"A"}},
        {"only exactly NULL ends it", {"null", "NULL device", "NULL", "B"}, {"null", "NULL device"}},
        {"nothing at all", {""}, {}},
    };
    for (const Case& c : cases) {
        // Indices past the vector give an empty name, so every walk ends.
        auto name = [&](int i) { return i < int(c.drivers.size()) ? c.drivers[size_t(i)] : std::string(); };
        EXPECT_EQ(AudioTreiberListe(name), c.listed) << c.what;
    }
    // The platform's own driver names give the same two drivers.
    EXPECT_EQ(AudioTreiberListe(platform::audioDriverName), (std::vector<std::string>{"DirectSound", "FreeAudio"}));
}

TEST_F(DialogTest, SelectComboTextFindsTheExactText) {
    build(kShipped);
    platform::ComboBox* combo = Arrange(P::ComboBox[P::COMB_AUDIO_IN]);
    combo->clear();
    // "Beta" sits at indices 2 and 3; "beta" at index 1 differs only in case.
    for (const char* item : {"Alpha", "beta", "Beta", "Beta"}) combo->addItem(item);
    // Starting at index 0 makes the move to index 2 visible.
    combo->select(0);
    EXPECT_EQ(SelectComboText(combo, "Beta"), 2) << "the first exact match, letter case counts";
    EXPECT_EQ(combo->selectedIndex(), 2);
    EXPECT_EQ(SelectComboText(combo, "Gamma"), -1);
    EXPECT_EQ(combo->selectedIndex(), 2) << "no match keeps the selection";
    EXPECT_TRUE(combo->isEnabled());
    // An empty list matches nothing, even the empty text, and is disabled.
    combo->clear();
    EXPECT_EQ(SelectComboText(combo, ""), -1);
    EXPECT_FALSE(combo->isEnabled()) << "an empty list is disabled";
}
