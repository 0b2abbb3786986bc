#include "Survey.h"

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
#include <new>
#include <nlohmann/json.hpp>

#include "Calculo.h"
#include "Companion.h"
#include "Texto.h"

namespace companion {

namespace {

using Json = nlohmann::ordered_json;

// What a worker sends for each draw, followed by the draw's JSON line when asked for.
struct Result {
    int32_t index;      // the draw's place in classicDraws()
    int32_t reached;    // targets reached
    uint32_t longitud;  // bytes of JSON that follow
};

// The bytes of a result, as they travel through a worker's pipe.
std::string_view bytes(const Result& r) {
    return std::string_view(reinterpret_cast<const char*>(&r), sizeof r);
}

// Reads up to `size` bytes; returns how many came before the end of the pipe (or an error).
size_t readUpTo(int fd, void* data, size_t size) {
    char* p = static_cast<char*>(data);
    size_t leidos = 0;
    while (leidos < size) {
        const ssize_t n = ::read(fd, p + leidos, size - leidos);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        leidos += size_t(n);
    }
    return leidos;
}

// The draws a worker takes at a time from the shared counter: few enough that no worker is
// left with much to do when the others are done, on a loaded machine too.
constexpr uint32_t kTanda = 8;

// A worker: takes the next draws from `siguiente` until none is left, each reported as soon
// as it is done. Its own copy of the solver's state is the one fork gave it.
[[noreturn]] void work(const std::vector<Draw>& draws, const Options& o,
                       std::atomic<uint32_t>& siguiente, int fd) {
    while (true) {
        const size_t desde = siguiente.fetch_add(kTanda);
        if (desde >= draws.size()) break;
        for (size_t i = desde; i < std::min(desde + kTanda, draws.size()); ++i) {
            const Search search = runSearch(std::vector<int32_t>(draws[i].begin(), draws[i].end()));
            Result r{int32_t(i), 0, 0};
            for (int x = o.from; x <= o.to; ++x)
                r.reached += Calculo::Todos[x].Pasos != Calculo::kNoAlcanzado;
            const std::string line = o.json ? batchLine(search, false) : std::string();
            r.longitud = uint32_t(line.size());
            if (!writeAll(fd, bytes(r)) || !writeAll(fd, line)) _exit(3);
        }
    }
    _exit(0);
}

// A draw's result once it has arrived, kept until those before it have.
struct Llegado {
    bool llegado = false;
    int32_t reached = 0;
    std::string line;
};

enum class Lectura { leida, fin, mala };

// Reads one result from a worker's pipe into `llegados`: fin when the worker has closed it
// between two results, mala when it breaks one off or sends one that makes no sense.
Lectura readResult(int fd, std::vector<Llegado>& llegados) {
    Result r;
    const size_t n = readUpTo(fd, &r, sizeof r);
    if (n == 0) return Lectura::fin;
    if (n != sizeof r || r.index < 0 || size_t(r.index) >= llegados.size() ||
        llegados[size_t(r.index)].llegado)
        return Lectura::mala;
    Llegado& l = llegados[size_t(r.index)];
    l.line.resize(r.longitud);
    if (readUpTo(fd, l.line.data(), l.line.size()) != l.line.size()) return Lectura::mala;
    l.llegado = true;
    l.reached = r.reached;
    return Lectura::leida;
}

// Reads what the workers send until draw i's result has arrived; a worker that has closed its
// pipe is done. False when a worker broke a result off, or all are done without it.
bool awaitResult(std::vector<pollfd>& tubos, std::vector<Llegado>& llegados, size_t i) {
    while (!llegados[i].llegado) {
        if (tubos.empty()) return false;
        if (poll(tubos.data(), tubos.size(), -1) < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        for (size_t t = 0; t < tubos.size();) {
            const Lectura l =
                tubos[t].revents == 0 ? Lectura::leida : readResult(tubos[t].fd, llegados);
            if (l == Lectura::mala) return false;
            if (l == Lectura::fin)
                tubos.erase(tubos.begin() + std::ptrdiff_t(t));
            else
                ++t;
        }
    }
    return true;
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

std::string decimal(double v, int cifras) {
    char texto[64];
    std::snprintf(texto, sizeof texto, "%.*f", cifras, v);
    std::string s = texto;
    const size_t punto = s.find('.');
    if (punto != std::string::npos) s.replace(punto, 1, platform::userDecimalSeparator());
    return s;
}

std::string drawText(const Draw& d) {
    std::string s;
    for (int32_t v : d) s += (s.empty() ? "" : " ") + std::to_string(v);
    return s;
}

void stopWorkers(const std::vector<pid_t>& pids) {
    for (pid_t pid : pids) kill(pid, SIGTERM);
    for (pid_t pid : pids) waitpid(pid, nullptr, 0);
}

}  // namespace

std::vector<Draw> classicDraws() {
    // The card values, each with how many times it is in the pack.
    static constexpr int32_t kValores[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 25, 50, 75, 100};
    static constexpr int kVeces[] = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1};
    std::vector<Draw> draws;
    Draw d{};
    // Chooses the cards from position `k` of the draw on, values from `desde` up.
    auto elige = [&](auto& self, int k, int desde, int usados) -> void {
        if (k == 6) {
            draws.push_back(d);
            return;
        }
        for (int v = desde; v < int(std::size(kValores)); ++v) {
            const int veces = v == desde ? usados : 0;
            if (veces >= kVeces[v]) continue;
            d[size_t(k)] = kValores[v];
            self(self, k + 1, v, veces + 1);
        }
    };
    elige(elige, 0, 0, 0);
    return draws;
}

int runSurvey(const Options& o) {
    const auto inicio = std::chrono::steady_clock::now();
    const std::vector<Draw> draws = classicDraws();
    Options opciones = o;
    const int jobs = o.jobs > 0 ? o.jobs : int(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
    opciones.jobs = std::min<int>(jobs, int(draws.size()));

    // The next draw to take, shared by the workers.
    void* compartido = mmap(nullptr, sizeof(std::atomic<uint32_t>), PROT_READ | PROT_WRITE,
                            MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (compartido == MAP_FAILED) {
        std::fprintf(stderr, "quorel-cli: no se pudieron repartir las búsquedas\n");
        return 1;
    }
    static_assert(std::atomic<uint32_t>::is_always_lock_free);
    auto& siguiente = *new (compartido) std::atomic<uint32_t>(0);
    struct Libera {
        void* p;
        ~Libera() { munmap(p, sizeof(std::atomic<uint32_t>)); }
    } libera{compartido};

    std::vector<pid_t> pids;
    std::vector<int> fds;
    for (int w = 0; w < opciones.jobs; ++w) {
        int tubo[2];
        if (pipe(tubo) != 0) {
            stopWorkers(pids);
            std::fprintf(stderr, "quorel-cli: no se pudieron repartir las búsquedas\n");
            return 1;
        }
        const pid_t pid = fork();
        if (pid < 0) {
            stopWorkers(pids);
            std::fprintf(stderr, "quorel-cli: no se pudieron repartir las búsquedas\n");
            return 1;
        }
        if (pid == 0) {
            close(tubo[0]);
            for (int fd : fds) close(fd);
            work(draws, opciones, siguiente, tubo[1]);
        }
        close(tubo[1]);
        pids.push_back(pid);
        fds.push_back(tubo[0]);
    }

    // The results as they arrive from any worker, used in the order of the draws.
    const bool terminal = isatty(STDERR_FILENO);
    int mostrado = -1;
    const int64_t objetivos = opciones.to - opciones.from + 1;
    int64_t conSolucion = 0;
    int completos = 0;
    Json ninguno = Json::array();
    std::vector<std::string> sinNinguno;
    std::vector<Llegado> llegados(draws.size());
    std::vector<pollfd> tubos;
    for (int fd : fds) tubos.push_back(pollfd{fd, POLLIN, 0});
    for (size_t i = 0; i < draws.size(); ++i) {
        if (!awaitResult(tubos, llegados, i)) {
            stopWorkers(pids);
            std::fprintf(stderr, "quorel-cli: una de las búsquedas terminó antes de tiempo\n");
            return 1;
        }
        Llegado r = std::move(llegados[i]);
        if (opciones.json && !writeAll(STDOUT_FILENO, r.line)) {
            stopWorkers(pids);
            std::fprintf(
                stderr,
                "quorel-cli: no se pudo escribir la salida (¿se cerró la salida estándar?)\n");
            return 2;
        }
        conSolucion += r.reached;
        completos += r.reached == objetivos;
        if (r.reached == 0) {
            ninguno.push_back(draws[i]);
            sinNinguno.push_back(drawText(draws[i]));
        }
        if (terminal) progress(i + 1, draws.size(), mostrado);
    }
    bool bien = true;
    for (pid_t pid : pids) {
        int estado = 0;
        waitpid(pid, &estado, 0);
        bien = bien && WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
    }
    for (int fd : fds) close(fd);
    if (!bien) {
        std::fprintf(stderr, "quorel-cli: una de las búsquedas terminó antes de tiempo\n");
        return 1;
    }

    const double segundos =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    const int64_t problemas = int64_t(draws.size()) * objetivos;
    std::string texto;
    if (opciones.json) {
        Json resumen;
        resumen["draws"] = draws.size();
        resumen["from"] = opciones.from;
        resumen["to"] = opciones.to;
        resumen["problems"] = problemas;
        resumen["solvable"] = conSolucion;
        resumen["complete"] = completos;
        resumen["none"] = std::move(ninguno);
        resumen["seconds"] = segundos;
        texto = resumen.dump() + "\n";
    } else {
        texto = "Sorteos: " + std::to_string(draws.size()) + "\n" + "Objetivos: del " +
                std::to_string(opciones.from) + " al " + std::to_string(opciones.to) + " (" +
                std::to_string(objetivos) + " por sorteo)\n" +
                "Problemas: " + std::to_string(problemas) + "\n" +
                "Con solución exacta: " + std::to_string(conSolucion) + " (" +
                decimal(100.0 * double(conSolucion) / double(problemas), 2) + " %)\n" +
                "Sorteos que alcanzan todos los objetivos: " + std::to_string(completos) + "\n" +
                "Sorteos que no alcanzan ninguno: " + std::to_string(sinNinguno.size()) + "\n";
        for (const std::string& d : sinNinguno) texto += "  " + d + "\n";
        texto += "Tiempo: " + decimal(segundos, 2) + " s (" + std::to_string(opciones.jobs) +
                 (opciones.jobs == 1 ? " proceso" : " procesos") + ")\n";
    }
    if (!writeAll(STDOUT_FILENO, texto)) {
        std::fprintf(stderr,
                     "quorel-cli: no se pudo escribir la salida (¿se cerró la salida estándar?)\n");
        return 2;
    }
    return 0;
}

}  // namespace companion
