// The XML workbook (".xlsx"): a zip package of XML parts, read with libzip
// and Qt's XML stream reader.
#include "platform/files/ExcelReaders.h"

#include "platform/basic/Convert.h"
#include "platform/files/ExcelXmlChunks.h"
#include "platform/runtime/Progress.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QIODevice>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <memory>
#include <zip.h>

namespace vq::excel {

namespace {

// The reason given for a text nested deeper than any workbook nests one.
QString TooDeepText(const ExcelLimits& limits)
{
    return DamagedSheetText()
           + QStringLiteral(" A text in it is nested more than %1 levels deep.").arg(limits.maxNesting);
}

// The reason given for a value (<v>) longer than a text run is read.
QString ValueTooLongText(int col, int row)
{
    return QStringLiteral("Cell %1 of the first sheet holds a value too long to be read whole. Nothing was imported.")
        .arg(CellName(col, row));
}

// Texts in the XML workbook escape characters that XML cannot carry as
// "_xHHHH_" (and a literal "_x" sequence as "_x005F_x..."). An escape may
// give half of a surrogate pair; one without its other half is no
// character and becomes U+FFFD, the replacement character, so that the
// text reads the same every time it is saved and read again.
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
    for (qsizetype k = 0; k < out.size(); ++k) {
        if (out[k].isHighSurrogate() && k + 1 < out.size() && out[k + 1].isLowSurrogate())
            ++k;
        else if (out[k].isSurrogate())
            out[k] = QChar::ReplacementCharacter;
    }
    return out;
}

// One entry of the package, read as a sequential device, that unpacks to
// at most `maxBytes`. Text between two tags is cut at `maxRun` bytes (at
// the start of a character, outside an entity reference): a cell's text
// cut there is still longer than a cell holds and is refused as such, and
// the rest of a text of millions of characters is never taken in. A cell's
// value (<v>) is never cut, since what was left would be another number or
// another shared text: a value that long ends the part (ValueTooLong()).
class ZipEntryDevice : public QIODevice {
public:
    ZipEntryDevice(zip_file_t* file, qint64 maxBytes, qint64 maxRun) : file_(file), left_(maxBytes), maxRun_(maxRun)
    {
        open(QIODevice::ReadOnly);
    }
    ~ZipEntryDevice() override
    {
        close();
        if (file_)
            zip_fclose(file_);
    }
    bool isSequential() const override { return true; }
    bool Failed() const { return failed_; }
    // It unpacked to more than the bound it was given.
    bool TooLarge() const { return tooLarge_; }
    // A value (<v>) ran on beyond the bound of a text run.
    bool ValueTooLong() const { return valueTooLong_; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (failed_ || maxSize <= 0)
            return failed_ ? -1 : 0;
        while (true) {
            // One byte more than is left tells a part that is too large.
            const zip_int64_t n = zip_fread(file_, data, zip_uint64_t(std::min(maxSize, left_ + 1)));
            if (n < 0) {
                // A damaged entry (bad compressed data, wrong checksum).
                failed_ = true;
                return -1;
            }
            if (n > left_) {
                failed_ = tooLarge_ = true;
                return -1;
            }
            left_ -= n;
            const qint64 kept = CutLongRuns(data, n);
            if (valueTooLong_) {
                // What came before the value is read; the part ends there.
                failed_ = true;
                return kept > 0 ? kept : -1;
            }
            if (kept > 0 || n == 0)
                return kept;
        }
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    // Drops the bytes of overlong runs from data[0..n); the count kept.
    // Stops at an overlong value, keeping what came before it.
    qint64 CutLongRuns(char* data, qint64 n)
    {
        // Most blocks hold no run beyond the bound: nothing of them is cut,
        // and as a '<' sets every state back, only the bytes from the last
        // one on need to be followed one by one.
        if (!cutting_) {
            qint64 run = run_, last = -1;
            bool longRun = false;
            for (qint64 i = 0; i < n && !longRun; ++i) {
                if (data[i] == '<') {
                    run = 0;
                    last = i;
                } else {
                    longRun = ++run > maxRun_;
                }
            }
            if (!longRun && last >= 0) {
                CutEachByte(data + last, n - last);
                return n;
            }
        }
        return CutEachByte(data, n);
    }

    // CutLongRuns byte by byte.
    qint64 CutEachByte(char* data, qint64 n)
    {
        qint64 kept = 0;
        for (qint64 i = 0; i < n; ++i) {
            const char c = data[i];
            if (c == '<') {
                run_ = 0;
                cutting_ = inEntity_ = false;
                tag_.clear();
                inTag_ = true;
                nameDone_ = lastSlash_ = inValue_ = false;
            } else if (cutting_) {
                continue;
            } else if (++run_ > maxRun_ && !inEntity_ && (static_cast<unsigned char>(c) & 0xC0) != 0x80) {
                if (inValue_) {
                    valueTooLong_ = true;
                    return kept;
                }
                cutting_ = true;
                continue;
            } else {
                if (inTag_)
                    NoteTagByte(c);
                if (c == '&')
                    inEntity_ = true;
                else if (c == ';')
                    inEntity_ = false;
            }
            data[kept++] = c;
        }
        return kept;
    }

    // Follows the tag being read: the text after the start tag of a value
    // (<v>, or <x:v> with a prefix) is that value. An end tag's name keeps
    // its "/", so that it is never taken for a value's.
    void NoteTagByte(char c)
    {
        if (c == '>') {
            inTag_ = false;
            inValue_ = !lastSlash_ && (tag_ == "v" || tag_.endsWith(":v"));
            return;
        }
        lastSlash_ = c == '/';
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || (c == '/' && !tag_.isEmpty()))
            nameDone_ = true;
        else if (!nameDone_ && tag_.size() < 8)
            tag_ += c;
        else if (!nameDone_) {
            tag_ = "-"; // a long name is no value's
            nameDone_ = true;
        }
    }

