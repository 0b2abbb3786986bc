// The spin edit's part that every platform shares: what its text is worth, and what the
// arrows and leaving the field do with it. The platform's control keeps the text.
#include "SpinText.h"
#include "Texto.h"
#include "Toolkit.h"

int TCSpinEdit::Value() {
    int value;
    if (ParseWholeNumber(Text(), value)) return value;
    SetText(IntToStr(MinValue));
    return MinValue;
}

void TCSpinEdit::SetValue(int value) { SetText(IntToStr(CheckValue(value))); }

int TCSpinEdit::CheckValue(int value) const { return WithinLimits(value, MinValue, MaxValue); }

// The text may hold any whole number of 32 bits: the step is taken in 64 bits.
void TCSpinEdit::Step(int steps) {
    const int64_t stepped = int64_t(Value()) + int64_t(steps) * Increment;
    SetText(IntToStr(WithinLimits(stepped, MinValue, MaxValue)));
}

void TCSpinEdit::Leaving() {
    const int value = Value();
    if (CheckValue(value) != value) SetValue(value);
}

void TCSpinEdit::Apply(const TControlDesc& desc, const TFont&) {
    MinValue = desc.MinValue;
    MaxValue = desc.MaxValue;
    SetText(desc.Text);
}
