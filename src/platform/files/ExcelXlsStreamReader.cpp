#include "platform/files/ExcelXlsStreamReader.h"

#include "platform/files/ExcelReaders.h"
#include "platform/files/ExcelXlsStream.h"

#include <QList>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace vq::excel {

using namespace xlsstream;

bool IsCleanUtf8(const char* bytes, std::size_t size, bool nulAllowed)
{
    const auto* s = reinterpret_cast<const unsigned char*>(bytes);
    std::size_t i = 0;
    while (i < size) {
        const unsigned char b = s[i];
        if (b == 0 && !nulAllowed)
            return false;
        if (b < 0x80) {
            ++i;
            continue;
        }
        int extra = 0;
        uint32_t code = 0, least = 0;
        if ((b & 0xE0) == 0xC0) {
            extra = 1, code = b & 0x1F, least = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, code = b & 0x0F, least = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, code = b & 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (size - i <= std::size_t(extra))
            return false;
        for (int k = 1; k <= extra; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (s[i + k] & 0x3F);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += std::size_t(extra) + 1;
    }
    return true;
}

namespace {

// A decimal number without sign or leading zeros, at most `max`.
bool ParseCount(const QByteArray& field, unsigned long max, unsigned long& out)
{
    if (field.isEmpty() || field.size() > 10 || (field.size() > 1 && field[0] == '0'))
        return false;
    unsigned long long v = 0;
    for (const char ch : field) {
        if (ch < '0' || ch > '9')
            return false;
        v = v * 10 + unsigned(ch - '0');
    }
    if (v > max)
        return false;
    out = static_cast<unsigned long>(v);
    return true;
}

bool ParsePlace(const QByteArray& colField, const QByteArray& rowField, int& col, int& row)
{
    unsigned long c = 0, r = 0;
    if (!ParseCount(colField, kFormatMaxCols, c) || !ParseCount(rowField, kFormatMaxRows, r) || c == 0 || r == 0)
        return false;
    col = int(c);
    row = int(r);
    return true;
}

// 16 lower-case hex digits: the bits of a double.
bool ParseBits(const QByteArray& field, double& out)
{
    if (field.size() != 16)
        return false;
    uint64_t bits = 0;
    for (const char ch : field) {
        int d = 0;
        if (ch >= '0' && ch <= '9')
            d = ch - '0';
        else if (ch >= 'a' && ch <= 'f')
            d = ch - 'a' + 10;
        else
            return false;
        bits = (bits << 4) | uint64_t(d);
    }
    std::memcpy(&out, &bits, sizeof out);
    return true;
}

QString UnreadableWorkbookText()
{
    return QStringLiteral("The workbook cannot be read: it is damaged, or it holds something that cannot be read "
                          "from an .xls workbook.");
}

QString TruncatedSheetText()
{
    return DamagedSheetText()
           + QStringLiteral(" A record in it runs past the end of the workbook's data, so that it cannot be read to "
                            "its end. Nothing was imported.");
}

QString DamagedContainerText()
{
    return QStringLiteral("The workbook is damaged: the table of the file that says where its data lies is broken, "
                          "so that the data cannot be read whole. Nothing was imported.");
}

// A shared text of `chars` characters that cannot be read, shown in the
// cell (col, row) of the first sheet, or in none when col is 0.
QString LongXlsText(unsigned long chars, int col, int row)
{
    const QString where = col > 0 ? QStringLiteral("Cell %1 of the first sheet holds").arg(CellName(col, row))
                                  : QStringLiteral("The workbook holds, outside the first sheet,");
    return QStringLiteral("%1 a text of %2 characters, longer than the texts that can be read from an .xls workbook "
                          "(some 8,000 to 16,000 characters, by how they are stored). Nothing was imported. Saved as "
                          ".xlsx, the workbook can be imported.")
        .arg(where)
        .arg(chars);
}

} // namespace

XlsStreamReader::XlsStreamReader(const ExcelLimits& limits, std::size_t maxBytes)
    : limits_(limits), maxBytes_(maxBytes)
{
}

void XlsStreamReader::Feed(const char* data, std::size_t size)
{
    if (size == 0 || state_ == State::Decided)
        return;
    if (state_ == State::Complete || size > maxBytes_ - total_) {
        Damaged(); // anything after the end, or far too much
        return;
    }
    total_ += size;
    buffer_.append(data, qsizetype(size));
    Parse();
}

void XlsStreamReader::Parse()
{
    while (state_ == State::Reading) {
        const qsizetype left = buffer_.size() - pos_;
        if (pending_ != Pending::None) {
            if (left < qsizetype(pendingBytes_) + 1)
                break;
            if (buffer_[pos_ + qsizetype(pendingBytes_)] != '\n') {
                Damaged();
                break;
            }
            const QByteArray bytes = buffer_.mid(pos_, qsizetype(pendingBytes_));
            pos_ += qsizetype(pendingBytes_) + 1;
            HandleText(bytes);
            continue;
        }
        const qsizetype nl = buffer_.indexOf('\n', pos_);
        if (nl < 0 ? left > qsizetype(kMaxLineBytes) : nl - pos_ > qsizetype(kMaxLineBytes)) {
            Damaged();
            break;
        }
        if (nl < 0)
            break;
        const QByteArray line = buffer_.mid(pos_, nl - pos_);
        pos_ = nl + 1;
        HandleLine(line);
    }
    if (state_ == State::Complete && pos_ < buffer_.size())
        Damaged();
    if (state_ != State::Reading) {
        buffer_.clear();
        pos_ = 0;
    } else if (pos_ > (qsizetype(1) << 16) && pos_ * 2 > buffer_.size()) {
        buffer_.remove(0, pos_);
        pos_ = 0;
    }
}

void XlsStreamReader::HandleLine(const QByteArray& line)
{
    const QList<QByteArray> f = line.split(' ');
    const QByteArray& tag = f[0];
    for (const QByteArray& field : f) {
        if (field.isEmpty())
            return Damaged();
    }
    if (stage_ == Stage::Header) {
        if (line != kHeader)
            return Damaged();
        stage_ = Stage::Opened;
        return;
    }
    if (tag == kFail && f.size() >= 3 && stage_ != Stage::Header) {
        // The failures that name a cell or a length.
        unsigned long chars = 0;
        int col = 0, row = 0;
        if (f[1] == kFailText && f.size() == 3 && ParseCount(f[2], 65535, chars))
            return Decide(ExcelReadError::TooLarge, LongXlsText(chars, 0, 0));
        if (f[1] == kFailText && f.size() == 5 && ParseCount(f[2], 65535, chars) && ParsePlace(f[3], f[4], col, row))
            return Decide(ExcelReadError::TooLarge, LongXlsText(chars, col, row));
        if (f[1] == kFailTwice && f.size() == 4 && ParsePlace(f[2], f[3], col, row))
            return Decide(ExcelReadError::BadSheet, CellTwiceText(col, row));
        if (f[1] == kFailValue && f.size() == 4 && ParsePlace(f[2], f[3], col, row))
            return Decide(ExcelReadError::BadSheet, UnreadableValueText(col, row));
        return Damaged();
    }
    if (tag == kFail && f.size() == 2) {
        const QByteArray& why = f[1];
        if (why == kFailTruncated)
            return Decide(ExcelReadError::BadSheet, TruncatedSheetText());
        if (stage_ == Stage::Opened && why == kFailDamaged)
            return Decide(ExcelReadError::NotWorkbook, DamagedContainerText());
        if (stage_ == Stage::Opened && why == kFailUnreadable)
            return Decide(ExcelReadError::NotWorkbook, UnreadableWorkbookText());
        if (stage_ == Stage::Opened && why == kFailLarge)
            return Decide(ExcelReadError::TooLarge,
                          QStringLiteral("The workbook is too large to be read: its data is longer than 1 GiB."));
        if (stage_ == Stage::Opened && why == kFailOpen)
            return Decide(ExcelReadError::NotWorkbook,
                          QStringLiteral("The file is not an Excel workbook or cannot be opened."));
        if (stage_ == Stage::Opened && why == kFailPassword)
            return Decide(ExcelReadError::NotWorkbook, QStringLiteral("The workbook is protected by a password."));
        if (stage_ == Stage::Opened && why == kFailChart)
            return Decide(ExcelReadError::NoCells, ChartSheetText(QString()));
        if (stage_ == Stage::Opened && why == kFailSheets)
            return Decide(ExcelReadError::NoSheetList, QStringLiteral("The workbook's list of sheets cannot be read."));
        if (stage_ == Stage::Sheets && why == kFailSheet)
            return Decide(ExcelReadError::BadSheet, DamagedSheetText());
        if (stage_ == Stage::Sheets && why == kFailUnreadable)
            return Decide(ExcelReadError::BadSheet, UnreadableWorkbookText());
        return Damaged();
    }
    if (stage_ == Stage::Opened) {
        unsigned long sheets = 0;
        if (tag != kSheets || f.size() != 2 || !ParseCount(f[1], 0xFFFFFFFFul, sheets) || sheets == 0)
            return Damaged();
        stage_ = Stage::Sheets;
        return;
    }
    // The list of sheets is read: the name, whether it is hidden, cells and
    // the end.
    if (tag == kHidden && f.size() == 1) {
        if (sheet_.hidden || lastRow_ > 0)
            return Damaged();
        sheet_.hidden = true;
        return;
    }
    if (tag == kName && f.size() == 2) {
        unsigned long size = 0;
        if (named_ || lastRow_ > 0 || !ParseCount(f[1], kMaxTextBytes, size))
            return Damaged();
        named_ = true;
        pending_ = Pending::Name;
        pendingBytes_ = size;
        return;
    }
    if (((tag == kNumber || tag == kDate || tag == kText) && f.size() == 4) || (tag == kFormula && f.size() == 3)) {
        int col = 0, row = 0;
        if (!ParsePlace(f[1], f[2], col, row) || row < lastRow_ || (row == lastRow_ && col <= lastCol_))
            return Damaged();
        lastCol_ = col;
        lastRow_ = row;
        if (tag == kFormula) {
            // A formula without a value: the reader names none beyond the
            // limits (it stops at the first cell there).
            if (col > limits_.maxCols || row > limits_.maxRows)
                return Damaged();
            return NoteFormulaWithoutValue(sheet_, col, row);
        }
        ++count_;
        if (tag == kText) {
            unsigned long size = 0;
            if (!ParseCount(f[3], kMaxTextBytes, size))
                return Damaged();
            pending_ = Pending::Text;
            pendingBytes_ = size;
            pendingCol_ = col;
            pendingRow_ = row;
            return;
        }
        ExcelCell cell;
        cell.col = col;
        cell.row = row;
        cell.isNumber = true;
        cell.date = tag == kDate;
        if (!ParseBits(f[3], cell.number))
            return Damaged();
        if (!std::isfinite(cell.number))
            return Decide(ExcelReadError::BadSheet, UnreadableValueText(col, row));
        return AddCell(std::move(cell), false);
    }
    if (tag == kEnd && f.size() == 2) {
        unsigned long count = 0;
        if (!ParseCount(f[1], 0xFFFFFFFFul, count) || count != count_)
            return Damaged();
        state_ = State::Complete;
        return;
    }
    Damaged();
}

void XlsStreamReader::HandleText(const QByteArray& bytes)
{
    const Pending what = pending_;
    pending_ = Pending::None;
    // A NUL is a character of a cell's text (as in the XML workbook), not
    // of a sheet's name.
    if (!IsCleanUtf8(bytes.constData(), std::size_t(bytes.size()), what == Pending::Text))
        return Damaged();
    if (what == Pending::Name) {
        sheet_.name = QString::fromUtf8(bytes);
        return;
    }
    ExcelCell cell;
    cell.col = pendingCol_;
    cell.row = pendingRow_;
    cell.text = QString::fromUtf8(bytes);
    AddCell(std::move(cell), bytes.isEmpty());
}

void XlsStreamReader::AddCell(ExcelCell&& cell, bool skip)
{
    if (skip)
        return; // the empty text is no cell, wherever it stands
    if (cell.col > limits_.maxCols || cell.row > limits_.maxRows)
        return Decide(ExcelReadError::TooLarge, TooLargeText(cell.col, cell.row, limits_));
    if (!cell.isNumber && cell.text.size() > limits_.maxTextLength)
        return Decide(ExcelReadError::TooLarge, TextTooLongText(cell.col, cell.row, limits_));
    sheet_.cells.push_back(std::move(cell));
}

void XlsStreamReader::Damaged()
{
    damaged_ = true;
    state_ = State::Decided;
}

void XlsStreamReader::Decide(ExcelReadError::Kind kind, const QString& text)
{
    decided_.kind = kind;
    decided_.text = text;
    state_ = State::Decided;
}

bool XlsStreamReader::Finish(bool processOk, ExcelSheet& sheet, ExcelReadError* error)
{
    if (state_ == State::Decided && !damaged_) {
        Fail(error, decided_.kind, decided_.text);
        return false;
    }
    if (state_ != State::Complete || !processOk) {
        if (stage_ == Stage::Sheets)
            Fail(error, ExcelReadError::BadSheet, DamagedSheetText());
        else
            Fail(error, ExcelReadError::NotWorkbook,
                 QStringLiteral("The file is not an Excel workbook or cannot be opened."));
        return false;
    }
    sheet = std::move(sheet_);
    sheet_ = ExcelSheet();
    return true;
}

} // namespace vq::excel
