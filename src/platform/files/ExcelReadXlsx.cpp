// The XML workbook (".xlsx"): a zip package of XML parts, read with libzip
// and Qt's XML stream reader.
#include "platform/files/ExcelReaders.h"

#include "platform/basic/Convert.h"
#include "platform/basic/LargePages.h"
#include "platform/basic/MemoryRelease.h"
#include "platform/files/ExcelDates.h"
#include "platform/files/ExcelXlsxPackage.h"
#include "platform/files/ExcelXlsxStyles.h"
#include "platform/files/ExcelXlsxTexts.h"
#include "platform/files/ExcelXmlChunks.h"
#include "platform/runtime/Progress.h"

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>

namespace vq::excel {

namespace {

// The reason given for a value (<v>) longer than a text run is read.
QString ValueTooLongText(int col, int row)
{
    return QStringLiteral("Cell %1 of the first sheet holds a value too long to be read whole. Nothing was imported.")
        .arg(CellName(col, row));
}

// The reason given for a cell that holds its value twice (two <v>, <is>
// twice, or both).
QString ValueTwiceText(int col, int row)
{
    return QStringLiteral("Cell %1 of the first sheet holds more than one value. Nothing was imported.")
        .arg(CellName(col, row));
}

// What the workbook says of its first sheet and of itself.
struct FirstSheet {
    QString workbookPart, sheetPart, sharedStringsPart;
    QString name;
    bool hidden = false;   // hidden (or very hidden) in the workbook
    bool chart = false;    // a chart sheet: a chart, no cells
    bool date1904 = false; // the workbook counts its dates from 1904
    // The workbook asks to be computed when it is opened (fullCalcOnLoad):
    // the values its formulas store were never computed (0 where XlsxWriter
    // writes them).
    bool uncomputed = false;
};

// True for "1" and "true", as the format writes a boolean attribute.
bool XmlTrue(QStringView value) { return value == QLatin1String("1") || value == QLatin1String("true"); }

// Whether the workbook part asks for every formula to be computed when the
// workbook is opened (<calcPr fullCalcOnLoad="1"/>, after the list of
// sheets); false where it cannot be read so far.
bool ComputedOnLoad(Package& package, const QString& workbookPart)
{
    auto dev = OpenPart(package, workbookPart);
    if (!dev)
        return false;
    QXmlStreamReader xml(dev.get());
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("calcPr"))
            return XmlTrue(xml.attributes().value(QLatin1String("fullCalcOnLoad")));
    }
    return false;
}

