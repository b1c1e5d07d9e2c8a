// The XML workbook (".xlsx"): a zip package of XML parts, read with libzip
// and Qt's XML stream reader.
#include "platform/files/ExcelReaders.h"

#include "platform/basic/Convert.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QIODevice>
#include <QXmlStreamReader>

#include <cmath>
#include <memory>
#include <zip.h>

namespace vq::excel {

namespace {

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

} // namespace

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

    const QString damaged = DamagedSheetText();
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
                Fail(error, ExcelReadError::BadSheet, UnreadableValueText(col, cellRow));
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

} // namespace vq::excel
