#pragma once
// A sound server of a test's own (jackd, pulseaudio): started with its command line, its output in
// a log file, signalled and ended by its process id.
#include <sys/types.h>

#include <string>
#include <vector>

namespace soundtest {

class ServerProcess {
public:
    ServerProcess(std::vector<std::string> command, std::string log);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Starts the server (again); false when it cannot be started.
    bool start();
    void signal(int number) const;
    // Kills it (SIGKILL) or ends it (SIGTERM, SIGKILL after five seconds), and waits for its end.
    void kill();
    void stop();
    bool running() const { return pid_ > 0; }
    // The end of its log, for a failure.
    std::string logTail() const;

private:
    void reap(int timeoutMs);

    std::vector<std::string> command_;
    std::string log_;
    pid_t pid_ = -1;
};

}  // namespace soundtest
