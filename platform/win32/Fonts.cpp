// The form's fonts on Windows: each family as the form names it where it is installed, as
// "MS Sans Serif" and "Wingdings" are on Windows (and in a wine prefix with wine's fonts);
// elsewhere the sans-serif families the window on Linux stands in with. Heights are pixels at
// 96 DPI, times the window's scale. "MS Sans Serif" is a bitmap font of a few sizes, which
// the classic window showed as it is: so it is here at scale 1; at any other scale its outline
// twin, "Microsoft Sans Serif", keeps the text crisp.
#include <cstdlib>
#include <map>

#include "Native.h"

namespace native {

namespace {

int CALLBACK Hallada(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM hallada) {
    *reinterpret_cast<bool*>(hallada) = true;
    return 0;
}

bool Instalada(const std::wstring& familia) {
    static std::map<std::wstring, bool> vistas;
    const auto vista = vistas.find(familia);
    if (vista != vistas.end()) return vista->second;
    LOGFONTW buscada{};
    buscada.lfCharSet = DEFAULT_CHARSET;
    familia.copy(buscada.lfFaceName, LF_FACESIZE - 1);
    bool hallada = false;
    DcDeVentana pantalla(nullptr);
    EnumFontFamiliesExW(pantalla.Dc(), &buscada, Hallada, reinterpret_cast<LPARAM>(&hallada), 0);
    return vistas[familia] = hallada;
}

std::wstring Familia(const char* nombre) {
    const std::wstring propia = Ancho(nombre);
    if (Instalada(propia)) return propia;
    for (const wchar_t* sustituta : {L"Liberation Sans", L"DejaVu Sans"})
        if (Instalada(sustituta)) return sustituta;
    return propia;  // the system's own substitute
}

bool DeMapaDeBits(HFONT fuente) {
    DcDeVentana pantalla(nullptr);
    Seleccion en(pantalla.Dc(), fuente);
    TEXTMETRICW m{};
    GetTextMetricsW(pantalla.Dc(), &m);
    return !(m.tmPitchAndFamily & (TMPF_TRUETYPE | TMPF_VECTOR));
}

}  // namespace

Fuente CreaFuente(const TFont& font, const Escala& escala) {
    LOGFONTW f{};
    f.lfHeight = font.Height < 0 ? -escala(-font.Height) : escala(font.Height);
    f.lfWeight = font.Bold ? FW_BOLD : FW_NORMAL;
    f.lfCharSet = font.Charset == SYMBOL_CHARSET ? SYMBOL_CHARSET : DEFAULT_CHARSET;
    Familia(font.Name).copy(f.lfFaceName, LF_FACESIZE - 1);
    Fuente fuente(CreateFontIndirectW(&f));
    if (escala.dpi == USER_DEFAULT_SCREEN_DPI || !DeMapaDeBits(fuente.get())) return fuente;
    std::wstring(L"Microsoft Sans Serif").copy(f.lfFaceName, LF_FACESIZE - 1);
    return Fuente(CreateFontIndirectW(&f));
}

}  // namespace native
