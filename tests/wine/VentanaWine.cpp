/*
 * Drives the program's window under Wine from outside, as a user would. The constructor starts the
 * program either alone or inside a Wine desktop, finds its X window, and keeps a first probe of
 * the window. Controls are then found by the identifier their place in the form's control table
 * gives them, and the probe's geometry locates them. Clicks, keystrokes, the clipboard and screen
 * captures enter numbers, read the text box and read the grid's marks. Every other call relies on
 * the constructor having set the window, the origin and that probe.
 */
#include "VentanaWine.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "Calculo.h"
#include "Rejilla.h"
#include "Unit1Form.h"

namespace wine {

namespace {

// A fresh prefix first has to start its desktop, so the first window is allowed a longer wait than
// later replies.
constexpr int kArranque_ms = 60'000;  // the first window in a fresh prefix starts its desktop
constexpr int kRespuesta_ms = 15'000;
const std::string kTitulo = "Quorel - ";

// The centre and a corner of cell (c, r) along one axis, in the grid's pixels: a cell's square
// covers its middle and leaves its edge in the cell's own colour.
int Centro(int k) {
    const int paso = Desc("StringGrid1").DefaultColWidth + 1;
    // Pixel columns are counted at 96 dpi and scaled: at 96 dpi Centro(0) is floor(5.5) = 5, and
    // at 144 dpi it is floor(8.25) = 8.
    return int(std::floor((2 + k * paso + 3.5) * Dpi() / 96.0));
}
int Borde(int k) {
    const int paso = Desc("StringGrid1").DefaultColWidth + 1;
    // The same track as Centro but 3 pixels nearer the cell's start, so Borde(0) is 2 at 96 dpi.
    return int(std::floor((2 + k * paso + 0.5) * Dpi() / 96.0));
}

Lineas Separa(const std::string& texto) {
    Lineas lineas;
    size_t desde = 0;
    while (desde < texto.size()) {
        size_t fin = texto.find('\n', desde);
        if (fin == std::string::npos) fin = texto.size();
        std::string l = texto.substr(desde, fin - desde);
        // A line ending of "\r\n" loses its "\r" as well.
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lineas.push_back(l);
        // A final newline adds no empty line, empty lines in the middle are kept, and an empty
        // text gives no lines.
        desde = fin + 1;
    }
    return lineas;
}

}  // namespace

int Dpi() {
    const char* d = std::getenv("QUOREL_DPI");
    // Without QUOREL_DPI set, sizes are taken at 96 dpi.
    return d ? std::atoi(d) : 96;
}

// Scales a length from 96 dpi and rounds to the nearest pixel: E(7) at 120 dpi is (840 + 48) / 96
// = 9, from 8.75.
int E(int v) { return (v * Dpi() + 48) / 96; }

// A linear search by name that throws when the name is not in the form's table.
const TControlDesc& Desc(const std::string& nombre) {
    for (int k = 0; k < Unit1Form::kNumControles; ++k)
        if (nombre == Unit1Form::kControles[k].Name) return Unit1Form::kControles[k];
    throw std::runtime_error("el formulario no tiene " + nombre);
}

int IdDe(const std::string& nombre) {
    // The identifier is kPrimerId plus the control's index in the table, so table order fixes
    // every identifier.
    return kPrimerId + int(&Desc(nombre) - Unit1Form::kControles);
}

VentanaWine::VentanaWine(const std::string& programa, const std::string& escritorio) {
    // The desktop is named after the process id, so test processes running at the same time get
    // separate desktops; the escritorio argument follows the comma.
    if (!escritorio.empty()) escritorio_ = "quorel-" + std::to_string(getpid());
    programa_ = std::make_unique<Proceso>(
        !escritorio_.empty()
            ? std::vector<std::string>{"wine", "explorer",
                                       "/desktop=" + escritorio_ + "," + escritorio, programa}
            : std::vector<std::string>{"wine", programa});
    // Alone, the window is an X window of its own, named by its title; in a desktop, the
    // desktop's X window holds it.
    const std::string buscada = !escritorio_.empty() ? "^" + escritorio_ + " - " : "^" + kTitulo;
    // Waits until a window title matches or the program has exited; x_ tells afterwards which of
    // the two happened.
    Espera(
        [&] {
            const auto v = Ventanas(buscada);
            if (!v.empty()) x_ = v.front();
            return x_ != 0 || !programa_->Vive();
        },
        kArranque_ms);
    // If any step of start-up fails, the constructor returns with abierta_ left false.
    if (x_ == 0) return;
    // The first complete probe is kept in inicial_; Ctl and Captura use its geometry from then on.
    if (!Espera([&] { return (inicial_ = Sonda()).hallada; }, kArranque_ms)) return;
    // Inside a desktop, clicks go to the desktop's X window, so every click is offset by the
    // client area's place there.
    if (!escritorio_.empty()) {
        origenX_ = inicial_.cliente.x;
        origenY_ = inicial_.cliente.y;
    }
    // In front before anything is typed, as a user sees it before typing: a click on its face.
    Click(E(680), E(8));
    // The window counts as open only once it has become active after that click.
    if (!Espera([&] { return Sonda().activa; }, kRespuesta_ms)) return;
    abierta_ = true;
}

VentanaWine::~VentanaWine() {
    // Only a window running alone is closed here; a desktop window is left as it is.
    if (abierta_ && programa_->Vive() && escritorio_.empty()) Cierra();
}

bool VentanaWine::Cierra() {
    Click(E(680), E(8));  // the form's background, clear of every control
    Teclas({"alt+F4"});
    // In a desktop the program is not a process of its own to wait for, so the window's
    // disappearing from the probe stands for its end.
    if (!escritorio_.empty()) {
        // The desktop stays when its last window goes: the program's end is the window's.
        const bool cerrada = Espera([&] { return !Sonda().hallada; }, kRespuesta_ms);
        abierta_ = !cerrada;
        return cerrada;
    }
    abierta_ = false;
    // Alone, closing succeeds only if the program ends in time with exit status 0.
    return programa_->EsperaFin(kRespuesta_ms) && programa_->Estado() == 0;
}

Informe VentanaWine::Sonda() const { return wine::Sonda(kTitulo, escritorio_); }

const Control& VentanaWine::Ctl(const std::string& nombre) const {
    // Positions come from the first probe, and are not refreshed.
    const Control* c = inicial_.PorId(IdDe(nombre));
    if (c == nullptr) throw std::runtime_error("la ventana no tiene " + nombre);
    return *c;
}

std::string VentanaWine::TextoDe(const std::string& nombre) const {
    // The text is read from a fresh probe, and a missing control yields a message in place of text
    // rather than an exception.
    const Control* c = Sonda().PorId(IdDe(nombre));
    return c ? c->texto : "(la ventana no tiene " + nombre + ")";
}

std::string VentanaWine::EsperaTexto(const std::string& nombre, const std::string& esperado) const {
    std::string visto;
    // The last text seen is returned, whether or not it matched, so the caller can show what the
    // window held.
    Espera([&] { return (visto = TextoDe(nombre)) == esperado; }, kRespuesta_ms);
    return visto;
}

void VentanaWine::Click(int x, int y) { wine::Click(x_, origenX_ + x, origenY_ + y); }

void VentanaWine::ClickEn(const std::string& nombre) {
    const Control& c = Ctl(nombre);
    Click(c.x + c.ancho / 2, c.y + c.alto / 2);
}

void VentanaWine::ClickEnCelda(int n) {
    const Control& g = Ctl("StringGrid1");
    Click(g.x + Centro(ColumnaDe(n)), g.y + Centro(FilaDe(n)));
}

std::string VentanaWine::Escribe(int campo, const std::string& texto, const std::string& queda) {
    const std::string nombre = "SpinEdit" + std::to_string(campo);
    ClickEn(nombre);
    // Ending with End and then shift+Home selects the whole field, so BackSpace empties it before
    // typing.
    Teclas({"End", "shift+Home", "BackSpace"});
    if (!texto.empty()) wine::Escribe(texto);
    // The expected text can differ from what was typed, because the field may rewrite it.
    return EsperaTexto(nombre, queda);
}

bool VentanaWine::Entradas(const std::vector<int>& numeros) {
    for (int k = 1; k <= Calculo::kMaxNumeros; ++k) {
        // Fields past the given numbers are set to "0".
        const std::string t =
            k <= int(numeros.size()) ? std::to_string(numeros[size_t(k - 1)]) : "0";
        // Stops at the first field whose text does not settle on what was typed.
        if (Escribe(k, t, t) != t) return false;
    }
    return true;
}

std::set<int> VentanaWine::Marcados() const {
    const Control& g = Ctl("StringGrid1");
    Imagen im = Captura();
    // A desktop capture covers the whole window, so it is first cut to the client area, whose
    // offset is the client's place minus the window's.
    if (!escritorio_.empty())
        im = im.Recorte(inicial_.cliente.x - inicial_.ventana.x,
                        inicial_.cliente.y - inicial_.ventana.y, inicial_.cliente.ancho,
                        inicial_.cliente.alto);
    // Cell coordinates below are relative to the grid's own corner.
    im = im.Recorte(g.x, g.y, g.ancho, g.alto);
    std::set<int> marcados;
    for (int n = 1; n <= Calculo::kTope; ++n) {
        const int c = ColumnaDe(n), r = FilaDe(n);
        // A cell counts as marked when the pixel at its centre differs in colour from the pixel
        // near its edge.
        if (im.En(Centro(c), Centro(r)) != im.En(Borde(c), Borde(r))) marcados.insert(n);
    }
    return marcados;
}

std::set<int> VentanaWine::EsperaMarcas(const std::set<int>& esperadas) const {
    std::set<int> vistas;
    // The marks are read again until they match or the reply time runs out, and the last set read
    // is returned.
    Espera([&] { return (vistas = Marcados()) == esperadas; }, kRespuesta_ms);
    return vistas;
}

Lineas VentanaWine::LeeMemo() {
    ClickEn("Memo2");
    // Selects the whole text and copies it, so the clipboard carries what the text box shows.
    Teclas({"ctrl+Home", "ctrl+shift+End", "ctrl+c"});
    return Separa(Portapapeles());
}

Lineas VentanaWine::EsperaMemo(const Lineas& esperadas, const std::function<void()>& elige) {
    // elige runs only once; only the reading is repeated while waiting.
    elige();
    Lineas vistas;
    Espera([&] { return (vistas = LeeMemo()) == esperadas; }, kRespuesta_ms);
    return vistas;
}

Imagen VentanaWine::Captura() const {
    const Imagen im = wine::Captura(x_);
    // Alone, the X window is the program's own; in a desktop it is cut to the window's place as
    // the first probe saw it.
    if (escritorio_.empty()) return im;
    const Geometria& v = inicial_.ventana;
    return im.Recorte(v.x, v.y, v.ancho, v.alto);
}

}  // namespace wine
