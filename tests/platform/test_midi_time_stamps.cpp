// Moments of MIDI messages from the sequencer queue's delta times: the time a message waited for
// the library's thread is not counted, and the stamps follow the queue's clock.
#include <gtest/gtest.h>

#include <vector>

#include "platform/midi/internal/midi_time_stamps.h"

using platform::QueueTimeStamps;

namespace {

struct Message {
    int64_t moment;  // when it was played, on our clock
    int64_t waited;  // how long it took to reach us
};

// Feeds the messages as RtMidi hands them on (delta times of the queue, whose clock runs `ppm`
// faster than ours) and returns the stamps.
std::vector<int64_t> stampAll(const std::vector<Message>& messages, double ppm = 0) {
    QueueTimeStamps stamps;
    std::vector<int64_t> out;
    for (size_t i = 0; i < messages.size(); ++i) {
        const double delta = i ? double(messages[i].moment - messages[i - 1].moment) * (1 + ppm * 1e-6) / 1e6 : 0;
        out.push_back(stamps.stamp(delta, messages[i].moment + messages[i].waited));
    }
    return out;
}

}  // namespace

TEST(QueueTimeStamps, MessagesKeepTheirMomentsHoweverLongTheyWaited) {
    // The first message waited 4 ms; the third came through in 0.1 ms: from then on every stamp
    // is its moment plus that 0.1 ms, whatever the message waited (and for the drift the two
    // clocks may have, at most 0.05 ms a second more).
    const std::vector<Message> messages = {{1000000, 4000}, {1250000, 9000}, {1500000, 100},
                                           {1750000, 6000}, {2000000, 20000}, {2030000, 300}};
    const std::vector<int64_t> got = stampAll(messages);
    EXPECT_EQ(got[0], 1004000);  // all that is known of the first: its arrival
    EXPECT_NEAR(double(got[1]), 1254000, 20);  // no faster message yet: 4 ms late as the first
    EXPECT_EQ(got[2], 1500100);
    for (size_t i = 3; i < messages.size(); ++i) EXPECT_NEAR(double(got[i]), double(messages[i].moment + 100), 30) << i;
}

TEST(QueueTimeStamps, FollowsADriftingQueueClockAndNeverStampsAfterArrival) {
    // A queue clock 20 ppm fast or slow, over ten minutes of messages each 50 ms to 1.05 s apart,
    // one in ten reaching us within 0.2 ms and the others 2 to 10 ms late: the stamps stay within a
    // millisecond.
    std::vector<Message> messages;
    int64_t moment = 0;
    for (int i = 0; i < 1200; ++i) {
        moment += 50000 + (int64_t(i) * 7919) % 1000000;
        messages.push_back({moment, i % 10 == 3 ? 200 : 2000 + (int64_t(i) * 104729) % 8000});
    }
    for (double ppm : {20.0, -20.0}) {
        SCOPED_TRACE(ppm);
        const std::vector<int64_t> got = stampAll(messages, ppm);
        for (size_t i = 0; i < messages.size(); ++i) {
            EXPECT_LE(got[i], messages[i].moment + messages[i].waited) << i;
            if (i > 10) {
                EXPECT_NEAR(double(got[i]), double(messages[i].moment), 1000.0) << i;
            }
        }
    }
}

TEST(QueueTimeStamps, StampsThatCannotBeStartAgainFromTheArrival) {
    QueueTimeStamps stamps;
    stamps.stamp(0, 1000000);
    EXPECT_NEAR(double(stamps.stamp(0.5, 1500200)), 1500000, 30);
    EXPECT_EQ(stamps.stamp(-0.1, 1600000), 1600000);  // a queue begun anew: its arrival
    EXPECT_NEAR(double(stamps.stamp(0.1, 1700300)), 1700000, 30);
    EXPECT_EQ(stamps.stamp(0.1, 1750000), 1750000);  // arrived before the queue says: its arrival
    stamps.restart();  // a new connection: its first delta time is 0
    EXPECT_EQ(stamps.stamp(0, 1900000), 1900000);
}
