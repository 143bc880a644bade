/*
 * Each instance has one detached worker thread that runs queued calls in order, and callers wait
 * on the shared condition variable for their call's finished flag or a timeout. The late_ count
 * ties the two sides: enqueue raises it when a caller gives up, and work lowers it once that call
 * has run. While late_ is above zero, ask() returns NotMade and call() returns Later without
 * waiting.
 */
#include "platform/audio/internal/server_calls.h"

#include <chrono>

namespace platform {

// Each lives until the program ends, its thread with it: a thread held up by a server that never
// answers must not hold up the program's end.
ServerCalls& ServerCalls::jack() {
    static ServerCalls* calls = new ServerCalls;
    return *calls;
}

ServerCalls& ServerCalls::outputs() {
    static ServerCalls* calls = new ServerCalls;
    return *calls;
}

ServerCalls::Answer ServerCalls::call(std::function<void()> call) { return enqueue(std::move(call), {}, false); }

void ServerCalls::post(std::function<void()> call) {
    auto queued = std::make_shared<Call>();
    queued->run = std::move(call);
    std::lock_guard<std::mutex> lock(mutex_);
    startLocked();
    queue_.push_back(std::move(queued));
    changed_.notify_all();
}

ServerCalls::Answer ServerCalls::enqueue(std::function<void()> run, std::function<void()> whenLate,
                                         bool onlyWhileAnswering) {
    // A call made from the worker itself would wait forever behind the call now running, so it
    // runs in place.
    if (onThisThread()) {
        run();
        return Answer::InTime;
    }
    auto queued = std::make_shared<Call>();
    queued->run = std::move(run);
    queued->whenLate = std::move(whenLate);
    std::unique_lock<std::mutex> lock(mutex_);
    if (late_ > 0 && onlyWhileAnswering) return Answer::NotMade;
    startLocked();
    queue_.push_back(queued);
    changed_.notify_all();
    // While the server has not answered a call before, this one waits behind it, and nobody for it.
    if (late_ == 0) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerMs);
        if (changed_.wait_until(lock, until, [&] { return queued->finished; })) return Answer::InTime;
    }
    // This is set under the mutex that work() holds while reading it. So the worker has either
    // finished already, and the wait returned InTime, or it will see this flag and run whenLate.
    queued->abandoned = true;
    ++late_;
    return Answer::Later;
}

void ServerCalls::startLocked() {
    if (started_) return;
    started_ = true;
    std::thread worker([this] { work(); });
    // The id is stored under the mutex that the worker takes first, so onThisThread() is correct
    // from the worker's first call.
    thread_ = worker.get_id();
    worker.detach();
}

void ServerCalls::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return !queue_.empty(); });
        std::shared_ptr<Call> next = queue_.front();
        queue_.pop_front();
        // The lock is released while the call runs, so other callers can queue and time out
        // meanwhile.
        lock.unlock();
        next->run();
        lock.lock();
        next->finished = true;
        changed_.notify_all();
        if (!next->abandoned) continue;
        if (next->whenLate) {
            lock.unlock();
            next->whenLate();
            lock.lock();
        }
        // For example, two abandoned calls make late_ 2, and callers wait again only after both
        // have run.
        --late_;
    }
}

bool ServerCalls::behind() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return late_ > 0;
}

bool ServerCalls::onThisThread() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return started_ && std::this_thread::get_id() == thread_;
}

}  // namespace platform
