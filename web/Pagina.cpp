// What the web page asks of the solver and of the form, as the WebAssembly module exports it:
// the calculate command's steps around the search, the cells it marks, the way replay of a
// selected cell, the time written as the window writes it, the form description the page
// builds its controls from, and what the window's toolkit layer does for its grid and its spin
// edits (GridView.h, SpinText.h), so that the page paints, selects, reads and steps as the
// window does; and the distinct ways and the checker of a player's way, as the companion
// gives them. Texts come and go in one buffer of the module's memory, as UTF-8.
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Busca.h"
#include "Calculate.h"
#include "Calculo.h"
#include "Check.h"
#include "Draw.h"
#include "FormaDeCalcular.h"
#include "GridView.h"
#include "Json.h"
#include "Nearest.h"
#include "Rejilla.h"
#include "Repartida.h"
#include "SpinText.h"
#include "Texto.h"
#include "Unit1Form.h"
#include "Ways.h"

#define EXPORTA(nombre) extern "C" __attribute__((export_name(#nombre)))

using namespace Calculo;

namespace {

int32_t Entradas[kMaxNumeros];  // what the page read from its ten fields
TLista ListaDeLaPagina;         // the working array of the calculate command
int32_t EnUso;                  // how many numbers it holds
int32_t Numeros[kMaxNumeros];   // the inputs of the last search, in its order

// Texts going to the page, in one buffer: cut (at a character) if they would not fit.
constexpr size_t kTamTexto = 65536;
char Texto[kTamTexto];
int Longitud;

int Pon(std::string_view texto) {
    size_t n = std::min(texto.size(), kTamTexto);
    while (n < texto.size() && n > 0 && (static_cast<unsigned char>(texto[n]) & 0xC0) == 0x80) --n;
    std::memcpy(Texto, texto.data(), n);
    Longitud = int(n);
    return Longitud;
}

// The last text from the page, whatever its length: quorel_recibe makes room for it.
std::string Recibido;

// ---- The form description as JSON

void Cadena(std::string& json, std::string_view texto) {
    json += '"';
    for (const char c : texto) {
        if (c == '"' || c == '\\') json += '\\';
        json += c;
    }
    json += '"';
}

struct TCampo {
    const char* Clave;
    int64_t Valor;
};

// Whole-number members, each written as ,"key":value.
void Enteros(std::string& json, std::initializer_list<TCampo> campos) {
    for (const TCampo& c : campos)
        json.append(",\"").append(c.Clave).append("\":").append(std::to_string(c.Valor));
}

void Booleano(std::string& json, std::string_view clave, bool valor) {
    json.append(",\"").append(clave).append("\":").append(valor ? "true" : "false");
}

void Fuente(std::string& json, const TFont& f) {
    json += "{\"name\":";
    Cadena(json, f.Name);
    Enteros(json, {{"height", f.Height}, {"color", f.Color}, {"charset", f.Charset}});
    Booleano(json, "bold", f.Bold);
    json += '}';
}

void Control(std::string& json, const TControlDesc& c, const TFont& deLaForma) {
    json += "{\"kind\":";
    Cadena(json, KindName(c.Kind));
    json += ",\"name\":";
    Cadena(json, c.Name);
    json += ",\"text\":";
    Cadena(json, c.Text);
    json += ",\"font\":";
    Fuente(json, c.Font ? *c.Font : deLaForma);
    Booleano(json, "centred", c.Alignment == TAlignment::taCenter);
    Booleano(json, "axis", c.Axis);
    json += ",\"accessibleName\":";
    Cadena(json, c.AccessibleName);
    Enteros(json, {{"left", c.Left},
                   {"top", c.Top},
                   {"width", c.Width},
                   {"height", c.Height},
                   {"tabOrder", c.TabOrder},
                   {"colCount", c.ColCount},
                   {"rowCount", c.RowCount},
                   {"defaultColWidth", c.DefaultColWidth},
                   {"defaultRowHeight", c.DefaultRowHeight},
                   {"minValue", c.MinValue},
                   {"maxValue", c.MaxValue}});
    json += '}';
}

// The colours a renderer draws with besides the controls' own: the selection's, and the grid's;
// then the search's limits and the number grid's: how many fields, numbers 1 .. top, columns a
// row.
void ColoresYLimites(std::string& json) {
    json += ",\"colors\":{\"btnFace\":" + std::to_string(clBtnFace);
    Enteros(json, {{"window", clWindow},
                   {"windowText", clWindowText},
                   {"highlight", clHighlight},
                   {"highlightText", clHighlightText},
                   {"gridLine", kGridLine},
                   {"gridFixedLine", kGridFixedLine},
                   {"gridFixedFace", kGridFixedFace}});
    json += "},\"limits\":{\"numbers\":" + std::to_string(kMaxNumeros);
    Enteros(json, {{"top", kTope}, {"columns", kColumnas}});
    json += '}';
}

// The keys that move a grid's selection, in the order quorel_tecla takes them.
void Teclas(std::string& json) {
    json += ",\"gridKeys\":[";
    for (const char* nombre : kGridKeyNames) {
        if (nombre != kGridKeyNames[0]) json += ',';
        Cadena(json, nombre);
    }
    json += ']';
}

std::string Formulario() {
    const TFormDesc& f = Unit1Form::kForm1;
    std::string json = "{\"caption\":";
    Cadena(json, f.Caption);
    Enteros(json,
            {{"clientWidth", f.ClientWidth}, {"clientHeight", f.ClientHeight}, {"color", f.Color}});
    json += ",\"font\":";
    Fuente(json, f.Font);
    json += ",\"controls\":[";
    for (int k = 0; k < Unit1Form::kNumControles; ++k) {
        if (k > 0) json += ',';
        Control(json, Unit1Form::kControles[k], f.Font);
    }
    json += ']';
    ColoresYLimites(json);
    Teclas(json);
    return json + '}';
}

// ---- The page's grid
// The description's first control of a kind: the page is built from a form with a string grid,
// whose cells the module keeps for the page as the window's toolkit keeps its grid's (1 where
// the cell shows the square, the window's "n", row by row), and with spin edits, whose limits
// are those of every number the page searches with.
const TControlDesc& ElPrimero(TControlKind clase) {
    for (int k = 0; k < Unit1Form::kNumControles; ++k)
        if (Unit1Form::kControles[k].Kind == clase) return Unit1Form::kControles[k];
    __builtin_trap();
}

const TControlDesc& LaRejilla() {
    static const TControlDesc& rejilla = ElPrimero(TControlKind::StringGrid);
    return rejilla;
}

const TControlDesc& UnCampo() {
    static const TControlDesc& campo = ElPrimero(TControlKind::CSpinEdit);
    return campo;
}

const TGridShape& Forma() {
    static const TGridShape forma = GridShapeOf(LaRejilla());
    return forma;
}

std::vector<uint8_t>& Marcas() {
    static std::vector<uint8_t> marcas(size_t(Forma().ColCount * Forma().RowCount));
    return marcas;
}

std::vector<TFill> Rellenos;  // the last painting

static_assert(sizeof(TFill) == 5 * sizeof(int32_t), "the page reads a fill as five int32");

// A cell as one number for the page: col * 65536 + row, or -1 for none.
int Celda(int col, int fila) { return Selectable(Forma(), col, fila) ? col * 65536 + fila : -1; }

}  // namespace

