#pragma once
// The text of a sheet's cells (the workbook's XML from the sheet's head to
// its tail) made in pieces that several threads can write out side by
// side: the cells are first packed, in their order, into pieces of plain
// records (CellPacker, one thread), and each packed piece is then written
// as its part of the text on its own (PackedCellsWriter). The pieces' texts,
// one after another, are the sheet's text.
#include "platform/files/ExcelWrite.h"

#include <functional>
#include <string>
#include <vector>

namespace vq {

// Whether a cell is written at all: an empty text is not.
bool IsWrittenCell(const ExcelCell& c);

class CellPacker
{
public:
    // The index of a cell's format.
    using StyleOf = std::function<int(const ExcelCell&)>;

    // Packs the cells of `cells` from the first; `styleOf` is asked on
    // this thread, in the cells' order.
    CellPacker(ExcelCellSource& cells, StyleOf styleOf);

    // Appends the next piece (some hundred kilobytes) to `piece`, with how
    // far the cells have come; false when it was the last.
    bool Fill(std::string& piece, double& reached);

private:
    ExcelCellSource& cells_;
    StyleOf styleOf_;
    bool first_ = true;
    int openRow_ = 0; // the row of the last cell packed
};

class PackedCellsWriter
{
public:
    // `head` comes before the first piece's cells, `tail` after the last's;
    // no cell lies right of `lastCol`.
    PackedCellsWriter(std::string head, std::string tail, int lastCol);

    // Writes the text of a packed piece into `out` (in place of what it
    // held); `last` whether it is the last piece. Any number of threads at
    // once.
    void Write(const std::string& packed, bool last, std::string& out) const;

private:
    std::string head_, tail_;
    std::vector<std::string> letters_; // by column
};

} // namespace vq