// The first sheet of the workbook: its part, name and state.
bool FindFirstSheet(Package& package, FirstSheet& first, ExcelReadError* error)
{
    QString& workbookPart = first.workbookPart;
    QHash<QString, Relationship> rootRels;
    if (!ReadRelationships(package, QString(), rootRels) && package.Broken())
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
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("workbookPr"))
                first.date1904 = XmlTrue(xml.attributes().value(QLatin1String("date1904")));
            if (xml.isStartElement() && xml.name() == QLatin1String("sheet")) {
                for (const auto& a : xml.attributes()) {
                    if (a.name() == QLatin1String("id") && !a.namespaceUri().isEmpty())
                        firstId = a.value().toString();
                }
                first.name = xml.attributes().value(QLatin1String("name")).toString();
                const QStringView state = xml.attributes().value(QLatin1String("state"));
                first.hidden = state == QLatin1String("hidden") || state == QLatin1String("veryHidden");
                break;
            }
        }
        package.Note(workbookPart, dev.get());
        if (xml.hasError() || dev->Failed() != ZipEntryDevice::Failure::None || firstId.isEmpty()) {
            Fail(error, ExcelReadError::NoSheetList, QStringLiteral("The workbook's list of sheets cannot be read."));
            return false;
        }
    }

    QHash<QString, Relationship> rels;
    if (!ReadRelationships(package, workbookPart, rels) || !rels.contains(firstId)) {
        Fail(error, ExcelReadError::NoSheetList, QStringLiteral("The workbook's list of sheets cannot be read."));
        return false;
    }
    first.uncomputed = ComputedOnLoad(package, workbookPart);
    first.sheetPart = rels.value(firstId).target;
    first.chart = rels.value(firstId).type == QLatin1String("chartsheet");
    first.sharedStringsPart.clear();
    for (const auto& r : rels) {
        if (r.type == QLatin1String("sharedStrings"))
            first.sharedStringsPart = r.target;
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

// A cell whose formula has no stored value, and how many cells of its chunk
// came before it. An array formula or a data table names in its first cell
// the cells it fills (`ref`, "D2:E9"); those other cells hold no formula of
// their own, only the value the formula gave them.
struct FormulaPlace {
    int col, row;
    size_t before;
    bool filling = false; // it fills the range below
    int firstCol = 0, firstRow = 0, lastCol = 0, lastRow = 0;
};

// The range an array formula or a data table fills, from its <f>
// attributes; false for any other formula (a shared formula's cells each
// hold an <f> of their own) and for a range that is no range.
bool FilledRange(QStringView type, QStringView ref, FormulaPlace& place)
{
    if (type != QLatin1String("array") && type != QLatin1String("dataTable"))
        return false;
    const qsizetype colon = ref.indexOf(QLatin1Char(':'));
    const QStringView first = colon < 0 ? ref : ref.left(colon);
    const QStringView last = colon < 0 ? ref : ref.mid(colon + 1);
    if (!ParseCellReference(first, place.firstCol, place.firstRow)
        || !ParseCellReference(last, place.lastCol, place.lastRow) || place.lastCol < place.firstCol
        || place.lastRow < place.firstRow)
        return false;
    place.filling = true;
    return true;
}

// What reading (a chunk of) a sheet's XML gives: its cells and the cells
// whose formulas have no value, in document order, up to the first cell
// refused, and that refusal; or damaged XML.
//
// A chunk read on its own does not know the rows before it: until its first
// numbered row, rows are counted from its start (`leadingRows` of them, with
// the first `leadingCells` cells and `leadingFormulas` formulas), and the
// checks that depend on a row's number wait until it is known.
struct SheetChunk {
    std::vector<ExcelCell> cells;
    std::vector<FormulaPlace> formulas;
    ExcelReadError::Kind refusal = ExcelReadError::None;
    QString refusalText;
    bool damaged = false;
    // More cells than the worksheet holds were read (in chunks).
    bool overflow = false;
    // The cell being read when the reading ended.
    int cellCol = 0, cellRow = 0;
    bool numbered = false; // a numbered row came
    int leadingRows = 0;
    size_t leadingCells = 0, leadingFormulas = 0;
    int lastRow = 0; // the last row read
};

// How a sheet is read: whole (the places taken so far, each cell checked as
// it comes) or as a chunk (the cells stored in all chunks together, against
// the most the worksheet holds).
struct SheetReading {
    std::vector<bool>* taken = nullptr;
    ChunkCount* stored = nullptr;
    // Set when a chunk is no longer wanted: its reading stops at a row.
    const std::atomic<bool>* unwanted = nullptr;
    // The workbook counts its dates from 1904.
    bool date1904 = false;
    // The workbook's formulas store no value they computed (FirstSheet).
    bool uncomputed = false;
};

// Marks a place taken; false when it was taken already.
bool TakePlace(std::vector<bool>& taken, const ExcelLimits& limits, int col, int row)
{
    if (taken.empty())
        taken.assign(MostCells(limits), false);
    const size_t place = size_t(row - 1) * size_t(limits.maxCols) + size_t(col - 1);
    if (taken[place])
        return false;
    taken[place] = true;
    return true;
}

// Reads the rows and cells of a sheet from `xml` to its end (or to the
// first cell refused); a number shows the decimals of its cell format
// (`formatDecimals` by the cell's style index).
void ReadSheetCells(QXmlStreamReader& xml, const SharedTexts& shared, const std::vector<ShownDecimals>& formatDecimals,
                    const ExcelLimits& limits, const SheetReading& how, SheetChunk& chunk)
{
    const auto refuse = [&](ExcelReadError::Kind kind, const QString& text) {
        chunk.refusal = kind;
        chunk.refusalText = text;
    };
    const QString damaged = DamagedSheetText();
    const qint64 maxValue = qint64(limits.maxTextLength) * 32;
    bool inSheetData = false;
    int row = 0, lastCol = 0;
    // A cell's value (<v>) as read; its room kept from cell to cell.
    QString v;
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
            if (how.unwanted && *how.unwanted)
                return;
            const auto attrs = xml.attributes();
            const QStringView r = attrs.value(QLatin1String("r"));
            bool ok = true;
            if (r.isEmpty()) {
                ++row;
            } else {
                row = r.toInt(&ok);
                if (!chunk.numbered) {
                    chunk.numbered = true;
                    chunk.leadingCells = chunk.cells.size();
                    chunk.leadingFormulas = chunk.formulas.size();
                }
            }
            if (!chunk.numbered)
                chunk.leadingRows = row;
            // A row beyond the format: known at once where the rows are
            // numbered, else once the chunk's place is known.
            if (!ok || row < 1 || ((how.taken || chunk.numbered) && row > kFormatMaxRows))
                return refuse(ExcelReadError::BadSheet, damaged);
            chunk.lastRow = row;
            lastCol = 0;
        } else if (inSheetData && name == QLatin1String("c")) {
            // The cell's place and the kind of its value, taken before the
            // reader moves on.
            enum class Kind { Number, Shared, Inline, Boolean, Date, FormulaText, Other };
            Kind kind = Kind::Other;
            int col = lastCol + 1;
            int cellRow = row;
            bool placed = false; // the cell names its place
            ShownDecimals shown;
            {
                const auto attrs = xml.attributes();
                bool styled = false;
                const int format = attrs.value(QLatin1String("s")).toInt(&styled);
                if (styled && format >= 0 && size_t(format) < formatDecimals.size())
                    shown = formatDecimals[size_t(format)];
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
                else if (type == QLatin1String("d"))
                    kind = Kind::Date;
                else if (type == QLatin1String("str"))
                    kind = Kind::FormulaText;
                if (!ref.isEmpty() && !ParseCellReference(ref, col, cellRow))
                    return refuse(ExcelReadError::BadSheet, damaged);
                placed = !ref.isEmpty();
            }
            // Where the place depends on rows before the chunk, its checks
            // wait until they are known.
            const bool known = how.taken || chunk.numbered || placed;
            if (cellRow < 1 || col > kFormatMaxCols || (known && cellRow > kFormatMaxRows))
                return refuse(ExcelReadError::BadSheet, damaged);
            if (placed && !chunk.numbered && how.stored) {
                // A numbered cell in a row counted from the chunk's start:
                // its place does not move, the rows before it do.
                chunk.overflow = true;
                return;
            }
            lastCol = col;
            chunk.cellCol = col;
            chunk.cellRow = cellRow;

            // The cell's elements: its value (<v>) or inline text (<is>),
            // once; a formula (<f>); extensions, skipped.
            v.resize(0);
            bool hasV = false, hasInline = false, hasFormula = false, twice = false, vTooLong = false;
            FormulaPlace formula{col, cellRow, 0};
            StringItem inlineItem;
            int depth = 0; // elements open inside the cell
            bool inV = false;
            while (!xml.atEnd()) {
                const QXmlStreamReader::TokenType token = xml.readNext();
                if (token == QXmlStreamReader::StartElement) {
                    if (inV) {
                        xml.raiseError(QStringLiteral("An element inside a value."));
                        break;
                    }
                    if (depth == 0 && xml.name() == QLatin1String("is")) {
                        twice = twice || hasV || hasInline;
                        hasInline = true;
                        inlineItem = ReadStringItem(xml, limits);
                        if (inlineItem.status == StringItem::TooDeep)
                            return refuse(ExcelReadError::BadSheet, TooDeepText(limits));
                        continue;
                    }
                    if (depth == 0 && xml.name() == QLatin1String("v")) {
                        twice = twice || hasV || hasInline;
                        hasV = inV = true;
                        v.resize(0);
                    }
                    if (depth == 0 && xml.name() == QLatin1String("f")) {
                        hasFormula = true;
                        const auto attrs = xml.attributes();
                        FilledRange(attrs.value(QLatin1String("t")), attrs.value(QLatin1String("ref")), formula);
                    }
                    ++depth;
                } else if (token == QXmlStreamReader::EndElement) {
                    if (depth == 0)
                        break; // the cell's end
                    --depth;
                    inV = false;
                } else if (inV && (token == QXmlStreamReader::Characters || token == QXmlStreamReader::EntityReference)) {
                    if (v.size() + xml.text().size() > maxValue)
                        vTooLong = true;
                    else
                        v += xml.text();
                }
            }
            if (xml.hasError())
                break;
            if (twice)
                return refuse(ExcelReadError::BadSheet, ValueTwiceText(col, cellRow));
            if (vTooLong)
                return refuse(ExcelReadError::BadSheet, ValueTooLongText(col, cellRow));

            ExcelCell cell;
            cell.col = col;
            cell.row = cellRow;
            bool empty = false;
            bool valid = true;
            bool tooLong = false;
            if (hasInline) {
                // An inline text, whatever the type says, unless it says a
                // shared text or a boolean, whose values it cannot be.
                valid = kind != Kind::Shared && kind != Kind::Boolean;
                cell.text = inlineItem.text;
                tooLong = inlineItem.status == StringItem::TooLong;
            } else if (kind == Kind::Number) {
                empty = !hasV || v.trimmed().isEmpty();
                if (!empty) {
                    cell.isNumber = true;
                    cell.decimals = shown.decimals;
                    cell.scientific = shown.decimals >= 0 && shown.scientific;
                    cell.date = shown.date;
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
            } else if (kind == Kind::Boolean) {
                if (hasV) {
                    valid = v.trimmed() == QLatin1String("1") || v.trimmed() == QLatin1String("0");
                    cell.text = v.trimmed() == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
                }
            } else if (kind == Kind::Date) {
                // A date in ISO form: its serial number in the workbook's
                // date system, as a date stored as a number gives it.
                empty = !hasV || v.trimmed().isEmpty();
                if (!empty) {
                    cell.isNumber = true;
                    cell.date = true;
                    valid = IsoDateSerial(v, how.date1904, cell.number);
                }
            } else {
                // "inlineStr" with a value, "str" (a formula's text), "e" (an
                // error value): their text as it stands.
                cell.text = DecodeEscapes(v);
            }
            const bool within = col <= limits.maxCols && cellRow <= limits.maxRows;
            // A formula's stored value left empty is no value (as writers
            // that do not compute leave it: "<v></v>", "<v/>"); only a
            // formula's text may be the empty text it gave. In a workbook
            // never computed no stored value is one.
            const bool valueMissing =
                how.uncomputed || !hasV || (kind != Kind::FormulaText && v.trimmed().isEmpty());
            if (hasFormula && valueMissing && !hasInline) {
                // A formula never computed: the cell stays empty, and the
                // import says so; its place is taken all the same.
                if (!known || within) {
                    if (how.taken && !TakePlace(*how.taken, limits, col, cellRow))
                        return refuse(ExcelReadError::BadSheet, CellTwiceText(col, cellRow));
                    formula.before = chunk.cells.size();
                    chunk.formulas.push_back(formula);
                }
                continue;
            }
            if (!valid)
                return refuse(ExcelReadError::BadSheet, UnreadableValueText(col, cellRow));
            if (tooLong || cell.text.size() > limits.maxTextLength)
                return refuse(ExcelReadError::TooLarge, TextTooLongText(col, cellRow, limits));
            if (empty || (!cell.isNumber && cell.text.isEmpty()))
                continue;
            if (col > limits.maxCols || (known && cellRow > limits.maxRows))
                return refuse(ExcelReadError::TooLarge, TooLargeText(col, cellRow, limits));
            if (how.taken && !TakePlace(*how.taken, limits, col, cellRow))
                return refuse(ExcelReadError::BadSheet, CellTwiceText(col, cellRow));
            if (how.stored && !how.stored->Add()) {
                chunk.overflow = true;
                return;
            }
            chunk.cells.push_back(std::move(cell));
        }
    }
    if (!chunk.numbered) {
        chunk.leadingCells = chunk.cells.size();
        chunk.leadingFormulas = chunk.formulas.size();
    }
    chunk.damaged = xml.hasError();
}

