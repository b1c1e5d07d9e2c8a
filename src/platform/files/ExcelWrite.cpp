#include "platform/files/ExcelWrite.h"

#include "platform/basic/PipedText.h"
#include "platform/files/DeflatePiece.h"
#include "platform/files/SheetCellsText.h"
#include "platform/files/ReplacingFile.h"
#include "platform/files/TemporaryFolder.h"
#include "platform/runtime/Progress.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <locale.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <xlsxwriter.h>
#include <zip.h>

namespace vq {

ExcelSheetCells::ExcelSheetCells(const ExcelSheet& sheet) : sheet_(sheet)
{
    sheet_.Sort();
}

bool ExcelSheetCells::Next(ExcelCell& cell)
{
    if (next_ >= sheet_.cells.size())
        return false;
    cell = sheet_.cells[next_++];
    return true;
}

double ExcelSheetCells::Reached() const
{
    return sheet_.cells.empty() ? 1.0 : double(next_) / double(sheet_.cells.size());
}

namespace {

constexpr int kSheetMaxCols = 16384;
constexpr int kSheetMaxRows = 1048576;
constexpr int kMaxTextLength = 32767;
const char* const kSheetPart = "xl/worksheets/sheet1.xml";

void SetError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

QString CellName(int col, int row) { return ColumnLetters(col) + QString::number(row); }

// Runs the writing library in the C locale: it prints numbers with the C
// library, which would otherwise take the user's decimal comma.
class CLocaleScope {
public:
    CLocaleScope() : c_(newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0)))
    {
        if (c_)
            previous_ = uselocale(c_);
    }
    ~CLocaleScope()
    {
        if (c_) {
            uselocale(previous_);
            freelocale(c_);
        }
    }

private:
    locale_t c_;
    locale_t previous_ = static_cast<locale_t>(0);
};

// A cell's look (decimals, scientific form, bold) as a number below
// kLooks; 0 for the default look.
constexpr int kLooks = (kExcelMostDecimals + 2) * 4;
int LookOf(const ExcelCell& c)
{
    const int decimals = c.isNumber ? std::min(c.decimals, kExcelMostDecimals) : -1;
    const bool scientific = decimals >= 0 && c.scientific;
    return ((std::max(decimals, -1) + 1) * 2 + int(scientific)) * 2 + int(c.bold);
}

// The index of each look's format among the workbook's cell formats, as the
// survey of the cells left them: what the packing of the cells reads once
// the workbook that made the formats is gone. It holds no workbook.
class FormatIndices {
public:
    FormatIndices() { index_.fill(-1), index_[0] = 0; }
    // The index of a cell's format; 0 for the default look. A look the
    // survey did not meet is a fault of the program.
    int Of(const ExcelCell& c) const
    {
        const int index = index_[size_t(LookOf(c))];
        if (index < 0)
            throw std::logic_error("a cell's look was not met by the survey of the cells");
        return index;
    }

private:
    friend class CellFormats;
    std::array<int, kLooks> index_;
};

// The cell formats of a workbook, one per look, made by the library in the
// order the cells first need them.
class CellFormats {
public:
    explicit CellFormats(lxw_workbook* wb) : wb_(wb) {}
    // Makes the format of a cell's look, unless there is one.
    void Need(const ExcelCell& c)
    {
        const int look = LookOf(c);
        int& index = indices_.index_[size_t(look)];
        if (index >= 0)
            return;
        const int decimals = look / 4 - 1;
        const bool scientific = (look / 2) % 2 != 0;
        lxw_format* f = workbook_add_format(wb_);
        if (decimals >= 0) {
            QByteArray code = decimals == 0 ? QByteArray("0") : "0." + QByteArray(decimals, '0');
            if (scientific)
                code += "E+00";
            format_set_num_format(f, code.constData());
        }
        if (c.bold)
            format_set_bold(f);
        index = lxw_format_get_xf_index(f);
    }
    const FormatIndices& Indices() const { return indices_; }

private:
    lxw_workbook* wb_;
    FormatIndices indices_;
};

// The place and the formats of the cells, and what the format cannot hold:
// a first pass, before anything is written.
struct Survey {
    int firstRow = 0, lastRow = 0, firstCol = 0, lastCol = 0;
};

