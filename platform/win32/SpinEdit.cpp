// The spin edit over the Win32 API: an edit with an up-down control at its right. What it
// types, what its arrows and its keys do and what leaving it does go through the spin edit's
// own rules (SpinText.h, SpinEdit.cpp), as on every platform.
#include "Native.h"
#include "SpinText.h"

using namespace native;

namespace {

// The edit's messages, before the edit's own: typing judged by code point (a character
// beyond the first 65536 comes as two UTF-16 units, kept until both are there), Up and Down
// stepping, PageUp and PageDown doing nothing, and the focus leaving. Pasting is not filtered.
class Campo {
public:
    explicit Campo(TCSpinEdit* owner) : owner_(owner) {}

    LRESULT Mensaje(HWND h, UINT m, WPARAM w, LPARAM l) {
        switch (m) {
            case WM_CHAR: return Caracter(h, m, w, l);
            case WM_KEYDOWN:
                if (w == VK_UP || w == VK_DOWN) {
                    owner_->Step(w == VK_UP ? 1 : -1);
                    return 0;
                }
                if (w == VK_PRIOR || w == VK_NEXT) return 0;
                break;
            case WM_KILLFOCUS: owner_->Leaving(); break;
            case WM_NCDESTROY: RemoveWindowSubclass(h, Subclase<Campo, &Campo::Mensaje>, 0); break;
        }
        return DefSubclassProc(h, m, w, l);
    }

private:
    LRESULT Caracter(HWND h, UINT m, WPARAM w, LPARAM l) {
        const auto unidad = wchar_t(w);
        if (IS_HIGH_SURROGATE(unidad)) {
            alta_ = unidad;
            return 0;
        }
        char32_t c = unidad;
        if (IS_LOW_SURROGATE(unidad)) {
            if (alta_ == 0) return 0;
            c = 0x10000 + ((char32_t(alta_) - 0xD800) << 10) + (char32_t(unidad) - 0xDC00);
        }
        alta_ = 0;
        return Typable(c) ? DefSubclassProc(h, m, w, l) : 0;  // only a unit of the BMP is typed
    }

    TCSpinEdit* owner_;
    wchar_t alta_ = 0;  // a high surrogate waiting for its low one
};

}  // namespace

constexpr int kSinLimite = 1'000'000;

TCSpinEdit::TCSpinEdit(TForm* Owner)
    : TControl(Envuelve(CreaHija(Owner, L"EDIT", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE))) {
    TNativeControl& c = *native_;
    auto campo = std::make_shared<Campo>(this);
    SetWindowSubclass(c.hwnd, Subclase<Campo, &Campo::Mensaje>, 0,
                      reinterpret_cast<DWORD_PTR>(campo.get()));
    // The up-down control keeps no value of its own: its notifications step the spin edit.
    c.flechas = CreaHija(Owner, UPDOWN_CLASSW, UDS_NOTHOUSANDS);
    SetWindowLongPtrW(c.flechas, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&c));
    SendMessageW(c.flechas, UDM_SETBUDDY, reinterpret_cast<WPARAM>(c.hwnd), 0);
    // A range it never reaches, with up the positive direction.
    SendMessageW(c.flechas, UDM_SETRANGE32, WPARAM(-kSinLimite), kSinLimite);
    c.flecha = [this](int pasos) {
        SetFocus(native_->hwnd);
        Step(pasos);
    };
    c.propio = std::move(campo);
    PonTexto(c.hwnd, "0");
}

std::string TCSpinEdit::Text() const { return TextoDe(native_->hwnd); }
void TCSpinEdit::SetText(const std::string& text) { PonTexto(native_->hwnd, text); }
