// What stands behind the toolkit's controls and forms over the Win32 API, and what the files
// of this implementation share: texts in UTF-16, child windows, GDI objects owned by small RAII
// wrappers, and the window's scale. Only platform/toolkit/win32/ includes it.
//
// The model is the scratch program of the Win32 samples: a window class, one window procedure
// that hands each message to a member function, a message loop, nothing hidden. Every size is
// the form's, in logical pixels, times the window's DPI / 96 (Scale), computed when the window
// is laid out and again when it moves to a monitor of another DPI.
#pragma once

// The form description first: windows.h has macros of the same names as its charsets
// (DEFAULT_CHARSET, SYMBOL_CHARSET), of the same values.
#include "Toolkit.h"
// clang-format off
#include <windows.h>
#include <commctrl.h>  // after windows.h, which it needs
// clang-format on

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace native {

// ---- Texts: UTF-8 here, UTF-16 for Windows (Native.cpp)
std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view wide);
std::string textOf(HWND h);
void setText(HWND h, const std::string& text);

// ---- GDI objects and device contexts, each released by its owner
struct DeleteGdiObject {
    void operator()(HGDIOBJ o) const { DeleteObject(o); }
};
template <class H>
using Gdi = std::unique_ptr<std::remove_pointer_t<H>, DeleteGdiObject>;
using Font = Gdi<HFONT>;
using Brush = Gdi<HBRUSH>;
using Bitmap = Gdi<HBITMAP>;

// An object selected into a DC for as long as this lives.
class Selection {
public:
    Selection(HDC dc, HGDIOBJ o) : dc_(dc), before_(SelectObject(dc, o)) {}
    ~Selection() { SelectObject(dc_, before_); }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

private:
    HDC dc_;
    HGDIOBJ before_;
};

// BeginPaint .. EndPaint.
class PaintDc {
public:
    explicit PaintDc(HWND h) : h_(h), dc_(BeginPaint(h, &ps_)) {}
    ~PaintDc() { EndPaint(h_, &ps_); }
    PaintDc(const PaintDc&) = delete;
    PaintDc& operator=(const PaintDc&) = delete;
    HDC Dc() const { return dc_; }
    const RECT& Area() const { return ps_.rcPaint; }

private:
    HWND h_;
    PAINTSTRUCT ps_;
    HDC dc_;
};

// A DC to draw off the screen, like `like`.
class MemoryDc {
public:
    explicit MemoryDc(HDC like) : dc_(CreateCompatibleDC(like)) {}
    ~MemoryDc() { DeleteDC(dc_); }
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;
    HDC Dc() const { return dc_; }

private:
    HDC dc_;
};

// GetDC .. ReleaseDC.
class WindowDc {
public:
    explicit WindowDc(HWND h) : h_(h), dc_(GetDC(h)) {}
    ~WindowDc() { ReleaseDC(h_, dc_); }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HDC Dc() const { return dc_; }

private:
    HWND h_;
    HDC dc_;
};

inline COLORREF colorRef(TColor c) { return RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

// ---- The window's scale: the one place where logical pixels become the screen's
struct Scale {
    UINT dpi = USER_DEFAULT_SCREEN_DPI;
    int operator()(int logical) const { return MulDiv(logical, int(dpi), USER_DEFAULT_SCREEN_DPI); }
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
Font makeFont(const TFont& font, const Scale& scale);

// ---- Ids: the form's controls have kFirstId, kFirstId + 1, ... in the order they are
// placed; a spin edit's arrows have its id plus kArrowsId. The tests find the controls by them.
constexpr int kFirstId = 100;
constexpr int kArrowsId = 1000;

// ---- Our two window classes (the form's and the grid's), registered once
const wchar_t* formClass();
const wchar_t* gridClass();

// A standard control's messages through a member of its own first: SetWindowSubclass with
// the member's object as the subclass's data.
template <class T, LRESULT (T::*member)(HWND, UINT, WPARAM, LPARAM)>
LRESULT CALLBACK subclassProc(HWND h, UINT m, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR data) {
    return (reinterpret_cast<T*>(data)->*member)(h, m, w, l);
}

}  // namespace native

// What stands behind every control: one child window of the form's, with its place and its
// font at the window's scale (Native.cpp). Each kind of control has a class of its own beside
// its control's code, which answers what reaches it: the form's window hands each control the
// notifications of its child windows.
struct TNativeControl {
    // A child window of the owner's of `windowClass`, with `style` (and WS_CHILD, WS_VISIBLE).
    TNativeControl(TForm* owner, const wchar_t* windowClass, DWORD style, DWORD exStyle = 0);
    virtual ~TNativeControl() = default;
    TNativeControl(const TNativeControl&) = delete;
    TNativeControl& operator=(const TNativeControl&) = delete;

    // The control a child window of the form stands for (kept in its GWLP_USERDATA).
    static TNativeControl* Of(HWND h);
    void Adopt(HWND h);  // `h` stands for this control too: a spin edit's arrows

    virtual void SetId(int id);
    // At the window's scale: its font, then its place.
    void Rescale();

    const HWND hwnd;                       // the form's window destroys it
    TBox box;                              // where the form puts it, in logical pixels
    const native::Scale* scale = nullptr;  // its form's
    TFont font;
    native::Font hfont;  // `font` at the window's scale

    // ---- What reaches a control, which its kind answers
    virtual void Command(UINT) {}  // a WM_COMMAND notification of its window
    virtual void Arrow(int) {}     // a step of its arrows

protected:
    virtual void Place(RECT r);  // at r, in the window's pixels
    virtual void Rescaled() {}   // its place and font are new: a label measures its text again
};

struct TNativeForm {
    HWND window = nullptr;
    TFont font;  // the form's, for every control that has none of its own
    TColor color = clBtnFace;
    native::Brush background;
    native::Scale scale;
    std::vector<TControl*> controls;  // in the order placed
    int nextId = native::kFirstId;
    int width = 0, height = 0;  // the client area, in logical pixels
    HWND focus = nullptr;       // the control with the focus, while the window is not in front

    // The window procedure's members, one a message it handles.
    LRESULT Message(UINT m, WPARAM w, LPARAM l);
    LRESULT Command(WPARAM w, LPARAM l);
    LRESULT Notify(const NMHDR& notice);
    LRESULT LabelColor(HDC dc, HWND label);
    bool Activate(bool active);
    LRESULT EraseBackground(HDC dc);
    LRESULT DpiChanged(UINT dpi, const RECT& suggested);
    LRESULT MinMaxInfo(MINMAXINFO& limits);

    // Every control at the window's scale, and the window's size, when the scale is set or
    // changes.
    void Layout();
    SIZE WindowSize() const;  // the window with its frame, for the client area at scale
};

namespace native {
inline HWND windowOf(TForm* form) { return form->Native().window; }
}  // namespace native
