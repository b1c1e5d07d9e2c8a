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
// with a comma, judged from all its values that hold one (a name above them
// is none of them: a first value with a letter and no comma, or none but
// before a blank, as in "Glucose, serum"):
// - decimalCommas: every one is a number written with a decimal comma
//   ("5,1", "1.234,5", "1 234,5" with a no-break or narrow space), as a
//   spreadsheet of such a locale copies them, and some is no count grouped
//   in thousands as below;
// - groupedThousands: every one is a count grouped in thousands by commas
//   ("1,234", "12,345,678", "1,234.5"), as an English-locale spreadsheet
//   copies them; "1,234" alone may also be 1.234 written with a decimal
//   comma, so these are not called decimal.
// The example of each is the first such value, trimmed.
struct GridTsvLines {
    enum Kind { Plain, Semicolons, Commas } kind = Plain;
    std::vector<int> decimalCommas, groupedThousands;
    QString decimalExample, thousandsExample;
};
GridTsvLines GridTsvLinesKind(const GridTsvBlock& block);

} // namespace vq
