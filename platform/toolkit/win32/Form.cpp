// The form over the Win32 API: one top-level window with a dialog's frame (a title bar with
// the close button alone, no resizing), its controls its children. The window procedure hands
// each message it handles to a member of TNativeForm.
#include "Layout.h"
#include "Native.h"

using namespace native;

namespace {

constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

TNativeForm* formOf(HWND h) {
    return reinterpret_cast<TNativeForm*>(GetWindowLongPtrW(h, GWLP_USERDATA));
}

LRESULT CALLBACK procedure(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_NCCREATE) {
        auto* f =
            static_cast<TNativeForm*>(reinterpret_cast<const CREATESTRUCTW*>(l)->lpCreateParams);
        f->window = h;
        SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(f));
    }
    TNativeForm* f = formOf(h);
    return f ? f->Message(m, w, l) : DefWindowProcW(h, m, w, l);
}

}  // namespace

namespace native {

const wchar_t* formClass() {
    static const wchar_t* const name = [] {
        const HINSTANCE program = GetModuleHandleW(nullptr);
        WNDCLASSEXW c{};
        c.cbSize = sizeof c;
        c.lpfnWndProc = procedure;
        c.hInstance = program;
        c.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        // The program's icon (its resource 1), at the sizes the system asks for.
        c.hIcon = static_cast<HICON>(LoadImageW(program, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                GetSystemMetrics(SM_CXICON),
                                                GetSystemMetrics(SM_CYICON), 0));
        c.hIconSm = static_cast<HICON>(LoadImageW(program, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                  GetSystemMetrics(SM_CXSMICON),
                                                  GetSystemMetrics(SM_CYSMICON), 0));
        c.lpszClassName = L"QuorelFormulario";
        RegisterClassExW(&c);
        return c.lpszClassName;
    }();
    return name;
}

}  // namespace native

// ---- The window procedure's members

