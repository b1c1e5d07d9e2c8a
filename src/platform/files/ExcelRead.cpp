#include "platform/files/ExcelRead.h"

#include "platform/basic/Convert.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QIODevice>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <freexl.h>
#include <memory>
#include <zip.h>

namespace vq {

// ---------------------------------------------------------------------------
// The cell table

void ExcelSheet::SetNumber(int col, int row, double value)
{
    ExcelCell c;
    c.col = col;
    c.row = row;
    c.isNumber = true;
    c.number = value;
    cells.push_back(std::move(c));
}

void ExcelSheet::SetText(int col, int row, const QString& text)
{
    ExcelCell c;
    c.col = col;
    c.row = row;
    c.text = text;
    cells.push_back(std::move(c));
}

const ExcelCell* ExcelSheet::Find(int col, int row) const
{
    // The last entry for a place wins, as it does when the table is built.
    for (auto it = cells.rbegin(); it != cells.rend(); ++it) {
        if (it->col == col && it->row == row)
            return &*it;
    }
    return nullptr;
}

void ExcelSheet::Sort()
{
    std::stable_sort(cells.begin(), cells.end(), [](const ExcelCell& a, const ExcelCell& b) {
        return a.row != b.row ? a.row < b.row : a.col < b.col;
    });
    // One cell per place: the later one of two stands.
    std::vector<ExcelCell> unique;
    unique.reserve(cells.size());
    for (auto& c : cells) {
        if (!unique.empty() && unique.back().col == c.col && unique.back().row == c.row)
            unique.back() = std::move(c);
        else
            unique.push_back(std::move(c));
    }
    cells.swap(unique);
}

// ---------------------------------------------------------------------------
// Cell references

namespace {
// The largest sheet either workbook format can hold.
constexpr int kFormatMaxCols = 16384;
constexpr int kFormatMaxRows = 1048576;
} // namespace

bool ParseCellReference(const QString& ref, int& col, int& row)
{
    int i = 0;
    const int n = ref.size();
    long c = 0;
    while (i < n && ref[i].isLetter() && ref[i].unicode() < 128) {
        c = c * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (c > kFormatMaxCols)
            return false;
        ++i;
    }
    if (i == 0 || i == n)
        return false;
    long r = 0;
    const int digitsStart = i;
    while (i < n && ref[i].unicode() >= '0' && ref[i].unicode() <= '9') {
        r = r * 10 + (ref[i].unicode() - '0');
        if (r > kFormatMaxRows)
            return false;
        ++i;
    }
    if (i != n || i == digitsStart || r < 1)
        return false;
    col = int(c);
    row = int(r);
    return true;
}

QString ColumnLetters(int col)
{
    QString s;
    while (col > 0) {
        const int d = (col - 1) % 26;
        s.prepend(QChar('A' + d));
        col = (col - 1) / 26;
    }
    return s;
}

namespace {

QString CellName(int col, int row) { return ColumnLetters(col) + QString::number(row); }

void Fail(ExcelReadError* error, ExcelReadError::Kind kind, const QString& text)
{
    if (error) {
        error->kind = kind;
        error->text = text;
    }
}

QString TooLargeText(int col, int row, const ExcelLimits& limits)
{
    return QStringLiteral("The sheet holds data in cell %1, beyond the worksheet's %2 columns and %3 rows. "
                          "Nothing was imported.")
        .arg(CellName(col, row))
        .arg(limits.maxCols)
        .arg(limits.maxRows);
}

// Texts in the XML workbook escape characters that XML cannot carry as
// "_xHHHH_" (and a literal "_x" sequence as "_x005F_x...").
QString DecodeEscapes(const QString& s)
{
    if (!s.contains(QLatin1String("_x")))
        return s;
    QString out;
    out.reserve(s.size());
    int i = 0;
    while (i < s.size()) {
        if (i + 6 < s.size() && s[i] == '_' && s[i + 1] == 'x' && s[i + 6] == '_') {
            bool ok = false;
            const uint code = QStringView(s).mid(i + 2, 4).toUInt(&ok, 16);
            if (ok) {
                out += QChar(char16_t(code));
                i += 7;
                continue;
            }
        }
        out += s[i++];
    }
    return out;
}

// ---------------------------------------------------------------------------
// The XML workbook: a zip package of XML parts

// One entry of the package, read as a sequential device.
class ZipEntryDevice : public QIODevice {
public:
    explicit ZipEntryDevice(zip_file_t* file) : file_(file) { open(QIODevice::ReadOnly); }
    ~ZipEntryDevice() override
    {
        close();
        if (file_)
            zip_fclose(file_);
    }
    bool isSequential() const override { return true; }
    bool Failed() const { return failed_; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (failed_ || maxSize <= 0)
            return failed_ ? -1 : 0;
        const zip_int64_t n = zip_fread(file_, data, zip_uint64_t(maxSize));
        if (n < 0) {
            // A damaged entry (bad compressed data, wrong checksum).
            failed_ = true;
            return -1;
        }
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    zip_file_t* file_;
    bool failed_ = false;
};

struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;

// Opens a part of the package (names compared without case, as the package
// format wants); nullptr when it is not there.
std::unique_ptr<ZipEntryDevice> OpenPart(zip_t* zip, const QString& name)
{
    const QByteArray n = name.toUtf8();
    const zip_int64_t index = zip_name_locate(zip, n.constData(), ZIP_FL_NOCASE | ZIP_FL_ENC_GUESS);
    if (index < 0)
        return nullptr;
    zip_file_t* f = zip_fopen_index(zip, zip_uint64_t(index), 0);
    if (!f)
        return nullptr;
    return std::make_unique<ZipEntryDevice>(f);
}

bool PartExists(zip_t* zip, const QString& name)
{
    const QByteArray n = name.toUtf8();
    return zip_name_locate(zip, n.constData(), ZIP_FL_NOCASE | ZIP_FL_ENC_GUESS) >= 0;
}

// "xl/workbook.xml" -> "xl/_rels/workbook.xml.rels"; "" -> "_rels/.rels".
QString RelsPartOf(const QString& part)
{
    const int slash = part.lastIndexOf('/');
    const QString folder = slash < 0 ? QString() : part.left(slash + 1);
    const QString file = part.mid(slash + 1);
    return folder + QStringLiteral("_rels/") + file + QStringLiteral(".rels");
}

// A relationship's target relative to the part that holds it.
QString ResolveTarget(const QString& sourcePart, const QString& target)
{
    if (target.startsWith('/'))
        return QDir::cleanPath(target.mid(1));
    const int slash = sourcePart.lastIndexOf('/');
    const QString folder = slash < 0 ? QString() : sourcePart.left(slash + 1);
    QString p = QDir::cleanPath(folder + target);
    while (p.startsWith(QLatin1String("../")))
        p = p.mid(3);
    return p;
}

struct Relationship {
    QString type; // the last segment of the type URI, e.g. "worksheet"
    QString target; // the part's name in the package
};

// The relationships of `sourcePart` by id. False when the rels part is
// there but damaged; a missing rels part gives an empty map.
bool ReadRelationships(zip_t* zip, const QString& sourcePart, QHash<QString, Relationship>& out)
{
    const QString relsPart = sourcePart.isEmpty() ? QStringLiteral("_rels/.rels") : RelsPartOf(sourcePart);
    auto dev = OpenPart(zip, relsPart);
    if (!dev)
        return !PartExists(zip, relsPart);
    QXmlStreamReader xml(dev.get());
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("Relationship")) {
            const auto a = xml.attributes();
            if (a.value(QLatin1String("TargetMode")) == QLatin1String("External"))
                continue;
            Relationship r;
            const QString type = a.value(QLatin1String("Type")).toString();
            r.type = type.mid(type.lastIndexOf('/') + 1);
            r.target = ResolveTarget(sourcePart, a.value(QLatin1String("Target")).toString());
            out.insert(a.value(QLatin1String("Id")).toString(), r);
        }
    }
    return !xml.hasError() && !dev->Failed();
}

// The text of a string item (<si> or <is>): its <t> elements, also those of
// rich-text runs, without the phonetic runs (<rPh>). Reads to the item's end.
QString ReadStringItem(QXmlStreamReader& xml)
{
    QString text;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("t"))
            text += xml.readElementText();
        else if (xml.name() == QLatin1String("r"))
            text += ReadStringItem(xml);
        else
            xml.skipCurrentElement();
    }
    return DecodeEscapes(text);
}

