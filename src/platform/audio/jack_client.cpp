#include "platform/audio/jack_client.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/events/clock.h"
#include "platform/audio/internal/server_calls.h"
#include "platform/audio/sound_library_messages.h"

namespace platform {
namespace {

// A client opened in the background and not taken within this long is let go again.
constexpr int64_t kUntakenMs = 5000;

// The program's client: the one in use, or one opened in the background for the next program().
struct ProgramSlot {
    std::mutex mutex;
    std::weak_ptr<JackClient> open;
    std::shared_ptr<JackClient> opened;
    int64_t openedAt = 0;
    bool opening = false;  // an open is under way on the JACK calls' thread
    unsigned goneSeen = 0;  // main thread
};

ProgramSlot& slot() {
    static auto* programSlot = new ProgramSlot;  // lives until the program ends, as the calls' thread
    return *programSlot;
}

// Program clients whose server has gone (counted on JACK's threads).
std::atomic<unsigned> programClientsGone{0};

// Clients whose server has gone, never closed: kept here so that nothing takes them for lost.
void keepDead(JackClient* client) {
    static std::mutex mutex;
    static auto* dead = new std::vector<JackClient*>;
    std::lock_guard<std::mutex> lock(mutex);
    dead->push_back(client);
}

// JACK must never be started on our behalf, and its reports of a missing server stay off the
// terminal. On the calling thread, before any call is queued (the environment is not to be
// changed while another thread reads it).
void prepareJackLibrary() {
    static std::once_flag done;
    std::call_once(done, [] {
        setenv("JACK_NO_START_SERVER", "1", 1);
        quietSoundLibraries();
    });
}

}  // namespace

const char* JackClient::programName() { return "VellumoreGrande"; }

std::shared_ptr<JackClient> JackClient::held(JackClient* client) {
    if (!client) return nullptr;
    return std::shared_ptr<JackClient>(client, &JackClient::letGo);
}

std::shared_ptr<JackClient> JackClient::program() {
    prepareJackLibrary();
    ProgramSlot& s = slot();
    std::shared_ptr<JackClient> taken;  // let go outside the lock when its server has gone
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (std::shared_ptr<JackClient> client = s.open.lock(); client && !client->gone()) return client;
        if (s.opened) {
            taken = std::move(s.opened);
            s.opened.reset();
            if (!taken->gone()) {
                s.open = taken;
                return taken;
            }
        }
        if (s.opening) return nullptr;
        s.opening = true;
    }
    JackClient* made = nullptr;
    const ServerCalls::Answer answer = ServerCalls::jack().ask<JackClient*>(
        [] { return make(programName(), true); }, made,
        [](JackClient* late) {
            // Nobody waited for it: kept for the next program().
            std::shared_ptr<JackClient> client = held(late);
            ProgramSlot& s = slot();
            std::lock_guard<std::mutex> lock(s.mutex);
            s.opening = false;
            s.opened = std::move(client);
            s.openedAt = millisecs();
        });
    std::lock_guard<std::mutex> lock(s.mutex);
    if (answer == ServerCalls::Answer::Later) return nullptr;  // still opening
    s.opening = false;
    std::shared_ptr<JackClient> client = held(answer == ServerCalls::Answer::InTime ? made : nullptr);
    if (client) s.open = client;
    return client;
}

bool JackClient::programAtHand() {
    ProgramSlot& s = slot();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (std::shared_ptr<JackClient> client = s.open.lock(); client && !client->gone()) return true;
    return s.opened && !s.opened->gone();
}

void JackClient::openProgramInBackground() {
    prepareJackLibrary();
    ProgramSlot& s = slot();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.opening || s.opened) return;
        if (std::shared_ptr<JackClient> client = s.open.lock(); client && !client->gone()) return;
        s.opening = true;
    }
    ServerCalls::jack().post([] {
        std::shared_ptr<JackClient> client = held(make(programName(), true));
        ProgramSlot& s = slot();
        std::lock_guard<std::mutex> lock(s.mutex);
        s.opening = false;
        s.opened = std::move(client);
        s.openedAt = millisecs();
    });
}

bool JackClient::programServerGone() {
    ProgramSlot& s = slot();
    std::shared_ptr<JackClient> untaken;  // let go outside the lock
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.opened && (s.opened->gone() || millisecs() - s.openedAt > kUntakenMs)) {
            untaken = std::move(s.opened);
            s.opened.reset();
        }
    }
    const unsigned gone = programClientsGone.load(std::memory_order_acquire);
    if (gone == s.goneSeen) return false;
    s.goneSeen = gone;
    return true;
}

std::shared_ptr<JackClient> JackClient::open(const std::string& name) {
    prepareJackLibrary();
    JackClient* made = nullptr;
    ServerCalls::jack().ask<JackClient*>([name] { return make(name, false); }, made,
                                         [](JackClient* late) { held(late); });  // nobody waits for it
    return held(made);
}

JackClient* JackClient::make(const std::string& name, bool program) {
    jack_status_t status;
    jack_client_t* handle = jack_client_open(name.c_str(), JackNoStartServer, &status);
    if (!handle) return nullptr;
    auto* client = new JackClient(handle);
    client->isProgram_ = program;
    if (jack_activate(handle) != 0) {
        jack_client_close(handle);
        delete client;
        return nullptr;
    }
    return client;
}

