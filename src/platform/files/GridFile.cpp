#include "platform/files/GridFile.h"

#include "platform/grid/GridStore.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSaveFile>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <string>
#include <vector>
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
//
// The file is read by a small strict JSON reader of its own: Qt's document
// reader builds a tree of every value first and takes several times longer
// on a sheet of 200000 cells than reading them straight into the store.

namespace {

using Span = std::pair<const char*, const char*>;

class JsonIn {
public:
    JsonIn(const char* b, const char* e, const char* origin) : p_(b), end_(e), origin_(origin) {}

    const QString& Error() const { return error_; }
    bool AtEnd()
    {
        Ws();
        return p_ == end_;
    }
    bool Fail(const QString& what)
    {
        if (error_.isEmpty())
            error_ = QStringLiteral("%1 at byte %2").arg(what).arg(p_ - origin_);
        return false;
    }
    bool Unexpected()
    {
        return Fail(p_ >= end_ ? QStringLiteral("unexpected end of the file") : QStringLiteral("unexpected character"));
    }

    void Ws()
    {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t'))
            ++p_;
    }
    bool Take(char c)
    {
        Ws();
        if (p_ < end_ && *p_ == c) {
            ++p_;
            return true;
        }
        return Unexpected();
    }
    bool TakeIf(char c)
    {
        Ws();
        if (p_ < end_ && *p_ == c) {
            ++p_;
            return true;
        }
        return false;
    }
    char Peek()
    {
        Ws();
        return p_ < end_ ? *p_ : '\0';
    }

    // A string; its UTF-8 bytes into `out` (escapes decoded) when given.
    bool String(std::string* out)
    {
        Span raw;
        bool escaped = false;
        if (!RawString(raw, escaped))
            return false;
        if (!out)
            return true;
        if (!escaped) {
            out->assign(raw.first, raw.second);
            return true;
        }
        return Unescape(raw.first, raw.second, *out);
    }

    // A string as it stands in the file, between its quotes; `escaped`
    // tells whether it holds escapes.
    bool RawString(Span& raw, bool& escaped)
    {
        if (!Take('"'))
            return false;
        const char* start = p_;
        escaped = false;
        while (true) {
            if (p_ >= end_)
                return Unexpected();
            const unsigned char c = static_cast<unsigned char>(*p_);
            if (c == '"')
                break;
            if (c < 0x20)
                return Fail(QStringLiteral("control character in a text"));
            if (c == '\\') {
                escaped = true;
                ++p_;
                if (p_ >= end_)
                    return Unexpected();
                if (*p_ == 'u') {
                    for (int k = 1; k <= 4; ++k) {
                        if (p_ + k >= end_ || !std::isxdigit(static_cast<unsigned char>(p_[k])))
                            return Fail(QStringLiteral("bad escape in a text"));
                    }
                    p_ += 4;
                } else if (!std::strchr("\"\\/bfnrt", *p_)) {
                    return Fail(QStringLiteral("bad escape in a text"));
                }
            }
            ++p_;
        }
        raw = {start, p_};
        ++p_; // closing quote
        return true;
    }

    bool QText(QString& out)
    {
        std::string s;
        if (!String(&s))
            return false;
        out = QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
        return true;
    }

    // The bytes of a number, checked against the JSON grammar.
    bool Number(Span& span)
    {
        Ws();
        const char* s = p_;
        auto digits = [&] {
            const char* d = p_;
            while (p_ < end_ && *p_ >= '0' && *p_ <= '9')
                ++p_;
            return p_ > d;
        };
        if (p_ < end_ && *p_ == '-')
            ++p_;
        if (p_ < end_ && *p_ == '0')
            ++p_;
        else if (!digits())
            return Unexpected();
        if (p_ < end_ && *p_ == '.') {
            ++p_;
            if (!digits())
                return Unexpected();
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-'))
                ++p_;
            if (!digits())
                return Unexpected();
        }
        span = {s, p_};
        return true;
    }

    // A whole number within lo..hi.
    bool Integer(long long lo, long long hi, long long& out, const QString& what)
    {
        Span s;
        if (!Number(s))
            return false;
        const auto r = std::from_chars(s.first, s.second, out);
        if (r.ec != std::errc() || r.ptr != s.second || out < lo || out > hi)
            return Fail(QStringLiteral("bad %1").arg(what));
        return true;
    }

