// What a string grid shows and where, with no toolkit: the places of its cells, the cell under
// a point, where a key moves the selection, and its painting as a list of filled rectangles in
// the screen's own pixels. Every renderer of the form draws its grid from here: the window's
// toolkit layer, and the web page through the module's exports.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Formulario.h"

// ---- Where things are, in logical pixels
struct TBox {
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

// A grid's size and its cells' shape: one fixed header row and column, cells of ColWidth x
// RowHeight with a 1-pixel line after each, inside the sunken border.
struct TGridShape {
    int Width = 0, Height = 0;  // the control
    int ColCount = 0, RowCount = 0, ColWidth = 0, RowHeight = 0;
};

constexpr TGridShape GridShapeOf(const TControlDesc& d) {
    return {d.Width, d.Height, d.ColCount, d.RowCount, d.DefaultColWidth, d.DefaultRowHeight};
}

TBox CellBox(const TGridShape& shape, int col, int row);

// The cell under the point (x, y), header cells included; false off the cells.
bool CellAt(const TGridShape& shape, double x, double y, int& col, int& row);

// Whether a cell can be selected: any but the header row and column.
bool Selectable(const TGridShape& shape, int col, int row);

// ---- The keys that move the selection
#define QUOREL_GRID_KEYS(X) X(Left) X(Right) X(Up) X(Down) X(Home) X(End) X(PageUp) X(PageDown)
QUOREL_NAMED_ENUM(TGridKey, kGridKeyNames, QUOREL_GRID_KEYS)

// The cell a key asks for from the selected (col, row): the arrows one cell over, Home and End
// the first and last column (with Ctrl the first and last cell), PageUp and PageDown the first
// and last row. It may be one that cannot be selected.
void KeyTarget(const TGridShape& shape, TGridKey key, bool ctrl, int& col, int& row);

// The cell of the n-th number when the cells that can be selected are counted from 1, row by
// row, as a number grid numbers them; false when there is none.
bool NthCell(const TGridShape& shape, int n, int& col, int& row);

// ---- Painting, in device pixels
// A logical coordinate on a screen of `scale` device pixels a logical pixel, rounded to the
// nearest device pixel: every edge goes to one, so a 1-pixel line stays one crisp line, and a
// cell one solid block, at any scale.
int ToDevice(int logical, double scale);

struct TFill {
    int Left, Top, Width, Height;  // device pixels
    TColor Color;
};

// A cell's text other than the symbol font's square, for the toolkit to draw in the grid's font.
struct TCellText {
    TBox Box;  // logical pixels
    std::string Text;
    TColor Color;
};

struct TGridPainting {
    std::vector<TFill> Fills;      // in painting order
    std::vector<TCellText> Texts;  // drawn over the fills
};

// What a grid's painting depends on.
struct TGridState {
    TGridShape Shape;
    int Col = 1, Row = 1;  // the selected cell
    bool Focused = false;  // a dotted mark goes around the selected cell
    double Scale = 1;      // device pixels a logical pixel
    TFont Font;            // the cells' font; in a symbol font "n" is a small filled square
};

// The grid as the classic toolkit draws it: the face, the sunken border, each cell with the
// lines after it, its face (the header's, the highlight when selected) and its square, and
// the dotted focus mark. `text` gives a cell's text.
TGridPainting PaintGrid(const TGridState& grid,
                        const std::function<std::string_view(int col, int row)>& text);