// False with the reason, or with the empty reason when the user cancelled.
bool SurveyCells(ExcelCellSource& cells, CellFormats& formats, Survey& survey, QString* error,
                 WorkProgress& progress)
{
    const auto cancel = [&] {
        SetError(error, QString());
        return false;
    };
    cells.Rewind();
    ExcelCell c;
    qint64 count = 0;
    while (cells.Next(c)) {
        if (c.col < 1 || c.row < 1 || c.col > kSheetMaxCols || c.row > kSheetMaxRows) {
            SetError(error, QStringLiteral("A cell at column %1, row %2 lies outside an Excel sheet.").arg(c.col).arg(c.row));
            return false;
        }
        if (c.isNumber && !std::isfinite(c.number)) {
            SetError(error, QStringLiteral("Cell %1 holds no finite number.").arg(CellName(c.col, c.row)));
            return false;
        }
        if (!c.isNumber && c.text.size() > kMaxTextLength) {
            SetError(error, QStringLiteral("Cell %1 holds a text longer than the %2 characters an Excel cell takes.")
                                .arg(CellName(c.col, c.row))
                                .arg(kMaxTextLength));
            return false;
        }
        if (!IsWrittenCell(c))
            continue;
        formats.Need(c);
        if (survey.firstRow == 0) {
            survey.firstRow = c.row;
            survey.firstCol = c.col;
        }
        survey.lastRow = std::max(survey.lastRow, c.row);
        survey.firstCol = std::min(survey.firstCol, c.col);
        survey.lastCol = std::max(survey.lastCol, c.col);
        if (++count % 65536 == 0 && !progress.Report(qint64(cells.Reached() * 1000), 1000))
            return cancel();
    }
    return progress.Report(1000, 1000) || cancel();
}

// Runs a libzip callback: an exception must not cross the C library, so it
// is kept in `failure` (to be thrown again when libzip has returned) and
// libzip hears of a failure of its own.
template <class Serve>
zip_int64_t GuardedCallback(std::exception_ptr& failure, zip_error_t& error, Serve serve)
{
    try {
        return serve();
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
        zip_error_set(&error, ZIP_ER_INTERNAL, 0);
        return -1;
    }
}

// The package libzip rewrites: read from the library's workbook (held in
// memory: it has no cells), written into the file that replaces the
// target, whose every write is checked.
class PackageFile {
public:
    PackageFile(std::string original, ReplacingFile& out) : original_(std::move(original)), out_(out) {}

    std::exception_ptr Failure() const { return failure_; }
    static zip_int64_t Callback(void* self, void* data, zip_uint64_t length, zip_source_cmd_t command)
    {
        auto* file = static_cast<PackageFile*>(self);
        return GuardedCallback(file->failure_, file->error_, [&] { return file->Serve(data, length, command); });
    }

private:
    zip_int64_t Serve(void* data, zip_uint64_t length, zip_source_cmd_t command)
    {
        switch (command) {
        case ZIP_SOURCE_OPEN:
            readAt_ = 0;
            return 0;
        case ZIP_SOURCE_READ: {
            const zip_uint64_t n = std::min<zip_uint64_t>(length, original_.size() - readAt_);
            std::memcpy(data, original_.data() + readAt_, size_t(n));
            readAt_ += n;
            return zip_int64_t(n);
        }
        case ZIP_SOURCE_SEEK: {
            const zip_int64_t at = zip_source_seek_compute_offset(readAt_, original_.size(), data, length, &error_);
            if (at < 0)
                return -1;
            readAt_ = zip_uint64_t(at);
            return 0;
        }
        case ZIP_SOURCE_TELL:
            return zip_int64_t(readAt_);
        case ZIP_SOURCE_STAT: {
            auto* st = static_cast<zip_stat_t*>(data);
            zip_stat_init(st);
            st->size = original_.size();
            st->valid |= ZIP_STAT_SIZE;
            return sizeof(*st);
        }
        case ZIP_SOURCE_BEGIN_WRITE:
            writeAt_ = 0;
            return 0;
        case ZIP_SOURCE_WRITE:
            if (!out_.WriteAt(qint64(writeAt_), static_cast<const char*>(data), qint64(length))) {
                zip_error_set(&error_, ZIP_ER_WRITE, 0);
                return -1;
            }
            writeAt_ += length;
            return zip_int64_t(length);
        case ZIP_SOURCE_SEEK_WRITE: {
            const zip_int64_t at =
                zip_source_seek_compute_offset(writeAt_, zip_uint64_t(out_.Size()), data, length, &error_);
            if (at < 0)
                return -1;
            writeAt_ = zip_uint64_t(at);
            return 0;
        }
        case ZIP_SOURCE_TELL_WRITE:
            return zip_int64_t(writeAt_);
        // The file is put in place, or dropped, by its owner.
        case ZIP_SOURCE_COMMIT_WRITE:
        case ZIP_SOURCE_ROLLBACK_WRITE:
        case ZIP_SOURCE_REMOVE:
        case ZIP_SOURCE_CLOSE:
        case ZIP_SOURCE_FREE:
            return 0;
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&error_, data, length);
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(
                ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR,
                ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_SUPPORTS, ZIP_SOURCE_BEGIN_WRITE,
                ZIP_SOURCE_COMMIT_WRITE, ZIP_SOURCE_ROLLBACK_WRITE, ZIP_SOURCE_WRITE, ZIP_SOURCE_SEEK_WRITE,
                ZIP_SOURCE_TELL_WRITE, ZIP_SOURCE_REMOVE, -1);
        default:
            zip_error_set(&error_, ZIP_ER_OPNOTSUPP, 0);
            return -1;
        }
    }

    std::string original_;
    ReplacingFile& out_;
    zip_uint64_t readAt_ = 0;
    zip_uint64_t writeAt_ = 0;
    zip_error_t error_{};
    std::exception_ptr failure_;
};

