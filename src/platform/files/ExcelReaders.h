#pragma once
// The two workbook readers behind ReadExcelFirstSheet and what they share.
// Each reads into an empty table and fails with the reason in `error`; the
// caller replaces its own table only when reading succeeded.
#include "platform/files/ExcelRead.h"
#include "platform/files/ExcelXlsStream.h"

namespace vq {
class WorkProgress;
}

namespace vq::excel {

// The largest sheet either workbook format can hold.
constexpr int kFormatMaxCols = int(xlsstream::kMostColumns);
constexpr int kFormatMaxRows = int(xlsstream::kMostRows);

// "B7" for column 2, row 7.
QString CellName(int col, int row);
// Sets `error` (when given) to the kind and text.
void Fail(ExcelReadError* error, ExcelReadError::Kind kind, const QString& text);
// The reason given for a cell beyond the worksheet's limits.
QString TooLargeText(int col, int row, const ExcelLimits& limits);
// The reason given for a cell whose value cannot be read.
QString UnreadableValueText(int col, int row);
// The reason given for a damaged first sheet.
QString DamagedSheetText();
// The reason given for a cell whose text is longer than a cell holds.
QString TextTooLongText(int col, int row, const ExcelLimits& limits);
// The reason given for a cell that the sheet gives twice.
QString CellTwiceText(int col, int row);
// The reason given for a first sheet that is a chart sheet (its name where
// it is known).
QString ChartSheetText(const QString& name);
// Counts a cell whose formula has no stored value, naming the first few.
void NoteFormulaWithoutValue(ExcelSheet& sheet, int col, int row);

// The XML workbook (".xlsx"), in ExcelReadXlsx.cpp. `progress` hears how far
// the reading has come; a cancel there fails with the kind None.
bool ReadXlsx(const QString& path, ExcelSheet& sheet, ExcelReadError* error, const ExcelLimits& limits,
              WorkProgress* progress = nullptr);
// The binary workbook (".xls"), in ExcelReadXls.cpp.
bool ReadXls(const QString& path, ExcelSheet& sheet, ExcelReadError* error, const ExcelLimits& limits);

} // namespace vq::excel
