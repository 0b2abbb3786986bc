// What a form description is made of: the classic toolkit's form as data, a table of
// controls with the designer's kind, name, position, size, text, font and tab order, and the
// colours every renderer draws with. Nothing here knows a toolkit: the window's layer builds
// its widgets from such a table, and the web page builds its controls from the same one.
#pragma once

#include <cstdint>

// ---- Basics
using TColor = uint32_t;  // 0xRRGGBB
constexpr TColor clBtnFace = 0xF0F0F0;
constexpr TColor clWindow = 0xFFFFFF;
constexpr TColor clWindowText = 0x000000;
constexpr TColor clRed = 0xFF0000;
// A selection's face and text: those of the window's style (Qt's Fusion), so that a selected
// cell looks the same whichever renderer draws it.
constexpr TColor clHighlight = 0x308CC6;
constexpr TColor clHighlightText = 0xFFFFFF;

constexpr int DEFAULT_CHARSET = 1;
constexpr int SYMBOL_CHARSET = 2;

// A font as the form description gives it; Height < 0 is a character height in pixels.
struct TFont {
    const char* Name = "MS Sans Serif";
    int Height = -11;
    bool Bold = false;
    TColor Color = clWindowText;
    int Charset = DEFAULT_CHARSET;
};

enum class TAlignment { taLeftJustify, taCenter };

// An enum and its enumerators' names, both made from one list, so that they cannot disagree:
// QUOREL_NAMED_ENUM(TEnum, kNames, LIST) with #define LIST(X) X(First) X(Second) ...
#define QUOREL_ENUMERATOR(name) name,
#define QUOREL_NAME(name) #name,
#define QUOREL_NAMED_ENUM(Enum, names, LIST)     \
    enum class Enum { LIST(QUOREL_ENUMERATOR) }; \
    constexpr const char* names[] = {LIST(QUOREL_NAME)};

// The kinds of control a form holds; the page reads the description by their names.
#define QUOREL_CONTROL_KINDS(X) X(Label) X(BitBtn) X(StringGrid) X(Memo) X(Edit) X(CSpinEdit)
QUOREL_NAMED_ENUM(TControlKind, kControlKindNames, QUOREL_CONTROL_KINDS)

constexpr const char* KindName(TControlKind kind) { return kControlKindNames[int(kind)]; }

// One entry of a form description: the data the designer gave a control.
struct TControlDesc {
    TControlKind Kind = TControlKind::Label;
    const char* Name = "";
    int Left = 0, Top = 0, Width = 0, Height = 0;
    const char* Text = "";
    const TFont* Font = nullptr;  // nullptr: the form's font
    int TabOrder = -1;            // -1: not a tab stop of its own
    TAlignment Alignment = TAlignment::taLeftJustify;
    // A string grid's shape
    int ColCount = 0, RowCount = 0, DefaultColWidth = 0, DefaultRowHeight = 0;
    // A spin edit's limits
    int MinValue = 0, MaxValue = 0;
    // A label that marks a grid's axis ("|", "500"): there for the eye, not to be read aloud, and
    // left out where the grid is laid out otherwise
    bool Axis = false;
    // What a screen reader calls a control whose text does not name it ("" for one that does)
    const char* AccessibleName = "";
};

// ---- How a string grid is drawn
constexpr int kGridBorder = 2;                // the sunken border, on each side
constexpr TColor kGridLine = 0xC0C0C0;        // lines between cells
constexpr TColor kGridFixedLine = 0x808080;   // lines between header cells
constexpr TColor kGridFixedFace = clBtnFace;  // the header cells

// The sunken two-pixel border the classic toolkit draws around a string grid: lines of one
// pixel along the control's edges. A place below 0 counts from the far edge (-1 is the last
// pixel); a length of 0 or less is the control's size less that many pixels.
struct TBorderLine {
    int Left, Top, Width, Height;
    TColor Color;

    // Its place and size on a control of w x h pixels.
    constexpr int X(int w) const { return Left < 0 ? w + Left : Left; }
    constexpr int Y(int h) const { return Top < 0 ? h + Top : Top; }
    constexpr int W(int w) const { return Width <= 0 ? w + Width : Width; }
    constexpr int H(int h) const { return Height <= 0 ? h + Height : Height; }
};

constexpr TBorderLine kSunkenBorder[] = {
    {0, 0, -1, 1, 0x808080},  {0, 0, 1, -1, 0x808080},   // outer shadow, top and left
    {1, 1, -3, 1, 0x000000},  {1, 1, 1, -3, 0x000000},   // inner shadow, top and left
    {0, -1, 0, 1, 0xFFFFFF},  {-1, 0, 1, 0, 0xFFFFFF},   // outer light, bottom and right
    {1, -2, -2, 1, 0xE3E3E3}, {-2, 1, 1, -2, 0xE3E3E3},  // inner light, bottom and right
};

struct TFormDesc {
    const char* Caption;
    int ClientWidth, ClientHeight;
    TColor Color = clBtnFace;
    TFont Font;
};
