#include "XlsToStream.h"

#include "BiffScan.h"
#include "FreexlInput.h"

#include "platform/files/ExcelXlsStream.h"

#include <freexl.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace vq::xlsstream;

void WriteText(std::FILE* out, const char* tag, const char* text, std::size_t n, unsigned col = 0, unsigned row = 0)
{
    if (n > kMaxTextBytes)
        n = kMaxTextBytes; // freexl never gives more; cut rather than announce what the reader refuses
    if (col)
        std::fprintf(out, "%s %u %u %zu\n", tag, col, row, n);
    else
        std::fprintf(out, "%s %zu\n", tag, n);
    std::fwrite(text, 1, n, out);
    std::fputc('\n', out);
}

void WriteFail(std::FILE* out, const char* why) { std::fprintf(out, "%s %s\n", kFail, why); }

// The failure line for a compound file whose workbook data cannot be
// walked; nullptr when it was.
const char* ContainerFailure(const vq::xlsscan::BiffScan& scan)
{
    using Container = vq::xlsscan::WorkbookStream::Status;
    switch (scan.container) {
    case Container::Read:
        // Data the walk does not know as a workbook (none at all, or another
        // version than BIFF5 or BIFF8) is not handed on unchecked either.
        return scan.read ? nullptr : kFailUnreadable;
    case Container::NoContainer:
    case Container::NoWorkbook:
        return kFailOpen;
    case Container::Encrypted:
        return kFailPassword;
    case Container::Damaged:
        return kFailDamaged;
    case Container::TooLarge:
        return kFailLarge;
    }
    return kFailDamaged;
}

// What the walk of the records found that refuses the first sheet, as a
// failure line; false when it found nothing. `listed`: the list of sheets
// is written (a damaged sheet is one of the list: before it, a cell beyond
// the columns makes the workbook one that cannot be read).
bool WriteScanFailure(std::FILE* out, const vq::xlsscan::BiffScan& scan, bool listed)
{
    if (scan.longText) {
        if (scan.longTextCol)
            std::fprintf(out, "%s %s %lu %u %u\n", kFail, kFailText, scan.longText, scan.longTextCol,
                         scan.longTextRow);
        else
            std::fprintf(out, "%s %s %lu\n", kFail, kFailText, scan.longText);
        return true;
    }
    if (scan.truncated) {
        WriteFail(out, kFailTruncated);
        return true;
    }
    if (scan.beyondColumns) {
        WriteFail(out, listed ? kFailSheet : kFailUnreadable);
        return true;
    }
    if (scan.twiceCol) {
        std::fprintf(out, "%s %s %u %u\n", kFail, kFailTwice, scan.twiceCol, scan.twiceRow);
        return true;
    }
    if (scan.badValueCol) {
        std::fprintf(out, "%s %s %u %u\n", kFail, kFailValue, scan.badValueCol, scan.badValueRow);
        return true;
    }
    return false;
}

struct Workbook {
    const void* handle = nullptr;
    ~Workbook()
    {
        if (handle)
            freexl_close(handle);
    }
};

// Writes the cells in order of rows, then columns, and ends after the first
// beyond the limits; counts those written within them.
class CellWriter {
public:
    CellWriter(std::FILE* out, unsigned long maxCols, unsigned long maxRows, unsigned long& cells)
        : out_(out), maxCols_(maxCols), maxRows_(maxRows), cells_(cells)
    {
    }
    // False once the output has ended.
    // A number; one the sheet shows as a date or a time is marked so.
    bool Number(unsigned col, unsigned row, double number, bool date = false)
    {
        uint64_t bits = 0;
        std::memcpy(&bits, &number, sizeof bits);
        std::fprintf(out_, "%s %u %u %016llx\n", date ? kDate : kNumber, col, row,
                     static_cast<unsigned long long>(bits));
        return Written(col, row);
    }
    bool Text(unsigned col, unsigned row, const char* text, std::size_t n)
    {
        if (n == 0)
            return true; // the empty text is no cell
        WriteText(out_, kText, text, n, col, row);
        return Written(col, row);
    }
    // A formula without a value (within the limits): named, no cell.
    void Formula(unsigned col, unsigned row)
    {
        std::fprintf(out_, "%s %u %u\n", kFormula, col, row);
        ++within_;
        if (scan_ && !scan_->HasPlace(col, row))
            strange_ = true;
    }
    bool Stopped() const { return stopped_; }
    // Whether every place written is one the walk found, and no more.
    bool SamePlaces(const vq::xlsscan::BiffScan& scan) const { return !strange_ && within_ == scan.cellCount; }
    void Check(const vq::xlsscan::BiffScan* scan) { scan_ = scan; }

private:
    bool Written(unsigned col, unsigned row)
    {
        ++cells_;
        if (col > maxCols_ || row > maxRows_) {
            stopped_ = true;
            return false;
        }
        ++within_;
        if (scan_ && !scan_->HasPlace(col, row))
            strange_ = true;
        return true;
    }

    std::FILE* out_;
    unsigned long maxCols_, maxRows_;
    unsigned long& cells_;
    unsigned long within_ = 0;
    bool stopped_ = false, strange_ = false;
    const vq::xlsscan::BiffScan* scan_ = nullptr;
};

bool WriteOwn(CellWriter& writer, const vq::xlsscan::OwnCell& cell)
{
    if (cell.noValue) {
        writer.Formula(cell.col, cell.row);
        return true;
    }
    return cell.isNumber ? writer.Number(cell.col, cell.row, cell.number, cell.date)
                         : writer.Text(cell.col, cell.row, cell.text.data(), cell.text.size());
}