bool ReadSharedStrings(zip_t* zip, const QString& part, std::vector<QString>& strings)
{
    auto dev = OpenPart(zip, part);
    if (!dev)
        return false;
    QXmlStreamReader xml(dev.get());
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si"))
            strings.push_back(ReadStringItem(xml));
    }
    return !xml.hasError() && !dev->Failed();
}

// The first sheet of the workbook: its part name and sheet name.
bool FindFirstSheet(zip_t* zip, QString& workbookPart, QString& sheetPart, QString& sheetName,
                    QString& sharedStringsPart, ExcelReadError* error)
{
    QHash<QString, Relationship> rootRels;
    ReadRelationships(zip, QString(), rootRels);
    workbookPart.clear();
    for (const auto& r : rootRels) {
        if (r.type == QLatin1String("officeDocument"))
            workbookPart = r.target;
    }
    if (workbookPart.isEmpty() || !PartExists(zip, workbookPart))
        workbookPart = QStringLiteral("xl/workbook.xml");
    auto dev = OpenPart(zip, workbookPart);
    if (!dev) {
        Fail(error, ExcelReadError::NotWorkbook, QStringLiteral("The file is no Excel workbook."));
        return false;
    }

    QString firstId;
    {
        QXmlStreamReader xml(dev.get());
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("sheet")) {
                for (const auto& a : xml.attributes()) {
                    if (a.name() == QLatin1String("id") && !a.namespaceUri().isEmpty())
                        firstId = a.value().toString();
                }
                sheetName = xml.attributes().value(QLatin1String("name")).toString();
                break;
            }
        }
        if (xml.hasError() || dev->Failed() || firstId.isEmpty()) {
            Fail(error, ExcelReadError::NoSheetList, QStringLiteral("The workbook's list of sheets cannot be read."));
            return false;
        }
    }

    QHash<QString, Relationship> rels;
    if (!ReadRelationships(zip, workbookPart, rels) || !rels.contains(firstId)) {
        Fail(error, ExcelReadError::NoSheetList, QStringLiteral("The workbook's list of sheets cannot be read."));
        return false;
    }
    sheetPart = rels.value(firstId).target;
    sharedStringsPart.clear();
    for (const auto& r : rels) {
        if (r.type == QLatin1String("sharedStrings"))
            sharedStringsPart = r.target;
    }
    return true;
}

