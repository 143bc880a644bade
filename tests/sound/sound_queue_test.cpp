// The sound queue: when events play, what playing them queues, which sample they choose, and
// what the two resets leave.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/audio.h"
#include "sound/messages.h"
#include "sound/sound_queue.h"
#include "sound/test_tunes.h"
#include "sound_test_support.h"

using namespace soundtest;

namespace {

std::vector<int> messagesWaiting() {
    std::vector<int> values;
    for (const TMessage& m : TMessage::Stapel) values.push_back(m.Value);
    return values;
}

std::vector<int64_t> queuedTimes() {
    std::vector<int64_t> times;
    for (const SoundTyp& e : SoundTyp::SoundListe) times.push_back(e.Zeit);
    return times;
}

void setSlotBounds() {
    Arrange(SoundTyp::SoundNrOffset) = 48;
    Arrange(SoundTyp::SoundRamStart) = 0;
    Arrange(SoundTyp::DrumRamStart) = 35;
    Arrange(SoundTyp::DrumRamEnd) = 83;
    Arrange(SoundTyp::DrumNrOffset) = 0;
}

class SoundQueue : public CaptureTest {
protected:
    void SetUp() override {
        CaptureTest::SetUp();
        setSlotBounds();
        // Slot k plays a constant level of (k + 1) / 1000 for two seconds.
        static const std::vector<platform::Sound> slots = [] {
            std::vector<platform::Sound> sounds;
            for (int k = 0; k <= 83; ++k) sounds.push_back(constantSound(float(k + 1) / 1000, 2 * kRate));
            return sounds;
        }();
        for (size_t k = 0; k < slots.size(); ++k) Arrange(SoundTyp::zqAudio[k]) = slots[k];
    }
};

}  // namespace

TEST_F(SoundQueue, EventIsDueOnlyOnceTheClockHasPassedItsTime) {
    Arrange(SoundTyp::StartZeit) = 1000;
    SoundTyp::AddSound(500, 0, 1, 0, 0, MESSAGE_TAKT_ENDE);  // a pure message event

    uhr = 1500;  // start + time equals the clock: not yet
    SoundTyp::CheckListe();
    EXPECT_EQ(SoundTyp::SoundListe.size(), 1u);
    EXPECT_TRUE(TMessage::Stapel.empty());

    uhr = 1501;
    SoundTyp::CheckListe();
    EXPECT_TRUE(SoundTyp::SoundListe.empty());
    EXPECT_EQ(messagesWaiting(), std::vector<int>{MESSAGE_TAKT_ENDE});
    // It sounded nothing.
    EXPECT_EQ(firstSound(renderUntilMs(3000)), -1);
}

TEST_F(SoundQueue, EventsOfOneTickPlayInTheOrderAddedAndLaterOnesWait) {
    SoundTyp::AddSound(10, 0, 1, 0, 0, 5);
    SoundTyp::AddSound(30, 0, 1, 0, 0, 7);  // not due yet
    SoundTyp::AddSound(10, 0, 1, 0, 0, 6);
    SoundTyp::AddSound(5, 0, 1, 0, 0, 4);
    uhr = 11;
    SoundTyp::CheckListe();
    EXPECT_EQ(messagesWaiting(), (std::vector<int>{5, 6, 4}));
    EXPECT_EQ(queuedTimes(), std::vector<int64_t>{30});
}

TEST_F(SoundQueue, MidiOutputSendsOnlyTheNoteOnForEventsWithoutLength) {
    Arrange(SoundTyp::AudioViaMidi) = 1;  // no MIDI client exists in this test: the notes go nowhere
    SoundTyp::AddSound(100, 67, 10, 90, 0, 0);   // a click
    SoundTyp::AddSound(100, 60, 1, 80, 300, 0);  // a tone
    uhr = 101;
    SoundTyp::CheckListe();
    ASSERT_EQ(SoundTyp::SoundListe.size(), 1u);  // only the tone's note-off
    const SoundTyp& off = SoundTyp::SoundListe.front();
    EXPECT_EQ(off.Zeit, 400);
    EXPECT_EQ(off.Ton, 60);
    EXPECT_EQ(off.Kanal, 1);
    EXPECT_EQ(off.Volume, 0);
    EXPECT_EQ(off.Lang, 0);
    EXPECT_EQ(off.Channel, platform::NoChannel);
    EXPECT_EQ(firstSound(renderUntilMs(1000)), -1);  // nothing on the samples
}

