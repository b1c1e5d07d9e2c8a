#pragma once
// What the records of a binary workbook say that freexl does not tell.
//
// freexl reads cells into a table and gives texts as C strings; it stops
// without a word where a record runs past the end of the workbook's data,
// keeps the later of two values given for one cell, cuts a text at a NUL
// character, cannot read a shared text whose characters run on through
// more than two records (some 8,000 to 16,000 characters), reads neither
// formulas' stored results nor rich texts (RSTRING), gives booleans and
// error values as the numbers 0 and 1, calls a number a date by a guess of
// its own at its format (an "m" before a "d" or an "h" in a unit, as in
// '0.0 "mg/dL"', makes one), and refuses a whole workbook when a sheet holds
// a cell outside the size its DIMENSION record declares. The
// reader walks the workbook's records itself, as freexl does, to tell these
// apart and to give the values freexl does not. The compound file is read
// by CompoundFile.h, stream and all, so that the walk reads the bytes freexl
// reads.
#include "CompoundFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vq::xlsscan {

// A value of a cell of the first sheet as the records hold it, where freexl
// gives none or another: a formula's stored result (or none, in a sheet
// saved uncomputed), a boolean ("TRUE", "FALSE"), an error value ("#N/A"),
// a rich text, a text with a NUL in it.
struct OwnCell {
    unsigned col = 0, row = 0; // 1-based
    // A formula whose stored result is none to trust: the sheet says it was
    // saved without being computed (an UNCALCED record). No value.
    bool noValue = false;
    bool isNumber = false;
    double number = 0;
    // A number the cell's format shows as a date or a time.
    bool date = false;
    std::string text; // UTF-8, when !isNumber
};

// A number a cell record of the first sheet stores (NUMBER, RK, MULRK).
struct StoredNumber {
    unsigned col = 0, row = 0; // 1-based
    double number = 0;
    // The cell's format shows a date or a time: the format its XF record
    // names, judged by its id and code (NumberFormatShowsDate), as an .xlsx
    // workbook's are; freexl's own guess, which takes an "m" before a "d"
    // in a unit ("0.0 \"mg/dL\"") for a date, is not asked.
    bool date = false;
};

struct BiffScan {
    // How the compound file was read (Read: the walk below was made).
    WorkbookStream::Status container = WorkbookStream::Status::NoContainer;
    // The workbook's data was found and walked; everything below holds
    // only then.
    bool read = false;
    // The workbook is encrypted (protected by a password).
    bool password = false;
    // The first sheet the workbook lists is hidden, or a chart sheet.
    bool firstHidden = false;
    bool firstChart = false;
    // The first sheet was not read to its end: a record before its end runs
    // past the end of the workbook's data, or the data ends first.
    bool truncated = false;
    // The first shared text that freexl cannot read: its length in
    // characters (0: none), and the first cell of the first sheet that shows
    // it (1-based; 0 when no cell does).
    unsigned long longText = 0;
    unsigned longTextCol = 0, longTextRow = 0;
    // The first cell of the first sheet given twice (1-based; 0 for none),
    // among those within `maxCols` x `maxRows`. A text cell whose text is
    // empty is no cell, as in the rest of the reading.
    unsigned twiceCol = 0, twiceRow = 0;
    // The first cell of the first sheet whose value cannot be read: an
    // error code or a boolean that is none, a formula's text result that is
    // missing, a stored number that is no finite number (0: none).
    unsigned badValueCol = 0, badValueRow = 0;
    // A cell record of the first sheet names a column beyond the largest
    // sheet of either workbook format (xlsstream::kMostColumns), which no
    // line of the reader can name: the sheet is damaged.
    bool beyondColumns = false;
    // The values the reader gives from the records, in order of rows, then
    // columns.
    std::vector<OwnCell> own;
    // The places of the first sheet that hold a cell, within `maxCols` x
    // `maxRows` (row by row), and how many there are.
    std::vector<bool> places;
    unsigned long placeCols = 0, placeRows = 0;
    unsigned long cellCount = 0;
    // Bytes of the workbook's data to change before freexl reads it: the
    // sizes that DIMENSION records declare, where a sheet holds cells
    // outside them (data position, new byte).
    std::vector<std::pair<std::size_t, unsigned char>> dimensionPatches;
    // The numbers the first sheet's cell records store, within `maxCols` x
    // `maxRows`, in order of rows, then columns: freexl gives a number
    // formatted as a date as a text of the date alone, the stored number
    // is the cell's value (its serial number, in the workbook's date system,
    // with the time of day).
    std::vector<StoredNumber> numbers;

    // The number stored for the cell (1-based); nullptr when there is none.
    const StoredNumber* NumberAt(unsigned col, unsigned row) const;

    bool HasPlace(unsigned col, unsigned row) const
    {
        return col >= 1 && row >= 1 && col <= placeCols && row <= placeRows
               && places[std::size_t(row - 1) * placeCols + (col - 1)];
    }
};

// Walks the workbook data (the compound file's "Workbook" or "Book"
// stream) in memory.
BiffScan ScanBiffStream(const unsigned char* data, std::size_t size, unsigned long maxCols, unsigned long maxRows);

// Reads the compound file at `path` and walks its workbook data; `read` is
// false when either cannot be found or read, and `container` says why.
// `stream` keeps the data read, for the places of its bytes in the file.
BiffScan ScanWorkbook(const char* path, unsigned long maxCols, unsigned long maxRows, WorkbookStream* stream = nullptr);

} // namespace vq::xlsscan