bool ParseNumber(const QString& text, double& out)
{
    double v = 0;
    if (!TryParseDouble(text.trimmed().toStdString(), v) || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

bool ReadXlsx(const QString& path, ExcelSheet& sheet, ExcelReadError* error, const ExcelLimits& limits)
{
    int zerr = 0;
    ZipPtr zip(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &zerr));
    if (!zip) {
        Fail(error, ExcelReadError::NotWorkbook,
             QStringLiteral("The file is not an Excel workbook or cannot be opened."));
        return false;
    }

    QString workbookPart, sheetPart, sharedPart;
    if (!FindFirstSheet(zip.get(), workbookPart, sheetPart, sheet.name, sharedPart, error))
        return false;

    const QString damaged = QStringLiteral("The first sheet of the workbook is damaged.");
    std::vector<QString> shared;
    if (!sharedPart.isEmpty() && !ReadSharedStrings(zip.get(), sharedPart, shared)) {
        Fail(error, ExcelReadError::BadSheet, damaged);
        return false;
    }

    auto dev = OpenPart(zip.get(), sheetPart);
    if (!dev) {
        Fail(error, ExcelReadError::BadSheet, damaged);
        return false;
    }
    QXmlStreamReader xml(dev.get());
    int row = 0, lastCol = 0;
    bool inSheetData = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("sheetData"))
            inSheetData = false;
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("sheetData")) {
            inSheetData = true;
        } else if (inSheetData && name == QLatin1String("row")) {
            const QString r = xml.attributes().value(QLatin1String("r")).toString();
            bool ok = true;
            row = r.isEmpty() ? row + 1 : r.toInt(&ok);
            if (!ok || row < 1 || row > kFormatMaxRows) {
                Fail(error, ExcelReadError::BadSheet, damaged);
                return false;
            }
            lastCol = 0;
        } else if (inSheetData && name == QLatin1String("c")) {
            const auto attrs = xml.attributes();
            const QString ref = attrs.value(QLatin1String("r")).toString();
            const QString type = attrs.value(QLatin1String("t")).toString();
            int col = lastCol + 1, cellRow = row;
            if (!ref.isEmpty() && !ParseCellReference(ref, col, cellRow)) {
                Fail(error, ExcelReadError::BadSheet, damaged);
                return false;
            }
            if (cellRow < 1 || col > kFormatMaxCols) {
                Fail(error, ExcelReadError::BadSheet, damaged);
                return false;
            }
            lastCol = col;
            QString v;
            bool hasV = false, hasInline = false;
            QString inlineText;
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("v")) {
                    v = xml.readElementText();
                    hasV = true;
                } else if (xml.name() == QLatin1String("is")) {
                    inlineText = ReadStringItem(xml);
                    hasInline = true;
                } else {
                    xml.skipCurrentElement(); // the formula, extensions
                }
            }
            if (xml.hasError())
                break;

            ExcelCell cell;
            cell.col = col;
            cell.row = cellRow;
            bool empty = false;
            bool valid = true;
            if (type.isEmpty() || type == QLatin1String("n")) {
                empty = !hasV || v.trimmed().isEmpty();
                if (!empty) {
                    cell.isNumber = true;
                    valid = ParseNumber(v, cell.number);
                }
            } else if (type == QLatin1String("s")) {
                bool ok = false;
                const qlonglong index = v.trimmed().toLongLong(&ok);
                valid = hasV && ok && index >= 0 && index < qlonglong(shared.size());
                if (valid)
                    cell.text = shared[size_t(index)];
            } else if (type == QLatin1String("inlineStr")) {
                cell.text = hasInline ? inlineText : DecodeEscapes(v);
            } else if (type == QLatin1String("b")) {
                if (hasV) {
                    valid = v.trimmed() == QLatin1String("1") || v.trimmed() == QLatin1String("0");
                    cell.text = v.trimmed() == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
                }
            } else {
                // "str" (a formula's text), "e" (an error value), "d" (a date
                // in ISO form): their text as it stands.
                cell.text = DecodeEscapes(v);
            }
            if (!valid) {
                Fail(error, ExcelReadError::BadSheet,
                     QStringLiteral("Cell %1 of the first sheet holds an unreadable value.").arg(CellName(col, cellRow)));
                return false;
            }
            if (empty || (!cell.isNumber && cell.text.isEmpty()))
                continue;
            if (col > limits.maxCols || cellRow > limits.maxRows) {
                Fail(error, ExcelReadError::TooLarge, TooLargeText(col, cellRow, limits));
                return false;
            }
            sheet.cells.push_back(std::move(cell));
        }
    }
    if (xml.hasError() || dev->Failed()) {
        Fail(error, ExcelReadError::BadSheet, damaged);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// The binary workbook (BIFF), through freexl

bool ReadXls(const QString& path, ExcelSheet& sheet, ExcelReadError* error, const ExcelLimits& limits)
{
    const void* handle = nullptr;
    struct Closer {
        const void*& h;
        ~Closer()
        {
            if (h)
                freexl_close(h);
        }
    } closer{handle};

    if (freexl_open(QFile::encodeName(path).constData(), &handle) != FREEXL_OK) {
        Fail(error, ExcelReadError::NotWorkbook,
             QStringLiteral("The file is not an Excel workbook or cannot be opened."));
        return false;
    }
    unsigned int info = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &info) != FREEXL_OK || info != FREEXL_BIFF_PLAIN) {
        Fail(error, ExcelReadError::NotWorkbook, QStringLiteral("The workbook is protected by a password."));
        return false;
    }
    unsigned int sheets = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0) {
        Fail(error, ExcelReadError::NoSheetList, QStringLiteral("The workbook's list of sheets cannot be read."));
        return false;
    }
    const char* name = nullptr;
    if (freexl_get_worksheet_name(handle, 0, &name) == FREEXL_OK && name)
        sheet.name = QString::fromUtf8(name);
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (freexl_select_active_worksheet(handle, 0) != FREEXL_OK
        || freexl_worksheet_dimensions(handle, &rows, &cols) != FREEXL_OK) {
        Fail(error, ExcelReadError::BadSheet, QStringLiteral("The first sheet of the workbook is damaged."));
        return false;
    }
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned int c = 0; c < cols; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(handle, r, static_cast<unsigned short>(c), &v) != FREEXL_OK) {
                Fail(error, ExcelReadError::BadSheet, QStringLiteral("The first sheet of the workbook is damaged."));
                return false;
            }
            ExcelCell cell;
            cell.col = int(c) + 1;
            cell.row = int(r) + 1;
            switch (v.type) {
            case FREEXL_CELL_INT:
                cell.isNumber = true;
                cell.number = v.value.int_value;
                break;
            case FREEXL_CELL_DOUBLE:
                cell.isNumber = true;
                cell.number = v.value.double_value;
                if (!std::isfinite(cell.number)) {
                    Fail(error, ExcelReadError::BadSheet,
                         QStringLiteral("Cell %1 of the first sheet holds an unreadable value.")
                             .arg(CellName(cell.col, cell.row)));
                    return false;
                }
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                cell.text = v.value.text_value ? QString::fromUtf8(v.value.text_value) : QString();
                break;
            default:
                continue;
            }
            if (!cell.isNumber && cell.text.isEmpty())
                continue;
            if (cell.col > limits.maxCols || cell.row > limits.maxRows) {
                Fail(error, ExcelReadError::TooLarge, TooLargeText(cell.col, cell.row, limits));
                return false;
            }
            sheet.cells.push_back(std::move(cell));
        }
    }
    return true;
}

} // namespace

bool ReadExcelFirstSheet(const QString& path, ExcelSheet& sheet, ExcelReadError* error, const ExcelLimits& limits)
{
    if (error)
        *error = ExcelReadError();
    QByteArray head;
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            Fail(error, ExcelReadError::NotWorkbook,
                 QStringLiteral("The file cannot be opened: %1").arg(f.errorString()));
            return false;
        }
        head = f.read(8);
    }
    static const char kZip[] = "PK\x03\x04";
    static const char kOle[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    ExcelSheet read;
    bool ok = false;
    if (head.startsWith(QByteArray(kZip, 4)))
        ok = ReadXlsx(path, read, error, limits);
    else if (head.startsWith(QByteArray(kOle, 8)))
        ok = ReadXls(path, read, error, limits);
    else
        Fail(error, ExcelReadError::NotWorkbook, QStringLiteral("The file is not an Excel workbook."));
    if (!ok)
        return false;
    read.Sort();
    sheet = std::move(read);
    return true;
}

} // namespace vq
