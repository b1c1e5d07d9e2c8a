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

// The separator of text that was separated by commas or semicolons rather
// than tabs: a block of one column whose every line that holds anything
// holds the same number (one or more) of semicolons, or else of commas,
// short of a column of numbers with a decimal comma ("5,1") alone. The
// null character for any other block (such a column under a name, too;
// tab-separated columns).
QChar GridTsvOtherSeparator(const GridTsvBlock& block);

} // namespace vq
