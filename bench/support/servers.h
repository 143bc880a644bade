#pragma once
// Sound servers of the benchmarks' own: a JACK server with the dummy driver and a PulseAudio
// server with a null sink, each under a name or in a folder of its own so that a user's servers
// are never touched, each started as a child process and stopped by its process id.
#include <jack/jack.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace benchsupport {

inline void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Starts a program with these arguments; its output goes to `log` (or nowhere).
inline pid_t spawn(const std::vector<std::string>& args, const std::string& log = "/dev/null") {
    std::fflush(stdout);  // what is buffered is printed once, not again by the child
    const pid_t pid = fork();
    if (pid == 0) {
        if (!std::freopen(log.c_str(), "w", stdout) || !std::freopen(log.c_str(), "a", stderr)) _exit(126);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// A JACK server that is killed outright leaves its entry in JACK's registry of servers, which
// has room for eight on the whole machine: it gets five seconds to end by itself.
inline void stop(pid_t& pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 250 && waitpid(pid, nullptr, WNOHANG) == 0; ++i) sleepMs(20);
    if (waitpid(pid, nullptr, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    pid = 0;
}

inline bool running(pid_t pid) { return pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0; }

// A JACK server with the dummy driver at 48 kHz, under a name of its own, made the default
// server of this process (and of the programs it starts). Realtime scheduling when the system
// grants it: the dummy driver keeps its sample clock far steadier with it.
class JackServer {
public:
    // The server's own reports (xruns, clients that were not finished) go to `log` (by default a
    // file of its own, removed with it).
    JackServer(int period, const std::string& tag, const std::string& log = "") {
        name_ = "vellumore-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(period);
        log_ = log.empty() ? "/tmp/" + name_ + ".log" : log;
        ownLog_ = log.empty();
        setenv("JACK_DEFAULT_SERVER", name_.c_str(), 1);
        setenv("JACK_NO_START_SERVER", "1", 1);
        setenv("JACK_NO_AUDIO_RESERVATION", "1", 1);
        for (bool realtime : {true, false}) {
            std::vector<std::string> args = {"jackd", "-n", name_};
            if (realtime) args.insert(args.end(), {"-R", "-P", "70"});
            else args.push_back("--no-realtime");
            args.insert(args.end(), {"-t", "5000", "-d", "dummy", "-r", "48000", "-p", std::to_string(period)});
            pid_ = spawn(args, log_);
            if (waitUntilUp()) {
                realtime_ = realtime;
                return;
            }
            stop(pid_);
        }
    }
    ~JackServer() {
        stop(pid_);
        if (ownLog_) std::remove(log_.c_str());
    }
    bool up() const { return pid_ > 0; }
    bool realtime() const { return realtime_; }
    // Holds the whole server for this long, as a busy machine does: it runs late, loses the
    // cycles in between, and its frames play that much later from then on.
    void stall(int micros) const {
        if (pid_ <= 0) return;
        kill(pid_, SIGSTOP);
        usleep(useconds_t(micros));
        kill(pid_, SIGCONT);
    }
    // The server's last report (why it did not start: "Too many servers already active" when
    // JACK's registry of servers, shared by every server of the machine, is full).
    std::string lastReport() const {
        std::FILE* file = std::fopen(log_.c_str(), "r");
        if (!file) return "";
        char line[512];
        std::string last;
        while (std::fgets(line, sizeof line, file))
            if (line[0] != '\n') last = line;
        std::fclose(file);
        while (!last.empty() && last.back() == '\n') last.pop_back();
        return last;
    }

private:
    bool waitUntilUp() {
        jack_set_error_function([](const char*) {});  // "cannot connect" while the server starts
        for (int i = 0; i < 100 && running(pid_); ++i, sleepMs(100)) {
            jack_status_t status;
            if (jack_client_t* probe = jack_client_open("probe", JackNoStartServer, &status)) {
                jack_client_close(probe);
                return true;
            }
        }
        return false;
    }
    std::string name_;
    std::string log_;
    bool ownLog_ = false;
    pid_t pid_ = 0;
    bool realtime_ = false;
};

// A PulseAudio server in a private folder (its runtime folder, its state and its socket), with one
// null sink "bench" as its only output and the native protocol on its own socket. This process
// (and the programs it starts) talk to it alone.
class PulseServer {
public:
    PulseServer(int rate) {
        char pattern[] = "/tmp/vellumore-pulse-XXXXXX";
        if (!mkdtemp(pattern)) return;
        folder_ = pattern;
        std::filesystem::create_directories(folder_ + "/runtime");
        const std::string socket = folder_ + "/native";
        setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
        setenv("PULSE_RUNTIME_PATH", (folder_ + "/runtime").c_str(), 1);
        setenv("PULSE_STATE_PATH", (folder_ + "/state").c_str(), 1);
        setenv("PULSE_CONFIG_PATH", (folder_ + "/config").c_str(), 1);
        setenv("PULSE_SERVER", ("unix:" + socket).c_str(), 1);
        setenv("PULSE_SINK", "bench", 1);
        setenv("HOME", folder_.c_str(), 1);
        pid_ = spawn({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                      "--realtime=yes", "--high-priority=yes",
                      "-L", "module-null-sink sink_name=bench format=float32le channels=2 rate=" + std::to_string(rate),
                      "-L", "module-native-protocol-unix auth-anonymous=1 socket=" + socket},
                     folder_ + "/server.log");
        for (int i = 0; i < 100 && running(pid_); ++i, sleepMs(100))
            if (std::system("pactl info >/dev/null 2>&1") == 0) return;
        stop(pid_);
    }
    ~PulseServer() {
        stop(pid_);
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }
    bool up() const { return pid_ > 0; }
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
    pid_t pid_ = 0;
};

// Interval figures of a series of onsets (frame numbers) at a rate, in milliseconds.
struct Intervals {
    int count = 0;
    double mean = 0, sd = 0, largest = 0;  // largest: |interval - mean|

    Intervals(const std::vector<int64_t>& onsets, int rate) {
        std::vector<double> ms;
        for (size_t i = 1; i < onsets.size(); ++i) ms.push_back(double(onsets[i] - onsets[i - 1]) * 1000.0 / rate);
        count = int(ms.size());
        if (ms.empty()) return;
        for (double v : ms) mean += v;
        mean /= double(ms.size());
        for (double v : ms) {
            sd += (v - mean) * (v - mean);
            largest = std::max(largest, std::fabs(v - mean));
        }
        sd = std::sqrt(sd / double(ms.size()));
    }
};

// Frames at which a sound begins in a recording: a sample above the threshold after at least
// `quietFrames` below it.
inline std::vector<int64_t> onsets(const std::vector<float>& samples, float threshold, int quietFrames) {
    std::vector<int64_t> found;
    int quiet = quietFrames;
    for (size_t i = 0; i < samples.size(); ++i) {
        if (std::fabs(samples[i]) > threshold) {
            if (quiet >= quietFrames) found.push_back(int64_t(i));
            quiet = 0;
        } else {
            ++quiet;
        }
    }
    return found;
}

}  // namespace benchsupport
