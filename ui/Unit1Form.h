// The form description of TForm1: every control with the designer's kind, name, position,
// size, text, font and tab order, in the order of the form's fields. Plain data, no Qt: the
// window builds itself from it, and so does the web page.
#pragma once

#include "Formulario.h"

namespace Unit1Form {

extern const TFormDesc kForm1;
extern const TControlDesc kControles[];
extern const int kNumControles;

}  // namespace Unit1Form
