// Column readers on an in-memory worksheet. Expected values are the cells
// as typed; the rules (end at the first empty cell, range 1..500, silent
// failure on text) are the
// readers' documented behaviour; the lines that name a failure's cause are
// written out by hand.
#include "stats/Readers.h"


#include "MessageLog.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <utility>

namespace vq {
namespace {

const char* const kRangeMessage = "Selected column number should be positive integer =< 500!";
const char* const kUnequalMessage = "Unequal number of observations in columns: No analysis";

// The range message with the line that names the column.
std::string RangeMessage(int col, const std::string& caption = "Column")
{
    return std::string(kRangeMessage) + "\n" + caption + (caption == "Column" ? " " : ": column ") +
           std::to_string(col) + " lies outside 1 to 500.";
}

// A worksheet of texts. A cell may show another text than its value (a
// number cell formatted to fewer decimals). Asking for a cell outside the
// grid is a test failure: the readers must never do it.
class ReaderSheet : public CellSource {
public:
    explicit ReaderSheet(int maxCols = 500, int maxRows = 10000) : maxCols_(maxCols), maxRows_(maxRows) {}

    void Set(int col, int row, const std::string& text) { Set(col, row, text, text); }
    void Set(int col, int row, const std::string& shown, const std::string& value)
    {
        cells_[{col, row}] = {shown, value};
        if (!shown.empty() && row > dataRows_)
            dataRows_ = row;
    }
    // Name in row 1, the cells from row 2 down.
    void Column(int col, const std::string& name, const std::vector<std::string>& cells)
    {
        Set(col, 1, name);
        for (size_t i = 0; i < cells.size(); ++i)
            Set(col, static_cast<int>(i) + 2, cells[i]);
    }

    int MaxCols() const override { return maxCols_; }
    int MaxRows() const override { return maxRows_; }
    int DataRowCnt() const override { return dataRows_; }
    std::string CellText(int col, int row) const override { return Cell(col, row).first; }
    std::string CellValueText(int col, int row) const override { return Cell(col, row).second; }

private:
    std::pair<std::string, std::string> Cell(int col, int row) const
    {
        if (col < 1 || col > maxCols_ || row < 1 || row > maxRows_)
            ADD_FAILURE() << "cell outside the grid read: col " << col << " row " << row;
        const auto it = cells_.find({col, row});
        return it == cells_.end() ? std::pair<std::string, std::string>() : it->second;
    }