// Places a chunk read from the row after `rowsBefore`: its rows counted
// from its start get their numbers, and are checked as reading the sheet
// whole checks them. False when one breaks a bound (the sheet is then read
// whole, which says where).
bool PlaceChunk(SheetChunk& chunk, int rowsBefore, const ExcelLimits& limits)
{
    if (rowsBefore == 0)
        return true;
    // A refusal there names its cell by the row counted from the chunk.
    if (qint64(rowsBefore) + chunk.leadingRows > kFormatMaxRows
        || (!chunk.numbered && chunk.refusal != ExcelReadError::None))
        return false;
    for (size_t i = 0; i < chunk.leadingCells; ++i) {
        ExcelCell& cell = chunk.cells[i];
        cell.row += rowsBefore;
        if (cell.row > limits.maxRows)
            return false;
    }
    for (size_t i = 0; i < chunk.leadingFormulas; ++i) {
        FormulaPlace& f = chunk.formulas[i];
        f.row += rowsBefore;
        if (f.row > limits.maxRows)
            return false;
    }
    if (!chunk.numbered)
        chunk.lastRow += rowsBefore;
    return true;
}

// Notes the cells whose formulas have no stored value (`places`, within the
// limits, in the order read). An array formula or a data table among them
// leaves every cell it fills as it leaves its own: empty (the value stored
// there is none it computed; XlsxWriter stores 0) and noted, all of them in
// the order of rows. False, with the refusal in `kind` and `text`, when such
// a range fills a place another formula holds, which no spreadsheet program
// writes.
bool NoteFormulas(ExcelSheet& sheet, const std::vector<FormulaPlace>& places, const ExcelLimits& limits,
                  ExcelReadError::Kind& kind, QString& text)
{
    // A range is the formula's own where it starts at the formula's cell.
    const auto fills = [](const FormulaPlace& p) {
        return p.filling && p.firstCol == p.col && p.firstRow == p.row;
    };
    if (std::none_of(places.begin(), places.end(), fills)) {
        for (const FormulaPlace& p : places)
            NoteFormulaWithoutValue(sheet, p.col, p.row);
        return true;
    }
    const auto at = [&](int col, int row) { return size_t(row - 1) * size_t(limits.maxCols) + size_t(col - 1); };
    std::vector<bool> covered(MostCells(limits), false);
    for (const FormulaPlace& p : places)
        covered[at(p.col, p.row)] = true;
    // Each place is marked once at most: the work is bounded by the sheet.
    for (const FormulaPlace& p : places) {
        if (!fills(p))
            continue;
        const int lastCol = std::min(p.lastCol, limits.maxCols), lastRow = std::min(p.lastRow, limits.maxRows);
        for (int row = p.row; row <= lastRow; ++row) {
            for (int col = p.col; col <= lastCol; ++col) {
                if (col == p.col && row == p.row)
                    continue;
                if (covered[at(col, row)]) {
                    kind = ExcelReadError::BadSheet;
                    text = CellTwiceText(col, row);
                    return false;
                }
                covered[at(col, row)] = true;
            }
        }
    }
    sheet.cells.erase(std::remove_if(sheet.cells.begin(), sheet.cells.end(),
                                     [&](const ExcelCell& c) {
                                         return c.col <= limits.maxCols && c.row <= limits.maxRows
                                                && covered[at(c.col, c.row)];
                                     }),
                      sheet.cells.end());
    for (int row = 1; row <= limits.maxRows; ++row) {
        for (int col = 1; col <= limits.maxCols; ++col) {
            if (covered[at(col, row)])
                NoteFormulaWithoutValue(sheet, col, row);
        }
    }
    return true;
}

