// What the settings dialog's controls do: each change written to the settings file at once, the
// presets, the language button, the sound output switch, the test tunes, the pages and the OK
// button, and the change of audio driver.
#include <functional>

#include "app/application/application.h"
#include "app/graphics/pictures.h"
#include "dialog_fixture.h"
#include "sound/samples.h"

using namespace dialogtest;
using P = Parameter;

namespace {

// Each value is set so that the first test's steps change it: NotenLang=0 so the first click
// writes 1, ZaehlArt=1 so traditional counting writes 0, MidiInKanal=2 so sliding to 3 is new. The
// device names match the fake ports "Synth 0" and "Keys 0".
const char* const kStart =
    "MidiKanal=1\nTastaturTonAn=0\nMitDrums=0\nC=60\nD=62\nE=64\nF=65\nG=67\nA=69\nMetronom1=67\nMetronom2=75\n"
    "MetronomVolume=90\nBewertung=5\nZaehlArt=1\nNotenLang=0\nAudioOutDevice=DirectSound\nMidiOutDevice=Synth 0\n"
    "MidiInDevice=Keys 0\nAudioInDevice=OpenAL\nMidiInKanal=2\nSignalOut=0\nSignalIn=0\n";

}  // namespace

// The steps run in order over one dialog, and each reads the file right after its action, so a
// value that reached the file only later would fail.
TEST_F(DialogTest, EveryChangeIsInTheSettingsFileAtOnce) {
    fakeMidi(portNames("Synth", 3), portNames("Keys", 2));
    build(kStart);
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* key;
        const char* value;
    };
    // Later steps rely on earlier ones: "hide them again" only writes 0 because the step before
    // wrote 1, and "modern counting" follows "traditional counting".
    const Step steps[] = {
        {"show note lengths", [] { click(P::BUT_LAENGE); }, "NotenLang", "1"},
        {"hide them again", [] { click(P::BUT_LAENGE); }, "NotenLang", "0"},
        {"key sound", [] { click(P::BUT_TONAN); }, "TastaturTonAn", "1"},
        {"with drums", [] { click(P::BUT_MITSCHL); }, "MitDrums", "1"},
        {"traditional counting", [] { click(P::BUT_KLASS); }, "ZaehlArt", "0"},
        {"modern counting", [] { click(P::BUT_MODERN); }, "ZaehlArt", "1"},
        {"MIDI out", [] { click(P::BUT_OUT_MIDI); }, "SignalOut", "1"},
        {"audio out", [] { click(P::BUT_OUT_AUDIO); }, "SignalOut", "0"},
        {"audio in", [] { click(P::BUT_IN_AUDIO); }, "SignalIn", "2"},
        {"MIDI in", [] { click(P::BUT_IN_MIDI); }, "SignalIn", "1"},
        {"keyboard", [] { click(P::BUT_IN_TASTE); }, "SignalIn", "0"},
        {"metronome volume", [] { slide(P::SLID_METRO_VOL, 120); }, "MetronomVolume", "120"},
        {"first click", [] { slide(P::SLID_METRO_1, 70); }, "Metronom1", "70"},
        {"other clicks", [] { slide(P::SLID_METRO_2, 72); }, "Metronom2", "72"},
        {"tone channel", [] { slide(P::SLID_TON_KAN, 4); }, "MidiKanal", "4"},
        {"tone C", [] { slide(P::SLID_NOTEN + 0, 58); }, "C", "58"},
        {"tone G", [] { slide(P::SLID_NOTEN + 4, 68); }, "G", "68"},
        {"tone A", [] { slide(P::SLID_NOTE_A, 71); }, "A", "71"},
        {"valuation", [] { slide(P::SLID_BEWERT, -20); }, "Bewertung", "-20"},
        {"input channel", [] { slide(P::SLID_IN_KANAL, 3); }, "MidiInKanal", "3"},
        {"MIDI output port", [] { choose(P::COMB_MIDI_OUT, 2); }, "MidiOutDevice", "Synth 2"},
        {"MIDI input port", [] { choose(P::COMB_MIDI_IN, 1); }, "MidiInDevice", "Keys 1"},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(midi(s.key), s.value) << s.what;
    }
    // Neighbours kept their values: tone A is not tone G, the valuation not the volume.
    EXPECT_EQ(midi("F"), "65");
    // E and F sit between the changed tones C and G, so a slider writing to a neighbouring key
    // would show here.
    EXPECT_EQ(midi("E"), "64");
    EXPECT_EQ(P::TextField[P::SLID_NOTE_A]->shownText(), "71");
    // The MIDI out step was followed by audio out, so the sound ends on audio with AudioViaMidi at
    // 0.
    EXPECT_EQ(SoundTyp::AudioViaMidi, 0);
}

