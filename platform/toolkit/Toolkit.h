// The small window toolkit the form code is written against, with the classic toolkit's
// names. It offers what the main form uses and nothing more: an application object, a
// fixed-size dialog form, labels, a button, single- and multi-line edits, a string grid and a
// spin edit. Positions, sizes and font heights are logical pixels, as the form description
// gives them; on a screen of higher density the platform scales the whole window by the
// screen's factor.
//
// Nothing here names a toolkit. Each platform implements this header in a folder of its own
// (qt/: over Qt Widgets; win32/: over the Win32 API), with what stands behind a control and a
// form its own business; the parts every platform shares (the grid's cells, selection and
// type-ahead, the spin edit's value, a label's place, the tab order, the window's place on the
// screen) are implemented once, beside this header, knowing no toolkit.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Formulario.h"
#include "GridView.h"

// The toolkit's base exception; its message is what the standard display shows.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& Message) : std::runtime_error(Message) {}
    std::string Message() const { return what(); }
};

class TObject {
public:
    virtual ~TObject() = default;
};

class TForm;

// ---- Controls
// What stands behind a control on a platform: one widget, one window. Each platform defines it;
// the form code never looks inside.
struct TNativeControl;

// Every control is one native control of its form's window, placed at Left, Top with
// Width x Height.
class TControl : public TObject {
public:
    ~TControl() override;
    std::string Name;
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    TNativeControl& Native() const { return *native_; }

protected:
    friend class TForm;
    explicit TControl(std::unique_ptr<TNativeControl> native);
    // Takes what the form description gives this kind of control, once it is placed.
    virtual void Apply(const TControlDesc&, const TFont&) {}
    std::unique_ptr<TNativeControl> native_;
};

class TLabel : public TControl {
public:
    static constexpr TControlKind Kind = TControlKind::Label;
    explicit TLabel(TForm* Owner);
    std::string Caption() const;
    void SetCaption(const std::string& caption);  // the label sizes itself to the text
    TAlignment Alignment = TAlignment::taLeftJustify;

private:
    void Apply(const TControlDesc& desc, const TFont& font) override;
    int designCentre_ = 0;  // a centred label keeps its centre when it resizes
};

class TBitBtn : public TControl {
public:
    static constexpr TControlKind Kind = TControlKind::BitBtn;
    explicit TBitBtn(TForm* Owner);
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    std::function<void(TObject* Sender)> OnClick;

private:
    void Apply(const TControlDesc& desc, const TFont& font) override;
};

class TEdit : public TControl {
public:
    static constexpr TControlKind Kind = TControlKind::Edit;
    explicit TEdit(TForm* Owner);
    std::string Text() const;
    void SetText(const std::string& text);

private:
    void Apply(const TControlDesc& desc, const TFont& font) override;
};

class TMemo;

// The lines of a memo, in the order added.
class TStrings {
public:
    void Clear();
    void Add(const std::string& line);
    int Count() const;
    std::string operator[](int index) const;

private:
    friend class TMemo;
    explicit TStrings(TMemo* memo) : memo_(memo) {}
    TMemo* memo_;
};

class TMemo : public TControl {
public:
    static constexpr TControlKind Kind = TControlKind::Memo;
    explicit TMemo(TForm* Owner);
    TStrings* const Lines;

private:
    TStrings lines_;
};

class TStringGrid;

// Cells[ACol][ARow] reads and writes a cell's text; a write repaints the cell.
class TCells {
public:
    class Ref {
    public:
        Ref& operator=(const std::string& text);
        operator std::string() const;

    private:
        friend class TCells;
        Ref(TStringGrid* grid, int col, int row) : grid_(grid), col_(col), row_(row) {}
        TStringGrid* grid_;
        int col_, row_;
    };
    class Column {
    public:
        Ref operator[](int row) const { return Ref(grid_, col_, row); }

    private:
        friend class TCells;
        Column(TStringGrid* grid, int col) : grid_(grid), col_(col) {}
        TStringGrid* grid_;
        int col_;
    };
    Column operator[](int col) const { return Column(grid_, col); }

private:
    friend class TStringGrid;
    explicit TCells(TStringGrid* grid) : grid_(grid) {}
    TStringGrid* grid_;
};

// A grid of cells with one fixed header row and column, 1-pixel lines and one cell selected
// at a time. OnSelectCell is raised before every change of the selected cell, by mouse or
// keyboard; clearing CanSelect keeps the old cell.
class TStringGrid : public TControl {
public:
    static constexpr TControlKind Kind = TControlKind::StringGrid;
    explicit TStringGrid(TForm* Owner);
    void Configure(int colCount, int rowCount, int defaultColWidth, int defaultRowHeight);
    int ColCount() const { return grid_.Shape.ColCount; }
    int RowCount() const { return grid_.Shape.RowCount; }
    int Col() const { return grid_.Col; }  // the selected cell
    int Row() const { return grid_.Row; }
    TCells Cells;
    std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)> OnSelectCell;

    std::string Cell(int col, int row) const;
    void SetCell(int col, int row, const std::string& text);

    // ---- What the platform's control hands over and asks for
    // Digits typed while the grid has the focus select the cell of the number they make,
    // counting the cells row by row (type-ahead). Anything else the user does on the grid ends
    // that number: a click, a key that moves the selection, any other key (Enter, Escape, a
    // letter, Delete; a modifier alone is not a key), the focus coming or going, and a pause
    // of kTypeAheadPause.
    void MouseDown(double x, double y);  // a left click, in logical pixels
    void KeyDown(TGridKey key, bool ctrl);
    // A character typed, at `time` ms of a clock that never goes back (the key event's own).
    void KeyTyped(char32_t c, uint64_t time);
    void OtherKey();      // a key that neither moves the selection nor types a character
    void FocusChanged();  // it came or went: the focus mark is repainted
    static constexpr uint64_t kTypeAheadPause = 1000;
    TGridPainting Paint(double scale, bool focused) const;
    TBox SelectionBox() const;  // the selected cell with the lines around it: the focus mark

