#include "platform/GridFile.h"

#include "platform/GridStore.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSaveFile>
#include <charconv>
#include <cmath>
#include <cstring>

namespace vq {

// ---- Writing --------------------------------------------------------------

namespace {

void AppendString(QByteArray& out, const QString& s)
{
    static const char* const hex = "0123456789abcdef";
    const QByteArray utf8 = s.toUtf8();
    out += '"';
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

} // namespace

QByteArray GridFileBytes(const GridStore& store, const QVariantMap& extra)
{
    QByteArray out;
    out.reserve(64 + store.StoredCells() * 28);
    out += "{\n\"format\": ";
    AppendString(out, QString::fromLatin1(kGridFileFormat));
    out += ",\n\"version\": ";
    AppendInt(out, kGridFileVersion);
    out += ",\n\"maxCols\": ";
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
    bool first = true;
    store.ForEach([&](int col, int row, const GridCell& cell) {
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
    out += "\n]\n}\n";
    return out;
}

bool GridWriteFile(const GridStore& store, const QString& path, const QVariantMap& extra, QString* error)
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
    const QByteArray bytes = GridFileBytes(store, extra);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return fail(why);
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

// ---- Reading --------------------------------------------------------------

namespace {

struct Reader {
    QString error;

    bool Fail(const QString& why)
    {
        if (error.isEmpty())
            error = why;
        return false;
    }

    static bool WholeNumber(const QJsonValue& v, long long lo, long long hi, long long& out)
    {
        if (!v.isDouble())
            return false;
        const double d = v.toDouble();
        if (!(d >= static_cast<double>(lo) && d <= static_cast<double>(hi)) || d != std::floor(d))
            return false;
        out = static_cast<long long>(d);
        return true;
    }

    // A number written as its shortest exact text; finite only.
    template <class T>
    static bool ParseNumber(const QJsonValue& v, T& out)
    {
        if (!v.isString())
            return false;
        const QByteArray s = v.toString().toLatin1();
        const char* b = s.constData();
        const char* e = b + s.size();
        const auto r = std::from_chars(b, e, out);
        return r.ec == std::errc() && r.ptr == e && std::isfinite(out);
    }

    static bool ParseColor(const QString& text, QRgb& out)
    {
        if (text.isEmpty()) {
            out = kGridNoColor;
            return true;
        }
        if (!text.startsWith(QLatin1Char('#')) || (text.size() != 7 && text.size() != 9))
            return false;
        bool ok = false;
        const uint v = text.mid(1).toUInt(&ok, 16);
        if (!ok)
            return false;
        out = text.size() == 7 ? (0xFF000000u | v) : v;
        return true;
    }

    // Reads the attribute keys of `o` into `s`; keys it does not know are
    // refused unless listed in `others`.
    bool ReadStyle(const QJsonObject& o, GridStyle& s, const QString& where, std::initializer_list<const char*> others)
    {
        for (auto it = o.begin(); it != o.end(); ++it) {
            const QString k = it.key();
            const QJsonValue v = it.value();
            long long n = 0;
            if (k == QLatin1String("type")) {
                if (!WholeNumber(v, -32768, 32767, n))
                    return Fail(QStringLiteral("%1: bad cell type").arg(where));
                s.type = static_cast<int16_t>(n);
                s.set |= GridStyle::kType;
            } else if (k == QLatin1String("decimals")) {
                if (!WholeNumber(v, 0, kGridMaxDecimals, n))
                    return Fail(QStringLiteral("%1: bad number of decimals").arg(where));
                s.decimals = static_cast<int8_t>(n);
                s.set |= GridStyle::kDecimals;
            } else if (k == QLatin1String("bold") || k == QLatin1String("italic")) {
                if (!v.isBool())
                    return Fail(QStringLiteral("%1: bad font setting").arg(where));
                if (k == QLatin1String("bold")) {
                    s.bold = v.toBool();
                    s.set |= GridStyle::kBold;
                } else {
                    s.italic = v.toBool();
                    s.set |= GridStyle::kItalic;
                }
            } else if (k == QLatin1String("back")) {
                QRgb c = 0;
                if (!v.isString() || !ParseColor(v.toString(), c))
                    return Fail(QStringLiteral("%1: bad colour").arg(where));
                s.back = c;
                s.set |= GridStyle::kBack;
            } else {
                bool known = false;
                for (const char* other : others)
                    known = known || k == QLatin1String(other);
                if (!known)
                    return Fail(QStringLiteral("%1: unknown setting \"%2\"").arg(where, k));
            }
        }
        return true;
    }

    bool ReadSizes(const QJsonValue& v, const char* name, int max, GridStore& out, bool widths)
    {
        if (v.isUndefined())
            return true;
        if (!v.isArray())
            return Fail(QStringLiteral("bad %1").arg(QLatin1String(name)));
        for (const QJsonValue& e : v.toArray()) {
            const QJsonArray a = e.toArray();
            long long index = 0;
            double size = 0;
            if (!e.isArray() || a.size() != 2 || !WholeNumber(a[0], 1, max, index) || !ParseNumber(a[1], size)
                || size < 0)
                return Fail(QStringLiteral("bad entry in %1").arg(QLatin1String(name)));
            if (widths)
                out.SetColWidth(static_cast<int>(index), size);
            else
                out.SetRowHeight(static_cast<int>(index), size);
        }
        return true;
    }

    bool ReadCell(const QJsonValue& e, GridStore& out)
    {
        if (!e.isArray())
            return Fail(QStringLiteral("a cell entry is not a list"));
        const QJsonArray a = e.toArray();
        long long col = 0, row = 0;
        if (a.size() < 4 || a.size() > 5 || !WholeNumber(a[0], 1, 1LL << 30, col) || !WholeNumber(a[1], 1, 1LL << 30, row))
            return Fail(QStringLiteral("a cell entry is malformed"));
        const QString where = QStringLiteral("cell (%1, %2)").arg(col).arg(row);
        if (col > out.MaxCols() || row > out.MaxRows())
            return Fail(QStringLiteral("%1 lies beyond the grid's %2 columns and %3 rows")
                            .arg(where)
                            .arg(out.MaxCols())
                            .arg(out.MaxRows()));
        if (out.Find(static_cast<int>(col), static_cast<int>(row)))
            return Fail(QStringLiteral("%1 is listed twice").arg(where));

        GridCell cell;
        const QString kind = a[2].toString();
        if (!a[2].isString())
            return Fail(QStringLiteral("%1: bad value kind").arg(where));
        if (kind == QLatin1String("s")) {
            if (!a[3].isString() || a[3].toString().isEmpty())
                return Fail(QStringLiteral("%1: bad text").arg(where));
            cell.kind = GridValueKind::String;
            cell.text = a[3].toString();
        } else if (kind == QLatin1String("d")) {
            if (!ParseNumber(a[3], cell.number))
                return Fail(QStringLiteral("%1: bad number").arg(where));
            cell.kind = GridValueKind::Double;
        } else if (kind == QLatin1String("f")) {
            float f = 0;
            if (!ParseNumber(a[3], f))
                return Fail(QStringLiteral("%1: bad number").arg(where));
            cell.kind = GridValueKind::Float;
            cell.number = static_cast<double>(f);
        } else if (kind.isEmpty()) {
            if (!a[3].isString() || !a[3].toString().isEmpty())
                return Fail(QStringLiteral("%1: bad value").arg(where));
        } else {
            return Fail(QStringLiteral("%1: unknown value kind \"%2\"").arg(where, kind));
        }

        QImage picture;
        if (a.size() == 5) {
            if (!a[4].isObject())
                return Fail(QStringLiteral("%1: bad attributes").arg(where));
            const QJsonObject o = a[4].toObject();
            if (!ReadStyle(o, cell.style, where, {"picture"}))
                return false;
            if (o.contains(QLatin1String("picture"))) {
                const auto decoded = QByteArray::fromBase64Encoding(o.value(QLatin1String("picture")).toString().toLatin1(),
                                                                    QByteArray::AbortOnBase64DecodingErrors);
                if (!o.value(QLatin1String("picture")).isString() || !decoded
                    || !picture.loadFromData(*decoded, "PNG") || picture.isNull())
                    return Fail(QStringLiteral("%1: the picture is damaged").arg(where));
            }
        }
        if (cell.Blank() && picture.isNull())
            return Fail(QStringLiteral("%1 holds nothing").arg(where));
        out.Modify(static_cast<int>(col), static_cast<int>(row), [&](GridCell& c) { c = std::move(cell); });
        if (!picture.isNull())
            out.SetPicture(static_cast<int>(col), static_cast<int>(row), picture);
        return true;
    }
};

} // namespace

bool GridParseBytes(const QByteArray& bytes, GridStore& out, QVariantMap* extra, QString* error)
{
    Reader rd;
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &pe);
    if (pe.error != QJsonParseError::NoError) {
        if (!bytes.trimmed().startsWith('{'))
            return fail(QStringLiteral("The file is not a Vorqel grid file."));
        return fail(QStringLiteral("The file is damaged or incomplete (%1 at byte %2).")
                        .arg(pe.errorString())
                        .arg(pe.offset));
    }
    if (!doc.isObject())
        return fail(QStringLiteral("The file is not a Vorqel grid file."));
    const QJsonObject root = doc.object();
    if (root.value(QLatin1String("format")).toString() != QLatin1String(kGridFileFormat))
        return fail(QStringLiteral("The file is not a Vorqel grid file."));
    long long version = 0;
    if (!Reader::WholeNumber(root.value(QLatin1String("version")), 1, 1 << 30, version))
        return fail(QStringLiteral("The file's version is missing or damaged."));
    if (version > kGridFileVersion)
        return fail(QStringLiteral("The file was written by a newer version of the program (file version %1).")
                        .arg(version));

    auto damaged = [&](const QString& why) {
        return fail(QStringLiteral("The file is damaged: %1.").arg(why));
    };

    const QJsonValue ex = root.value(QLatin1String("extra"));
    if (!ex.isUndefined() && !ex.isObject())
        return damaged(QStringLiteral("bad extra fields"));

    const QJsonValue sheet = root.value(QLatin1String("sheet"));
    if (!sheet.isUndefined()) {
        GridStyle s;
        if (!sheet.isObject() || !rd.ReadStyle(sheet.toObject(), s, QStringLiteral("sheet"), {}))
            return damaged(rd.error.isEmpty() ? QStringLiteral("bad sheet settings") : rd.error);
        if (s.set)
            out.ApplyStyle(-1, -1, -1, -1, s, s.set);
    }

    auto lines = [&](const char* name, const char* indexKey, int max, bool columns) {
        const QJsonValue v = root.value(QLatin1String(name));
        if (v.isUndefined())
            return true;
        if (!v.isArray())
            return rd.Fail(QStringLiteral("bad %1").arg(QLatin1String(name)));
        for (const QJsonValue& e : v.toArray()) {
            const QJsonObject o = e.toObject();
            long long index = 0;
            if (!e.isObject() || !Reader::WholeNumber(o.value(QLatin1String(indexKey)), 1, 1LL << 30, index))
                return rd.Fail(QStringLiteral("bad entry in %1").arg(QLatin1String(name)));
            if (index > max)
                return rd.Fail(QStringLiteral("%1 %2 lies beyond the grid's capacity").arg(QLatin1String(indexKey)).arg(index));
            GridStyle s;
            if (!rd.ReadStyle(o, s, QStringLiteral("%1 %2").arg(QLatin1String(indexKey)).arg(index), {indexKey}))
                return false;
            const int i = static_cast<int>(index);
            if (columns)
                out.ApplyStyle(i, i, -1, -1, s, s.set);
            else
                out.ApplyStyle(-1, -1, i, i, s, s.set);
        }
        return true;
    };
    if (!lines("columns", "col", out.MaxCols(), true) || !lines("rows", "row", out.MaxRows(), false)
        || !rd.ReadSizes(root.value(QLatin1String("colWidths")), "colWidths", out.MaxCols(), out, true)
        || !rd.ReadSizes(root.value(QLatin1String("rowHeights")), "rowHeights", out.MaxRows(), out, false))
        return damaged(rd.error);

    const QJsonValue cells = root.value(QLatin1String("cells"));
    if (!cells.isArray())
        return damaged(QStringLiteral("the cells are missing"));
    for (const QJsonValue& e : cells.toArray()) {
        if (!rd.ReadCell(e, out))
            return damaged(rd.error);
    }
    if (extra)
        *extra = ex.toObject().toVariantMap();
    return true;
}

bool GridReadFile(const QString& path, GridStore& out, QVariantMap* extra, QString* error)
{
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("The file %1 could not be opened: %2")
                         .arg(path, QFileInfo(path).isDir() ? QStringLiteral("it is a folder") : file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = QStringLiteral("The file %1 could not be read: %2").arg(path, file.errorString());
        return false;
    }
    QString why;
    if (!GridParseBytes(bytes, out, extra, &why)) {
        if (error)
            *error = QStringLiteral("%1 was not loaded. %2").arg(path, why);
        return false;
    }
    return true;
}

} // namespace vq