    zip_file_t* file_;
    qint64 left_;
    qint64 maxRun_;
    qint64 run_ = 0;
    bool cutting_ = false;
    bool inEntity_ = false;
    bool failed_ = false;
    bool tooLarge_ = false;
    // The tag being read, its name so far, and whether a value's text runs.
    QByteArray tag_;
    bool inTag_ = false;
    bool nameDone_ = false;
    bool lastSlash_ = false;
    bool inValue_ = false;
    bool valueTooLong_ = false;
};

// No part of a workbook has a document type declaration, and so none
// declares an entity: a part with one is refused at that token, before any
// entity it declares is expanded (a few bytes may stand for gigabytes).
const char kDtdError[] = "a document type declaration";

QXmlStreamReader::TokenType NextToken(QXmlStreamReader& xml)
{
    const QXmlStreamReader::TokenType token = xml.readNext();
    if (token != QXmlStreamReader::DTD)
        return token;
    xml.raiseError(QLatin1String(kDtdError));
    return QXmlStreamReader::Invalid;
}

struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;

// The open package, the bound on what one part may unpack to, and the
// first part that went beyond it.
struct Package {
    zip_t* zip;
    qint64 maxPartBytes;
    qint64 maxTextRun;
    QString tooLargePart;
    QString dtdPart;

    // Notes a part that was refused for its size; true when it was.
    bool NoteTooLarge(const QString& name, const ZipEntryDevice* dev)
    {
        if (!dev || !dev->TooLarge())
            return false;
        if (tooLargePart.isEmpty())
            tooLargePart = name;
        return true;
    }

    // Notes a part that was refused for its document type declaration;
    // true when it was.
    bool NoteDtd(const QString& name, const QXmlStreamReader& xml)
    {
        if (xml.error() != QXmlStreamReader::CustomError || xml.errorString() != QLatin1String(kDtdError))
            return false;
        if (dtdPart.isEmpty())
            dtdPart = name;
        return true;
    }
};

// Opens a part of the package (names compared without case, as the package
// format wants); nullptr when it is not there, or when it says it unpacks
// to more than the bound (noted in the package).
std::unique_ptr<ZipEntryDevice> OpenPart(Package& package, const QString& name)
{
    const QByteArray n = name.toUtf8();
    const zip_int64_t index = zip_name_locate(package.zip, n.constData(), ZIP_FL_NOCASE | ZIP_FL_ENC_GUESS);
    if (index < 0)
        return nullptr;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(package.zip, zip_uint64_t(index), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE)
        && st.size > zip_uint64_t(package.maxPartBytes)) {
        if (package.tooLargePart.isEmpty())
            package.tooLargePart = name;
        return nullptr;
    }
    zip_file_t* f = zip_fopen_index(package.zip, zip_uint64_t(index), 0);
    if (!f)
        return nullptr;
    return std::make_unique<ZipEntryDevice>(f, package.maxPartBytes, package.maxTextRun);
}

