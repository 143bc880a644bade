// The MIDI input port chosen in the settings dialog is the one listened to at once: the traffic
// light tests it, and a run takes its taps from it. Over an input that hears only the port it has
// open (the per-tick work's poll and the light's report called as the tick calls them); the same
// through a JACK server is tests/actions/test_midi_input_choice.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/graphics/pictures.h"
#include "settings_dialog/dialog_fixture.h"

namespace {

using dialogtest::DialogTest;
using P = Parameter;

const std::vector<unsigned char> kNoteOn = {0x90, 60, 100};
const std::vector<unsigned char> kController = {0xB0, 7, 100};

// What the per-tick work does while the input page shows: a poll, then the light's report.
void poll() {
    MIDI::Receive();
    P::MeldeMidiMessage();
}

TEST_F(DialogTest, AChosenInputPortIsOpenedAtOnceAndTheOldOneIsHeardNoMore) {
    enum Before { NotYetPolled, StoredPortOpen, StoredPortFailed };
    const struct {
        const char* what;
        Before before;
        std::set<int> refused;  // ports that cannot be opened
        int opensAs;            // the port open after the choice of "Keys 1"
        std::vector<std::string> boxes;
    } cases[] = {
        {"the stored port open and heard", StoredPortOpen, {}, 1, {}},
        {"the input page not polled yet", NotYetPolled, {}, 1, {}},
        {"the stored port failed to open", StoredPortFailed, {0}, 1, {}},
        // The chosen port cannot be opened: the fallback to the first of several ports.
        {"the chosen port refuses", StoredPortOpen, {1}, 0, {"MIDI IN PROBLEM with Keys 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> boxes;
        platform::setMessageBoxHook([&boxes](const std::string& text) { boxes.push_back(text); });
        fakeMidi({"Synth 0"}, {"Keys 0", "Keys 1", "Keys 2"});
        build("MidiInDevice=Keys 0\nMidiOutDevice=Synth 0\n");
        const int outBefore = MIDI::OutStarted;
        clickToolbar(P::PAN_MIDI_IN);
        if (c.before == StoredPortFailed) in->refused = {0};
        if (c.before != NotYetPolled) poll();
        if (c.before == StoredPortOpen) {
            ASSERT_EQ(in->open, 0);
            in->play(0, kNoteOn);
            poll();
            ASSERT_EQ(P::AmpelStatus, 2) << "the stored port was heard";
            in->play(0, kNoteOn);  // received, not taken yet: of the port that is left
            Arrange(MIDI::InMessages).push_back({9, 0, 62, 90});
        } else if (c.before == StoredPortFailed) {
            ASSERT_EQ(MIDI::InStarted, MIDI::GESCHEITERT);
        }
        in->refused = c.refused;
        boxes.clear();

        choose(P::COMB_MIDI_IN, 1);
        EXPECT_EQ(midi("MidiInDevice"), "Keys 1");
        EXPECT_EQ(in->open, c.opensAs) << "opened at the choice, before any poll";
        EXPECT_EQ(MIDI::InStarted, MIDI::OFFEN);
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_TRUE(in->queue.empty()) << "what the old port brought is dropped";
        EXPECT_TRUE(MIDI::InMessages.empty());
        EXPECT_EQ(MIDI::OutStarted, outBefore) << "the output stays as it was";
        EXPECT_EQ(P::AmpelStatus, 0);

        // The old port is not heard any more; the new one is, a controller yellow, a note green.
        in->play(c.opensAs == 0 ? 2 : 0, kNoteOn);
        poll();
        EXPECT_EQ(P::AmpelStatus, 0);
        in->play(c.opensAs, kController);
        poll();
        EXPECT_EQ(P::AmpelStatus, 1);
        in->play(c.opensAs, kNoteOn);
        poll();
        EXPECT_EQ(P::AmpelStatus, 2);
        const std::vector<int> polled = c.before == StoredPortOpen ? std::vector<int>{0} : std::vector<int>{};
        std::vector<int> expected = polled;
        expected.push_back(c.opensAs);
        EXPECT_EQ(in->opened, expected) << "each port opened once";

        platform::freeGadget(Arrange(P::Window));
        fixture::forgetSettingsDialog();
        MIDI::Close();
    }
}

}  // namespace