TEST_F(SoundQueue, FadeOutFollowsTheWorkedExample) {
    SoundTyp::AddSound(1000, 60, 1, 100, 300, 0);
    uhr = 1001;
    SoundTyp::CheckListe();
    ASSERT_EQ(SoundTyp::SoundListe.size(), 21u);

    int i = 0;
    platform::AudioChannel channel = SoundTyp::SoundListe.front().Channel;
    EXPECT_NE(channel, platform::NoChannel);
    for (const SoundTyp& step : SoundTyp::SoundListe) {
        EXPECT_EQ(step.Zeit, 1200 + 5 * i) << "step " << i;
        EXPECT_EQ(step.Volume, 0);
        EXPECT_EQ(step.Channel, channel);
        EXPECT_FLOAT_EQ(step.Vol2, float(std::pow(0.9, i) * double(100.0f / 127.0f))) << "step " << i;
        ++i;
    }
    EXPECT_NEAR(SoundTyp::SoundListe.front().Vol2, 0.787f, 5e-4);
    EXPECT_NEAR(std::next(SoundTyp::SoundListe.begin())->Vol2, 0.709f, 5e-4);
    EXPECT_NEAR(SoundTyp::SoundListe.back().Vol2, 0.096f, 5e-4);

    // Heard: volume 0.787 from 1000 ms, each step at its own time, 0.096 from 1300 ms on.
    uhr = 1400;
    SoundTyp::CheckListe();
    EXPECT_TRUE(SoundTyp::SoundListe.empty());
    std::vector<float> out = renderUntilMs(1500);
    const float level = 13.0f / 1000;  // note 60 plays piano slot 12
    EXPECT_EQ(firstSound(out), onsetFrame(1000));
    EXPECT_NEAR(out[size_t(onsetFrame(1000))], level * 0.787f, 1e-5);
    EXPECT_NEAR(out[size_t(onsetFrame(1205) - 1)], level * 0.787f, 1e-5);
    EXPECT_NEAR(out[size_t(onsetFrame(1205))], level * 0.709f, 1e-5);
    EXPECT_NEAR(out[size_t(onsetFrame(1300) - 1)], level * std::pow(0.9, 19) * 100 / 127, 1e-5);
    EXPECT_NEAR(out[size_t(onsetFrame(1300))], level * 0.096f, 1e-5);
}

TEST_F(SoundQueue, SampleGoesToTheMixerAheadSoALateTickDoesNotDelayIt) {
    Arrange(SoundTyp::StartZeit) = 0;
    SoundTyp::AddSound(1000, 36, 10, 127, 0, MESSAGE_TAKT_ENDE);
    SoundTyp::AddSound(1200, 38, 10, 127, 0, 0);  // too far ahead to go yet
    uhr = 1000 - SoundTyp::kVorlaufMs + 1;
    SoundTyp::CheckListe();
    EXPECT_EQ(SoundTyp::SoundListe.size(), 2u);  // not played yet: no message
    EXPECT_TRUE(TMessage::Stapel.empty());

    // The main thread stalls; the output renders on past the sound's frame meanwhile.
    renderUntilMs(1100);
    uhr = 1100;
    SoundTyp::CheckListe();
    EXPECT_EQ(TMessage::Receive(MESSAGE_TAKT_ENDE), MESSAGE_TAKT_ENDE);
    std::vector<float> out = renderUntilMs(1300);
    EXPECT_EQ(firstSound(out), onsetFrame(1000));
    EXPECT_FLOAT_EQ(out[size_t(onsetFrame(1000))], 0.037f);  // played once, not twice
}

TEST_F(SoundQueue, SampleHandedAheadIsTakenBackWhenTheOutputTurnsToMidi) {
    SoundTyp::AddSound(1000, 36, 10, 127, 0, 0);
    uhr = 980;
    SoundTyp::CheckListe();
    Arrange(SoundTyp::AudioViaMidi) = 1;  // no MIDI client here: the note goes nowhere
    uhr = 1001;
    SoundTyp::CheckListe();
    EXPECT_TRUE(SoundTyp::SoundListe.empty());
    EXPECT_EQ(firstSound(renderUntilMs(1500)), -1);
}

TEST_F(SoundQueue, FadeStepTimesOfAShortTone) {
    SoundTyp::AddSound(1000, 60, 1, 100, 100, 0);
    uhr = 1001;
    SoundTyp::CheckListe();
    std::vector<int64_t> times = queuedTimes();
    ASSERT_EQ(times.size(), 21u);
    EXPECT_EQ(std::vector<int64_t>(times.begin(), times.begin() + 5), (std::vector<int64_t>{1066, 1067, 1069, 1071, 1072}));
    EXPECT_EQ(times.back(), 1099);
}

