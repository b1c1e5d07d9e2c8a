#pragma once
// The promises of an Excel read, checked by the Excel fuzz targets: a
// refused workbook gives a reason and leaves the table as it was; a read
// table holds finite numbers and cells in order, one per place, within the
// limits, texts no longer than a cell holds and without half a surrogate
// pair; read in chunks on several threads, it gives what it gives read
// whole.
#include "FuzzSupport.h"

#include "platform/files/ExcelRead.h"

#include <cmath>
#include <cstring>

namespace vq::fuzz {

inline ExcelSheet UntouchedSheet()
{
    ExcelSheet s;
    s.name = QStringLiteral("untouched");
    s.SetText(1, 1, QStringLiteral("keep me"));
    return s;
}

inline void CheckRead(bool ok, const ExcelSheet& sheet, const ExcelReadError& error, const ExcelLimits& limits)
{
    if (!ok) {
        if (error.kind == ExcelReadError::None || error.text.isEmpty())
            Fault("a refused workbook without a reason");
        if (sheet.name != QLatin1String("untouched") || sheet.cells.size() != 1
            || sheet.cells[0].text != QLatin1String("keep me"))
            Fault("a refused workbook changed the table");
        return;
    }
    int lastCol = 0, lastRow = 0;
    for (const ExcelCell& c : sheet.cells) {
        if (c.col < 1 || c.row < 1 || c.col > limits.maxCols || c.row > limits.maxRows)
            Fault("a cell beyond the limits");
        if (c.row < lastRow || (c.row == lastRow && c.col <= lastCol))
            Fault("cells out of order or twice in one place");
        if (c.isNumber ? !std::isfinite(c.number) : c.text.isEmpty())
            Fault("a cell without a value");
        if (!c.isNumber && c.text.size() > limits.maxTextLength)
            Fault("a text longer than a cell holds");
        for (qsizetype i = 0; !c.isNumber && i < c.text.size(); ++i) {
            if (c.text[i].isHighSurrogate() && i + 1 < c.text.size() && c.text[i + 1].isLowSurrogate())
                ++i;
            else if (c.text[i].isSurrogate())
                Fault("half a surrogate pair");
        }
        lastCol = c.col;
        lastRow = c.row;
    }
}

// Two reads of one workbook (whole and in chunks) that must agree: the same
// outcome, reason, name, cells bit for bit and formulas without a value.
inline void CheckSameRead(bool ok, const ExcelSheet& sheet, const ExcelReadError& error, bool okAgain,
                          const ExcelSheet& again, const ExcelReadError& errorAgain)
{
    if (ok != okAgain || error.kind != errorAgain.kind || error.text != errorAgain.text)
        Fault("a workbook read in chunks gives another outcome than read whole");
    if (!ok)
        return;
    if (sheet.name != again.name || sheet.cells.size() != again.cells.size()
        || sheet.formulasWithoutValue != again.formulasWithoutValue
        || sheet.formulasWithoutValueCount != again.formulasWithoutValueCount)
        Fault("a workbook read in chunks gives another sheet than read whole");
    for (size_t i = 0; i < sheet.cells.size(); ++i) {
        const ExcelCell& a = sheet.cells[i];
        const ExcelCell& b = again.cells[i];
        if (a.col != b.col || a.row != b.row || a.isNumber != b.isNumber || a.text != b.text
            || std::memcmp(&a.number, &b.number, sizeof a.number) != 0)
            Fault("a workbook read in chunks gives other cells than read whole");
    }
}

} // namespace vq::fuzz
