// quorel-cli --survey: the classic draws, and the survey's counts against the search as
// first written, draw by draw.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "Proceso.h"
#include "Referencia.h"
#include "Survey.h"

namespace {

// The JSON objects of the output, one a line.
std::vector<nlohmann::json> Lineas(const std::string& out) {
    std::vector<nlohmann::json> lineas;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);) lineas.push_back(nlohmann::json::parse(l));
    return lineas;
}

// Whether process `pid` is waiting in a write to a full pipe, as the kernel tells.
bool EscribeEnUnaTuberia(pid_t pid) {
    std::ifstream wchan("/proc/" + std::to_string(pid) + "/wchan");
    std::string donde;
    return std::getline(wchan, donde) && donde.find("pipe_write") != std::string::npos;
}

}  // namespace

TEST(Survey, LosSorteosClasicos) {
    const auto draws = companion::classicDraws();
    ASSERT_EQ(draws.size(), 13243u);
    std::set<companion::Draw> distintos(draws.begin(), draws.end());
    EXPECT_EQ(distintos.size(), draws.size());
    EXPECT_TRUE(std::is_sorted(draws.begin(), draws.end()));
    for (const auto& d : draws) {
        ASSERT_TRUE(std::is_sorted(d.begin(), d.end()));
        std::map<int, int> veces;
        for (int v : d) ++veces[v];
        for (const auto& [v, n] : veces) ASSERT_LE(n, v <= 10 ? 2 : 1) << v;
        for (int v : d) ASSERT_TRUE(v <= 10 || v == 25 || v == 50 || v == 75 || v == 100);
    }
    EXPECT_EQ(draws.front(), (companion::Draw{1, 1, 2, 2, 3, 3}));
    EXPECT_EQ(draws.back(), (companion::Draw{10, 10, 25, 50, 75, 100}));
}

// Every draw's line (or, with QUOREL_SORTEOS, an even sample of them) is compared with the
// search as first written run here; the summary must add up.
TEST(Survey, CuentaComoLaReferencia) {
    const auto s =
        prueba::Ejecutar(QUOREL_CLI, {"--survey", "--json", "--jobs", "2"}, "", {"LC_ALL=C.UTF-8"});
    ASSERT_EQ(s.estado, 0) << s.err;
    const std::vector<nlohmann::json> lineas = Lineas(s.out);
    const auto draws = companion::classicDraws();
    ASSERT_EQ(lineas.size(), draws.size() + 1);

    const char* cuantos = std::getenv("QUOREL_SORTEOS");
    const size_t paso =
        cuantos ? std::max<size_t>(1, draws.size() / size_t(std::atoi(cuantos))) : 1;
    int64_t conSolucion = 0;
    int completos = 0;
    for (size_t i = 0; i < draws.size(); ++i) {
        const auto& j = lineas[i];
        ASSERT_EQ(j["inputs"], nlohmann::json(draws[i])) << i;
        int alcanzados = 899;
        for (int x : j["unreached"]) alcanzados -= x >= 101 && x <= 999;
        conSolucion += alcanzados;
        completos += alcanzados == 899;
        if (i % paso != 0) continue;
        Referencia::Busca(draws[i]);
        ASSERT_EQ(j["found"], Referencia::Encontrados) << i;
        std::vector<int> faltan;
        for (int x = 1; x <= 2000; ++x)
            if (Referencia::Todos[x].Pasos == Referencia::kNoAlcanzado) faltan.push_back(x);
        ASSERT_EQ(j["unreached"].get<std::vector<int>>(), faltan) << i;
    }
    const auto& resumen = lineas.back();
    EXPECT_EQ(resumen["draws"], 13243);
    EXPECT_EQ(resumen["problems"], 13243 * 899);
    EXPECT_EQ(resumen["solvable"], conSolucion);
    EXPECT_EQ(resumen["complete"], completos);
    EXPECT_EQ(resumen["none"], nlohmann::json::parse("[[1,1,2,2,3,3]]"));
}

