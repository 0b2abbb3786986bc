// Runs a program of the project as a child process, the way a script would.
#pragma once

#include <string>
#include <vector>

namespace prueba {

struct Salida {
    int estado = -1;  // exit status; 128 + n when signal n ended it
    std::string out;  // all it wrote to stdout
    std::string err;  // all it wrote to stderr
};

// `entorno` holds NAME=value pairs added to the inherited environment. With `sinLector` the
// program's stdout is a pipe that nobody reads, closed before the program starts.
Salida Ejecutar(const std::string& programa, const std::vector<std::string>& argumentos,
                const std::string& entrada = "", const std::vector<std::string>& entorno = {},
                bool sinLector = false);

}  // namespace prueba
