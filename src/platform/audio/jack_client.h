#pragma once
// A client of a running JACK server (none is ever started) with one process callback that runs
// the parts attached to it in turn. The program's own client carries the audio output and the
// program's MIDI input and output, so that the server wakes one thread of ours per cycle, not
// one per part: every client a server runs is one more that can be late in a cycle.
//
// Every call that waits for the server (opening, registering a port, connecting, disconnecting,
// closing) runs on the JACK calls' thread (internal/server_calls.h): a server that does not answer
// holds up the window for a quarter second at most, once, and what was asked of it is done when
// it answers. A client whose server has gone (JACK tells its clients) is gone for good: nothing is
// asked of it any more, and it is never closed (closing such a client can hang in the library).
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
    // What became of a port or a connection asked for.
    enum class Reply {
        Done,     // made, or there already
        Later,    // the server does not answer: made when it does (a port: found under its name then)
        Refused,  // the server made none (a port that is not there, a name taken)
        Gone,     // the server has gone
    };

    // The program's own client: the one open, or one opened now; none without a server, when the
    // server does not answer in time, or while one is being opened for it in the background. Never
    // one whose server has gone. Closed when the last holder lets it go. Main thread, or the
    // thread that makes an audio output again.
    static std::shared_ptr<JackClient> program();
    // Whether program() gives a client at once: one is open, or was opened in the background.
    static bool programAtHand();
    // Main thread: opens the program's client in the background when none is open or being opened,
    // for program() to take (one opened and not taken within a few seconds is let go again).
    static void openProgramInBackground();
    // Main thread, at every tick: true once for each program client whose server has gone since
    // the last call. A client opened in the background and not taken within a few seconds is let go.
    static bool programServerGone();
    // A client of its own under this name (a port that plays the part of another program).
    static std::shared_ptr<JackClient> open(const std::string& name);
    // The program's client's name.
    static const char* programName();

    JackClient(const JackClient&) = delete;
    JackClient& operator=(const JackClient&) = delete;

    jack_client_t* handle() const { return client_; }
    // Whether the server has gone: JACK has told the client so. From then on the client is dead.
    bool gone() const { return gone_.load(std::memory_order_acquire); }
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
    // or a new one; none when JACK makes none (or the name is taken by a port of another kind),
    // when the server does not answer in time, or when it has gone; `reply` says which.
    // A port stays until the client closes, release() only disconnects it: after every change of
    // the graph JACK's notification thread walks the client's list of ports, and a port
    // unregistered while it does so is taken out of the list under it (a crash, on a busy machine
    // now and then).
    jack_port_t* port(const std::string& name, const char* type, unsigned long flags, Reply& reply);
    // Main thread. Connects the port named `source` to the port named `destination`.
    Reply connect(const std::string& source, const std::string& destination);
    // Main thread. The port's connections go; the port stays ours, for the next port() of its name.
    void release(jack_port_t* port);
    // How many xruns the server has reported to this client.
    uint32_t xruns() const { return xruns_.load(std::memory_order_acquire); }

private:
    explicit JackClient(jack_client_t* client);
    ~JackClient() = default;
    // On the JACK calls' thread: a client of this name, its callbacks set and active; none when the
    // server makes none.
    static JackClient* make(const std::string& name, bool program);
    // What letting a client go comes to: a live one is closed on the JACK calls' thread, one whose
    // server has gone is left as it is.
    static void letGo(JackClient* client);
    static std::shared_ptr<JackClient> held(JackClient* client);
    static int process(jack_nframes_t frames, void* self);
    static int xrun(void* self);
    static void shutDown(jack_status_t code, const char* reason, void* self);

    jack_client_t* client_;
    std::array<std::atomic<Part*>, 4> parts_{};
    std::atomic<Timeline*> timeline_{nullptr};
    std::atomic<bool> inProcess_{false};
    std::atomic<uint32_t> xruns_{0};
    std::atomic<bool> gone_{false};
    bool isProgram_ = false;
};

}  // namespace platform
