// The string grid's window: a window class of ours that hands its clicks and keys to the grid
// and fills what the grid's painting lists (GridView.h), in the screen's own pixels, drawn
// off the screen first so that a repaint never flickers.
#include <windowsx.h>

#include <map>

#include "Native.h"

using namespace native;

namespace {

class NativeGrid : public TNativeControl {
public:
    NativeGrid(TForm* owner, TStringGrid* grid)
        : TNativeControl(owner, gridClass(), 0), grid_(grid) {
        SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(this));
    }

    static LRESULT CALLBACK Procedure(HWND h, UINT m, WPARAM w, LPARAM l) {
        auto* g = reinterpret_cast<NativeGrid*>(GetWindowLongPtrW(h, 0));
        return g ? g->Message(m, w, l) : DefWindowProcW(h, m, w, l);
    }

private:
    LRESULT Message(UINT m, WPARAM w, LPARAM l) {
        switch (m) {
            case WM_PAINT: return Paint();
            case WM_ERASEBKGND: return TRUE;  // the painting covers every pixel
            case WM_LBUTTONDOWN: return Click(GET_X_LPARAM(l), GET_Y_LPARAM(l));
            case WM_KEYDOWN: return Key(w);
            case WM_CHAR:  // what is typed goes to the grid's type-ahead
                grid_->KeyTyped(char32_t(w), uint32_t(GetMessageTime()));
                return 0;
            // The arrows select, not the dialog, and the digits typed come here; so do Enter and
            // Escape, which end the number typed.
            case WM_GETDLGCODE: return DialogCode(reinterpret_cast<const MSG*>(l));
            case WM_SETFONT: return 0;  // the form gives the cells' font, kept here
            case WM_GETFONT: return reinterpret_cast<LRESULT>(hfont.get());
            case WM_SETFOCUS:
            case WM_KILLFOCUS: grid_->FocusChanged(); return 0;
            case WM_NCDESTROY: SetWindowLongPtrW(hwnd, 0, 0); break;
        }
        return DefWindowProcW(hwnd, m, w, l);
    }

    LRESULT Paint() {
        PaintDc screen(hwnd);
        RECT client;
        GetClientRect(hwnd, &client);
        const MemoryDc memory(screen.Dc());
        const HDC dc = memory.Dc();
        const Bitmap bitmap(CreateCompatibleBitmap(screen.Dc(), client.right, client.bottom));
        {
            Selection into(dc, bitmap.get());
            const TGridPainting p = grid_->Paint(scale->Factor(), GetFocus() == hwnd);
            for (const TFill& f : p.Fills) {
                const RECT r{f.Left, f.Top, f.Left + f.Width, f.Top + f.Height};
                FillRect(dc, &r, BrushOf(f.Color));
            }
            Selection cellFont(dc, hfont.get());
            SetBkMode(dc, TRANSPARENT);
            for (const TCellText& t : p.Texts) {
                RECT r = scale->Rect(t.Box);
                const std::wstring text = widen(t.Text);
                SetTextColor(dc, colorRef(t.Color));
                DrawTextW(dc, text.c_str(), int(text.size()), &r,
                          DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
            }
            const RECT& a = screen.Area();
            BitBlt(screen.Dc(), a.left, a.top, a.right - a.left, a.bottom - a.top, dc, a.left,
                   a.top, SRCCOPY);
        }
        return 0;
    }

    HBRUSH BrushOf(TColor c) {
        Brush& b = brushes_[c];
        if (!b) b.reset(CreateSolidBrush(colorRef(c)));
        return b.get();
    }

    LRESULT Click(int x, int y) {
        SetFocus(hwnd);
        grid_->MouseDown(x / scale->Factor(), y / scale->Factor());
        return 0;
    }

    LRESULT Key(WPARAM key) {
        TGridKey move;
        switch (key) {
            case VK_LEFT: move = TGridKey::Left; break;
            case VK_RIGHT: move = TGridKey::Right; break;
            case VK_UP: move = TGridKey::Up; break;
            case VK_DOWN: move = TGridKey::Down; break;
            case VK_HOME: move = TGridKey::Home; break;
            case VK_END: move = TGridKey::End; break;
            case VK_PRIOR: move = TGridKey::PageUp; break;
            case VK_NEXT: move = TGridKey::PageDown; break;
            default:
                // A key that types nothing ends the number typed; a modifier alone does not.
                if (MapVirtualKeyW(UINT(key), MAPVK_VK_TO_CHAR) == 0 && !Modifier(key))
                    grid_->OtherKey();
                return DefWindowProcW(hwnd, WM_KEYDOWN, key, 0);
        }
        grid_->KeyDown(move, GetKeyState(VK_CONTROL) < 0);
        return 0;
    }

    static LRESULT DialogCode(const MSG* msg) {
        const bool ours = msg && msg->message == WM_KEYDOWN &&
                          (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE);
        return DLGC_WANTARROWS | DLGC_WANTCHARS | (ours ? DLGC_WANTMESSAGE : 0);
    }

    static bool Modifier(WPARAM key) {
        switch (key) {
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

    TStringGrid* grid_;
    std::map<TColor, Brush> brushes_;  // the few colours a grid paints with
};

}  // namespace

namespace native {

const wchar_t* gridClass() {
    static const wchar_t* const name = [] {
        WNDCLASSEXW c{};
        c.cbSize = sizeof c;
        c.style = CS_HREDRAW | CS_VREDRAW;  // whole again when its size changes with the scale
        c.lpfnWndProc = NativeGrid::Procedure;
        c.cbWndExtra = sizeof(NativeGrid*);
        c.hInstance = GetModuleHandleW(nullptr);
        c.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        c.lpszClassName = L"QuorelRejilla";
        RegisterClassExW(&c);
        return c.lpszClassName;
    }();
    return name;
}

}  // namespace native

TStringGrid::TStringGrid(TForm* Owner)
    : TControl(std::make_unique<NativeGrid>(Owner, this)), Cells(this) {}

// The box, in the screen's pixels, with a pixel more on each side for its rounded edges.
void TStringGrid::Repaint(const TBox& box) {
    const TNativeControl& c = *native_;
    if (c.scale == nullptr) return;  // not placed yet: it is painted whole when shown
    RECT r = c.scale->Rect(box);
    InflateRect(&r, 1, 1);
    InvalidateRect(c.hwnd, &r, FALSE);
}
