// What the web page asks of the solver, as the WebAssembly module exports it: the calculate
// command's steps around the search, the cells it marks, the way replay of a selected cell,
// the time written as the window writes it, and the form description the page builds its
// controls from. Texts come back in one buffer of the module's memory, as UTF-8.
#include <cstring>
#include <string>
#include <string_view>

#include "Busca.h"
#include "Calculo.h"
#include "FormaDeCalcular.h"
#include "Texto.h"
#include "Unit1Form.h"

#define EXPORTA(nombre) extern "C" __attribute__((export_name(#nombre)))

using namespace Calculo;

namespace {

int32_t Entradas[kMaxNumeros];  // what the page read from its ten fields
TLista ListaDeLaPagina;         // the working array of the calculate command
int32_t EnUso;                  // how many numbers it holds
int32_t Numeros[kMaxNumeros];   // the inputs of the last search, in its order

constexpr size_t kTamTexto = 65536;
char Texto[kTamTexto];
int Longitud;

// The buffer's text, cut (at a character) if it would not fit.
int Pon(std::string_view texto) {
    size_t n = std::min(texto.size(), kTamTexto);
    while (n < texto.size() && n > 0 && (static_cast<unsigned char>(texto[n]) & 0xC0) == 0x80) --n;
    std::memcpy(Texto, texto.data(), n);
    Longitud = int(n);
    return Longitud;
}

// ---- The form description as JSON

void Cadena(std::string& json, std::string_view texto) {
    json += '"';
    for (const char c : texto) {
        if (c == '"' || c == '\\') json += '\\';
        json += c;
    }
    json += '"';
}

void Fuente(std::string& json, const TFont& f) {
    json += "{\"name\":";
    Cadena(json, f.Name);
    json += ",\"height\":" + std::to_string(f.Height) + ",\"bold\":" + (f.Bold ? "true" : "false") +
            ",\"color\":" + std::to_string(f.Color) + ",\"charset\":" + std::to_string(f.Charset) +
            "}";
}

constexpr const char* kTipos[] = {"Label", "BitBtn", "StringGrid", "Memo", "Edit", "CSpinEdit"};

std::string Formulario() {
    const TFormDesc& f = Unit1Form::kForm1;
    std::string json = "{\"caption\":";
    Cadena(json, f.Caption);
    json += ",\"clientWidth\":" + std::to_string(f.ClientWidth) +
            ",\"clientHeight\":" + std::to_string(f.ClientHeight) +
            ",\"color\":" + std::to_string(f.Color) + ",\"font\":";
    Fuente(json, f.Font);
    json += ",\"controls\":[";
    for (int k = 0; k < Unit1Form::kNumControles; ++k) {
        const TControlDesc& c = Unit1Form::kControles[k];
        if (k > 0) json += ',';
        json += "{\"kind\":";
        Cadena(json, kTipos[int(c.Kind)]);
        json += ",\"name\":";
        Cadena(json, c.Name);
        json += ",\"left\":" + std::to_string(c.Left) + ",\"top\":" + std::to_string(c.Top) +
                ",\"width\":" + std::to_string(c.Width) +
                ",\"height\":" + std::to_string(c.Height) + ",\"text\":";
        Cadena(json, c.Text);
        json += ",\"font\":";
        Fuente(json, c.Font ? *c.Font : f.Font);
        json += ",\"tabOrder\":" + std::to_string(c.TabOrder) +
                ",\"centred\":" + (c.Alignment == TAlignment::taCenter ? "true" : "false") +
                ",\"colCount\":" + std::to_string(c.ColCount) +
                ",\"rowCount\":" + std::to_string(c.RowCount) +
                ",\"defaultColWidth\":" + std::to_string(c.DefaultColWidth) +
                ",\"defaultRowHeight\":" + std::to_string(c.DefaultRowHeight) +
                ",\"minValue\":" + std::to_string(c.MinValue) +
                ",\"maxValue\":" + std::to_string(c.MaxValue) + "}";
    }
    // A string grid's border, as [left, top, width, height, colour] read as TBorderLine reads them.
    json += "],\"sunkenBorder\":[";
    for (const TBorderLine& l : kSunkenBorder) {
        if (&l != kSunkenBorder) json += ',';
        json += '[' + std::to_string(l.Left) + ',' + std::to_string(l.Top) + ',' +
                std::to_string(l.Width) + ',' + std::to_string(l.Height) + ',' +
                std::to_string(l.Color) + ']';
    }
    return json + "]}";
}

}  // namespace

// ---- The page's buffers
EXPORTA(quorel_entradas) int32_t* quorel_entradas() { return Entradas; }
EXPORTA(quorel_texto) char* quorel_texto() { return Texto; }
EXPORTA(quorel_longitud) int quorel_longitud() { return Longitud; }

// ---- The calculate command
// The values of the ten fields, the ones not above 0 left out, order kept: returns N. Only
// with three or more does the page go on; then they are the inputs of the next search.
EXPORTA(quorel_prepara) int quorel_prepara() {
    ListaDeLaPagina.fill(0);
    int n = 0;
    for (const int32_t v : Entradas)
        if (v > 0) ListaDeLaPagina[size_t(n++)] = v;
    EnUso = n;
    if (n >= 3) std::memcpy(Numeros, ListaDeLaPagina.data(), sizeof Numeros);
    return n;
}

// The search itself, on what quorel_prepara left: the page times this call alone.
EXPORTA(quorel_busca) void quorel_busca() {
    N = EnUso;
    CalculaQuorel(ListaDeLaPagina.data());
}

EXPORTA(quorel_encontrados) int quorel_encontrados() { return Encontrados; }

// What the search left, for the page's other copy of the module, which lists the ways: the
// result table and the inputs of the search.
EXPORTA(quorel_todos) TCamino* quorel_todos() { return Todos; }
EXPORTA(quorel_tam_todos) int quorel_tam_todos() { return int(sizeof Todos); }
EXPORTA(quorel_numeros) int32_t* quorel_numeros() { return Numeros; }

// ---- What the window shows
// The number's step count, which marks its cell when it is at most N.
EXPORTA(quorel_pasos) int quorel_pasos(int numero) {
    return numero >= 1 && numero <= kTope ? Todos[numero].Pasos : kNoAlcanzado;
}

// The way of a number, as the way box lists it: one line each, joined by newlines.
EXPORTA(quorel_forma) int quorel_forma(int numero) {
    if (numero < 1 || numero > kTope) return Pon("");
    std::string texto;
    for (const std::string& linea : FormaDeCalcular(numero, Todos[numero], Numeros))
        texto.append(texto.empty() ? "" : "\n").append(linea);
    return Pon(texto);
}

// The time of the search as the window writes it, with the separator the page gives (UTF-8,
// in the text buffer).
EXPORTA(quorel_tiempo) int quorel_tiempo(double ms, int longitudDelSeparador) {
    const std::string separador(Texto, size_t(std::max(0, longitudDelSeparador)));
    return Pon(FloatToStr(ms, separador));
}

EXPORTA(quorel_entero) int quorel_entero(int valor) { return Pon(IntToStr(valor)); }

EXPORTA(quorel_formulario) int quorel_formulario() { return Pon(Formulario()); }
