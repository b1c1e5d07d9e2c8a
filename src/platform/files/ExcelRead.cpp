/*
 * Holds the cell table of a read sheet, conversions between cell names and numbers, the texts
 * shown to the user, and the entry point that reads a workbook's first sheet. ReadExcelFirstSheet
 * checks the path and picks ReadXlsx or ReadXls by the file's first bytes. It then sorts the
 * result and marks its date columns, in that order, because NoteDateColumns walks the cells
 * expecting row order. Readers append cells with SetNumber and SetText in any order and may repeat
 * a place; Sort then keeps one cell for each place, the latest given. The notes texts read the
 * counts and column lists these steps leave on the sheet.
 */
#include "platform/files/ExcelReaders.h"

#include "platform/basic/MessageLines.h"
#include "platform/runtime/Progress.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <iterator>

namespace vq {

namespace {

// The cells whose formulas have no value: the first few by name, and how
// many more ("B4, B5 and 3 more").
QString FormulaCellNames(const ExcelSheet& sheet)
{
    // formulasWithoutValue keeps at most five names while the count keeps going, so seven such
    // formulas read "B4, B5, B6, B7, B8 and 2 more".
    QString names = sheet.formulasWithoutValue.join(QStringLiteral(", "));
    if (sheet.formulasWithoutValueCount > sheet.formulasWithoutValue.size())
        names += QStringLiteral(" and %1 more").arg(sheet.formulasWithoutValueCount - sheet.formulasWithoutValue.size());
    return names;
}

// Finds the columns whose cells below the first row hold dates or times,
// each with its name (a text in its first row), and those where only the
// first row, the names, does. The cells are in order of rows.
void NoteDateColumns(ExcelSheet& sheet)
{
    // Needs the cells sorted by row, then column. Date cells in row 1 go to `names` and those
    // below to `columns`. For example, with date cells at C1 and B5 and a text "Day" in B1,
    // columns is {2} and names is {3}, so column 3 is a date-name column and column 2 is a date
    // column named "Day".
    std::vector<int> columns, names;
    for (const ExcelCell& c : sheet.cells) {
        if (c.date)
            (c.row == 1 ? names : columns).push_back(c.col);
    }
    const auto distinct = [](std::vector<int>& v) {
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end()), v.end());
    };
    distinct(columns);
    distinct(names);
    // A column whose values are dates is named as such, its name with it.
    sheet.dateNameColumns.clear();
    // Only columns whose sole date cell is the name land here; a column with dates below as well
    // is reported once, as a date column.
    std::set_difference(names.begin(), names.end(), columns.begin(), columns.end(),
                        std::back_inserter(sheet.dateNameColumns));
    sheet.dateColumns.clear();
    // The first row's cells come first.
    auto first = sheet.cells.begin();
    // Both `columns` and the row-1 cells rise by column, so one forward pass of `first` finds each
    // column's name; a number in the first row gives no name.
    for (const int col : columns) {
        while (first != sheet.cells.end() && first->row == 1 && first->col < col)
            ++first;
        const bool named = first != sheet.cells.end() && first->row == 1 && first->col == col && !first->isNumber;
        sheet.dateColumns.push_back({col, named ? first->text.trimmed() : QString()});
    }
}

} // namespace

// ---------------------------------------------------------------------------
// The cell table

void ExcelSheet::SetNumber(int col, int row, double value)
{
    ExcelCell c;
    c.col = col;
    c.row = row;
    c.isNumber = true;
    c.number = value;
    cells.push_back(std::move(c));
}

void ExcelSheet::SetText(int col, int row, const QString& text)
{
    ExcelCell c;
    c.col = col;
    c.row = row;
    c.text = text;
    cells.push_back(std::move(c));
}

// A linear search from the end, so before Sort the most recently appended cell for a place is the
// one found.
const ExcelCell* ExcelSheet::Find(int col, int row) const
{
    // The last entry for a place wins, as it does when the table is built.
    for (auto it = cells.rbegin(); it != cells.rend(); ++it) {
        if (it->col == col && it->row == row)
            return &*it;
    }
    return nullptr;
}

void ExcelSheet::Sort()
{
    const auto before = [](const ExcelCell& a, const ExcelCell& b) {
        return a.row != b.row ? a.row < b.row : a.col < b.col;
    };
    // Reading gives row order, one cell a place: nothing to do then.
    if (std::adjacent_find(cells.begin(), cells.end(), [&](const ExcelCell& a, const ExcelCell& b) {
            return !before(a, b);
        }) == cells.end())
        return;
    // The sort must be stable: cells at one place keep the order they were given in, which lets
    // the loop below keep the later one.
    std::stable_sort(cells.begin(), cells.end(), before);
    // One cell per place: the later one of two stands.
    std::vector<ExcelCell> unique;
    // Briefly holds the cells twice while they are moved over.
    unique.reserve(cells.size());
    for (auto& c : cells) {
        if (!unique.empty() && unique.back().col == c.col && unique.back().row == c.row)
            unique.back() = std::move(c);
        else
            unique.push_back(std::move(c));
    }
    cells.swap(unique);
}

