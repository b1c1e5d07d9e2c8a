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
#include "XlsToStream.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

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
    WriteFirstSheet(stdout, argv[1], maxCols, maxRows);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