// ---- The page's buffers
EXPORTA(quorel_entradas) int32_t* quorel_entradas() { return Entradas; }
EXPORTA(quorel_texto) char* quorel_texto() { return Texto; }
EXPORTA(quorel_longitud) int quorel_longitud() { return Longitud; }
// Room for a text of that many bytes (UTF-8) from the page, which it writes there.
EXPORTA(quorel_recibe) char* quorel_recibe(int longitud) {
    Recibido.assign(size_t(std::max(0, longitud)), '\0');
    return Recibido.data();
}

// ---- The calculate command
// The values of the ten fields, the ones not above 0 left out, order kept: returns N. Only
// with three or more does the page go on; then they are the inputs of the next search. A value
// no field can hold is refused whoever sent it (-1, and the text says which): the search is
// never given one.
EXPORTA(quorel_prepara) int quorel_prepara() {
    ListaDeLaPagina.fill(0);
    EnUso = 0;
    const int minimo = UnCampo().MinValue, maximo = UnCampo().MaxValue;
    for (const int32_t v : Entradas)
        if (v < minimo || v > maximo) {
            Pon("el número " + IntToStr(v) + " está fuera del intervalo de " + IntToStr(minimo) +
                " a " + IntToStr(maximo));
            return -1;
        }
    std::copy(std::begin(Entradas), std::end(Entradas), ListaDeLaPagina.begin());
    EnUso = common::prepare(ListaDeLaPagina.data(), Numeros);
    // The page's copies read the numbers of a search up to the first 0.
    if (EnUso >= common::kMinInUse) std::fill(std::begin(Numeros) + EnUso, std::end(Numeros), 0);
    return EnUso;
}