TEST(Survey, ResumenEnEspanol) {
    const auto s = prueba::Ejecutar(QUOREL_CLI, {"--survey", "--targets=1-10", "--jobs=1"}, "",
                                    {"LC_ALL=C.UTF-8"});
    ASSERT_EQ(s.estado, 0) << s.err;
    EXPECT_TRUE(
        s.out.starts_with("Sorteos: 13243\nObjetivos: del 1 al 10 (10 por sorteo)\n"
                          "Problemas: 132430\n"))
        << s.out;
    EXPECT_NE(s.out.find("Sorteos que alcanzan todos los objetivos: "), std::string::npos);
    EXPECT_EQ(s.err, "");  // no bar when stderr is no terminal
}

// The workers take draws as they become free, so results arrive out of order; the lines
// still come in the order of the draws, whatever the number of workers.
TEST(Survey, ElOrdenNoDependeDeLosProcesos) {
    const auto con = [](const char* jobs) {
        return prueba::Ejecutar(QUOREL_CLI,
                                {"--survey", "--json", "--targets=1-10", "--jobs", jobs}, "",
                                {"LC_ALL=C.UTF-8"});
    };
    const auto uno = con("1"), varios = con("7");
    ASSERT_EQ(uno.estado, 0) << uno.err;
    ASSERT_EQ(varios.estado, 0) << varios.err;
    // Line by line equal but for the times, each search's and the whole survey's.
    const auto sinTiempos = [](const std::string& out) {
        std::vector<nlohmann::json> lineas = Lineas(out);
        for (nlohmann::json& l : lineas) {
            l.erase("ms");
            l.erase("seconds");
        }
        return lineas;
    };
    const auto lineas = sinTiempos(uno.out);
    EXPECT_EQ(lineas.size(), 13244u);
    EXPECT_TRUE(sinTiempos(varios.out) == lineas);
}

// A worker that dies is noticed at once: the survey stops the others and fails with one
// Spanish line, and writes no summary. Here one worker is held stopped halfway through
// sending a result (nobody reads the survey's output for a while, so every pipe fills and
// the workers wait in the middle of their writes) before the other is killed: a survey that
// waited for the rest of that result, or for the workers to finish, could not end until the
// stopped one is let go again.
TEST(Survey, UnaBusquedaPerdidaSeNotaEnSeguida) {
    using Reloj = std::chrono::steady_clock;
    std::vector<pid_t> hijos;
    Reloj::time_point muerte;
    prueba::Opciones o;
    o.entorno = {"LC_ALL=C.UTF-8"};
    o.lecturaTras_ms = 1500;
    o.acciones = {{1000,
                   [&](pid_t pid) {
                       // On a loaded machine the workers may take a moment to be there.
                       hijos = prueba::Hijos(pid);
                       for (int k = 0; k < 500 && hijos.size() < 2; ++k) {
                           usleep(10000);
                           hijos = prueba::Hijos(pid);
                       }
                       ASSERT_EQ(hijos.size(), 2u);
                       for (int k = 0; k < 300 && !EscribeEnUnaTuberia(hijos[1]); ++k)
                           usleep(10000);
                       kill(hijos[1], SIGSTOP);
                   }},
                  {2500,
                   [&](pid_t) {
                       if (hijos.size() != 2) return;
                       kill(hijos[0], SIGKILL);
                       muerte = Reloj::now();
                   }},
                  {12000, [&](pid_t) {
                       if (hijos.size() == 2) kill(hijos[1], SIGCONT);
                   }}};
    const auto s = prueba::Ejecutar(QUOREL_CLI, {"--survey", "--json", "--jobs", "2"}, o);
    const auto fin = Reloj::now();
    ASSERT_EQ(hijos.size(), 2u);
    if (s.estado >= 128) kill(hijos[1], SIGKILL);  // the survey, gone, could not
    EXPECT_EQ(s.estado, 1);
    EXPECT_EQ(s.err, "quorel-cli: una de las búsquedas terminó antes de tiempo\n");
    // It ended while the other worker was still stopped (it is let go only at 12 s).
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(fin - muerte).count(), 2000);
    EXPECT_LT(s.duracion_ms, 12000) << "it waited for the stopped worker";
    for (const nlohmann::json& l : Lineas(s.out)) ASSERT_FALSE(l.contains("draws")) << l;
}

