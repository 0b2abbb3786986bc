// The Windows edition driven under wine as a user would drive it: its program started in the
// run's prefix and on its X server (entorno.sh makes both), clicks and keys through xdotool,
// the clipboard through xclip, what the screen shows through xwd, and what its windows say
// through the probe (sonda.cpp), a Windows program that reads them as any other program may.
// Every wait polls with a time limit.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace wine {

// The run's surroundings, from the environment CTest gives the test: QUOREL_WINE (the folder
// entorno.sh prepared), and the programs of the Windows build.
struct Entorno {
    std::string dir, display, prefijo;
    std::vector<std::string> variables;  // DISPLAY, WINEPREFIX, ... for every child
    static const Entorno& DeLaPrueba();
    std::string Unix(const std::string& rutaWindows) const;  // C:\... inside the prefix
};

std::string Variable(const char* nombre);  // the environment's, or a failure if it is missing

struct Resultado {
    int estado = -1;     // exit status; -1 when the time limit ended it
    std::string salida;  // stdout and stderr, in the order written
};

// Runs a program to its end, at most `limite_ms`, with the run's variables; its output goes
// to a file, so that whatever it leaves running holds no pipe open.
Resultado Corre(const std::vector<std::string>& argv, int limite_ms = 60'000,
                const std::vector<std::string>& entorno = {});

// A program left running: ended by its pid when the object goes, unless it ended first.
class Proceso {
public:
    explicit Proceso(const std::vector<std::string>& argv,
                     const std::vector<std::string>& entorno = {});
    ~Proceso();
    Proceso(const Proceso&) = delete;
    Proceso& operator=(const Proceso&) = delete;
    bool Vive();
    bool EsperaFin(int limite_ms);  // true once it ended by itself
    int Estado() const { return estado_; }
    pid_t Pid() const { return pid_; }
    std::string Salida() const;

private:
    pid_t pid_ = -1;
    int estado_ = -1;
    std::string log_;
};

// Stops every program of the prefix and its server, and starts the server and the prefix's
// services again: what a wine desktop leaves behind (the screen's size) goes with it.
void ReiniciaWine();

// Polls `hecho` every 50 ms until it holds or `limite_ms` passes; true when it held.
bool Espera(const std::function<bool()>& hecho, int limite_ms);

// ---- What the X server shows
using VentanaX = unsigned long;

std::vector<VentanaX> Ventanas(const std::string& nombre);  // by a regular expression
std::string Nombre(VentanaX ventana);
struct Geometria {
    int x = 0, y = 0, ancho = 0, alto = 0;
};
Geometria GeometriaDe(VentanaX ventana);

struct Imagen {
    int ancho = 0, alto = 0;
    std::vector<uint32_t> pixeles;  // 0xRRGGBB, row by row
    uint32_t En(int x, int y) const { return pixeles[size_t(y) * size_t(ancho) + size_t(x)]; }
    Imagen Recorte(int x, int y, int w, int h) const;
};
Imagen Captura(VentanaX ventana);
void GuardaPng(const Imagen& imagen, const std::string& ruta);

// ---- Keys, clicks and the clipboard
void Click(VentanaX ventana, int x, int y);           // x, y inside the window
void Teclas(const std::vector<std::string>& teclas);  // xdotool's names: "ctrl+c", "Up"
void Escribe(const std::string& texto);
std::string Portapapeles();

// ---- The probe: a window of the program, as the Win32 API reports it to another program
struct Control {
    std::string clase, texto;
    int id = 0, x = 0, y = 0, ancho = 0, alto = 0;  // in the client area, in pixels
    uint32_t estilo = 0;
};
struct Informe {
    bool hallada = false;
    std::string titulo;
    uint32_t estilo = 0, estiloExtendido = 0;
    int dpi = 0;
    bool activa = false;         // in front, taking the keys
    int foco = 0;                // the id of the control with the focus
    Geometria ventana, cliente;  // the window on the screen; the client area's origin and size
    Geometria trabajo;           // the work area of the window's monitor
    std::vector<Control> controles;
    const Control* PorId(int id) const;
};
// The first top-level window whose title begins with `titulo`, in the run's prefix: on the
// default desktop, or on the wine desktop called `escritorio`.
Informe Sonda(const std::string& titulo, const std::string& escritorio = "");

}  // namespace wine