TEST_F(DialogTest, TheValuationShowsPercentOnlyWhenFilled) {
    build("Bewertung=0\n");
    // The freshly built dialog shows "0%", while the same value reached by moving the slider shows
    // "0"; the file holds 0 in both cases.
    EXPECT_EQ(P::TextField[P::SLID_BEWERT]->shownText(), "0%");
    slide(P::SLID_BEWERT, 10);
    slide(P::SLID_BEWERT, 0);
    EXPECT_EQ(P::TextField[P::SLID_BEWERT]->shownText(), "0");
    EXPECT_EQ(midi("Bewertung"), "0");
}

TEST_F(DialogTest, StepperClicksBeyondTheRangeWriteNothingNew) {
    build("MidiKanal=16\n");
    // The value can never reach 17, so slide clicks the up arrow its full 300 times; none of these
    // clicks may change the value or the file.
    slide(P::SLID_TON_KAN, 17);  // the up arrow at the end of the range
    EXPECT_EQ(P::Slider[P::SLID_TON_KAN]->value(), 16);
    EXPECT_EQ(P::TextField[P::SLID_TON_KAN]->shownText(), "16");
    EXPECT_EQ(midi("MidiKanal"), "16");
}

TEST_F(DialogTest, MetronomePresetsWriteAndShowBothNotes) {
    build(kStart);
    const struct {
        int button;
        int note1, note2;
    } presets[] = {{P::BUT_WIE_MET, 81, 75}, {P::BUT_WIE_KLN, 67, 75}, {P::BUT_WIE_SCH, 36, 42}};
    for (const auto& p : presets) {
        click(p.button);
        EXPECT_EQ(midi("Metronom1"), std::to_string(p.note1));
        EXPECT_EQ(midi("Metronom2"), std::to_string(p.note2));
        EXPECT_EQ(P::Slider[P::SLID_METRO_1]->value(), p.note1);
        EXPECT_EQ(P::Slider[P::SLID_METRO_2]->value(), p.note2);
        EXPECT_EQ(P::TextField[P::SLID_METRO_1]->shownText(), std::to_string(p.note1));
        EXPECT_EQ(P::TextField[P::SLID_METRO_2]->shownText(), std::to_string(p.note2));
    }
}

TEST_F(DialogTest, TestButtonsPlayTheTunesWithTheCurrentNotes) {
    build(kStart);
    Arrange(SoundTyp::StartZeit) = 12345;
    click(P::BUT_TESTTON);
    // Starting from 12345, the click must reset StartZeit to 0 before it queues the tune.
    EXPECT_EQ(SoundTyp::StartZeit, 0) << "the tunes are queued at clock times";
    std::vector<int> scale;
    for (const SoundTyp& s : SoundTyp::SoundListe) {
        EXPECT_EQ(s.Kanal, 1);
        scale.push_back(s.Ton);
    }
    // These are the C, D, E, G and A of kStart each 12 lower, then C itself at 60, all on the tone
    // channel 1.
    EXPECT_EQ(scale, (std::vector<int>{48, 50, 52, 55, 57, 60}));

    SoundTyp::ResetListe(platform::millisecs(), 1);
    click(P::BUT_WIE_SCH);  // the clicks follow a preset chosen just before
    click(P::BUT_TESTMETRO);
    std::vector<int> clicks;
    for (const SoundTyp& s : SoundTyp::SoundListe) {
        EXPECT_EQ(s.Kanal, MIDI::DRUM_CHANNEL);
        clicks.push_back(s.Ton);
    }
    // The metronome test plays the preset's first note, then the second note three times, twice
    // over: 36, 42, 42, 42, then the same again.
    EXPECT_EQ(clicks, (std::vector<int>{36, 42, 42, 42, 36, 42, 42, 42}));
}