TEST_F(SoundQueue, VeryShortToneFadesAtOnceInTheSameTick) {
    for (int lang : {1, 2}) {
        SCOPED_TRACE(lang);
        SoundTyp::AddSound(100, 60, 1, 127, lang, 0);
        uhr = 101;
        SoundTyp::CheckListe();
        EXPECT_TRUE(SoundTyp::SoundListe.empty());  // the 21 steps were due in the same walk
    }
    std::vector<float> out = renderUntilMs(300);
    // Two tones at full volume, both left at 0.9^20 of it from their first frame on.
    EXPECT_NEAR(out[size_t(onsetFrame(100))], 2 * 0.013f * std::pow(0.9f, 20), 1e-6);
}

TEST_F(SoundQueue, TestTunesAreQueuedAtClockTimes) {
    Arrange(SoundTyp::StartZeit) = 777;
    uhr = 50000;
    TMusiker::PlayMetronom(81, 75);
    EXPECT_EQ(SoundTyp::StartZeit, 0);
    std::vector<int> notes;
    int i = 0;
    for (const SoundTyp& e : SoundTyp::SoundListe) {
        EXPECT_EQ(e.Zeit, 50100 + 600 * i);
        EXPECT_EQ(e.Kanal, 10);
        EXPECT_EQ(e.Volume, 80);
        EXPECT_EQ(e.Lang, 150);
        EXPECT_EQ(e.Message, 0);
        notes.push_back(e.Ton);
        ++i;
    }
    EXPECT_EQ(notes, (std::vector<int>{81, 75, 75, 75, 81, 75, 75, 75}));

    Arrange(SoundTyp::SoundListe).clear();
    TMusiker::PlayTonleiter();
    notes.clear();
    for (const SoundTyp& e : SoundTyp::SoundListe) {
        notes.push_back(e.Ton);
        EXPECT_EQ(e.Kanal, 1);
    }
    EXPECT_EQ(notes, (std::vector<int>{48, 50, 52, 55, 57, 60}));
    EXPECT_EQ(SoundTyp::SoundListe.back().Zeit + SoundTyp::SoundListe.back().Lang, 50000 + 100 + 1500 + 250);
}

TEST_F(SoundQueue, TestTunesFarIntoTheClockStillFadeAtTheirOwnTimes) {
    uhr = int64_t(40) * 24 * 3600 * 1000;  // forty days after the clock's zero
    TMusiker::PlayTonleiter();
    uhr += 200;
    SoundTyp::CheckListe();  // the first tone is played
    ASSERT_EQ(SoundTyp::SoundListe.size(), 5u + 21u);
    int64_t first = 40LL * 24 * 3600 * 1000 + 100;
    int64_t step = 0;
    for (const SoundTyp& e : SoundTyp::SoundListe) {
        if (e.Volume == 0) {
            EXPECT_EQ(e.Zeit, first + 166 + (step++ * 25) / 6);
        }
    }
}

struct SlotCase {
    int kanal;
    int ton;
    int slot;
};

class SlotChoice : public SoundQueue, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(SlotChoice, NoteAndChannelChooseTheSample) {
    const SlotCase c = GetParam();
    SoundTyp::AddSound(10, c.ton, c.kanal, 127, 0, 0);
    uhr = 11;
    SoundTyp::CheckListe();
    std::vector<float> out = renderUntilMs(100);
    int64_t at = onsetFrame(10);
    ASSERT_EQ(firstSound(out), at);
    EXPECT_EQ(std::lround(out[size_t(at)] * 1000) - 1, c.slot);
}

INSTANTIATE_TEST_SUITE_P(SoundQueue, SlotChoice,
                         ::testing::Values(SlotCase{1, 48, 0}, SlotCase{1, 60, 12}, SlotCase{3, 82, 34},
                                           SlotCase{3, 90, 34}, SlotCase{3, 40, 0},
                                           SlotCase{1, 36, 0},     // a drum note off channel 10: piano
                                           SlotCase{10, 60, 60},   // a tone on channel 10: drum sample
                                           SlotCase{10, 36, 36}, SlotCase{10, 30, 35}, SlotCase{10, 90, 83}));

