// Pasted text (tab-separated cells) read by GridTsvParse. Whatever the
// text, the rows it gives written out with GridTsvFormat (and the line
// break spreadsheet programs end the text with) read back the same.
#include "FuzzSupport.h"

#include "platform/grid/GridTsv.h"

using namespace vq;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::vector<QStringList> rows = GridTsvParse(text);
    if (rows.empty() != text.isEmpty())
        fuzz::Fault("text without rows or rows without text");
    if (rows.empty())
        return 0;
    if (GridTsvParse(GridTsvFormat(rows) + QLatin1Char('\n')) != rows)
        fuzz::Fault("rows written out read back otherwise");
    return 0;
}
