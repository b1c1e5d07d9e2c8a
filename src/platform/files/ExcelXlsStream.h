#pragma once
// The binary workbook (".xls") is read by a process of its own,
// vorqel-xls-reader, which opens it with freexl and writes the first
// sheet's cells to its standard output as lines ending in "\n":
//
//     vorqel-xls 1            always first
//     sheets N                the workbook is open and holds N >= 1 sheets
//     name LEN                the first sheet's name: LEN bytes of UTF-8 and "\n"
//     hidden                  the workbook hides the first sheet (after its
//                             name, before its cells; it is read all the same)
//     n COL ROW BITS          a number: the 16 lower-case hex digits of its
//                             IEEE double
//     d COL ROW BITS          a number the sheet shows as a date or a time (its
//                             serial number), written as a number is
//     t COL ROW LEN           a text: LEN bytes of UTF-8 (a NUL among them is
//                             the text's own) and "\n"
//     f COL ROW               a cell within the limits whose formula holds no
//                             stored value (the sheet was saved without
//                             computing it): left empty, and named
//     fail WHY                the reading stopped: open, unreadable, password,
//                             sheets, sheet, truncated, damaged, large or chart
//                             (also after cells: unreadable, when freexl gave
//                             other cells than the workbook's records hold)
//     fail text CHARS [COL ROW]  a shared text of CHARS characters cannot be
//                             read, shown in cell COL ROW of the first sheet
//                             (no cell: another sheet's)
//     fail twice COL ROW      the first sheet gives cell COL ROW twice
//     fail value COL ROW      the value of cell COL ROW cannot be read
//     end CELLS               always last; CELLS counts the n, d and t lines
//
// Numbers (COL, ROW, N, LEN, CELLS) are decimal, without sign or leading
// zeros; COL and ROW are 1-based, at most those of the largest sheet either
// workbook format holds (kMostColumns, kMostRows). Cells (n, d, t and f lines) come row by row,
// each row from left to right. The reader stops after the first cell beyond the limits it is
// given. Everything here is free of Qt: the reader process includes it too.
#include <cstddef>

namespace vq::xlsstream {

constexpr const char* kHeader = "vorqel-xls 1";
constexpr const char* kSheets = "sheets";
constexpr const char* kName = "name";
constexpr const char* kHidden = "hidden";
constexpr const char* kNumber = "n";
constexpr const char* kDate = "d";
constexpr const char* kText = "t";
constexpr const char* kFormula = "f";
constexpr const char* kFail = "fail";
constexpr const char* kEnd = "end";

// The reasons of a "fail" line.
constexpr const char* kFailOpen = "open";             // not a workbook, or it cannot be opened
constexpr const char* kFailUnreadable = "unreadable"; // a workbook that freexl cannot read
constexpr const char* kFailPassword = "password";     // protected by a password
constexpr const char* kFailSheets = "sheets";         // the list of sheets cannot be read or is empty
constexpr const char* kFailSheet = "sheet";           // the first sheet is damaged
constexpr const char* kFailTruncated = "truncated";   // the first sheet runs past the end of the data
constexpr const char* kFailText = "text";             // a shared text that freexl cannot read
constexpr const char* kFailTwice = "twice";           // a cell of the first sheet given twice
constexpr const char* kFailValue = "value";           // a value of the first sheet that cannot be read
constexpr const char* kFailDamaged = "damaged";       // the compound file that holds the workbook is damaged
constexpr const char* kFailLarge = "large";           // the workbook's data is longer than the reader takes (1 GiB)
constexpr const char* kFailChart = "chart";           // the first sheet is a chart sheet: it holds no cells

// The largest sheet either workbook format holds (the XML workbook's; the
// binary format's records name 256 columns and 65536 rows, but the reader
// takes more where a sheet's records name them).
constexpr unsigned long kMostColumns = 16384;
constexpr unsigned long kMostRows = 1048576;

// A text holds at most 65535 characters of the file, 3 bytes each in UTF-8;
// longer announcements are refused.
constexpr std::size_t kMaxTextBytes = 65535 * 3;
// The longest line other than a text's bytes.
constexpr std::size_t kMaxLineBytes = 64;

} // namespace vq::xlsstream
