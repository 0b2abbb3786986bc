// The string grid's window: a window class of ours that hands its clicks and keys to the grid
// and fills what the grid's painting lists (GridView.h), in the screen's own pixels, drawn
// off the screen first so that a repaint never flickers.
#include <windowsx.h>

#include <map>

#include "Native.h"

using namespace native;

namespace {

class Rejilla {
public:
    Rejilla(HWND h, TStringGrid* grid) : h_(h), grid_(grid) {}

    LRESULT Mensaje(UINT m, WPARAM w, LPARAM l) {
        switch (m) {
            case WM_PAINT: return Pinta();
            case WM_ERASEBKGND: return TRUE;  // the painting covers every pixel
            case WM_LBUTTONDOWN: return Click(GET_X_LPARAM(l), GET_Y_LPARAM(l));
            case WM_KEYDOWN: return Tecla(w);
            case WM_CHAR:  // what is typed goes to the grid's type-ahead
                grid_->KeyTyped(char32_t(w), uint32_t(GetMessageTime()));
                return 0;
            // The arrows select, not the dialog, and the digits typed come here; so do Enter and
            // Escape, which end the number typed.
            case WM_GETDLGCODE: return CodigoDeDialogo(reinterpret_cast<const MSG*>(l));
            case WM_SETFONT: return 0;  // the form's Coloca gives the cells' font, kept here
            case WM_GETFONT: return reinterpret_cast<LRESULT>(grid_->Native().fuente.get());
            case WM_SETFOCUS:
            case WM_KILLFOCUS: grid_->FocusChanged(); return 0;
        }
        return DefWindowProcW(h_, m, w, l);
    }

private:
    double Factor() const { return grid_->Native().escala->Factor(); }

    LRESULT Pinta() {
        Pintura pintura(h_);
        RECT cliente;
        GetClientRect(h_, &cliente);
        const DcEnMemoria memoria(pintura.Dc());
        const HDC dc = memoria.Dc();
        const Mapa mapa(CreateCompatibleBitmap(pintura.Dc(), cliente.right, cliente.bottom));
        {
            Seleccion en(dc, mapa.get());
            const TGridPainting p = grid_->Paint(Factor(), GetFocus() == h_);
            for (const TFill& f : p.Fills) {
                const RECT r{f.Left, f.Top, f.Left + f.Width, f.Top + f.Height};
                FillRect(dc, &r, Pincel_(f.Color));
            }
            Seleccion fuente(dc, grid_->Native().fuente.get());
            SetBkMode(dc, TRANSPARENT);
            const Escala& e = *grid_->Native().escala;
            for (const TCellText& t : p.Texts) {
                RECT r = e.Rect(t.Box);
                const std::wstring texto = Ancho(t.Text);
                SetTextColor(dc, Color(t.Color));
                DrawTextW(dc, texto.c_str(), int(texto.size()), &r,
                          DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
            }
            const RECT& z = pintura.Zona();
            BitBlt(pintura.Dc(), z.left, z.top, z.right - z.left, z.bottom - z.top, dc, z.left,
                   z.top, SRCCOPY);
        }
        return 0;
    }

    HBRUSH Pincel_(TColor c) {
        Pincel& p = pinceles_[c];
        if (!p) p.reset(CreateSolidBrush(Color(c)));
        return p.get();
    }

    LRESULT Click(int x, int y) {
        SetFocus(h_);
        grid_->MouseDown(x / Factor(), y / Factor());
        return 0;
    }

    LRESULT Tecla(WPARAM tecla) {
        TGridKey key;
        switch (tecla) {
            case VK_LEFT: key = TGridKey::Left; break;
            case VK_RIGHT: key = TGridKey::Right; break;
            case VK_UP: key = TGridKey::Up; break;
            case VK_DOWN: key = TGridKey::Down; break;
            case VK_HOME: key = TGridKey::Home; break;
            case VK_END: key = TGridKey::End; break;
            case VK_PRIOR: key = TGridKey::PageUp; break;
            case VK_NEXT: key = TGridKey::PageDown; break;
            default:
                // A key that types nothing ends the number typed; a modifier alone does not.
                if (MapVirtualKeyW(UINT(tecla), MAPVK_VK_TO_CHAR) == 0 && !Modificador(tecla))
                    grid_->OtherKey();
                return DefWindowProcW(h_, WM_KEYDOWN, tecla, 0);
        }
        grid_->KeyDown(key, GetKeyState(VK_CONTROL) < 0);
        return 0;
    }

    static LRESULT CodigoDeDialogo(const MSG* msg) {
        const bool propia = msg && msg->message == WM_KEYDOWN &&
                            (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE);
        return DLGC_WANTARROWS | DLGC_WANTCHARS | (propia ? DLGC_WANTMESSAGE : 0);
    }

    static bool Modificador(WPARAM tecla) {
        switch (tecla) {
            case VK_SHIFT:
            case VK_CONTROL:
            case VK_MENU:
            case VK_LSHIFT:
            case VK_RSHIFT:
            case VK_LCONTROL:
            case VK_RCONTROL:
            case VK_LMENU:
            case VK_RMENU:
            case VK_LWIN:
            case VK_RWIN:
            case VK_CAPITAL:
            case VK_NUMLOCK: return true;
            default: return false;
        }
    }

    HWND h_;
    TStringGrid* grid_;
    std::map<TColor, Pincel> pinceles_;  // the few colours a grid paints with
};

LRESULT CALLBACK Procedimiento(HWND h, UINT m, WPARAM w, LPARAM l) {
    auto* r = reinterpret_cast<Rejilla*>(GetWindowLongPtrW(h, 0));
    return r ? r->Mensaje(m, w, l) : DefWindowProcW(h, m, w, l);
}

}  // namespace

namespace native {

const wchar_t* ClaseDeLaRejilla() {
    static const wchar_t* const clase = [] {
        WNDCLASSEXW c{};
        c.cbSize = sizeof c;
        c.style = CS_HREDRAW | CS_VREDRAW;  // whole again when its size changes with the scale
        c.lpfnWndProc = Procedimiento;
        c.cbWndExtra = sizeof(Rejilla*);
        c.hInstance = GetModuleHandleW(nullptr);
        c.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        c.lpszClassName = L"QuorelRejilla";
        RegisterClassExW(&c);
        return c.lpszClassName;
    }();
    return clase;
}

}  // namespace native

TStringGrid::TStringGrid(TForm* Owner)
    : TControl(Envuelve(CreaHija(Owner, ClaseDeLaRejilla(), 0))), Cells(this) {
    TNativeControl& c = *native_;
    auto rejilla = std::make_shared<Rejilla>(c.hwnd, this);
    SetWindowLongPtrW(c.hwnd, 0, reinterpret_cast<LONG_PTR>(rejilla.get()));
    c.propio = std::move(rejilla);
}

// The box, in the screen's pixels, with a pixel more on each side for its rounded edges.
void TStringGrid::Repaint(const TBox& box) {
    const TNativeControl& c = *native_;
    if (c.escala == nullptr) return;  // not placed yet: it is painted whole when shown
    RECT r = c.escala->Rect(box);
    InflateRect(&r, 1, 1);
    InvalidateRect(c.hwnd, &r, FALSE);
}
