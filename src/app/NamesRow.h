#pragma once
// The worksheet's names row (row 1) as the program shows it.
namespace vq {

class VaSpread;

// Row 1 of `grid` grey and of the text type across all columns.
void ShadeNamesRow(VaSpread* grid);

} // namespace vq
