// Runs a program of the project as a child process, the way a script would, and in the odd
// settings a script may leave it in: stdin closed or a folder, pipes that do not block, a
// slow reader, a process killed halfway; or starts one and leaves it running (the Windows
// edition's drivers, tests/wine, start every program so).
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace prueba {

struct Salida {
    int estado = -1;      // exit status; 128 + n when signal n ended it
    std::string out;      // all it wrote to stdout
    std::string err;      // all it wrote to stderr
    long memoriaKiB = 0;  // its peak resident memory, as last seen while it ran
    int duracion_ms = 0;  // from its start to its end
};

struct Opciones {
    std::string entrada;               // what its stdin (a pipe) is given
    std::vector<std::string> entorno;  // NAME=value pairs added to the inherited ones
    bool sinLector = false;            // stdout a pipe that nobody reads, closed first
    bool sinEntrada = false;           // stdin closed
    std::string entradaDeArchivo;      // stdin opened from this path instead of a pipe
    bool entradaNoBloqueante = false;  // its stdin pipe does not block
    int entradaTras_ms = 0;            // the pipe gets `entrada` only after this wait
    bool salidaNoBloqueante = false;   // its stdout pipe does not block
    std::string salidaAArchivo;        // stdout opened to this path (made if missing)
    bool errorConSalida = false;       // stderr goes where stdout goes
    bool grupoPropio = false;          // a process group of its own, which Termina ends
    int lecturaTras_ms = 0;            // stdout is read only after this wait
    // Each called once with the child's pid, `ms` after it started, in their order.
    struct Accion {
        int ms;
        std::function<void(pid_t)> haz;
    };
    std::vector<Accion> acciones;
};

Salida Ejecutar(const std::string& programa, const std::vector<std::string>& argumentos,
                const Opciones& opciones);

// `entorno` holds NAME=value pairs added to the inherited environment. With `sinLector` the
// program's stdout is a pipe that nobody reads, closed before the program starts.
Salida Ejecutar(const std::string& programa, const std::vector<std::string>& argumentos,
                const std::string& entrada = "", const std::vector<std::string>& entorno = {},
                bool sinLector = false);

// ---- A program left running
// Starts `programa` (looked up on PATH when it names no folder) and returns its pid at once.
// Its stdin is /dev/null unless `entradaDeArchivo` says otherwise; its stdout and stderr go
// to `salidaAArchivo` and as `errorConSalida` says, or are this process's own; `entrada` and
// the settings of pipes do not apply.
pid_t Lanza(const std::string& programa, const std::vector<std::string>& argumentos,
            const Opciones& opciones);

// The exit status of `pid` once it ended (128 + n when signal n ended it), waiting at most
// `limite_ms`; -1 if it still runs.
int EsperaFin(pid_t pid, int limite_ms);

// Ends `pid` and its process group (grupoPropio) with SIGKILL, and waits for it.
void Termina(pid_t pid);

// The processes the process `pid` has started and that still run.
std::vector<pid_t> Hijos(pid_t pid);

}  // namespace prueba