TEST_F(DialogTest, ThreeLanguagePressesComeBackToTheFirstLanguage) {
    build(kStart, "Sprache=0\n");
    const struct {
        int language;
        const char* noContact;
        const char* title;
    } expected[] = {
        {1, "Keine Verbindung", "Programmeinstellungen"},
        {2, "Bez spojen\xC3\xAD", "Nastaven\xC3\xAD programu"},
        {0, "No contact", "Program settings"},
    };
    // Each press moves the language on by one, 1, 2, then 0, writes it to the Allgemein section
    // and retranslates the labels and the window title.
    for (const auto& e : expected) {
        click(P::BUT_SPRACHE);
        EXPECT_EQ(AktSprache, e.language);
        EXPECT_EQ(onDisk("Allgemein", "Sprache"), std::to_string(e.language));
        EXPECT_EQ(P::Label[P::LABEL_KEIN]->shownText(), e.noContact);
        EXPECT_EQ(P::Window->shownText(), e.title);
    }
    EXPECT_EQ(P::ComboBox[P::COMB_AUDIO_IN]->selectedText(), "OpenAL") << "list items are not translated";
}

TEST_F(DialogTest, AudioOutSilencesTheMidiOutput) {
    fakeMidi({"Synth 0"}, {});
    build("SignalOut=1\nMidiOutDevice=Synth 0\n");
    Arrange(SoundTyp::AudioViaMidi) = 1;
    Arrange(MIDI::OutStarted) = MIDI::OFFEN;  // a note is sounding through the port
    click(P::BUT_OUT_AUDIO);
    // 16 messages, one per channel: status 0xB0 + c is a control change on channel c, and
    // controller 123 with value 0 is the MIDI All Notes Off message, so channel 0 gets B0 7B 00.
    ASSERT_EQ(out->sent.size(), 16u);
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(out->sent[size_t(c)], (std::vector<unsigned char>{static_cast<unsigned char>(0xB0 + c), 123, 0}));
    EXPECT_EQ(SoundTyp::AudioViaMidi, 0);
    click(P::BUT_OUT_MIDI);
    EXPECT_EQ(SoundTyp::AudioViaMidi, 1);
    // Only leaving MIDI output silences it; the count stays at the 16 sent before.
    EXPECT_EQ(out->sent.size(), 16u) << "switching to MIDI sends nothing";
}

