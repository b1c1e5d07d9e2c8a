// Pasted text (tab-separated cells) read by GridTsvParse. Whatever the
// text, the rows it gives written out with GridTsvFormat (and the line
// break spreadsheet programs end the text with) read back the same; pasted
// into a grid, it is refused whole (the grid as it was) or pasted with no
// text longer than a cell holds. A value a paste takes as thousands grouped
// by points becomes a whole number (or one beyond a double), and nothing
// else of the block changes.
#include "FuzzSupport.h"

#include "platform/basic/CellNumber.h"
#include "platform/grid/GridStore.h"
#include "platform/grid/GridTsv.h"
#include "platform/grid/VaSpread.h"

#include <cmath>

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

    GridTsvBlock block = GridTsvRead(text);
    const GridTsvLines lines = GridTsvLinesKind(block);
    std::vector<std::vector<QString>> before;
    for (const auto& fields : block.rows) {
        before.emplace_back();
        for (const QStringView field : fields)
            before.back().push_back(field.toString());
    }
    GridTsvUngroupPoints(block, lines.thousandsPoints.columns);
    for (size_t i = 0; i < block.rows.size(); ++i) {
        for (size_t j = 0; j < block.rows[i].size(); ++j) {
            const QString after = block.rows[i][j].toString();
            if (after == before[i][j])
                continue;
            // A whole number, or one of more digits than a double holds.
            const CellNumber read = ReadCellNumber(after.toStdString());
            if (after != PointsUngrouped(before[i][j]) || read.kind == CellNumberKind::kNotANumber
                || (read.IsNumber() && read.value != std::floor(read.value)))
                fuzz::Fault("a value ungrouped into something but a whole number");
        }
    }

    fuzz::EnsureApp();
    static VaSpread* grid = new VaSpread;
    grid->ClearAll();
    grid->SetCellValue(1, 1, QVariant(QStringLiteral("keep me")));
    QString error;
    if (!grid->PasteText(2, 2, text, &error)) {
        if (error.isEmpty())
            fuzz::Fault("a refused paste without a reason");
        if (grid->CellText(1, 1) != QLatin1String("keep me") || grid->DataRowCnt() != 1 || grid->DataColCnt() != 1)
            fuzz::Fault("a refused paste changed the grid");
        return 0;
    }
    grid->Store().ForEach([](int, int, const GridCell& cell) {
        if (cell.text.size() > kGridMaxTextLength)
            fuzz::Fault("a pasted text longer than a cell holds");
    });
    return 0;
}