JackClient::JackClient(jack_client_t* client) : client_(client) {
    jack_set_process_callback(client_, &JackClient::process, this);
    jack_set_xrun_callback(client_, &JackClient::xrun, this);
    jack_on_info_shutdown(client_, &JackClient::shutDown, this);
}

void JackClient::letGo(JackClient* client) {
    if (!client) return;
    if (client->gone()) return keepDead(client);
    ServerCalls::jack().call([client] {
        // Its server may have gone while the call waited.
        if (client->gone()) return keepDead(client);
        jack_deactivate(client->client_);
        jack_client_close(client->client_);
        delete client;
    });
}

bool JackClient::attach(Part& part) {
    for (std::atomic<Part*>& place : parts_) {
        Part* empty = nullptr;
        if (place.compare_exchange_strong(empty, &part)) return true;
    }
    return false;
}

bool JackClient::attachTimeline(Timeline& timeline) {
    Timeline* none = nullptr;
    return timeline_.compare_exchange_strong(none, &timeline);
}

void JackClient::detach(Part& part) {
    for (std::atomic<Part*>& place : parts_) {
        Part* attached = &part;
        place.compare_exchange_strong(attached, nullptr);
    }
    Timeline* attached = timeline_.load();
    if (attached == &part) timeline_.compare_exchange_strong(attached, nullptr);
    waitForProcessEnd();
}

jack_port_t* JackClient::port(const std::string& name, const char* type, unsigned long flags, Reply& reply) {
    reply = Reply::Gone;
    if (gone()) return nullptr;
    const std::string full = std::string(jack_get_client_name(client_)) + ":" + name;
    jack_port_t* kept = jack_port_by_name(client_, full.c_str());
    if (kept && jack_port_is_mine(client_, kept)) {
        const unsigned long direction = JackPortIsInput | JackPortIsOutput;
        const bool same = std::strcmp(jack_port_type(kept), type) == 0 &&
                          (static_cast<unsigned long>(jack_port_flags(kept)) & direction) == (flags & direction);
        reply = same ? Reply::Done : Reply::Refused;
        return same ? kept : nullptr;
    }
    jack_port_t* made = nullptr;
    const ServerCalls::Answer answer = ServerCalls::jack().ask<jack_port_t*>(
        [this, name, kind = std::string(type), flags]() -> jack_port_t* {
            // Its server may have gone while the call waited (see release).
            return gone() ? nullptr : jack_port_register(client_, name.c_str(), kind.c_str(), flags, 0);
        },
        made, {});  // one made too late is found under its name next time
    if (answer != ServerCalls::Answer::InTime) reply = Reply::Later;
    else if (made) reply = Reply::Done;
    else reply = gone() ? Reply::Gone : Reply::Refused;
    return made;
}

JackClient::Reply JackClient::connect(const std::string& source, const std::string& destination) {
    if (gone()) return Reply::Gone;
    auto result = std::make_shared<int>(-1);
    const ServerCalls::Answer answer = ServerCalls::jack().call([this, source, destination, result] {
        if (!gone()) *result = jack_connect(client_, source.c_str(), destination.c_str());  // see release
    });
    if (answer != ServerCalls::Answer::InTime) return Reply::Later;
    if (*result == 0 || *result == EEXIST) return Reply::Done;
    return gone() ? Reply::Gone : Reply::Refused;
}

void JackClient::release(jack_port_t* port) {
    if (!port || gone()) return;
    // The server may go while the call waits its turn: JACK's library has torn down what the
    // client shares with a server that has gone, and a call on it then crashes. So each call on the
    // server's thread looks again first. (The client itself stays until its letGo, which comes
    // after on the same thread.)
    ServerCalls::jack().call([this, port] {
        if (!gone()) jack_port_disconnect(client_, port);
    });
}

// A process call that began before is still running: wait for its end (a server that no longer
// calls us has no call running).
void JackClient::waitForProcessEnd() const {
    while (inProcess_.load()) sleepMs(1);
}

int JackClient::process(jack_nframes_t frames, void* self) {
    auto* client = static_cast<JackClient*>(self);
    if (client->gone()) return 0;
    client->inProcess_.store(true);
    if (Timeline* timeline = client->timeline_.load()) timeline->process(frames);
    for (std::atomic<Part*>& place : client->parts_)
        if (Part* part = place.load()) part->process(frames);
    client->inProcess_.store(false);
    return 0;
}

int JackClient::xrun(void* self) {
    static_cast<JackClient*>(self)->xruns_.fetch_add(1, std::memory_order_acq_rel);
    return 0;
}

// JACK's thread (it may come twice: from the thread that waits for the server's notices and from
// the process thread).
void JackClient::shutDown(jack_status_t, const char*, void* self) {
    auto* client = static_cast<JackClient*>(self);
    if (!client->gone_.exchange(true, std::memory_order_acq_rel) && client->isProgram_)
        programClientsGone.fetch_add(1, std::memory_order_acq_rel);
}

}  // namespace platform
