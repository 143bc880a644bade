/*
 * Runs a sound server as a child process through posix_spawnp, with its stdout and stderr appended
 * to the log file, and keeps it by pid_, which is -1 whenever no child is known. start sets pid_;
 * signal, kill and stop act only while pid_ is positive, and reap is what sets it back to -1. The
 * destructor calls stop, so a server still running ends with its owner.
 */
#include "server_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/events/clock.h"

namespace soundtest {

ServerProcess::ServerProcess(std::vector<std::string> command, std::string log)
    : command_(std::move(command)), log_(std::move(log)) {}

ServerProcess::~ServerProcess() { stop(); }

bool ServerProcess::start() {
    // A second start while a child is known, or an empty command, is refused rather than spawning
    // another server.
    if (pid_ > 0 || command_.empty()) return false;
    std::vector<char*> arguments;
    // The argument vector points into command_'s own strings, so command_ must stay unchanged
    // until posix_spawnp has returned.
    for (std::string& part : command_) arguments.push_back(part.data());
    arguments.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    // The open comes first, so stderr is duplicated from the log and both streams land there.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = -1;
    // The program is searched for on PATH, and the child inherits this process's environment.
    const int failed = posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return false;
    pid_ = child;
    return true;
}

void ServerProcess::signal(int number) const {
    if (pid_ > 0) ::kill(pid_, number);
}

void ServerProcess::kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGCONT);  // a stopped server ends all the same
    ::kill(pid_, SIGKILL);
    reap(-1);
}

void ServerProcess::stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGCONT);
    ::kill(pid_, SIGTERM);
    // Waits up to five seconds for SIGTERM to take effect, then falls back to SIGKILL and a
    // blocking wait.
    reap(5000);
    if (pid_ > 0) kill();
}

void ServerProcess::reap(int timeoutMs) {
    const int64_t until = platform::millisecs() + timeoutMs;
    for (;;) {
        int status = 0;
        // A negative timeout blocks in waitpid; otherwise each poll uses WNOHANG and sleeps 10 ms
        // between tries. An error result also forgets the pid, so a child that cannot be waited
        // for is not waited for again.
        const pid_t done = waitpid(pid_, &status, timeoutMs < 0 ? 0 : WNOHANG);
        if (done == pid_ || done < 0) {
            pid_ = -1;
            return;
        }
        if (platform::millisecs() >= until) return;
        platform::sleepMs(10);
    }
}

std::string ServerProcess::logTail() const {
    std::ifstream in(log_);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    // Only the last 2000 bytes are kept; a shorter log is returned whole.
    return all.size() > 2000 ? all.substr(all.size() - 2000) : all;
}

}  // namespace soundtest
