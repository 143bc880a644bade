// Internal messages, and that a long run does not make the queue or the message list grow.
#include <gtest/gtest.h>

#include "sound/messages.h"
#include "sound/sound_queue.h"
#include "sound_test_support.h"

using namespace soundtest;

TEST(Messages, ReceiveTakesTheOldestOfItsValueOnly) {
    resetSoundState();
    TMessage::Send(MESSAGE_NEXT_FRAGE);
    TMessage::Send(MESSAGE_NEXT_FRAGE);
    EXPECT_EQ(TMessage::Receive(MESSAGE_TAKT_ENDE), 0);
    EXPECT_EQ(TMessage::Stapel.size(), 2u);

    TMessage::Send(MESSAGE_TAKT_ENDE);
    TMessage::Send(MESSAGE_TAKT_ENDE);
    EXPECT_EQ(TMessage::Receive(MESSAGE_TAKT_ENDE), MESSAGE_TAKT_ENDE);
    EXPECT_EQ(TMessage::Receive(MESSAGE_TAKT_ENDE), MESSAGE_TAKT_ENDE);
    EXPECT_EQ(TMessage::Receive(MESSAGE_TAKT_ENDE), 0);
    EXPECT_EQ(TMessage::Stapel.size(), 2u);
    for (const TMessage& m : TMessage::Stapel) EXPECT_EQ(m.Value, MESSAGE_NEXT_FRAGE);
}

TEST(Messages, UntakenMessagesDoNotPileUpOverManyBars) {
    resetSoundState();
    Arrange(SoundTyp::AudioViaMidi) = 1;  // no MIDI client: the notes go nowhere
    // A chain of 4/4 bars at 120 as the run schedules them: each bar's last click posts the
    // bar end, and taking it queues the next bar; the first click's message is taken by nobody.
    auto queueBar = [](int64_t offset) {
        for (int beat = 0; beat < 4; ++beat)
            SoundTyp::AddSound(offset + 500 * beat, beat == 0 ? 81 : 75, 10, 90, 0,
                               beat == 0 ? MESSAGE_NEXT_FRAGE : beat == 3 ? MESSAGE_TAKT_ENDE : 0);
        SoundTyp::AddSound(offset + 250, 64, 1, 80, 175, 0);
    };
    int64_t offset = 0;
    queueBar(offset);
    int bars = 1;
    size_t longestQueue = 0;
    for (uhr = 1; bars < 1000; uhr += 4) {
        if (TMessage::Receive(MESSAGE_TAKT_ENDE)) {
            offset += 2000;
            queueBar(offset);
            ++bars;
        }
        SoundTyp::CheckListe();
        longestQueue = std::max(longestQueue, SoundTyp::SoundListe.size());
        ASSERT_LE(TMessage::Stapel.size(), size_t(TMessage::kMaxWartend + 1));
    }
    EXPECT_LE(longestQueue, 12u);
}