    bool Bool(bool& out)
    {
        Ws();
        if (Literal("true")) {
            out = true;
            return true;
        }
        if (Literal("false")) {
            out = false;
            return true;
        }
        return Unexpected();
    }

    // Skips any value, checking its form.
    bool Skip(int depth = 0)
    {
        if (depth > 64)
            return Fail(QStringLiteral("values nested too deeply"));
        switch (Peek()) {
        case '{':
            return Object([&](const std::string&) { return Skip(depth + 1); });
        case '[':
            return Array([&] { return Skip(depth + 1); });
        case '"':
            return String(nullptr);
        case 't':
        case 'f':
        case 'n':
            if (Literal("true") || Literal("false") || Literal("null"))
                return true;
            return Unexpected();
        default: {
            Span s;
            return Number(s);
        }
        }
    }

    // {"key": value, ...}; `value(key)` reads each value.
    template <class F>
    bool Object(F&& value)
    {
        if (!Take('{'))
            return false;
        if (TakeIf('}'))
            return true;
        do {
            std::string key;
            if (!String(&key) || !Take(':') || !value(key))
                return false;
        } while (TakeIf(','));
        return Take('}');
    }

    // [value, ...]; `element()` reads each value.
    template <class F>
    bool Array(F&& element)
    {
        if (!Take('['))
            return false;
        if (TakeIf(']'))
            return true;
        do {
            if (!element())
                return false;
        } while (TakeIf(','));
        return Take(']');
    }

    bool Decode(const Span& raw, std::string& out) { return Unescape(raw.first, raw.second, out); }

    const char* Here()
    {
        Ws();
        return p_;
    }

private:
    bool Literal(const char* word)
    {
        const size_t n = std::strlen(word);
        if (static_cast<size_t>(end_ - p_) >= n && std::memcmp(p_, word, n) == 0) {
            p_ += n;
            return true;
        }
        return false;
    }

    static unsigned Hex4(const char* s)
    {
        unsigned v = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = s[k];
            v = v * 16 + static_cast<unsigned>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
        }
        return v;
    }

    static void PutUtf8(std::string& out, unsigned cp)
    {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // The escapes have been checked by String.
    bool Unescape(const char* s, const char* e, std::string& out)
    {
        out.clear();
        out.reserve(static_cast<size_t>(e - s));
        while (s < e) {
            if (*s != '\\') {
                out += *s++;
                continue;
            }
            ++s;
            const char c = *s++;
            switch (c) {
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                unsigned cp = Hex4(s);
                s += 4;
                if (cp >= 0xD800 && cp <= 0xDBFF && e - s >= 6 && s[0] == '\\' && s[1] == 'u') {
                    const unsigned low = Hex4(s + 2);
                    if (low >= 0xDC00 && low <= 0xDFFF) {
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                        s += 6;
                    }
                }
                if (cp >= 0xD800 && cp <= 0xDFFF)
                    return Fail(QStringLiteral("bad escape in a text"));
                PutUtf8(out, cp);
                break;
            }
            default:
                out += c; // " \ /
            }
        }
        return true;
    }

    const char* p_;
    const char* end_;
    const char* origin_;
    QString error_;
};

// A number written as its shortest exact text; finite only.
template <class T>
bool ParseNumber(const char* b, const char* e, T& out)
{
    const auto r = std::from_chars(b, e, out);
    return b != e && r.ec == std::errc() && r.ptr == e && std::isfinite(out);
}

template <class T>
bool ParseNumber(const std::string& s, T& out)
{
    return ParseNumber(s.data(), s.data() + s.size(), out);
}

bool ParseColor(const std::string& text, QRgb& out)
{
    if (text.empty()) {
        out = kGridNoColor;
        return true;
    }
    if (text[0] != '#' || (text.size() != 7 && text.size() != 9))
        return false;
    unsigned v = 0;
    const auto r = std::from_chars(text.data() + 1, text.data() + text.size(), v, 16);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size())
        return false;
    out = text.size() == 7 ? (0xFF000000u | v) : v;
    return true;
}

class GridReader {
public:
    GridReader(const QByteArray& bytes, GridStore& out) : bytes_(bytes), out_(out) {}