// The fastest compression: the text of a sheet of numbers packs to a tenth
// at any level, and the higher ones take two to three times as long.
constexpr int kSheetCompression = 1;
// Pieces of the sheet's cells (of 256 KB packed) made or compressed ahead of
// libzip: room for every compressing thread to have one.
constexpr size_t kPiecesAhead = 16;

// The sheet's text compressed, as libzip asks for it: the cells packed ahead
// on one thread, the pieces' texts written and compressed on the others
// while libzip writes what came before.
class SheetText {
public:
    SheetText(ExcelCellSource& cells, const FormatIndices& formats, std::string head, std::string tail, int lastCol,
              WorkProgress& progress)
        : cells_(cells), formats_(formats), writer_(std::move(head), std::move(tail), lastCol), progress_(progress)
    {
    }

    bool Cancelled() const { return cancelled_; }
    // What the cells or the text threw, to be thrown again once libzip has
    // returned.
    std::exception_ptr Failure() const { return failure_; }
    // libzip's source callback.
    static zip_int64_t Callback(void* self, void* data, zip_uint64_t length, zip_source_cmd_t command)
    {
        auto* text = static_cast<SheetText*>(self);
        return GuardedCallback(text->failure_, text->error_, [&] { return text->Serve(data, length, command); });
    }

private:
    // A piece as Next gives it: the text's piece compressed, then its CRC-32
    // and length.
    static constexpr size_t kTrailer = sizeof(uint32_t) + sizeof(uint64_t);

    // Turns a piece of packed cells into its text compressed (on any thread).
    void Compress(std::string& piece, bool last) const
    {
        thread_local std::string text;
        writer_.Write(piece, last, text);
        DeflatePiece(text, last, kSheetCompression, piece);
        const uint32_t crc = Crc32(text);
        const uint64_t size = text.size();
        piece.append(reinterpret_cast<const char*>(&crc), sizeof crc);
        piece.append(reinterpret_cast<const char*>(&size), sizeof size);
    }

    // Takes the CRC and length off the end of a piece and counts them in.
    void CountPiece()
    {
        if (buffer_.size() < kTrailer)
            throw std::logic_error("a compressed piece of the sheet without its CRC");
        const char* end = buffer_.data() + buffer_.size() - kTrailer;
        uint32_t crc;
        uint64_t size;
        std::memcpy(&crc, end, sizeof crc);
        std::memcpy(&size, end + sizeof crc, sizeof size);
        buffer_.resize(buffer_.size() - kTrailer);
        crc_ = CombineCrc32(crc_, crc, size);
        size_ += size;
    }