// The search itself, on what quorel_prepara left: the page times this call alone.
EXPORTA(quorel_busca) void quorel_busca() {
    if (EnUso >= common::kMinInUse) common::search(ListaDeLaPagina.data(), EnUso);
}

EXPORTA(quorel_encontrados) int quorel_encontrados() { return Encontrados; }

// ---- The search on several workers
// The same search handed out over several instances of this module, one in each worker: the
// one that searches coordinates, the others help (Repartida.h). Messages go out through one
// buffer (quorel_mensaje, the length each call returns) and come in through another, which
// quorel_buzon makes room for.
namespace {
std::span<const uint8_t> Mensaje;
std::vector<uint64_t> Buzon;  // 8-byte aligned
std::span<const uint8_t> Llegado(int tam) {
    return {reinterpret_cast<const uint8_t*>(Buzon.data()),
            std::min(size_t(std::max(tam, 0)), Buzon.size() * sizeof(uint64_t))};
}
int Sale(std::span<const uint8_t> m) {
    Mensaje = m;
    return m.data() != nullptr ? int(m.size()) : -1;
}
}  // namespace

EXPORTA(quorel_mensaje) const uint8_t* quorel_mensaje() { return Mensaje.data(); }
EXPORTA(quorel_buzon) uint8_t* quorel_buzon(int tam) {
    Buzon.resize((size_t(std::max(tam, 0)) + 7) / 8);
    return reinterpret_cast<uint8_t*>(Buzon.data());
}

// The search of what quorel_prepara left, for up to `ayudantes` helpers: how many take part,
// 0 when it is over already (then as quorel_busca leaves it).
EXPORTA(quorel_reparte) int quorel_reparte(int ayudantes) {
    if (EnUso < common::kMinInUse) return 0;
    N = EnUso;
    return EmpiezaRepartida(ListaDeLaPagina.data(), ayudantes);
}
EXPORTA(quorel_primer_mensaje) int quorel_primer_mensaje() { return Sale(PrimerMensaje()); }
EXPORTA(quorel_tanda_para) int quorel_tanda_para(int ayudante, int hojas) {
    return Sale(TandaPara(ayudante, hojas));
}
EXPORTA(quorel_corre_tanda) int quorel_corre_tanda(int hojas) { return CorreTandaAqui(hojas); }
EXPORTA(quorel_recibe_notas) int quorel_recibe_notas(int ayudante, int tam) {
    return RecibeNotas(ayudante, Llegado(tam));
}
EXPORTA(quorel_termina_reparto) void quorel_termina_reparto() { TerminaRepartida(); }

// A helper: the coordinator's first message, then each chunk (-1: it was not one).
EXPORTA(quorel_ayudante) int quorel_ayudante(int tam) { return EmpiezaAyudante(Llegado(tam)); }
EXPORTA(quorel_ayuda) int quorel_ayuda(int tam) { return Sale(AyudaCon(Llegado(tam))); }

