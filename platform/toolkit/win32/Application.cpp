// The application over the Win32 API: the common controls, our two window classes, the
// message loop and the exception display.
#include "Native.h"

namespace {
TApplication theApplication;  // the program's; tests keep their own
}  // namespace
TApplication* Application = &theApplication;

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
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                        ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&controls);
    formClass();
    gridClass();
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
    const HWND window = windowOf(main);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // Tab, Shift+Tab and Enter as in a dialog box: between the tab stops, and Enter on the
        // focused button presses it.
        if (IsDialogMessageW(window, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    Release();
}

void TApplication::ShowException(const Exception& e) {
    const HWND owner = MainForm() ? windowOf(MainForm()) : nullptr;
    MessageBoxW(owner, widen(e.Message()).c_str(), widen(impl_->title).c_str(),
                MB_OK | MB_ICONERROR);
}
