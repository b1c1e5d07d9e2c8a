#include "platform/grid/GridTsv.h"

#include "platform/basic/CellNumber.h"
#include "platform/basic/Convert.h"
#include "platform/runtime/Progress.h"

#include <algorithm>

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
// A blank that groups the digits of a number in some locales: a space, a
// no-break space (U+00A0), a narrow one (U+202F, French sheets), a thin one
// (U+2009).
bool GroupBlank(QChar c)
{
    return c == QLatin1Char(' ') || c.unicode() == 0x00A0 || c.unicode() == 0x202F || c.unicode() == 0x2009;
}

bool AsciiDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

// The number a value writes, without blanks around it, a comparison before
// it ("<3,0", ">= 100", "≤ 0,5": a result below or above a limit) and its
// sign ("-", "+" or the minus sign U+2212, as some programs write it).
QStringView NumberPart(QStringView text)
{
    text = text.trimmed();
    if (text.startsWith(QLatin1String("<=")) || text.startsWith(QLatin1String(">=")))
        text = text.mid(2).trimmed();
    else if (!text.isEmpty()
             && (text.front() == QLatin1Char('<') || text.front() == QLatin1Char('>')
                 || text.front().unicode() == 0x2264 || text.front().unicode() == 0x2265))
        text = text.mid(1).trimmed();
    if (!text.isEmpty()
        && (text.front() == QLatin1Char('-') || text.front() == QLatin1Char('+') || text.front().unicode() == 0x2212))
        text = text.mid(1);
    return text;
}

// The number without the exponent that ends it ("1,50E-03": "1,50").
QStringView WithoutExponent(QStringView text)
{
    qsizetype i = text.size();
    while (i > 0 && AsciiDigit(text[i - 1]))
        --i;
    if (i == text.size())
        return text;
    if (i > 0 && (text[i - 1] == QLatin1Char('+') || text[i - 1] == QLatin1Char('-')))
        --i;
    if (i > 1 && (text[i - 1] == QLatin1Char('e') || text[i - 1] == QLatin1Char('E')) && AsciiDigit(text[i - 2]))
        return text.left(i - 1);
    return text;
}

// A number written with a decimal comma ("5,1", "-0,25", "1.234,5",
// "1 234,5", "<3,0", "1,50E-03"), as a column copied in such a locale holds
// it: a point or a blank before the comma groups its digits in threes.
bool DecimalCommaNumber(QStringView text)
{
    text = WithoutExponent(NumberPart(text));
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma <= 0 || comma + 1 >= text.size() || !AsciiDigit(text.front()))
        return false;
    qsizetype group = 0;  // digits since the last grouping mark
    bool grouped = false; // a grouping mark came before
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (AsciiDigit(c)) {
            ++group;
        } else if (i < comma && (c == QLatin1Char('.') || GroupBlank(c))) {
            // One to three digits before the first mark, three after each.
            if (grouped ? group != 3 : (group == 0 || group > 3))
                return false;
            grouped = true;
            group = 0;
        } else if (i == comma) {
            if (grouped && group != 3)
                return false;
            group = 0;
        } else {
            return false;
        }
    }
    return true;
}

// A count grouped in thousands by commas as an English-locale spreadsheet
// copies it ("1,234", "-12,345,678", "1,234.5"): a first group of one to
// three digits, not 0, and groups of three after each comma.
bool ThousandsNumber(QStringView text)
{
    text = NumberPart(text);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const QStringView whole = point < 0 ? text : text.left(point);
    if (point >= 0) {
        const QStringView fraction = text.mid(point + 1);
        if (fraction.isEmpty() || !std::all_of(fraction.begin(), fraction.end(), AsciiDigit))
            return false;
    }
    const QList<QStringView> groups = whole.split(QLatin1Char(','));
    if (groups.size() < 2 || groups.front().isEmpty() || groups.front().size() > 3
        || groups.front().front() == QLatin1Char('0'))
        return false;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        if ((i > 0 && groups[i].size() != 3) || !std::all_of(groups[i].begin(), groups[i].end(), AsciiDigit))
            return false;
    }
    return true;
}

