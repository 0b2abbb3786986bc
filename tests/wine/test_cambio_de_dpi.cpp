// The window's answer to WM_DPICHANGED, which wine never sends (its monitors all share one
// DPI): the message as Windows sends it when the window moves to a monitor of twice the DPI,
// handled by the real window in this process, and after it every control where the form puts
// it and every font at the new scale. Built for Windows and run under wine.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Unit1.h"
#include "Unit1Form.h"
// After the form's headers: windows.h has macros of its charsets' names.
#include <windows.h>

namespace {

constexpr int kPrimerId = 100;  // the program's id for the description's first control

int En(int logico, UINT dpi) { return MulDiv(logico, int(dpi), 96); }

}  // namespace

TEST(CambioDeDpi, TodoALaEscalaDelMonitorNuevo) {
    TApplication aplicacion;
    Application = &aplicacion;
    int argc = 0;
    Application->Initialize(argc, nullptr);
    TForm1 form;
    Form1 = &form;
    form.Show();
    const HWND ventana = FindWindowW(L"QuorelFormulario", nullptr);
    ASSERT_NE(ventana, nullptr);

    const UINT dpi = GetDpiForWindow(ventana) * 2;
    RECT antes;
    GetWindowRect(ventana, &antes);
    const RECT sugerido{antes.left, antes.top, antes.left + 2 * (antes.right - antes.left),
                        antes.top + 2 * (antes.bottom - antes.top)};
    SendMessageW(ventana, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&sugerido));

    RECT despues;
    GetWindowRect(ventana, &despues);
    EXPECT_EQ(despues.left, sugerido.left);
    EXPECT_EQ(despues.top, sugerido.top);
    for (int k = 0; k < Unit1Form::kNumControles; ++k) {
        const TControlDesc& d = Unit1Form::kControles[k];
        SCOPED_TRACE(d.Name);
        const HWND h = GetDlgItem(ventana, kPrimerId + k);
        ASSERT_NE(h, nullptr);
        RECT r;
        GetWindowRect(h, &r);
        MapWindowPoints(HWND_DESKTOP, ventana, reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(r.top, En(d.Top, dpi));
        if (d.Kind != TControlKind::Label) {  // a label's width is its text's
            EXPECT_EQ(r.left, En(d.Left, dpi));
            EXPECT_EQ(r.bottom, En(d.Top + d.Height, dpi));
        }
        LOGFONTW f{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(h, WM_GETFONT, 0, 0)), sizeof f, &f);
        const TFont& font = d.Font ? *d.Font : Unit1Form::kForm1.Font;
        EXPECT_EQ(f.lfHeight, -En(std::abs(font.Height), dpi));
    }
    Form1 = nullptr;
    Application = nullptr;
}
