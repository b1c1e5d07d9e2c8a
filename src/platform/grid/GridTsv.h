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

// What a block holds that a paste takes as it stands and the user may not
// expect. In a block of one column, the separators within its lines:
// - Semicolons: every line that holds anything holds the same number (one
//   or more) of semicolons: values separated by them, not by tabs;
// - Commas: every line that holds anything holds the same number of
//   commas, and some value between them is a number: values separated by
//   commas (a column of names such as "Smith, John" holds none);
// - Plain otherwise (tab-separated columns too).
// In each column of the block (0-based in the lists), the numbers written
// with a comma, judged from all its values that hold one: whole values, and
// those that begin with such a number before a unit, a flag or a remark
// ("2,35 %", "12,5 H", "6,25↑", "5,1 mmol/l", "5,1 ± 0,2", "5,1/5,3"). A
// comparison or a sign before a number, "<3,0", "−1,5", is no part of it;
// a name or remark whose commas stand before a blank or between digits
// ("Glucose, serum", "Lipämie, n.b.", "1,25-(OH)2-Vitamin D") is none of
// them and changes nothing; a value that may be values separated by commas
// ("x,y", "1, 2") leaves the column's commas unread, unless three or more
// of its values are plain numbers with a comma; a number among marks that
// are no part of it ("12,5?", "1,5-", "~12,5", "9,8)") tells nothing and
// leaves them as they are. Where a column holds plain numbers with a comma
// ("5,1", "7,850"), those decide; its results with units or flags decide
// where it holds none:
// - decimalCommas: every one is a number written with a decimal comma
//   ("5,1", "1.234,5", "1 234,5" with a no-break or narrow space,
//   "1,50E-03"), as a spreadsheet of such a locale copies them, and some is
//   no count grouped in thousands as below;
// - groupedThousands: every one is a count grouped in thousands by commas
//   ("12,345,678", "1,234.5", "1,234"), as an English-locale spreadsheet
//   copies them, and some is no number with a decimal comma;
// - a column where every one may be either ("7,385", "1,234": one comma
//   before three digits) is read as the block's other columns show its
//   locale: with decimalCommas where one of them holds decimal commas, with
//   groupedThousands where one holds thousands commas, in eitherCommas
//   where none (or both) do.
// A column is listed where one of these numbers is a whole value; one whose
// numbers all stand before units or flags tells the block's locale all the
// same.
// And the numbers written with points between groups of three digits
// ("7.850", "10.400", "1.000.000"; not "0.850"), in a column whose other
// numbers with a point are such too:
// - thousandsPoints: the block holds decimal commas (and no thousands
//   commas), or the column itself a value with two points or more, which
//   can be nothing but thousands: they are that locale's thousands (7850),
//   which a paste takes as such (GridTsvUngroupPoints). A value with two
//   points or more speaks for its own column only: a lot number
//   ("2.105.003") or an address beside "1.250" leaves that a decimal;
// - eitherPoints: the block holds only commas that may be either: they may
//   be decimals (7.85) or thousands (7850), as those commas are.
// The example of each is its first such value, trimmed.
struct GridTsvColumns {
    std::vector<int> columns;
    QString example;
    bool empty() const { return columns.empty(); }
};
struct GridTsvLines {
    enum Kind { Plain, Semicolons, Commas } kind = Plain;
    GridTsvColumns decimalCommas, groupedThousands, eitherCommas, thousandsPoints, eitherPoints;
};
GridTsvLines GridTsvLinesKind(const GridTsvBlock& block);

// A number written with points between groups of three digits, as a
// decimal-comma locale writes thousands ("7.850", "-1.234.567"), without
// its points ("7850"): the number it stands for there. Empty for any other
// text.
QString PointsUngrouped(QStringView text);
// Writes the values of the block's columns `columns` (0-based) that are
// numbers grouped by points as the numbers they stand for (PointsUngrouped).
void GridTsvUngroupPoints(GridTsvBlock& block, const std::vector<int>& columns);

} // namespace vq
