/*
 * Runs the test's children and reads back what they leave. Every child starts through
 * prueba::Lanza in a process group of its own, with the run's variables plus any extra ones, and
 * writes its output to a fresh log in the run's folder that is read back and deleted. Corre waits
 * under a limit and ends the child when it passes; Proceso keeps the pid and caches the exit
 * status once seen. The X helpers shell out to xdotool, xwd, netpbm and xclip, and Sonda runs the
 * probe and parses its JSON. Entorno::DeLaPrueba must succeed before any child can start, since
 * every child gets its variables.
 */
#include "Wine.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "Proceso.h"

namespace wine {

namespace {

using Reloj = std::chrono::steady_clock;
// The pause between two checks in Espera.
constexpr auto kVuelta = std::chrono::milliseconds(50);

// Reads the whole file as bytes; a file that cannot be opened reads as an empty string.
std::string Lee(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Drops only trailing line ends, so ":99\r\n" becomes ":99".
std::string Limpia(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

// A file of its own for a child's output, in the run's folder.
std::string NuevoLog() {
    // The pid keeps concurrent test processes apart and the counter keeps calls apart: the second
    // call in pid 4242 gives salida-4242-2.log.
    static int cuenta = 0;
    return Entorno::DeLaPrueba().dir + "/salida-" + std::to_string(getpid()) + "-" +
           std::to_string(++cuenta) + ".log";
}

// Starts `argv` (the first found on PATH) in a process group of its own, so that a time
// limit ends what it started too, with its output in `log`; stdin is /dev/null.
pid_t Arranca(const std::vector<std::string>& argv, const std::vector<std::string>& entorno,
              const std::string& log) {
    prueba::Opciones o;
    // The run's variables come first and the caller's extra ones after them.
    o.entorno = Entorno::DeLaPrueba().variables;
    o.entorno.insert(o.entorno.end(), entorno.begin(), entorno.end());
    o.salidaAArchivo = log;
    o.errorConSalida = true;
    o.grupoPropio = true;
    return prueba::Lanza(argv.at(0), {argv.begin() + 1, argv.end()}, o);
}

}  // namespace

std::string Variable(const char* nombre) {
    const char* v = std::getenv(nombre);
    if (v == nullptr || *v == '\0')
        throw std::runtime_error(std::string("falta la variable ") + nombre);
    return v;
}

const Entorno& Entorno::DeLaPrueba() {
    // Built on the first call; if the lambda throws, the static stays unset and the next call
    // tries again.
    static const Entorno e = [] {
        Entorno e;
        e.dir = Variable("QUOREL_WINE");
        e.display = Limpia(Lee(e.dir + "/display"));
        if (e.display.empty())
            throw std::runtime_error("no hay X ni prefijo en " + e.dir + " (wine_arranca)");
        e.prefijo = e.dir + "/prefijo";
        e.variables = {"DISPLAY=" + e.display, "WINEPREFIX=" + e.prefijo, "WINEDEBUG=-all",
                       "WINEDLLOVERRIDES=mscoree,mshtml="};
        return e;
    }();
    return e;
}

std::string Entorno::Unix(const std::string& rutaWindows) const {
    std::string ruta = prefijo + "/drive_c";
    // substr(2) drops the drive letter and colon, so "C:\zip\a.exe" becomes prefijo +
    // "/drive_c/zip/a.exe"; a path shorter than two characters throws out_of_range.
    for (char c : rutaWindows.substr(2)) ruta += c == '\\' ? '/' : c;
    return ruta;
}

Resultado Corre(const std::vector<std::string>& argv, int limite_ms,
                const std::vector<std::string>& entorno) {
    const std::string log = NuevoLog();
    const pid_t pid = Arranca(argv, entorno, log);
    Resultado r;
    r.estado = prueba::EsperaFin(pid, limite_ms);
    // -1 means the limit passed with the child still running, so it is ended before its log is
    // read.
    if (r.estado == -1) prueba::Termina(pid);
    r.salida = Lee(log);
    unlink(log.c_str());
    return r;
}

Proceso::Proceso(const std::vector<std::string>& argv, const std::vector<std::string>& entorno)
    : log_(NuevoLog()) {
    pid_ = Arranca(argv, entorno, log_);
}

Proceso::~Proceso() {
    if (Vive()) prueba::Termina(pid_);
    unlink(log_.c_str());
}

bool Proceso::Vive() {
    // Once a real status is cached, the pid is not waited on again.
    if (estado_ != -1) return false;
    // A zero limit only polls, without blocking.
    estado_ = prueba::EsperaFin(pid_, 0);
    return estado_ == -1;
}

bool Proceso::EsperaFin(int limite_ms) {
    // A status already seen is kept; otherwise this waits up to the limit.
    if (estado_ == -1) estado_ = prueba::EsperaFin(pid_, limite_ms);
    return estado_ != -1;
}

std::string Proceso::Salida() const { return Lee(log_); }

void ReiniciaWine() {
    // The server is killed first so that the -p start, which keeps it running without clients,
    // finds none left.
    Corre({"wineserver", "-k"}, 30'000);
    Corre({"wineserver", "-p"}, 30'000);
    // The prefix's own services start with the first program, and live as long as the server:
    // started here, they hold this program's log, not a test's output that CTest waits on.
    Corre({"wine", "reg", "query", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels"}, 60'000);
}

bool Espera(const std::function<bool()>& hecho, int limite_ms) {
    const auto fin = Reloj::now() + std::chrono::milliseconds(limite_ms);
    for (;;) {
        // The condition is tested before the clock, so even a zero limit gives it one try, and it
        // is tested once more after the last pause.
        if (hecho()) return true;
        if (Reloj::now() >= fin) return false;
        std::this_thread::sleep_for(kVuelta);
    }
}

// ---- X

namespace {

Resultado X(const std::vector<std::string>& argv) {
    Resultado r = Corre(argv, 20'000);
    // xdotool's failures are returned, not thrown: a search with no match exits nonzero, and
    // Ventanas then reads an empty list.
    if (r.estado != 0 && argv[0] != "xdotool")
        throw std::runtime_error(argv[0] + " falló: " + r.salida);
    return r;
}

}  // namespace

std::vector<VentanaX> Ventanas(const std::string& nombre) {
    std::vector<VentanaX> ventanas;
    std::istringstream lista(X({"xdotool", "search", "--name", nombre}).salida);
    // Each id is read as a decimal number until the output runs out.
    for (VentanaX v; lista >> v;) ventanas.push_back(v);
    return ventanas;
}

std::string Nombre(VentanaX v) {
    return Limpia(X({"xdotool", "getwindowname", std::to_string(v)}).salida);
}

Geometria GeometriaDe(VentanaX v) {
    std::istringstream lineas(
        X({"xdotool", "getwindowgeometry", "--shell", std::to_string(v)}).salida);
    Geometria g;
    for (std::string l; std::getline(lineas, l);) {
        const size_t igual = l.find('=');
        if (igual == std::string::npos) continue;
        const std::string clave = l.substr(0, igual);
        // atoi turns a value it cannot read into 0; keys other than these four are ignored.
        const int valor = std::atoi(l.c_str() + igual + 1);
        if (clave == "X") g.x = valor;
        if (clave == "Y") g.y = valor;
        if (clave == "WIDTH") g.ancho = valor;
        if (clave == "HEIGHT") g.alto = valor;
    }
    return g;
}

Imagen Imagen::Recorte(int x0, int y0, int w, int h) const {
    Imagen r;
    r.ancho = w;
    r.alto = h;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            r.pixeles.push_back(x >= 0 && y >= 0 && x < ancho && y < alto ? En(x, y) : 0);
    return r;
}

// xwd's picture of the window, turned into a binary PPM by netpbm's xwdtopnm.
Imagen Captura(VentanaX v) {
    const std::string ppm = NuevoLog();
    X({"sh", "-c", "xwd -silent -id " + std::to_string(v) + " | xwdtopnm 2>/dev/null > " + ppm});
    const std::string datos = Lee(ppm);
    unlink(ppm.c_str());
    std::istringstream cabecera(datos);
    std::string magia;
    int maximo = 0;
    Imagen im;
    cabecera >> magia >> im.ancho >> im.alto >> maximo;
    if (magia != "P6" || (maximo != 255 && maximo != 65535) || im.ancho <= 0 || im.alto <= 0)
        throw std::runtime_error("xwd no dio una imagen de la ventana " + std::to_string(v));
    // A sample takes one byte, or two (most significant first) when the window's visual gives
    // xwdtopnm more than 8 bits of a colour.
    const size_t ancho = maximo == 255 ? 1 : 2;
    // tellg stands on the single whitespace byte that follows the maximum; the +1 skips it.
    const size_t inicio = size_t(cabecera.tellg()) + 1;  // one blank after the maximum
    const size_t n = size_t(im.ancho) * size_t(im.alto);
    // Each pixel needs 3 samples of `ancho` bytes, e.g. 6 bytes per pixel for a 65535 maximum.
    if (datos.size() < inicio + 3 * ancho * n) throw std::runtime_error("imagen de xwd incompleta");
    im.pixeles.resize(n);
    for (size_t k = 0; k < n; ++k) {
        const auto b = [&](size_t c) {
            // For two-byte samples only the first, most significant byte is read, which cuts 16
            // bits down to 8.
            return uint32_t(uint8_t(datos[inicio + (3 * k + c) * ancho]));
        };
        im.pixeles[k] = b(0) << 16 | b(1) << 8 | b(2);
    }
    return im;
}

void GuardaPng(const Imagen& im, const std::string& ruta) {
    const std::string ppm = NuevoLog();
    {
        std::ofstream f(ppm, std::ios::binary);
        f << "P6\n" << im.ancho << ' ' << im.alto << "\n255\n";
        // Each char conversion keeps the low 8 bits, so the three writes give red, green and blue
        // in that order.
        for (uint32_t p : im.pixeles) f << char(p >> 16) << char(p >> 8) << char(p);
    }
    // The PNG path is single-quoted for the shell.
    X({"sh", "-c", "pnmtopng -compression 9 < " + ppm + " > '" + ruta + "'"});
    unlink(ppm.c_str());
}

void Click(VentanaX v, int x, int y) {
    X({"xdotool", "mousemove", "--window", std::to_string(v), std::to_string(x), std::to_string(y),
       "click", "1"});
}

void Teclas(const std::vector<std::string>& teclas) {
    std::vector<std::string> argv = {"xdotool", "key", "--delay", "20"};
    argv.insert(argv.end(), teclas.begin(), teclas.end());
    X(argv);
}

// "--" keeps text that begins with '-' from being read as an option.
void Escribe(const std::string& texto) { X({"xdotool", "type", "--delay", "20", "--", texto}); }

std::string Portapapeles() {
    // Runs through Corre, not X, so a failed read returns its output instead of throwing.
    return Corre({"xclip", "-o", "-selection", "clipboard"}, 5'000).salida;
}

// ---- The probe

const Control* Informe::PorId(int id) const {
    // Returns the first control with that id, or null when none has it.
    for (const Control& c : controles)
        if (c.id == id) return &c;
    return nullptr;
}

Informe Sonda(const std::string& titulo, const std::string& escritorio) {
    std::vector<std::string> argv = {"wine", Variable("QUOREL_SONDA"), titulo};
    if (!escritorio.empty()) argv.push_back(escritorio);
    const Resultado r = Corre(argv, 30'000);
    Informe in;
    // A nonzero status, or -1 when the limit ended it, leaves hallada false.
    if (r.estado != 0) return in;
    const size_t abre = r.salida.find('{');  // wine may say something before it
    if (abre == std::string::npos) return in;
    // parse throws on malformed JSON; each geometry is expected as an array [x, y, w, h].
    const nlohmann::json j = nlohmann::json::parse(r.salida.substr(abre));
    const auto geometria = [](const nlohmann::json& a) {
        return Geometria{a[0].get<int>(), a[1].get<int>(), a[2].get<int>(), a[3].get<int>()};
    };
    in.hallada = true;
    in.titulo = j["titulo"];
    in.estilo = j["estilo"];
    in.estiloExtendido = j["estiloExtendido"];
    in.dpi = j["dpi"];
    in.activa = j["activa"];
    in.foco = j["foco"];
    in.ventana = geometria(j["ventana"]);
    in.cliente = geometria(j["cliente"]);
    in.trabajo = geometria(j["trabajo"]);
    for (const nlohmann::json& c : j["controles"]) {
        const Geometria g = geometria(c["rect"]);
        // The braces follow Control's field order: clase, texto, id, x, y, ancho, alto, estilo.
        in.controles.push_back(
            {c["clase"], c["texto"], c["id"], g.x, g.y, g.ancho, g.alto, c["estilo"]});
    }
    return in;
}

}  // namespace wine
