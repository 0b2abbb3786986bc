// The spin edit over the Win32 API: an edit with an up-down control at its right. What it
// types, what its arrows and its keys do and what leaving it does go through the spin edit's
// own rules (SpinText.h, SpinEdit.cpp), as on every platform.
#include "Native.h"
#include "SpinText.h"

using namespace native;

namespace {

constexpr int kNoLimit = 1'000'000;

// The edit's messages come here before the edit's own: typing judged by code point (a
// character beyond the first 65536 comes as two UTF-16 units, kept until both are there), Up
// and Down stepping, PageUp and PageDown doing nothing, and the focus leaving. Pasting is not
// filtered. The up-down control keeps no value of its own: its notifications step the spin
// edit.
class NativeSpinEdit : public TNativeControl {
public:
    NativeSpinEdit(TForm* owner, TCSpinEdit* edit)
        : TNativeControl(owner, L"EDIT", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE),
          edit_(edit),
          arrows_(CreateWindowExW(0, UPDOWN_CLASSW, L"", WS_CHILD | WS_VISIBLE | UDS_NOTHOUSANDS, 0,
                                  0, 0, 0, windowOf(owner), nullptr, GetModuleHandleW(nullptr),
                                  nullptr)) {
        SetWindowSubclass(hwnd, subclassProc<NativeSpinEdit, &NativeSpinEdit::Message>, 0,
                          reinterpret_cast<DWORD_PTR>(this));
        Adopt(arrows_);
        SendMessageW(arrows_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(hwnd), 0);
        // A range it never reaches, with up the positive direction.
        SendMessageW(arrows_, UDM_SETRANGE32, WPARAM(-kNoLimit), kNoLimit);
        setText(hwnd, "0");
    }

    void SetId(int id) override {
        TNativeControl::SetId(id);
        SetWindowLongPtrW(arrows_, GWLP_ID, id + kArrowsId);
    }

    void Arrow(int steps) override {
        SetFocus(hwnd);
        edit_->Step(steps);
    }

private:
    // The arrows at the right of the field, as wide as a scroll bar at this scale.
    void Place(RECT r) override {
        const int width = GetSystemMetricsForDpi(SM_CXVSCROLL, scale->dpi);
        SetWindowPos(arrows_, nullptr, r.right - width, r.top, width, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        r.right -= width;
        TNativeControl::Place(r);
    }

    LRESULT Message(HWND h, UINT m, WPARAM w, LPARAM l) {
        switch (m) {
            case WM_CHAR: return Typed(h, m, w, l);
            case WM_KEYDOWN:
                if (w == VK_UP || w == VK_DOWN) {
                    edit_->Step(w == VK_UP ? 1 : -1);
                    return 0;
                }
                if (w == VK_PRIOR || w == VK_NEXT) return 0;
                break;
            case WM_KILLFOCUS: edit_->Leaving(); break;
            case WM_NCDESTROY:
                RemoveWindowSubclass(h, subclassProc<NativeSpinEdit, &NativeSpinEdit::Message>, 0);
                break;
        }
        return DefSubclassProc(h, m, w, l);
    }

    LRESULT Typed(HWND h, UINT m, WPARAM w, LPARAM l) {
        const auto unit = wchar_t(w);
        if (IS_HIGH_SURROGATE(unit)) {
            high_ = unit;
            return 0;
        }
        char32_t c = unit;
        if (IS_LOW_SURROGATE(unit)) {
            if (high_ == 0) return 0;
            c = 0x10000 + ((char32_t(high_) - 0xD800) << 10) + (char32_t(unit) - 0xDC00);
        }
        high_ = 0;
        return Typable(c) ? DefSubclassProc(h, m, w, l) : 0;  // only a unit of the BMP is typed
    }

    TCSpinEdit* edit_;
    const HWND arrows_;  // the form's window destroys it
    wchar_t high_ = 0;   // a high surrogate waiting for its low one
};

}  // namespace

TCSpinEdit::TCSpinEdit(TForm* Owner) : TControl(std::make_unique<NativeSpinEdit>(Owner, this)) {}

std::string TCSpinEdit::Text() const { return textOf(native_->hwnd); }
void TCSpinEdit::SetText(const std::string& text) { setText(native_->hwnd, text); }