    zip_int64_t Serve(void* data, zip_uint64_t length, zip_source_cmd_t command)
    {
        switch (command) {
        case ZIP_SOURCE_OPEN:
            piped_.reset();
            cells_.Rewind();
            packer_ = std::make_unique<CellPacker>(cells_, [this](const ExcelCell& c) { return formats_.Of(c); });
            crc_ = 0;
            size_ = 0;
            read_ = false;
            // The cells are packed on one thread; the pieces' texts are
            // written and compressed side by side on the others.
            piped_ = std::make_unique<PipedText>(
                [packer = packer_.get()](std::string& piece, double& reached) { return packer->Fill(piece, reached); },
                [this](std::string& piece, bool last) { Compress(piece, last); }, kPiecesAhead);
            buffer_.clear();
            at_ = 0;
            return 0;
        case ZIP_SOURCE_READ: {
            double reached = 0;
            while (at_ == buffer_.size() && piped_ && !read_) {
                if (!piped_->Next(buffer_, reached)) {
                    read_ = true;
                    break;
                }
                CountPiece();
                at_ = 0;
                if (!progress_.Report(qint64(reached * 1000), 1000)) {
                    cancelled_ = true;
                    piped_.reset();
                    zip_error_set(&error_, ZIP_ER_CANCELLED, 0);
                    return -1;
                }
            }
            const size_t n = std::min<size_t>(length, buffer_.size() - at_);
            std::memcpy(data, buffer_.data() + at_, n);
            at_ += n;
            return zip_int64_t(n);
        }
        case ZIP_SOURCE_CLOSE:
            piped_.reset();
            return 0;
        case ZIP_SOURCE_STAT: {
            // Compressed already: libzip stores the bytes as they come. The
            // text's CRC and length are known once it has been read whole.
            auto* st = static_cast<zip_stat_t*>(data);
            zip_stat_init(st);
            st->comp_method = ZIP_CM_DEFLATE;
            st->valid |= ZIP_STAT_COMP_METHOD;
            if (read_) {
                st->crc = crc_;
                st->size = size_;
                st->valid |= ZIP_STAT_CRC | ZIP_STAT_SIZE;
            }
            return sizeof(*st);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&error_, data, length);
        case ZIP_SOURCE_FREE:
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                  ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            zip_error_set(&error_, ZIP_ER_OPNOTSUPP, 0);
            return -1;
        }
    }

    ExcelCellSource& cells_;
    const FormatIndices formats_;
    const PackedCellsWriter writer_;
    WorkProgress& progress_;
    std::string buffer_; // compressed
    size_t at_ = 0;
    // The CRC-32 and length of the text read so far; whether it has been
    // read whole.
    uint32_t crc_ = 0;
    zip_uint64_t size_ = 0;
    bool read_ = false;
    bool cancelled_ = false;
    zip_error_t error_{};
    std::exception_ptr failure_;
    std::unique_ptr<CellPacker> packer_;
    // Last: stops the making before what it reads goes.
    std::unique_ptr<PipedText> piped_;
};

// The reference of the sheet's used area: "B2", or "A1:SF10000".
std::string Dimension(const Survey& s)
{
    if (s.firstRow == 0)
        return "A1";
    const std::string first = CellName(s.firstCol, s.firstRow).toStdString();
    if (s.firstRow == s.lastRow && s.firstCol == s.lastCol)
        return first;
    return first + ":" + CellName(s.lastCol, s.lastRow).toStdString();
}