bool PartExists(const Package& package, const QString& name)
{
    const QByteArray n = name.toUtf8();
    return zip_name_locate(package.zip, n.constData(), ZIP_FL_NOCASE | ZIP_FL_ENC_GUESS) >= 0;
}

// What a part says it unpacks to; -1 when it says nothing (or is missing).
qint64 PartSize(const Package& package, const QString& name)
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(package.zip, name.toUtf8().constData(), ZIP_FL_NOCASE | ZIP_FL_ENC_GUESS, &st) == 0
        && (st.valid & ZIP_STAT_SIZE))
        return qint64(st.size);
    return -1;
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
bool ReadRelationships(Package& package, const QString& sourcePart, QHash<QString, Relationship>& out)
{
    const QString relsPart = sourcePart.isEmpty() ? QStringLiteral("_rels/.rels") : RelsPartOf(sourcePart);
    auto dev = OpenPart(package, relsPart);
    if (!dev)
        return !PartExists(package, relsPart);
    QXmlStreamReader xml(dev.get());
    while (!xml.atEnd()) {
        NextToken(xml);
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
    package.NoteTooLarge(relsPart, dev.get());
    package.NoteDtd(relsPart, xml);
    return !xml.hasError() && !dev->Failed();
}

// A string item as read: its text, or why it has none.
struct StringItem {
    enum Status { Read, TooLong, TooDeep };
    Status status = Read;
    QString text;
};

// The text of a string item (<si> or <is>): its <t> elements, also those of
// rich-text runs, without the phonetic runs (<rPh>). Reads to the item's
// end, level by level without recursion; an item nested deeper than
// `limits` allow is refused, and one longer than a cell holds keeps no
// text (an escape takes seven characters for one, so up to seven times
// the length is read before the escapes are decoded).
StringItem ReadStringItem(QXmlStreamReader& xml, const ExcelLimits& limits)
{
    StringItem item;
    const qsizetype maxRaw = qsizetype(limits.maxTextLength) * 7;
    int depth = 0;    // elements open inside the item
    int textAt = 0;   // the depth of the <t> being read, 0 for none
    int skipAt = 0;   // the depth of an element being skipped, 0 for none
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > limits.maxNesting) {
                item.status = StringItem::TooDeep;
                item.text.clear();
                return item;
            }
            if (!textAt && !skipAt) {
                if (xml.name() == QLatin1String("t"))
                    textAt = depth;
                else if (xml.name() != QLatin1String("r"))
                    skipAt = depth;
            }
            break;
        case QXmlStreamReader::EndElement:
            if (depth == 0) {
                if (item.status == StringItem::Read) {
                    item.text = DecodeEscapes(item.text);
                    if (item.text.size() > limits.maxTextLength) {
                        item.status = StringItem::TooLong;
                        item.text.clear();
                    }
                }
                return item;
            }
            if (textAt == depth)
                textAt = 0;
            if (skipAt == depth)
                skipAt = 0;
            --depth;
            break;
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            if (textAt && !skipAt && item.status == StringItem::Read) {
                if (item.text.size() + xml.text().size() > maxRaw) {
                    item.status = StringItem::TooLong;
                    item.text.clear();
                } else if (item.text.isEmpty()) {
                    // Most items are one run: kept at their size, without
                    // the room a string makes to grow (millions of texts).
                    item.text = xml.text().toString();
                } else {
                    item.text += xml.text();
                }
            }
            break;
        default: break;
        }
    }
    return item;
}

