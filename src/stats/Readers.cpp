#include "stats/Readers.h"

#include "platform/basic/CellNumber.h"
#include "platform/basic/Convert.h"
#include "platform/basic/MessageLines.h"
#include "platform/basic/VbError.h"
#include "stats/LibMessage.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace vq {

// The one place a DataValue is made: of the double a cell's text read as.
struct ColumnRead {
    static DataValue Of(double held) { return DataValue(held); }
};

namespace {

const std::string kColumnRangeMessage =
    "Selected column number should be positive integer =< " + std::to_string(kReaderMaxColumn) + "!";
const char* const kUnequalMessage = "Unequal number of observations in columns: No analysis";

constexpr int kMaxCount = 32767; // counts are 16-bit

bool InGrid(const CellSource& sheet, int col, int row)
{
    return col >= 1 && col <= sheet.MaxCols() && row >= 1 && row <= sheet.MaxRows();
}

std::string TextAt(const CellSource& sheet, int col, int row)
{
    return InGrid(sheet, col, row) ? sheet.CellText(col, row) : std::string();
}

std::string ValueTextAt(const CellSource& sheet, int col, int row)
{
    return InGrid(sheet, col, row) ? sheet.CellValueText(col, row) : std::string();
}

template <class T>
T ConvertValue(const std::string& text);
template <>
float ConvertValue<float>(const std::string& text)
{
    return CSng(text);
}
template <>
double ConvertValue<double>(const std::string& text)
{
    return CDbl(text);
}

// A read value as the read compares it: a single as the single.
float Compared(const HeldSingle& v) { return v.single; }
template <class T>
T Compared(T v)
{
    return v;
}

// Whether a read of type T holds its values in single precision.
template <class T>
constexpr bool kReadsSingle = std::is_same_v<T, float> || std::is_same_v<T, HeldSingle>;

// Thrown inside a reader at what ends it as a failure: a data cell that
// does not convert, a count that would pass 32767, a column outside the
// worksheet, a column box that is no 16-bit whole number.
struct ReadStop {
    ReadFailure found;
};

ReadFailure Found(ReadCause cause)
{
    ReadFailure f;
    f.cause = cause;
    return f;
}

// A column of the worksheet, or a ReadStop (kColumnOutside) naming it by
// `caption`. A sheet without columns (no worksheet at all) reads every
// column as empty.
void RequireColumn(const CellSource& sheet, int col, const std::string& caption)
{
    if ((col >= 1 && col <= sheet.MaxCols()) || sheet.MaxCols() == 0)
        return;
    ReadFailure f = Found(ReadCause::kColumnOutside);
    f.columns = {CountedColumn{NamedColumn{caption, col}, 0}};
    f.highest = sheet.MaxCols();
    throw ReadStop{f};
}

// Whether a read takes any double (ReadFailure::anyDouble).
bool TakesAnyDouble(const ReadFailure* failure) { return failure && failure->anyDouble; }

// What single precision makes of a number a read takes (one that does not
// take any double): beyond its range, or a number not 0 that becomes 0.
ReadCause SingleRangeCause(double value)
{
    if (BeyondSingle(value))
        return ReadCause::kBeyondSingle;
    if (value != 0 && static_cast<float>(value) == 0)
        return ReadCause::kBelowSingle;
    return ReadCause::kNone;
}

// The one test of a cell's value text: converts it to `v` and says what
// stops the read, kNone for a value it takes. What is a number at all is
// the worksheet's one rule (ReadCellNumber): a text that is none, a number
// beyond double precision ("1e309"), one not 0 that even double precision
// makes 0 ("1e-400", refused in every read) fail; then, read in single,
// one beyond single precision.
template <class T>
ReadCause ConvertCell(const std::string& text, bool anyDouble, T& v)
{
    constexpr bool single = std::is_same_v<T, float>;
    switch (ReadCellNumber(text).kind) {
    case CellNumberKind::kNotANumber:
        return ReadCause::kNotANumber;
    case CellNumberKind::kBeyondDouble:
        return ReadCause::kBeyondDouble;
    case CellNumberKind::kVanishes:
        return anyDouble ? ReadCause::kBelowDouble : ReadCause::kBelowSingle;
    case CellNumberKind::kNumber:
        break;
    }
    try {
        v = ConvertValue<T>(text);
    } catch (const VbError&) {
        return ReadCause::kBeyondSingle;
    }
    if (anyDouble)
        return ReadCause::kNone;
    // A single of 0 may come from a number that is not 0: test the number.
    return SingleRangeCause(single && v == 0 ? CDbl(text) : static_cast<double>(v));
}

// A value read both ways: the text parsed once, as a double, tested as a
// read in single precision tests it, its single the double's (CSng of a
// text is that of its double).
ReadCause ConvertCell(const std::string& text, bool anyDouble, HeldSingle& v)
{
    double held = 0;
    ReadCause cause = ConvertCell(text, anyDouble, held);
    if (cause == ReadCause::kNone && BeyondSingle(held))
        cause = ReadCause::kBeyondSingle;
    if (cause == ReadCause::kNone)
        v = HeldSingle{static_cast<float>(held), ColumnRead::Of(held)};
    return cause;
}

// A value of the data as held: read as a double is, refused where a double
// read refuses.
ReadCause ConvertCell(const std::string& text, bool anyDouble, DataValue& v)
{
    double held = 0;
    const ReadCause cause = ConvertCell(text, anyDouble, held);
    if (cause == ReadCause::kNone)
        v = ColumnRead::Of(held);
    return cause;
}

// Reads the values of one column from row 2 down to the first empty cell,
// examining at most `dataRows` cells. Value k goes to index k; the array is
// sized 0..k as values arrive and is left alone when the column has none.
// Throws ReadStop at a value ConvertCell refuses (unless a double read takes
// any double, which refuses only what is no double) or at a count beyond
// 32767; the values stored before the failure stay.
template <class T>
int ReadValues(const CellSource& sheet, int col, int dataRows, std::vector<T>& values, bool anyDouble)
{
    int k = 0;
    for (int i = 1; i <= dataRows; ++i) {
        if (TextAt(sheet, col, i + 1).empty())
            break;
        if (k == kMaxCount) {
            ReadFailure f = Found(ReadCause::kTooManyValues);
            f.columns = {CountedColumn{NamedColumn{{}, col}, k}};
            throw ReadStop{f};
        }
        T v{};
        const ReadCause cause = ConvertCell(ValueTextAt(sheet, col, i + 1), anyDouble, v);
        if (cause != ReadCause::kNone) {
            ReadFailure f = Found(cause);
            f.column = col;
            f.row = i + 1;
            f.text = TextAt(sheet, col, i + 1);
            throw ReadStop{f};
        }
        ++k;
        values.resize(static_cast<size_t>(k) + 1);
        values[static_cast<size_t>(k)] = v;
    }
    return k;
}

// Identifiers of k values from the column `idCol`: below 1, k empty
// identifiers.
void ReadIdentifiers(const CellSource& sheet, int idCol, int k, std::vector<std::string>& ids)
{
    if (idCol < 1) {
        ids.assign(static_cast<size_t>(k) + 1, std::string());
        return;
    }
    if (k > 0)
        ids.resize(static_cast<size_t>(k) + 1);
    for (int j = 1; j <= k; ++j)
        ids[static_cast<size_t>(j)] = TextAt(sheet, idCol, j + 1);
}

bool Fail(int16_t& errorFlag)
{
    errorFlag = 1;
    return false;
}

bool RefuseColumn(int col, int16_t& errorFlag, ReadFailure* failure)
{
    if (col >= 1 && col <= kReaderMaxColumn)
        return false;
    ReadFailure found = Found(ReadCause::kColumnOutside);
    found.columns = {CountedColumn{NamedColumn{failure ? failure->caption : std::string(), col}, 0}};
    found.highest = kReaderMaxColumn;
    LibraryMessage(WithCause(kColumnRangeMessage, ReadFailureLine(found)));
    if (failure) {
        found.caption = failure->caption;
        found.shown = true;
        *failure = found;
    }
    errorFlag = 1;
    return true;
}

// Unequal counts: the reader's message with the line that names the columns
// and their counts, each count that ends at an empty cell with its row;
// where one is empty, no message (the caller's names it).
bool RefuseCounts(const CellSource& sheet, std::vector<CountedColumn> columns, int16_t& errorFlag,
                  ReadFailure* failure)
{
    for (CountedColumn& c : columns)
        c.gapRow = FirstGapRow(sheet, c.named.column);
    for (const CountedColumn& c : columns)
        if (c.count == 0) {
            ReadFailure f = Found(ReadCause::kEmptyColumn);
            f.columns = std::move(columns);
            throw ReadStop{f};
        }
    ReadFailure found = Found(ReadCause::kUnequalCounts);
    found.columns = std::move(columns);
    LibraryMessage(WithCause(kUnequalMessage, ReadFailureLine(found)));
    if (failure) {
        found.caption = failure->caption;
        found.shown = true;
        *failure = found;
    }
    return Fail(errorFlag);
}

// Runs a reader's body; a ReadStop ends it as a failure (flag 1, no
// message; what it found goes to `failure` when there is one, with the
// caller's caption where the reader named no box of its own).
template <class Body>
bool Captured(int16_t& errorFlag, ReadFailure* failure, Body body)
{
    try {
        return body();
    } catch (const ReadStop& stop) {
        if (failure) {
            ReadFailure found = stop.found;
            if (found.caption.empty())
                found.caption = failure->caption;
            for (CountedColumn& c : found.columns)
                if (c.named.caption.empty())
                    c.named.caption = failure->caption;
            *failure = found;
        }
    }
    return Fail(errorFlag);
}

// Steps shared by ReadColumnX and ReadWorksheetColumn once the column number
// is accepted: values, count, name. A column outside the worksheet fails.
template <class T>
bool ReadNamedColumn(const CellSource& sheet, int16_t col, std::string& name, std::vector<T>& values, int16_t& n,
                     int16_t& errorFlag, ReadFailure* failure)
{
    return Captured(errorFlag, failure, [&] {
        RequireColumn(sheet, col, {});
        const int k = ReadValues(sheet, col, sheet.DataRowCnt(), values, TakesAnyDouble(failure));
        n = static_cast<int16_t>(k);
        name = TextAt(sheet, col, 1);
        return true;
    });
}

// The columns of the XY readers: each required in the worksheet, named by
// its role should it fail; then no column named twice.
void RequireRoleColumns(const CellSource& sheet, const char* const* roles, const int16_t* cols, int count)
{
    for (int i = 0; i < count; ++i) {
        try {
            RequireColumn(sheet, cols[i], roles[i]);
        } catch (ReadStop& stop) {
            stop.found.caption = roles[i];
            throw;
        }
    }
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j)
            if (cols[i] == cols[j]) {
                ReadFailure f = Found(ReadCause::kSameColumn);
                f.columns = {CountedColumn{NamedColumn{roles[i], cols[i]}, 0},
                             CountedColumn{NamedColumn{roles[j], cols[j]}, 0}};
                throw ReadStop{f};
            }
}

