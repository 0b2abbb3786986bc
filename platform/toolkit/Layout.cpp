// What every implementation of the toolkit lays out alike: a label's place, the tab order and
// the window's place on the screen.
#include "Layout.h"

#include <algorithm>

#include "Toolkit.h"

int LabelLeft(TAlignment alignment, int left, int centre, int width) {
    return alignment == TAlignment::taCenter ? centre - width / 2 : left;
}

TPoint CentredIn(const TBox& area, int width, int height) {
    return {std::max(area.Left, area.Left + (area.Width - width) / 2),
            std::max(area.Top, area.Top + (area.Height - height) / 2)};
}

// The tab stops by their TabOrder, those of the same in the order placed.
void TForm::FinishTabOrder() {
    std::stable_sort(tabStops_.begin(), tabStops_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TControl*> stops;
    for (const auto& stop : tabStops_) stops.push_back(stop.second);
    ChainTabStops(stops);
}