TEST_F(DialogTest, ToolbarSwitchesPagesAndTheInputTest) {
    fakeMidi({}, {"Keys 0"});
    build(kStart);
    clickToolbar(P::PAN_MIDI_OUT);
    EXPECT_FALSE(P::Panel[P::PAN_MIDI_OUT]->isHidden());
    EXPECT_TRUE(P::Panel[P::PAN_ALLG]->isHidden());
    EXPECT_TRUE(P::Panel[P::PAN_MIDI_IN]->isHidden());
    EXPECT_EQ(Lauf.SignalIn, 0);
    // Only item 3 shows pressed; items 0 and 2 do not.
    for (int item : {0, 2, 3}) EXPECT_EQ(P::ToolBar->isItemPressed(item), item == 3) << "item " << item;

    // Status 2 is set beforehand, so the reset to 0 and the red picture can only come from showing
    // the input page.
    Arrange(P::AmpelStatus) = 2;
    clickToolbar(P::PAN_MIDI_IN);
    EXPECT_FALSE(P::Panel[P::PAN_MIDI_IN]->isHidden());
    EXPECT_TRUE(P::Panel[P::PAN_MIDI_OUT]->isHidden());
    EXPECT_EQ(Lauf.SignalIn, 1) << "the per-tick work polls MIDI while the input page shows";
    EXPECT_EQ(P::AmpelStatus, 0);
    auto* ampel = dynamic_cast<const platform::PicturePanel*>(static_cast<const platform::Panel*>(P::Panel[P::PAN_AMPEL]));
    ASSERT_NE(ampel, nullptr);
    EXPECT_EQ(ampel->picture().pixels, AmpelBilder[0].pixels) << "red";

    // A message left waiting when the page is left must not reach the next test of the input.
    Arrange(MIDI::InMessages).push_back({9, 0, 60, 100});
    clickToolbar(P::PAN_ALLG);
    EXPECT_FALSE(P::Panel[P::PAN_ALLG]->isHidden());
    EXPECT_EQ(Lauf.SignalIn, 0);
    EXPECT_TRUE(MIDI::InMessages.empty()) << "waiting messages are dropped";
}

TEST_F(DialogTest, TrafficLightFollowsTheReceivedMessages) {
    fakeMidi({}, {"Keys 0", "Keys 1"});
    build(kStart);
    auto* ampel = dynamic_cast<const platform::PicturePanel*>(static_cast<const platform::Panel*>(P::Panel[P::PAN_AMPEL]));
    ASSERT_NE(ampel, nullptr);
    struct Case {
        const char* what;
        std::vector<MidiMessageTyp> messages;
        int status;
    };
    // Status 0 means nothing heard, 1 some message but no note-on, 2 a note-on; a note-on, even
    // with velocity 0, keeps 2 whatever follows, while other messages give 1.
    const Case cases[] = {
        {"nothing received", {}, 0},
        {"timing clock", {{15, 8, 0, 0}}, 1},
        {"note-on with velocity 0", {{9, 0, 60, 0}}, 2},
        {"controller, then note-off", {{11, 0, 7, 100}, {8, 0, 60, 0}}, 1},
        {"note-on, then more of anything", {{9, 3, 60, 90}, {8, 3, 60, 0}, {15, 8, 0, 0}}, 2},
    };
    for (const Case& c : cases) {
        clickToolbar(P::PAN_MIDI_IN);  // showing the page starts the test over
        for (const MidiMessageTyp& m : c.messages) {
            Arrange(MIDI::InMessages).push_back(m);
            // MeldeMidiMessage takes the queued message, so the queue is empty after each case.
            P::MeldeMidiMessage();
        }
        EXPECT_EQ(P::AmpelStatus, c.status) << c.what;
        EXPECT_EQ(ampel->picture().pixels, AmpelBilder[c.status].pixels) << c.what;
        EXPECT_TRUE(MIDI::InMessages.empty()) << c.what;
    }

    // A source button or another port starts the state over. After a source button the light
    // waits for the next message; another port is another input to test, and its light is red
    // until that port is heard.
    const struct {
        const char* what;
        std::function<void()> reset;
        int shown;
    } resets[] = {
        {"MIDI IN", [] { click(P::BUT_IN_MIDI); }, 2},
        {"Audio In", [] { click(P::BUT_IN_AUDIO); }, 2},
        {"another port", [] { choose(P::COMB_MIDI_IN, 1); }, 0},
    };
    // Each round first reaches status 2 with a note-on, then resets, then checks that a controller
    // message alone gives 1 again.
    for (const auto& r : resets) {
        Arrange(MIDI::InMessages).push_back({9, 0, 64, 80});
        P::MeldeMidiMessage();
        ASSERT_EQ(P::AmpelStatus, 2);
        r.reset();
        EXPECT_EQ(P::AmpelStatus, 0) << r.what;
        // After a source button the picture keeps showing 2 although the status is 0; after a port
        // change it shows red.
        EXPECT_EQ(ampel->picture().pixels, AmpelBilder[r.shown].pixels) << r.what;
        Arrange(MIDI::InMessages).push_back({11, 0, 1, 1});
        P::MeldeMidiMessage();
        EXPECT_EQ(P::AmpelStatus, 1) << r.what;
        EXPECT_EQ(ampel->picture().pixels, AmpelBilder[1].pixels) << r.what;
    }
}

