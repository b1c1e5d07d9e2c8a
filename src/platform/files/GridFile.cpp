// Writing the grid's own file.
#include "platform/files/GridFile.h"

#include "platform/files/ContentDigest.h"
#include "platform/files/ReplacingFile.h"

#include "platform/grid/GridStore.h"
#include "platform/runtime/Progress.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <functional>
#include <map>

namespace vq {

// ---- Writing --------------------------------------------------------------

namespace {

void AppendString(QByteArray& out, const QString& s)
{
    static const char* const hex = "0123456789abcdef";
    const QByteArray utf8 = s.toUtf8();
    out += '"';
    const bool plain = std::all_of(utf8.begin(), utf8.end(), [](char ch) {
        const unsigned char c = static_cast<unsigned char>(ch);
        return c >= 0x20 && c != '"' && c != '\\';
    });
    if (plain) {
        out += utf8;
        out += '"';
        return;
    }
    for (const char ch : utf8) {
        const unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 15];
            } else {
                out += ch;
            }
        }
    }
    out += '"';
}

void AppendInt(QByteArray& out, long long v)
{
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr - buf);
}

// The shortest decimal text that reads back as exactly the same number
// (of its own type: a float as a float), in quotes.
template <class T>
void AppendNumberText(QByteArray& out, T v)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out += '"';
    out.append(buf, r.ptr - buf);
    out += '"';
}

