// The form over the Win32 API: one top-level window with a dialog's frame (a title bar with
// the close button alone, no resizing), its controls its children. The window procedure hands
// each message it handles to a member of TNativeForm.

#include <algorithm>

#include "Native.h"

using namespace native;

namespace {

constexpr DWORD kEstilo = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExtendido = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

TNativeForm* FormularioDe(HWND h) {
    return reinterpret_cast<TNativeForm*>(GetWindowLongPtrW(h, GWLP_USERDATA));
}

LRESULT CALLBACK Procedimiento(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_NCCREATE) {
        auto* f =
            static_cast<TNativeForm*>(reinterpret_cast<const CREATESTRUCTW*>(l)->lpCreateParams);
        f->window = h;
        SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(f));
    }
    TNativeForm* f = FormularioDe(h);
    return f ? f->Mensaje(m, w, l) : DefWindowProcW(h, m, w, l);
}

}  // namespace

namespace native {

const wchar_t* ClaseDelFormulario() {
    static const wchar_t* const clase = [] {
        const HINSTANCE programa = GetModuleHandleW(nullptr);
        WNDCLASSEXW c{};
        c.cbSize = sizeof c;
        c.lpfnWndProc = Procedimiento;
        c.hInstance = programa;
        c.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        // The program's icon (its resource 1), at the sizes the system asks for.
        c.hIcon = static_cast<HICON>(LoadImageW(programa, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                GetSystemMetrics(SM_CXICON),
                                                GetSystemMetrics(SM_CYICON), 0));
        c.hIconSm = static_cast<HICON>(LoadImageW(programa, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                  GetSystemMetrics(SM_CXSMICON),
                                                  GetSystemMetrics(SM_CYSMICON), 0));
        c.lpszClassName = L"QuorelFormulario";
        RegisterClassExW(&c);
        return c.lpszClassName;
    }();
    return clase;
}

}  // namespace native

// ---- The window procedure's members

LRESULT TNativeForm::Mensaje(UINT m, WPARAM w, LPARAM l) {
    switch (m) {
        case WM_COMMAND: return Orden(w, l);
        case WM_NOTIFY: return Aviso(*reinterpret_cast<const NMHDR*>(l));
        case WM_CTLCOLORSTATIC:
            return ColorDeEtiqueta(reinterpret_cast<HDC>(w), reinterpret_cast<HWND>(l));
        case WM_ACTIVATE:
            if (Activacion(LOWORD(w) != WA_INACTIVE)) return 0;
            break;
        case WM_ERASEBKGND: return FondoBorrado(reinterpret_cast<HDC>(w));
        case WM_DPICHANGED: return CambioDeDpi(HIWORD(w), *reinterpret_cast<const RECT*>(l));
        case WM_GETMINMAXINFO: return TamanoMinMax(*reinterpret_cast<MINMAXINFO*>(l));
        case WM_CLOSE: DestroyWindow(window); return 0;
        case WM_DESTROY:
            if (Application->MainForm() && Application->MainForm()->Native().window == window)
                PostQuitMessage(0);
            window = nullptr;
            return 0;
    }
    return DefWindowProcW(window, m, w, l);
}

// A button pressed, a field left: to the control that sent it.
LRESULT TNativeForm::Orden(WPARAM w, LPARAM l) {
    if (l == 0) return 0;  // a menu's or an accelerator's, or Enter with no button in front
    TNativeControl* c = ControlDe(reinterpret_cast<HWND>(l));
    if (c && c->orden) c->orden(HIWORD(w));
    return 0;
}

// A spin edit's arrows: the spin edit steps itself, and the up-down control keeps no value.
LRESULT TNativeForm::Aviso(const NMHDR& aviso) {
    if (aviso.code != UDN_DELTAPOS) return 0;
    TNativeControl* c = ControlDe(aviso.hwndFrom);
    if (c && c->flecha) c->flecha(reinterpret_cast<const NMUPDOWN&>(aviso).iDelta);
    return TRUE;
}

// Labels on the form's face, in their font's colour.
LRESULT TNativeForm::ColorDeEtiqueta(HDC dc, HWND etiqueta) {
    const TNativeControl* c = ControlDe(etiqueta);
    SetBkColor(dc, Color(color));
    SetTextColor(dc, Color(c ? c->font.Color : font.Color));
    return reinterpret_cast<LRESULT>(fondo.get());
}

// The control that had the focus gets it back when the window is in front again, as in a
// dialog box, unless the click that brought it there gave it to another; true when a control
// of the form has it.
bool TNativeForm::Activacion(bool activa) {
    const HWND f = GetFocus();
    const bool nuestro = f && IsChild(window, f);
    if (!activa) {
        if (nuestro) foco = f;
        return false;
    }
    if (nuestro) return true;
    if (foco == nullptr) return false;
    SetFocus(foco);
    return true;
}

LRESULT TNativeForm::FondoBorrado(HDC dc) {
    RECT r;
    GetClientRect(window, &r);
    FillRect(dc, &r, fondo.get());
    return TRUE;
}

