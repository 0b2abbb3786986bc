#include "Survey.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <new>
#include <nlohmann/json.hpp>

#include "Calculo.h"
#include "Messages.h"
#include "Output.h"
#include "Search.h"
#include "Texto.h"

namespace companion {

namespace {

using Json = nlohmann::ordered_json;

// What a worker sends for each draw, followed by the draw's JSON line when asked for.
struct Result {
    int32_t index;    // the draw's place in classicDraws()
    int32_t reached;  // targets reached
    uint32_t length;  // bytes of JSON that follow
};

// The bytes of a result, as they travel through a worker's pipe.
std::string_view bytes(const Result& r) {
    return std::string_view(reinterpret_cast<const char*>(&r), sizeof r);
}

// The draws a worker takes at a time from the shared counter: few enough that no worker is
// left with much to do when the others are done, on a loaded machine too.
constexpr uint32_t kBatch = 8;

// A worker: takes the next draws from `next` until none is left, each reported as soon as
// it is done. Its own copy of the solver's state is the one fork gave it.
[[noreturn]] void work(const std::vector<Draw>& draws, const Options& o,
                       std::atomic<uint32_t>& next, int fd) {
    Calculo::Hilos = 1;  // the workers fill the cores already, one search each
    while (true) {
        const size_t first = next.fetch_add(kBatch);
        if (first >= draws.size()) break;
        for (size_t i = first; i < std::min(first + kBatch, draws.size()); ++i) {
            const Search search = runSearch(std::vector<int32_t>(draws[i].begin(), draws[i].end()));
            Result r{int32_t(i), 0, 0};
            for (int x = o.from; x <= o.to; ++x)
                r.reached += Calculo::Todos[x].Pasos != Calculo::kNoAlcanzado;
            const std::string line = o.json ? batchLine(search, false) : std::string();
            r.length = uint32_t(line.size());
            if (writeAll(fd, bytes(r)) != Written::all || writeAll(fd, line) != Written::all)
                _exit(3);
        }
    }
    _exit(0);
}

// A draw's result once it has arrived, kept until those before it have.
struct Arrival {
    bool arrived = false;
    int32_t reached = 0;
    std::string line;
};

enum class ReadResult { read, end, broken };

// Takes what has come through a worker's pipe, without waiting for more: each whole result in
// it goes into `arrivals`, and the start of one not yet whole stays in `pending` for the rest.
// End when the worker has closed the pipe between two results, broken when it breaks one off
// or sends one that makes no sense. A worker that stops halfway through a result so never
// holds up the others, nor the survey's noticing that one of them has died.
ReadResult readResults(int fd, std::string& pending, std::vector<Arrival>& arrivals) {
    char buffer[65536];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) return errno == EINTR || errno == EAGAIN ? ReadResult::read : ReadResult::broken;
    if (n == 0) return pending.empty() ? ReadResult::end : ReadResult::broken;
    pending.append(buffer, size_t(n));
    size_t used = 0;
    while (pending.size() - used >= sizeof(Result)) {
        Result r;
        std::memcpy(&r, pending.data() + used, sizeof r);
        if (r.index < 0 || size_t(r.index) >= arrivals.size() || arrivals[size_t(r.index)].arrived)
            return ReadResult::broken;
        if (pending.size() - used - sizeof r < r.length) break;
        Arrival& a = arrivals[size_t(r.index)];
        a.line.assign(pending, used + sizeof r, r.length);
        a.reached = r.reached;
        a.arrived = true;
        used += sizeof r + r.length;
    }
    pending.erase(0, used);
    return ReadResult::read;
}

// The worker processes and the read ends of their pipes, worker k's pipe at pipes[k] and
// what has come through it of a result not yet whole at pending[k].
struct Workers {
    std::vector<pid_t> pids;
    std::vector<pollfd> pipes;
    std::vector<std::string> pending;

    // Whatever is still running is stopped for good: the survey has failed.
    ~Workers() {
        for (pid_t pid : pids) kill(pid, SIGKILL);
        for (pid_t pid : pids) waitpid(pid, nullptr, 0);
        for (const pollfd& p : pipes) close(p.fd);
    }

