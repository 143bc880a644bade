#pragma once
// Internal messages: numbers posted by sound events when they are played and taken by the
// per-tick work.
#include <list>

#include "platform/program/owned.h"

inline constexpr int MESSAGE_NEXT_FRAGE = 1;  // first click of every bar; nothing takes it
inline constexpr int MESSAGE_TAKT_ENDE = 3;   // last click of every bar: queue the next bar

struct TMessage {
    int Value = 0;

    // Posted messages, oldest first; searched by value, not taken from the top.
    static Owned<"sound", std::list<TMessage>> Stapel;

    // Appends a message. Of one value at most kMaxWartend wait: a message nobody takes
    // (MESSAGE_NEXT_FRAGE) then pushes out the oldest of its kind, so the list never grows with
    // the number of bars played.
    static void Send(int value);
    // Takes the oldest waiting message of this value and returns the value; 0 when none waits.
    static int Receive(int value);

    static constexpr int kMaxWartend = 8;
};
