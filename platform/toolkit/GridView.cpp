/*
 * Lays out a string grid's cells on a pitch of one cell plus its 1-pixel line, inside the border,
 * and turns the grid's state into a painting. CellAt inverts CellBox, while KeyTarget and NthCell
 * pick cells for the caller to check with Selectable. PaintGrid sends every rectangle through
 * Painter, which rounds each edge to a device pixel. Fills come out in painting order: face,
 * border, then each cell's lines and face, then the focus dots; texts are kept apart for the
 * toolkit to draw on top.
 */
#include "GridView.h"

#include <cmath>

// With ColWidth 64, column 2 starts at kGridBorder + 2 * 65 = kGridBorder + 130.
TBox CellBox(const TGridShape& s, int col, int row) {
    return {kGridBorder + col * (s.ColWidth + 1), kGridBorder + row * (s.RowHeight + 1), s.ColWidth,
            s.RowHeight};
}

bool CellAt(const TGridShape& s, double x, double y, int& col, int& row) {
    x -= kGridBorder;
    y -= kGridBorder;
    // Rejects points in the border and NaN. A point on the line after a cell falls in that cell:
    // with ColWidth 64, x = 64 gives floor(64 / 65) = 0.
    if (!(x >= 0 && y >= 0)) return false;
    col = int(std::floor(x / (s.ColWidth + 1)));
    row = int(std::floor(y / (s.RowHeight + 1)));
    // col and row are written even when this returns false.
    return col < s.ColCount && row < s.RowCount;
}

bool Selectable(const TGridShape& s, int col, int row) {
    return col >= 1 && row >= 1 && col < s.ColCount && row < s.RowCount;
}

// Nothing is clamped: an arrow can step into the header or past the last cell, and Home without
// Ctrl keeps the row.
void KeyTarget(const TGridShape& s, TGridKey key, bool ctrl, int& col, int& row) {
    const int lastCol = s.ColCount - 1, lastRow = s.RowCount - 1;
    switch (key) {
        case TGridKey::Left: --col; break;
        case TGridKey::Right: ++col; break;
        case TGridKey::Up: --row; break;
        case TGridKey::Down: ++row; break;
        case TGridKey::Home:
            col = 1;
            if (ctrl) row = 1;
            break;
        case TGridKey::End:
            col = lastCol;
            if (ctrl) row = lastRow;
            break;
        case TGridKey::PageUp: row = 1; break;
        case TGridKey::PageDown: row = lastRow; break;
    }
}

// With ColCount 4 and RowCount 3, n runs from 1 to 6, and n = 5 gives col 2, row 2.
bool NthCell(const TGridShape& s, int n, int& col, int& row) {
    const int columns = s.ColCount - 1;
    if (n < 1 || columns < 1 || n > columns * (s.RowCount - 1)) return false;
    col = (n - 1) % columns + 1;
    row = (n - 1) / columns + 1;
    return true;
}

// lround rounds halves away from zero, so 3 at scale 1.5 becomes 5.
int ToDevice(int logical, double scale) { return int(std::lround(logical * scale)); }

namespace {

// Fills a rectangle given in logical pixels, its edges each on its nearest device pixel.
class Painter {
public:
    Painter(TGridPainting& out, double scale) : out_(out), scale_(scale) {}

    void Fill(int x, int y, int w, int h, TColor color) {
        const int left = ToDevice(x, scale_), top = ToDevice(y, scale_);
        // Width and height are differences of rounded edges, so neighbours meet without gap or
        // overlap. At scale 1.5, x = 1 gives device 2 to 3, and x = 2 gives device 3 to 5.
        out_.Fills.push_back(
            {left, top, ToDevice(x + w, scale_) - left, ToDevice(y + h, scale_) - top, color});
    }
    void Fill(const TBox& b, TColor color) { Fill(b.Left, b.Top, b.Width, b.Height, color); }

    // Every other device pixel of the box's outline, as the classic focus rectangle dots it.
    void Dots(const TBox& b, TColor color) {
        const int x0 = ToDevice(b.Left, scale_), x1 = ToDevice(b.Left + b.Width, scale_) - 1;
        const int y0 = ToDevice(b.Top, scale_), y1 = ToDevice(b.Top + b.Height, scale_) - 1;
        const auto dot = [&](int x, int y) {
            // Parity of device coordinates makes the dots alternate along every side.
            if ((x + y) % 2 == 0) out_.Fills.push_back({x, y, 1, 1, color});
        };
        for (int x = x0; x <= x1; ++x) {
            dot(x, y0);
            // The side loops skip the corners the top and bottom rows have already dotted.
            if (y1 != y0) dot(x, y1);
        }
        for (int y = y0 + 1; y < y1; ++y) {
            dot(x0, y);
            if (x1 != x0) dot(x1, y);
        }
    }

private:
    TGridPainting& out_;
    double scale_;
};

}  // namespace

TGridPainting PaintGrid(const TGridState& g,
                        const std::function<std::string_view(int col, int row)>& text) {
    TGridPainting out;
    Painter p(out, g.Scale);
    const TGridShape& s = g.Shape;
    p.Fill(0, 0, s.Width, s.Height, clWindow);
    for (const TBorderLine& l : kSunkenBorder)
        p.Fill(l.X(s.Width), l.Y(s.Height), l.W(s.Width), l.H(s.Height), l.Color);

    const bool symbol = g.Font.Charset == SYMBOL_CHARSET;
    for (int r = 0; r < s.RowCount; ++r)
        for (int c = 0; c < s.ColCount; ++c) {
            const TBox cell = CellBox(s, c, r);
            const bool fixed = c == 0 || r == 0;
            const TColor line = fixed ? kGridFixedLine : kGridLine;
            // Height + 1 also covers the pixel where this cell's right and bottom lines cross.
            p.Fill(cell.Left + cell.Width, cell.Top, 1, cell.Height + 1, line);
            p.Fill(cell.Left, cell.Top + cell.Height, cell.Width + 1, 1, line);
            // The selected cell as the classic grid shows it: in the highlight colour, its
            // symbol in the highlight's text colour.
            const bool selected = c == g.Col && r == g.Row;
            // A header face wins even when Col or Row point into the header.
            p.Fill(cell, fixed ? kGridFixedFace : selected ? clHighlight : clWindow);
            const std::string_view t = text(c, r);
            const TColor ink = selected ? clHighlightText : g.Font.Color;
            // The symbol font's "n" is drawn as a square inset by one pixel; an empty or
            // single-space text adds nothing.
            if (symbol && t == "n")
                p.Fill(cell.Left + 1, cell.Top + 1, cell.Width - 2, cell.Height - 2, ink);
            else if (!t.empty() && t != " ")
                out.Texts.push_back({cell, std::string(t), ink});
        }
    // A dotted mark on the ring of lines around the selected cell while the grid has the focus.
    if (g.Focused) {
        const TBox cell = CellBox(s, g.Col, g.Row);
        // Growing the box by one on each side puts the dots on the grid lines around the cell.
        p.Dots({cell.Left - 1, cell.Top - 1, cell.Width + 2, cell.Height + 2}, clWindowText);
    }
    return out;
}
