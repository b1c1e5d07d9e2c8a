#include "platform/files/ExcelXlsxPackage.h"

#include "platform/basic/LargePages.h"
#include "platform/runtime/Progress.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstring>

namespace vq::excel {

namespace {

// What is unpacked at a time, and how often progress is reported.
constexpr qint64 kUnpackBlock = qint64(64) << 10;
constexpr qint64 kReportEvery = qint64(1) << 20;

ZipEntryDevice::Failure FailureOf(XmlPartFilter::Stop stop)
{
    switch (stop) {
    case XmlPartFilter::Stop::Doctype: return ZipEntryDevice::Failure::Doctype;
    case XmlPartFilter::Stop::TooDeep: return ZipEntryDevice::Failure::TooDeep;
    case XmlPartFilter::Stop::ValueTooLong: return ZipEntryDevice::Failure::ValueTooLong;
    case XmlPartFilter::Stop::Malformed: return ZipEntryDevice::Failure::Malformed;
    case XmlPartFilter::Stop::None: break;
    }
    return ZipEntryDevice::Failure::Malformed;
}

} // namespace

ZipEntryDevice::ZipEntryDevice(zip_file_t* file, qint64 maxBytes, qint64 maxRun, int maxDepth, qint64 declared,
                               WorkProgress* progress, bool filtered)
    : file_(file), left_(declared >= 0 ? std::min(maxBytes, declared) : maxBytes), declared_(declared),
      saysLess_(declared >= 0 && declared < maxBytes), progress_(progress), filter_(maxRun, maxDepth),
      filtered_(filtered)
{
    open(QIODevice::ReadOnly);
}

ZipEntryDevice::~ZipEntryDevice()
{
    close();
    if (file_)
        zip_fclose(file_);
}

// Unpacks the next block through the filter into `kept_`; false when
// nothing more will come (the end, or a failure).
bool ZipEntryDevice::Unpack()
{
    if (ended_ || failure_ != Failure::None)
        return false;
    char block[kUnpackBlock];
    // One byte more than is left tells a part that is too large.
    const zip_int64_t n = zip_fread(file_, block, zip_uint64_t(std::min(kUnpackBlock, left_ + 1)));
    if (n < 0) {
        failure_ = Failure::Damaged; // bad compressed data, a wrong checksum
        return false;
    }
    if (n > left_) {
        failure_ = saysLess_ ? Failure::Damaged : Failure::TooLarge;
        return false;
    }
    left_ -= n;
    unpacked_ += n;
    if (!Report())
        return false;
    if (n == 0) {
        ended_ = true;
        if (!filter_.Finish(kept_))
            failure_ = FailureOf(filter_.Stopped());
        return at_ < kept_.size();
    }
    if (!filter_.Take(block, n, kept_))
        failure_ = FailureOf(filter_.Stopped());
    return true;
}

// Reports progress every mebibyte; false once cancelled.
bool ZipEntryDevice::Report()
{
    if (progress_ && unpacked_ - reported_ >= kReportEvery) {
        reported_ = unpacked_;
        if (!progress_->Report(unpacked_, std::max(declared_, unpacked_ + 1))) {
            failure_ = Failure::Cancelled;
            return false;
        }
    }
    return true;
}

qint64 ZipEntryDevice::ReadRaw(char* data, qint64 maxSize)
{
    if (failure_ != Failure::None)
        return -1;
    const zip_int64_t n = zip_fread(file_, data, zip_uint64_t(std::min(maxSize, left_ + 1)));
    if (n < 0 || n > left_) {
        failure_ = n < 0 || saysLess_ ? Failure::Damaged : Failure::TooLarge;
        return -1;
    }
    left_ -= n;
    unpacked_ += n;
    return Report() ? n : -1;
}

qint64 ZipEntryDevice::readData(char* data, qint64 maxSize)
{
    if (maxSize <= 0)
        return 0;
    if (!filtered_)
        return ReadRaw(data, maxSize);
    while (at_ >= kept_.size()) {
        if (at_ > 0) {
            kept_.clear();
            at_ = 0;
        }
        if (!Unpack() && at_ >= kept_.size())
            return failure_ == Failure::None ? 0 : -1;
    }
    const qint64 n = std::min<qint64>(maxSize, kept_.size() - at_);
    std::memcpy(data, kept_.constData() + at_, size_t(n));
    at_ += qsizetype(n);
    return n;
}

bool Package::Note(const QString& name, const ZipEntryDevice* dev)
{
    if (!dev)
        return false;
    QString* part = nullptr;
    switch (dev->Failed()) {
    case ZipEntryDevice::Failure::Doctype: part = &dtdPart; break;
    case ZipEntryDevice::Failure::TooLarge: part = &tooLargePart; break;
    case ZipEntryDevice::Failure::TooDeep: part = &tooDeepPart; break;
    case ZipEntryDevice::Failure::Malformed: part = &malformedPart; break;
    default: return false;
    }
    if (part->isEmpty())
        *part = name;
    return true;
}

void Package::NoteTooLarge(const QString& name)
{
    if (tooLargePart.isEmpty())
        tooLargePart = name;
}

bool Package::Broken() const
{
    return !dtdPart.isEmpty() || !tooLargePart.isEmpty() || !tooDeepPart.isEmpty() || !malformedPart.isEmpty();
}

std::unique_ptr<ZipEntryDevice> OpenPart(Package& package, const QString& name, WorkProgress* progress,
                                         bool filtered)
{
    const QByteArray n = name.toUtf8();
    const zip_int64_t index = zip_name_locate(package.zip, n.constData(), ZIP_FL_NOCASE | ZIP_FL_ENC_GUESS);
    if (index < 0)
        return nullptr;
    zip_stat_t st;
    zip_stat_init(&st);
    const bool sized = zip_stat_index(package.zip, zip_uint64_t(index), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE);
    if (sized && st.size > zip_uint64_t(package.maxPartBytes)) {
        package.NoteTooLarge(name);
        return nullptr;
    }
    zip_file_t* f = zip_fopen_index(package.zip, zip_uint64_t(index), 0);
    if (!f)
        return nullptr;
    return std::make_unique<ZipEntryDevice>(f, package.maxPartBytes, package.maxTextRun, package.maxDepth,
                                            sized ? qint64(st.size) : -1, progress, filtered);
}

bool PartExists(const Package& package, const QString& name)
{
    const QByteArray n = name.toUtf8();
    return zip_name_locate(package.zip, n.constData(), ZIP_FL_NOCASE | ZIP_FL_ENC_GUESS) >= 0;
}

qint64 PartSize(const Package& package, const QString& name)
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(package.zip, name.toUtf8().constData(), ZIP_FL_NOCASE | ZIP_FL_ENC_GUESS, &st) == 0
        && (st.valid & ZIP_STAT_SIZE))
        return qint64(st.size);
    return -1;
}