// ---------------------------------------------------------------------------
// Cell references

using excel::kFormatMaxCols;
using excel::kFormatMaxRows;


bool ParseCellReference(QStringView ref, int& col, int& row)
{
    int i = 0;
    const int n = ref.size();
    long c = 0;
    // Only ASCII letters of either case count, in bijective base 26, so "AB12" gives 1 × 26 + 2 =
    // 28. Stopping once past kFormatMaxCols keeps `c` from overflowing on a long run of letters.
    while (i < n && ref[i].isLetter() && ref[i].unicode() < 128) {
        c = c * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (c > kFormatMaxCols)
            return false;
        ++i;
    }
    // Rejects a reference with no letters ("$A$1", "12") or with nothing after them ("AB").
    if (i == 0 || i == n)
        return false;
    long r = 0;
    const int digitsStart = i;
    while (i < n && ref[i].unicode() >= '0' && ref[i].unicode() <= '9') {
        r = r * 10 + (ref[i].unicode() - '0');
        if (r > kFormatMaxRows)
            return false;
        ++i;
    }
    // Anything after the digits, and row 0, fail.
    if (i != n || i == digitsStart || r < 1)
        return false;
    col = int(c);
    row = int(r);
    return true;
}

QString ColumnLetters(int col)
{
    QString s;
    while (col > 0) {
        // The inverse of ParseCellReference: 28 gives d = 1 ('B'), then col 1 gives 'A', making
        // "AB"; a column of 0 or less gives an empty text.
        const int d = (col - 1) % 26;
        s.prepend(QChar('A' + d));
        col = (col - 1) / 26;
    }
    return s;
}

namespace excel {

QString CellName(int col, int row) { return ColumnLetters(col) + QString::number(row); }

void Fail(ExcelReadError* error, ExcelReadError::Kind kind, const QString& text)
{
    // A null `error` is allowed; the failure then shows only in the caller's false.
    if (error) {
        error->kind = kind;
        error->text = text;
    }
}

QString TooLargeText(int col, int row, const ExcelLimits& limits)
{
    return QStringLiteral("The sheet holds data in cell %1, beyond the worksheet's %2 columns and %3 rows. "
                          "Nothing was imported.")
        .arg(CellName(col, row))
        .arg(limits.maxCols)
        .arg(limits.maxRows);
}

QString UnreadableValueText(int col, int row)
{
    return QStringLiteral("Cell %1 of the first sheet holds an unreadable value.").arg(CellName(col, row));
}

QString DamagedSheetText() { return QStringLiteral("The first sheet of the workbook is damaged."); }

QString TextTooLongText(int col, int row, const ExcelLimits& limits)
{
    return QStringLiteral("Cell %1 of the first sheet holds a text longer than the %2 characters a cell can hold. "
                          "Nothing was imported.")
        .arg(CellName(col, row))
        .arg(limits.maxTextLength);
}

QString ChartSheetText(const QString& name)
{
    const QString sheet = name.isEmpty() ? QStringLiteral("The first sheet of the workbook")
                                         : QStringLiteral("The first sheet of the workbook, \"%1\",").arg(name);
    return sheet + QStringLiteral(" is a chart sheet: it holds no cells. Nothing was imported.");
}

QString CellTwiceText(int col, int row)
{
    return QStringLiteral("Cell %1 of the first sheet is given twice. Nothing was imported.").arg(CellName(col, row));
}

} // namespace excel

QString FormulasWithoutValueText(const ExcelSheet& sheet)
{
    const int n = sheet.formulasWithoutValueCount;
    if (n <= 0)
        return QString();
    const QString names = FormulaCellNames(sheet);
    if (n == 1)
        return QStringLiteral("1 cell holds a formula without a stored value and was left empty: %1.").arg(names);
    return QStringLiteral("%1 cells hold a formula without a stored value and were left empty: %2.").arg(n).arg(names);
}

QString EmptySheetText(const ExcelSheet& sheet)
{
    const QString first = sheet.name.isEmpty() ? QStringLiteral("The first sheet of the workbook")
                                               : QStringLiteral("The first sheet of the workbook, \"%1\",").arg(sheet.name);
    if (sheet.formulasWithoutValueCount == 0)
        return first + QStringLiteral(" holds no cells. Nothing was imported.");
    // Its cells are formulas that hold no value.
    return first + QStringLiteral(" holds no values: its only cells hold formulas without a stored value (%1). Nothing "
                                  "was imported.")
                       .arg(FormulaCellNames(sheet));
}

