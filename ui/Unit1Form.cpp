/*
 * Describes the main window in 96-DPI units: the caption, client size, colour and font, then one
 * entry per control with its kind, name, place, size, text, font and tab order, plus range and
 * spoken name for the inputs. Spin and Eje build the repeated number fields and axis labels. Short
 * entries are filled positionally in TControlDesc's member order: Kind, Name, Left, Top, Width,
 * Height, Text, Font, then TabOrder. TForm1's constructor binds each entry by name to a field, so
 * a control added here needs a field there.
 */
#include "Unit1Form.h"

#include <iterator>

#include "Rejilla.h"

namespace Unit1Form {

namespace {

// A negative Height, as in Windows font heights, gives the character height in pixels without
// internal leading, at 96 DPI like every size here.
constexpr TFont kTitulo{.Height = -23, .Bold = true};
constexpr TFont kAviso{.Height = -13};
constexpr TFont kBoton{.Height = -20, .Bold = true};
constexpr TFont kSubtitulo{.Height = -20};
constexpr TFont kResultado{.Height = -17};
// The grid's marks are drawn in this red symbol font, small enough for the grid's 7-pixel cells.
// The grid has 51 columns, 50 numbers plus the fixed header column.
constexpr TFont kRejilla{
    .Name = "Wingdings", .Height = -8, .Color = clRed, .Charset = SYMBOL_CHARSET};

constexpr TAlignment kCentro = TAlignment::taCenter;

constexpr TControlKind kLabel = TControlKind::Label;

// Every number field is 81 by 26, starts at "0" and takes values from 0 to Calculo::kMaxEntrada.
// Only the name, spoken name, place and tab order vary, giving tab orders 4 to 13 after the button
// 0, grid 1, memo 2 and time field 3.
constexpr TControlDesc Spin(const char* name, const char* spoken, int left, int top, int tabOrder) {
    return {.Kind = TControlKind::CSpinEdit,
            .Name = name,
            .Left = left,
            .Top = top,
            .Width = 81,
            .Height = 26,
            .Text = "0",
            .TabOrder = tabOrder,
            .MinValue = 0,
            .MaxValue = Calculo::kMaxEntrada,
            .AccessibleName = spoken};
}

// An axis label is 16 high and flagged Axis. Without a last argument it keeps TAlignment's
// default; the column numbers 10 to 50 pass kCentro to centre their text on their box. A row label
// names the number before the row's first: row 11 starts at NumeroDe(1, 11) = 501 and is labelled
// "500".
constexpr TControlDesc Eje(const char* name, int left, int top, int width, const char* text,
                           TAlignment a = {}) {
    return {.Kind = kLabel,
            .Name = name,
            .Left = left,
            .Top = top,
            .Width = width,
            .Height = 16,
            .Text = text,
            .Alignment = a,
            .Axis = true};
}

}  // namespace

// The window's client size is this times the DPI over 96; at 192 DPI that makes 1378 by 1058.
const TFormDesc kForm1{
    .Caption = "Quorel - Hecho por el equipo de Quorel",
    .ClientWidth = 689,
    .ClientHeight = 529,
    .Color = clBtnFace,
    .Font = {.Name = "MS Sans Serif", .Height = -11},
};

// clang-format off
const TControlDesc kControles[] = {
    {kLabel, "Label1", 152, 0, 185, 29, "Números a usar", &kTitulo},
    {kLabel, "Label2", 120, 24, 252, 16, "(Si vale 0 entonces no se usa ese número)", &kAviso},
    {kLabel, "Label3", 112, 112, 258, 29, "Números encontrados", &kTitulo},
    // Above the grid: columns 1, 10, 20, 30, 40 and 50, each with a tick below its number.
    Eje("Label4", 58, 152, 7, "1"),
    Eje("Label5", 60, 168, 3, "|"),
    Eje("Label6", 126, 152, 14, "10", kCentro),
    Eje("Label7", 132, 168, 3, "|"),
    Eje("Label8", 206, 152, 14, "20", kCentro),
    Eje("Label9", 212, 168, 3, "|"),
    Eje("Label10", 286, 152, 14, "30", kCentro),
    Eje("Label11", 292, 168, 3, "|"),
    Eje("Label12", 366, 152, 14, "40", kCentro),
    Eje("Label13", 372, 168, 3, "|"),
    Eje("Label14", 446, 152, 14, "50", kCentro),
    Eje("Label15", 452, 168, 3, "|"),
    // Left of the grid: rows 1, 11, 21, 31 and 40, each labelled with the number before it.
    Eje("Label16", 26, 190, 7, "0"),
    Eje("Label17", 36, 184, 14, "__"),
    Eje("Label18", 10, 270, 21, "500"),
    Eje("Label19", 36, 264, 14, "__"),
    Eje("Label20", 2, 350, 28, "1000"),
    Eje("Label21", 36, 344, 14, "__"),
    Eje("Label22", 2, 430, 28, "1500"),
    Eje("Label23", 36, 424, 14, "__"),
    Eje("Label24", 2, 502, 28, "1950"),
    Eje("Label25", 36, 496, 14, "__"),
    {kLabel, "Label26", 472, 184, 170, 25, "Forma de calcularlo", &kSubtitulo},
    {kLabel, "Label27", 480, 424, 157, 20, "Tiempo de ejecución:", &kResultado},
    {kLabel, "Label28", 616, 448, 57, 20, "milisec.", &kResultado},
    {TControlKind::BitBtn, "BitBtn1", 464, 48, 145, 57, "CALCULAR", &kBoton, 0},
    {.Kind = TControlKind::StringGrid, .Name = "StringGrid1", .Left = 48, .Top = 184, .Width = 412,
     .Height = 332, .Font = &kRejilla, .TabOrder = 1, .ColCount = kColumnas + 1,
     .RowCount = kFilas + 1, .DefaultColWidth = 7, .DefaultRowHeight = 7,
     .AccessibleName = "Números encontrados"},
    {.Kind = TControlKind::Memo, .Name = "Memo2", .Left = 472, .Top = 216, .Width = 193,
     .Height = 185, .TabOrder = 2, .AccessibleName = "Forma de calcularlo"},
    {.Kind = TControlKind::Edit, .Name = "Edit1", .Left = 488, .Top = 448, .Width = 121,
     .Height = 24, .Text = "0", .TabOrder = 3,
     .AccessibleName = "Tiempo de ejecución en milisegundos"},
    Spin("SpinEdit1", "Número 1", 8, 48, 4),
    Spin("SpinEdit2", "Número 2", 96, 48, 5),
    Spin("SpinEdit3", "Número 3", 184, 48, 6),
    Spin("SpinEdit4", "Número 4", 272, 48, 7),
    Spin("SpinEdit5", "Número 5", 360, 48, 8),
    Spin("SpinEdit6", "Número 6", 8, 80, 9),
    Spin("SpinEdit7", "Número 7", 96, 80, 10),
    Spin("SpinEdit8", "Número 8", 184, 80, 11),
    Spin("SpinEdit9", "Número 9", 272, 80, 12),
    Spin("SpinEdit10", "Número 10", 360, 80, 13),
    {kLabel, "Label29", 592, 488, 6, 20, "-", &kResultado},
    {kLabel, "Label30", 480, 488, 99, 20, "Encontrados:", &kResultado},
};
// clang-format on

const int kNumControles = int(std::size(kControles));

}  // namespace Unit1Form