void ReadFirstSheet(std::FILE* out, const char* path, unsigned long maxCols, unsigned long maxRows,
                    unsigned long& cells)
{
    // The records first, from the compound file read whole and checked: a
    // damaged file, a password, a text freexl cannot read, a sheet that
    // runs past the end of the data, a cell given twice, values freexl does
    // not give (formulas' results, booleans, error values, rich texts,
    // texts with a NUL in them).
    // freexl reads only what was walked, from a copy that holds nothing
    // else.
    vq::xlsscan::WorkbookStream stream;
    const vq::xlsscan::BiffScan scan = vq::xlsscan::ScanWorkbook(path, maxCols, maxRows, &stream);
    if (const char* failure = ContainerFailure(scan)) {
        WriteFail(out, failure);
        return;
    }
    if (scan.password) {
        WriteFail(out, kFailPassword);
        return;
    }
    // A chart sheet first holds no cells to import.
    if (scan.firstChart) {
        WriteFail(out, kFailChart);
        return;
    }
    Workbook book;
    const vq::xlsscan::FreexlInput input(stream, scan.dimensionPatches);
    std::vector<unsigned char>().swap(stream.data); // in the copy now; freexl keeps its own
    if (input.Path().empty()) {
        WriteFail(out, kFailUnreadable);
        return;
    }
    const int opened = freexl_open(input.Path().c_str(), &book.handle);
    if (opened != FREEXL_OK || !book.handle) {
        // freexl gives FREEXL_OK without a workbook when it stops inside
        // one: that workbook is no password's.
        if (WriteScanFailure(out, scan, false))
            return;
        WriteFail(out, kFailUnreadable);
        return;
    }
    unsigned int info = 0;
    const int asked = freexl_get_info(book.handle, FREEXL_BIFF_PASSWORD, &info);
    if (asked != FREEXL_OK) {
        WriteFail(out, kFailUnreadable);
        return;
    }
    if (info != FREEXL_BIFF_PLAIN) {
        WriteFail(out, kFailPassword);
        return;
    }
    unsigned int sheets = 0;
    if (freexl_get_info(book.handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0) {
        WriteFail(out, kFailSheets);
        return;
    }
    std::fprintf(out, "%s %u\n", kSheets, sheets);
    const char* name = nullptr;
    if (freexl_get_worksheet_name(book.handle, 0, &name) == FREEXL_OK && name)
        WriteText(out, kName, name, std::strlen(name));
    if (scan.firstHidden)
        std::fprintf(out, "%s\n", kHidden);
    if (WriteScanFailure(out, scan, true))
        return;
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (freexl_select_active_worksheet(book.handle, 0) != FREEXL_OK
        || freexl_worksheet_dimensions(book.handle, &rows, &cols) != FREEXL_OK) {
        WriteFail(out, kFailSheet);
        return;
    }
    // freexl's cells and the walk's own values, in order; where both give
    // one, the walk's.
    CellWriter writer(out, maxCols, maxRows, cells);
    writer.Check(&scan);
    const std::vector<vq::xlsscan::OwnCell>& own = scan.own;
    std::size_t next = 0;
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned int c = 0; c < cols; ++c) {
            const unsigned col = c + 1, row = r + 1;
            while (next < own.size() && (own[next].row < row || (own[next].row == row && own[next].col < col))) {
                if (!WriteOwn(writer, own[next++]))
                    return;
            }
            if (next < own.size() && own[next].row == row && own[next].col == col) {
                if (!WriteOwn(writer, own[next++]))
                    return;
                continue;
            }
            FreeXL_CellValue v;
            if (freexl_get_cell_value(book.handle, r, static_cast<unsigned short>(c), &v) != FREEXL_OK) {
                WriteFail(out, kFailSheet);
                return;
            }
            bool more = true;
            // Whether a number shows as a date or a time is its cell
            // format's, judged as in an .xlsx workbook, not freexl's guess.
            const vq::xlsscan::StoredNumber* stored = scan.NumberAt(col, row);
            const bool date = stored && stored->date;
            switch (v.type) {
            case FREEXL_CELL_INT:
                more = writer.Number(col, row, v.value.int_value, date);
                break;
            case FREEXL_CELL_DOUBLE:
                more = writer.Number(col, row, v.value.double_value, date);
                break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME: {
                // freexl's text of a date drops its time of day: the stored
                // number, as the XML workbook gives it.
                // (Beyond the limits, where the reading ends, the walk keeps
                // no number.)
                if (stored) {
                    more = writer.Number(col, row, stored->number, date);
                    break;
                }
                if (col <= maxCols && row <= maxRows) {
                    WriteFail(out, kFailUnreadable);
                    return;
                }
                [[fallthrough]];
            }
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT: {
                const char* text = v.value.text_value ? v.value.text_value : "";
                more = writer.Text(col, row, text, std::strlen(text));
                break;
            }
            default:
                break;
            }
            if (!more)
                return;
        }
    }
    while (next < own.size()) {
        if (!WriteOwn(writer, own[next++]))
            return;
    }
    // freexl read other cells than the records hold (it drops some without
    // a word, for one those before a sheet's DIMENSION record).
    if (!writer.SamePlaces(scan))
        WriteFail(out, kFailUnreadable);
}

} // namespace

void WriteFirstSheet(std::FILE* out, const char* path, unsigned long maxCols, unsigned long maxRows)
{
    std::fprintf(out, "%s\n", kHeader);
    unsigned long cells = 0;
    ReadFirstSheet(out, path, maxCols, maxRows, cells);
    std::fprintf(out, "%s %lu\n", kEnd, cells);
}
