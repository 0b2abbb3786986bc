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

int CALLBACK found(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM result) {
    *reinterpret_cast<bool*>(result) = true;
    return 0;
}

bool installed(const std::wstring& family) {
    static std::map<std::wstring, bool> seen;
    const auto known = seen.find(family);
    if (known != seen.end()) return known->second;
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    family.copy(wanted.lfFaceName, LF_FACESIZE - 1);
    bool result = false;
    WindowDc screen(nullptr);
    EnumFontFamiliesExW(screen.Dc(), &wanted, found, reinterpret_cast<LPARAM>(&result), 0);
    return seen[family] = result;
}

std::wstring familyFor(const char* name) {
    const std::wstring own = widen(name);
    if (installed(own)) return own;
    for (const wchar_t* standIn : {L"Liberation Sans", L"DejaVu Sans"})
        if (installed(standIn)) return standIn;
    return own;  // the system's own substitute
}

bool isBitmapFont(HFONT font) {
    WindowDc screen(nullptr);
    Selection into(screen.Dc(), font);
    TEXTMETRICW m{};
    GetTextMetricsW(screen.Dc(), &m);
    return !(m.tmPitchAndFamily & (TMPF_TRUETYPE | TMPF_VECTOR));
}

}  // namespace

Font makeFont(const TFont& font, const Scale& scale) {
    LOGFONTW f{};
    f.lfHeight = font.Height < 0 ? -scale(-font.Height) : scale(font.Height);
    f.lfWeight = font.Bold ? FW_BOLD : FW_NORMAL;
    f.lfCharSet = font.Charset == SYMBOL_CHARSET ? SYMBOL_CHARSET : DEFAULT_CHARSET;
    familyFor(font.Name).copy(f.lfFaceName, LF_FACESIZE - 1);
    Font made(CreateFontIndirectW(&f));
    if (scale.dpi == USER_DEFAULT_SCREEN_DPI || !isBitmapFont(made.get())) return made;
    std::wstring(L"Microsoft Sans Serif").copy(f.lfFaceName, LF_FACESIZE - 1);
    return Font(CreateFontIndirectW(&f));
}

}  // namespace native
