#pragma once
// Helpers of the Excel tests: workbooks built part by part, and folders that
// cannot be written.
#include "platform/files/ExcelRead.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

namespace vq::test {

// The bits of a double, to compare numbers exactly.
uint64_t DoubleBits(double v);
// The bytes of a file (empty when it cannot be read).
QByteArray FileBytes(const QString& path);
// Writes `bytes` as the whole of the file (made where it is missing);
// false when it cannot be written.
bool WriteFileBytes(const QString& path, const QByteArray& bytes);
// The SHA-256 of `bytes` in 64 hexadecimal digits, as the file layer keeps
// checksums.
QByteArray Sha256Hex(const QByteArray& bytes);

// A table that a failed read must leave as it was, and the check that it did.
ExcelSheet Sentinel();
void ExpectSentinel(const ExcelSheet& sheet);

// Writes a zip package with the given parts (name, content), stored
// uncompressed unless `deflate`.
bool WriteZip(const QString& path, const std::vector<std::pair<QString, QByteArray>>& parts, bool deflate = true);

// The parts of a minimal XML workbook whose first sheet is `sheetXml` (the
// content of <sheetData>) with the given shared strings (<si> items).
std::vector<std::pair<QString, QByteArray>> MinimalWorkbook(const QByteArray& sheetData,
                                                            const QByteArray& sharedStrings = QByteArray());

// Makes a folder unwritable, also for a superuser where the file system
// allows it (immutable flag). False when it cannot be done here.
bool MakeFolderReadOnly(const QString& path);
// Undoes MakeFolderReadOnly.
void MakeFolderWritable(const QString& path);

} // namespace vq::test