// Digits whose points all group them in threes, with a sign or none ("7.850",
// "-10.400", "1.234.567"; no comparison): a number, with one point, that the
// analyses read as a decimal. (Read without a copy: every pasted value with
// a point is asked.)
bool PointsGrouped(QStringView text)
{
    // The blanks around a number are those of the one rule (Trim).
    while (!text.isEmpty() && TrimmedBlank(text.front().unicode()))
        text = text.mid(1);
    while (!text.isEmpty() && TrimmedBlank(text.back().unicode()))
        text.chop(1);
    if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+')))
        text = text.mid(1);
    qsizetype group = 0; // digits since the last point
    bool pointed = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (AsciiDigit(text[i])) {
            ++group;
        } else if (text[i] == QLatin1Char('.')) {
            // A first group of one to three digits, not 0; three after each point.
            if (pointed ? group != 3 : (group == 0 || group > 3 || text.front() == QLatin1Char('0')))
                return false;
            pointed = true;
            group = 0;
        } else {
            return false;
        }
    }
    return pointed && group == 3;
}

// A name or a remark with commas rather than values separated by them: it
// holds a letter, and each comma in it stands before a blank ("Glucose,
// serum", "Lipämie, n.b.", "Müller, Hans") or between digits
// ("1,25-(OH)2-Vitamin D", "2,3-DPG"); "x,y" may be two values separated by
// a comma.
bool TextWithCommas(QStringView text)
{
    if (!std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); }))
        return false;
    for (qsizetype i = text.indexOf(QLatin1Char(',')); i >= 0; i = text.indexOf(QLatin1Char(','), i + 1)) {
        const bool beforeBlank = i + 1 < text.size() && text[i + 1].isSpace();
        const bool betweenDigits = i > 0 && i + 1 < text.size() && AsciiDigit(text[i - 1]) && AsciiDigit(text[i + 1]);
        if (!beforeBlank && !betweenDigits)
            return false;
    }
    return true;
}

// What may follow a number in a cell that holds a result with its unit, a
// flag or a remark (`rest`, from the character after it): a blank ("12,5 H",
// "5,1 mmol/l", "5,1 ± 0,2"), a letter ("12,5H"), a percent, an asterisk or
// a plus ("6,25+"), a slash ("5,1/5,3"), an exclamation mark, a plus-minus,
// an arrow ("6,25↑"), a degree sign ("37,5°C"), or a dash before a digit,
// as in a range ("3,5-5,1", "3,5–5,1"). Not a dash before anything else or a
// bracket, as in "2,3-DPG" and "1,25-(OH)2-Vitamin D".
bool AfterNumber(QStringView rest)
{
    const char16_t u = rest.front().unicode();
    const bool dash = u == '-' || u == 0x2013 || u == 0x2212;
    return rest.front().isSpace() || rest.front().isLetter() || u == '%' || u == '*' || u == '+' || u == '/' || u == '!'
        || u == 0x00B0 || u == 0x00B1 || u == 0x2030 || (u >= 0x2190 && u <= 0x21FF)
        || (dash && rest.size() > 1 && AsciiDigit(rest[1]));
}

