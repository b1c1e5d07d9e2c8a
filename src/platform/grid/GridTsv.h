#pragma once
// Tab-separated text of a block of cells, as spreadsheet programs put it on
// the clipboard: "\t" between cells, "\n" between rows. A cell whose text
// holds a tab, a line break or begins with a double quote is quoted
// ("a""b" for a"b), as the spreadsheet programs do.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <deque>
#include <vector>

namespace vq {

class WorkProgress;

// One block row per entry.
QString GridTsvFormat(const std::vector<QStringList>& rows);
// Reads tab-separated text: "\r\n", "\n" and "\r" alone end rows (the
// last as older programs and instruments write them); one line break at
// the end of the text is dropped (spreadsheet programs end every row with
// one). The empty text gives no rows. `progress` hears how far the reading
// has come; a cancel there stops it (the rows read so far are returned).
std::vector<QStringList> GridTsvParse(const QString& text, WorkProgress* progress = nullptr);

// The same as views: a field is a view of `text` (which must outlive the
// block), a quoted one, whose value differs from its characters, a view of
// its value kept in the block. Millions of cells cost no string each.
struct GridTsvBlock {
    std::vector<std::vector<QStringView>> rows;
    std::deque<QString> quoted;
};
GridTsvBlock GridTsvRead(const QString& text, WorkProgress* progress = nullptr);

// What the lines of a block of one column hold that a paste takes as they
// stand, one line a cell, and the user may not expect:
// - Semicolons: every line that holds anything holds the same number (one
//   or more) of semicolons: values separated by them, not by tabs;
// - DecimalCommas: every line with a comma is a number written with a
//   decimal comma ("5,1", "1.234,5", "1 234,5" with a no-break or narrow
//   space), as a spreadsheet of such a locale copies them (a name above
//   them is no such line); `example` is the first, trimmed;
// - Commas: every line that holds anything holds the same number of
//   commas, and some value between them is a number: values separated by
//   commas (a column of names such as "Smith, John" holds none);
// - Plain otherwise (tab-separated columns too).
struct GridTsvLines {
    enum Kind { Plain, Semicolons, Commas, DecimalCommas } kind = Plain;
    QString example;
};
GridTsvLines GridTsvLinesKind(const GridTsvBlock& block);

} // namespace vq
