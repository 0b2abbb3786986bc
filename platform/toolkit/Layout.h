// Where the form's controls and its window go, with no toolkit: what every implementation of
// the toolkit lays out alike.
#pragma once

#include "Formulario.h"
#include "GridView.h"

struct TPoint {
    int X = 0, Y = 0;
};

// The left edge of a label whose text is `width` pixels wide: a centred label keeps the centre
// its description gives it, whatever its text; any other keeps its left edge. All in the same
// pixels, the window's.
int LabelLeft(TAlignment alignment, int left, int centre, int width);

// Where a window of width x height goes in `area`, the screen's work area: centred, but never
// with its top left corner, where its title bar is, off the area.
TPoint CentredIn(const TBox& area, int width, int height);
