#pragma once
// Calls that wait for a sound server run on a thread of their own, one after the other in the
// order they were made, so that a server that does not answer (its process stopped, or a machine
// so busy that it answers late) holds up that thread and never the window. The caller waits for
// its call a short while, kAnswerMs; a call not done by then goes on where it is, the server counts
// as not answering, and until every such call has been done, callers do not wait at all.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

class ServerCalls {
public:
    // How long a caller waits for its call.
    static constexpr int kAnswerMs = 250;
    enum class Answer {
        InTime,   // the call has run
        Later,    // the call runs when the server answers
        NotMade,  // the server does not answer: the call was not made
    };

    // The calls of the JACK client library that wait for the server.
    static ServerCalls& jack();
    // Making an audio output again in the background once its server is back.
    static ServerCalls& outputs();

    // Runs `call` on this thread, after the calls made before it, and waits as said above.
    Answer call(std::function<void()> call);
    // A call whose caller needs its result: made only while the server answers (else NotMade, at
    // once); `result` holds its result when it ran in time. The result of a call that came too
    // late goes to `late`, on this thread.
    template <class R>
    Answer ask(std::function<R()> call, R& result, std::function<void(R)> late) {
        auto box = std::make_shared<R>();
        std::function<void()> whenLate;
        if (late) whenLate = [box, late = std::move(late)] { late(std::move(*box)); };
        const Answer answer = enqueue([box, call = std::move(call)] { *box = call(); }, std::move(whenLate), true);
        if (answer == Answer::InTime) result = std::move(*box);
        return answer;
    }
    // Runs `call` in the background; nobody waits for it.
    void post(std::function<void()> call);

    // Whether a call is under way that its caller gave up waiting for: the server does not answer.
    bool behind() const;
    // Whether the call now running on this thread's own thread is the caller (a call that calls
    // again runs at once, in place).
    bool onThisThread() const;

private:
    struct Call {
        std::function<void()> run;
        std::function<void()> whenLate;  // after `run`, when its caller gave up waiting
        bool finished = false;
        bool abandoned = false;
    };

    ServerCalls() = default;
    Answer enqueue(std::function<void()> run, std::function<void()> whenLate, bool onlyWhileAnswering);
    void startLocked();
    void work();

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::shared_ptr<Call>> queue_;
    int late_ = 0;  // calls given up on and not yet done
    std::thread::id thread_;
    bool started_ = false;
};

}  // namespace platform