// How many leaves a search runs as they come before it hands any out (for the tests and the
// bench: small searches then spread too).
EXPORTA(quorel_hojas_en_serie) void quorel_hojas_en_serie(int hojas) {
    HojasEnSerie = std::max(hojas, 0);
}

// What the search left, for the page's other copy of the module, which lists the ways: the
// result table and the inputs of the search.
EXPORTA(quorel_todos) TCamino* quorel_todos() { return Todos; }
EXPORTA(quorel_tam_todos) int quorel_tam_todos() { return int(sizeof Todos); }
EXPORTA(quorel_numeros) int32_t* quorel_numeros() { return Numeros; }
EXPORTA(quorel_tam_numeros) int quorel_tam_numeros() { return int(sizeof Numeros); }

// ---- What the window shows
// The way of a number, as the way box lists it: one line each, joined by newlines.
EXPORTA(quorel_forma) int quorel_forma(int numero) {
    if (numero < 1 || numero > kTope) return Pon("");
    std::string texto;
    for (const std::string& linea : FormaDeCalcular(numero, Todos[numero], Numeros))
        texto.append(texto.empty() ? "" : "\n").append(linea);
    return Pon(texto);
}

// The time of the search as the window writes it, with the separator the page gives (in the
// text from the page).
EXPORTA(quorel_tiempo) int quorel_tiempo(double ms) { return Pon(FloatToStr(ms, Recibido)); }

EXPORTA(quorel_entero) int quorel_entero(int valor) { return Pon(IntToStr(valor)); }

EXPORTA(quorel_formulario) int quorel_formulario() { return Pon(Formulario()); }

// ---- The distinct ways and the checker, for the numbers of the last search (Numeros up to
// its first 0, however it was filled: by this module's search or by the page's other copy)
namespace {

std::span<const int32_t> LosNumeros() {
    size_t n = 0;
    while (n < std::size(Numeros) && Numeros[n] > 0) ++n;
    return {Numeros, n};
}

// The ways of the numbers last asked about, kept while they stay the same.
const common::Ways& LasFormas() {
    static std::vector<int32_t> de;
    static std::unique_ptr<common::Ways> formas;
    const std::span<const int32_t> numeros = LosNumeros();
    if (!formas || !std::equal(numeros.begin(), numeros.end(), de.begin(), de.end())) {
        de.assign(numeros.begin(), numeros.end());
        formas = std::make_unique<common::Ways>(numeros);
    }
    return *formas;
}

}  // namespace

// The distinct ways to x, `desde` .. desde + cuantas - 1 of them in the list, as the
// companion's --json writes each of its "ways".
EXPORTA(quorel_formas) int quorel_formas(int x, int desde, int cuantas) {
    if (LosNumeros().empty()) return Pon("");
    return Pon(
        common::waysJson(LasFormas(), x, size_t(std::max(0, desde)), size_t(std::max(0, cuantas))));
}

// How hard the draw of the last search is: how many of the targets desde .. hasta (101 .. 999
// when desde is 0) can be made, the hardest of them and the ones that cannot.
EXPORTA(quorel_sorteo) int quorel_sorteo(int desde, int hasta) {
    if (LosNumeros().empty()) return Pon("");
    if (desde <= 0) desde = 101, hasta = 999;
    return Pon(common::drawJson(LasFormas(), desde, hasta));
}

// The way in the text received last, checked against `objetivo` (0: its own result), as the
// companion's --json writes its "check".
EXPORTA(quorel_comprueba) int quorel_comprueba(int objetivo) {
    return Pon(common::checkJson(common::check(Recibido, LosNumeros(), std::max(0, objetivo))));
}

// ---- The grid, as the window's toolkit layer draws and moves it
// Marks the cells of the numbers the last search reached, as the calculate command does.
EXPORTA(quorel_marca) void quorel_marca(int enUso) {
    for (int n = 1; n <= kTope; ++n)
        Marcas()[size_t(FilaDe(n) * Forma().ColCount + ColumnaDe(n))] = common::marked(n, enUso);
}

