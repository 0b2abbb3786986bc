// Runs a program of the project as a child process, the way a script would, and in the odd
// settings a script may leave it in: stdin closed or a folder, pipes that do not block, a
// slow reader, a process killed halfway.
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
    std::string salidaAArchivo;        // stdout opened to this path instead of a pipe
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

// The processes the process `pid` has started and that still run.
std::vector<pid_t> Hijos(pid_t pid);

}  // namespace prueba