// The values of one column of the XY readers, named `role` should it fail.
template <class T>
int ReadRoleColumn(const CellSource& sheet, const char* role, int dataRows, int16_t col, std::vector<T>& values,
                   bool anyDouble)
{
    try {
        return ReadValues(sheet, col, dataRows, values, anyDouble);
    } catch (ReadStop& stop) {
        stop.found.caption = role;
        for (CountedColumn& c : stop.found.columns)
            c.named.caption = role;
        throw;
    }
}

// A y column that holds the values of its x column, row by row (n values
// each): the method compared with itself.
template <class T>
bool SameValues(int n, const std::vector<T>& x, const std::vector<T>& y)
{
    for (int i = 1; i <= n; ++i)
        if (Compared(x[static_cast<size_t>(i)]) != Compared(y[static_cast<size_t>(i)]))
            return false;
    return n >= 1;
}

// y columns whose values the read holds as their x columns', row by row:
// equal as typed (kSameValues), or only in single precision
// (kSameInSingle).
template <class T>
void RefuseSameValues(const CellSource& sheet, const int16_t* xs, const int16_t* ys, int count, int n,
                      std::vector<CountedColumn> columns)
{
    const bool singleOnly = kReadsSingle<T> && DifferAsTyped(sheet, xs, ys, count, n);
    ReadFailure f = Found(singleOnly ? ReadCause::kSameInSingle : ReadCause::kSameValues);
    f.columns = std::move(columns);
    throw ReadStop{f};
}

} // namespace