// Ctrl-C on a terminal while the bar is shown: the bar's line is ended, and the survey ends
// as an interrupt ends it.
TEST(Survey, CtrlCTerminaLaLineaDeLaBarra) {
    int terminal = -1;
    const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("LC_ALL", "C.UTF-8", 1);
        execl(QUOREL_CLI, QUOREL_CLI, "--survey", "--jobs", "1", static_cast<char*>(nullptr));
        _exit(127);
    }
    std::string visto;
    bool interrumpido = false;
    char buffer[4096];
    for (ssize_t n; (n = read(terminal, buffer, sizeof buffer)) > 0;) {
        visto.append(buffer, size_t(n));
        if (!interrumpido && visto.find("\r[#") != std::string::npos) {
            const char ctrlC = 0x03;  // the terminal's interrupt character
            ASSERT_EQ(write(terminal, &ctrlC, 1), 1);
            interrumpido = true;
        }
    }
    close(terminal);
    int estado = 0;
    waitpid(pid, &estado, 0);
    ASSERT_TRUE(interrumpido) << visto;
    EXPECT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGINT) << estado;
    const size_t barra = visto.rfind("\r[");
    ASSERT_NE(barra, std::string::npos);
    const std::string despues = visto.substr(barra + 1);
    EXPECT_NE(despues.find('\n'), std::string::npos) << despues;
    EXPECT_EQ(visto.find("Sorteos:"), std::string::npos);  // no report after an interrupt
}

namespace {

// What became of a survey that a script started, after a Ctrl-C.
struct Interrumpida {
    int script = -1;          // the script's wait status
    int encuesta = -1;        // the survey's wait status; -1 if it was never seen to end
    bool enMarcha = false;    // it still ran when the Ctrl-C came
    size_t lineas = 0;        // of its stdout
    std::string ultima, err;  // the last line of its stdout, and its stderr
};

// Takes what has come from `fd` into `texto`, without waiting; false once it is closed.
bool Recoge(int fd, std::string& texto) {
    char buffer[65536];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) texto.append(buffer, size_t(n));
    return n < 0 && errno == EAGAIN;
}

