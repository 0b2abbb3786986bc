// Quorel's window under wine, opened and driven as a user drives it, with the form
// description to find its controls by: shared by the wine tests and the screenshot.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Formulario.h"
#include "Wine.h"

namespace wine {

// The screen's DPI in the prefix for this run: QUOREL_DPI, 96 unless given.
int Dpi();
// A length of the form in the screen's pixels, rounded to the nearest as the program rounds
// it (MulDiv).
int E(int v);

// The control of the form description called `nombre`, and the id the program gives its
// window: the description's first control has kPrimerId, the next one more, and so on; a spin
// edit's arrows have its id plus kIdFlechas.
constexpr int kPrimerId = 100;
constexpr int kIdFlechas = 1000;
const TControlDesc& Desc(const std::string& nombre);
int IdDe(const std::string& nombre);

using Lineas = std::vector<std::string>;

class VentanaWine {
public:
    // Starts `programa` (a Windows path or one of this machine's) under wine and waits for its
    // window: alone on the X server, where its X window is the client area, or in a wine
    // desktop of `escritorio` ("800x600"), which draws its title bar.
    explicit VentanaWine(const std::string& programa, const std::string& escritorio = "");
    ~VentanaWine();
    VentanaWine(const VentanaWine&) = delete;
    VentanaWine& operator=(const VentanaWine&) = delete;

    bool Abierta() const { return abierta_; }
    std::string Salida() const { return programa_->Salida(); }
    // Closes it as a user does (Alt+F4 with it in front); true when the program then ended by
    // itself with status 0.
    bool Cierra();

    const Informe& Inicial() const { return inicial_; }  // as the probe saw it when it opened
    VentanaX X() const { return x_; }
    const Control& Ctl(const std::string& nombre) const;   // where it was when it opened
    std::string TextoDe(const std::string& nombre) const;  // its text now
    // Waits until the control's text is `esperado`; what it held at the end otherwise.
    std::string EsperaTexto(const std::string& nombre, const std::string& esperado) const;

    void Click(int x, int y);  // in the client area
    void ClickEn(const std::string& nombre);
    void ClickEnCelda(int n);
    // Types `texto` into field k (1 .. 10) over what it held; what the field then shows.
    std::string Escribe(int campo, const std::string& texto, const std::string& queda);
    bool Entradas(const std::vector<int>& numeros);  // the rest of the fields at 0

    std::set<int> Marcados() const;  // the numbers whose cells show a mark
    std::set<int> EsperaMarcas(const std::set<int>& esperadas) const;
    Lineas LeeMemo();  // as a user copies it out: ctrl+Home, ctrl+shift+End, ctrl+c
    // Picks with `elige`, then reads the memo until it lists `esperadas`; what it listed.
    Lineas EsperaMemo(const Lineas& esperadas, const std::function<void()>& elige);

    // What the screen shows of it: the client area alone, or the whole window with the frame
    // wine draws in a desktop.
    Imagen Captura() const;

private:
    Informe Sonda() const;  // the probe, where the window is

    std::unique_ptr<Proceso> programa_;
    std::string escritorio_;  // the wine desktop's name, if it has one
    bool abierta_ = false;
    VentanaX x_ = 0;
    Informe inicial_;
    int origenX_ = 0, origenY_ = 0;  // the client area's origin in the X window
};

}  // namespace wine