std::string ReaderColumnRangeMessage() { return kColumnRangeMessage; }

bool DifferAsTyped(const CellSource& sheet, const int16_t* xs, const int16_t* ys, int count, int n)
{
    for (int c = 0; c < count; ++c)
        for (int row = 2; row <= n + 1; ++row)
            if (CDbl(ValueTextAt(sheet, xs[c], row)) != CDbl(ValueTextAt(sheet, ys[c], row)))
                return true;
    return false;
}

int FirstGapRow(const CellSource& sheet, int col)
{
    if (col < 1 || col > sheet.MaxCols())
        return 0;
    const int last = std::min(sheet.DataRowCnt(), sheet.MaxRows());
    int gap = 0;
    for (int row = 2; row <= last; ++row) {
        const bool empty = TextAt(sheet, col, row).empty();
        if (empty && gap == 0)
            gap = row;
        else if (!empty && gap > 0)
            return gap - 1;
    }
    return 0;
}

std::string ReadFailureLine(const ReadFailure& failure)
{
    // A cell's row as the worksheet's row headers show it: the names row is
    // shown as row 0, the first value row as row 1.
    switch (failure.cause) {
    case ReadCause::kNone:
        return {};
    case ReadCause::kNotANumber:
        return "Column " + std::to_string(failure.column) + ", row " + std::to_string(failure.row - 1) + ": \"" +
               QuotedText(failure.text) + "\" is not a number.";
    case ReadCause::kBeyondSingle:
        return BeyondSingleLine(failure.column, failure.row - 1, failure.text);
    case ReadCause::kBelowSingle:
        return BelowSingleLine(failure.column, failure.row - 1, failure.text);
    case ReadCause::kBelowDouble:
        return BelowDoubleLine(failure.column, failure.row - 1, failure.text);
    case ReadCause::kBeyondDouble:
        return BeyondDoubleLine(failure.column, failure.row - 1, failure.text);
    case ReadCause::kColumnOutside:
        return failure.columns.empty() ? std::string()
                                       : ColumnOutsideLine(failure.columns[0].named, failure.highest);
    case ReadCause::kUnequalCounts:
    case ReadCause::kEmptyColumn:
        return UnequalCountsLine(failure.columns);
    case ReadCause::kSameColumn:
        return failure.columns.size() < 2 ? std::string()
                                          : SameColumnLine(failure.columns[0].named, failure.columns[1].named);
    case ReadCause::kSameValues:
        return CopiedValuesLine(failure.columns);
    case ReadCause::kSameInSingle:
        return CopiedValuesLine(failure.columns, true);
    case ReadCause::kTooManyValues:
        return failure.columns.empty() ? std::string()
                                       : "Column " + std::to_string(failure.columns[0].named.column) +
                                             " holds more than " + std::to_string(kMaxCount) + " values.";
    }
    return {};
}

