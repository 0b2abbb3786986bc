// The probe of the wine tests: a Windows program that reads another program's window as the
// Win32 API reports it to anyone (accessibility tools read windows this way), and prints it as
// one JSON object: the first visible top-level window whose title begins with the argument,
// its styles, its DPI, whether it is in front and which control has the focus, where it and
// its client area lie on the screen, the work area of its monitor, and each control inside it
// (class, id, style, place in the client area, text).
//   sonda.exe "Quorel - " [escritorio]   (exit status 1 when no such window is open)
// A window in a wine desktop of its own is looked for there: the probe moves to that desktop
// first, since windows talk only to those on their own.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const std::wstring& w) {
    if (w.empty()) return {};
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

std::string Json(const std::wstring& w) {
    std::string s = "\"";
    for (const char c : Utf8(w)) {
        if (c == '"' || c == '\\') {
            s += '\\';
            s += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char u[8];
            std::snprintf(u, sizeof u, "\\u%04x", c);
            s += u;
        } else {
            s += c;
        }
    }
    return s + "\"";
}

std::string Rect(int x, int y, int w, int h) {
    return "[" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) + "," +
           std::to_string(h) + "]";
}

// The text a window holds now, asked of its own thread (WM_GETTEXT crosses processes).
std::wstring Texto(HWND h) {
    DWORD_PTR largo = 0;
    if (!SendMessageTimeoutW(h, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &largo)) return L"";
    std::wstring t(size_t(largo) + 1, L'\0');
    DWORD_PTR copiado = 0;
    SendMessageTimeoutW(h, WM_GETTEXT, t.size(), reinterpret_cast<LPARAM>(t.data()),
                        SMTO_ABORTIFHUNG, 5000, &copiado);
    t.resize(size_t(copiado));
    return t;
}

struct Busqueda {
    std::wstring prefijo;
    HWND hallada = nullptr;
};

BOOL CALLBACK Mira(HWND h, LPARAM datos) {
    auto* b = reinterpret_cast<Busqueda*>(datos);
    if (!IsWindowVisible(h)) return TRUE;
    if (Texto(h).rfind(b->prefijo, 0) != 0) return TRUE;
    b->hallada = h;
    return FALSE;
}

struct Hijos {
    HWND padre;
    std::string json;
};

BOOL CALLBACK Hijo(HWND h, LPARAM datos) {
    auto* hijos = reinterpret_cast<Hijos*>(datos);
    wchar_t clase[64] = L"";
    GetClassNameW(h, clase, 64);
    RECT r;
    GetWindowRect(h, &r);
    MapWindowPoints(HWND_DESKTOP, hijos->padre, reinterpret_cast<POINT*>(&r), 2);
    if (!hijos->json.empty()) hijos->json += ",\n  ";
    hijos->json += "{\"clase\":" + Json(clase) + ",\"id\":" + std::to_string(GetDlgCtrlID(h)) +
                   ",\"estilo\":" + std::to_string(uint32_t(GetWindowLongW(h, GWL_STYLE))) +
                   ",\"rect\":" + Rect(r.left, r.top, r.right - r.left, r.bottom - r.top) +
                   ",\"texto\":" + Json(Texto(h)) + "}";
    return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "uso: sonda.exe prefijo-del-titulo [escritorio]\n");
        return 2;
    }
    if (argc == 3) {
        const HDESK escritorio = OpenDesktopW(argv[2], 0, FALSE, GENERIC_ALL);
        if (escritorio == nullptr || !SetThreadDesktop(escritorio)) return 1;
    }
    // Coordinates in the screen's own pixels, whatever the window's scale.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    Busqueda b{argv[1]};
    EnumWindows(Mira, reinterpret_cast<LPARAM>(&b));
    if (b.hallada == nullptr) return 1;
    const HWND h = b.hallada;

    RECT ventana, cliente;
    GetWindowRect(h, &ventana);
    GetClientRect(h, &cliente);
    POINT origen{0, 0};
    ClientToScreen(h, &origen);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(h, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& w = monitor.rcWork;
    Hijos hijos{h, {}};
    EnumChildWindows(h, Hijo, reinterpret_cast<LPARAM>(&hijos));
    // Whether it is in front, and which of its controls has the keyboard.
    GUITHREADINFO hilo{};
    hilo.cbSize = sizeof hilo;
    GetGUIThreadInfo(GetWindowThreadProcessId(h, nullptr), &hilo);
    const bool activa = GetForegroundWindow() == h;
    const int foco =
        hilo.hwndFocus && IsChild(h, hilo.hwndFocus) ? GetDlgCtrlID(hilo.hwndFocus) : 0;

    std::printf(
        "{\"titulo\":%s,\"estilo\":%u,\"estiloExtendido\":%u,\"dpi\":%u,\"activa\":%s,"
        "\"foco\":%d,\n"
        " \"ventana\":%s,\"cliente\":%s,\"trabajo\":%s,\n \"controles\":[\n  %s]}\n",
        Json(Texto(h)).c_str(), uint32_t(GetWindowLongW(h, GWL_STYLE)),
        uint32_t(GetWindowLongW(h, GWL_EXSTYLE)), GetDpiForWindow(h), activa ? "true" : "false",
        foco,
        Rect(ventana.left, ventana.top, ventana.right - ventana.left, ventana.bottom - ventana.top)
            .c_str(),
        Rect(origen.x, origen.y, cliente.right, cliente.bottom).c_str(),
        Rect(w.left, w.top, w.right - w.left, w.bottom - w.top).c_str(), hijos.json.c_str());
    return 0;
}