    // Worker k has closed its pipe: waits for it; true when it ended well, having found no
    // draw left to take.
    bool finished(size_t k) {
        int status = 0;
        const pid_t pid = pids[k];
        close(pipes[k].fd);
        pids.erase(pids.begin() + std::ptrdiff_t(k));
        pipes.erase(pipes.begin() + std::ptrdiff_t(k));
        pending.erase(pending.begin() + std::ptrdiff_t(k));
        return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    // Every draw has arrived: the workers are left to end; true when all ended well.
    bool finishAll() {
        bool good = true;
        while (!pids.empty()) good = finished(pids.size() - 1) && good;
        return good;
    }
};

// Forks `jobs` workers that share the counter `next`, each with SIGINT as `interrupt` left
// it; false when that fails.
bool startWorkers(const std::vector<Draw>& draws, const Options& o, int jobs,
                  const struct sigaction& interrupt, std::atomic<uint32_t>& next,
                  Workers& workers) {
    for (int w = 0; w < jobs; ++w) {
        int ends[2];
        if (pipe(ends) != 0) return false;
        const pid_t pid = fork();
        if (pid < 0) {
            close(ends[0]);
            close(ends[1]);
            return false;
        }
        if (pid == 0) {
            sigaction(SIGINT, &interrupt, nullptr);  // the parent's handler is the parent's
            close(ends[0]);
            for (const pollfd& p : workers.pipes) close(p.fd);
            work(draws, o, next, ends[1]);
        }
        close(ends[1]);
        fcntl(ends[0], F_SETFL, fcntl(ends[0], F_GETFL) | O_NONBLOCK);
        workers.pids.push_back(pid);
        workers.pipes.push_back(pollfd{ends[0], POLLIN, 0});
        workers.pending.emplace_back();
    }
    return true;
}

// Reads what the workers send until draw i's result has arrived; a worker that has closed its
// pipe is done. False as soon as a worker breaks a result off or ends without having taken
// every draw (killed, say), or when all are done without draw i.
bool awaitResult(Workers& workers, std::vector<Arrival>& arrivals, size_t i) {
    std::vector<pollfd>& pipes = workers.pipes;
    while (!arrivals[i].arrived) {
        if (pipes.empty()) return false;
        if (poll(pipes.data(), pipes.size(), -1) < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        for (size_t k = 0; k < pipes.size();) {
            const ReadResult r = pipes[k].revents == 0
                                     ? ReadResult::read
                                     : readResults(pipes[k].fd, workers.pending[k], arrivals);
            if (r == ReadResult::broken) return false;
            if (r == ReadResult::read) {
                ++k;
                continue;
            }
            if (!workers.finished(k)) return false;
        }
    }
    return true;
}

// Ctrl-C while the bar is on the terminal: the bar's line is ended before the survey ends
// as the interrupt would end it.
void interrupted(int signal) {
    const char newline = '\n';
    [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, &newline, 1);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// The bar on a terminal: "[#####.....]  45 %  6000/13243".
void progress(size_t done, size_t total, int& shown) {
    const int percent = int(done * 100 / total);
    if (percent == shown) return;
    shown = percent;
    char bar[41];
    const int full = percent * 40 / 100;
    for (int k = 0; k < 40; ++k) bar[k] = k < full ? '#' : '.';
    bar[40] = '\0';
    std::fprintf(stderr, "\r[%s] %3d %%  %zu/%zu", bar, percent, done, total);
    if (done == total) std::fputc('\n', stderr);
    std::fflush(stderr);
}

// What the survey counts, draw by draw.
struct Tally {
    int64_t solvable = 0;    // (draw, target) problems with an exact solution
    int complete = 0;        // draws that reach every target
    std::vector<Draw> none;  // draws that reach no target
};

// Takes the results in the order of the draws, writing each draw's line when asked for.
// Returns kOk, or the status that ends the run, any failure reported.
int collectInOrder(const std::vector<Draw>& draws, const Options& o, Workers& workers,
                   Tally& tally) {
    const bool terminal = isatty(STDERR_FILENO);
    int shown = -1;
    const int targets = o.to - o.from + 1;
    std::vector<Arrival> arrivals(draws.size());
    for (size_t i = 0; i < draws.size(); ++i) {
        if (!awaitResult(workers, arrivals, i)) {
            reportError(messages::workerLost());
            return kFailed;
        }
        const Arrival a = std::move(arrivals[i]);
        if (o.json)
            if (const int status = writeOut(a.line); status != kOk) return status;
        tally.solvable += a.reached;
        tally.complete += a.reached == targets;
        if (a.reached == 0) tally.none.push_back(draws[i]);
        if (terminal) progress(i + 1, draws.size(), shown);
    }
    return kOk;
}

std::string decimal(double v, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, v);
    std::string s = text;
    const size_t point = s.find('.');
    if (point != std::string::npos) s.replace(point, 1, platform::userDecimalSeparator());
    return s;
}

std::string drawText(const Draw& d) {
    std::string s;
    for (int32_t v : d) {
        if (!s.empty()) s += ' ';
        s += std::to_string(v);
    }
    return s;
}

// The survey's report: a summary object with --json, Spanish lines otherwise.
std::string report(size_t draws, const Options& o, int jobs, const Tally& tally, double seconds) {
    const int64_t targets = o.to - o.from + 1;
    const int64_t problems = int64_t(draws) * targets;
    if (o.json) {
        Json summary;
        summary["draws"] = draws;
        summary["from"] = o.from;
        summary["to"] = o.to;
        summary["problems"] = problems;
        summary["solvable"] = tally.solvable;
        summary["complete"] = tally.complete;
        summary["none"] = tally.none;
        summary["seconds"] = seconds;
        return summary.dump() + "\n";
    }
    std::string text =
        "Sorteos: " + std::to_string(draws) + "\n" + "Objetivos: del " + std::to_string(o.from) +
        " al " + std::to_string(o.to) + " (" + std::to_string(targets) + " por sorteo)\n" +
        "Problemas: " + std::to_string(problems) + "\n" +
        "Con solución exacta: " + std::to_string(tally.solvable) + " (" +
        decimal(100.0 * double(tally.solvable) / double(problems), 2) + " %)\n" +
        "Sorteos que alcanzan todos los objetivos: " + std::to_string(tally.complete) + "\n" +
        "Sorteos que no alcanzan ninguno: " + std::to_string(tally.none.size()) + "\n";
    for (const Draw& d : tally.none) text += "  " + drawText(d) + "\n";
    return text + "Tiempo: " + decimal(seconds, 2) + " s (" + std::to_string(jobs) +
           (jobs == 1 ? " proceso" : " procesos") + ")\n";
}

// The counter of the next draw to take, shared by the workers.
struct SharedCounter {
    void* memory = mmap(nullptr, sizeof(std::atomic<uint32_t>), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ~SharedCounter() {
        if (memory != MAP_FAILED) munmap(memory, sizeof(std::atomic<uint32_t>));
    }
    static_assert(std::atomic<uint32_t>::is_always_lock_free);
    std::atomic<uint32_t>* get() {
        return memory == MAP_FAILED ? nullptr : new (memory) std::atomic<uint32_t>(0);
    }
};

}  // namespace

std::vector<Draw> classicDraws() {
    // The card values, each with how many times it is in the pack.
    static constexpr int32_t kValues[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 25, 50, 75, 100};
    static constexpr int kCopies[] = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1};
    std::vector<Draw> draws;
    Draw d{};
    // Chooses the cards from position `k` of the draw on, values from `from` up.
    auto choose = [&](auto& self, int k, int from, int used) -> void {
        if (k == 6) {
            draws.push_back(d);
            return;
        }
        for (int v = from; v < int(std::size(kValues)); ++v) {
            const int copies = v == from ? used : 0;
            if (copies >= kCopies[v]) continue;
            d[size_t(k)] = kValues[v];
            self(self, k + 1, v, copies + 1);
        }
    };
    choose(choose, 0, 0, 0);
    return draws;
}

int runSurvey(const Options& o) {
    const auto start = std::chrono::steady_clock::now();
    const std::vector<Draw> draws = classicDraws();
    const int cores = int(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
    const int jobs = std::min<int>(o.jobs > 0 ? o.jobs : cores, int(draws.size()));

    // SIGINT as the survey was started with, which the workers keep: one that is ignored
    // (bash ignores it in what a script runs in the background) stays ignored, in them and
    // here, so that a Ctrl-C meant for others stops none of them.
    struct sigaction interrupt {};
    sigaction(SIGINT, nullptr, &interrupt);
    if (isatty(STDERR_FILENO) && interrupt.sa_handler != SIG_IGN) std::signal(SIGINT, interrupted);
    SharedCounter counter;
    Workers workers;
    std::atomic<uint32_t>* next = counter.get();
    if (next == nullptr || !startWorkers(draws, o, jobs, interrupt, *next, workers)) {
        reportError(messages::cannotShare());
        return kFailed;
    }
    Tally tally;
    if (const int status = collectInOrder(draws, o, workers, tally); status != kOk) return status;
    if (!workers.finishAll()) {
        reportError(messages::workerLost());
        return kFailed;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return writeOut(report(draws.size(), o, jobs, tally, seconds));
}

}  // namespace companion