    bool Read(QVariantMap* extra, QString* error);

private:
    JsonIn In(const Span& s) const { return JsonIn(s.first, s.second, bytes_.constData()); }
    bool Damaged(const QString& why)
    {
        why_ = QStringLiteral("The file is damaged: %1.").arg(why);
        return false;
    }
    // One attribute key of a style object; false when the key is not one.
    bool StyleKey(JsonIn& in, const std::string& key, GridStyle& s, bool& handled);
    bool Lines(const Span& span, bool columns);
    bool Sizes(const Span& span, bool widths);
    bool Cell(JsonIn& in);
    bool StoreCells();

    struct Pending {
        int col, row;
        GridCell cell;
    };
    struct PendingPicture {
        int col, row;
        QImage picture;
    };
    std::vector<Pending> cells_;
    std::vector<PendingPicture> pictures_;
    const QByteArray& bytes_;
    GridStore& out_;
    QString why_;
};

bool GridReader::StyleKey(JsonIn& in, const std::string& key, GridStyle& s, bool& handled)
{
    handled = true;
    long long n = 0;
    if (key == "type") {
        if (!in.Integer(-32768, 32767, n, QStringLiteral("cell type")))
            return false;
        s.type = static_cast<int16_t>(n);
        s.set |= GridStyle::kType;
    } else if (key == "decimals") {
        if (!in.Integer(0, kGridMaxDecimals, n, QStringLiteral("number of decimals")))
            return false;
        s.decimals = static_cast<int8_t>(n);
        s.set |= GridStyle::kDecimals;
    } else if (key == "bold") {
        if (!in.Bool(s.bold))
            return false;
        s.set |= GridStyle::kBold;
    } else if (key == "italic") {
        if (!in.Bool(s.italic))
            return false;
        s.set |= GridStyle::kItalic;
    } else if (key == "back") {
        std::string text;
        if (!in.String(&text))
            return false;
        if (!ParseColor(text, s.back))
            return in.Fail(QStringLiteral("bad colour"));
        s.set |= GridStyle::kBack;
    } else {
        handled = false;
    }
    return true;
}

bool GridReader::Lines(const Span& span, bool columns)
{
    if (!span.first)
        return true;
    JsonIn in = In(span);
    const int max = columns ? out_.MaxCols() : out_.MaxRows();
    const char* indexKey = columns ? "col" : "row";
    const bool ok = in.Array([&] {
        GridStyle s;
        long long index = 0;
        const bool read = in.Object([&](const std::string& key) {
            bool handled = false;
            if (!StyleKey(in, key, s, handled))
                return false;
            if (handled)
                return true;
            if (key == indexKey)
                return in.Integer(1, 1LL << 30, index, QString::fromLatin1(indexKey));
            return in.Fail(QStringLiteral("unknown setting \"%1\"").arg(QString::fromStdString(key)));
        });
        if (!read)
            return false;
        if (index < 1)
            return in.Fail(QStringLiteral("a %1 without its number").arg(QString::fromLatin1(indexKey)));
        if (index > max)
            return in.Fail(QStringLiteral("%1 %2 lies beyond the grid's capacity").arg(QString::fromLatin1(indexKey)).arg(index));
        const int i = static_cast<int>(index);
        if (columns)
            out_.ApplyStyle(i, i, -1, -1, s, s.set);
        else
            out_.ApplyStyle(-1, -1, i, i, s, s.set);
        return true;
    });
    return ok && in.AtEnd() ? true : Damaged(in.Error());
}

bool GridReader::Sizes(const Span& span, bool widths)
{
    if (!span.first)
        return true;
    JsonIn in = In(span);
    const int max = widths ? out_.MaxCols() : out_.MaxRows();
    const bool ok = in.Array([&] {
        long long index = 0;
        std::string text;
        double size = 0;
        if (!in.Take('[') || !in.Integer(1, max, index, QStringLiteral("column or row number")) || !in.Take(',')
            || !in.String(&text) || !in.Take(']'))
            return false;
        if (!ParseNumber(text, size) || size < 0)
            return in.Fail(QStringLiteral("bad size"));
        if (widths)
            out_.SetColWidth(static_cast<int>(index), size);
        else
            out_.SetRowHeight(static_cast<int>(index), size);
        return true;
    });
    return ok && in.AtEnd() ? true : Damaged(in.Error());
}

