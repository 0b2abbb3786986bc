// Unit Unit1: the main form, its two handlers, and the inputs of the last calculation.
#pragma once

#include <cstdint>

#include "Calculo.h"
#include "Rejilla.h"
#include "Toolkit.h"

class TForm1 : public TForm {
public:
    TForm1();

    TLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9,
        *Label10, *Label11, *Label12, *Label13, *Label14, *Label15, *Label16, *Label17, *Label18,
        *Label19, *Label20, *Label21, *Label22, *Label23, *Label24, *Label25, *Label26, *Label27,
        *Label28;
    TBitBtn* BitBtn1;
    TStringGrid* StringGrid1;
    TMemo* Memo2;
    TEdit* Edit1;
    TCSpinEdit *SpinEdit1, *SpinEdit2, *SpinEdit3, *SpinEdit4, *SpinEdit5, *SpinEdit6, *SpinEdit7,
        *SpinEdit8, *SpinEdit9, *SpinEdit10;
    TLabel *Label29, *Label30;

    void BitBtn1Click(TObject* Sender);  // "CALCULAR": search and mark the grid
    void StringGrid1SelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
};

extern TForm1* Form1;

extern int32_t Numeros[Calculo::kMaxNumeros];    // inputs of the last search, in its order
extern int32_t Copia[Calculo::kMaxNumeros + 1];  // replay array; positions 1 .. 10