TEST_F(SoundQueue, FullResetEmptiesTheQueueAndTheMessages) {
    SoundTyp::AddSound(100, 60, 1, 80, 300, 0);
    SoundTyp::AddSound(100, 67, 10, 80, 0, MESSAGE_NEXT_FRAGE);
    SoundTyp::AddSound(400, 60, 1, 0, 0, 0);
    TMessage::Send(MESSAGE_TAKT_ENDE);
    SoundTyp::ResetListe(5000, 1);
    EXPECT_TRUE(SoundTyp::SoundListe.empty());
    EXPECT_TRUE(TMessage::Stapel.empty());
    EXPECT_EQ(SoundTyp::StartZeit, 5000);

    SoundTyp::ResetListe(6000, 0);  // also on an empty queue
    EXPECT_EQ(SoundTyp::StartZeit, 6000);
}

TEST_F(SoundQueue, PartialResetKeepsOnlyTheEndsOfSoundingNotesAtTheirClockTimes) {
    Arrange(SoundTyp::StartZeit) = 1000;
    SoundTyp::AddSound(500, 60, 1, 80, 300, 0);                   // tone with a length
    SoundTyp::AddSound(500, 67, 10, 90, 0, MESSAGE_NEXT_FRAGE);  // click
    SoundTyp::AddSound(900, 75, 10, 90, 0, MESSAGE_TAKT_ENDE);   // last click
    SoundTyp::AddSound(600, 36, 10, 100, 0, 0);                  // drum hit
    SoundTyp::AddSound(700, 0, 1, 0, 0, MESSAGE_TAKT_ENDE);      // pure message event
    SoundTyp::AddSound(20, 64, 1, 120, 0, 0);                    // tap echo
    SoundTyp::AddSound(800, 62, 1, 0, 0, 0);                     // note-off of a sounding note
    SoundTyp::AddSound(850, 62, 1, 0, 0, 0, 17, 0.5f);           // fade step of a sounding sample
    TMessage::Send(MESSAGE_TAKT_ENDE);                           // posted, not yet taken

    SoundTyp::ResetListe(1600, 0);
    EXPECT_EQ(SoundTyp::StartZeit, 1600);
    ASSERT_EQ(SoundTyp::SoundListe.size(), 2u);
    EXPECT_EQ(SoundTyp::SoundListe.front().Zeit, 200);  // still 1800 on the clock
    EXPECT_EQ(SoundTyp::SoundListe.back().Zeit, 250);
    EXPECT_EQ(SoundTyp::SoundListe.back().Channel, 17);
    EXPECT_EQ(TMessage::Receive(MESSAGE_TAKT_ENDE), 0);  // no second chain of bars
}

TEST_F(SoundQueue, NothingOfAnAbandonedBarSoundsAfterAPartialReset) {
    // One bar of 4/4 at 120: clicks, tones with lengths and drum hits, half of it played.
    Arrange(SoundTyp::StartZeit) = 0;
    for (int beat = 0; beat < 4; ++beat) {
        SoundTyp::AddSound(500 * beat, beat == 0 ? 81 : 75, 10, 90, 0,
                           beat == 0 ? MESSAGE_NEXT_FRAGE : beat == 3 ? MESSAGE_TAKT_ENDE : 0);
        SoundTyp::AddSound(500 * beat, 36, 10, 100, 0, 0);
        SoundTyp::AddSound(500 * beat + 250, 64, 1, 80, 175, 0);
    }
    // Stopped just before the third beat, whose sounds have gone to the mixer already.
    for (uhr = 1; uhr <= 1480; uhr += 4) SoundTyp::CheckListe();
    renderUntilMs(1480);

    SoundTyp::ResetListe(uhr, 0);
    const int64_t resetFrame = onsetFrame(uhr);  // all played before the reset has landed by then
    for (; uhr <= 5000; uhr += 4) {
        SoundTyp::CheckListe();
        EXPECT_EQ(TMessage::Receive(MESSAGE_TAKT_ENDE), 0) << "at " << uhr;
    }
    std::vector<float> out = renderUntilMs(5000);
    // The samples are constant, so a sound that starts raises the level; fades only lower it.
    for (size_t i = size_t(resetFrame); i < out.size(); ++i)
        ASSERT_LE(out[i], out[i - 1] + 1e-7f) << "a sound started at frame " << i;
    EXPECT_TRUE(SoundTyp::SoundListe.empty());
}

TEST_F(SoundQueue, PartialResetRemovesTheTestTunes) {
    uhr = 1000;
    TMusiker::PlayTonleiter();
    TMusiker::PlayMetronom(81, 75);
    SoundTyp::ResetListe(1050, 0);
    EXPECT_TRUE(SoundTyp::SoundListe.empty());
}
