// What stands behind the toolkit's controls and forms over the Win32 API, and what the files
// of this implementation share: texts in UTF-16, GDI objects owned by small RAII wrappers, and
// the window's scale. Only platform/win32/ includes it.
//
// The model is the scratch program of the Win32 samples: a window class, one window procedure
// that hands each message to a member function, a message loop, nothing hidden. Every size is
// the form's, in logical pixels, times the window's DPI / 96 (Escala), computed when the
// window is laid out and again when it moves to a monitor of another DPI.
#pragma once

// The form description first: windows.h has macros of the same names as its charsets
// (DEFAULT_CHARSET, SYMBOL_CHARSET), of the same values.
#include "Toolkit.h"
// clang-format off
#include <windows.h>
#include <commctrl.h>  // after windows.h, which it needs
// clang-format on

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace native {

// ---- Texts: UTF-8 here, UTF-16 for Windows
std::wstring Ancho(std::string_view utf8);
std::string Utf8(std::wstring_view ancho);
std::string TextoDe(HWND h);
void PonTexto(HWND h, const std::string& texto);

// ---- GDI objects and device contexts, each released by its owner
struct BorraObjeto {
    void operator()(HGDIOBJ o) const { DeleteObject(o); }
};
template <class H>
using Gdi = std::unique_ptr<std::remove_pointer_t<H>, BorraObjeto>;
using Fuente = Gdi<HFONT>;
using Pincel = Gdi<HBRUSH>;
using Mapa = Gdi<HBITMAP>;

// An object selected into a DC for as long as this lives.
class Seleccion {
public:
    Seleccion(HDC dc, HGDIOBJ o) : dc_(dc), antes_(SelectObject(dc, o)) {}
    ~Seleccion() { SelectObject(dc_, antes_); }
    Seleccion(const Seleccion&) = delete;
    Seleccion& operator=(const Seleccion&) = delete;

private:
    HDC dc_;
    HGDIOBJ antes_;
};

// BeginPaint .. EndPaint.
class Pintura {
public:
    explicit Pintura(HWND h) : h_(h), dc_(BeginPaint(h, &ps_)) {}
    ~Pintura() { EndPaint(h_, &ps_); }
    Pintura(const Pintura&) = delete;
    Pintura& operator=(const Pintura&) = delete;
    HDC Dc() const { return dc_; }
    const RECT& Zona() const { return ps_.rcPaint; }

private:
    HWND h_;
    PAINTSTRUCT ps_;
    HDC dc_;
};

// A DC to draw off the screen, like `como`.
class DcEnMemoria {
public:
    explicit DcEnMemoria(HDC como) : dc_(CreateCompatibleDC(como)) {}
    ~DcEnMemoria() { DeleteDC(dc_); }
    DcEnMemoria(const DcEnMemoria&) = delete;
    DcEnMemoria& operator=(const DcEnMemoria&) = delete;
    HDC Dc() const { return dc_; }

private:
    HDC dc_;
};

// GetDC .. ReleaseDC.
class DcDeVentana {
public:
    explicit DcDeVentana(HWND h) : h_(h), dc_(GetDC(h)) {}
    ~DcDeVentana() { ReleaseDC(h_, dc_); }
    DcDeVentana(const DcDeVentana&) = delete;
    DcDeVentana& operator=(const DcDeVentana&) = delete;
    HDC Dc() const { return dc_; }

private:
    HWND h_;
    HDC dc_;
};

inline COLORREF Color(TColor c) { return RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

// ---- The window's scale: the one place where logical pixels become the screen's
struct Escala {
    UINT dpi = USER_DEFAULT_SCREEN_DPI;
    int operator()(int logico) const { return MulDiv(logico, int(dpi), USER_DEFAULT_SCREEN_DPI); }
    double Factor() const { return double(dpi) / USER_DEFAULT_SCREEN_DPI; }
    // A box's edges each on its nearest device pixel, so that boxes side by side stay so.
    RECT Rect(const TBox& b) const {
        return {(*this)(b.Left), (*this)(b.Top), (*this)(b.Left + b.Width),
                (*this)(b.Top + b.Height)};
    }
};

// ---- Fonts (Fonts.cpp)
// The form's font at the window's scale: its own family where installed ("MS Sans Serif",
// "Wingdings" on Windows and in a prefix with wine's fonts), the first installed of the
// sans-serif families the window on Linux uses otherwise.
Fuente CreaFuente(const TFont& font, const Escala& escala);

// ---- What stands behind a control and a form
// Ids: the form's controls have kPrimerId, kPrimerId + 1, ... in the order they are placed; a
// spin edit's arrows have its id plus kIdFlechas. The tests find the controls by them.
constexpr int kPrimerId = 100;
constexpr int kIdFlechas = 1000;

}  // namespace native

struct TNativeControl {
    HWND hwnd = nullptr;                     // a child of the form's window, which destroys it
    HWND flechas = nullptr;                  // a spin edit's up-down control
    TBox caja;                               // where the form puts it, in logical pixels
    const native::Escala* escala = nullptr;  // its form's
    TFont font;
    native::Fuente fuente;  // `font` at the window's scale
    // What the control does with its notifications (WM_COMMAND's code) and its arrows.
    std::function<void(UINT codigo)> orden;
    std::function<void(int pasos)> flecha;
    std::function<void()> recoloca;  // after the scale changed: a label measures its text again
    std::shared_ptr<void> propio;    // what the control's own message handling keeps
};

struct TNativeForm {
    HWND window = nullptr;
    TFont font;  // the form's, for every control that has none of its own
    TColor color = clBtnFace;
    native::Pincel fondo;
    native::Escala escala;
    std::vector<TControl*> controles;  // in the order placed
    int siguienteId = native::kPrimerId;
    int ancho = 0, alto = 0;  // the client area, in logical pixels
    HWND foco = nullptr;      // the control with the focus, while the window is not in front

    // The window procedure's members, one a message it handles.
    LRESULT Mensaje(UINT m, WPARAM w, LPARAM l);
    LRESULT Orden(WPARAM w, LPARAM l);
    LRESULT Aviso(const NMHDR& aviso);
    LRESULT ColorDeEtiqueta(HDC dc, HWND etiqueta);
    bool Activacion(bool activa);
    LRESULT FondoBorrado(HDC dc);
    LRESULT CambioDeDpi(UINT dpi, const RECT& sugerido);
    LRESULT TamanoMinMax(MINMAXINFO& limites);

    // The control's place and font at the window's scale; Disponer does it for all of them, and
    // gives the window its size, when the scale is set or changes.
    void Coloca(TControl& control);
    void Disponer();
    SIZE TamanoDeVentana() const;  // the window with its frame, for the client area at scale
};

namespace native {

inline HWND VentanaDe(TForm* form) { return form->Native().window; }

// A child window of the form for a control: its class, styles and the control it stands for
// (kept in GWLP_USERDATA, where the form's window procedure finds it).
HWND CreaHija(TForm* owner, const wchar_t* clase, DWORD estilo, DWORD extendido = 0);
std::unique_ptr<TNativeControl> Envuelve(HWND hwnd);
TNativeControl* ControlDe(HWND hwnd);

// The two window classes of ours (the form's and the grid's), registered once.
const wchar_t* ClaseDelFormulario();
const wchar_t* ClaseDeLaRejilla();

// A standard control's messages through a member of its own first: SetWindowSubclass with
// the control's object as the subclass's data.
template <class T, LRESULT (T::*miembro)(HWND, UINT, WPARAM, LPARAM)>
LRESULT CALLBACK Subclase(HWND h, UINT m, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR datos) {
    return (reinterpret_cast<T*>(datos)->*miembro)(h, m, w, l);
}

}  // namespace native
