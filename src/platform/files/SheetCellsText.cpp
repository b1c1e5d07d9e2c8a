#include "platform/files/SheetCellsText.h"

#include "platform/files/ExcelRead.h"
#include "platform/files/ExcelTextEscapes.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace vq {

namespace {

// A packed piece: whether it is the first (one byte) and the row open
// before it (0: none), then per cell its row, column and format index, one
// byte for its kind, and a number (8 bytes) or a text's length in UTF-16
// units and those units.
enum : unsigned char { kPackedNumber = 0, kPackedText = 1 };

template <class T> void Put(std::string& out, T value)
{
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

// Reads packed values in order; a piece that ends early is a fault.
class PackedReader
{
public:
    explicit PackedReader(const std::string& packed) : at_(packed.data()), end_(packed.data() + packed.size()) {}
    bool AtEnd() const { return at_ == end_; }
    size_t Left() const { return size_t(end_ - at_); }
    template <class T> T Get()
    {
        T value;
        Take(&value, sizeof(T));
        return value;
    }
    void Take(void* to, size_t n)
    {
        if (size_t(end_ - at_) < n)
            throw std::logic_error("a packed piece of cells ends early");
        std::memcpy(to, at_, n);
        at_ += n;
    }

private:
    const char* at_;
    const char* end_;
};

// Whether the "_" at `at` of `s`, written as it stands, would read as the
// start of an escape: "_x" and four hexadecimal digits, then "_" or a
// character written as an escape (which starts with "_").
bool ReadsAsEscape(QStringView s, qsizetype at)
{
    return excel::IsEscapeHeadAt(s, at) && at + 6 < s.size()
           && (s[at + 6] == u'_' || excel::IsWrittenAsEscape(s, at + 6));
}

// A text with each character XML cannot carry (and a carriage return) as
// the workbook format's escape "_xHHHH_", and the "_" that would read as
// the start of one as "_x005F_", so that it reads back as it was. Most
// texts hold neither and are given back as they are.
QString EscapeForSheet(const QString& s)
{
    const QStringView view(s);
    const auto escaped = [&](qsizetype i) {
        const char16_t u = view[i].unicode();
        return ((u < 0x20 || u >= 0xD800) && excel::IsWrittenAsEscape(view, i))
               || (u == u'_' && ReadsAsEscape(view, i));
    };
    qsizetype i = 0;
    while (i < view.size() && !escaped(i))
        ++i;
    if (i == view.size())
        return s;
    static const char* const hex = "0123456789ABCDEF";
    QString out;
    out.reserve(s.size() + 16);
    out += view.first(i);
    for (; i < view.size(); ++i) {
        if (!escaped(i)) {
            out += view[i];
            continue;
        }
        const char16_t u = view[i].unicode();
        const char escape[] = {'_', 'x', hex[u >> 12], hex[(u >> 8) & 15], hex[(u >> 4) & 15], hex[u & 15], '_'};
        out += QLatin1String(escape, qsizetype(sizeof escape));
    }
    return out;
}

void AppendInt(std::string& out, int v)
{
    char digits[16];
    const auto r = std::to_chars(digits, digits + sizeof digits, v);
    out.append(digits, size_t(r.ptr - digits));
}

// A text's UTF-8 (escaped as EscapeForSheet does) with what XML reserves
// as entities.
void AppendText(std::string& out, const QByteArray& text)
{
    for (const char ch : text) {
        switch (ch) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += ch;
            break;
        }
    }
}

} // namespace

bool IsWrittenCell(const ExcelCell& c)
{
    return c.isNumber || !c.text.isEmpty();
}

CellPacker::CellPacker(ExcelCellSource& cells, StyleOf styleOf) : cells_(cells), styleOf_(std::move(styleOf)) {}

bool CellPacker::Fill(std::string& piece, double& reached)
{
    constexpr size_t kPiece = size_t(256) << 10;
    piece.push_back(char(first_));
    Put<int32_t>(piece, openRow_);
    first_ = false;
    ExcelCell c;
    bool more = true;
    while (piece.size() < kPiece) {
        if (!cells_.Next(c)) {
            more = false;
            break;
        }
        if (!IsWrittenCell(c))
            continue;
        Put<int32_t>(piece, c.row);
        Put<int32_t>(piece, c.col);
        Put<int32_t>(piece, styleOf_(c));
        if (c.isNumber) {
            piece.push_back(char(kPackedNumber));
            Put<double>(piece, c.number);
        } else {
            piece.push_back(char(kPackedText));
            Put<uint32_t>(piece, uint32_t(c.text.size()));
            piece.append(reinterpret_cast<const char*>(c.text.utf16()), size_t(c.text.size()) * sizeof(char16_t));
        }
        openRow_ = c.row;
    }
    reached = cells_.Reached();
    return more;
}

PackedCellsWriter::PackedCellsWriter(std::string head, std::string tail, int lastCol)
    : head_(std::move(head)), tail_(std::move(tail)), letters_(size_t(std::max(lastCol, 0)) + 1)
{
    for (int col = 1; col <= lastCol; ++col)
        letters_[size_t(col)] = ColumnLetters(col).toStdString();
}

void PackedCellsWriter::Write(const std::string& packed, bool last, std::string& out) const
{
    out.clear();
    PackedReader in(packed);
    const bool first = in.Get<char>() != 0;
    int openRow = in.Get<int32_t>();
    if (first) {
        out += head_;
        out += "<sheetData>";
    }
    QString text;
    while (!in.AtEnd()) {
        const int row = in.Get<int32_t>();
        const int col = in.Get<int32_t>();
        const int style = in.Get<int32_t>();
        const unsigned char kind = static_cast<unsigned char>(in.Get<char>());
        if (col < 1 || size_t(col) >= letters_.size())
            throw std::logic_error("a packed cell lies right of the sheet's last column");
        if (row != openRow) {
            if (openRow)
                out += "</row>";
            out += "<row r=\"";
            AppendInt(out, row);
            out += "\">";
            openRow = row;
        }
        out += "<c r=\"";
        out += letters_[size_t(col)];
        AppendInt(out, row);
        out += '"';
        if (style) {
            out += " s=\"";
            AppendInt(out, style);
            out += '"';
        }
        if (kind == kPackedNumber) {
            // The shortest text that reads back as the same double.
            const double number = in.Get<double>();
            char digits[32];
            const auto r = std::to_chars(digits, digits + sizeof digits, number);
            out += "><v>";
            out.append(digits, size_t(r.ptr - digits));
            out += "</v></c>";
            continue;
        }
        if (kind != kPackedText)
            throw std::logic_error("a packed cell of no known kind");
        const uint32_t length = in.Get<uint32_t>();
        if (length > in.Left() / sizeof(char16_t))
            throw std::logic_error("a packed piece of cells ends early");
        text.resize(qsizetype(length));
        in.Take(text.data(), size_t(length) * sizeof(char16_t));
        const QByteArray utf8 = EscapeForSheet(text).toUtf8();
        const auto blank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r'; };
        out += " t=\"inlineStr\"><is><t";
        if (!utf8.isEmpty() && (blank(utf8.front()) || blank(utf8.back())))
            out += " xml:space=\"preserve\"";
        out += '>';
        AppendText(out, utf8);
        out += "</t></is></c>";
    }
    if (last) {
        if (openRow)
            out += "</row>";
        out += "</sheetData>";
        out += tail_;
    }
}

} // namespace vq