std::string ReadFailureMessage(const std::string& message, const ReadFailure& failure)
{
    return failure.shown ? std::string() : WithCause(message, ReadFailureLine(failure));
}

ReadCause CellNumberCause(const std::string& valueText)
{
    double v = 0;
    return ConvertCell(valueText, false, v);
}

template <class T>
bool ReadColumnX(const CellSource& sheet, int16_t col, int16_t& startRow, std::string& name, std::vector<T>& values,
                 int16_t& n, int16_t& errorFlag, ReadFailure* failure)
{
    if (RefuseColumn(col, errorFlag, failure))
        return false;
    startRow = 1;
    return ReadNamedColumn(sheet, col, name, values, n, errorFlag, failure);
}

template <class T>
bool ReadColumnY(const CellSource& sheet, int16_t col, int16_t& startRow, std::string& name, std::vector<T>& values,
                 int16_t& n, int16_t& errorFlag, ReadFailure* failure)
{
    return ReadColumnX(sheet, col, startRow, name, values, n, errorFlag, failure);
}

template <class T>
bool ReadWorksheetColumn(const CellSource& sheet, int16_t col, std::string& name, std::vector<T>& values,
                         int16_t& n, int16_t& errorFlag, ReadFailure* failure)
{
    return ReadNamedColumn(sheet, col, name, values, n, errorFlag, failure);
}

