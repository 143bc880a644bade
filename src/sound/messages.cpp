/*
 * Keeps posted message numbers in one static list: Send appends, and Receive removes the oldest
 * entry that matches.
 */
#include "sound/messages.h"

#include <algorithm>

std::list<TMessage> TMessage::Stapel;

void TMessage::Send(int value) {
    auto sameValue = [value](const TMessage& m) { return m.Value == value; };
    // With kMaxWartend = 8 messages of value 1 waiting, a ninth Send(1) first erases the oldest of
    // them, so 8 stay.
    if (std::count_if(Stapel.begin(), Stapel.end(), sameValue) >= kMaxWartend)
        Stapel.erase(std::find_if(Stapel.begin(), Stapel.end(), sameValue));
    Stapel.push_back(TMessage{value});
}

int TMessage::Receive(int value) {
    auto it = std::find_if(Stapel.begin(), Stapel.end(), [value](const TMessage& m) { return m.Value == value; });
    if (it == Stapel.end()) return 0;
    Stapel.erase(it);
    return value;
}
