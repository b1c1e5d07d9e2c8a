#include "XlsToStream.h"

#include "platform/files/ExcelXlsStream.h"

#include <freexl.h>

#include <cstdint>
#include <cstring>

namespace {

using namespace vq::xlsstream;

void WriteText(std::FILE* out, const char* tag, const char* text, unsigned col = 0, unsigned row = 0)
{
    size_t n = std::strlen(text);
    if (n > kMaxTextBytes)
        n = kMaxTextBytes; // freexl never gives more; cut rather than announce what the reader refuses
    if (col)
        std::fprintf(out, "%s %u %u %zu\n", tag, col, row, n);
    else
        std::fprintf(out, "%s %zu\n", tag, n);
    std::fwrite(text, 1, n, out);
    std::fputc('\n', out);
}

struct Workbook {
    const void* handle = nullptr;
    ~Workbook()
    {
        if (handle)
            freexl_close(handle);
    }
};

void ReadFirstSheet(std::FILE* out, const char* path, unsigned long maxCols, unsigned long maxRows,
                    unsigned long& cells)
{
    Workbook book;
    if (freexl_open(path, &book.handle) != FREEXL_OK) {
        std::fprintf(out, "%s %s\n", kFail, kFailOpen);
        return;
    }
    unsigned int info = 0;
    if (freexl_get_info(book.handle, FREEXL_BIFF_PASSWORD, &info) != FREEXL_OK || info != FREEXL_BIFF_PLAIN) {
        std::fprintf(out, "%s %s\n", kFail, kFailPassword);
        return;
    }
    unsigned int sheets = 0;
    if (freexl_get_info(book.handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0) {
        std::fprintf(out, "%s %s\n", kFail, kFailSheets);
        return;
    }
    std::fprintf(out, "%s %u\n", kSheets, sheets);
    const char* name = nullptr;
    if (freexl_get_worksheet_name(book.handle, 0, &name) == FREEXL_OK && name)
        WriteText(out, kName, name);
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (freexl_select_active_worksheet(book.handle, 0) != FREEXL_OK
        || freexl_worksheet_dimensions(book.handle, &rows, &cols) != FREEXL_OK) {
        std::fprintf(out, "%s %s\n", kFail, kFailSheet);
        return;
    }
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned int c = 0; c < cols; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(book.handle, r, static_cast<unsigned short>(c), &v) != FREEXL_OK) {
                std::fprintf(out, "%s %s\n", kFail, kFailSheet);
                return;
            }
            double number = 0;
            switch (v.type) {
            case FREEXL_CELL_INT:
                number = v.value.int_value;
                break;
            case FREEXL_CELL_DOUBLE:
                number = v.value.double_value;
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                if (!v.value.text_value || !*v.value.text_value)
                    continue; // the empty text is no cell
                WriteText(out, kText, v.value.text_value, c + 1, r + 1);
                ++cells;
                if (c + 1 > maxCols || r + 1 > maxRows)
                    return;
                continue;
            default:
                continue;
            }
            uint64_t bits = 0;
            std::memcpy(&bits, &number, sizeof bits);
            std::fprintf(out, "%s %u %u %016llx\n", kNumber, c + 1, r + 1, static_cast<unsigned long long>(bits));
            ++cells;
            if (c + 1 > maxCols || r + 1 > maxRows)
                return;
        }
    }
}

} // namespace

void WriteFirstSheet(std::FILE* out, const char* path, unsigned long maxCols, unsigned long maxRows)
{
    std::fprintf(out, "%s\n", kHeader);
    unsigned long cells = 0;
    ReadFirstSheet(out, path, maxCols, maxRows, cells);
    std::fprintf(out, "%s %lu\n", kEnd, cells);
}
