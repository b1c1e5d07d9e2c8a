#pragma once
// The first sheet of a binary workbook, read with freexl, written in the
// line format of platform/files/ExcelXlsStream.h.
#include <cstdio>

// Writes the whole output for the workbook at `path` to `out`, ending
// after the first cell beyond `maxCols` x `maxRows`.
void WriteFirstSheet(std::FILE* out, const char* path, unsigned long maxCols, unsigned long maxRows);