template <class T>
bool ReadColumnWithLabels(const CellSource& sheet, int16_t col, int16_t idCol, std::vector<std::string>& ids,
                          std::string& name, std::vector<T>& values, int16_t& n, int16_t& errorFlag,
                          ReadFailure* failure)
{
    if (RefuseColumn(col, errorFlag, failure))
        return false;
    return Captured(errorFlag, failure, [&] {
        RequireColumn(sheet, col, {});
        const int k = ReadValues(sheet, col, sheet.DataRowCnt(), values, TakesAnyDouble(failure));
        name = TextAt(sheet, col, 1);
        ReadIdentifiers(sheet, idCol, k, ids);
        n = static_cast<int16_t>(k);
        return true;
    });
}

template <class T>
bool ReadSingleXY(const CellSource& sheet, int16_t colX, int16_t colY, int16_t idCol, std::vector<std::string>& ids,
                  std::vector<T>& x, std::vector<T>& y, int16_t& n, int16_t& errorFlag, ReadFailure* failure)
{
    return Captured(errorFlag, failure, [&] {
        const int dataRows = sheet.DataRowCnt();
        const char* const roles[] = {"x", "y"};
        const int16_t cols[] = {colX, colY};
        RequireRoleColumns(sheet, roles, cols, 2);
        const bool anyDouble = TakesAnyDouble(failure);
        const int kx = ReadRoleColumn(sheet, "x", dataRows, colX, x, anyDouble);
        const int ky = ReadRoleColumn(sheet, "y", dataRows, colY, y, anyDouble);
        ReadIdentifiers(sheet, idCol, kx, ids);
        if (kx != ky)
            return RefuseCounts(sheet, {{{"x", colX}, kx}, {{"y", colY}, ky}}, errorFlag, failure);
        if (SameValues(kx, x, y))
            RefuseSameValues<T>(sheet, &colX, &colY, 1, kx, {{{"x", colX}, kx}, {{"y", colY}, ky}});
        n = static_cast<int16_t>(kx);
        return true;
    });
}