private:
    void Apply(const TControlDesc& desc, const TFont& font) override;
    void SelectCell(int col, int row);  // raises OnSelectCell, then moves unless it said no
    void Repaint(const TBox& box);      // each platform repaints that part, in logical pixels

    TGridState grid_;
    std::vector<std::string> cells_;  // row by row
    int typed_ = 0;                   // the number typed so far, 0 for none
    uint64_t typedAt_ = 0;            // when the last character came
};

// A whole-number edit with spin buttons. Value reads the text: a text that is not a whole
// number reads as MinValue and is reset to it. A typed value is clamped into MinValue ..
// MaxValue when the focus leaves; the arrow keys and buttons step by 1 within them.
class TCSpinEdit : public TControl {
public:
    static constexpr TControlKind Kind = TControlKind::CSpinEdit;
    explicit TCSpinEdit(TForm* Owner);
    int Value();
    void SetValue(int value);
    int MinValue = 0;
    int MaxValue = 100;
    int Increment = 1;
    std::string Text() const;
    void SetText(const std::string& text);

    int CheckValue(int value) const;  // value clamped into MinValue .. MaxValue

    // ---- What the platform's control hands over (what typing lets in is SpinText.h's)
    void Step(int steps);  // the arrows: by Increment from what the text holds, within the limits
    void Leaving();        // the focus leaves: a typed value goes within the limits

private:
    void Apply(const TControlDesc& desc, const TFont& font) override;
};

// ---- Form
// What stands behind a form on a platform: its window. Each platform defines it.
struct TNativeForm;

// A fixed-size dialog window: no resizing, no minimise or maximise, closed with the
// caption's close button, centred on the screen when shown, never rescaled.
class TForm : public TObject {
public:
    explicit TForm(const TFormDesc& desc);
    ~TForm() override;
    std::string Caption() const;
    TNativeForm& Native() const { return *native_; }

    void Show();

protected:
    // Builds a control from its description; the form owns it.
    template <class T>
    T* Create(const TControlDesc& desc) {
        auto control = std::make_unique<T>(this);
        T* raw = control.get();
        raw->Name = desc.Name;
        Place(*raw, desc);
        controls_.push_back(std::move(control));
        return raw;
    }
    void Place(TControl& control, const TControlDesc& desc);
    void FinishTabOrder();  // chains the tab stops in their TabOrder

private:
    void ChainTabStops(const std::vector<TControl*>& stops);  // each platform, in tab order
    std::unique_ptr<TNativeForm> native_;
    std::vector<std::unique_ptr<TControl>> controls_;
    std::vector<std::pair<int, TControl*>> tabStops_;
};

// ---- Application
// Owns the forms and the windowing system. Run releases both when its loop ends; a program
// that never runs the loop (a test, the screenshot) keeps a TApplication of its own in main
// and points Application at it, so that both go before main returns, as Qt needs (the
// windowing system must not outlive main).
class TApplication : public TObject {
public:
    TApplication();
    ~TApplication() override;

    // Sets up the windowing system. With no display to show a window on, it says so on
    // stderr in one line and throws.
    void Initialize(int& argc, char** argv);
    void SetTitle(const std::string& title);
    std::string Title() const;
    void SetIcon(const char* const* xpm);  // the icon of every window

    // Creates the form; the first one created becomes the main window.
    template <class F>
    void CreateForm(F*& reference) {
        auto form = std::make_unique<F>();
        reference = form.get();
        forms_.push_back(std::move(form));
    }
    TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }

    // Before the first window is made: where a window of this client size would not fit the
    // screen at the screen's scale, the windowing system takes the largest scale at which it
    // does, never below 1. A platform whose windows scale themselves may do nothing.
    void FitScreenTo(int clientWidth, int clientHeight);

    void Run();  // shows the main window and runs the message loop until it closes
    void ShowException(const Exception& e);

    // Calls an event handler as the message loop would: an exception that leaves it is
    // shown by ShowException instead of ending the program.
    void Dispatch(const std::function<void()>& handler);

private:
    struct Impl;
    void Release();  // the forms, then the windowing system

    std::unique_ptr<Impl> impl_;
    std::vector<std::unique_ptr<TForm>> forms_;
};

extern TApplication* Application;

inline void TApplication::Dispatch(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const Exception& e) {
        ShowException(e);
    } catch (...) {
        ShowException(Exception(""));
    }
}
