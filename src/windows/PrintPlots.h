#pragma once
// Printing the charts of plot windows: each chart is written as a picture
// file into the program's data folder (ChartPicturePath), the pictures are
// put one per row into column 1 of the print grid of frmPrintPlots, and that
// grid is printed without header, footer, border or grid lines. On paper
// each picture cell holds its chart as a drawing (lines and text, sharp at
// any resolution) laid out at the size it prints, in its picture's shape,
// its text as large as on screen. The picture files are removed again when
// the print ends.
//
//   std::vector<PlotPicture> pics = {{"frmXY1s", "\\ Chart2D1.bmp", 350},
//                                    {"frmRes1s", "\\ Chart2D1Res.bmp", 150}};
//   QString error;
//   PrintStatus s = PrintPlotPictures(pics, 0, &error);   // "." in row 3
#include "platform/print/PrintTarget.h"

#include <QString>
#include <vector>

namespace vq {

class VaSpread;

// One chart of a plot print: the plot window, the name of its picture file
// (" Chart2D1.bmp", also given as "\ Chart2D1.bmp") and the height of its
// row in the grid's units.
struct PlotPicture {
    QString window;
    QString bitmap;
    double rowHeight = 350;
};

// The width of the picture column in the grid's units.
constexpr double kPlotPrintColWidth = 100;

// Fills an empty print grid: column 1 of width 100, picture k in row k at
// its row height (a picture cell showing the picture file), "." in `dotRow`
// (0: the row after the last picture). False with the reason in `error`
// when a picture file cannot be read; the grid then holds what was filled.
bool FillPlotPrintGrid(VaSpread& grid, const std::vector<PlotPicture>& pictures, int dotRow, QString* error);

// The whole print: writes every picture first, then loads frmPrintPlots
// (never shown) with an empty grid, fills it, prints it with the plot print
// settings and unloads frmPrintPlots again and removes the picture files,
// whatever happened. Each plot
// window must be loaded; a window that is not loaded is a failure (the
// callers leave such windows out). Failed carries the reason in `error`.
PrintStatus PrintPlotPictures(const std::vector<PlotPicture>& pictures, int dotRow, QString* error = nullptr);

} // namespace vq
