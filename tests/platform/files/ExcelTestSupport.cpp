/*
 * Helpers shared by the Excel reading tests: they read and write whole files, hash bytes, pack zip
 * archives, build a small two-sheet workbook package, and toggle a folder between read-only and
 * writable. Sentinel and ExpectSentinel go in pairs: a test fills its output sheet with Sentinel
 * before a read and calls ExpectSentinel after a failed one, which shows that the caller's sheet
 * stayed as it was. MakeFolderReadOnly and MakeFolderWritable pair the same way, the second
 * undoing the mode and the immutable flag the first may set.
 */
#include "platform/files/ExcelTestSupport.h"

#include <QCryptographicHash>
#include <QFile>
#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace vq::test {

uint64_t DoubleBits(double v)
{
    uint64_t b;
    // Copies the bytes instead of casting the pointer, so the bit pattern is read without breaking
    // aliasing rules; 1.5 gives 0x3ff8000000000000.
    std::memcpy(&b, &v, sizeof b);
    return b;
}

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened gives an empty array, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // A short write counts as failure: true only when every byte went out.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray Sha256Hex(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

ExcelSheet Sentinel()
{
    ExcelSheet s;
    s.name = QStringLiteral("untouched");
    s.SetText(1, 1, QStringLiteral("keep me"));
    return s;
}

void ExpectSentinel(const ExcelSheet& s)
{
    EXPECT_EQ(s.name, QStringLiteral("untouched"));
    // ASSERT stops the check here, so cells[0] is never read when the count differs.
    ASSERT_EQ(s.cells.size(), 1u);
    EXPECT_EQ(s.cells[0].text, QStringLiteral("keep me"));
}

bool WriteZip(const QString& path, const std::vector<std::pair<QString, QByteArray>>& parts, bool deflate)
{
    QFile::remove(path);
    int err = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!zip)
        return false;
    for (const auto& [name, content] : parts) {
        // With freep 0 the source neither copies nor frees the bytes, and libzip reads them at
        // zip_close, so `parts` must outlive that call.
        zip_source_t* src = zip_source_buffer(zip, content.constData(), zip_uint64_t(content.size()), 0);
        const zip_int64_t index = zip_file_add(zip, name.toUtf8().constData(), src, ZIP_FL_OVERWRITE);
        // A source the archive did not take is still the caller's to free, and the whole archive
        // is discarded so no partial file is left.
        if (index < 0) {
            zip_source_free(src);
            zip_discard(zip);
            return false;
        }
        zip_set_file_compression(zip, zip_uint64_t(index), deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
    }
    return zip_close(zip) == 0;
}

std::vector<std::pair<QString, QByteArray>> MinimalWorkbook(const QByteArray& sheetData, const QByteArray& sharedStrings)
{
    const QByteArray rels = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>
</Relationships>)";
    // The first sheet in tab order is rId7, listed after another sheet's
    // relationship, to show the order of <sheets> decides.
    const QByteArray workbook = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<sheets><sheet name="First" sheetId="2" r:id="rId7"/><sheet name="Second" sheetId="1" r:id="rId1"/></sheets>
</workbook>)";
    // Only a null sharedStrings leaves out both the relationship and the part; an empty but
    // non-null array gives an sst with no entries.
    const QByteArray sharedRel = sharedStrings.isNull() ? QByteArray() : QByteArray(
        R"(<Relationship Id="rId9" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>
)");
    const QByteArray workbookRels = QByteArray(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>
<Relationship Id="rId7" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/data.xml"/>
%1</Relationships>)").replace("%1", sharedRel);
    const QByteArray sheetHead = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)";
    const QByteArray sheetTail = "</sheetData></worksheet>";
    // The other sheet holds 99 in A1, so a reader that picks it over the first sheet in tab order
    // shows a value the test did not write.
    const QByteArray other = sheetHead + R"(<row r="1"><c r="A1"><v>99</v></c></row>)" + sheetTail;
    std::vector<std::pair<QString, QByteArray>> parts = {
        {QStringLiteral("_rels/.rels"), rels},
        {QStringLiteral("xl/workbook.xml"), workbook},
        {QStringLiteral("xl/_rels/workbook.xml.rels"), workbookRels},
        {QStringLiteral("xl/worksheets/data.xml"), sheetHead + sheetData + sheetTail},
        {QStringLiteral("xl/worksheets/sheet1.xml"), other},
    };
    if (!sharedStrings.isNull()) {
        parts.push_back({QStringLiteral("xl/sharedStrings.xml"),
                         R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)" + sharedStrings + "</sst>"});
    }
    return parts;
}

namespace {
bool SetImmutable(const QString& path, bool on)
{
    // O_DIRECTORY makes a path that is not a folder fail here.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        // Only the immutable bit changes; the folder's other flags are written back as read.
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

bool CanCreateIn(const QString& folder)
{
    QFile probe(folder + QStringLiteral("/.probe"));
    if (!probe.open(QIODevice::WriteOnly))
        return false;
    probe.close();
    probe.remove();
    return true;
}
} // namespace

bool MakeFolderReadOnly(const QString& path)
{
    ::chmod(QFile::encodeName(path).constData(), 0555);
    // For an ordinary user mode 0555 already blocks creation; the probe proves it.
    if (!CanCreateIn(path))
        return true;
    // A superuser writes whatever the mode says.
    if (SetImmutable(path, true) && !CanCreateIn(path))
        return true;
    // Neither the mode nor the flag stopped writes, so the folder is restored and the caller
    // learns it stays writable.
    MakeFolderWritable(path);
    return false;
}

void MakeFolderWritable(const QString& path)
{
    // The flag is cleared first, since chmod on an immutable folder fails.
    SetImmutable(path, false);
    ::chmod(QFile::encodeName(path).constData(), 0755);
}

} // namespace vq::test
