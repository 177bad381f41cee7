// Whole-process benchmark of headless capture: a real "vekora --headless" reads a
// pseudo-terminal and appends every record to a transfer file. Reported in one run:
//   lines_per_s         sustained lines through the whole pipeline into the file
//   floor_lines_per_s   a plain copy of the same kind of pseudo-terminal into a file
//   latency_median_us   last byte of a line written -> its record complete in the file
//   latency_p99_us
//   idle_cpu_percent    CPU of the program over 3 s with the port open and no data

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

const std::string kLine = "S S      12.345 g";
const std::size_t kRecordBytes = kLine.size() + 2; // the record gets "\r\n"
constexpr int kThroughputLines = 20000;
constexpr int kLatencySamples = 300;

// Owns the master side of a pseudo-terminal and keeps the slave device path, which the capture
// program or the floor copier opens as if it were a serial port; the destructor closes only the
// master.
struct Pty {
    int master = -1;
    std::string slave;
    Pty() {
        master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        // grantpt and unlockpt must run before the slave can be opened; ptsname_r then yields the
        // path that is handed out as the port.
        grantpt(master);
        unlockpt(master);
        char name[128] = {};
        ptsname_r(master, name, sizeof name);
        slave = name;
    }
    ~Pty() { ::close(master); }
    // Loops because a write to a pty master can take fewer bytes than asked when the terminal
    // buffer is full; each pass resumes at the offset already sent.
    void writeAll(const std::string& bytes) const {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(master, bytes.data() + done, bytes.size() - done);
            if (n > 0) {
                done += static_cast<std::size_t>(n);
            } else if (errno != EINTR && errno != EAGAIN) {
                return;
            }
        }
    }
};

// Returns -1 when the file cannot be stat'ed, so a missing file compares below any size being
// waited for.
off_t fileSize(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_size : -1;
}

// Polls the size every 200 microseconds until it is at least the given size, so a larger file also
// counts; returns false once the limit has passed.
bool waitForSize(const std::string& path, off_t size, std::chrono::seconds limit) {
    const auto end = Clock::now() + limit;
    while (fileSize(path) < size) {
        if (Clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(200us);
    }
    return true;
}

// Returns user plus system CPU time of the process in seconds, taken from /proc/PID/stat.
double cpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command name sits in parentheses and may contain spaces, so splitting starts after the
    // last ')'; the +2 skips it and the following space, making the state field fields[0].
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) {
        return 0.0;
    }
    std::vector<std::string> fields;
    std::size_t at = close + 2;
    while (at < text.size()) {
        const std::size_t space = text.find(' ', at);
        fields.push_back(text.substr(at, space - at));
        if (space == std::string::npos) {
            break;
        }
        at = space + 1;
    }
    // utime and stime are fields 14 and 15 of the whole line (11 and 12 after the name).
    const double ticks = std::stod(fields.at(11)) + std::stod(fields.at(12));
    // Ticks become seconds by dividing by the clock ticks per second, e.g. 250 ticks at 100 per
    // second give 2.5 s.
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A temporary directory per iteration holding the records file and a settings text that turns on
// transfer to that file and turns off both window outputs; the destructor removes the whole
// directory.
class Workspace {
public:
    Workspace() {
        char pattern[] = "/tmp/vekora-bench.XXXXXX";
        dir = mkdtemp(pattern);
        records = dir + "/records.txt";
        // Creates the records file empty so fileSize reports 0, not -1, before the first record
        // arrives.
        std::ofstream(records).flush();
        std::ofstream(dir + "/settings.ini")
            << "[OutputOptions]\ntransferToFile = 1\ndisplayInWindow = 0\n"
               "transferToWindow = 0\ntransferFileName = \""
            << records << "\"\n";
    }
    ~Workspace() { std::system(("rm -rf '" + dir + "'").c_str()); }
    std::string dir;
    std::string records;
};

