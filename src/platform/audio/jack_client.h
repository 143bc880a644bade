#pragma once
// A client of a running JACK server (none is ever started) with one process callback that runs
// the parts attached to it in turn. The program's own client carries the audio output and the
// program's MIDI input and output, so that the server wakes one thread of ours per cycle, not
// one per part: every client a server runs is one more that can be late in a cycle.
#include <jack/jack.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class JackClient {
public:
    // What a process call runs. On JACK's thread: it allocates nothing, takes no lock, and does
    // no more than the cycle needs (copying sound and messages, reading the cycle's times).
    class Part {
    public:
        virtual ~Part() = default;
        virtual void process(jack_nframes_t frames) = 0;
    };
    // The part that places sounds on the stream's frames, asked by the other parts of the same
    // process call (after it ran in that call) for the clock time of a frame of theirs.
    class Timeline : public Part {
    public:
        // JACK's thread. The clock time of frame `offset` of the cycle whose JACK frame counter is
        // `counter`; false while the output has no relation of frames and clock yet.
        virtual bool microsAt(jack_nframes_t counter, double offset, double& micros) const = 0;
    };

    // The program's own client, opened at the first call and closed when the last holder lets
    // it go; none without a server. Main thread.
    static std::shared_ptr<JackClient> program();
    // A client of its own under this name (a port that plays the part of another program).
    static std::shared_ptr<JackClient> open(const std::string& name);
    // The program's client's name.
    static const char* programName();

    ~JackClient();
    JackClient(const JackClient&) = delete;
    JackClient& operator=(const JackClient&) = delete;

    jack_client_t* handle() const { return client_; }
    // Main thread. The part runs in every process call from now on, after those attached before;
    // false when every place is taken.
    bool attach(Part& part);
    // Main thread. The timeline runs first in every process call from now on; false when one is
    // attached already.
    bool attachTimeline(Timeline& timeline);
    // JACK's thread: the attached timeline, or none.
    const Timeline* timeline() const { return timeline_.load(std::memory_order_acquire); }
    // Main thread. Returns once no process call runs the part any more.
    void detach(Part& part);
    // Main thread. Returns once a process call under way (which may still hold what a part has
    // just taken out of its reach, a port) has ended.
    void waitForProcessEnd() const;
    // Main thread. Our port of this name, type and direction: the one made before under the name,
    // or a new one; none when JACK makes none (or the name is taken by a port of another kind).
    // A port stays until the client closes, release() only disconnects it: after every change of
    // the graph JACK's notification thread walks the client's list of ports, and a port
    // unregistered while it does so is taken out of the list under it (a crash, on a busy machine
    // now and then).
    jack_port_t* port(const std::string& name, const char* type, unsigned long flags);
    // Main thread. The port's connections go; the port stays ours, for the next port() of its name.
    void release(jack_port_t* port);
    // How many xruns the server has reported to this client.
    uint32_t xruns() const { return xruns_.load(std::memory_order_acquire); }

private:
    explicit JackClient(jack_client_t* client);
    static std::shared_ptr<JackClient> make(const std::string& name);
    static int process(jack_nframes_t frames, void* self);
    static int xrun(void* self);

    jack_client_t* client_;
    std::array<std::atomic<Part*>, 4> parts_{};
    std::atomic<Timeline*> timeline_{nullptr};
    std::atomic<bool> inProcess_{false};
    std::atomic<uint32_t> xruns_{0};
};

}  // namespace platform