QString ColorText(QRgb c)
{
    if (c == kGridNoColor)
        return QString();
    QString s = QStringLiteral("#%1").arg(c & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
    if (qAlpha(c) != 255)
        s = QStringLiteral("#%1").arg(c, 8, 16, QLatin1Char('0'));
    return s;
}

// {"type":13,"decimals":4,...} with the attributes that are set; false
// when none is.
bool AppendStyle(QByteArray& out, const GridStyle& s, bool openBrace = true)
{
    if (s.set == 0)
        return false;
    if (openBrace)
        out += '{';
    bool first = true;
    auto key = [&](const char* k) {
        if (!first)
            out += ',';
        first = false;
        out += '"';
        out += k;
        out += "\":";
    };
    if (s.Has(GridStyle::kType)) {
        key("type");
        AppendInt(out, s.type);
    }
    if (s.Has(GridStyle::kDecimals)) {
        key("decimals");
        AppendInt(out, s.decimals);
    }
    if (s.Has(GridStyle::kBold)) {
        key("bold");
        out += s.bold ? "true" : "false";
    }
    if (s.Has(GridStyle::kItalic)) {
        key("italic");
        out += s.italic ? "true" : "false";
    }
    if (s.Has(GridStyle::kBack)) {
        key("back");
        AppendString(out, ColorText(s.back));
    }
    if (s.Has(GridStyle::kScientific) && s.scientific) {
        key("scientific");
        out += "true";
    }
    if (openBrace)
        out += '}';
    return true;
}

QByteArray PngBase64(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toBase64();
}

// The file's text before its cells: the format, the extra fields and the
// settings, up to the opening of the list of cells.
void AppendGridSettings(const GridStore& store, const QVariantMap& extra, QByteArray& out)
{
    out += "{\n\"format\": ";
    AppendString(out, QString::fromLatin1(kGridFileFormat));
    out += ",\n\"version\": ";
    AppendInt(out, store.UsesStyle(GridStyle::kScientific) ? kGridFileVersion : 1);
    // The content's checksum, filled in once the file's text before its
    // tail is known (GridWriteFile, GridFileBytes).
    out += ",\n\"check\": \"";
    Q_ASSERT(out.size() == kContentMarkAt);
    out += QByteArray(int(kContentMarkBytes), '0');
    out += "\",\n\"maxCols\": ";
    AppendInt(out, store.MaxCols());
    out += ",\n\"maxRows\": ";
    AppendInt(out, store.MaxRows());
    out += ",\n\"extra\": ";
    out += QJsonDocument(QJsonObject::fromVariantMap(extra)).toJson(QJsonDocument::Compact);

    out += ",\n\"sheet\": ";
    if (!AppendStyle(out, store.SheetStyle()))
        out += "{}";

    // Attributes of whole columns and rows, where any is set.
    auto lines = [&](const char* name, const char* indexKey, int count, auto styleOf) {
        out += ",\n\"";
        out += name;
        out += "\": [";
        bool firstLine = true;
        for (int i = 1; i <= count; ++i) {
            const GridStyle& s = styleOf(i);
            if (s.set == 0)
                continue;
            out += firstLine ? "\n{\"" : ",\n{\"";
            firstLine = false;
            out += indexKey;
            out += "\":";
            AppendInt(out, i);
            out += ',';
            AppendStyle(out, s, false);
            out += '}';
        }
        out += "]";
    };
    lines("columns", "col", store.MaxCols(), [&](int c) -> const GridStyle& { return store.ColStyle(c); });
    lines("rows", "row", store.MaxRows(), [&](int r) -> const GridStyle& { return store.RowStyle(r); });

    auto sizes = [&](const char* name, const std::map<int, double>& map) {
        out += ",\n\"";
        out += name;
        out += "\": [";
        bool firstSize = true;
        for (const auto& [index, value] : map) {
            out += firstSize ? "" : ",";
            firstSize = false;
            out += '[';
            AppendInt(out, index);
            out += ',';
            AppendNumberText(out, value);
            out += ']';
        }
        out += ']';
    };
    sizes("colWidths", store.ColWidths());
    sizes("rowHeights", store.RowHeights());
    out += ",\n\"cells\": [";
}

// What follows the list of cells before the file's tail.
constexpr const char* kGridFileEnd = "\n],\n";

// The file's tail (kContentTailBytes): the checksum of all before it (its
// mark read as zeros) again, and the file's end.
QByteArray GridFileTail(const QByteArray& digest)
{
    const QByteArray tail = "\"checkAtEnd\": \"" + digest + "\"\n}\n";
    Q_ASSERT(tail.size() == kContentTailBytes);
    return tail;
}

// The checksum a file carries where its writer could not take it (none is
// unknown to a writer that writes its bytes in order): zeros at both ends.
QByteArray GridFileDigest(const QByteArray& sealed)
{
    return sealed.size() == kContentMarkBytes ? sealed : QByteArray(int(kContentMarkBytes), '0');
}

// Appends the cells and the file's end to `out`, handing it to `flush`
// whenever it has grown past a few megabytes and at the end; stops when
// `flush` returns false (false then).
bool AppendGridCells(const GridStore& store, QByteArray& out, const std::function<bool(QByteArray&, int row)>& flush)
{
    constexpr qsizetype kFlushBytes = qsizetype(4) << 20;
    bool first = true;
    for (int row = 1; row <= store.MaxRows(); ++row) {
        if (store.StoredCellsInRow(row) == 0)
            continue;
        store.ForEachInRows(row, row, [&](int col, int, const GridCell& cell) {
            out += first ? "\n[" : ",\n[";
            first = false;
            AppendInt(out, col);
            out += ',';
            AppendInt(out, row);
            switch (cell.kind) {
            case GridValueKind::String:
                out += ",\"s\",";
                AppendString(out, cell.text);
                break;
            case GridValueKind::Double:
                out += ",\"d\",";
                AppendNumberText(out, cell.number);
                break;
            case GridValueKind::Float:
                out += ",\"f\",";
                AppendNumberText(out, static_cast<float>(cell.number));
                break;
            case GridValueKind::Empty:
                out += ",\"\",\"\"";
                break;
            }
            if (cell.style.set != 0 || cell.picture) {
                out += ",{";
                const bool any = AppendStyle(out, cell.style, false);
                if (cell.picture) {
                    if (any)
                        out += ',';
                    out += "\"picture\":\"";
                    out += PngBase64(store.Picture(col, row));
                    out += '"';
                }
                out += '}';
            }
            out += ']';
        });
        if (out.size() >= kFlushBytes && !flush(out, row))
            return false;
    }
    out += kGridFileEnd;
    return flush(out, store.MaxRows());
}

} // namespace

