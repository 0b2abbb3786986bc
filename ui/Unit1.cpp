/*
 * Runs the main window. The constructor builds each control from the form description and wires
 * two handlers. BitBtn1Click reads the ten number fields, runs the search through
 * common::calculate with the search timed, and marks the grid. StringGrid1SelectCell turns a
 * selected cell back into its number and lists that number's way in the memo. The listing reads
 * the globals Numeros, which is handed to the calculation, and Copia, so the ways it shows come
 * from the last search's inputs.
 */
#include "Unit1.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <memory>
#include <string_view>
#include <utility>
#include <variant>

#include "Calculate.h"
#include "FormaDeCalcular.h"
#include "Texto.h"
#include "Thrtimer.h"
#include "Unit1Form.h"

using namespace Calculo;

TForm1* Form1;
int32_t Numeros[kMaxNumeros];
int32_t Copia[kMaxNumeros + 1];

namespace {

using Campo = std::variant<TLabel * TForm1::*, TBitBtn * TForm1::*, TStringGrid * TForm1::*,
                           TMemo * TForm1::*, TEdit * TForm1::*, TCSpinEdit * TForm1::*>;

// The form's fields by name: each control of the form description goes to the field of its
// name, as the classic toolkit binds a form's published fields.
const std::pair<std::string_view, Campo> kCampos[] = {
    {"Label1", &TForm1::Label1},       {"Label2", &TForm1::Label2},
    {"Label3", &TForm1::Label3},       {"Label4", &TForm1::Label4},
    {"Label5", &TForm1::Label5},       {"Label6", &TForm1::Label6},
    {"Label7", &TForm1::Label7},       {"Label8", &TForm1::Label8},
    {"Label9", &TForm1::Label9},       {"Label10", &TForm1::Label10},
    {"Label11", &TForm1::Label11},     {"Label12", &TForm1::Label12},
    {"Label13", &TForm1::Label13},     {"Label14", &TForm1::Label14},
    {"Label15", &TForm1::Label15},     {"Label16", &TForm1::Label16},
    {"Label17", &TForm1::Label17},     {"Label18", &TForm1::Label18},
    {"Label19", &TForm1::Label19},     {"Label20", &TForm1::Label20},
    {"Label21", &TForm1::Label21},     {"Label22", &TForm1::Label22},
    {"Label23", &TForm1::Label23},     {"Label24", &TForm1::Label24},
    {"Label25", &TForm1::Label25},     {"Label26", &TForm1::Label26},
    {"Label27", &TForm1::Label27},     {"Label28", &TForm1::Label28},
    {"BitBtn1", &TForm1::BitBtn1},     {"StringGrid1", &TForm1::StringGrid1},
    {"Memo2", &TForm1::Memo2},         {"Edit1", &TForm1::Edit1},
    {"SpinEdit1", &TForm1::SpinEdit1}, {"SpinEdit2", &TForm1::SpinEdit2},
    {"SpinEdit3", &TForm1::SpinEdit3}, {"SpinEdit4", &TForm1::SpinEdit4},
    {"SpinEdit5", &TForm1::SpinEdit5}, {"SpinEdit6", &TForm1::SpinEdit6},
    {"SpinEdit7", &TForm1::SpinEdit7}, {"SpinEdit8", &TForm1::SpinEdit8},
    {"SpinEdit9", &TForm1::SpinEdit9}, {"SpinEdit10", &TForm1::SpinEdit10},
    {"Label29", &TForm1::Label29},     {"Label30", &TForm1::Label30},
};

}  // namespace

// Builds every control before any handler is bound. Each entry of the form description, in table
// order, is matched by name to its kCampos entry, and the member pointer's type in the variant
// picks which Create<T> builds it and which field receives it.
TForm1::TForm1() : TForm(Unit1Form::kForm1) {
    // Each control description needs exactly one bound field. A control added to the form table
    // without both a kCampos entry and a TForm1 field fails this assert or the find below.
    assert(Unit1Form::kNumControles == int(std::size(kCampos)));
    for (int k = 0; k < Unit1Form::kNumControles; ++k) {
        const TControlDesc& d = Unit1Form::kControles[k];
        const auto campo = std::find_if(std::begin(kCampos), std::end(kCampos),
                                        [&d](const auto& c) { return c.first == d.Name; });
        assert(campo != std::end(kCampos));
        std::visit(
            [&]<class T>(T* TForm1::*field) {
                // Ties the field's type to the description's kind. For example, a Label entry
                // bound to a TCSpinEdit field stops here.
                assert(T::Kind == d.Kind);
                this->*field = Create<T>(d);
            },
            campo->second);
    }
    FinishTabOrder();
    // The handlers are bound only after the loop, because the loop is what sets BitBtn1 and
    // StringGrid1.
    BitBtn1->OnClick = [this](TObject* Sender) { BitBtn1Click(Sender); };
    StringGrid1->OnSelectCell = [this](TObject* Sender, int ACol, int ARow, bool& CanSelect) {
        StringGrid1SelectCell(Sender, ACol, ARow, CanSelect);
    };
}

// The timer covers only busca, the search itself: not reading the fields and not marking the grid.
// Its reading reaches Edit1 from inside the callback.
void TForm1::BitBtn1Click(TObject*) {
    auto Cronometro = std::make_unique<THRTimer>();
    int32_t Lista[kMaxNumeros] = {};
    TCSpinEdit* const Campos[kMaxNumeros] = {SpinEdit1, SpinEdit2, SpinEdit3, SpinEdit4,
                                             SpinEdit5, SpinEdit6, SpinEdit7, SpinEdit8,
                                             SpinEdit9, SpinEdit10};
    // Value never raises (a text that is not a whole number reads as MinValue, 0), so the ten
    // reads need no guard.
    for (int k = 0; k < kMaxNumeros; ++k) Lista[k] = Campos[k]->Value();

    // Fewer than three above 0: the previous calculation stays on screen and in memory.
    const int32_t EnUso = common::calculate(Lista, Numeros, [&](auto busca) {
        Cronometro->Start();
        busca();
        Edit1->SetText(FloatToStr(Cronometro->ElapsedMilliseconds()));
        // The timer is released as soon as its reading is written; nothing after the callback uses
        // it.
        Cronometro.reset();
    });
    if (EnUso < common::kMinInUse) return;

    // Encontrados is read only after the search ran and enough numbers were in use.
    Label29->SetCaption(IntToStr(Encontrados));
    // Every cell from 1 to kTope is rewritten, marked "n" or blank, so no mark of an earlier
    // search survives. For example, 952 goes to column (951 % 50) + 1 = 2, row 951 / 50 + 1 = 20.
    for (int n = 1; n <= kTope; ++n)
        StringGrid1->Cells[ColumnaDe(n)][FilaDe(n)] = common::marked(n, EnUso) ? "n" : " ";
}

// CanSelect is left as it came, so every cell stays selectable; the handler only refills the memo.
void TForm1::StringGrid1SelectCell(TObject*, int ACol, int ARow, bool&) {
    if (ACol <= 0 || ARow <= 0) return;  // the header column and row stand for no number
    // The inverse of ColumnaDe and FilaDe: column 2, row 20 gives (20 - 1) * 50 + 2 = 952.
    const int Numero = NumeroDe(ACol, ARow);
    assert(Numero <= kTope);
    // Cleared first, so only the selected number's lines remain, added in the order
    // FormaDeCalcular returns them.
    Memo2->Lines->Clear();
    for (const std::string& linea : FormaDeCalcular(Numero, Todos[Numero], Numeros, Copia))
        Memo2->Lines->Add(linea);
}
