#include "platform/files/ExcelXlsxTexts.h"

#include "platform/basic/LargePages.h"
#include "platform/basic/MemoryRelease.h"
#include "platform/files/ExcelReaders.h"
#include "platform/files/ExcelTextEscapes.h"
#include "platform/files/ExcelXmlChunks.h"
#include "platform/runtime/Progress.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <atomic>

namespace vq::excel {

size_t MostCells(const ExcelLimits& limits) { return size_t(limits.maxCols) * size_t(limits.maxRows); }

QString TooDeepText(const ExcelLimits& limits)
{
    return DamagedSheetText()
           + QStringLiteral(" A text in it is nested more than %1 levels deep.").arg(limits.maxNesting);
}

QString TooManyTextsText(const ExcelLimits& limits)
{
    return QStringLiteral("The workbook holds more than %1 shared texts, more than a sheet of %2 columns and %3 rows "
                          "can show. Nothing was imported.")
        .arg(MostCells(limits))
        .arg(limits.maxCols)
        .arg(limits.maxRows);
}

QString DecodeEscapes(const QString& s)
{
    if (!s.contains(QLatin1String("_x")))
        return s;
    QString out;
    out.reserve(s.size());
    int i = 0;
    while (i < s.size()) {
        const int code = EscapeCodeAt(s, i);
        if (code >= 0) {
            out += QChar(char16_t(code));
            i += 7;
            continue;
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

namespace {

// The shared texts; a text longer than a cell holds is kept as its index,
// refused only when a cell uses it. False when the part is damaged, a text
// nests too deep, or there are more texts than the worksheet has cells.
// Without `keep`, the texts are read and counted, not kept (to say in order
// what is wrong with a part known to hold too many).
bool ReadSharedStrings(Package& package, const QString& part, const ExcelLimits& limits, SharedTexts& shared,
                       SharedOutcome& outcome, WorkProgress& progress, bool keep = true)
{
    auto dev = OpenPart(package, part, &progress);
    if (!dev)
        return false;
    const size_t most = MostCells(limits);
    // Room for as many texts as may come, made at once: no copies as they
    // come (what is not used is never touched).
    if (keep) {
        shared.strings.reserve(most);
        AdviseLargePagesForRoom(shared.strings);
    }
    size_t count = 0;
    QXmlStreamReader xml(dev.get());
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si")) {
            if (count++ >= most) {
                outcome = SharedOutcome::TooMany;
                return false;
            }
            StringItem item = ReadStringItem(xml, limits);
            if (item.status == StringItem::TooDeep) {
                outcome = SharedOutcome::TooDeep;
                return false;
            }
            if (!keep)
                continue;
            if (item.status == StringItem::TooLong)
                shared.tooLong.push_back(shared.strings.size());
            shared.strings.push_back(std::move(item.text));
        }
    }
    if (dev->Cancelled()) {
        outcome = SharedOutcome::Cancelled;
        return false;
    }
    package.Note(part, dev.get());
    return !xml.hasError() && dev->Failed() == ZipEntryDevice::Failure::None;
}

// The shared texts of a part read in chunks: true when read (or refused for
// a text nested too deep), false to read the part whole.
bool ReadSharedStringsInChunks(Package& package, const QString& name, const ExcelLimits& limits,
                               SharedTexts& shared, SharedOutcome& outcome, WorkProgress& progress)
{
    struct Result {
        std::vector<QString> strings;
        std::vector<size_t> tooLong;
        bool tooDeep = false;
        bool damaged = false;
    };
    std::vector<Result> results(MaxChunks(PartSize(package, name), limits.chunkBytes));
    const size_t most = MostCells(limits);
    std::atomic<size_t> count{0};
    std::atomic<bool> tooMany{false};
    size_t chunks = 0;
    const ChunksOutcome read = ReadChunksOfPart(
        package, name, limits, {QStringLiteral("sst"), QStringLiteral("si"), false, false}, progress,
        [&](const Chunk& chunk, QXmlStreamReader& xml) {
            Result& r = results[chunk.index];
            r.strings.reserve(std::min(CountTags(chunk.run, chunk.namePrefix, "si"), most));
            AdviseLargePagesForRoom(r.strings);
            ChunkCount counted(count, most);
            while (!xml.atEnd() && !r.tooDeep && !tooMany && !*chunk.unwanted) {
                xml.readNext();
                if (xml.isStartElement() && xml.name() == QLatin1String("si")) {
                    if (!counted.Add()) {
                        tooMany = true; // read whole, to say it in order
                        break;
                    }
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
            if (!counted.Flush())
                tooMany = true;
            r.damaged = !r.tooDeep && xml.hasError();
        },
        chunks, tooMany);
    if (read == ChunksOutcome::Cancelled) {
        outcome = SharedOutcome::Cancelled;
        return true;
    }
    if (tooMany)
        outcome = SharedOutcome::TooMany; // read whole, to say in order what is wrong
    if (read == ChunksOutcome::Whole || tooMany)
        return false;
    // In order: the first damage makes the whole part decide, the first text
    // nested too deep ends the reading.
    size_t total = 0;
    for (size_t i = 0; i < chunks; ++i)
        total += results[i].strings.size();
    shared.strings.reserve(total);
    AdviseLargePagesForRoom(shared.strings);
    for (size_t i = 0; i < chunks; ++i) {
        Result& r = results[i];
        if (r.damaged)
            return false;
        const size_t offset = shared.strings.size();
        for (const size_t k : r.tooLong)
            shared.tooLong.push_back(offset + k);
        shared.strings.insert(shared.strings.end(), std::make_move_iterator(r.strings.begin()),
                              std::make_move_iterator(r.strings.end()));
        ReleaseVector(r.strings);
        if (r.tooDeep) {
            outcome = SharedOutcome::TooDeep;
            return true;
        }
    }
    return true;
}

} // namespace

SharedOutcome ReadSharedTexts(Package& package, const QString& part, const ExcelLimits& limits, SharedTexts& shared,
                              WorkProgress& progress)
{
    SharedOutcome outcome = SharedOutcome::Read;
    bool done = ReadsInChunks(package, part, limits)
                && ReadSharedStringsInChunks(package, part, limits, shared, outcome, progress);
    if (!done) {
        // Read whole; a part whose chunks held too many texts is only
        // counted, to find what comes first.
        const bool tooMany = outcome == SharedOutcome::TooMany;
        shared = SharedTexts();
        outcome = SharedOutcome::Read;
        done = ReadSharedStrings(package, part, limits, shared, outcome, progress, !tooMany);
        if (done && tooMany)
            done = ReadSharedStrings(package, part, limits, shared, outcome, progress);
    }
    return !done && outcome == SharedOutcome::Read ? SharedOutcome::Damaged : outcome;
}

} // namespace vq::excel
