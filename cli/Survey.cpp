#include "Survey.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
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

bool readAllFrom(int fd, void* data, size_t size) {
    char* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = ::read(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

// A worker: draws w, w + jobs, w + 2 jobs, ... searched in that order, each reported as soon
// as it is done. Its own copy of the solver's state is the one fork gave it.
[[noreturn]] void work(const std::vector<Draw>& draws, const Options& o, int w, int fd) {
    for (size_t i = size_t(w); i < draws.size(); i += size_t(o.jobs)) {
        const Search search = runSearch(std::vector<int32_t>(draws[i].begin(), draws[i].end()));
        Result r{int32_t(i), 0, 0};
        for (int x = o.from; x <= o.to; ++x)
            r.reached += Calculo::Todos[x].Pasos != Calculo::kNoAlcanzado;
        const std::string line = o.json ? batchLine(search, false) : std::string();
        r.longitud = uint32_t(line.size());
        if (!writeAll(fd, bytes(r)) || !writeAll(fd, line)) _exit(3);
    }
    _exit(0);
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
            work(draws, opciones, w, tubo[1]);
        }
        close(tubo[1]);
        pids.push_back(pid);
        fds.push_back(tubo[0]);
    }

    // The results in the order of the draws: draw i comes from worker i % jobs.
    const bool terminal = isatty(STDERR_FILENO);
    int mostrado = -1;
    const int64_t objetivos = opciones.to - opciones.from + 1;
    int64_t conSolucion = 0;
    int completos = 0;
    Json ninguno = Json::array();
    std::vector<std::string> sinNinguno;
    std::string line;
    for (size_t i = 0; i < draws.size(); ++i) {
        Result r;
        const int fd = fds[i % size_t(opciones.jobs)];
        bool ok = readAllFrom(fd, &r, sizeof r) && r.index == int32_t(i);
        if (ok) {
            line.resize(r.longitud);
            ok = readAllFrom(fd, line.data(), line.size());
        }
        if (!ok) {
            stopWorkers(pids);
            std::fprintf(stderr, "quorel-cli: una de las búsquedas terminó antes de tiempo\n");
            return 1;
        }
        if (opciones.json && !writeAll(STDOUT_FILENO, line)) {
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