// The number a value begins with, up to its end ("12,5" of "12,5 H", "2,35"
// of "2,35 %", "1 234,5" of "1 234,5 mg", "1,50E-03" whole), with the
// comparison or sign before it; empty where the value begins with none or
// what follows may go on with it ("2,3-DPG", "1,2,3").
QStringView LeadingNumber(QStringView value)
{
    value = value.trimmed();
    const QStringView number = NumberPart(value);
    const qsizetype n = number.size();
    qsizetype end = 0;
    while (end < n) {
        const QChar c = number[end];
        const bool groupBlank = GroupBlank(c) && end > 0 && end + 1 < n && AsciiDigit(number[end - 1])
                                && AsciiDigit(number[end + 1]);
        if (!AsciiDigit(c) && c != QLatin1Char(',') && c != QLatin1Char('.') && !groupBlank)
            break;
        ++end;
    }
    // An exponent ("E-03").
    if (end > 0 && end < n && (number[end] == QLatin1Char('e') || number[end] == QLatin1Char('E'))) {
        qsizetype k = end + 1;
        if (k < n && (number[k] == QLatin1Char('+') || number[k] == QLatin1Char('-')))
            ++k;
        if (k < n && AsciiDigit(number[k])) {
            while (k < n && AsciiDigit(number[k]))
                ++k;
            end = k;
        }
    }
    if (end == 0 || (end < n && !AfterNumber(number.mid(end))))
        return QStringView();
    return value.left(value.size() - n + end);
}

// Whether a field between separators is a number the analyses read.
bool NumberField(QStringView field) { return ReadCellNumber(field.toString().toStdString()).IsNumber(); }

// A number written with a decimal comma among marks that are no part of it
// ("12,5?", "~12,5", "=12,5", "9,8)", "1,5-", "12,5†", "1,5·10³"):
// the value holds no other comma, and the number stands apart from any
// letter or digit ("P1,5" is none) and from a point before a digit.
bool MarkedNumber(QStringView value)
{
    const qsizetype comma = value.indexOf(QLatin1Char(','));
    if (comma < 0 || value.indexOf(QLatin1Char(','), comma + 1) >= 0)
        return false;
    qsizetype begin = comma, end = comma + 1;
    while (begin > 0
           && (AsciiDigit(value[begin - 1])
               || ((value[begin - 1] == QLatin1Char('.') || GroupBlank(value[begin - 1])) && begin > 1
                   && AsciiDigit(value[begin - 2]) && AsciiDigit(value[begin]))))
        --begin;
    while (end < value.size() && AsciiDigit(value[end]))
        ++end;
    if (!DecimalCommaNumber(value.mid(begin, end - begin)))
        return false;
    // The character at `at` beside the number, `beyond` the next one out.
    const auto apart = [&](qsizetype at, qsizetype beyond) {
        if (at < 0 || at >= value.size())
            return true;
        if (value[at].isLetterOrNumber())
            return false;
        return value[at] != QLatin1Char('.') || beyond < 0 || beyond >= value.size() || !AsciiDigit(value[beyond]);
    };
    return apart(begin - 1, begin - 2) && apart(end, end + 1);
}

// What the values of one column are, as they come: those with a comma in
// them, and the numbers grouped by points. A value with a comma is a number
// written with it, whole or before a unit, a flag or a remark ("5,1",
// "12,5 H", "2,35 %"); or a name or remark ("Lipämie, n.b."), or a number
// among marks ("12,5?"), which tell nothing of the commas; or else it may be
// values separated by commas ("x,y", "1, 2"), and then the column's commas
// tell nothing of its locale, unless three or more of its values are plain
// numbers with a comma ("5,1", "7,850"): those tell it whatever else the
// column holds.
struct ValuesColumn {
    bool numbers = false;        // some value with a comma is a number, or begins with one
    bool separated = false;      // some value may be values separated by commas
    bool decimalOnly = false;    // some number with a comma is one with a decimal comma only
    bool thousandsOnly = false;  // some number with a comma is a count grouped in thousands only
    int plainNumbers = 0;        // whole values that are numbers with a comma
    int plainDecimals = 0;       // of them with a decimal comma only ("5,1", "-0,25", "<3,0")
    int plainThousands = 0;      // grouped in thousands only ("12,345,678", "1,234.5")
    QStringView example;         // the first number with a comma that is the whole value
    bool grouped = false;       // some value is digits grouped by points ("7.850", "1.234.567")
    bool groupedNumber = false; // some of them a number, with one point ("7.850")
    bool groupedMillions = false; // some of them with two points or more: thousands, nothing else
    QStringView groupedExample;

