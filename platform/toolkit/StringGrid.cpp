// The string grid's part that every platform shares: its cells, its selection, what the mouse
// and the keys do to it, and its painting. The platform's control hands over clicks and keys,
// fills what Paint lists, and repaints what Repaint asks for.
#include <string_view>

#include "Toolkit.h"

void TStringGrid::Configure(int colCount, int rowCount, int colWidth, int rowHeight) {
    grid_.Shape = {Width(), Height(), colCount, rowCount, colWidth, rowHeight};
    // Every cell's text is cleared, and the vector holds one string per cell, row by row, as Cell
    // and SetCell index it with row * ColCount() + col.
    cells_.assign(size_t(colCount * rowCount), std::string());
    Repaint({0, 0, Width(), Height()});
}

void TStringGrid::Apply(const TControlDesc& desc, const TFont& font) {
    grid_.Font = font;
    Configure(desc.ColCount, desc.RowCount, desc.DefaultColWidth, desc.DefaultRowHeight);
}

std::string TStringGrid::Cell(int col, int row) const {
    // A cell outside the grid reads as empty text; SetCell below ignores a write to one.
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) return {};
    return cells_[size_t(row * ColCount() + col)];
}

void TStringGrid::SetCell(int col, int row, const std::string& text) {
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) return;
    std::string& cell = cells_[size_t(row * ColCount() + col)];
    // Writing the same text again repaints nothing.
    if (cell == text) return;
    cell = text;
    Repaint(CellBox(grid_.Shape, col, row));
}

TCells::Ref& TCells::Ref::operator=(const std::string& text) {
    grid_->SetCell(col_, row_, text);
    return *this;
}

TCells::Ref::operator std::string() const { return grid_->Cell(col_, row_); }

void TStringGrid::SelectCell(int col, int row) {
    if (!Selectable(grid_.Shape, col, row)) return;
    bool canSelect = true;
    // The handler runs through Dispatch, so an exception it throws is shown rather than ending the
    // program; it may clear canSelect, which it takes by reference.
    if (OnSelectCell) Application->Dispatch([&] { OnSelectCell(this, col, row, canSelect); });
    if (!canSelect) return;
    const TBox before = SelectionBox();
    grid_.Col = col;
    grid_.Row = row;
    // Both the old and the new focus marks are repainted, so the old one disappears.
    Repaint(before);
    Repaint(SelectionBox());
}

void TStringGrid::MouseDown(double x, double y) {
    typed_ = 0;
    int col, row;
    if (CellAt(grid_.Shape, x, y, col, row)) SelectCell(col, row);
}

void TStringGrid::KeyDown(TGridKey key, bool ctrl) {
    typed_ = 0;
    int col = Col(), row = Row();
    KeyTarget(grid_.Shape, key, ctrl, col, row);
    SelectCell(col, row);
}

// A digit that would make a number with no cell starts the next number.
void TStringGrid::KeyTyped(char32_t c, uint64_t time) {
    const bool digit = c >= '0' && c <= '9';
    // A non-digit, or a digit after a pause longer than kTypeAheadPause, starts afresh; time -
    // typedAt_ relies on the clock never going back.
    if (!digit || time - typedAt_ > kTypeAheadPause) typed_ = 0;
    typedAt_ = time;
    if (!digit) return;
    int col, row;
    // The longer number is tried first: with 1 typed, a '2' selects cell 12 if there is one, else
    // cell 2; if neither exists the typing is forgotten.
    for (const int n : {typed_ * 10 + int(c - '0'), int(c - '0')})
        if (NthCell(grid_.Shape, n, col, row)) {
            typed_ = n;
            SelectCell(col, row);
            return;
        }
    typed_ = 0;
}

void TStringGrid::OtherKey() { typed_ = 0; }

void TStringGrid::FocusChanged() {
    typed_ = 0;
    Repaint(SelectionBox());
}

TBox TStringGrid::SelectionBox() const {
    const TBox cell = CellBox(grid_.Shape, Col(), Row());
    // Widened by one pixel on each side to take in the lines around the cell.
    return {cell.Left - 1, cell.Top - 1, cell.Width + 2, cell.Height + 2};
}

TGridPainting TStringGrid::Paint(double scale, bool focused) const {
    TGridState state = grid_;
    state.Scale = scale;
    state.Focused = focused;
    return PaintGrid(state, [this](int col, int row) -> std::string_view {
        return cells_[size_t(row * ColCount() + col)];
    });
}