// Takes the cells of a chunk into the sheet in order, refusing a place that
// the sheet gives twice (a cell, or a formula without a value), and gathers
// its formulas without a value (within the limits) into `formulas`; false
// with the refusal (of a place twice, or the chunk's own) in `kind` and
// `text`.
bool TakeChunk(SheetChunk& chunk, ExcelSheet& sheet, std::vector<bool>& taken, const ExcelLimits& limits,
               std::vector<FormulaPlace>& formulas, ExcelReadError::Kind& kind, QString& text)
{
    size_t f = 0;
    const auto formulasBefore = [&](size_t cells) {
        for (; f < chunk.formulas.size() && chunk.formulas[f].before <= cells; ++f) {
            const FormulaPlace& p = chunk.formulas[f];
            if (p.col > limits.maxCols || p.row > limits.maxRows)
                continue;
            if (!TakePlace(taken, limits, p.col, p.row)) {
                kind = ExcelReadError::BadSheet;
                text = CellTwiceText(p.col, p.row);
                return false;
            }
            formulas.push_back(p);
        }
        return true;
    };
    for (size_t i = 0; i < chunk.cells.size(); ++i) {
        const ExcelCell& cell = chunk.cells[i];
        if (!formulasBefore(i))
            return false;
        if (!TakePlace(taken, limits, cell.col, cell.row)) {
            kind = ExcelReadError::BadSheet;
            text = CellTwiceText(cell.col, cell.row);
            return false;
        }
    }
    if (!formulasBefore(chunk.cells.size()))
        return false;
    if (sheet.cells.empty() && sheet.cells.capacity() < chunk.cells.size())
        sheet.cells = std::move(chunk.cells);
    else
        sheet.cells.insert(sheet.cells.end(), std::make_move_iterator(chunk.cells.begin()),
                           std::make_move_iterator(chunk.cells.end()));
    // Its room goes back as the sheet's fills: the cells are never held twice.
    ReleaseVector(chunk.cells);
    if (chunk.refusal != ExcelReadError::None) {
        kind = chunk.refusal;
        text = chunk.refusalText;
        return false;
    }
    return true;
}