    int maxCols_, maxRows_;
    int dataRows_ = 0;
    std::map<std::pair<int, int>, std::pair<std::string, std::string>> cells_;
};

// Column 1 of `rows` values "1", "2", ... from row 2 (without storing them).
class TallSheet : public CellSource {
public:
    explicit TallSheet(int rows) : rows_(rows) {}
    int MaxCols() const override { return 500; }
    int MaxRows() const override { return rows_ + 1; }
    int DataRowCnt() const override { return rows_ + 1; }
    std::string CellText(int col, int row) const override
    {
        return col == 1 && row >= 2 ? std::to_string(row - 1) : std::string();
    }
    std::string CellValueText(int col, int row) const override { return CellText(col, row); }

private:
    int rows_;
};

// Columns: 1 ids, 2 "Glucose" (5 values), 3 "Urea" (5 values), 4 "Short"
// (4 values), 5 "Text" (text in its third value), 6 "Gap" (gap after two),
// 7 "Empty" (name only), 500 "Last".
ReaderSheet Worksheet()
{
    ReaderSheet s;
    s.Column(1, "ID", {"S1", "S2", "", "S4", "S5"});
    s.Column(2, "Glucose", {"5.1", "6.25", "4.8", "7", "5.5"});
    s.Column(3, "Urea", {"3.2", "4.4", "5.1", "2.9", "6.0"});
    s.Column(4, "Short", {"1", "2", "3", "4"});
    s.Column(5, "Text", {"1", "2", "abc", "4"});
    s.Column(6, "Gap", {"1", "2", "", "4"});
    s.Column(7, "Empty", {});
    s.Column(500, "Last", {"9.5"});
    return s;
}

TEST(ColumnReaders, ReadColumnXReadsFromRow2ToTheFirstEmptyCell)
{
    test::MessageLog log;
    const ReaderSheet sheet = Worksheet();
    struct Case {
        int16_t col;
        const char* name;
        std::vector<double> values;
    };
    const Case cases[] = {
        {2, "Glucose", {5.1, 6.25, 4.8, 7, 5.5}},
        {6, "Gap", {1, 2}}, // a gap ends the column
        {4, "Short", {1, 2, 3, 4}},
        {500, "Last", {9.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        std::vector<double> values;
        std::string name;
        int16_t startRow = 7, n = -1, err = 0;
        ASSERT_TRUE(ReadColumnX(sheet, c.col, startRow, name, values, n, err));
        EXPECT_EQ(startRow, 1);
        EXPECT_EQ(err, 0);
        EXPECT_EQ(name, c.name);
        ASSERT_EQ(n, static_cast<int16_t>(c.values.size()));
        ASSERT_EQ(values.size(), c.values.size() + 1); // index 0 unused
        for (size_t i = 0; i < c.values.size(); ++i)
            EXPECT_EQ(values[i + 1], c.values[i]);
    }
    EXPECT_TRUE(log.Messages().empty());
}

TEST(ColumnReaders, EmptyColumnGivesZeroAndKeepsTheCallersArray)
{
    const ReaderSheet sheet = Worksheet();
    std::vector<float> values = {0, 9, 9, 9};
    std::string name;
    int16_t startRow = 0, n = -1, err = 0;
    ASSERT_TRUE(ReadColumnY(sheet, 7, startRow, name, values, n, err));
    EXPECT_EQ(n, 0);
    EXPECT_EQ(name, "Empty");
    EXPECT_EQ(values, (std::vector<float>{0, 9, 9, 9}));
    EXPECT_EQ(err, 0);
}

TEST(ColumnReaders, ArrayLongerThanTheColumnIsCutToIt)
{
    const ReaderSheet sheet = Worksheet();
    std::vector<double> values(20, 8.0);
    std::string name;
    int16_t startRow = 0, n = 0, err = 0;
    ASSERT_TRUE(ReadColumnX(sheet, 6, startRow, name, values, n, err));
    EXPECT_EQ(values, (std::vector<double>{8.0, 1, 2}));
}

TEST(ColumnReaders, ValuesComeFromTheCellValueInTheCallersPrecision)
{
    ReaderSheet sheet;
    sheet.Set(1, 1, "x");
    sheet.Set(1, 2, "1.50", "1.4999999999"); // shown with two decimals
    sheet.Set(1, 3, "0.1");
    std::vector<double> d;
    std::vector<float> f;
    std::string name;
    int16_t n = 0, err = 0;
    ASSERT_TRUE(ReadWorksheetColumn(sheet, 1, name, d, n, err));
    EXPECT_EQ(d[1], 1.4999999999);
    EXPECT_EQ(d[2], 0.1);
    ASSERT_TRUE(ReadWorksheetColumn(sheet, 1, name, f, n, err));
    EXPECT_EQ(f[1], 1.5f); // 1.4999999999 rounds to the single 1.5
    EXPECT_EQ(f[2], 0.1f);
}

TEST(ColumnReaders, ColumnNumberOutsideOneTo500IsRefusedWithTheMessage)
{
    const ReaderSheet sheet = Worksheet();
    for (int16_t col : {int16_t(0), int16_t(-1), int16_t(501), int16_t(32767)}) {
        SCOPED_TRACE(col);
        test::MessageLog log;
        std::vector<double> values = {0, 4};
        std::string name = "before";
        int16_t startRow = 7, n = 3, err = 0;
        EXPECT_FALSE(ReadColumnX(sheet, col, startRow, name, values, n, err));
        EXPECT_EQ(log.Messages(), std::vector<std::string>{RangeMessage(col)});
        EXPECT_EQ(err, 1);
        EXPECT_EQ(startRow, 7);
        EXPECT_EQ(n, 3);
        EXPECT_EQ(name, "before");
        EXPECT_EQ(values, (std::vector<double>{0, 4}));
    }
}

TEST(ColumnReaders, TextCellFailsEveryReaderWithoutAMessageKeepingWhatWasStored)
{
    const ReaderSheet sheet = Worksheet(); // column 5: 1, 2, "abc", 4
    test::MessageLog log;
    {
        std::vector<float> values;
        std::string name = "before";
        int16_t startRow = 7, n = 9, err = 0;
        EXPECT_FALSE(ReadColumnX(sheet, 5, startRow, name, values, n, err));
        EXPECT_EQ(err, 1);
        EXPECT_EQ(n, 9);
        EXPECT_EQ(name, "before");
        EXPECT_EQ(values, (std::vector<float>{0, 1, 2})); // never reads the text as 0
    }
    {
        std::vector<double> values;
        std::string name = "before";
        int16_t n = 9, err = 0;
        EXPECT_FALSE(ReadWorksheetColumn(sheet, 5, name, values, n, err));
        EXPECT_EQ(err, 1);
        EXPECT_EQ(n, 9);
        std::vector<std::string> dates;
        err = 0;
        EXPECT_FALSE(ReadColumnWithDates(sheet, 5, 1, name, values, dates, n, err));
        EXPECT_EQ(err, 1);
    }
    {
        std::vector<double> values;
        std::vector<std::string> ids;
        std::string name;
        int16_t n = 9, err = 0;
        EXPECT_FALSE(ReadColumnWithLabels(sheet, 5, 1, ids, name, values, n, err));
        EXPECT_EQ(err, 1);
        EXPECT_EQ(n, 9);
    }
    {
        std::vector<double> x, y, x2, y2;
        std::vector<std::string> ids;
        int16_t n = 9, err = 0;
        EXPECT_FALSE(ReadSingleXY(sheet, 4, 5, 0, ids, x, y, n, err));
        EXPECT_EQ(err, 1);
        EXPECT_EQ(n, 9);
        err = 0;
        EXPECT_FALSE(ReadDuplicateXY(sheet, 4, 5, 4, 4, 0, ids, x, x2, y, y2, n, err));
        EXPECT_EQ(err, 1);
    }
    EXPECT_TRUE(log.Messages().empty());
}

TEST(ColumnReaders, NumberBeyondSinglePrecisionFailsUnlessTheReadTakesAnyDouble)
{
    ReaderSheet sheet;
    sheet.Column(1, "big", {"1", "-1e39"});
    sheet.Column(2, "edge", {"3.4028234e38", "-3.4028234e38"}); // the largest single, rounded
    std::string name;
    int16_t n = 0, err = 0;
    std::vector<float> f;
    EXPECT_FALSE(ReadWorksheetColumn(sheet, 1, name, f, n, err));
    EXPECT_EQ(err, 1);
    // Read in double for an analysis, the same cell fails, named.
    for (const bool pairs : {false, true}) {
        std::vector<double> d;
        std::vector<std::string> ids;
        ReadFailure failure;
        err = 0;
        const bool read = pairs ? ReadSingleXY(sheet, 2, 1, 0, ids, d, d, n, err, &failure)
                                : ReadWorksheetColumn(sheet, 1, name, d, n, err, &failure);
        EXPECT_FALSE(read);
        EXPECT_EQ(err, 1);
        EXPECT_EQ(ReadFailureLine(failure), "Column 1, row 2: -1e39 is beyond single precision (up to about 3.4E+38).");
    }
    // The worksheet tools take any double.
    ReadFailure tool;
    tool.anyDouble = true;
    std::vector<double> d;
    err = 0;
    ASSERT_TRUE(ReadWorksheetColumn(sheet, 1, name, d, n, err, &tool));
    EXPECT_EQ(d[2], -1e39);
    ASSERT_TRUE(ReadWorksheetColumn(sheet, 2, name, d, n, err));
    EXPECT_EQ(n, 2);
}

// 3.4028235e38 is the largest single (C++ prints FLT_MAX so): every read
// takes it, in single and in double precision, and keeps the double as
// typed; a cell with a no-break space after its number reads as the number.
TEST(ColumnReaders, TheLargestSingleAndANoBreakSpaceAreRead)
{
    ReaderSheet sheet;
    sheet.Column(1, "edge", {"1", "3.4028235e38", "-3.4028235e38", "12\xC2\xA0"});
    std::string name;
    int16_t n = 0, err = 0;
    std::vector<float> f;
    ASSERT_TRUE(ReadWorksheetColumn(sheet, 1, name, f, n, err));
    ASSERT_EQ(n, 4);
    EXPECT_EQ(f[2], std::numeric_limits<float>::max());
    EXPECT_EQ(f[3], -std::numeric_limits<float>::max());
    EXPECT_EQ(f[4], 12.0f);
    std::vector<double> d;
    ReadFailure failure;
    ASSERT_TRUE(ReadWorksheetColumn(sheet, 1, name, d, n, err, &failure));
    EXPECT_EQ(d[2], 3.4028235e38);
    EXPECT_EQ(d[4], 12.0);
    // One step further up is beyond single precision, named as typed.
    sheet.Set(1, 3, "3.4028236e38");
    ASSERT_FALSE(ReadWorksheetColumn(sheet, 1, name, d, n, err, &failure));
    EXPECT_EQ(ReadFailureLine(failure),
              "Column 1, row 2: 3.4028236e38 is beyond single precision (up to about 3.4E+38).");
}

// The first empty cell of a column with values below it: the row the
// worksheet's row headers show (value i in row i); none where the column
// ends at its last value.
TEST(ColumnReaders, FirstGapRowNamesTheEmptyCellThatEndsTheValues)
{
    ReaderSheet sheet = Worksheet(); // column 6: 1, 2, "", 4
    sheet.Column(8, "Top gap", {"", "3"});
    sheet.Column(9, "Two gaps", {"1", "", "", "4", "", "6"});
    struct Case {
        int column;
        int gapRow;
    };
    for (const Case& c : {Case{6, 3}, Case{2, 0}, Case{7, 0}, Case{8, 1}, Case{9, 2}, Case{499, 0}, Case{501, 0}}) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(FirstGapRow(sheet, c.column), c.gapRow);
    }
    // Read, column 6 holds the two values above its gap.
    std::string name;
    std::vector<double> d;
    int16_t n = 0, err = 0;
    ASSERT_TRUE(ReadWorksheetColumn(sheet, 6, name, d, n, err));
    EXPECT_EQ(n, 2);
    EXPECT_EQ(TooFewValuesLine({"Select Column No.:", 6}, n, 20, FirstGapRow(sheet, 6)),
              "Select Column No.: column 6 has 2 values above its first empty cell (row 3); at least 20 are needed.");
}

TEST(ColumnReaders, AMethodIsNeverComparedWithItself)
{
    ReaderSheet sheet;
    for (int c = 1; c <= 3; ++c)
        sheet.Column(c, "a", {"1", "2.5", "4"});
    sheet.Column(4, "b", {"1", "2.5", "4.5"});
    sheet.Column(5, "c", {"2", "3", "5"});
    struct Case {
        std::vector<int16_t> cols; // x, y or x1, x2, y1, y2
        const char* cause;             // "" : read
    };
    const Case cases[] = {
        {{2, 2}, "x and y both name column 2: every y would equal its x."},
        {{1, 3}, "y (column 3) holds the values of x (column 1), row by row: every y equals its x."},
        {{1, 4}, ""}, // one value differs
        {{1, 4, 4, 5}, "x2 and y1 both name column 4: every y1 would equal its x2."},
        {{1, 1, 4, 5}, "x1 and x2 both name column 1: every x2 would equal its x1."},
        {{1, 4, 2, 5}, ""},
        {{1, 5, 2, 5}, "x2 and y2 both name column 5: every y2 would equal its x2."},
        {{1, 4, 2, 3}, ""}, // x2 differs from y2
        {{1, 5, 2, 4}, ""}, // x2 and y2 differ from each other
    };
    for (const Case& c : cases) {
        std::string trace;
        for (const int16_t col : c.cols)
            trace += std::to_string(col) + " ";
        SCOPED_TRACE(trace);
        test::MessageLog log;
        std::vector<double> x1, x2, y1, y2;
        std::vector<std::string> ids;
        int16_t n = -1, err = 0;
        ReadFailure failure;
        const bool read =
            c.cols.size() == 2
                ? ReadSingleXY(sheet, c.cols[0], c.cols[1], 0, ids, x1, y1, n, err, &failure)
                : ReadDuplicateXY(sheet, c.cols[0], c.cols[1], c.cols[2], c.cols[3], 0, ids, x1, x2, y1, y2, n, err,
                                  &failure);
        EXPECT_EQ(read, std::string(c.cause).empty());
        EXPECT_EQ(ReadFailureLine(failure), c.cause);
        EXPECT_EQ(n, read ? 3 : -1);
        EXPECT_TRUE(log.Messages().empty()); // the caller's message names it
    }
    // Duplicate data copied: the line names all four.
    sheet.Column(6, "a", {"1", "2.5", "4"});
    sheet.Column(7, "c", {"2", "3", "5"});
    std::vector<double> x1, x2, y1, y2;
    std::vector<std::string> ids;
    int16_t n = -1, err = 0;
    ReadFailure failure;
    EXPECT_FALSE(ReadDuplicateXY(sheet, 1, 5, 6, 7, 0, ids, x1, x2, y1, y2, n, err, &failure));
    EXPECT_EQ(ReadFailureLine(failure), "y1 (column 6) and y2 (column 7) hold the values of x1 (column 1) and x2 "
                                        "(column 5), row by row: every y equals its x.");
}

TEST(ColumnReaders, BlankCellIsNotEmptyAndNotANumber)
{
    ReaderSheet sheet;
    sheet.Column(1, "x", {"1", " ", "3"});
    std::vector<double> values;
    std::string name;
    int16_t n = 0, err = 0;
    EXPECT_FALSE(ReadWorksheetColumn(sheet, 1, name, values, n, err));
    EXPECT_EQ(err, 1);
}

TEST(ColumnReaders, CountsAbove32767FailRatherThanWrap)
{
    std::vector<double> values;
    std::string name;
    int16_t n = -5, err = 0;
    ASSERT_TRUE(ReadWorksheetColumn(TallSheet(32767), 1, name, values, n, err));
    EXPECT_EQ(n, 32767);
    EXPECT_EQ(values[32767], 32767.0);
    n = -5;
    EXPECT_FALSE(ReadWorksheetColumn(TallSheet(32768), 1, name, values, n, err));
    EXPECT_EQ(err, 1);
    EXPECT_EQ(n, -5);
}

TEST(ColumnReaders, RowsOutsideTheGridReadAsEmptyAndColumnsOutsideItFailNamingThem)
{
    // A small grid whose column 2 is full to its last row: the reader stops at
    // the grid's end.
    ReaderSheet small(3, 4);
    small.Column(2, "full", {"1", "2", "3"});
    std::vector<double> values;
    std::string name;
    int16_t n = 0, err = 0;
    ASSERT_TRUE(ReadWorksheetColumn(small, 2, name, values, n, err));
    EXPECT_EQ(n, 3);

    // Columns 0 and 501 of the readers without a range check of their own
    // fail without a message, named by their role or the caller's caption;
    // the worksheet's cells beyond it are never asked for.
    test::MessageLog log;
    const ReaderSheet sheet = Worksheet();
    std::vector<double> x, y;
    std::vector<std::string> ids = {"old"};
    n = 9;
    ReadFailure failure;
    EXPECT_FALSE(ReadSingleXY(sheet, 2, 501, 0, ids, x, y, n, err, &failure));
    EXPECT_EQ(n, 9);
    EXPECT_EQ(err, 1);
    EXPECT_EQ(failure.cause, ReadCause::kColumnOutside);
    EXPECT_FALSE(failure.shown);
    EXPECT_EQ(ReadFailureLine(failure), "y: column 501 lies outside 1 to 500.");
    err = 0;
    failure = ReadFailure();
    EXPECT_FALSE(ReadSingleXY(sheet, 0, 3, 0, ids, x, y, n, err, &failure));
    EXPECT_EQ(ReadFailureLine(failure), "x: column 0 lies outside 1 to 500.");

    failure = ReadFailure();
    failure.caption = "Data Column No. (last):";
    err = 0;
    EXPECT_FALSE(ReadWorksheetColumn(sheet, 600, name, values, n, err, &failure));
    EXPECT_EQ(err, 1);
    EXPECT_EQ(ReadFailureLine(failure), "Data Column No. (last): column 600 lies outside 1 to 500.");
    EXPECT_TRUE(log.Messages().empty());
}

// What each reader says it found, as the line under its caller's message.
TEST(ColumnReaders, AFailureNamesItsCause)
{
    ReaderSheet sheet = Worksheet();
    sheet.Column(8, "huge", {"1", "3.5e38"});
    test::MessageLog log;
    std::vector<float> f;
    std::vector<double> d;
    std::vector<std::string> ids;
    std::string name;
    int16_t n = 0, err = 0;

    // A text in a cell, by its column, its row as the row headers show it
    // and its text.
    ReadFailure failure;
    EXPECT_FALSE(ReadWorksheetColumn(sheet, 5, name, d, n, err, &failure));
    EXPECT_EQ(failure.cause, ReadCause::kNotANumber);
    EXPECT_EQ(ReadFailureLine(failure), "Column 5, row 3: \"abc\" is not a number.");

    // A number beyond single precision: not "no number"; the same cell
    // reads in double precision where the read takes any double.
    failure = ReadFailure();
    EXPECT_FALSE(ReadWorksheetColumn(sheet, 8, name, f, n, err, &failure));
    EXPECT_EQ(failure.cause, ReadCause::kBeyondSingle);
    EXPECT_EQ(ReadFailureLine(failure), "Column 8, row 2: 3.5e38 is beyond single precision (up to about 3.4E+38).");
    failure = ReadFailure();
    failure.anyDouble = true;
    EXPECT_TRUE(ReadWorksheetColumn(sheet, 8, name, d, n, err, &failure));

    // A number beyond double precision is such a number, in either reading.
    sheet.Column(9, "huger", {"1", "1e309"});
    for (const bool single : {true, false}) {
        failure = ReadFailure();
        EXPECT_FALSE(single ? ReadWorksheetColumn(sheet, 9, name, f, n, err, &failure)
                            : ReadWorksheetColumn(sheet, 9, name, d, n, err, &failure));
        EXPECT_EQ(failure.cause, ReadCause::kBeyondDouble);
        EXPECT_EQ(ReadFailureLine(failure), "Column 9, row 2: 1e309 is beyond double precision (up to about 1.8E+308).");
    }

    // An empty column among columns that must agree is named as empty, by
    // the caller's message rather than the unequal counts'.
    failure = ReadFailure();
    const std::size_t shown = log.Messages().size();
    EXPECT_FALSE(ReadSingleXY(sheet, 7, 2, 0, ids, d, d, n, err, &failure));
    EXPECT_FALSE(failure.shown);
    EXPECT_EQ(failure.cause, ReadCause::kEmptyColumn);
    EXPECT_EQ(log.Messages().size(), shown);
    EXPECT_EQ(ReadFailureMessage("Error occurred", failure), "Error occurred\nx: column 7 holds no values.");
    // After the reader's own message (counts that differ) the caller shows none.
    failure = ReadFailure();
    EXPECT_FALSE(ReadSingleXY(sheet, 2, 4, 0, ids, d, d, n, err, &failure));
    EXPECT_TRUE(failure.shown);
    EXPECT_EQ(ReadFailureMessage("Error occurred", failure), "");

    // The range message names the column by the caller's caption.
    failure = ReadFailure();
    failure.caption = "First Sample:";
    int16_t startRow = 0;
    EXPECT_FALSE(ReadColumnX(sheet, 501, startRow, name, d, n, err, &failure));
    EXPECT_EQ(log.Messages().back(), RangeMessage(501, "First Sample"));
    EXPECT_TRUE(failure.shown);
}

// A number that is not 0 but becomes 0 in single precision is refused as
// one beyond it is, in every read that does not take any double: the
// smallest single is about 1.4E-45, and a number up to half of it rounds to
// 0. A number that rounds to the smallest single, and 0 itself, are read.
TEST(ColumnReaders, ANumberThatVanishesInSinglePrecisionIsRefused)
{
    const struct {
        const char* text;
        ReadCause cause;
    } cases[] = {
        {"1e-46", ReadCause::kBelowSingle},  {"-1e-46", ReadCause::kBelowSingle},
        {"7e-46", ReadCause::kBelowSingle},  {"1e-300", ReadCause::kBelowSingle},
        {"1e-320", ReadCause::kBelowSingle}, {"1e-45", ReadCause::kNone},
        {"1.4e-45", ReadCause::kNone},       {"1e-40", ReadCause::kNone},
        {"0", ReadCause::kNone},             {"-0", ReadCause::kNone},
        {"0e-50", ReadCause::kNone},         {"3.5e38", ReadCause::kBeyondSingle},
        {"1e309", ReadCause::kBeyondDouble}, {"abc", ReadCause::kNotANumber},
        // Not 0, but 0 even in double precision: refused as typed, never read as 0.
        {"1e-400", ReadCause::kBelowSingle}, {"-1e-400", ReadCause::kBelowSingle},
        {"1e-324", ReadCause::kBelowSingle}, {"0.00e-400", ReadCause::kNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ReaderSheet sheet = Worksheet();
        sheet.Column(8, "tiny", {"1", "2", c.text, "4"});
        std::vector<float> f;
        std::vector<double> d;
        std::string name;
        int16_t n = 0, err = 0;
        for (const bool single : {true, false}) {
            ReadFailure failure;
            const bool read = single ? ReadWorksheetColumn(sheet, 8, name, f, n, err, &failure)
                                     : ReadWorksheetColumn(sheet, 8, name, d, n, err, &failure);
            EXPECT_EQ(read, c.cause == ReadCause::kNone);
            EXPECT_EQ(failure.cause, c.cause);
            if (c.cause != ReadCause::kNone) {
                EXPECT_EQ(failure.column, 8);
                EXPECT_EQ(failure.row, 4);
            }
        }
        EXPECT_EQ(CellNumberCause(c.text), c.cause);
    }

    // The line names the cell by its text as shown.
    ReaderSheet sheet = Worksheet();
    sheet.Column(8, "tiny", {"1", "1E-46"});
    std::vector<double> d;
    std::string name;
    int16_t n = 0, err = 0;
    ReadFailure failure;
    EXPECT_FALSE(ReadWorksheetColumn(sheet, 8, name, d, n, err, &failure));
    EXPECT_EQ(ReadFailureLine(failure), "Column 8, row 2: 1E-46 is below single precision; it becomes 0.");
    EXPECT_EQ(ReadFailureMessage("Error", failure),
              "Error\nColumn 8, row 2: 1E-46 is below single precision; it becomes 0.");
    // The worksheet tools take any double, this one too.
    failure = ReadFailure();
    failure.anyDouble = true;
    ASSERT_TRUE(ReadWorksheetColumn(sheet, 8, name, d, n, err, &failure));
    EXPECT_EQ(d[2], 1e-46);
    // ... but not one that even double precision makes 0: named as typed.
    sheet.Column(10, "tinier", {"1", "2", "1E-400"});
    failure = ReadFailure();
    failure.anyDouble = true;
    EXPECT_FALSE(ReadWorksheetColumn(sheet, 10, name, d, n, err, &failure));
    EXPECT_EQ(failure.cause, ReadCause::kBelowDouble);
    EXPECT_EQ(ReadFailureLine(failure), "Column 10, row 3: 1E-400 is below double precision; it becomes 0.");
    failure = ReadFailure();
    EXPECT_FALSE(ReadWorksheetColumn(sheet, 10, name, d, n, err, &failure));
    EXPECT_EQ(ReadFailureLine(failure), "Column 10, row 3: 1E-400 is below single precision; it becomes 0.");

    // The pair readers name its role.
    sheet.Column(9, "y", {"3", "4"});
    std::vector<std::string> ids;
    std::vector<double> x, y;
    failure = ReadFailure();
    EXPECT_FALSE(ReadSingleXY(sheet, 9, 8, 0, ids, x, y, n, err, &failure));
    EXPECT_EQ(failure.cause, ReadCause::kBelowSingle);
    EXPECT_EQ(failure.caption, "y");
}

// A cell is named by its text as typed; a long one by its first 79
// characters and "…" (a pasted paragraph does not fill the box).
TEST(ColumnReaders, ALongTextIsNamedShortened)
{
    const std::string paragraph(3000, 'w');
    const std::string longNumber = "1" + std::string(400, '0'); // beyond double precision
    ReaderSheet sheet = Worksheet();
    sheet.Column(8, "long", {"1", paragraph});
    sheet.Column(9, "huge", {"1", "2", longNumber});
    std::vector<double> d;
    std::string name;
    int16_t n = 0, err = 0;
    ReadFailure failure;
    EXPECT_FALSE(ReadWorksheetColumn(sheet, 8, name, d, n, err, &failure));
    EXPECT_EQ(failure.text, paragraph);
    EXPECT_EQ(ReadFailureLine(failure), "Column 8, row 2: \"" + std::string(79, 'w') + "\u2026\" is not a number.");
    failure = ReadFailure();
    EXPECT_FALSE(ReadWorksheetColumn(sheet, 9, name, d, n, err, &failure));
    EXPECT_EQ(ReadFailureLine(failure),
              "Column 9, row 3: 1" + std::string(78, '0') + "\u2026 is beyond double precision (up to about 1.8E+308).");
}

TEST(ColumnReaders, LabelsComeFromTheRowsOfTheValues)
{
    const ReaderSheet sheet = Worksheet(); // ids: S1, S2, (empty), S4, S5
    struct Case {
        int16_t idCol;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {1, {"", "S1", "S2", "", "S4", "S5"}}, // empty cell, values go on
        {0, {"", "", "", "", "", ""}},          // no identifier column
        {-3, {"", "", "", "", "", ""}},
        {2, {"", "5.1", "6.25", "4.8", "7", "5.5"}},
        {900, {"", "", "", "", "", ""}}, // beyond the grid: empty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idCol);
        std::vector<float> values;
        std::vector<std::string> ids;
        std::string name;
        int16_t n = 0, err = 0;
        ASSERT_TRUE(ReadColumnWithLabels(sheet, 2, c.idCol, ids, name, values, n, err));
        EXPECT_EQ(n, 5);
        EXPECT_EQ(name, "Glucose");
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(values[5], 5.5f);
    }
}

TEST(ColumnReaders, LabelsRefuseTheValueColumnOutsideOneTo500)
{
    const ReaderSheet sheet = Worksheet();
    test::MessageLog log;
    std::vector<double> values;
    std::vector<std::string> ids;
    std::string name;
    int16_t n = 7, err = 0;
    EXPECT_FALSE(ReadColumnWithLabels(sheet, 501, 1, ids, name, values, n, err));
    EXPECT_EQ(err, 1);
    EXPECT_EQ(n, 7);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{RangeMessage(501)});
}

TEST(ColumnReaders, SingleXYReadsBothColumnsAndTheIdentifiers)
{
    const ReaderSheet sheet = Worksheet();
    test::MessageLog log;
    std::vector<double> x, y;
    std::vector<std::string> ids;
    int16_t n = 0, err = 0;
    // Column 4 (4 values) against 5 x values: unequal.
    EXPECT_FALSE(ReadSingleXY(sheet, 2, 4, 1, ids, x, y, n, err));
    EXPECT_EQ(log.Messages(), std::vector<std::string>{std::string(kUnequalMessage) +
                                                       "\nx (column 2) has 5 values, y (column 4) has 4."});
    EXPECT_EQ(err, 1);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(x.size(), 6u); // the arrays and identifiers are filled all the same
    EXPECT_EQ(y.size(), 5u);
    EXPECT_EQ(ids.size(), 6u);

    log.Clear();
    err = 0;
    ASSERT_TRUE(ReadSingleXY(sheet, 3, 2, 1, ids, x, y, n, err));
    EXPECT_EQ(n, 5);
    EXPECT_EQ(ids, (std::vector<std::string>{"", "S1", "S2", "", "S4", "S5"}));
    EXPECT_EQ(x[2], 4.4);
    EXPECT_EQ(y[5], 5.5);
    EXPECT_TRUE(log.Messages().empty());
}

TEST(ColumnReaders, SingleXYWithTenAndNineValues)
{
    ReaderSheet sheet;
    sheet.Column(1, "x", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
    sheet.Column(2, "y", {"1", "2", "3", "4", "5", "6", "7", "8", "9"});
    test::MessageLog log;
    std::vector<float> x, y;
    std::vector<std::string> ids;
    int16_t n = 3, err = 0;
    EXPECT_FALSE(ReadSingleXY(sheet, 1, 2, 0, ids, x, y, n, err));
    EXPECT_EQ(log.Messages(), std::vector<std::string>{std::string(kUnequalMessage) +
                                                       "\nx (column 1) has 10 values, y (column 2) has 9."});
    EXPECT_EQ(err, 1);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(ids, std::vector<std::string>(11)); // no identifier column: ten empty identifiers
}

TEST(ColumnReaders, DuplicateXYNeedsAllFourCountsEqual)
{
    ReaderSheet sheet;
    const std::vector<std::string> eight = {"1", "2", "3", "4", "5", "6", "7", "8"};
    const std::vector<std::string> seven(eight.begin(), eight.end() - 1);
    sheet.Column(1, "id", {"a", "b", "c", "d", "e", "f", "g", "h"});
    sheet.Column(2, "eight", eight);
    sheet.Column(3, "eight", eight);
    // The y replicates other values than the x replicates.
    sheet.Column(4, "eight", {"2", "3", "4", "5", "6", "7", "8", "9"});
    sheet.Column(5, "eight", {"2", "3", "4", "5", "6", "7", "8", "9"});
    sheet.Column(6, "seven", seven);
    sheet.Column(7, "seven", seven);
    struct Case {
        int16_t x1, x2, y1, y2;
        bool ok;
        const char* cause = "";
    };
    const Case cases[] = {
        {2, 3, 4, 5, true},
        {2, 3, 6, 7, false, // x pairs 8, y pairs 7
         "x1 (column 2) has 8 values, x2 (column 3) has 8, y1 (column 6) has 7, y2 (column 7) has 7."},
        {2, 6, 4, 5, false, // x1 and x2 differ
         "x1 (column 2) has 8 values, x2 (column 6) has 7, y1 (column 4) has 8, y2 (column 5) has 8."},
        {2, 3, 4, 7, false, // y1 and y2 differ
         "x1 (column 2) has 8 values, x2 (column 3) has 8, y1 (column 4) has 8, y2 (column 7) has 7."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x1) + std::to_string(c.x2) + std::to_string(c.y1) + std::to_string(c.y2));
        test::MessageLog log;
        std::vector<double> x1, x2, y1, y2;
        std::vector<std::string> ids;
        int16_t n = -1, err = 0;
        EXPECT_EQ(ReadDuplicateXY(sheet, c.x1, c.x2, c.y1, c.y2, 1, ids, x1, x2, y1, y2, n, err), c.ok);
        EXPECT_EQ(ids.size(), 9u);
        EXPECT_EQ(ids[1], "a");
        if (c.ok) {
            EXPECT_EQ(n, 8);
            EXPECT_EQ(err, 0);
            EXPECT_TRUE(log.Messages().empty());
        } else {
            EXPECT_EQ(n, -1);
            EXPECT_EQ(err, 1);
            EXPECT_EQ(log.Messages(), std::vector<std::string>{std::string(kUnequalMessage) + "\n" + c.cause});
        }
    }
}

TEST(ColumnReaders, ErrorFlagIsNeverResetBySuccess)
{
    const ReaderSheet sheet = Worksheet();
    std::vector<double> values;
    std::string name;
    int16_t startRow = 0, n = 0, err = 1;
    ASSERT_TRUE(ReadColumnX(sheet, 2, startRow, name, values, n, err));
    EXPECT_EQ(err, 1);
}

TEST(ColumnReaders, DatesFollowTheValuesRowsIncludingEmptyCells)
{
    const ReaderSheet sheet = Worksheet();
    std::vector<double> values;
    std::vector<std::string> dates;
    std::string name;
    int16_t n = 0, err = 0;
    ASSERT_TRUE(ReadColumnWithDates(sheet, 3, 1, name, values, dates, n, err));
    EXPECT_EQ(n, 5);
    EXPECT_EQ(name, "Urea");
    EXPECT_EQ(dates, (std::vector<std::string>{"", "S1", "S2", "", "S4", "S5"}));
    ASSERT_TRUE(ReadColumnWithDates(sheet, 3, 0, name, values, dates, n, err));
    EXPECT_EQ(dates, std::vector<std::string>(6));
}

} // namespace
} // namespace vq

namespace vq {
namespace {

// A column read both ways (HeldSingle) refuses what the read in single
// precision refuses, with the same cause, and holds each value's single as
// that read does and its double as the read in double does: one parse
// gives both. A read of values of the data (DataValue) is the read in
// double.
TEST(ColumnReaders, AReadBothWaysIsTheSingleReadAndTheDoubleRead)
{
    const std::vector<std::vector<std::string>> columns = {
        {"0.1", "16777217", "150000.13", "-2.5", "3.4028234e38"},
        {"1", "4e38", "2"},      // beyond single precision
        {"1", "1e-46", "2"},     // not 0, but 0 in single precision
        {"1", "abc", "2"},       // no number
        {"1", "1e-400", "2"},    // 0 even in double
        {"1", "1e309", "2"},     // beyond double
        {"7.25", "7.2500001"},   // one single, two doubles
    };
    for (const auto& cells : columns) {
        SCOPED_TRACE(cells[1]);
        ReaderSheet sheet;
        sheet.Column(1, "v", cells);
        std::vector<float> single;
        std::vector<double> held;
        std::vector<HeldSingle> both;
        std::vector<DataValue> data;
        std::string name;
        int16_t start = 0, n1 = -1, n2 = -1, n3 = -1, n4 = -1, e1 = 0, e2 = 0, e3 = 0, e4 = 0;
        ReadFailure f1, f2, f3, f4;
        const bool r1 = ReadColumnX(sheet, 1, start, name, single, n1, e1, &f1);
        const bool r2 = ReadColumnX(sheet, 1, start, name, held, n2, e2, &f2);
        const bool r3 = ReadColumnX(sheet, 1, start, name, both, n3, e3, &f3);
        const bool r4 = ReadColumnX(sheet, 1, start, name, data, n4, e4, &f4);
        EXPECT_EQ(r3, r1);
        EXPECT_EQ(ReadFailureLine(f3), ReadFailureLine(f1));
        EXPECT_EQ(r4, r2);
        EXPECT_EQ(ReadFailureLine(f4), ReadFailureLine(f2));
        if (r2) {
            ASSERT_EQ(n4, n2);
            for (int i = 1; i <= n2; ++i)
                EXPECT_EQ(static_cast<double>(data[static_cast<size_t>(i)]), held[static_cast<size_t>(i)]) << i;
        }
        if (!r1)
            continue;
        ASSERT_TRUE(r2);
        ASSERT_EQ(n3, n1);
        for (int i = 1; i <= n1; ++i) {
            EXPECT_EQ(both[static_cast<size_t>(i)].single, single[static_cast<size_t>(i)]) << i;
            EXPECT_EQ(static_cast<double>(both[static_cast<size_t>(i)].held), held[static_cast<size_t>(i)]) << i;
        }
    }
}

// A copy that differs as typed only where single precision holds two
// values as one (45678901 and 45678900) is no copy: a read in single
// precision says that single precision holds every y as its x; a read in
// double reads it.
TEST(ColumnReaders, ACopyEqualOnlyInSinglePrecisionIsNamedSo)
{
    ReaderSheet sheet;
    sheet.Column(1, "x", {"35", "45678901", "87654321"});
    sheet.Column(2, "y", {"35", "45678900", "87654322"});
    const std::string single =
        "The values of y (column 2) and x (column 1) differ, but the single precision the analysis computes in "
        "holds every y as its x, row by row.";
    std::vector<std::string> ids;
    test::MessageLog log;
    {
        std::vector<float> x, y;
        int16_t n = -1, err = 0;
        ReadFailure failure;
        EXPECT_FALSE(ReadSingleXY(sheet, 1, 2, 0, ids, x, y, n, err, &failure));
        EXPECT_EQ(ReadFailureLine(failure), single);
    }
    {
        std::vector<HeldSingle> x, y;
        int16_t n = -1, err = 0;
        ReadFailure failure;
        EXPECT_FALSE(ReadSingleXY(sheet, 1, 2, 0, ids, x, y, n, err, &failure));
        EXPECT_EQ(ReadFailureLine(failure), single);
    }
    {
        std::vector<double> x, y;
        int16_t n = -1, err = 0;
        EXPECT_TRUE(ReadSingleXY(sheet, 1, 2, 0, ids, x, y, n, err));
        EXPECT_EQ(n, 3);
    }
}

} // namespace
} // namespace vq
