#pragma once
// The grid's own file (".vqr", the project and results files): a versioned
// JSON text holding every stored cell with its value and attributes, the
// row, column and sheet attributes, column widths, row heights and named
// extra fields. The format is described in docs/file-formats.md ("Project
// and results files").
#include "platform/files/FileRanges.h"
#include "platform/files/FileStamp.h"

#include <QString>
#include <QVariantMap>

#include <cstddef>

namespace vq {

class GridStore;
class WorkProgress;

constexpr const char* kGridFileFormat = "Vorqel grid";
// The newest version read and written. Version 2 adds the attribute
// "scientific" (a number cell's figure in scientific form); a file that
// uses none is written as version 1, which older readers take.
constexpr int kGridFileVersion = 2;
// The longest grid file read (1 GiB): far more than the largest worksheet
// with its attributes needs.
constexpr qint64 kGridFileMaxBytes = qint64(1) << 30;
// The most the file may give to everything but its cells (the named extra
// fields, such as a project's note, and the sheet's, columns' and rows'
// settings): 64 MiB, some twenty thousand pages of a note. The settings of
// the largest worksheet take about a megabyte. A save refuses more, and so
// does a reader, at the first byte beyond it.
constexpr qint64 kGridFileMaxSettingsBytes = qint64(64) << 20;

// Writes the store to `path` through a temporary file in the same folder
// that replaces the target only when it is complete and on the disk
// (ReplacingFile): a failed save leaves an old file byte for byte as it
// was. False with the reason in `error` on failure (the system's words for
// a full disk). The text is written a few megabytes at a time; `progress`
// hears how far, and a cancel there leaves the target as it was: false with
// the empty reason. Extra fields and settings beyond
// kGridFileMaxSettingsBytes are refused before anything is written.
// Another program's lock on the file is waited for under `progress`
// (ReplacingFile::SetProgress). With `check`, the file is replaced only
// where it is still the one expected (SaveCheck).
bool GridWriteFile(const GridStore& store, const QString& path, const QVariantMap& extra, QString* error,
                   WorkProgress* progress = nullptr, SaveCheck* check = nullptr);

// Reads `path` into `out`, which must be an empty store of the capacity
// the cells are to fit. False with the reason in `error` when the file
// cannot be read, is damaged, truncated, not a grid file, of a newer
// version, or holds cells beyond the capacity or texts longer than a cell
// holds; also when it is no regular file, longer than kGridFileMaxBytes or
// gives more than kGridFileMaxSettingsBytes to what is not a cell.
// `out` is then to be discarded. The file is read in blocks; `progress`
// hears how far, and a cancel there stops the reading: false with the
// empty reason. The file is read under its lock (LockedRead), and a copy a
// save that was stopped left beside it is settled first; `check` learns
// the file read and what the user is to be told of that copy.
bool GridReadFile(const QString& path, GridStore& out, QVariantMap* extra, QString* error,
                  WorkProgress* progress = nullptr, ReadCheck* check = nullptr);

// The same on bytes in memory (tests and the benchmark); `batchBytes`, when
// not 0, is about how many bytes of cells are parsed at a time (a file is
// read in batches of a megabyte), which changes nothing of the result.
QByteArray GridFileBytes(const GridStore& store, const QVariantMap& extra);
bool GridParseBytes(const QByteArray& bytes, GridStore& out, QVariantMap* extra, QString* error,
                    size_t batchBytes = 0);

// Whether `size` bytes of the open file `fd` from `offset` on (read
// through `read`) are whole by the checksum a grid file carries at its
// beginning and its end ("check" and "checkAtEnd"): both there, the same,
// and that of the content; Differs where it carries one that is not; None
// where it carries none (a file of an earlier version, or one another
// program laid out its own way); Unread with errno.
enum class GridFileSeal { Matches, Differs, None, Unread };
GridFileSeal GridFileSealOf(int fd, qint64 offset, qint64 size, ReadCall read = ::pread);

} // namespace vq