bool GridReader::Cell(JsonIn& in)
{
    long long col = 0, row = 0;
    std::string kind;
    Span raw;
    bool escaped = false;
    if (!in.Take('[') || !in.Integer(1, 1LL << 30, col, QStringLiteral("column")) || !in.Take(',')
        || !in.Integer(1, 1LL << 30, row, QStringLiteral("row")) || !in.Take(',') || !in.String(&kind)
        || !in.Take(',') || !in.RawString(raw, escaped))
        return false;
    // The value's bytes: as they stand unless they hold escapes.
    std::string unescaped;
    if (escaped && !in.Decode(raw, unescaped))
        return false;
    const char* vb = escaped ? unescaped.data() : raw.first;
    const char* ve = escaped ? unescaped.data() + unescaped.size() : raw.second;
    // Named in messages only: building the text for every cell costs.
    const auto where = [&] { return QStringLiteral("cell (%1, %2)").arg(col).arg(row); };
    if (col > out_.MaxCols() || row > out_.MaxRows())
        return in.Fail(QStringLiteral("%1 lies beyond the grid's %2 columns and %3 rows")
                           .arg(where())
                           .arg(out_.MaxCols())
                           .arg(out_.MaxRows()));
    GridCell cell;
    if (kind == "s") {
        if (vb == ve)
            return in.Fail(QStringLiteral("%1: empty text").arg(where()));
        cell.kind = GridValueKind::String;
        cell.text = QString::fromUtf8(vb, static_cast<qsizetype>(ve - vb));
    } else if (kind == "d") {
        if (!ParseNumber(vb, ve, cell.number))
            return in.Fail(QStringLiteral("%1: bad number").arg(where()));
        cell.kind = GridValueKind::Double;
    } else if (kind == "f") {
        float f = 0;
        if (!ParseNumber(vb, ve, f))
            return in.Fail(QStringLiteral("%1: bad number").arg(where()));
        cell.kind = GridValueKind::Float;
        cell.number = static_cast<double>(f);
    } else if (kind.empty()) {
        if (vb != ve)
            return in.Fail(QStringLiteral("%1: bad value").arg(where()));
    } else {
        return in.Fail(QStringLiteral("%1: unknown value kind \"%2\"").arg(where(), QString::fromStdString(kind)));
    }

    QImage picture;
    if (in.TakeIf(',')) {
        const bool ok = in.Object([&](const std::string& key) {
            bool handled = false;
            if (!StyleKey(in, key, cell.style, handled))
                return false;
            if (handled)
                return true;
            if (key != "picture")
                return in.Fail(QStringLiteral("%1: unknown setting \"%2\"").arg(where(), QString::fromStdString(key)));
            std::string base64;
            if (!in.String(&base64))
                return false;
            const auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromStdString(base64),
                                                                QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded || !picture.loadFromData(*decoded, "PNG") || picture.isNull())
                return in.Fail(QStringLiteral("%1: the picture is damaged").arg(where()));
            return true;
        });
        if (!ok)
            return false;
    }
    if (!in.Take(']'))
        return false;
    if (cell.Blank() && picture.isNull())
        return in.Fail(QStringLiteral("%1 holds nothing").arg(where()));
    if (!picture.isNull())
        pictures_.push_back({static_cast<int>(col), static_cast<int>(row), picture});
    cells_.push_back({static_cast<int>(col), static_cast<int>(row), std::move(cell)});
    return true;
}

bool GridReader::StoreCells()
{
    // Row by row, each row's room made at once.
    auto before = [](const Pending& a, const Pending& b) { return a.row != b.row ? a.row < b.row : a.col < b.col; };
    if (!std::is_sorted(cells_.begin(), cells_.end(), before))
        std::stable_sort(cells_.begin(), cells_.end(), before);
    for (size_t i = 1; i < cells_.size(); ++i) {
        if (cells_[i].row == cells_[i - 1].row && cells_[i].col == cells_[i - 1].col)
            return Damaged(QStringLiteral("cell (%1, %2) is listed twice").arg(cells_[i].col).arg(cells_[i].row));
    }
    for (size_t i = 0; i < cells_.size();) {
        size_t j = i;
        while (j < cells_.size() && cells_[j].row == cells_[i].row)
            ++j;
        out_.ReserveRow(cells_[i].row, j - i);
        for (; i < j; ++i)
            out_.Modify(cells_[i].col, cells_[i].row, [&](GridCell& c) { c = std::move(cells_[i].cell); });
    }
    for (const PendingPicture& p : pictures_)
        out_.SetPicture(p.col, p.row, p.picture);
    return true;
}