QByteArray GridFileBytes(const GridStore& store, const QVariantMap& extra)
{
    QByteArray out;
    out.reserve(64 + store.StoredCells() * 28);
    AppendGridSettings(store, extra, out);
    AppendGridCells(store, out, [](QByteArray&, int) { return true; });
    ContentDigest digest;
    digest.Add(out.constData(), out.size());
    const QByteArray sealed = GridFileDigest(digest.Seal());
    out += GridFileTail(sealed);
    out.replace(int(kContentMarkAt), int(kContentMarkBytes), sealed);
    return out;
}

bool GridWriteFile(const GridStore& store, const QString& path, const QVariantMap& extra, QString* error,
                   WorkProgress* progress, SaveCheck* check)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("The file %1 could not be saved: %2").arg(path, why);
        return false;
    };
    if (path.isEmpty())
        return fail(QStringLiteral("no file name"));
    if (QFileInfo(path).isDir())
        return fail(QStringLiteral("it is a folder"));
    // What a reader would refuse is not written: the texts of the fields
    // alone tell a note far too long at once, the settings as written
    // tell the rest.
    const QString tooLarge = QStringLiteral("the note and the settings take more than the %1 bytes (%2 MiB) a file "
                                            "can give them.")
                                 .arg(kGridFileMaxSettingsBytes)
                                 .arg(kGridFileMaxSettingsBytes >> 20);
    qint64 fieldBytes = 0;
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        fieldBytes += it.key().size() + (it.value().typeId() == QMetaType::QString ? it.value().toString().size() : 0);
    if (fieldBytes > kGridFileMaxSettingsBytes)
        return fail(tooLarge);
    QByteArray out;
    out.reserve(qsizetype(5) << 20);
    AppendGridSettings(store, extra, out);
    if (out.size() + qint64(std::strlen(kGridFileEnd)) + kContentTailBytes > kGridFileMaxSettingsBytes)
        return fail(tooLarge);
    ReplacingFile file(path);
    file.SetProgress(progress);
    if (check)
        file.ExpectTarget(check->expected);
    if (!file.Open())
        return fail(file.FolderFailed()
                        ? QStringLiteral("the folder %1 cannot be written: %2").arg(file.Folder(), file.Reason())
                        : file.Reason());
    // Written a few megabytes at a time into the temporary file, which
    // replaces the target only when all of it is written.
    bool cancelled = false;
    const int rows = std::max(1, store.LastRow());
    const bool written = AppendGridCells(store, out, [&](QByteArray& bytes, int row) {
        if (!file.Write(bytes.constData(), bytes.size()))
            return false;
        bytes.resize(0);
        if (progress && !progress->Report(std::min(row, rows), rows)) {
            cancelled = true;
            return false;
        }
        return true;
    });
    if (!written) {
        file.Discard();
        if (cancelled) {
            if (error)
                error->clear();
            return false;
        }
        return fail(file.Reason());
    }
    // The checksum of all written, at the end and at the beginning.
    const QByteArray sealed = GridFileDigest(file.SealContent());
    const QByteArray tail = GridFileTail(sealed);
    if (!file.Write(tail.constData(), tail.size()) ||
        !file.WriteAt(kContentMarkAt, sealed.constData(), sealed.size())) {
        file.Discard();
        return fail(file.Reason());
    }
    if (!file.Commit()) {
        if (check)
            check->changed = file.TargetChanged();
        if (file.Cancelled()) {
            if (error)
                error->clear();
            return false;
        }
        return fail(file.Reason());
    }
    if (check) {
        check->written = file.Written();
        check->note = file.Note();
    }
    return true;
}

} // namespace vq
