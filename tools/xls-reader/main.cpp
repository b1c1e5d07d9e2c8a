// vorqel-xls-reader FILE MAXCOLS MAXROWS
//
// Reads the first sheet of the binary workbook FILE with freexl and writes
// it to standard output in the line format of ExcelXlsStream.h. The program
// runs it as a process of its own, under limits of memory and time, so that
// a damaged workbook that upsets freexl cannot harm the program: whatever
// happens here, the program checks every line before it uses any.
//
// Exit status 0 when the output is complete (also when it ends in a "fail"
// line), 2 for wrong arguments, 1 when standard output cannot be written.
#include "platform/files/ExcelXlsStream.h"

#include <freexl.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using namespace vq::xlsstream;

bool ParseLimit(const char* s, unsigned long& out)
{
    errno = 0;
    char* end = nullptr;
    const unsigned long v = std::strtoul(s, &end, 10);
    if (errno != 0 || end == s || *end != '\0' || v == 0 || v > 16777216)
        return false;
    out = v;
    return true;
}

void WriteText(const char* tag, const char* text, unsigned col = 0, unsigned row = 0)
{
    size_t n = std::strlen(text);
    if (n > kMaxTextBytes)
        n = kMaxTextBytes; // freexl never gives more; cut rather than announce what the reader refuses
    if (col)
        std::printf("%s %u %u %zu\n", tag, col, row, n);
    else
        std::printf("%s %zu\n", tag, n);
    std::fwrite(text, 1, n, stdout);
    std::fputc('\n', stdout);
}

struct Workbook {
    const void* handle = nullptr;
    ~Workbook()
    {
        if (handle)
            freexl_close(handle);
    }
};

// Writes the sheet; returns after the first cell beyond the limits.
void ReadFirstSheet(const char* path, unsigned long maxCols, unsigned long maxRows, unsigned long& cells)
{
    Workbook book;
    if (freexl_open(path, &book.handle) != FREEXL_OK) {
        std::printf("%s %s\n", kFail, kFailOpen);
        return;
    }
    unsigned int info = 0;
    if (freexl_get_info(book.handle, FREEXL_BIFF_PASSWORD, &info) != FREEXL_OK || info != FREEXL_BIFF_PLAIN) {
        std::printf("%s %s\n", kFail, kFailPassword);
        return;
    }
    unsigned int sheets = 0;
    if (freexl_get_info(book.handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0) {
        std::printf("%s %s\n", kFail, kFailSheets);
        return;
    }
    std::printf("%s %u\n", kSheets, sheets);
    const char* name = nullptr;
    if (freexl_get_worksheet_name(book.handle, 0, &name) == FREEXL_OK && name)
        WriteText(kName, name);
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (freexl_select_active_worksheet(book.handle, 0) != FREEXL_OK
        || freexl_worksheet_dimensions(book.handle, &rows, &cols) != FREEXL_OK) {
        std::printf("%s %s\n", kFail, kFailSheet);
        return;
    }
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned int c = 0; c < cols; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(book.handle, r, static_cast<unsigned short>(c), &v) != FREEXL_OK) {
                std::printf("%s %s\n", kFail, kFailSheet);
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
                WriteText(kText, v.value.text_value, c + 1, r + 1);
                ++cells;
                if (c + 1 > maxCols || r + 1 > maxRows)
                    return;
                continue;
            default:
                continue;
            }
            uint64_t bits = 0;
            std::memcpy(&bits, &number, sizeof bits);
            std::printf("%s %u %u %016llx\n", kNumber, c + 1, r + 1, static_cast<unsigned long long>(bits));
            ++cells;
            if (c + 1 > maxCols || r + 1 > maxRows)
                return;
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    unsigned long maxCols = 0, maxRows = 0;
    if (argc != 4 || !ParseLimit(argv[2], maxCols) || !ParseLimit(argv[3], maxRows)) {
        std::fprintf(stderr, "usage: vorqel-xls-reader FILE MAXCOLS MAXROWS\n");
        return 2;
    }
    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    std::printf("%s\n", kHeader);
    unsigned long cells = 0;
    ReadFirstSheet(argv[1], maxCols, maxRows, cells);
    std::printf("%s %lu\n", kEnd, cells);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
