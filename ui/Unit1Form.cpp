#include "Unit1Form.h"

namespace Unit1Form {

namespace {

constexpr TFont kTitulo{.Height = -23, .Bold = true};
constexpr TFont kAviso{.Height = -13};
constexpr TFont kBoton{.Height = -20, .Bold = true};
constexpr TFont kSubtitulo{.Height = -20};
constexpr TFont kResultado{.Height = -17};
constexpr TFont kRejilla{
    .Name = "Wingdings", .Height = -8, .Color = clRed, .Charset = SYMBOL_CHARSET};

constexpr TAlignment kCentro = TAlignment::taCenter;

TControlDesc Spin(int left, int top, int tabOrder) {
    return {.Left = left,
            .Top = top,
            .Width = 81,
            .Height = 26,
            .Text = "0",
            .TabOrder = tabOrder,
            .MinValue = 0,
            .MaxValue = 200};
}

TControlDesc Eje(int left, int top, int width, const char* text, TAlignment a = {}) {
    return {.Left = left, .Top = top, .Width = width, .Height = 16, .Text = text, .Alignment = a};
}

}  // namespace

const TFormDesc kForm1{
    .Caption = "Quorel - Hecho por el equipo de Quorel",
    .ClientWidth = 689,
    .ClientHeight = 529,
    .Color = clBtnFace,
    .Font = {.Name = "MS Sans Serif", .Height = -11},
};

// clang-format off
const Control kControles[] = {
    {"Label1", &TForm1::Label1, {152, 0, 185, 29, "Números a usar", &kTitulo}},
    {"Label2", &TForm1::Label2, {120, 24, 252, 16, "(Si vale 0 entonces no se usa ese número)", &kAviso}},
    {"Label3", &TForm1::Label3, {112, 112, 258, 29, "Números encontrados", &kTitulo}},
    // Above the grid: columns 1, 10, 20, 30, 40 and 50, each with a tick below its number.
    {"Label4", &TForm1::Label4, Eje(58, 152, 7, "1")},
    {"Label5", &TForm1::Label5, Eje(60, 168, 3, "|")},
    {"Label6", &TForm1::Label6, Eje(126, 152, 14, "10", kCentro)},
    {"Label7", &TForm1::Label7, Eje(132, 168, 3, "|")},
    {"Label8", &TForm1::Label8, Eje(206, 152, 14, "20", kCentro)},
    {"Label9", &TForm1::Label9, Eje(212, 168, 3, "|")},
    {"Label10", &TForm1::Label10, Eje(286, 152, 14, "30", kCentro)},
    {"Label11", &TForm1::Label11, Eje(292, 168, 3, "|")},
    {"Label12", &TForm1::Label12, Eje(366, 152, 14, "40", kCentro)},
    {"Label13", &TForm1::Label13, Eje(372, 168, 3, "|")},
    {"Label14", &TForm1::Label14, Eje(446, 152, 14, "50", kCentro)},
    {"Label15", &TForm1::Label15, Eje(452, 168, 3, "|")},
    // Left of the grid: rows 1, 11, 21, 31 and 40, each labelled with the number before it.
    {"Label16", &TForm1::Label16, Eje(26, 190, 7, "0")},
    {"Label17", &TForm1::Label17, Eje(36, 184, 14, "__")},
    {"Label18", &TForm1::Label18, Eje(10, 270, 21, "500")},
    {"Label19", &TForm1::Label19, Eje(36, 264, 14, "__")},
    {"Label20", &TForm1::Label20, Eje(2, 350, 28, "1000")},
    {"Label21", &TForm1::Label21, Eje(36, 344, 14, "__")},
    {"Label22", &TForm1::Label22, Eje(2, 430, 28, "1500")},
    {"Label23", &TForm1::Label23, Eje(36, 424, 14, "__")},
    {"Label24", &TForm1::Label24, Eje(2, 502, 28, "1950")},
    {"Label25", &TForm1::Label25, Eje(36, 496, 14, "__")},
    {"Label26", &TForm1::Label26, {472, 184, 170, 25, "Forma de calcularlo", &kSubtitulo}},
    {"Label27", &TForm1::Label27, {480, 424, 157, 20, "Tiempo de ejecución:", &kResultado}},
    {"Label28", &TForm1::Label28, {616, 448, 57, 20, "milisec.", &kResultado}},
    {"BitBtn1", &TForm1::BitBtn1, {464, 48, 145, 57, "CALCULAR", &kBoton, 0}},
    {"StringGrid1", &TForm1::StringGrid1, {.Left = 48, .Top = 184, .Width = 412, .Height = 332, .Font = &kRejilla,
                                           .TabOrder = 1, .ColCount = kColumnas + 1, .RowCount = kFilas + 1,
                                           .DefaultColWidth = 7, .DefaultRowHeight = 7}},
    {"Memo2", &TForm1::Memo2, {472, 216, 193, 185, "", nullptr, 2}},
    {"Edit1", &TForm1::Edit1, {488, 448, 121, 24, "0", nullptr, 3}},
    {"SpinEdit1", &TForm1::SpinEdit1, Spin(8, 48, 4)},
    {"SpinEdit2", &TForm1::SpinEdit2, Spin(96, 48, 5)},
    {"SpinEdit3", &TForm1::SpinEdit3, Spin(184, 48, 6)},
    {"SpinEdit4", &TForm1::SpinEdit4, Spin(272, 48, 7)},
    {"SpinEdit5", &TForm1::SpinEdit5, Spin(360, 48, 8)},
    {"SpinEdit6", &TForm1::SpinEdit6, Spin(8, 80, 9)},
    {"SpinEdit7", &TForm1::SpinEdit7, Spin(96, 80, 10)},
    {"SpinEdit8", &TForm1::SpinEdit8, Spin(184, 80, 11)},
    {"SpinEdit9", &TForm1::SpinEdit9, Spin(272, 80, 12)},
    {"SpinEdit10", &TForm1::SpinEdit10, Spin(360, 80, 13)},
    {"Label29", &TForm1::Label29, {592, 488, 6, 20, "-", &kResultado}},
    {"Label30", &TForm1::Label30, {480, 488, 99, 20, "Encontrados:", &kResultado}},
};
// clang-format on

const int kNumControles = int(std::size(kControles));

}  // namespace Unit1Form
