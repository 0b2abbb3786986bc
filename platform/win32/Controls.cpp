// The thin controls over the Win32 API: each is one standard control of the form's window and
// offers only what the form uses.
#include <algorithm>
#include <cmath>

#include "Native.h"

using namespace native;

// ---- TControl: its place, in logical pixels, as the form gave it

TControl::TControl(std::unique_ptr<TNativeControl> native) : native_(std::move(native)) {}
TControl::~TControl() = default;

int TControl::Left() const { return native_->caja.Left; }
int TControl::Top() const { return native_->caja.Top; }
int TControl::Width() const { return native_->caja.Width; }
int TControl::Height() const { return native_->caja.Height; }

// ---- TLabel: a static text, sized to its text in its font at the window's scale

TLabel::TLabel(TForm* Owner)
    : TControl(Envuelve(CreaHija(Owner, L"STATIC", SS_LEFT | SS_NOPREFIX))) {
    native_->recoloca = [this] { SetCaption(Caption()); };
}

std::string TLabel::Caption() const { return TextoDe(native_->hwnd); }

void TLabel::SetCaption(const std::string& caption) {
    TNativeControl& c = *native_;
    const HWND padre = GetParent(c.hwnd);
    const std::wstring texto = Ancho(caption);
    SIZE medida{0, 0};
    TEXTMETRICW metrica{};
    {
        DcDeVentana dc(c.hwnd);
        Seleccion fuente(dc.Dc(), c.fuente.get());
        GetTextExtentPoint32W(dc.Dc(), texto.c_str(), int(texto.size()), &medida);
        GetTextMetricsW(dc.Dc(), &metrica);
    }
    SetWindowTextW(c.hwnd, texto.c_str());
    const Escala& escala = *c.escala;
    const int ancho = std::max(1, int(medida.cx)), alto = int(metrica.tmHeight);
    const int izquierda =
        Alignment == TAlignment::taCenter ? escala(designCentre_) - ancho / 2 : escala(c.caja.Left);
    SetWindowPos(c.hwnd, nullptr, izquierda, escala(c.caja.Top), ancho, alto,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(padre, nullptr, TRUE);  // where a longer text stood
    // In logical pixels again, as the toolkit reports places.
    const double f = escala.Factor();
    c.caja.Width = int(std::lround(ancho / f));
    c.caja.Height = int(std::lround(alto / f));
    if (Alignment == TAlignment::taCenter) c.caja.Left = int(std::lround(izquierda / f));
}

void TLabel::Apply(const TControlDesc& desc, const TFont&) {
    Alignment = desc.Alignment;
    designCentre_ = desc.Left + desc.Width / 2;
    SetCaption(desc.Text);
}

// ---- TBitBtn: a push button; Space and, through the dialog manager, Enter press it

TBitBtn::TBitBtn(TForm* Owner) : TControl(Envuelve(CreaHija(Owner, L"BUTTON", BS_PUSHBUTTON))) {
    native_->orden = [this](UINT codigo) {
        if (codigo == BN_CLICKED && OnClick) Application->Dispatch([this] { OnClick(this); });
    };
}

std::string TBitBtn::Caption() const { return TextoDe(native_->hwnd); }
void TBitBtn::SetCaption(const std::string& c) { PonTexto(native_->hwnd, c); }
void TBitBtn::Apply(const TControlDesc& desc, const TFont&) { SetCaption(desc.Text); }

// ---- TEdit

TEdit::TEdit(TForm* Owner)
    : TControl(Envuelve(CreaHija(Owner, L"EDIT", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE))) {}
std::string TEdit::Text() const { return TextoDe(native_->hwnd); }
void TEdit::SetText(const std::string& t) { PonTexto(native_->hwnd, t); }
void TEdit::Apply(const TControlDesc& desc, const TFont&) { SetText(desc.Text); }

// ---- TMemo: a multi-line edit with no scroll bars, whose lines are its text's

namespace {

// Tab leaves the memo, as it leaves the window's other fields, instead of typing a tab.
class Memo {
public:
    LRESULT Mensaje(HWND h, UINT m, WPARAM w, LPARAM l) {
        if (m == WM_GETDLGCODE) {
            const MSG* msg = reinterpret_cast<const MSG*>(l);
            LRESULT codigo = DefSubclassProc(h, m, w, l);
            if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_TAB)
                codigo &= ~(DLGC_WANTALLKEYS | DLGC_WANTTAB);
            return codigo;
        }
        return DefSubclassProc(h, m, w, l);
    }
};
Memo elMemo;  // keeps nothing: every memo's messages go through the one object

}  // namespace

TMemo::TMemo(TForm* Owner)
    : TControl(Envuelve(CreaHija(Owner, L"EDIT", ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
                                 WS_EX_CLIENTEDGE))),
      Lines(&lines_),
      lines_(this) {
    SetWindowSubclass(native_->hwnd, Subclase<Memo, &Memo::Mensaje>, 0,
                      reinterpret_cast<DWORD_PTR>(&elMemo));
}

void TStrings::Clear() { SetWindowTextW(memo_->Native().hwnd, L""); }

void TStrings::Add(const std::string& line) {
    const HWND h = memo_->Native().hwnd;
    const std::wstring nueva = (GetWindowTextLengthW(h) > 0 ? L"\r\n" : L"") + Ancho(line);
    const int fin = GetWindowTextLengthW(h);
    SendMessageW(h, EM_SETSEL, fin, fin);
    SendMessageW(h, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(nueva.c_str()));
}

int TStrings::Count() const {
    const HWND h = memo_->Native().hwnd;
    return GetWindowTextLengthW(h) == 0 ? 0 : int(SendMessageW(h, EM_GETLINECOUNT, 0, 0));
}

std::string TStrings::operator[](int index) const {
    const HWND h = memo_->Native().hwnd;
    const LRESULT inicio = SendMessageW(h, EM_LINEINDEX, WPARAM(index), 0);
    if (inicio < 0) return {};
    std::wstring linea(size_t(SendMessageW(h, EM_LINELENGTH, WPARAM(inicio), 0)) + 1, L'\0');
    linea[0] = wchar_t(linea.size());  // EM_GETLINE takes the buffer's size in its first unit
    linea.resize(size_t(SendMessageW(h, EM_GETLINE, WPARAM(index), LPARAM(linea.data()))));
    return Utf8(linea);
}
