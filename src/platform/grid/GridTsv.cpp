#include "platform/grid/GridTsv.h"

#include "platform/runtime/Progress.h"

namespace vq {

namespace {
bool NeedsQuotes(const QString& s)
{
    return s.contains(QLatin1Char('\t')) || s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r'))
        || s.startsWith(QLatin1Char('"'));
}
} // namespace

QString GridTsvFormat(const std::vector<QStringList>& rows)
{
    QString out;
    for (size_t r = 0; r < rows.size(); ++r) {
        if (r > 0)
            out += QLatin1Char('\n');
        const QStringList& cells = rows[r];
        for (int c = 0; c < cells.size(); ++c) {
            if (c > 0)
                out += QLatin1Char('\t');
            const QString& s = cells[c];
            if (NeedsQuotes(s)) {
                QString q = s;
                q.replace(QLatin1Char('"'), QLatin1String("\"\""));
                out += QLatin1Char('"') + q + QLatin1Char('"');
            } else {
                out += s;
            }
        }
    }
    return out;
}

GridTsvBlock GridTsvRead(const QString& input, WorkProgress* progress)
{
    GridTsvBlock block;
    QStringView text = input;
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    else if (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    if (input.isEmpty())
        return block;

    const qsizetype n = text.size();
    std::vector<QStringView> row;
    qsizetype i = 0;
    while (true) {
        // One field from i.
        bool quoted = false;
        if (i < n && text[i] == QLatin1Char('"')) {
            // A quoted field: up to the closing quote ("" is a quote).
            qsizetype j = i + 1;
            QString value;
            bool closed = false;
            while (j < n) {
                if (text[j] == QLatin1Char('"')) {
                    if (j + 1 < n && text[j + 1] == QLatin1Char('"')) {
                        value += QLatin1Char('"');
                        j += 2;
                        continue;
                    }
                    closed = true;
                    ++j;
                    break;
                }
                value += text[j];
                ++j;
            }
            if (closed) {
                quoted = true;
                i = j;
                // Anything after the closing quote up to the separator is kept.
                while (i < n && text[i] != QLatin1Char('\t') && text[i] != QLatin1Char('\n')
                       && text[i] != QLatin1Char('\r')) {
                    value += text[i];
                    ++i;
                }
                block.quoted.push_back(std::move(value));
                row.push_back(block.quoted.back());
            }
        }
        if (!quoted) {
            // A plain field: taken literally up to the separator.
            const qsizetype start = i;
            while (i < n && text[i] != QLatin1Char('\t') && text[i] != QLatin1Char('\n')
                   && text[i] != QLatin1Char('\r'))
                ++i;
            row.push_back(text.mid(start, i - start));
        }
        if (i >= n) {
            block.rows.push_back(std::move(row));
            break;
        }
        if (text[i] == QLatin1Char('\t')) {
            ++i;
            continue;
        }
        if (text[i] == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
            ++i; // "\r\n"
        ++i;     // "\n", or "\r" alone

        block.rows.push_back(std::move(row));
        row = std::vector<QStringView>();
        if (progress && block.rows.size() % 1024 == 0 && !progress->Report(i, n))
            return block;
    }
    return block;
}

namespace {
// A number written with a decimal comma ("5,1", "-0,25", "1.234,5"), as a
// column copied in such a locale holds it.
bool DecimalCommaNumber(QStringView text)
{
    text = text.trimmed();
    if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+')))
        text = text.mid(1);
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma <= 0 || comma + 1 >= text.size() || !text.front().isDigit())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!(c.isDigit() && c.unicode() < 128) && !(i < comma && c == QLatin1Char('.')) && i != comma)
            return false;
    }
    return true;
}
} // namespace

QChar GridTsvOtherSeparator(const GridTsvBlock& block)
{
    for (const QChar separator : {QLatin1Char(';'), QLatin1Char(',')}) {
        qsizetype each = -1; // the separators every line holds
        bool alike = true;
        bool numbersOnly = true; // every line a number with a decimal comma
        for (const auto& fields : block.rows) {
            if (fields.size() > 1)
                return QChar();
            if (fields.empty() || fields.front().isEmpty())
                continue;
            const qsizetype count = fields.front().count(separator);
            if (count == 0 || (each >= 0 && count != each)) {
                alike = false;
                break;
            }
            each = count;
            numbersOnly = numbersOnly && DecimalCommaNumber(fields.front());
        }
        if (alike && each > 0 && !(separator == QLatin1Char(',') && numbersOnly))
            return separator;
    }
    return QChar();
}

std::vector<QStringList> GridTsvParse(const QString& input, WorkProgress* progress)
{
    const GridTsvBlock block = GridTsvRead(input, progress);
    std::vector<QStringList> rows;
    rows.reserve(block.rows.size());
    for (const auto& fields : block.rows) {
        QStringList row;
        row.reserve(qsizetype(fields.size()));
        for (const QStringView field : fields)
            row << field.toString();
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace vq
