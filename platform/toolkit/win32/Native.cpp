// What every control of this implementation shares: its texts in UTF-16 and its child window
// of the form's, placed and given its font at the window's scale.
#include "Native.h"

namespace native {

// Two calls: the first only counts the UTF-16 units the text needs, the second fills a buffer of
// exactly that count; an empty text returns at once, since a zero-length call reports failure.
std::wstring widen(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring w(size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), w.data(), n);
    return w;
}

std::string narrow(std::wstring_view wide) {
    if (wide.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string s(size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), s.data(), n, nullptr, nullptr);
    return s;
}

std::string textOf(HWND h) {
    // One unit more than the text's length leaves room for the terminating null GetWindowTextW
    // writes; the resize then keeps only the units it copied.
    std::wstring w(size_t(GetWindowTextLengthW(h)) + 1, L'\0');
    w.resize(size_t(GetWindowTextW(h, w.data(), int(w.size()))));
    return narrow(w);
}

void setText(HWND h, const std::string& text) { SetWindowTextW(h, widen(text).c_str()); }

}  // namespace native

using namespace native;

// The child window starts at zero size; Rescale, called when the form places the control, gives it
// its box and font.
TNativeControl::TNativeControl(TForm* owner, const wchar_t* windowClass, DWORD style, DWORD exStyle)
    : hwnd(CreateWindowExW(exStyle, windowClass, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
                           windowOf(owner), nullptr, GetModuleHandleW(nullptr), nullptr)) {
    // Storing this pointer in the window's user data lets Of find the control from a handle, as
    // the form's Command and Notify do.
    Adopt(hwnd);
}

TNativeControl* TNativeControl::Of(HWND h) {
    return reinterpret_cast<TNativeControl*>(GetWindowLongPtrW(h, GWLP_USERDATA));
}

void TNativeControl::Adopt(HWND h) {
    SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void TNativeControl::SetId(int id) { SetWindowLongPtrW(hwnd, GWLP_ID, id); }

// The font comes first, at the current scale, so that Rescaled (a label measuring its caption, for
// one) sees the new font.
void TNativeControl::Rescale() {
    hfont = makeFont(font, *scale);
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(hfont.get()), TRUE);
    Place(scale->Rect(box));
    Rescaled();
}

void TNativeControl::Place(RECT r) {
    SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}
