/*
 * Writes, into an anonymous in-memory file, a fresh version 3 compound file that holds one stream
 * and nothing else. Plan sizes the regions, Layout places them in sector order and derives each
 * sector's FAT entry, and WriteSingleStreamFile writes header, table, DIFAT, directory, mini table
 * and data in that same order, so the file offset of each write matches its planned sector.
 * FreexlInput then overwrites the patched bytes at `dataAt` plus their data position and publishes
 * a path only when every step succeeded.
 */
#include "FreexlInput.h"

#include "CompoundFileFormat.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace vq::xlsscan {

namespace {

// Little-endian, the byte order U16 and U32 read back.
void Put16(unsigned char* p, uint16_t v)
{
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

void Put32(unsigned char* p, uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        p[k] = static_cast<unsigned char>(v >> (8 * k));
}

uint64_t Sectors(uint64_t bytes, uint64_t per) { return (bytes + per - 1) / per; }

// Loops over short writes; a failing or zero-byte write gives false.
bool WriteAll(int fd, const unsigned char* p, std::size_t n)
{
    while (n > 0) {
        const ssize_t put = write(fd, p, n);
        if (put <= 0)
            return false;
        p += put;
        n -= std::size_t(put);
    }
    return true;
}

// The sectors of the file, in order: the table, the DIFAT sectors that list
// the table's sectors beyond the header's 109, the directory, the mini
// table, the mini stream, the stream's own sectors.
struct Layout {
    // Counts of sectors per region; the directory always takes exactly one sector, so it has no
    // field.
    uint64_t table = 0, difat = 0, miniTable = 0, mini = 0, own = 0;

    uint64_t DifatAt() const { return table; }
    uint64_t DirectoryAt() const { return table + difat; }
    uint64_t MiniTableAt() const { return DirectoryAt() + 1; }
    uint64_t MiniAt() const { return MiniTableAt() + miniTable; }
    uint64_t OwnAt() const { return MiniAt() + mini; }
    uint64_t Total() const { return OwnAt() + own; }

    // The table's entry for sector `s`.
    uint32_t Next(uint64_t s) const
    {
        if (s < table)
            return kTableSector;
        if (s < DirectoryAt())
            return kDifatSector;
        if (s == DirectoryAt())
            return kEndOfChain;
        // Each chain region links every sector to the next one and ends its last with kEndOfChain;
        // table entries past Total() are free.
        for (const auto& [first, count] : {std::pair{MiniTableAt(), miniTable}, std::pair{MiniAt(), mini},
                                           std::pair{OwnAt(), own}}) {
            if (s >= first && s < first + count)
                return s + 1 < first + count ? uint32_t(s + 1) : kEndOfChain;
        }
        return kFree;
    }
};

// Raises the table's sector count until its entries cover every sector, the table's own and the
// DIFAT's included. For 100 bytes: one mini table sector, one mini stream sector (two 64-byte
// pieces), and one table sector for a total of 4.
Layout Plan(std::size_t size)
{
    Layout l;
    if (size > 0 && size < kMiniCutoff) {
        l.miniTable = 1;
        l.mini = Sectors(Sectors(size, kMiniBytes) * kMiniBytes, kSectorBytes);
    } else {
        l.own = Sectors(size, kSectorBytes);
    }
    for (l.table = 1;; ++l.table) {
        // A DIFAT sector lists 127 table sectors and links to the next one, so 110 table sectors
        // need one DIFAT sector.
        l.difat = l.table > kHeaderTable ? Sectors(l.table - kHeaderTable, kTableEntries - 1) : 0;
        if (l.table * kTableEntries >= l.Total())
            return l;
    }
}

// Writes only the fields the reader checks; the name is written as ASCII in the low bytes of its
// UTF-16 units, and the length counts its NUL.
void DirectoryEntry(unsigned char* e, const std::string& name, unsigned char type, uint32_t child, uint32_t start,
                    uint32_t size)
{
    for (std::size_t i = 0; i < name.size(); ++i)
        e[2 * i] = static_cast<unsigned char>(name[i]);
    Put16(e + 0x40, uint16_t(2 * (name.size() + 1)));
    e[0x42] = type;
    e[0x43] = 1; // black
    Put32(e + 0x44, kNoEntry);
    Put32(e + 0x48, kNoEntry);
    Put32(e + 0x4C, child);
    Put32(e + 0x74, start);
    Put32(e + 0x78, size);
}

} // namespace

bool WriteSingleStreamFile(int fd, const std::string& name, const std::vector<unsigned char>& data,
                           uint64_t& dataAt)
{
    const std::size_t size = data.size();
    // 31 characters plus their NUL fill the 64-byte name field, and the size must fit the entry's
    // 32-bit length field.
    if (name.empty() || name.size() > 31 || uint64_t(size) > 0xFFFFFFFFu)
        return false;
    const Layout l = Plan(size);
    const bool inMini = l.miniTable > 0;

    unsigned char header[kSectorBytes] = {};
    std::memcpy(header, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    // Minor and major version, byte order mark, and the 512-byte and 64-byte sector shifts that
    // the reader requires.
    Put16(header + 0x18, 0x3E);
    Put16(header + 0x1A, 3);
    Put16(header + 0x1C, 0xFFFE);
    Put16(header + 0x1E, 9);
    Put16(header + 0x20, 6);
    Put32(header + 0x2C, uint32_t(l.table));
    Put32(header + 0x30, uint32_t(l.DirectoryAt()));
    Put32(header + 0x38, uint32_t(kMiniCutoff));
    Put32(header + 0x3C, inMini ? uint32_t(l.MiniTableAt()) : kEndOfChain);
    Put32(header + 0x40, uint32_t(l.miniTable));
    Put32(header + 0x44, l.difat ? uint32_t(l.DifatAt()) : kEndOfChain);
    Put32(header + 0x48, uint32_t(l.difat));
    for (std::size_t i = 0; i < kHeaderTable; ++i)
        Put32(header + 0x4C + 4 * i, i < l.table ? uint32_t(i) : kFree);
    if (!WriteAll(fd, header, kSectorBytes))
        return false;

    unsigned char sector[kSectorBytes];
    for (uint64_t t = 0; t < l.table; ++t) {
        for (std::size_t k = 0; k < kTableEntries; ++k)
            Put32(sector + 4 * k, l.Next(t * kTableEntries + k));
        if (!WriteAll(fd, sector, kSectorBytes))
            return false;
    }
    for (uint64_t d = 0; d < l.difat; ++d) {
        for (std::size_t k = 0; k + 1 < kTableEntries; ++k) {
            const uint64_t t = kHeaderTable + d * (kTableEntries - 1) + k;
            Put32(sector + 4 * k, t < l.table ? uint32_t(t) : kFree);
        }
        Put32(sector + 4 * (kTableEntries - 1), d + 1 < l.difat ? uint32_t(l.DifatAt() + d + 1) : kEndOfChain);
        if (!WriteAll(fd, sector, kSectorBytes))
            return false;
    }

    const uint32_t miniBytes = inMini ? uint32_t(Sectors(size, kMiniBytes) * kMiniBytes) : 0;
    std::memset(sector, 0, kSectorBytes);
    // The root's only child is entry 1; a mini stream is the root's stream, which starts at
    // MiniAt().
    DirectoryEntry(sector, "Root Entry", 5, 1, inMini ? uint32_t(l.MiniAt()) : kEndOfChain, miniBytes);
    // An empty stream has no chain; a stream in the mini stream starts at mini sector 0.
    DirectoryEntry(sector + kEntryBytes, name, 2, kNoEntry, inMini ? 0 : size ? uint32_t(l.OwnAt()) : kEndOfChain,
                   uint32_t(size));
    // The unused entries keep a zero type and name, and their links are marked as absent.
    for (std::size_t e = 2; e < kSectorBytes / kEntryBytes; ++e) {
        Put32(sector + kEntryBytes * e + 0x44, kNoEntry);
        Put32(sector + kEntryBytes * e + 0x48, kNoEntry);
        Put32(sector + kEntryBytes * e + 0x4C, kNoEntry);
    }
    if (!WriteAll(fd, sector, kSectorBytes))
        return false;

    if (inMini) {
        const std::size_t count = miniBytes / kMiniBytes;
        for (std::size_t k = 0; k < kTableEntries; ++k)
            Put32(sector + 4 * k, k < count ? (k + 1 < count ? uint32_t(k + 1) : kEndOfChain) : kFree);
        if (!WriteAll(fd, sector, kSectorBytes))
            return false;
    }
    // For 5,000 bytes: MiniAt() and OwnAt() are both sector 2, so the data starts at offset 3 ×
    // 512 = 1,536, after the header.
    dataAt = (l.MiniAt() + 1) * kSectorBytes; // the mini stream and the stream's own sectors start alike
    if (!WriteAll(fd, data.data(), size))
        return false;
    std::memset(sector, 0, kSectorBytes);
    // Pads to a whole sector; 100 bytes are followed by 412 zero bytes.
    const std::size_t pad = (kSectorBytes - size % kSectorBytes) % kSectorBytes;
    return WriteAll(fd, sector, pad);
}

FreexlInput::FreexlInput(const WorkbookStream& stream,
                         const std::vector<std::pair<std::size_t, unsigned char>>& patches)
{
    // Only reached through /proc/self/fd, which lets freexl open the in-memory file by name.
    fd_ = memfd_create("vorqel-xls", MFD_CLOEXEC);
    uint64_t dataAt = 0;
    if (fd_ < 0 || !WriteSingleStreamFile(fd_, stream.name, stream.data, dataAt))
        return;
    // A patch outside the data, or a failed write, returns before path_ is set, so Path() stays
    // empty.
    for (const auto& [pos, byte] : patches) {
        if (pos >= stream.data.size() || pwrite(fd_, &byte, 1, off_t(dataAt + pos)) != 1)
            return;
    }
    path_ = "/proc/self/fd/" + std::to_string(fd_);
}

FreexlInput::~FreexlInput()
{
    if (fd_ >= 0)
        close(fd_);
}

} // namespace vq::xlsscan
