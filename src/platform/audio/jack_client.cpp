#include "platform/audio/jack_client.h"

#include <cstdlib>
#include <cstring>

#include "platform/events/clock.h"
#include "platform/audio/sound_library_messages.h"

namespace platform {

const char* JackClient::programName() { return "VellumoreGrande"; }

std::shared_ptr<JackClient> JackClient::program() {
    static std::weak_ptr<JackClient> shared;
    if (std::shared_ptr<JackClient> client = shared.lock()) return client;
    std::shared_ptr<JackClient> client = make(programName());
    shared = client;
    return client;
}

std::shared_ptr<JackClient> JackClient::open(const std::string& name) { return make(name); }

std::shared_ptr<JackClient> JackClient::make(const std::string& name) {
    setenv("JACK_NO_START_SERVER", "1", 1);
    quietSoundLibraries();
    jack_status_t status;
    jack_client_t* handle = jack_client_open(name.c_str(), JackNoStartServer, &status);
    if (!handle) return nullptr;
    std::shared_ptr<JackClient> client(new JackClient(handle));
    if (jack_activate(handle) != 0) return nullptr;
    return client;
}

JackClient::JackClient(jack_client_t* client) : client_(client) {
    jack_set_process_callback(client_, &JackClient::process, this);
    jack_set_xrun_callback(client_, &JackClient::xrun, this);
}

JackClient::~JackClient() {
    jack_deactivate(client_);
    jack_client_close(client_);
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

jack_port_t* JackClient::port(const std::string& name, const char* type, unsigned long flags) {
    const std::string full = std::string(jack_get_client_name(client_)) + ":" + name;
    jack_port_t* kept = jack_port_by_name(client_, full.c_str());
    if (!kept || !jack_port_is_mine(client_, kept)) return jack_port_register(client_, name.c_str(), type, flags, 0);
    const unsigned long direction = JackPortIsInput | JackPortIsOutput;
    const bool same = std::strcmp(jack_port_type(kept), type) == 0 &&
                      (static_cast<unsigned long>(jack_port_flags(kept)) & direction) == (flags & direction);
    return same ? kept : nullptr;
}

void JackClient::release(jack_port_t* port) { jack_port_disconnect(client_, port); }

// A process call that began before is still running: wait for its end (a server that no longer
// calls us has no call running).
void JackClient::waitForProcessEnd() const {
    while (inProcess_.load()) sleepMs(1);
}

int JackClient::process(jack_nframes_t frames, void* self) {
    auto* client = static_cast<JackClient*>(self);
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

}  // namespace platform