// On a monitor of another DPI, everything again at its scale, where Windows suggests.
LRESULT TNativeForm::CambioDeDpi(UINT dpi, const RECT& sugerido) {
    escala.dpi = dpi;
    Disponer();
    const SIZE s = TamanoDeVentana();
    SetWindowPos(window, nullptr, sugerido.left, sugerido.top, s.cx, s.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

// The window keeps its size on a screen smaller than it: the system would shrink it.
LRESULT TNativeForm::TamanoMinMax(MINMAXINFO& limites) {
    const SIZE s = TamanoDeVentana();
    limites.ptMinTrackSize = {s.cx, s.cy};
    limites.ptMaxTrackSize = {s.cx, s.cy};
    return 0;
}

// ---- Layout

SIZE TNativeForm::TamanoDeVentana() const {
    RECT r{0, 0, escala(ancho), escala(alto)};
    AdjustWindowRectExForDpi(&r, kEstilo, FALSE, kExtendido, escala.dpi);
    return {r.right - r.left, r.bottom - r.top};
}

void TNativeForm::Coloca(TControl& control) {
    TNativeControl& c = control.Native();
    c.fuente = CreaFuente(c.font, escala);
    SendMessageW(c.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(c.fuente.get()), TRUE);
    RECT r = escala.Rect(c.caja);
    if (c.flechas) {
        // The arrows at the right of the field, as wide as a scroll bar at this scale.
        const int flechas = GetSystemMetricsForDpi(SM_CXVSCROLL, escala.dpi);
        SetWindowPos(c.flechas, nullptr, r.right - flechas, r.top, flechas, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        r.right -= flechas;
    }
    SetWindowPos(c.hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (c.recoloca) c.recoloca();
}

void TNativeForm::Disponer() {
    for (TControl* c : controles) Coloca(*c);
    const SIZE s = TamanoDeVentana();
    SetWindowPos(window, nullptr, 0, 0, s.cx, s.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(window, nullptr, TRUE);
}

// ---- TForm

TForm::TForm(const TFormDesc& desc) : native_(std::make_unique<TNativeForm>()) {
    TNativeForm& f = *native_;
    f.font = desc.Font;
    f.color = desc.Color;
    f.fondo.reset(CreateSolidBrush(Color(desc.Color)));
    f.ancho = desc.ClientWidth;
    f.alto = desc.ClientHeight;
    // Made hidden on the main monitor, whose DPI it takes; Show places it.
    f.window =
        CreateWindowExW(kExtendido, ClaseDelFormulario(), Ancho(desc.Caption).c_str(), kEstilo, 0,
                        0, 0, 0, nullptr, nullptr, GetModuleHandleW(nullptr), &f);
    f.escala.dpi = GetDpiForWindow(f.window);
}

TForm::~TForm() {
    // The window first, taking the controls' windows with it; then what they owned.
    if (native_->window) DestroyWindow(native_->window);
    controls_.clear();
    native_.reset();
}

std::string TForm::Caption() const { return TextoDe(native_->window); }

void TForm::Place(TControl& control, const TControlDesc& desc) {
    TNativeControl& c = control.Native();
    c.font = desc.Font ? *desc.Font : native_->font;
    c.caja = {desc.Left, desc.Top, desc.Width, desc.Height};
    c.escala = &native_->escala;
    const int id = native_->siguienteId++;
    SetWindowLongPtrW(c.hwnd, GWLP_ID, id);
    if (c.flechas) SetWindowLongPtrW(c.flechas, GWLP_ID, id + kIdFlechas);
    native_->controles.push_back(&control);
    native_->Coloca(control);
    if (desc.TabOrder >= 0) tabStops_.emplace_back(desc.TabOrder, &control);
    control.Apply(desc, c.font);
}

// The dialog manager tabs through the children in their z-order: it is set to the tab order.
void TForm::FinishTabOrder() {
    std::stable_sort(tabStops_.begin(), tabStops_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    HWND antes = HWND_TOP;
    for (const auto& [orden, control] : tabStops_) {
        const HWND h = control->Native().hwnd;
        SetWindowLongPtrW(h, GWL_STYLE, GetWindowLongPtrW(h, GWL_STYLE) | WS_TABSTOP);
        SetWindowPos(h, antes, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        antes = h;
    }
    if (!tabStops_.empty()) native_->foco = tabStops_.front().second->Native().hwnd;
}

// Centred in the work area of the main monitor, but never with its title bar off it.
void TForm::Show() {
    TNativeForm& f = *native_;
    f.escala.dpi = GetDpiForWindow(f.window);
    f.Disponer();
    const SIZE s = f.TamanoDeVentana();
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(f.window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& area = monitor.rcWork;
    const int x = std::max(area.left, (area.left + area.right - s.cx) / 2);
    const int y = std::max(area.top, (area.top + area.bottom - s.cy) / 2);
    SetWindowPos(f.window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(f.window, SW_SHOW);
    SetForegroundWindow(f.window);
}