namespace {
// "1", "1 and 2", "1, 2 and 4".
QString ListText(QStringList items)
{
    // `items` is a copy, so takeLast leaves the caller's list alone; an empty list gives an empty
    // text.
    if (items.size() < 2)
        return items.value(0);
    const QString last = items.takeLast();
    return QStringLiteral("%1 and %2").arg(items.join(QStringLiteral(", ")), last);
}
} // namespace

QString DateColumnsText(const ExcelSheet& sheet)
{
    QStringList lines;
    const auto& columns = sheet.dateColumns;
    if (!columns.empty()) {
        QStringList named;
        for (const ExcelColumn& c : columns) {
            // A named column reads as its number followed by its name in quotes, the name first
            // passed through QuotedText; an unnamed column reads as its number alone.
            named << (c.name.isEmpty() ? QString::number(c.col)
                                       : QStringLiteral("%1 (\"%2\")").arg(c.col).arg(
                                             QString::fromStdString(QuotedText(c.name.toStdString()))));
        }
        lines << (named.size() == 1
                      ? QStringLiteral("Column %1 holds dates or times: they came in as serial numbers.")
                      : QStringLiteral("Columns %1 hold dates or times: they came in as serial numbers."))
                     .arg(ListText(named));
    }
    // Dates over a column's values, as its name (the day of a run): the
    // values below came in as they are.
    const auto& names = sheet.dateNameColumns;
    if (!names.empty()) {
        QStringList numbers;
        for (const int col : names)
            numbers << QString::number(col);
        lines << (numbers.size() == 1
                      ? QStringLiteral("The name of column %1 is a date or a time: it came in as a serial number.")
                      : QStringLiteral("The names of columns %1 are dates or times: they came in as serial numbers."))
                     .arg(ListText(numbers));
    }
    return lines.join(QLatin1Char(' '));
}

QString ExcelSheetNotesText(const ExcelSheet& sheet)
{
    QStringList notes;
    if (sheet.hidden)
        notes << QStringLiteral("The first sheet, \"%1\", is hidden in the workbook; it was imported.").arg(sheet.name);
    const QString formulas = FormulasWithoutValueText(sheet);
    if (!formulas.isEmpty())
        notes << formulas;
    const QString dates = DateColumnsText(sheet);
    if (!dates.isEmpty())
        notes << dates;
    // Empty when the sheet is visible and has neither formulas without a value nor date columns.
    return notes.join(QLatin1Char(' '));
}

namespace excel {

void NoteFormulaWithoutValue(ExcelSheet& sheet, int col, int row)
{
    constexpr int kNamed = 5;
    // Only the first five places are named, for FormulaCellNames; the count covers all of them.
    if (sheet.formulasWithoutValue.size() < kNamed)
        sheet.formulasWithoutValue << CellName(col, row);
    ++sheet.formulasWithoutValueCount;
}

} // namespace excel

bool ReadExcelFirstSheet(const QString& path, ExcelSheet& sheet, ExcelReadError* error, const ExcelLimits& limits,
                         WorkProgress* progress)
{
    using excel::Fail;
    // Cleared first, so a failure sets a fresh kind and text and a success leaves None.
    if (error)
        *error = ExcelReadError();
    QByteArray head;
    {
        // Only a file: a device (/dev/zero) or a pipe would be read forever
        // or block.
        const QFileInfo info(path);
        // A path that does not exist passes here and fails in open below, with its error string.
        if (info.exists() && !info.isFile()) {
            Fail(error, ExcelReadError::NotWorkbook,
                 QStringLiteral("The file cannot be opened: %1 is no regular file.").arg(path));
            return false;
        }
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            Fail(error, ExcelReadError::NotWorkbook,
                 QStringLiteral("The file cannot be opened: %1").arg(f.errorString()));
            return false;
        }
        // The file is closed at the end of this block; the readers open it again by path.
        head = f.read(8);
    }
    static const char kZip[] = "PK\x03\x04";
    static const char kOle[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    ExcelSheet read;
    bool ok = false;
    // The first bytes decide the reader, and progress is passed only to ReadXlsx.
    if (head.startsWith(QByteArray(kZip, 4)))
        ok = excel::ReadXlsx(path, read, error, limits, progress);
    else if (head.startsWith(QByteArray(kOle, 8)))
        ok = excel::ReadXls(path, read, error, limits);
    else
        Fail(error, ExcelReadError::NotWorkbook, QStringLiteral("The file is not an Excel workbook."));
    if (!ok)
        return false;
    // A cancel reports kind None with no text, which tells it apart from a read error.
    if (progress && !progress->Report(1, 1)) {
        Fail(error, ExcelReadError::None, QString());
        return false;
    }
    read.Sort();
    NoteDateColumns(read);
    // `sheet` is replaced only here, so any failure above leaves the caller's sheet as it was.
    sheet = std::move(read);
    return true;
}

} // namespace vq
