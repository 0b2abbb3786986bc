#include "Unit1.h"

#include <cassert>
#include <memory>

#include "FormaDeCalcular.h"
#include "Texto.h"
#include "Thrtimer.h"
#include "Unit1Form.h"

using namespace Calculo;

TForm1* Form1;
int32_t Numeros[kMaxNumeros];
int32_t Copia[kMaxNumeros + 1];

TForm1::TForm1() : TForm(Unit1Form::kForm1) {
    for (int k = 0; k < Unit1Form::kNumControles; ++k) {
        const Unit1Form::Control& c = Unit1Form::kControles[k];
        std::visit([&]<class T>(T* TForm1::*field) { this->*field = Create<T>(c.Name, c.Desc); },
                   c.Field);
    }
    FinishTabOrder();
    BitBtn1->OnClick = [this](TObject* Sender) { BitBtn1Click(Sender); };
    StringGrid1->OnSelectCell = [this](TObject* Sender, int ACol, int ARow, bool& CanSelect) {
        StringGrid1SelectCell(Sender, ACol, ARow, CanSelect);
    };
}

void TForm1::BitBtn1Click(TObject*) {
    auto Cronometro = std::make_unique<THRTimer>();
    int32_t Lista[kMaxNumeros] = {};
    TCSpinEdit* const Campos[kMaxNumeros] = {SpinEdit1, SpinEdit2, SpinEdit3, SpinEdit4,
                                             SpinEdit5, SpinEdit6, SpinEdit7, SpinEdit8,
                                             SpinEdit9, SpinEdit10};
    // A read that fails skips the rest and the command goes on with what it has.
    try {
        for (int k = 0; k < kMaxNumeros; ++k) Lista[k] = Campos[k]->Value();
    } catch (...) {
    }

    // Leave out what is not above 0, keeping the order; the tail keeps leftovers.
    N = kMaxNumeros;
    for (int i = 0; i < N;) {
        if (Lista[i] > 0) {
            ++i;
            continue;
        }
        --N;
        for (int j = i; j < kMaxNumeros - 1; ++j) Lista[j] = Lista[j + 1];
    }
    if (N < 3) return;  // the previous calculation stays on screen and in memory

    std::copy(std::begin(Lista), std::end(Lista), Numeros);
    Cronometro->Start();
    CalculaQuorel(Lista);
    Edit1->SetText(FloatToStr(Cronometro->ElapsedMilliseconds()));
    Cronometro.reset();

    Label29->SetCaption(IntToStr(Encontrados));
    for (int n = 1; n <= kTope; ++n)
        StringGrid1->Cells[ColumnaDe(n)][FilaDe(n)] = Todos[n].Pasos <= N ? "n" : " ";
}

void TForm1::StringGrid1SelectCell(TObject*, int ACol, int ARow, bool&) {
    if (ACol <= 0 || ARow <= 0) return;  // the header column and row stand for no number
    const int Numero = NumeroDe(ACol, ARow);
    assert(Numero <= kTope);
    Memo2->Lines->Clear();
    for (const std::string& linea : FormaDeCalcular(Numero, Todos[Numero], Numeros, Copia))
        Memo2->Lines->Add(linea);
}
