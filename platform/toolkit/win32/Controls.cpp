// The thin controls over the Win32 API: each is one standard control of the form's window with
// a small class of its own behind it, and offers only what the form uses.
#include <algorithm>
#include <cmath>

#include "Layout.h"
#include "Native.h"

using namespace native;

// ---- TControl: its place, in logical pixels, as the form gave it

TControl::TControl(std::unique_ptr<TNativeControl> native) : native_(std::move(native)) {}
TControl::~TControl() = default;

int TControl::Left() const { return native_->box.Left; }
int TControl::Top() const { return native_->box.Top; }
int TControl::Width() const { return native_->box.Width; }
int TControl::Height() const { return native_->box.Height; }

// ---- TLabel: a static text, sized to its text in its font at the window's scale

namespace {

class NativeLabel : public TNativeControl {
public:
    NativeLabel(TForm* owner, TLabel* label)
        : TNativeControl(owner, L"STATIC", SS_LEFT | SS_NOPREFIX), label_(label) {}

private:
    void Rescaled() override { label_->SetCaption(label_->Caption()); }
    TLabel* label_;
};

}  // namespace

TLabel::TLabel(TForm* Owner) : TControl(std::make_unique<NativeLabel>(Owner, this)) {}

std::string TLabel::Caption() const { return textOf(native_->hwnd); }

void TLabel::SetCaption(const std::string& caption) {
    TNativeControl& c = *native_;
    const std::wstring text = widen(caption);
    SIZE size{0, 0};
    TEXTMETRICW metrics{};
    {
        WindowDc dc(c.hwnd);
        Selection font(dc.Dc(), c.hfont.get());
        GetTextExtentPoint32W(dc.Dc(), text.c_str(), int(text.size()), &size);
        GetTextMetricsW(dc.Dc(), &metrics);
    }
    SetWindowTextW(c.hwnd, text.c_str());
    const Scale& scale = *c.scale;
    const int width = std::max(1, int(size.cx)), height = int(metrics.tmHeight);
    const int left = LabelLeft(Alignment, scale(c.box.Left), scale(designCentre_), width);
    SetWindowPos(c.hwnd, nullptr, left, scale(c.box.Top), width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(GetParent(c.hwnd), nullptr, TRUE);  // where a longer text stood
    // In logical pixels again, as the toolkit reports places.
    const double f = scale.Factor();
    c.box.Width = int(std::lround(width / f));
    c.box.Height = int(std::lround(height / f));
    if (Alignment == TAlignment::taCenter) c.box.Left = int(std::lround(left / f));
}

void TLabel::Apply(const TControlDesc& desc, const TFont&) {
    Alignment = desc.Alignment;
    designCentre_ = desc.Left + desc.Width / 2;
    SetCaption(desc.Text);
}

// ---- TBitBtn: a push button; Space and, through the dialog manager, Enter press it

namespace {

class NativeButton : public TNativeControl {
public:
    NativeButton(TForm* owner, TBitBtn* button)
        : TNativeControl(owner, L"BUTTON", BS_PUSHBUTTON), button_(button) {}

    void Command(UINT code) override {
        if (code == BN_CLICKED && button_->OnClick)
            Application->Dispatch([this] { button_->OnClick(button_); });
    }

private:
    TBitBtn* button_;
};

}  // namespace

TBitBtn::TBitBtn(TForm* Owner) : TControl(std::make_unique<NativeButton>(Owner, this)) {}

std::string TBitBtn::Caption() const { return textOf(native_->hwnd); }
void TBitBtn::SetCaption(const std::string& c) { setText(native_->hwnd, c); }
void TBitBtn::Apply(const TControlDesc& desc, const TFont&) { SetCaption(desc.Text); }

// ---- TEdit: a single-line edit

namespace {

class NativeEdit : public TNativeControl {
public:
    explicit NativeEdit(TForm* owner)
        : TNativeControl(owner, L"EDIT", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE) {}
};

}  // namespace

TEdit::TEdit(TForm* Owner) : TControl(std::make_unique<NativeEdit>(Owner)) {}
std::string TEdit::Text() const { return textOf(native_->hwnd); }
void TEdit::SetText(const std::string& t) { setText(native_->hwnd, t); }
void TEdit::Apply(const TControlDesc& desc, const TFont&) { SetText(desc.Text); }

// ---- TMemo: a multi-line edit with no scroll bars, whose lines are its text's

namespace {

// Tab leaves the memo, as it leaves the window's other fields, instead of typing a tab.
class NativeMemo : public TNativeControl {
public:
    explicit NativeMemo(TForm* owner)
        : TNativeControl(owner, L"EDIT", ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
                         WS_EX_CLIENTEDGE) {
        SetWindowSubclass(hwnd, subclassProc<NativeMemo, &NativeMemo::Message>, 0,
                          reinterpret_cast<DWORD_PTR>(this));
    }

private:
    LRESULT Message(HWND h, UINT m, WPARAM w, LPARAM l) {
        if (m == WM_NCDESTROY)
            RemoveWindowSubclass(h, subclassProc<NativeMemo, &NativeMemo::Message>, 0);
        if (m != WM_GETDLGCODE) return DefSubclassProc(h, m, w, l);
        const MSG* msg = reinterpret_cast<const MSG*>(l);
        LRESULT code = DefSubclassProc(h, m, w, l);
        if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_TAB)
            code &= ~(DLGC_WANTALLKEYS | DLGC_WANTTAB);
        return code;
    }
};

}  // namespace

TMemo::TMemo(TForm* Owner)
    : TControl(std::make_unique<NativeMemo>(Owner)), Lines(&lines_), lines_(this) {}

void TStrings::Clear() { SetWindowTextW(memo_->Native().hwnd, L""); }

void TStrings::Add(const std::string& line) {
    const HWND h = memo_->Native().hwnd;
    const std::wstring added = (GetWindowTextLengthW(h) > 0 ? L"\r\n" : L"") + widen(line);
    const int end = GetWindowTextLengthW(h);
    SendMessageW(h, EM_SETSEL, end, end);
    SendMessageW(h, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(added.c_str()));
}

int TStrings::Count() const {
    const HWND h = memo_->Native().hwnd;
    return GetWindowTextLengthW(h) == 0 ? 0 : int(SendMessageW(h, EM_GETLINECOUNT, 0, 0));
}

std::string TStrings::operator[](int index) const {
    const HWND h = memo_->Native().hwnd;
    const LRESULT start = SendMessageW(h, EM_LINEINDEX, WPARAM(index), 0);
    if (start < 0) return {};
    std::wstring line(size_t(SendMessageW(h, EM_LINELENGTH, WPARAM(start), 0)) + 1, L'\0');
    line[0] = wchar_t(line.size());  // EM_GETLINE takes the buffer's size in its first unit
    line.resize(size_t(SendMessageW(h, EM_GETLINE, WPARAM(index), LPARAM(line.data()))));
    return narrow(line);
}