// The cells of a sheet part read in chunks: true when read (taken into
// `sheet`, or refused with `kind` and `text`; the shared texts are then
// let go, their texts kept by the cells that show them), false to read the
// part whole.
bool ReadSheetInChunks(Package& package, const QString& name, const FirstSheet& first, SharedTexts& shared,
                       const std::vector<ShownDecimals>& formatDecimals, const ExcelLimits& limits, ExcelSheet& sheet,
                       ExcelReadError::Kind& kind, QString& text, WorkProgress& progress, bool& cancelled,
                       PartPrefetch* prefetch)
{
    std::vector<SheetChunk> results(MaxChunks(PartSize(package, name), limits.chunkBytes));
    std::atomic<size_t> stored{0};
    std::atomic<bool> overflow{false};
    const size_t most = MostCells(limits);
    size_t chunks = 0;
    const ChunksOutcome outcome = ReadChunksOfPart(
        package, name, limits, {QStringLiteral("sheetData"), QStringLiteral("row"), false, true}, progress,
        [&](const Chunk& chunk, QXmlStreamReader& xml) {
            // Room for a cell a <c>, made at once (no copies as it grows).
            results[chunk.index].cells.reserve(std::min(CountTags(chunk.run, chunk.namePrefix, "c"), most));
            AdviseLargePagesForRoom(results[chunk.index].cells);
            ChunkCount counted(stored, most);
            ReadSheetCells(xml, shared, formatDecimals, limits,
                           SheetReading{nullptr, &counted, chunk.unwanted, first.date1904, first.uncomputed},
                           results[chunk.index]);
            if (!counted.Flush())
                results[chunk.index].overflow = true;
            if (results[chunk.index].overflow)
                overflow = true;
        },
        chunks, overflow, prefetch);
    if (outcome == ChunksOutcome::Cancelled) {
        cancelled = true;
        return true;
    }
    if (outcome == ChunksOutcome::Whole)
        return false;
    results.resize(chunks);
    int rows = 0;
    for (SheetChunk& chunk : results) {
        if (chunk.damaged || chunk.overflow || !PlaceChunk(chunk, rows, limits))
            return false;
        rows = chunk.lastRow;
    }
    ReleaseVector(shared.strings);
    std::vector<bool> taken;
    ExcelSheet read;
    read.name = sheet.name;
    read.hidden = sheet.hidden;
    size_t cells = 0;
    for (const SheetChunk& chunk : results)
        cells += chunk.cells.size();
    read.cells.reserve(cells);
    AdviseLargePagesForRoom(read.cells);
    std::vector<FormulaPlace> formulas;
    for (SheetChunk& chunk : results) {
        if (!TakeChunk(chunk, read, taken, limits, formulas, kind, text))
            return true;
    }
    if (!NoteFormulas(read, formulas, limits, kind, text))
        return true;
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
    // Far more characters than the longest cell text takes, escaped or not;
    // elements nested as deep as a text may, with those around it.
    Package package{zip.get(), limits.maxPartBytes, qint64(limits.maxTextLength) * 32, limits.maxNesting + 16,
                    QString(), QString(), QString(), QString()};
    // A part that broke a bound is named as the reason, whatever it broke.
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
        else if (!package.tooDeepPart.isEmpty())
            Fail(error, ExcelReadError::BadSheet,
                 DamagedSheetText()
                     + QStringLiteral(" Its part %1 nests elements more than %2 levels deep.")
                           .arg(package.tooDeepPart)
                           .arg(package.maxDepth));
        else if (!package.malformedPart.isEmpty())
            Fail(error, ExcelReadError::BadSheet, DamagedSheetText());
        else
            Fail(error, kind, text);
        return false;
    };
    const auto cancelled = [&] {
        Fail(error, ExcelReadError::None, QString());
        return false;
    };

    // No part of a workbook has a document type declaration: one in any
    // part, also those never read here, is refused at its first bytes.
    {
        StageProgress check(report, 0.0, 0.02);
        if (!CheckPartStarts(package, check))
            return cancelled();
        if (package.Broken())
            return refuse(ExcelReadError::BadSheet, QString());
    }

    FirstSheet first;
    if (!FindFirstSheet(package, first, error))
        return refuse(error ? error->kind : ExcelReadError::NoSheetList, error ? error->text : QString());
    if (first.chart)
        return refuse(ExcelReadError::NoCells, ChartSheetText(first.name));
    const QString& sheetPart = first.sheetPart;
    const QString& sharedPart = first.sharedStringsPart;
    sheet.name = first.name;
    sheet.hidden = first.hidden;

    const std::vector<ShownDecimals> formatDecimals = ReadCellFormatDecimals(package, first.workbookPart, kGridMaxDecimals);
    const QString damaged = DamagedSheetText();
    // A long part is unpacked into memory and read in chunks on several
    // threads; a part that cannot be read so is read as it unpacks.
    SharedTexts shared;
    // The sheet unpacks while the shared texts are read.
    std::unique_ptr<PartPrefetch> prefetch;
    if (!sharedPart.isEmpty() && ReadsInChunks(package, sheetPart, limits)
        && ReadsInChunks(package, sharedPart, limits))
        prefetch = std::make_unique<PartPrefetch>(path, sheetPart, PartSize(package, sheetPart), package);
    if (!sharedPart.isEmpty()) {
        StageProgress read(report, 0.02, 0.25);
        switch (ReadSharedTexts(package, sharedPart, limits, shared, read)) {
        case SharedOutcome::Read: break;
        case SharedOutcome::Cancelled: return cancelled();
        case SharedOutcome::TooMany: return refuse(ExcelReadError::TooLarge, TooManyTextsText(limits));
        case SharedOutcome::TooDeep: return refuse(ExcelReadError::BadSheet, TooDeepText(limits));
        case SharedOutcome::Damaged: return refuse(ExcelReadError::BadSheet, damaged);
        }
    }
    if (!report.Report(25, 100))
        return cancelled();

    StageProgress sheetProgress(report, 0.25, 1.0);
    if (ReadsInChunks(package, sheetPart, limits)) {
        ExcelReadError::Kind kind = ExcelReadError::None;
        QString text;
        bool stopped = false;
        const bool done = ReadSheetInChunks(package, sheetPart, first, shared, formatDecimals, limits,
                                            sheet, kind, text,
                                            sheetProgress, stopped, prefetch.get());
        prefetch.reset();
        if (stopped)
            return cancelled();
        if (done && kind != ExcelReadError::None)
            return refuse(kind, text);
        if (done)
            return report.Report(1, 1) || cancelled();
    }

    auto dev = OpenPart(package, sheetPart, &sheetProgress);
    if (!dev)
        return refuse(ExcelReadError::BadSheet, damaged);
    QXmlStreamReader xml(dev.get());
    SheetChunk chunk;
    // Which places of the worksheet hold a cell already.
    std::vector<bool> taken;
    ReadSheetCells(xml, shared, formatDecimals, limits,
                   SheetReading{&taken, nullptr, nullptr, first.date1904, first.uncomputed}, chunk);
    if (dev->Cancelled())
        return cancelled();
    package.Note(sheetPart, dev.get());
    if (chunk.refusal == ExcelReadError::None && dev->Failed() == ZipEntryDevice::Failure::ValueTooLong)
        return refuse(ExcelReadError::BadSheet, ValueTooLongText(chunk.cellCol, chunk.cellRow));
    if (chunk.refusal != ExcelReadError::None)
        return refuse(chunk.refusal, chunk.refusalText);
    if (chunk.damaged || dev->Failed() != ZipEntryDevice::Failure::None)
        return refuse(ExcelReadError::BadSheet, damaged);
    sheet.cells = std::move(chunk.cells);
    {
        ExcelReadError::Kind kind = ExcelReadError::None;
        QString text;
        if (!NoteFormulas(sheet, chunk.formulas, limits, kind, text))
            return refuse(kind, text);
    }
    return report.Report(1, 1) || cancelled();
}

} // namespace vq::excel