TEST_F(DialogTest, OkHidesTheDialogAndEnablesTheMainWindow) {
    build(kStart);
    // The main window is disabled and the dialog shown, as when the dialog is open, so OK has both
    // to undo.
    Arrange(Mdi::Window)->disable();
    Arrange(P::Window)->show();
    click(P::BUT_OK);
    EXPECT_TRUE(P::Window->isHidden());
    EXPECT_TRUE(Mdi::Window->isEnabled());
}

TEST_F(DialogTest, ChoosingAnAudioDriverReloadsSamplesOnlyForANewDriver) {
    build("AudioOutDevice=FreeAudio\nAudioInDevice=OpenAL\n");
    LoadAudio();  // start-up's load with the stored driver
    // The sample handle from the start-up load, compared below to tell a reload from none.
    const platform::Sound before = SoundTyp::zqAudio[0];
    ASSERT_TRUE(before);
    const platform::ComboBox* drivers = P::ComboBox[P::COMB_AUDIO_OUT];
    ASSERT_EQ(drivers->selectedText(), "FreeAudio");

    Arrange(DrumInstrumente[0]) = 99;
    // Choosing the entry already selected: the samples stay, but the drum rows still go back to
    // kStandardDrums.
    choose(P::COMB_AUDIO_OUT, drivers->selectedIndex());
    EXPECT_EQ(SoundTyp::zqAudio[0], before) << "the same driver keeps its samples";
    EXPECT_EQ(DrumInstrumente, kStandardDrums) << "the drum rows go back to their defaults";

    Arrange(DrumInstrumente[0]) = 99;
    // Choosing an input driver also resets the drum rows, and leaves the output samples as they
    // are.
    choose(P::COMB_AUDIO_IN, 0);
    EXPECT_EQ(midi("AudioInDevice"), "OpenAL");
    EXPECT_EQ(DrumInstrumente, kStandardDrums);
    EXPECT_EQ(SoundTyp::zqAudio[0], before);

    choose(P::COMB_AUDIO_OUT, 0);
    EXPECT_EQ(midi("AudioOutDevice"), "DirectSound");
    EXPECT_NE(SoundTyp::zqAudio[0], before) << "a new driver loads the samples again";
    // After the reload the last checked sample slot, 83, holds a sound as well.
    EXPECT_TRUE(SoundTyp::zqAudio[83]);
}

TEST_F(DialogTest, TheDispatcherHandsTheDialogsActionsToIt) {
    // With the fixture's hook gone, only the application's own dispatcher can hand the click to
    // Parameter::Event.
    platform::removeEmitHook(&DialogTest::dispatch, this);  // the real dispatcher instead
    build("NotenLang=0\n");
    TMyApp app;
    app.Create("test");
    Arrange(P::Window)->show();
    Arrange(P::Window)->activate();
    // settle runs the waiting Qt events, so the activation takes effect before the focus is
    // checked.
    settle();
    Arrange(P::Button[P::BUT_LAENGE])->activate();
    settle();
    // The click is only made once the keyboard focus is inside the dialog's window.
    ASSERT_EQ(platform::focusedGadget() ? platform::focusedGadget()->window() : nullptr, P::Window);
    click(P::BUT_LAENGE);
    EXPECT_EQ(midi("NotenLang"), "1");
    platform::addEmitHook(&DialogTest::dispatch, this, 0);  // TearDown removes it
}