// The shared texts; a text longer than a cell holds is kept as its index,
// refused only when a cell uses it. False when the part is damaged or a
// text nests too deep.
bool ReadSharedStrings(Package& package, const QString& part, const ExcelLimits& limits,
                       std::vector<QString>& strings, std::vector<size_t>& tooLong, bool& tooDeep)
{
    auto dev = OpenPart(package, part);
    if (!dev)
        return false;
    QXmlStreamReader xml(dev.get());
    while (!xml.atEnd()) {
        NextToken(xml);
        if (xml.isStartElement() && xml.name() == QLatin1String("si")) {
            StringItem item = ReadStringItem(xml, limits);
            if (item.status == StringItem::TooDeep) {
                tooDeep = true;
                return false;
            }
            if (item.status == StringItem::TooLong)
                tooLong.push_back(strings.size());
            strings.push_back(std::move(item.text));
        }
    }
    package.NoteTooLarge(part, dev.get());
    package.NoteDtd(part, xml);
    return !xml.hasError() && !dev->Failed();
}

// The first sheet of the workbook: its part name and sheet name.
bool FindFirstSheet(Package& package, QString& workbookPart, QString& sheetPart, QString& sheetName,
                    QString& sharedStringsPart, ExcelReadError* error)
{
    QHash<QString, Relationship> rootRels;
    if (!ReadRelationships(package, QString(), rootRels) && !package.dtdPart.isEmpty())
        return false;
    workbookPart.clear();
    for (const auto& r : rootRels) {
        if (r.type == QLatin1String("officeDocument"))
            workbookPart = r.target;
    }
    if (workbookPart.isEmpty() || !PartExists(package, workbookPart))
        workbookPart = QStringLiteral("xl/workbook.xml");
    auto dev = OpenPart(package, workbookPart);
    if (!dev) {
        Fail(error, ExcelReadError::NotWorkbook, QStringLiteral("The file is no Excel workbook."));
        return false;
    }

    QString firstId;
    {
        QXmlStreamReader xml(dev.get());
        while (!xml.atEnd()) {
            NextToken(xml);
            if (xml.isStartElement() && xml.name() == QLatin1String("sheet")) {
                for (const auto& a : xml.attributes()) {
                    if (a.name() == QLatin1String("id") && !a.namespaceUri().isEmpty())
                        firstId = a.value().toString();
                }
                sheetName = xml.attributes().value(QLatin1String("name")).toString();
                break;
            }
        }
        package.NoteTooLarge(workbookPart, dev.get());
        package.NoteDtd(workbookPart, xml);
        if (xml.hasError() || dev->Failed() || firstId.isEmpty()) {
            Fail(error, ExcelReadError::NoSheetList, QStringLiteral("The workbook's list of sheets cannot be read."));
            return false;
        }
    }

    QHash<QString, Relationship> rels;
    if (!ReadRelationships(package, workbookPart, rels) || !rels.contains(firstId)) {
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
    // The text trimmed as QString::trimmed does; read without a detour
    // through QString where it is all ASCII (millions of cells).
    std::string plain;
    qsizetype from = 0, to = text.size();
    const auto space = [](char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    while (from < to && space(text[from].unicode()))
        ++from;
    while (to > from && space(text[to - 1].unicode()))
        --to;
    plain.reserve(size_t(to - from));
    for (qsizetype i = from; i < to; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x80) {
            plain = text.trimmed().toStdString();
            break;
        }
        plain.push_back(char(c));
    }
    double v = 0;
    if (!TryParseDouble(plain, v) || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

// The shared texts of a workbook, and those too long for a cell (kept as
// their indexes, in order).
struct SharedTexts {
    std::vector<QString> strings;
    std::vector<size_t> tooLong;
};

// What reading (a chunk of) a sheet's XML gives: its cells and the cells
// whose formulas have no value, in document order, up to the first cell
// refused, and that refusal; or damaged XML.
struct SheetChunk {
    std::vector<ExcelCell> cells;
    std::vector<std::pair<int, int>> formulas; // (col, row)
    ExcelReadError::Kind refusal = ExcelReadError::None;
    QString refusalText;
    bool damaged = false;
    bool cancelled = false;
    // The cell being read when the reading ended.
    int cellCol = 0, cellRow = 0;
};

// Reads the rows and cells of a sheet from `xml` to its end (or to the
// first cell refused). `inSheetData` says whether reading starts inside the
// sheet's list of cells.
void ReadSheetCells(QXmlStreamReader& xml, const SharedTexts& shared, const ExcelLimits& limits, bool inSheetData,
                    SheetChunk& chunk, WorkProgress& progress, qint64 progressTotal)
{
    const auto refuse = [&](ExcelReadError::Kind kind, const QString& text) {
        chunk.refusal = kind;
        chunk.refusalText = text;
    };
    const QString damaged = DamagedSheetText();
    int row = 0, lastCol = 0;
    qint64 count = 0;
    while (!xml.atEnd()) {
        NextToken(xml);
        if (xml.isEndElement() && xml.name() == QLatin1String("sheetData"))
            inSheetData = false;
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("sheetData")) {
            inSheetData = true;
        } else if (inSheetData && name == QLatin1String("row")) {
            const auto attrs = xml.attributes();
            const QStringView r = attrs.value(QLatin1String("r"));
            bool ok = true;
            row = r.isEmpty() ? row + 1 : r.toInt(&ok);
            if (!ok || row < 1 || row > kFormatMaxRows)
                return refuse(ExcelReadError::BadSheet, damaged);
            lastCol = 0;
            if (progressTotal > 0 && !progress.Report(xml.characterOffset(), progressTotal)) {
                chunk.cancelled = true;
                return;
            }
        } else if (inSheetData && name == QLatin1String("c")) {
            // The cell's place and the kind of its value, taken before the
            // reader moves on.
            enum class Kind { Number, Shared, Inline, Boolean, Other };
            Kind kind = Kind::Other;
            int col = lastCol + 1;
            int cellRow = row;
            {
                const auto attrs = xml.attributes();
                const QStringView ref = attrs.value(QLatin1String("r"));
                const QStringView type = attrs.value(QLatin1String("t"));
                if (type.isEmpty() || type == QLatin1String("n"))
                    kind = Kind::Number;
                else if (type == QLatin1String("s"))
                    kind = Kind::Shared;
                else if (type == QLatin1String("inlineStr"))
                    kind = Kind::Inline;
                else if (type == QLatin1String("b"))
                    kind = Kind::Boolean;
                if (!ref.isEmpty() && !ParseCellReference(ref, col, cellRow))
                    return refuse(ExcelReadError::BadSheet, damaged);
            }
            if (cellRow < 1 || col > kFormatMaxCols)
                return refuse(ExcelReadError::BadSheet, damaged);
            lastCol = col;
            chunk.cellCol = col;
            chunk.cellRow = cellRow;
            QString v;
            bool hasV = false, hasInline = false, hasFormula = false;
            StringItem inlineItem;
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("v")) {
                    v = xml.readElementText();
                    hasV = true;
                } else if (xml.name() == QLatin1String("is")) {
                    inlineItem = ReadStringItem(xml, limits);
                    if (inlineItem.status == StringItem::TooDeep)
                        return refuse(ExcelReadError::BadSheet, TooDeepText(limits));
                    hasInline = true;
                } else {
                    hasFormula = hasFormula || xml.name() == QLatin1String("f");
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
            bool tooLong = false;
            if (kind == Kind::Number) {
                empty = !hasV || v.trimmed().isEmpty();
                if (!empty) {
                    cell.isNumber = true;
                    valid = ParseNumber(v, cell.number);
                }
            } else if (kind == Kind::Shared) {
                bool ok = false;
                const qlonglong index = v.trimmed().toLongLong(&ok);
                valid = hasV && ok && index >= 0 && index < qlonglong(shared.strings.size());
                if (valid) {
                    cell.text = shared.strings[size_t(index)];
                    tooLong = std::binary_search(shared.tooLong.begin(), shared.tooLong.end(), size_t(index));
                }
            } else if (kind == Kind::Inline) {
                if (hasInline) {
                    cell.text = inlineItem.text;
                    tooLong = inlineItem.status == StringItem::TooLong;
                } else {
                    cell.text = DecodeEscapes(v);
                }
            } else if (kind == Kind::Boolean) {
                if (hasV) {
                    valid = v.trimmed() == QLatin1String("1") || v.trimmed() == QLatin1String("0");
                    cell.text = v.trimmed() == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
                }
            } else {
                // "str" (a formula's text), "e" (an error value), "d" (a date
                // in ISO form): their text as it stands.
                cell.text = DecodeEscapes(v);
            }
            if (hasFormula && !hasV && !hasInline) {
                // A formula never computed: the cell stays empty, and the
                // import says so.
                if (col <= limits.maxCols && cellRow <= limits.maxRows)
                    chunk.formulas.emplace_back(col, cellRow);
                continue;
            }
            if (!valid)
                return refuse(ExcelReadError::BadSheet, UnreadableValueText(col, cellRow));
            if (tooLong || cell.text.size() > limits.maxTextLength)
                return refuse(ExcelReadError::TooLarge, TextTooLongText(col, cellRow, limits));
            if (empty || (!cell.isNumber && cell.text.isEmpty()))
                continue;
            if (col > limits.maxCols || cellRow > limits.maxRows)
                return refuse(ExcelReadError::TooLarge, TooLargeText(col, cellRow, limits));
            chunk.cells.push_back(std::move(cell));
            ++count;
        }
    }
    chunk.damaged = xml.hasError();
}

// Takes the cells of a chunk into the sheet in order, refusing a cell that
// the sheet gives twice; false with the refusal (of a cell twice, or the
// chunk's own) in `kind` and `text`.
bool TakeChunk(SheetChunk& chunk, ExcelSheet& sheet, std::vector<bool>& taken, const ExcelLimits& limits,
               ExcelReadError::Kind& kind, QString& text)
{
    for (ExcelCell& cell : chunk.cells) {
        if (taken.empty())
            taken.assign(size_t(limits.maxCols) * size_t(limits.maxRows), false);
        const size_t place = size_t(cell.row - 1) * size_t(limits.maxCols) + size_t(cell.col - 1);
        if (taken[place]) {
            kind = ExcelReadError::BadSheet;
            text = CellTwiceText(cell.col, cell.row);
            return false;
        }
        taken[place] = true;
    }
    for (const auto& [col, row] : chunk.formulas)
        NoteFormulaWithoutValue(sheet, col, row);
    if (sheet.cells.empty() && sheet.cells.capacity() < chunk.cells.size())
        sheet.cells = std::move(chunk.cells);
    else
        sheet.cells.insert(sheet.cells.end(), std::make_move_iterator(chunk.cells.begin()),
                           std::make_move_iterator(chunk.cells.end()));
    std::vector<ExcelCell>().swap(chunk.cells);
    if (chunk.refusal != ExcelReadError::None) {
        kind = chunk.refusal;
        text = chunk.refusalText;
        return false;
    }
    return true;
}

// Reads a part in chunks as it unpacks (through the device that cuts long
// runs, as reading it directly does). Whole: the part is missing, too large,
// damaged or of another shape, or a chunk did not read: read it directly,
// which then says what is wrong.
ChunksOutcome ReadChunksOfPart(Package& package, const QString& name, const ExcelLimits& limits,
                               const ChunkShape& shape, WorkProgress& progress,
                               const std::function<void(const Chunk&, QXmlStreamReader&)>& read, size_t& chunks)
{
    auto dev = OpenPart(package, name);
    if (!dev)
        return ChunksOutcome::Whole;
    return ReadPartInChunks(
        PartSize(package, name), limits.chunkBytes, shape,
        [&](char* data, qint64 most) {
            const qint64 n = dev->read(data, most);
            return n < 0 || dev->Failed() ? qint64(-1) : n;
        },
        progress, read, chunks);
}

// The shared texts of a part read in chunks: true when read (or refused for
// a text nested too deep), false to read the part whole.
bool ReadSharedStringsInChunks(Package& package, const QString& name, const ExcelLimits& limits,
                               SharedTexts& shared, bool& tooDeep, WorkProgress& progress, bool& cancelled)
{
    struct Result {
        std::vector<QString> strings;
        std::vector<size_t> tooLong;
        bool tooDeep = false;
        bool damaged = false;
    };
    std::vector<Result> results(MaxChunks(PartSize(package, name), limits.chunkBytes));
    size_t chunks = 0;
    const ChunksOutcome outcome = ReadChunksOfPart(
        package, name, limits, {QStringLiteral("sst"), QStringLiteral("si"), false, false}, progress,
        [&](const Chunk& chunk, QXmlStreamReader& xml) {
            Result& r = results[chunk.index];
            r.strings.reserve(CountTags(chunk.run, chunk.namePrefix, "si"));
            while (!xml.atEnd() && !r.tooDeep) {
                NextToken(xml);
                if (xml.isStartElement() && xml.name() == QLatin1String("si")) {
                    StringItem item = ReadStringItem(xml, limits);
                    if (item.status == StringItem::TooDeep) {
                        r.tooDeep = true;
                    } else {
                        if (item.status == StringItem::TooLong)
                            r.tooLong.push_back(r.strings.size());
                        r.strings.push_back(std::move(item.text));
                    }
                }
            }
            r.damaged = !r.tooDeep && xml.hasError();
        },
        chunks);
    if (outcome == ChunksOutcome::Cancelled) {
        cancelled = true;
        return true;
    }
    if (outcome == ChunksOutcome::Whole)
        return false;
    // In order: the first damage makes the whole part decide, the first text
    // nested too deep ends the reading.
    size_t count = 0;
    for (size_t i = 0; i < chunks; ++i)
        count += results[i].strings.size();
    shared.strings.reserve(count);
    for (size_t i = 0; i < chunks; ++i) {
        Result& r = results[i];
        if (r.damaged)
            return false;
        const size_t offset = shared.strings.size();
        for (const size_t k : r.tooLong)
            shared.tooLong.push_back(offset + k);
        shared.strings.insert(shared.strings.end(), std::make_move_iterator(r.strings.begin()),
                              std::make_move_iterator(r.strings.end()));
        std::vector<QString>().swap(r.strings);
        if (r.tooDeep) {
            tooDeep = true;
            return true;
        }
    }
    return true;
}

// The cells of a sheet part read in chunks: true when read (taken into
// `sheet`, or refused with `kind` and `text`), false to read the part
// whole.
bool ReadSheetInChunks(Package& package, const QString& name, const SharedTexts& shared, const ExcelLimits& limits,
                       ExcelSheet& sheet, ExcelReadError::Kind& kind, QString& text, WorkProgress& progress,
                       bool& cancelled)
{
    std::vector<SheetChunk> results(MaxChunks(PartSize(package, name), limits.chunkBytes));
    size_t chunks = 0;
    const ChunksOutcome outcome = ReadChunksOfPart(
        package, name, limits, {QStringLiteral("sheetData"), QStringLiteral("row"), true, true}, progress,
        [&](const Chunk& chunk, QXmlStreamReader& xml) {
            NoProgress none;
            // Room for a cell a <c>, made at once (no copies as it grows).
            results[chunk.index].cells.reserve(CountTags(chunk.run, chunk.namePrefix, "c"));
            ReadSheetCells(xml, shared, limits, false, results[chunk.index], none, 0);
        },
        chunks);
    if (outcome == ChunksOutcome::Cancelled) {
        cancelled = true;
        return true;
    }
    if (outcome == ChunksOutcome::Whole)
        return false;
    results.resize(chunks);
    for (const SheetChunk& chunk : results) {
        if (chunk.damaged)
            return false;
    }
    std::vector<bool> taken;
    ExcelSheet read;
    read.name = sheet.name;
    size_t cells = 0;
    for (const SheetChunk& chunk : results)
        cells += chunk.cells.size();
    read.cells.reserve(cells);
    for (SheetChunk& chunk : results) {
        if (!TakeChunk(chunk, read, taken, limits, kind, text))
            return true;
    }
    sheet = std::move(read);
    kind = ExcelReadError::None;
    return true;
}

} // namespace

bool ReadXlsx(const QString& path, ExcelSheet& sheet, ExcelReadError* error, const ExcelLimits& limits,
              WorkProgress* progress)
{
    NoProgress none;
    WorkProgress& report = progress ? *progress : none;
    int zerr = 0;
    ZipPtr zip(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &zerr));
    if (!zip) {
        Fail(error, ExcelReadError::NotWorkbook,
             QStringLiteral("The file is not an Excel workbook or cannot be opened."));
        return false;
    }
    // Far more bytes than the longest cell text takes, escaped or not.
    Package package{zip.get(), limits.maxPartBytes, qint64(limits.maxTextLength) * 32, QString(), QString()};
    // A part with a document type declaration, or one too large to unpack,
    // is named as the reason, whatever it broke.
    const auto refuse = [&](ExcelReadError::Kind kind, const QString& text) {
        if (!package.dtdPart.isEmpty())
            Fail(error, ExcelReadError::BadSheet,
                 DamagedSheetText()
                     + QStringLiteral(" Its part %1 holds a document type declaration, which no workbook has.")
                           .arg(package.dtdPart));
        else if (!package.tooLargePart.isEmpty())
            Fail(error, ExcelReadError::TooLarge,
                 QStringLiteral("The part %1 of the workbook unpacks to more than %2 bytes, more than a sheet of "
                                "%3 columns and %4 rows needs. Nothing was imported.")
                     .arg(package.tooLargePart)
                     .arg(limits.maxPartBytes)
                     .arg(limits.maxCols)
                     .arg(limits.maxRows));
        else
            Fail(error, kind, text);
        return false;
    };
    const auto cancelled = [&] {
        Fail(error, ExcelReadError::None, QString());
        return false;
    };

    QString workbookPart, sheetPart, sharedPart;
    if (!FindFirstSheet(package, workbookPart, sheetPart, sheet.name, sharedPart, error))
        return refuse(error ? error->kind : ExcelReadError::NoSheetList, error ? error->text : QString());

    const QString damaged = DamagedSheetText();
    // A long part is unpacked into memory and read in chunks on several
    // threads; a part that cannot be read so is read as it unpacks.
    const auto inChunks = [&](const QString& part) {
        const qint64 size = PartSize(package, part);
        return limits.chunkBytes > 0 && size > limits.chunkBytes && size <= limits.maxPartBytes;
    };
    SharedTexts shared;
    bool tooDeep = false;
    bool stopped = false;
    if (!sharedPart.isEmpty()) {
        StageProgress read(report, 0.0, 0.25);
        bool done = inChunks(sharedPart)
                    && ReadSharedStringsInChunks(package, sharedPart, limits, shared, tooDeep, read, stopped);
        if (stopped)
            return cancelled();
        if (!done) {
            shared = SharedTexts();
            tooDeep = false;
            done = ReadSharedStrings(package, sharedPart, limits, shared.strings, shared.tooLong, tooDeep);
        }
        if (!done || tooDeep)
            return refuse(ExcelReadError::BadSheet, tooDeep ? TooDeepText(limits) : damaged);
    }
    if (!report.Report(25, 100))
        return cancelled();

    if (inChunks(sheetPart)) {
        StageProgress read(report, 0.25, 1.0);
        ExcelReadError::Kind kind = ExcelReadError::None;
        QString text;
        const bool done = ReadSheetInChunks(package, sheetPart, shared, limits, sheet, kind, text, read, stopped);
        if (stopped)
            return cancelled();
        if (done && kind != ExcelReadError::None)
            return refuse(kind, text);
        if (done)
            return report.Report(1, 1) || cancelled();
    }

    auto dev = OpenPart(package, sheetPart);
    if (!dev)
        return refuse(ExcelReadError::BadSheet, damaged);
    QXmlStreamReader xml(dev.get());
    SheetChunk chunk;
    const qint64 total = PartSize(package, sheetPart);
    StageProgress sheetProgress(report, 0.25, 1.0);
    ReadSheetCells(xml, shared, limits, false, chunk, sheetProgress, std::max<qint64>(total, 1));
    if (chunk.cancelled)
        return cancelled();
    // Which places of the worksheet hold a cell already.
    std::vector<bool> taken;
    ExcelReadError::Kind kind = ExcelReadError::None;
    QString text;
    if (!TakeChunk(chunk, sheet, taken, limits, kind, text))
        return refuse(kind, text);
    package.NoteTooLarge(sheetPart, dev.get());
    package.NoteDtd(sheetPart, xml);
    if (dev->ValueTooLong())
        return refuse(ExcelReadError::BadSheet, ValueTooLongText(chunk.cellCol, chunk.cellRow));
    if (chunk.damaged || dev->Failed())
        return refuse(ExcelReadError::BadSheet, damaged);
    return report.Report(1, 1) || cancelled();
}

} // namespace vq::excel