// Puts the cells into the sheet the library wrote (without cells) into the
// package `package`, and writes the package into `out`. False with the
// reason in `error`: the system's words when `out` could not be written,
// the empty reason when the user cancelled. What a callback threw is thrown
// again here.
bool WriteSheetData(std::string package, ReplacingFile& out, const QString& path, ExcelCellSource& cells,
                    const FormatIndices& formats, const Survey& survey, QString* error, WorkProgress& progress)
{
    const QString failed = QStringLiteral("The cells could not be written.");
    PackageFile file(std::move(package), out);
    zip_error_t openError;
    zip_error_init(&openError);
    zip_source_t* packageSource = zip_source_function_create(&PackageFile::Callback, &file, &openError);
    zip_t* zip = packageSource ? zip_open_from_source(packageSource, 0, &openError) : nullptr;
    zip_error_fini(&openError);
    if (!zip) {
        if (packageSource)
            zip_source_free(packageSource);
        if (file.Failure())
            std::rethrow_exception(file.Failure());
        SetError(error, failed);
        return false;
    }
    const zip_int64_t index = zip_name_locate(zip, kSheetPart, 0);
    zip_stat_t st;
    zip_stat_init(&st);
    std::string sheet;
    bool ok = index >= 0 && zip_stat_index(zip, zip_uint64_t(index), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE)
              && st.size < (1u << 20);
    if (ok) {
        sheet.resize(size_t(st.size));
        zip_file_t* f = zip_fopen_index(zip, zip_uint64_t(index), 0);
        ok = f && zip_fread(f, sheet.data(), st.size) == zip_int64_t(st.size);
        if (f)
            zip_fclose(f);
    }
    const std::string empty = "<sheetData/>";
    const size_t at = ok ? sheet.find(empty) : std::string::npos;
    if (at == std::string::npos) {
        zip_discard(zip);
        SetError(error, failed);
        return false;
    }
    std::string head = sheet.substr(0, at);
    const std::string dimension = "<dimension ref=\"A1\"/>";
    if (const size_t d = head.find(dimension); d != std::string::npos)
        head.replace(d, dimension.size(), "<dimension ref=\"" + Dimension(survey) + "\"/>");
    SheetText text(cells, formats, std::move(head), sheet.substr(at + empty.size()), survey.lastCol, progress);
    zip_source_t* source = zip_source_function(zip, &SheetText::Callback, &text);
    // In place of the library's sheet (a replaced entry would keep the
    // library's slowest compression).
    zip_int64_t added = -1;
    ok = source && zip_delete(zip, zip_uint64_t(index)) == 0
         && (added = zip_file_add(zip, kSheetPart, source, 0)) >= 0;
    if (source && !ok)
        zip_source_free(source);
    // Deflated, as the source's bytes already are.
    if (ok)
        ok = zip_set_file_compression(zip, zip_uint64_t(added), ZIP_CM_DEFLATE, kSheetCompression) == 0;
    if (!ok) {
        zip_discard(zip);
        SetError(error, failed);
        return false;
    }
    if (zip_close(zip) != 0) {
        QString why;
        if (text.Cancelled())
            why.clear();
        else if (!out.Reason().isEmpty())
            why = QStringLiteral("The file %1 cannot be written: %2").arg(QDir::toNativeSeparators(path), out.Reason());
        else
            why = failed + QLatin1Char(' ') + QString::fromUtf8(zip_strerror(zip));
        zip_discard(zip);
        // A fault of the program stays one, whatever libzip made of it.
        if (text.Failure())
            std::rethrow_exception(text.Failure());
        if (file.Failure())
            std::rethrow_exception(file.Failure());
        SetError(error, why);
        return false;
    }
    return true;
}

// The bytes of the file at `path`, at most `most` of them; false when it
// cannot be read whole.
bool ReadWhole(const QString& path, qint64 most, std::string& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > most)
        return false;
    bytes.resize(size_t(file.size()));
    return file.read(bytes.data(), file.size()) == file.size() && file.read(1).isEmpty();
}

} // namespace