template <class T>
bool ReadDuplicateXY(const CellSource& sheet, int16_t colX1, int16_t colX2, int16_t colY1, int16_t colY2,
                     int16_t idCol, std::vector<std::string>& ids, std::vector<T>& x1, std::vector<T>& x2,
                     std::vector<T>& y1, std::vector<T>& y2, int16_t& n, int16_t& errorFlag, ReadFailure* failure)
{
    return Captured(errorFlag, failure, [&] {
        const int dataRows = sheet.DataRowCnt();
        const int16_t cols[] = {colX1, colX2, colY1, colY2};
        std::vector<T>* const arrays[] = {&x1, &x2, &y1, &y2};
        const char* const roles[] = {"x1", "x2", "y1", "y2"};
        RequireRoleColumns(sheet, roles, cols, 4);
        const bool anyDouble = TakesAnyDouble(failure);
        int k[4] = {0, 0, 0, 0};
        for (int i = 0; i < 4; ++i)
            k[i] = ReadRoleColumn(sheet, roles[i], dataRows, cols[i], *arrays[i], anyDouble);
        ReadIdentifiers(sheet, idCol, k[0], ids);
        std::vector<CountedColumn> counted;
        for (int i = 0; i < 4; ++i)
            counted.push_back({{roles[i], cols[i]}, k[i]});
        if (!(k[0] == k[1] && k[2] == k[3] && k[0] == k[2]))
            return RefuseCounts(sheet, std::move(counted), errorFlag, failure);
        if (SameValues(k[0], x1, y1) && SameValues(k[0], x2, y2))
            RefuseSameValues<T>(sheet, cols, cols + 2, 2, k[0], std::move(counted));
        n = static_cast<int16_t>(k[0]);
        return true;
    });
}

template <class T>
bool ReadColumnWithDates(const CellSource& sheet, int16_t valuesCol, int16_t datesCol, std::string& name,
                         std::vector<T>& values, std::vector<std::string>& dates, int16_t& n, int16_t& errorFlag,
                         ReadFailure* failure)
{
    if (!ReadNamedColumn(sheet, valuesCol, name, values, n, errorFlag, failure))
        return false;
    dates.assign(static_cast<size_t>(n) + 1, std::string());
    if (datesCol >= 1) {
        for (int j = 1; j <= n; ++j)
            dates[static_cast<size_t>(j)] = TextAt(sheet, datesCol, j + 1);
    }
    return true;
}

#define VQ_INSTANTIATE_READERS(T)                                                                                 \
    template bool ReadColumnX<T>(const CellSource&, int16_t, int16_t&, std::string&, std::vector<T>&, int16_t&,   \
                                 int16_t&, ReadFailure*);                                                         \
    template bool ReadColumnY<T>(const CellSource&, int16_t, int16_t&, std::string&, std::vector<T>&, int16_t&,   \
                                 int16_t&, ReadFailure*);                                                         \
    template bool ReadWorksheetColumn<T>(const CellSource&, int16_t, std::string&, std::vector<T>&, int16_t&,     \
                                         int16_t&, ReadFailure*);                                                 \
    template bool ReadColumnWithLabels<T>(const CellSource&, int16_t, int16_t, std::vector<std::string>&,         \
                                          std::string&, std::vector<T>&, int16_t&, int16_t&, ReadFailure*);       \
    template bool ReadSingleXY<T>(const CellSource&, int16_t, int16_t, int16_t, std::vector<std::string>&,        \
                                  std::vector<T>&, std::vector<T>&, int16_t&, int16_t&, ReadFailure*);            \
    template bool ReadDuplicateXY<T>(const CellSource&, int16_t, int16_t, int16_t, int16_t, int16_t,              \
                                     std::vector<std::string>&, std::vector<T>&, std::vector<T>&,                 \
                                     std::vector<T>&, std::vector<T>&, int16_t&, int16_t&, ReadFailure*);         \
    template bool ReadColumnWithDates<T>(const CellSource&, int16_t, int16_t, std::string&, std::vector<T>&,      \
                                         std::vector<std::string>&, int16_t&, int16_t&, ReadFailure*);

VQ_INSTANTIATE_READERS(float)
VQ_INSTANTIATE_READERS(double)
VQ_INSTANTIATE_READERS(DataValue)
VQ_INSTANTIATE_READERS(HeldSingle)
#undef VQ_INSTANTIATE_READERS

} // namespace vq