    void Take(QStringView value)
    {
        if (value.isEmpty())
            return;
        if (!value.contains(QLatin1Char(','))) {
            // A count over or under a limit (">1.000.000") is a text, but
            // its points group thousands all the same.
            const QStringView count = NumberPart(value);
            if (!PointsGrouped(count))
                return;
            const qsizetype points = count.count(QLatin1Char('.'));
            groupedMillions = groupedMillions || points > 1;
            if (!PointsGrouped(value))
                return;
            // The example is a number the analyses would read as a decimal
            // ("7.850": one point, its blanks those of the one rule), where
            // there is one.
            const bool number = points == 1;
            if (!grouped || (number && !groupedNumber))
                groupedExample = value.trimmed();
            grouped = true;
            groupedNumber = groupedNumber || number;
            return;
        }
        const QStringView lead = LeadingNumber(value);
        const bool decimalComma = !lead.isEmpty() && DecimalCommaNumber(lead);
        const bool thousandsCommas = !lead.isEmpty() && ThousandsNumber(lead);
        if (decimalComma || thousandsCommas) {
            numbers = true;
            const bool whole = lead.size() == value.trimmed().size();
            decimalOnly = decimalOnly || !thousandsCommas;
            thousandsOnly = thousandsOnly || !decimalComma;
            plainNumbers += whole ? 1 : 0;
            plainDecimals += whole && !thousandsCommas ? 1 : 0;
            plainThousands += whole && !decimalComma ? 1 : 0;
            if (example.isEmpty() && whole)
                example = value.trimmed();
        } else if (!TextWithCommas(value) && !MarkedNumber(value)) {
            separated = true;
        }
    }
    // Each number with a comma may be one with a decimal comma: each of the
    // column's whole values, where it holds some ("5,1", "7,850"), whatever
    // its results with units or flags; each of those where it holds none.
    bool Decimal() const { return plainNumbers > 0 ? plainThousands == 0 : !thousandsOnly; }
    // The same of counts grouped in thousands by commas.
    bool Thousands() const { return plainNumbers > 0 ? plainDecimals == 0 : !decimalOnly; }
    // The commas of the column's numbers can be read one way or the other.
    bool Commas() const { return numbers && (!separated || plainNumbers >= 3) && (Decimal() || Thousands()); }
};

// Whether the values of column `j` of the block hold a number the analyses
// read whose point groups nothing ("7.85", "0.850", "1.5e3"): then its
// points are decimal points, also where they stand before three digits.
bool DecimalPoints(const GridTsvBlock& block, size_t j)
{
    for (const auto& fields : block.rows) {
        if (j >= fields.size())
            continue;
        const QStringView value = fields[j];
        if (value.contains(QLatin1Char('.')) && !value.contains(QLatin1Char(',')) && !PointsGrouped(value)
            && NumberField(value))
            return true;
    }
    return false;
}

void Add(GridTsvColumns& to, int col, QStringView example)
{
    to.columns.push_back(col);
    if (to.example.isEmpty())
        to.example = example.toString();
}
} // namespace

