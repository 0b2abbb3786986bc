// The form description of TForm1: every control with the designer's position, size, text,
// font and tab order, in the order of the form's fields.
#pragma once

#include <variant>

#include "Unit1.h"

namespace Unit1Form {

using Campo = std::variant<TLabel * TForm1::*, TBitBtn * TForm1::*, TStringGrid * TForm1::*,
                           TMemo * TForm1::*, TEdit * TForm1::*, TCSpinEdit * TForm1::*>;

struct Control {
    const char* Name;
    Campo Field;
    TControlDesc Desc;
};

extern const TFormDesc kForm1;
extern const Control kControles[];
extern const int kNumControles;

}  // namespace Unit1Form