EXPORTA(quorel_marcada) int quorel_marcada(int col, int fila) {
    return Selectable(Forma(), col, fila) && Marcas()[size_t(fila * Forma().ColCount + col)];
}

EXPORTA(quorel_numero_de) int quorel_numero_de(int col, int fila) { return NumeroDe(col, fila); }
EXPORTA(quorel_celda_de) int quorel_celda_de(int numero) {
    return numero >= 1 && numero <= kTope ? Celda(ColumnaDe(numero), FilaDe(numero)) : -1;
}

// The reached number nearest to an unreached one, below it (sentido < 0) or above it, as the
// companion's --target finds it; 0 when the number is reached or none is on that side.
EXPORTA(quorel_cercano) int quorel_cercano(int numero, int sentido) {
    return common::nearestReached(numero, sentido);
}

// The grid's painting with (col, fila) selected, in the fills' buffer: returns how many.
EXPORTA(quorel_pinta) int quorel_pinta(int col, int fila, int foco, double escala) {
    const TControlDesc& d = LaRejilla();
    const TGridState estado{.Shape = Forma(),
                            .Col = col,
                            .Row = fila,
                            .Focused = foco != 0,
                            .Scale = escala,
                            .Font = d.Font ? *d.Font : Unit1Form::kForm1.Font};
    const int columnas = Forma().ColCount;
    Rellenos = PaintGrid(estado, [columnas](int c, int r) -> std::string_view {
                   return Marcas()[size_t(r * columnas + c)] ? "n" : "";
               }).Fills;
    return int(Rellenos.size());
}

EXPORTA(quorel_rellenos) TFill* quorel_rellenos() { return Rellenos.data(); }
EXPORTA(quorel_a_dispositivo) int quorel_a_dispositivo(int logico, double escala) {
    return ToDevice(logico, escala);
}

// The cell a click at (x, y) selects, or the one a key (by its place in gridKeys) moves the
// selection to from (col, fila): -1 when there is none to select.
EXPORTA(quorel_celda_en) int quorel_celda_en(double x, double y) {
    int col, fila;
    return CellAt(Forma(), x, y, col, fila) ? Celda(col, fila) : -1;
}

EXPORTA(quorel_tecla) int quorel_tecla(int tecla, int ctrl, int col, int fila) {
    if (tecla < 0 || tecla >= int(std::size(kGridKeyNames))) return -1;
    KeyTarget(Forma(), TGridKey(tecla), ctrl != 0, col, fila);
    return Celda(col, fila);
}

// ---- A practice round
// The round `semilla` deals, as quorel-cli --draw --seed deals it: the six numbers, then the
// target. `grandes` is how many large tiles (0 .. 4), any other value a count drawn too; the
// seed is 0 .. 2^32 - 1, which the page passes as a JavaScript number (an i32 of the same bits).
namespace {
int32_t Ronda[common::kDrawTiles + 1];
}  // namespace

EXPORTA(quorel_ronda) int32_t* quorel_ronda(uint32_t semilla, int grandes) {
    const common::Draw d = common::drawRound(semilla, grandes);
    std::copy(d.numbers.begin(), d.numbers.end(), Ronda);
    Ronda[common::kDrawTiles] = d.target;
    return Ronda;
}

// ---- The spin edits' rules
// The whole number the text from the page holds, or NaN when it holds none.
EXPORTA(quorel_entero_de) double quorel_entero_de() {
    int valor;
    return ParseWholeNumber(Recibido, valor) ? valor : std::numeric_limits<double>::quiet_NaN();
}

EXPORTA(quorel_tecleable) int quorel_tecleable(int caracter) { return Typable(char32_t(caracter)); }

EXPORTA(quorel_en_limites) int quorel_en_limites(double valor, int minimo, int maximo) {
    const double entero = std::isnan(valor) ? 0 : std::clamp(std::trunc(valor), -9e18, 9e18);
    return WithinLimits(int64_t(entero), minimo, maximo);
}