GridTsvLines GridTsvLinesKind(const GridTsvBlock& block)
{
    GridTsvLines found;
    size_t width = 0;
    for (const auto& fields : block.rows)
        width = std::max(width, fields.size());
    std::vector<ValuesColumn> columns(width);
    for (const auto& fields : block.rows) {
        for (size_t j = 0; j < fields.size(); ++j)
            columns[j].Take(fields[j]);
    }
    // What the columns whose commas can be read one way only say of the
    // block's locale. (A count grouped by two points or more, "1.000.000",
    // says it of its own column only: a lot number or an address beside
    // decimals says nothing of them.)
    bool decimalLocale = false, thousandsLocale = false;
    for (const ValuesColumn& c : columns) {
        if (c.Commas() && c.Decimal() != c.Thousands()) {
            decimalLocale = decimalLocale || c.Decimal();
            thousandsLocale = thousandsLocale || c.Thousands();
        }
    }
    // A column is named in a note by its first number with a comma that is
    // a whole value; one of results with units or flags only ("2,35 %")
    // tells the locale all the same.
    bool decimalRead = decimalLocale && !thousandsLocale, thousandsRead = false;
    for (size_t j = 0; j < width; ++j) {
        const ValuesColumn& c = columns[j];
        if (!c.Commas())
            continue;
        // Every value may be read either way ("1,234"): the block's other
        // columns tell which, where they tell one.
        const bool decimal = c.Decimal() && (!c.Thousands() || (decimalLocale && !thousandsLocale));
        const bool thousands = c.Thousands() && (!c.Decimal() || (thousandsLocale && !decimalLocale));
        decimalRead = decimalRead || decimal;
        thousandsRead = thousandsRead || thousands;
        if (!c.example.isEmpty())
            Add(decimal ? found.decimalCommas : thousands ? found.groupedThousands : found.eitherCommas, int(j),
                c.example);
    }
    // Numbers grouped by points: thousands beside decimal commas, and in a
    // column whose own values are grouped by two points or more (that
    // column's alone); beside commas that may be either, as those are.
    const bool pointsThousands = decimalRead && !thousandsRead;
    const bool pointsEither = !decimalRead && !thousandsRead && !found.eitherCommas.empty();
    for (size_t j = 0; j < width; ++j) {
        const ValuesColumn& c = columns[j];
        const bool thousands = pointsThousands || c.groupedMillions;
        if (!c.grouped || (!thousands && !(pointsEither && c.groupedNumber)) || DecimalPoints(block, j))
            continue;
        Add(thousands ? found.thousandsPoints : found.eitherPoints, int(j), c.groupedExample);
    }
    if (width != 1)
        return found;
    const auto lines = [&](const auto& visit) {
        for (const auto& fields : block.rows) {
            if (!fields.empty() && !fields.front().isEmpty())
                visit(fields.front());
        }
    };
    // Every line that holds something holds the same number (one or more)
    // of the separator.
    const auto alike = [&](QChar separator) {
        qsizetype each = -1;
        bool same = true;
        lines([&](QStringView line) {
            const qsizetype count = line.count(separator);
            same = same && count > 0 && (each < 0 || count == each);
            each = count;
        });
        return same && each > 0;
    };
    if (alike(QLatin1Char(';'))) {
        // Values separated by semicolons: their commas are theirs.
        GridTsvLines separated;
        separated.kind = GridTsvLines::Semicolons;
        return separated;
    }
    // Numbers with commas or grouped by points: no values separated by
    // commas.
    if (decimalRead || thousandsRead || !found.eitherCommas.empty() || !found.thousandsPoints.empty())
        return found;
    // Values separated by commas, numbers among them: not a column of names
    // such as "Smith, John".
    if (!alike(QLatin1Char(',')))
        return found;
    bool numbers = false;
    lines([&](QStringView line) {
        for (const QStringView field : line.split(QLatin1Char(',')))
            numbers = numbers || NumberField(field);
    });
    if (numbers)
        found.kind = GridTsvLines::Commas;
    return found;
}

QString PointsUngrouped(QStringView text)
{
    if (!PointsGrouped(text))
        return QString();
    QString out = text.toString();
    out.remove(QLatin1Char('.'));
    return out;
}

void GridTsvUngroupPoints(GridTsvBlock& block, const std::vector<int>& columns)
{
    for (auto& fields : block.rows) {
        for (const int j : columns) {
            if (j < 0 || size_t(j) >= fields.size())
                continue;
            QString ungrouped = PointsUngrouped(fields[size_t(j)]);
            if (ungrouped.isEmpty())
                continue;
            block.quoted.push_back(std::move(ungrouped));
            fields[size_t(j)] = block.quoted.back();
        }
    }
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