bool WriteExcelCells(const QString& path, ExcelCellSource& cells, const QString& sheetName, QString* error,
                     WorkProgress* progress)
{
    NoProgress none;
    WorkProgress& report = progress ? *progress : none;
    const QFileInfo target(path);
    if (target.exists() && (target.isDir() || !target.isWritable())) {
        // Why, as a save of a project says it.
        SetError(error, QStringLiteral("The file %1 cannot be overwritten: %2.")
                            .arg(QDir::toNativeSeparators(path), target.isDir() ? QStringLiteral("it is a folder")
                                                                                 : QStringLiteral("it is read-only")));
        return false;
    }
    // The workbook goes into a file that takes the target's place only
    // when all of it is on the disk.
    // A failure names the folder only where no file could be made in it;
    // a target that cannot be replaced (another hard link, links that
    // loop, a named pipe) is named itself.
    ReplacingFile out(path);
    // Another program's lock on the workbook is waited for under the
    // export's progress, whose Cancel ends the wait.
    out.SetProgress(progress);
    if (!out.Open()) {
        SetError(error, out.TargetNotWritable()
                            ? QStringLiteral("The file %1 cannot be overwritten.").arg(QDir::toNativeSeparators(path))
                        : out.FolderFailed()
                            ? QStringLiteral("The folder %1 cannot be written: %2")
                                  .arg(QDir::toNativeSeparators(out.Folder()), out.Reason())
                            : QStringLiteral("The file %1 cannot be written: %2")
                                  .arg(QDir::toNativeSeparators(path), out.Reason()));
        return false;
    }
    // The library writes only to a named file: its workbook without cells
    // (a few kilobytes) goes to the system's temporary folder, beside the
    // library's own temporary files, and is read back from there. It is
    // made here, new and readable by the user only, under a name of the
    // program's temporary files, so that one left by a program killed
    // meanwhile is removed by a later export (which looks at no other
    // names there).
    // A temporary folder that is missing is named with the system's
    // reason; no other folder takes its place.
    int folderError = 0;
    const QString temporaryFolder = SystemTemporaryFolder(&folderError);
    const QString skeletonName = QStringLiteral("workbook.xlsx");
    const auto temporaryFailed = [&](int cause) {
        SetError(error, QStringLiteral("The workbook cannot be written in the temporary folder %1: %2")
                            .arg(QDir::toNativeSeparators(temporaryFolder), qt_error_string(cause)));
        return false;
    };
    if (folderError != 0)
        return temporaryFailed(folderError);
    RemoveStaleTemporaries(temporaryFolder, skeletonName);
    QString libraryName;
    for (int attempt = 0; attempt < 100 && libraryName.isEmpty(); ++attempt) {
        const QString name = TemporaryFileName(temporaryFolder + QLatin1Char('/') + skeletonName);
        const int fd = ::open(QFile::encodeName(name).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            libraryName = name;
        } else if (errno != EEXIST) {
            return temporaryFailed(errno);
        }
    }
    if (libraryName.isEmpty())
        return temporaryFailed(EEXIST);
    struct RemovedAtEnd {
        QString path;
        ~RemovedAtEnd() { QFile::remove(path); }
    } libraryFile{libraryName};
    const QByteArray libraryFolder = QFile::encodeName(temporaryFolder);
    {
        CLocaleScope cLocale;
        // The library writes the workbook without cells; the cells go into
        // its sheet afterwards. Not in its mode of constant memory, which
        // leaves the temporary file of a sheet without cells open.
        lxw_workbook_options options{};
        options.constant_memory = LXW_FALSE;
        options.tmpdir = const_cast<char*>(libraryFolder.constData());
        lxw_workbook* wb = workbook_new_opt(QFile::encodeName(libraryName).constData(), &options);
        if (!wb) {
            SetError(error, QStringLiteral("The workbook cannot be created."));
            return false;
        }
        const QByteArray name = sheetName.toUtf8();
        if (!workbook_add_worksheet(wb, name.constData())) {
            SetError(error, QStringLiteral("\"%1\" is not a valid sheet name.").arg(sheetName));
            workbook_close(wb); // frees it; its file goes with `libraryFile`
            return false;
        }
        // The formats are the workbook's, made while the cells are surveyed;
        // the cells are packed after it is gone, with their indices alone.
        FormatIndices formats;
        Survey survey;
        bool surveyOk = false;
        {
            CellFormats made(wb);
            // Everything the format cannot hold is refused before anything
            // is written.
            StageProgress surveyed(report, 0.0, 0.15);
            surveyOk = SurveyCells(cells, made, survey, error, surveyed);
            formats = made.Indices();
        }
        if (!surveyOk) {
            workbook_close(wb);
            return false;
        }
        // The library says only that its file or its packing failed; the
        // system's reason is what errno holds then.
        errno = 0;
        const lxw_error err = workbook_close(wb);
        const bool ofAFile = err == LXW_ERROR_CREATING_XLSX_FILE || err == LXW_ERROR_CREATING_TMPFILE ||
                             err == LXW_ERROR_READING_TMPFILE || err == LXW_ERROR_ZIP_FILE_OPERATION ||
                             err == LXW_ERROR_ZIP_FILE_ADD || err == LXW_ERROR_ZIP_CLOSE;
        const int cause = ofAFile ? errno : 0;
        // Every file the library writes lies in the temporary folder.
        if (err != LXW_NO_ERROR && cause != 0)
            return temporaryFailed(cause);
        if (err != LXW_NO_ERROR) {
            SetError(error,
                     QStringLiteral("The workbook cannot be written: %1").arg(QString::fromUtf8(lxw_strerror(err))));
            return false;
        }
        std::string package;
        if (!ReadWhole(libraryName, qint64(64) << 20, package)) {
            SetError(error, QStringLiteral("The workbook cannot be written: %1 cannot be read back.")
                                .arg(QDir::toNativeSeparators(libraryName)));
            return false;
        }
        StageProgress written(report, 0.15, 1.0);
        if (!WriteSheetData(std::move(package), out, path, cells, formats, survey, error, written))
            return false;
    }
    if (!out.Commit()) {
        SetError(error, out.Cancelled() ? QString()
                                        : QStringLiteral("The file %1 cannot be written: %2")
                                              .arg(QDir::toNativeSeparators(path), out.Reason()));
        return false;
    }
    return true;
}

bool WriteExcelSheet(const QString& path, const ExcelSheet& sheet, const QString& sheetName, QString* error)
{
    ExcelSheetCells cells(sheet);
    return WriteExcelCells(path, cells, sheetName, error);
}

} // namespace vq
