#include "Proceso.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace prueba {

Salida Ejecutar(const std::string& programa, const std::vector<std::string>& argumentos,
                const std::string& entrada, const std::vector<std::string>& entorno,
                bool sinLector) {
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("pipe");
    if (sinLector) close(out[0]), out[0] = -1;
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork");
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
            if (fd >= 0) close(fd);
        for (const std::string& par : entorno) putenv(const_cast<char*>(par.c_str()));
        std::vector<char*> argv{const_cast<char*>(programa.c_str())};
        for (const std::string& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(programa.c_str(), argv.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    signal(SIGPIPE, SIG_IGN);

    // Feed stdin and drain both outputs together, so a large output cannot block the child.
    Salida s;
    size_t escrito = 0;
    int fdIn = in[1];
    if (entrada.empty())
        close(fdIn), fdIn = -1;
    else
        fcntl(fdIn, F_SETFL, O_NONBLOCK);
    bool abiertos[2] = {out[0] >= 0, true};
    while (abiertos[0] || abiertos[1] || fdIn >= 0) {
        pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {fdIn, POLLOUT, 0}};
        if (!abiertos[0]) fds[0].fd = -1;
        if (!abiertos[1]) fds[1].fd = -1;
        if (poll(fds, 3, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int k = 0; k < 2; ++k) {
            if (fds[k].revents == 0) continue;
            char buffer[65536];
            const ssize_t n = read(fds[k].fd, buffer, sizeof buffer);
            if (n <= 0)
                abiertos[k] = false;
            else
                (k == 0 ? s.out : s.err).append(buffer, size_t(n));
        }
        if (fdIn >= 0 && fds[2].revents != 0) {
            const ssize_t n = write(fdIn, entrada.data() + escrito, entrada.size() - escrito);
            if (n > 0) escrito += size_t(n);
            if (n < 0 && errno != EAGAIN) escrito = entrada.size();
            if (escrito == entrada.size()) close(fdIn), fdIn = -1;
        }
    }
    if (out[0] >= 0) close(out[0]);
    close(err[0]);
    int estado = 0;
    waitpid(pid, &estado, 0);
    s.estado = WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
    return s;
}

}  // namespace prueba
