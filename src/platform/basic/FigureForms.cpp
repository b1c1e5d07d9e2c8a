#include "platform/basic/FigureForms.h"

#include "platform/basic/Convert.h"

#include <algorithm>
#include <cmath>

namespace vq {

namespace {

constexpr int kMostDecimals = 15;

bool Shows(const ColumnFigure& f) { return std::isfinite(f.value) && f.value != 0; }

// A figure whose fixed form shows the very digits of its scientific form.
bool KeepsFixed(double value)
{
    const double size = std::fabs(value);
    return size >= 1 && size < 10;
}

// The decimals of a figure's cell when its table shows `tableDecimals`,
// the figure having been written with `written` at `decimals`.
int CellDecimals(int written, int decimals, int tableDecimals)
{
    if (written > decimals)
        return std::max(tableDecimals, written);
    return std::clamp(tableDecimals + written - decimals, 0, kMostDecimals);
}

} // namespace

std::vector<FigureForm> ColumnFigureForms(const std::vector<ColumnFigure>& column, int decimals)
{
    decimals = std::clamp(decimals, 0, kMostDecimals);
    const auto asks = [&](const ColumnFigure& f, int tableDecimals) {
        return Shows(f)
            && FigureShowsScientific(f.value, CellDecimals(f.decimals, decimals, tableDecimals), f.unitSize);
    };
    const auto columnAsks = [&](int tableDecimals) {
        return std::any_of(column.begin(), column.end(),
                           [&](const ColumnFigure& f) { return asks(f, tableDecimals); });
    };
    std::vector<FigureForm> forms;
    forms.reserve(column.size());
    const bool scientific = columnAsks(decimals);
    // The first decimals at which the column shows the fixed form.
    int fixedFrom = -1;
    if (scientific) {
        for (int d = decimals + 1; d <= kMostDecimals && fixedFrom < 0; ++d) {
            if (!columnAsks(d))
                fixedFrom = d;
        }
    }
    for (const ColumnFigure& f : column) {
        FigureForm form{false, f.decimals};
        if (Shows(f) && (asks(f, decimals) || (scientific && !KeepsFixed(f.value)))) {
            int digits = f.decimals + 1;
            if (fixedFrom >= 0)
                digits = std::min(digits, FixedFormDigits(f.value, CellDecimals(f.decimals, decimals, fixedFrom)));
            form = {true, std::max(digits - 1, 0)};
        }
        forms.push_back(form);
    }
    return forms;
}

} // namespace vq