// A script started on its own (setsid) runs the survey, in the background and waits for it,
// or in the foreground; two seconds in, the script's process group gets SIGINT, as a Ctrl-C
// would send it. bash starts what it puts in the background of a script with SIGINT
// ignored, and what it runs in the foreground with SIGINT as it found it. The survey's stdout
// is read only after the Ctrl-C, so that it cannot have finished before, however fast the
// machine; its stderr is a pipe, or a terminal (not the script's controlling one). This
// process adopts the survey when the script is gone, so it sees how the survey ends.
Interrumpida EncuestaInterrumpida(bool enSegundoPlano, bool errEnTerminal) {
    using Reloj = std::chrono::steady_clock;
    const std::string pidDeLaEncuesta =
        ::testing::TempDir() + "encuesta_" + std::to_string(getpid()) + ".pid";
    std::remove(pidDeLaEncuesta.c_str());
    int out[2], err[2];
    if (pipe(out) != 0) return {};
    if (errEnTerminal ? openpty(&err[0], &err[1], nullptr, nullptr, nullptr) != 0 : pipe(err) != 0)
        return {};
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    const pid_t script = fork();
    if (script == 0) {
        setsid();
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        for (int fd : {out[0], out[1], err[0], err[1]}) close(fd);
        const char* orden = enSegundoPlano
                                ? R"("$0" --survey --json --jobs 2 & echo $! >"$1"; wait)"
                                : R"(echo $$ >"$1"; exec "$0" --survey --json --jobs 2)";
        execl("/bin/bash", "bash", "-c", orden, QUOREL_CLI, pidDeLaEncuesta.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    close(err[1]);
    for (int fd : {out[0], err[0]}) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);

    Interrumpida r;
    const Reloj::time_point inicio = Reloj::now();
    bool interrumpido = false, scriptTerminado = false, outAbierto = true, errAbierto = true;
    pid_t encuesta = -1;
    std::string texto;
    while (Reloj::now() - inicio < std::chrono::minutes(10)) {
        if (!interrumpido && Reloj::now() - inicio >= std::chrono::seconds(2)) {
            r.enMarcha = r.encuesta < 0 && encuesta > 0;
            kill(-script, SIGINT);
            interrumpido = true;
        }
        pollfd listos[2] = {{interrumpido && outAbierto ? out[0] : -1, POLLIN, 0},
                            {errAbierto ? err[0] : -1, POLLIN, 0}};
        poll(listos, 2, 50);
        if (errAbierto) errAbierto = Recoge(err[0], r.err);
        if (interrumpido && outAbierto) {
            outAbierto = Recoge(out[0], texto);
            // Only the line count and the last line are kept of some 40 MB.
            size_t desde = 0;
            for (size_t fin; (fin = texto.find('\n', desde)) != std::string::npos;
                 desde = fin + 1) {
                ++r.lineas;
                r.ultima.assign(texto, desde, fin - desde);
            }
            texto.erase(0, desde);
        }
        if (encuesta < 0) {
            std::ifstream pid(pidDeLaEncuesta);
            if (!(pid >> encuesta)) encuesta = -1;
        }
        int estado = 0;
        for (pid_t p; (p = waitpid(-1, &estado, WNOHANG)) > 0;) {
            if (p == script) r.script = estado, scriptTerminado = true;
            if (p == encuesta) r.encuesta = estado;
        }
        // Done when the survey has ended and said all, or when the script reaped it itself.
        if ((r.encuesta >= 0 && !outAbierto) ||
            (scriptTerminado && encuesta > 0 && kill(encuesta, 0) != 0))
            break;
    }
    if (r.encuesta < 0) kill(-script, SIGKILL);  // whatever of it still runs
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    prctl(PR_SET_CHILD_SUBREAPER, 0);
    close(out[0]);
    close(err[0]);
    std::remove(pidDeLaEncuesta.c_str());
    return r;
}

}  // namespace

// A survey started with SIGINT ignored (in the background of a script) ignores a Ctrl-C sent
// to its group, its workers too: it finishes and writes its report. One started with SIGINT
// as usual is ended by it, as an interrupt ends a program.
TEST(Survey, UnCtrlCIgnoradoNoLaDetiene) {
    for (bool enSegundoPlano : {true, false}) {
        for (bool terminal : {false, true}) {
            SCOPED_TRACE(std::string(enSegundoPlano ? "in the background" : "in the foreground") +
                         (terminal ? ", stderr a terminal" : ", stderr a pipe"));
            const Interrumpida r = EncuestaInterrumpida(enSegundoPlano, terminal);
            ASSERT_TRUE(r.enMarcha) << "the survey did not run when the Ctrl-C came";
            // The Ctrl-C did land: the script itself was ended by it.
            EXPECT_TRUE(WIFSIGNALED(r.script) && WTERMSIG(r.script) == SIGINT) << r.script;
            ASSERT_GE(r.encuesta, 0) << "the survey was not seen to end, or its script reaped it\n"
                                     << r.err;
            EXPECT_EQ(r.err.find("quorel-cli:"), std::string::npos) << r.err;
            if (!enSegundoPlano) {
                EXPECT_TRUE(WIFSIGNALED(r.encuesta) && WTERMSIG(r.encuesta) == SIGINT);
                EXPECT_FALSE(r.ultima.starts_with(R"({"draws":)")) << r.ultima;
                continue;
            }
            EXPECT_TRUE(WIFEXITED(r.encuesta) && WEXITSTATUS(r.encuesta) == 0) << r.encuesta << "\n"
                                                                               << r.err;
            EXPECT_EQ(r.lineas, 13244u);
            EXPECT_TRUE(r.ultima.starts_with(R"({"draws":13243,)")) << r.ultima;
            if (!terminal) {
                EXPECT_EQ(r.err, "");
            }
        }
    }
}