bool CheckPartStarts(Package& package, WorkProgress& progress)
{
    const zip_int64_t count = zip_get_num_entries(package.zip, 0);
    char block[4096];
    for (zip_int64_t i = 0; i < count; ++i) {
        if (!progress.Report(i, count))
            return false;
        const char* name = zip_get_name(package.zip, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        zip_file_t* f = name ? zip_fopen_index(package.zip, zip_uint64_t(i), 0) : nullptr;
        if (!f)
            continue;
        ZipEntryDevice dev(f, package.maxPartBytes, package.maxTextRun, package.maxDepth, -1, nullptr);
        while (!dev.InContent() && !dev.NotXml() && dev.read(block, sizeof block) > 0) {
        }
        if (dev.Failed() == ZipEntryDevice::Failure::Doctype)
            package.Note(QString::fromUtf8(name), &dev);
    }
    return true;
}

PartPrefetch::PartPrefetch(const QString& path, const QString& part, qint64 declared, const Package& bounds)
{
    if (declared <= 0 || declared > bounds.maxPartBytes)
        return;
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    zip_file_t* file = zip ? zip_fopen(zip, part.toUtf8().constData(), ZIP_FL_NOCASE | ZIP_FL_ENC_GUESS) : nullptr;
    capacity_ = declared + 1;
    room_.reset(file ? new (std::nothrow) char[size_t(capacity_)] : nullptr);
    if (!room_) {
        if (file)
            zip_fclose(file);
        if (zip)
            zip_discard(zip);
        return;
    }
    AdviseLargePages(room_.get(), size_t(capacity_));
    thread_ = std::thread([this, zip, file, max = bounds.maxPartBytes] { Unpack(zip, file, max); });
}

PartPrefetch::~PartPrefetch()
{
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
}

void PartPrefetch::Unpack(zip_t* zip, zip_file_t* file, qint64 maxBytes)
{
    {
        // The bytes as they unpack, within what the part says.
        ZipEntryDevice dev(file, maxBytes, 1, 0, capacity_ - 1, nullptr, false);
        qint64 filled = 0;
        bool bomChecked = false;
        State state = State::Running;
        while (state == State::Running && !stop_) {
            const qint64 n = dev.read(room_.get() + filled, std::min<qint64>(qint64(1) << 20, capacity_ - filled));
            if (n <= 0) {
                state = n == 0 ? State::Ended : State::Failed;
            } else {
                filled += n;
                if (!bomChecked && filled >= 3) {
                    bomChecked = true;
                    if (std::memcmp(room_.get(), "\xEF\xBB\xBF", 3) == 0) {
                        std::memmove(room_.get(), room_.get() + 3, size_t(filled - 3));
                        filled -= 3;
                    }
                }
                if (filled == capacity_)
                    state = State::Ended; // it says too little: the reading finds out
            }
            {
                // Published once a mark at the start is passed over.
                const std::lock_guard<std::mutex> lock(mutex_);
                filled_ = bomChecked || state != State::Running ? filled : 0;
                state_ = state;
            }
            more_.notify_all();
        }
        if (stop_) {
            const std::lock_guard<std::mutex> lock(mutex_);
            state_ = State::Failed;
        }
        more_.notify_all();
    }
    zip_discard(zip);
}

qint64 PartPrefetch::Wait(qint64 have)
{
    std::unique_lock<std::mutex> lock(mutex_);
    more_.wait(lock, [&] { return filled_ > have || state_ != State::Running; });
    if (filled_ > have)
        return filled_ - have;
    return state_ == State::Ended ? 0 : -1;
}

bool ReadsInChunks(const Package& package, const QString& name, const ExcelLimits& limits)
{
    const qint64 size = PartSize(package, name);
    return limits.chunkBytes > 0 && size > limits.chunkBytes && size <= limits.maxPartBytes;
}

ChunksOutcome ReadChunksOfPart(Package& package, const QString& name, const ExcelLimits& limits,
                               const ChunkShape& shape, WorkProgress& progress,
                               const std::function<void(const Chunk&, QXmlStreamReader&)>& read, size_t& chunks,
                               const std::atomic<bool>& stop, PartPrefetch* prefetch)
{
    // The bytes as they unpack: each chunk is checked with the filter on its
    // own thread, and a part the filter would change is read whole through
    // it.
    auto dev = prefetch && prefetch->Started() ? nullptr : OpenPart(package, name, nullptr, false);
    if (!dev && !(prefetch && prefetch->Started()))
        return ChunksOutcome::Whole;
    const auto plain = [&](std::string_view run, int depth) {
        XmlPartFilter filter(package.maxTextRun, std::max(1, package.maxDepth - depth));
        QByteArray out;
        qint64 kept = 0;
        constexpr size_t kBlock = size_t(1) << 20;
        for (size_t at = 0; at < run.size(); at += kBlock) {
            out.resize(0); // its room kept for the next block
            if (!filter.Take(run.data() + at, qint64(std::min(kBlock, run.size() - at)), out))
                return false;
            kept += out.size();
        }
        out.resize(0);
        return filter.Finish(out) && kept + out.size() == qint64(run.size());
    };
    const auto unpack = [&](char* data, qint64 most) {
        if (stop)
            return qint64(-1);
        if (!dev) {
            const qint64 n = prefetch->Wait(data - prefetch->Room());
            return n < 0 ? n : std::min(n, most);
        }
        const qint64 n = dev->read(data, most);
        return n < 0 || dev->Failed() != ZipEntryDevice::Failure::None ? qint64(-1) : n;
    };
    const ChunksOutcome outcome = ReadPartInChunks(PartSize(package, name), limits.chunkBytes, shape, unpack,
                                                   progress, read, chunks, plain, dev ? nullptr : prefetch->Room());
    return stop && outcome != ChunksOutcome::Cancelled ? ChunksOutcome::Whole : outcome;
}

namespace {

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

} // namespace

bool ReadRelationships(Package& package, const QString& sourcePart, QHash<QString, Relationship>& out)
{
    const QString relsPart = sourcePart.isEmpty() ? QStringLiteral("_rels/.rels") : RelsPartOf(sourcePart);
    auto dev = OpenPart(package, relsPart);
    if (!dev)
        return !PartExists(package, relsPart);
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
    package.Note(relsPart, dev.get());
    return !xml.hasError() && dev->Failed() == ZipEntryDevice::Failure::None;
}

} // namespace vq::excel