bool GridReader::Read(QVariantMap* extra, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    const QString foreign = QStringLiteral("The file is not a Vorqel grid file.");

    // First the layout: where each part of the file lies.
    const char* begin = bytes_.constData();
    JsonIn in(begin, begin + bytes_.size(), begin);
    if (in.Peek() != '{')
        return fail(foreign);
    std::map<std::string, Span> parts;
    bool isGridFile = false;
    const bool laidOut = in.Object([&](const std::string& key) {
        if (parts.count(key))
            return in.Fail(QStringLiteral("\"%1\" is given twice").arg(QString::fromStdString(key)));
        const char* start = in.Here();
        if (key == "format") {
            std::string format;
            if (!in.String(&format))
                return false;
            isGridFile = format == kGridFileFormat;
        } else if (!in.Skip()) {
            return false;
        }
        parts[key] = {start, in.Here()};
        return true;
    });
    if (!laidOut || !in.AtEnd()) {
        if (!isGridFile)
            return fail(foreign);
        return fail(QStringLiteral("The file is damaged or incomplete (%1).")
                        .arg(laidOut ? QStringLiteral("text after the end") : in.Error()));
    }
    if (!isGridFile)
        return fail(foreign);
    long long version = 0;
    {
        const Span s = parts["version"];
        JsonIn vin = s.first ? In(s) : In({begin, begin});
        if (!vin.Integer(1, 1 << 30, version, QStringLiteral("version")))
            return fail(QStringLiteral("The file's version is missing or damaged."));
    }
    if (version > kGridFileVersion)
        return fail(QStringLiteral("The file was written by a newer version of the program (file version %1).")
                        .arg(version));

    // Then the parts, in the order that rebuilds the grid: the sheet's, the
    // columns' and rows' attributes before the cells' own.
    QVariantMap fields;
    if (const Span s = parts["extra"]; s.first) {
        QJsonParseError pe;
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(s.first, s.second - s.first), &pe);
        if (pe.error != QJsonParseError::NoError || !doc.isObject())
            return fail(QStringLiteral("The file is damaged: bad extra fields."));
        fields = doc.object().toVariantMap();
    }
    if (const Span s = parts["sheet"]; s.first) {
        JsonIn sin = In(s);
        GridStyle style;
        const bool ok = sin.Object([&](const std::string& key) {
            bool handled = false;
            if (!StyleKey(sin, key, style, handled))
                return false;
            return handled ? true : sin.Fail(QStringLiteral("unknown setting \"%1\"").arg(QString::fromStdString(key)));
        });
        if (!ok)
            return fail(QStringLiteral("The file is damaged: %1.").arg(sin.Error()));
        if (style.set)
            out_.ApplyStyle(-1, -1, -1, -1, style, style.set);
    }
    if (!Lines(parts["columns"], true) || !Lines(parts["rows"], false) || !Sizes(parts["colWidths"], true)
        || !Sizes(parts["rowHeights"], false))
        return fail(why_);
    const Span cells = parts["cells"];
    if (!cells.first)
        return fail(QStringLiteral("The file is damaged: the cells are missing."));
    JsonIn cin = In(cells);
    cells_.reserve(static_cast<size_t>(cells.second - cells.first) / 24 + 1);
    if (cin.Peek() != '[' || !cin.Array([&] { return Cell(cin); }))
        return fail(QStringLiteral("The file is damaged: %1.")
                        .arg(cin.Error().isEmpty() ? QStringLiteral("the cells are missing") : cin.Error()));
    if (!StoreCells())
        return fail(why_);
    if (extra)
        *extra = fields;
    return true;
}

} // namespace

bool GridParseBytes(const QByteArray& bytes, GridStore& out, QVariantMap* extra, QString* error)
{
    return GridReader(bytes, out).Read(extra, error);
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
