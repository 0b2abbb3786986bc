/*
 * Runs programs as child processes for the tests. Ejecutar forks, lets Arranca set the child's
 * stdin, stdout and stderr from pipes or files and exec it, then in one poll loop feeds its input,
 * drains both outputs, samples its peak memory and fires timed actions, and finally reaps it for
 * its status and duration. Lanza starts a child with no pipes, for EsperaFin to wait on or Termina
 * to kill; Hijos lists a process's children from /proc.
 */
#include "Proceso.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace prueba {

namespace {

using Reloj = std::chrono::steady_clock;
constexpr int kVistazo_ms = 10;  // how often the child's memory is looked at

int Milisegundos(Reloj::time_point desde) {
    return int(std::chrono::duration_cast<std::chrono::milliseconds>(Reloj::now() - desde).count());
}

void NoBloquea(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

// The peak resident memory of `pid` since it became `programa` (0 before its exec, whose
// forked copy of this process says nothing about the program).
long MemoriaMaxima(pid_t pid, const std::string& programa) {
    // Until /proc/pid/exe resolves to the same path as programa the child is still the forked test
    // process, so 0 is returned. readlink writes no terminator, hence the string built from its n
    // bytes. VmHWM is given in kB.
    const std::string proc = "/proc/" + std::to_string(pid);
    char destino[4096];
    const ssize_t n = readlink((proc + "/exe").c_str(), destino, sizeof destino - 1);
    char* real = realpath(programa.c_str(), nullptr);
    const bool ya = n > 0 && real != nullptr && std::string(destino, size_t(n)) == real;
    std::free(real);
    if (!ya) return 0;
    std::ifstream estado(proc + "/status");
    for (std::string linea; std::getline(estado, linea);)
        if (linea.starts_with("VmHWM:")) return std::atol(linea.c_str() + 6);
    return 0;
}

// In the child, between fork and exec: its three descriptors as asked, from the pipes given
// (-1 where there is none).
[[noreturn]] void Arranca(const std::string& programa, const std::vector<std::string>& argumentos,
                          const Opciones& o, const int in[2], const int out[2], const int err[2]) {
    // Its own group lets Termina's kill(-pid) reach the child and anything it starts.
    if (o.grupoPropio) setpgid(0, 0);
    if (o.sinEntrada) {
        close(0);
    } else if (!o.entradaDeArchivo.empty() || in[0] < 0) {
        const std::string ruta = o.entradaDeArchivo.empty() ? "/dev/null" : o.entradaDeArchivo;
        const int fd = open(ruta.c_str(), O_RDONLY);
        if (fd < 0) _exit(126);
        dup2(fd, 0);
        close(fd);
    } else {
        dup2(in[0], 0);
    }
    if (!o.salidaAArchivo.empty()) {
        const int fd = open(o.salidaAArchivo.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) _exit(126);
        dup2(fd, 1);
        close(fd);
    } else if (out[1] >= 0) {
        dup2(out[1], 1);
    }
    // Done after stdout is set, so stderr follows it to the file or the pipe.
    if (o.errorConSalida)
        dup2(1, 2);
    else if (err[1] >= 0)
        dup2(err[1], 2);
    // The child must not keep the pipes' other ends: a write end of in held open here would keep
    // its stdin from ever seeing end of file.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
        if (fd > 2) close(fd);
    if (o.entradaNoBloqueante && !o.sinEntrada) NoBloquea(0);
    if (o.salidaNoBloqueante) NoBloquea(1);
    for (const std::string& par : o.entorno) putenv(const_cast<char*>(par.c_str()));
    std::vector<char*> argv{const_cast<char*>(programa.c_str())};
    for (const std::string& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(programa.c_str(), argv.data());
    _exit(127);
}

// Death by a signal reads as 128 plus its number, as shells report it: SIGKILL gives 137.
int Estado(int estado) { return WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado); }

}  // namespace

Salida Ejecutar(const std::string& programa, const std::vector<std::string>& argumentos,
                const Opciones& o) {
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("pipe");
    // Without a reader, the child's writes to stdout meet a pipe nobody reads from.
    if (o.sinLector) close(out[0]), out[0] = -1;
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork");
    if (pid == 0) Arranca(programa, argumentos, o, in, out, err);
    close(in[0]);
    close(out[1]);
    close(err[1]);
    // A write to a child that closed its stdin then fails with EPIPE instead of killing this
    // process; that error ends the feeding below.
    signal(SIGPIPE, SIG_IGN);
    const Reloj::time_point inicio = Reloj::now();

    // Feed stdin and drain both outputs together, so a large output cannot block the child.
    Salida s;
    size_t escrito = 0;
    int fdIn = in[1];
    // No input to send, or none through the pipe: closing the write end now gives the child end of
    // file at once.
    if (o.entrada.empty() || o.sinEntrada || !o.entradaDeArchivo.empty())
        close(fdIn), fdIn = -1;
    else
        NoBloquea(fdIn);
    bool abiertos[2] = {out[0] >= 0, true};
    size_t hechas = 0;  // of o.acciones
    while (abiertos[0] || abiertos[1] || fdIn >= 0) {
        const int pasados = Milisegundos(inicio);
        const bool escribe = fdIn >= 0 && pasados >= o.entradaTras_ms;
        const bool lee = pasados >= o.lecturaTras_ms;
        pollfd fds[3] = {{lee && abiertos[0] ? out[0] : -1, POLLIN, 0},
                         {abiertos[1] ? err[0] : -1, POLLIN, 0},
                         {escribe ? fdIn : -1, POLLOUT, 0}};
        // Wake up for whatever comes next on the clock, and often enough to watch the memory.
        int espera = kVistazo_ms;
        const int accion = hechas < o.acciones.size() ? o.acciones[hechas].ms : -1;
        // With 3 ms passed and entradaTras_ms at 5, poll waits 2 ms instead of 10.
        for (int t : {o.entradaTras_ms, o.lecturaTras_ms, accion})
            if (t > pasados) espera = std::min(espera, t - pasados);
        if (poll(fds, 3, espera) < 0 && errno != EINTR) break;
        s.memoriaKiB = std::max(s.memoriaKiB, MemoriaMaxima(pid, programa));
        while (hechas < o.acciones.size() && Milisegundos(inicio) >= o.acciones[hechas].ms)
            o.acciones[hechas++].haz(pid);
        for (int k = 0; k < 2; ++k) {
            if (fds[k].fd < 0 || fds[k].revents == 0) continue;
            char buffer[65536];
            const ssize_t n = read(fds[k].fd, buffer, sizeof buffer);
            // End of file or an error closes that stream; the loop ends only when both outputs are
            // closed and the input is done.
            if (n <= 0)
                abiertos[k] = false;
            else
                (k == 0 ? s.out : s.err).append(buffer, size_t(n));
        }
        if (fds[2].fd >= 0 && fds[2].revents != 0) {
            const ssize_t n = write(fdIn, o.entrada.data() + escrito, o.entrada.size() - escrito);
            if (n > 0) escrito += size_t(n);
            if (n < 0 && errno != EAGAIN) escrito = o.entrada.size();
            if (escrito == o.entrada.size()) close(fdIn), fdIn = -1;
        }
    }
    if (out[0] >= 0) close(out[0]);
    close(err[0]);
    // Sampled once more before waitpid reaps the child, after which its /proc entry is gone.
    s.memoriaKiB = std::max(s.memoriaKiB, MemoriaMaxima(pid, programa));
    int estado = 0;
    waitpid(pid, &estado, 0);
    s.duracion_ms = Milisegundos(inicio);
    s.estado = Estado(estado);
    return s;
}

Salida Ejecutar(const std::string& programa, const std::vector<std::string>& argumentos,
                const std::string& entrada, const std::vector<std::string>& entorno,
                bool sinLector) {
    Opciones o;
    o.entrada = entrada;
    o.entorno = entorno;
    o.sinLector = sinLector;
    return Ejecutar(programa, argumentos, o);
}

pid_t Lanza(const std::string& programa, const std::vector<std::string>& argumentos,
            const Opciones& o) {
    const int ninguno[2] = {-1, -1};
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork");
    if (pid == 0) Arranca(programa, argumentos, o, ninguno, ninguno, ninguno);
    return pid;
}

int EsperaFin(pid_t pid, int limite_ms) {
    const Reloj::time_point inicio = Reloj::now();
    for (;;) {
        int estado = 0;
        // Polls every 10 ms without blocking: the status once it has ended, -1 after limite_ms, -2
        // when waitpid fails.
        const pid_t r = waitpid(pid, &estado, WNOHANG);
        if (r == pid) return Estado(estado);
        if (r < 0) return -2;
        if (Milisegundos(inicio) >= limite_ms) return -1;
        usleep(10'000);
    }
}

void Termina(pid_t pid) {
    // The group kill reaches descendants when the child has its own group; the direct kill covers
    // one that has none.
    kill(-pid, SIGKILL);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

std::vector<pid_t> Hijos(pid_t pid) {
    std::ifstream lista("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) +
                        "/children");
    std::vector<pid_t> hijos;
    for (pid_t h; lista >> h;) hijos.push_back(h);
    return hijos;
}

}  // namespace prueba