LRESULT TNativeForm::Message(UINT m, WPARAM w, LPARAM l) {
    switch (m) {
        case WM_COMMAND: return Command(w, l);
        case WM_NOTIFY: return Notify(*reinterpret_cast<const NMHDR*>(l));
        case WM_CTLCOLORSTATIC:
            return LabelColor(reinterpret_cast<HDC>(w), reinterpret_cast<HWND>(l));
        case WM_ACTIVATE:
            if (Activate(LOWORD(w) != WA_INACTIVE)) return 0;
            break;
        case WM_ERASEBKGND: return EraseBackground(reinterpret_cast<HDC>(w));
        case WM_DPICHANGED: return DpiChanged(HIWORD(w), *reinterpret_cast<const RECT*>(l));
        case WM_GETMINMAXINFO: return MinMaxInfo(*reinterpret_cast<MINMAXINFO*>(l));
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
LRESULT TNativeForm::Command(WPARAM w, LPARAM l) {
    if (l == 0) return 0;  // a menu's or an accelerator's, or Enter with no button in front
    if (TNativeControl* c = TNativeControl::Of(reinterpret_cast<HWND>(l))) c->Command(HIWORD(w));
    return 0;
}

// A spin edit's arrows: the spin edit steps itself, and the up-down control keeps no value.
LRESULT TNativeForm::Notify(const NMHDR& notice) {
    if (notice.code != UDN_DELTAPOS) return 0;
    if (TNativeControl* c = TNativeControl::Of(notice.hwndFrom))
        c->Arrow(reinterpret_cast<const NMUPDOWN&>(notice).iDelta);
    return TRUE;
}

// Labels on the form's face, in their font's colour.
LRESULT TNativeForm::LabelColor(HDC dc, HWND label) {
    const TNativeControl* c = TNativeControl::Of(label);
    SetBkColor(dc, colorRef(color));
    SetTextColor(dc, colorRef(c ? c->font.Color : font.Color));
    return reinterpret_cast<LRESULT>(background.get());
}

// The control that had the focus gets it back when the window is in front again, as in a
// dialog box, unless the click that brought it there gave it to another; true when a control
// of the form has it.
bool TNativeForm::Activate(bool active) {
    const HWND f = GetFocus();
    const bool ours = f && IsChild(window, f);
    if (!active) {
        if (ours) focus = f;
        return false;
    }
    if (ours) return true;
    if (focus == nullptr) return false;
    SetFocus(focus);
    return true;
}

LRESULT TNativeForm::EraseBackground(HDC dc) {
    RECT r;
    GetClientRect(window, &r);
    FillRect(dc, &r, background.get());
    return TRUE;
}

// On a monitor of another DPI, everything again at its scale, where Windows suggests.
LRESULT TNativeForm::DpiChanged(UINT dpi, const RECT& suggested) {
    scale.dpi = dpi;
    Layout();
    const SIZE s = WindowSize();
    SetWindowPos(window, nullptr, suggested.left, suggested.top, s.cx, s.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

// The window keeps its size on a screen smaller than it: the system would shrink it.
LRESULT TNativeForm::MinMaxInfo(MINMAXINFO& limits) {
    const SIZE s = WindowSize();
    limits.ptMinTrackSize = {s.cx, s.cy};
    limits.ptMaxTrackSize = {s.cx, s.cy};
    return 0;
}

// ---- Layout

SIZE TNativeForm::WindowSize() const {
    RECT r{0, 0, scale(width), scale(height)};
    AdjustWindowRectExForDpi(&r, kStyle, FALSE, kExStyle, scale.dpi);
    return {r.right - r.left, r.bottom - r.top};
}

void TNativeForm::Layout() {
    for (TControl* c : controls) c->Native().Rescale();
    const SIZE s = WindowSize();
    SetWindowPos(window, nullptr, 0, 0, s.cx, s.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(window, nullptr, TRUE);
}

// ---- TForm

TForm::TForm(const TFormDesc& desc) : native_(std::make_unique<TNativeForm>()) {
    TNativeForm& f = *native_;
    f.font = desc.Font;
    f.color = desc.Color;
    f.background.reset(CreateSolidBrush(colorRef(desc.Color)));
    f.width = desc.ClientWidth;
    f.height = desc.ClientHeight;
    // Made hidden on the main monitor, whose DPI it takes; Show places it.
    f.window = CreateWindowExW(kExStyle, formClass(), widen(desc.Caption).c_str(), kStyle, 0, 0, 0,
                               0, nullptr, nullptr, GetModuleHandleW(nullptr), &f);
    f.scale.dpi = GetDpiForWindow(f.window);
}

TForm::~TForm() {
    // The window first, taking the controls' windows with it; then what they owned.
    if (native_->window) DestroyWindow(native_->window);
    controls_.clear();
    native_.reset();
}

std::string TForm::Caption() const { return textOf(native_->window); }

void TForm::Place(TControl& control, const TControlDesc& desc) {
    TNativeControl& c = control.Native();
    c.font = desc.Font ? *desc.Font : native_->font;
    c.box = {desc.Left, desc.Top, desc.Width, desc.Height};
    c.scale = &native_->scale;
    c.SetId(native_->nextId++);
    native_->controls.push_back(&control);
    c.Rescale();
    if (desc.TabOrder >= 0) tabStops_.emplace_back(desc.TabOrder, &control);
    control.Apply(desc, c.font);
}

// The dialog manager tabs through the children in their z-order: it is set to the tab order,
// and the first tab stop has the focus when the window first comes to the front.
void TForm::ChainTabStops(const std::vector<TControl*>& stops) {
    HWND before = HWND_TOP;
    for (const TControl* control : stops) {
        const HWND h = control->Native().hwnd;
        SetWindowLongPtrW(h, GWL_STYLE, GetWindowLongPtrW(h, GWL_STYLE) | WS_TABSTOP);
        SetWindowPos(h, before, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        before = h;
    }
    if (!stops.empty()) native_->focus = stops.front()->Native().hwnd;
}

// Centred in the work area of the main monitor, but never with its title bar off it.
void TForm::Show() {
    TNativeForm& f = *native_;
    f.scale.dpi = GetDpiForWindow(f.window);
    f.Layout();
    const SIZE s = f.WindowSize();
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(f.window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& a = monitor.rcWork;
    const TBox area{a.left, a.top, a.right - a.left, a.bottom - a.top};
    const TPoint at = CentredIn(area, s.cx, s.cy);
    SetWindowPos(f.window, nullptr, at.X, at.Y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(f.window, SW_SHOW);
    SetForegroundWindow(f.window);
}
