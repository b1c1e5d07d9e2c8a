#pragma once
// The files a results grid is written to: the results file (the grid's own
// ".vqr" format, read by the main window's project Open) and the Excel
// workbook. Neither changes the grid it writes.
#include <QString>
#include <QVariantMap>

namespace vq {

class VaSpread;

// The text of the two marker cells below the data of a results file; a
// results file opens as a project titled "Results" with the note "Results".
QString ResultsMarker();

// Writes `grid` as a results file: the grid's cells with "Results" in
// column 1 of the two rows below its last used row, and the project title
// and note fields both "Results". The markers go into the file only; the
// grid is left as it was. A failed write leaves an existing file as it was
// and gives the reason in `error`.
bool SaveResultsFile(const VaSpread& grid, const QString& path, QString* error = nullptr);

// Whether the fields of an opened file are those of a results file.
bool IsResultsFile(const QVariantMap& fields);

// The figures of a results file opened in `grid` (number cells) show as a
// results window shows them: each kept in the form it was saved in; a
// figure of a file written before figures kept their form in the form it
// takes by itself as a figure without a unit (FigureFormOf), so that no
// figure that is not 0 shows as 0 there; and a figure saved in scientific
// form that takes it in no unit at its decimals (an earlier version's
// column of one form: "1E+02" of 140.2) in its fixed form at them.
void ShowResultsFigures(VaSpread& grid);

// Writes the used area of `grid` as the only sheet, named `sheetName`, of
// an Excel workbook (".xlsx") at `path`, numbers at full precision, each
// formatted with the decimals and in the form the grid shows ("0.0000" or
// "0.0000E+00"), bold where the grid is. False
// with the reason in `error` when the workbook cannot be written.
bool ExportResultsFile(const VaSpread& grid, const QString& path, const QString& sheetName,
                       QString* error = nullptr);

} // namespace vq