// Spawns the program with only PATH and a profile path inside the workspace in its environment;
// stdout goes to /dev/null and stderr to stderr.txt, which the caller polls to see that the
// capture has started.
pid_t startCapture(const Workspace& work, const std::string& port) {
    const std::string profile = "VEKORA_PROFILE=" + work.dir + "/VEK32_V4.INI";
    std::vector<std::string> env = {profile, "PATH=/usr/bin:/bin"};
    std::vector<char*> envp;
    for (auto& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    std::string settings = work.dir + "/settings.ini";
    std::vector<std::string> args = {VEKORA_BIN, "--headless", "--port",
                                     port,       "--settings", settings};
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, (work.dir + "/stderr.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    posix_spawn(&pid, VEKORA_BIN, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// SIGTERM followed by a blocking waitpid, so the child has exited and been reaped before its file
// is measured or the workspace is removed.
void stopCapture(pid_t pid) {
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

// Builds count copies of the line, each ending in CRLF, and reserves count times 19 bytes so the
// string grows once; 20000 lines make 380000 bytes.
std::string lines(int count) {
    std::string text;
    text.reserve(static_cast<std::size_t>(count) * kRecordBytes);
    for (int i = 0; i < count; ++i) {
        text += kLine + "\r\n";
    }
    return text;
}

// The floor: the same bytes through a pseudo-terminal copied into a file by a reader
// that does nothing else.
double floorLinesPerSecond(const Workspace& work) {
    Pty pty;
    const int slave = ::open(pty.slave.c_str(), O_RDWR | O_NOCTTY);
    termios t{};
    tcgetattr(slave, &t);
    // Raw mode turns off echo and CR translation, so the copy receives exactly the bytes written
    // and nothing is echoed back into the master.
    cfmakeraw(&t);
    tcsetattr(slave, TCSANOW, &t);
    const std::string copyPath = work.dir + "/copy.txt";
    const int out = ::open(copyPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // 20000 lines of 19 bytes give 380000 bytes; the copier stops once it has written that many,
    // or at the first failed read.
    const std::size_t total = static_cast<std::size_t>(kThroughputLines) * kRecordBytes;
    // Runs in its own thread so the slave is drained while the main thread writes; with no
    // concurrent reader the pty buffer fills and writeAll blocks.
    std::thread copier([&] {
        std::size_t copied = 0;
        char buffer[4096];
        while (copied < total) {
            const ssize_t n = ::read(slave, buffer, sizeof buffer);
            if (n <= 0) {
                break;
            }
            copied += static_cast<std::size_t>(::write(out, buffer, static_cast<std::size_t>(n)));
        }
    });
    const auto start = Clock::now();
    pty.writeAll(lines(kThroughputLines));
    copier.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    ::close(out);
    ::close(slave);
    // The timed span runs from the first write to the last byte copied; e.g. 0.2 s gives 100000
    // lines per second.
    return kThroughputLines / seconds;
}

// A single iteration measures everything in order: start-up, idle CPU, latency, throughput and
// then the floor, each on a fresh workspace and pseudo-terminal.
void BM_HeadlessCapture(benchmark::State& state) {
    for (auto _ : state) {
        Workspace work;
        Pty pty;
        const pid_t pid = startCapture(work, pty.slave);

        // Ready when it says it receives (the open flushes what came before), and the
        // first line has made it into the file.
        const auto deadline = Clock::now() + 10s;
        // The wait is capped at 10 s but does not fail by itself; the probe line below is written
        // either way, and only its record arriving decides whether the run goes on.
        while (Clock::now() < deadline && fileSize(work.dir + "/stderr.txt") <= 0) {
            std::this_thread::sleep_for(10ms);
        }
        pty.writeAll(kLine + "\r\n");
        // The probe's 19-byte record must appear in the file; otherwise the child is stopped and
        // the run is reported as skipped.
        if (!waitForSize(work.records, static_cast<off_t>(kRecordBytes), 10s)) {
            stopCapture(pid);
            state.SkipWithError("the capture did not start");
            return;
        }

        // Idle CPU with the port open.
        const double cpuBefore = cpuSeconds(pid);
        std::this_thread::sleep_for(3s);
        // CPU seconds over 3 s of wall time as a percentage, e.g. 0.03 s used gives 1%.
        const double idleCpu = (cpuSeconds(pid) - cpuBefore) / 3.0 * 100.0;

        // Latency, one line at a time.
        const int watch = inotify_init1(IN_CLOEXEC);
        inotify_add_watch(watch, work.records.c_str(), IN_MODIFY);
        std::vector<double> latencies;
        // Starts from the current size, probe included, and expects 19 more bytes after each
        // sample line.
        off_t expected = fileSize(work.records);
        for (int i = 0; i < kLatencySamples; ++i) {
            expected += static_cast<off_t>(kRecordBytes);
            pty.writeAll(kLine + "\r\n");
            // Stamped once writeAll has returned, that is, after the last byte of the line is in
            // the pty.
            const auto written = Clock::now();
            while (fileSize(work.records) < expected) {
                pollfd p{watch, POLLIN, 0};
                // The 1 s timeout only bounds a single wait; the size is checked again after every
                // wake-up, so a missed event costs at most a second.
                if (poll(&p, 1, 1000) > 0) {
                    char events[4096];
                    // The events are read only to empty the queue; left unread, poll would keep
                    // reporting ready and the loop would spin.
                    [[maybe_unused]] const ssize_t ignored = ::read(watch, events, sizeof events);
                }
            }
            latencies.push_back(
                std::chrono::duration<double, std::micro>(Clock::now() - written).count());
            // The pause lets the program go idle, so each line arrives on its own rather than
            // right behind the previous one.
            std::this_thread::sleep_for(2ms);
        }
        ::close(watch);
        // Sorted so that percentiles can be taken by index below.
        std::sort(latencies.begin(), latencies.end());

        // Throughput.
        const off_t before = fileSize(work.records);
        const auto start = Clock::now();
        // The timer includes writing, which blocks while the program falls behind, so the rate
        // covers the whole pipeline; the wait allows 120 s for all 380000 bytes.
        pty.writeAll(lines(kThroughputLines));
        const bool complete = waitForSize(
            work.records, before + static_cast<off_t>(kThroughputLines * kRecordBytes), 120s);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        // Stopped before the floor is measured, so the plain copy does not compete with the
        // capture for CPU.
        stopCapture(pid);
        if (!complete) {
            state.SkipWithError("records were lost");
            return;
        }

        state.counters["lines_per_s"] = kThroughputLines / seconds;
        state.counters["floor_lines_per_s"] = floorLinesPerSecond(work);
        // With 300 sorted samples the median is index 150 and the 99th percentile index 297.
        state.counters["latency_median_us"] = latencies[latencies.size() / 2];
        state.counters["latency_p99_us"] = latencies[latencies.size() * 99 / 100];
        state.counters["idle_cpu_percent"] = idleCpu;
    }
}

// One iteration measured in real time, since almost all the work happens in the child process and
// not in this thread.
BENCHMARK(BM_HeadlessCapture)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
