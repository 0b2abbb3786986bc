// The application over the Win32 API: the common controls, our two window classes, the
// message loop and the exception display; and the texts and child windows every control of
// this implementation shares.

#include "Native.h"

namespace {
TApplication theApplication;  // the program's; tests keep their own
}  // namespace
TApplication* Application = &theApplication;

namespace native {

std::wstring Ancho(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring w(size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), w.data(), n);
    return w;
}

std::string Utf8(std::wstring_view ancho) {
    if (ancho.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, ancho.data(), int(ancho.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string s(size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, ancho.data(), int(ancho.size()), s.data(), n, nullptr, nullptr);
    return s;
}

std::string TextoDe(HWND h) {
    std::wstring w(size_t(GetWindowTextLengthW(h)) + 1, L'\0');
    w.resize(size_t(GetWindowTextW(h, w.data(), int(w.size()))));
    return Utf8(w);
}

void PonTexto(HWND h, const std::string& texto) { SetWindowTextW(h, Ancho(texto).c_str()); }

HWND CreaHija(TForm* owner, const wchar_t* clase, DWORD estilo, DWORD extendido) {
    return CreateWindowExW(extendido, clase, L"", WS_CHILD | WS_VISIBLE | estilo, 0, 0, 0, 0,
                           VentanaDe(owner), nullptr, GetModuleHandleW(nullptr), nullptr);
}

std::unique_ptr<TNativeControl> Envuelve(HWND hwnd) {
    auto control = std::make_unique<TNativeControl>();
    control->hwnd = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(control.get()));
    return control;
}

TNativeControl* ControlDe(HWND hwnd) {
    return reinterpret_cast<TNativeControl*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

}  // namespace native

using namespace native;

struct TApplication::Impl {
    std::string title;
};

TApplication::TApplication() : impl_(std::make_unique<Impl>()) {}
TApplication::~TApplication() { Release(); }

void TApplication::Release() { forms_.clear(); }

// Windows always has a screen to show the window on; the controls of version 6 (the
// manifest asks for them) and our classes are made ready.
void TApplication::Initialize(int&, char**) {
    const INITCOMMONCONTROLSEX controles{sizeof(INITCOMMONCONTROLSEX),
                                         ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&controles);
    ClaseDelFormulario();
    ClaseDeLaRejilla();
}

void TApplication::SetTitle(const std::string& t) { impl_->title = t; }
std::string TApplication::Title() const { return impl_->title; }

// The icon is the program's own resource, which the form's window class shows.
void TApplication::SetIcon(const char* const*) {}

// A window here sizes itself by its monitor's DPI and keeps its title bar on the screen (see
// the form's placement): nothing to choose before it is made.
void TApplication::FitScreenTo(int, int) {}

void TApplication::Run() {
    TForm* main = MainForm();
    if (main == nullptr) return;
    main->Show();
    const HWND ventana = VentanaDe(main);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // Tab, Shift+Tab and Enter as in a dialog box: between the tab stops, and Enter on the
        // focused button presses it.
        if (IsDialogMessageW(ventana, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    Release();
}

void TApplication::ShowException(const Exception& e) {
    const HWND owner = MainForm() ? VentanaDe(MainForm()) : nullptr;
    MessageBoxW(owner, Ancho(e.Message()).c_str(), Ancho(impl_->title).c_str(),
                MB_OK | MB_ICONERROR);
}
