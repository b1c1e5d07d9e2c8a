#include "CompoundFile.h"

#include "BiffText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace vq::xlsscan {

namespace {

using Status = WorkbookStream::Status;

constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFree = 0xFFFFFFFF;
constexpr std::size_t kEntryBytes = 128;
constexpr std::size_t kMiniBytes = 64;
constexpr uint32_t kMiniCutoff = 4096;

// What each sector of the file is taken for: a sector may serve one chain
// only.
enum class Owner : unsigned char { None, Table, Directory, MiniStream, MiniTable, Workbook };

class File {
public:
    explicit File(const char* path) : fd_(open(path, O_RDONLY | O_CLOEXEC)) {}
    ~File()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    bool Open() const { return fd_ >= 0; }
    uint64_t Size() const
    {
        struct stat st;
        return fd_ >= 0 && fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) ? uint64_t(st.st_size) : 0;
    }
    bool Read(uint64_t at, std::size_t n, unsigned char* out) const
    {
        while (n > 0) {
            const ssize_t got = pread(fd_, out, n, off_t(at));
            if (got <= 0)
                return false;
            at += uint64_t(got);
            out += got;
            n -= std::size_t(got);
        }
        return true;
    }

private:
    int fd_;
};

class Container {
public:
    explicit Container(const char* path) : file_(path) {}

    WorkbookStream Read(uint64_t maxBytes)
    {
        WorkbookStream out;
        out.status = ReadInto(out, maxBytes);
        if (out.status != Status::Read) {
            out.data.clear();
            out.sectors.clear();
        }
        return out;
    }

private:
    Status ReadInto(WorkbookStream& out, uint64_t maxBytes)
    {
        unsigned char header[512];
        const uint64_t fileSize = file_.Size();
        if (!file_.Open() || fileSize < sizeof header || !file_.Read(0, sizeof header, header)
            || std::memcmp(header, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) != 0)
            return Status::NoContainer;
        const uint16_t shift = U16(header + 0x1E);
        if (U16(header + 0x1C) != 0xFFFE || (shift != 9 && shift != 12) || U16(header + 0x20) != 6
            || U32(header + 0x38) != kMiniCutoff)
            return Status::Damaged;
        sectorBytes_ = std::size_t(1) << shift;
        v4_ = shift == 12;
        if (fileSize / sectorBytes_ < 2)
            return Status::Damaged;
        sectorCount_ = fileSize / sectorBytes_ - 1; // the header takes the first sector's room
        if (sectorCount_ > 0xFFFFFFF0u)
            return Status::Damaged;
        owners_.assign(std::size_t(sectorCount_), Owner::None);
        if (!ReadTable(header))
            return Status::Damaged;

        // The directory, whole: freexl looks for the workbook in its first
        // sector only.
        std::vector<uint32_t> dirSectors;
        if (!Chain(U32(header + 0x30), Owner::Directory, dirSectors) || dirSectors.empty())
            return Status::Damaged;
        std::vector<unsigned char> directory(dirSectors.size() * sectorBytes_);
        for (std::size_t i = 0; i < dirSectors.size(); ++i) {
            if (!ReadSector(dirSectors[i], directory.data() + i * sectorBytes_))
                return Status::Damaged;
        }
        const std::size_t entries = directory.size() / kEntryBytes;
        std::size_t workbook = entries;
        int roots = 0;
        for (std::size_t i = 0; i < entries && workbook == entries; ++i) {
            const unsigned char* e = directory.data() + i * kEntryBytes;
            if (NameIs(e, "Root Entry"))
                ++roots;
            if (NameIs(e, "Workbook") || NameIs(e, "Book"))
                workbook = i;
        }
        if (workbook == entries)
            return Status::NoWorkbook;
        const unsigned char* root = directory.data();
        const unsigned char* entry = directory.data() + workbook * kEntryBytes;
        if (entry[0x42] != 2 || roots != 1 || !NameIs(root, "Root Entry") || root[0x42] != 5)
            return Status::Damaged;
        if (workbook >= sectorBytes_ / kEntryBytes)
            return Status::Unreadable;
        uint64_t size = 0;
        if (!EntrySize(entry, size))
            return Status::Damaged;
        if (size > maxBytes)
            return Status::TooLarge;
        const uint32_t start = U32(entry + 0x74);
        if (size == 0)
            return Status::Read;
        // Shorter streams live in the mini stream, where there is one (freexl
        // looks for a stream of the cut-off's length there too, though it
        // lives in sectors of its own).
        if (U32(header + 0x40) > 0 && size == kMiniCutoff)
            return Status::Unreadable;
        if (U32(header + 0x40) > 0 && size < kMiniCutoff)
            return ReadMini(header, root, start, size, out);

        std::vector<uint32_t> chain;
        const uint64_t needed = (size + sectorBytes_ - 1) / sectorBytes_;
        if (!Chain(start, Owner::Workbook, chain) || chain.size() < needed)
            return Status::Damaged;
        out.sectorBytes = sectorBytes_;
        out.data.resize(std::size_t(size));
        out.sectors.reserve(std::size_t(needed));
        for (uint64_t i = 0; i < needed; ++i) {
            const std::size_t at = std::size_t(i) * sectorBytes_;
            const std::size_t n = std::min<std::size_t>(sectorBytes_, std::size_t(size) - at);
            out.sectors.push_back(Offset(chain[std::size_t(i)]));
            if (!file_.Read(out.sectors.back(), n, out.data.data() + at))
                return Status::Damaged;
        }
        return Status::Read;
    }

    // The FAT: its sectors listed in the header and the DIFAT chain after it.
    bool ReadTable(const unsigned char* header)
    {
        const uint32_t count = U32(header + 0x2C);
        if (count == 0 || count > sectorCount_)
            return false;
        std::vector<uint32_t> tableSectors;
        // The header lists the first 109; the places it does not use are free.
        for (std::size_t i = 0; i < 109; ++i) {
            const uint32_t s = U32(header + 0x4C + 4 * i);
            if (i < count) {
                if (!Take(s, Owner::Table))
                    return false;
                tableSectors.push_back(s);
            } else if (s != kFree) {
                return false;
            }
        }
        uint32_t next = U32(header + 0x44);
        uint32_t difatLeft = U32(header + 0x48);
        std::vector<unsigned char> sector(sectorBytes_);
        const std::size_t perSector = sectorBytes_ / 4 - 1;
        while (tableSectors.size() < count) {
            if (difatLeft == 0 || !Take(next, Owner::Table) || !ReadSector(next, sector.data()))
                return false;
            --difatLeft;
            for (std::size_t i = 0; i < perSector && tableSectors.size() < count; ++i) {
                const uint32_t s = U32(sector.data() + 4 * i);
                if (!Take(s, Owner::Table))
                    return false;
                tableSectors.push_back(s);
            }
            next = U32(sector.data() + 4 * perSector);
        }
        if (difatLeft != 0)
            return false;
        fat_.resize(std::size_t(count) * (sectorBytes_ / 4));
        for (std::size_t i = 0; i < tableSectors.size(); ++i) {
            if (!ReadSector(tableSectors[i], sector.data()))
                return false;
            for (std::size_t k = 0; k < sectorBytes_ / 4; ++k)
                fat_[i * (sectorBytes_ / 4) + k] = U32(sector.data() + 4 * k);
        }
        return true;
    }

    // Follows a chain of the FAT from `start` to its end, each sector taken
    // for `owner`; false when it runs into a sector taken already (itself
    // included: a circle) or out of the file or the table.
    bool Chain(uint32_t start, Owner owner, std::vector<uint32_t>& out)
    {
        out.clear();
        for (uint32_t s = start; s != kEndOfChain; s = fat_[s]) {
            if (s >= fat_.size() || !Take(s, owner))
                return false;
            out.push_back(s);
        }
        return true;
    }

    bool Take(uint32_t s, Owner owner)
    {
        if (s >= sectorCount_ || owners_[s] != Owner::None)
            return false;
        owners_[s] = owner;
        return true;
    }

    // The workbook in the mini stream: the root's stream in 64-byte pieces
    // whose chains the mini FAT gives.
    Status ReadMini(const unsigned char* header, const unsigned char* root, uint32_t start, uint64_t size,
                    WorkbookStream& out)
    {
        uint64_t rootSize = 0;
        if (!EntrySize(root, rootSize) || rootSize < size)
            return Status::Damaged;
        std::vector<uint32_t> rootChain;
        const uint64_t rootSectors = (rootSize + sectorBytes_ - 1) / sectorBytes_;
        if (!Chain(U32(root + 0x74), Owner::MiniStream, rootChain) || rootChain.size() != rootSectors)
            return Status::Damaged;
        std::vector<uint32_t> tableChain;
        const uint32_t tableCount = U32(header + 0x40);
        if (!Chain(U32(header + 0x3C), Owner::MiniTable, tableChain) || tableChain.size() != tableCount)
            return Status::Damaged;
        std::vector<uint32_t> miniFat(tableChain.size() * (sectorBytes_ / 4));
        std::vector<unsigned char> sector(sectorBytes_);
        for (std::size_t i = 0; i < tableChain.size(); ++i) {
            if (!ReadSector(tableChain[i], sector.data()))
                return Status::Damaged;
            for (std::size_t k = 0; k < sectorBytes_ / 4; ++k)
                miniFat[i * (sectorBytes_ / 4) + k] = U32(sector.data() + 4 * k);
        }
        // The workbook's chain of mini sectors, each inside the root's stream
        // and taken once.
        const uint64_t miniCount = rootSize / kMiniBytes;
        const uint64_t needed = (size + kMiniBytes - 1) / kMiniBytes;
        std::vector<bool> taken(std::size_t(miniCount), false);
        std::vector<uint32_t> chain;
        for (uint32_t m = start; m != kEndOfChain; m = miniFat[m]) {
            if (m >= miniCount || m >= miniFat.size() || taken[m])
                return Status::Damaged;
            taken[m] = true;
            chain.push_back(m);
        }
        if (chain.size() < needed)
            return Status::Damaged;
        for (uint64_t i = 0; i < needed; ++i) {
            if (chain[std::size_t(i)] != i)
                return Status::Unreadable; // freexl reads the mini stream from its start, in order
        }
        out.sectorBytes = kMiniBytes;
        out.data.resize(std::size_t(size));
        for (uint64_t i = 0; i < needed; ++i) {
            const uint64_t inRoot = i * kMiniBytes;
            const uint64_t at = Offset(rootChain[std::size_t(inRoot / sectorBytes_)]) + inRoot % sectorBytes_;
            const std::size_t n = std::min<std::size_t>(kMiniBytes, std::size_t(size - inRoot));
            out.sectors.push_back(at);
            if (!file_.Read(at, n, out.data.data() + std::size_t(inRoot)))
                return Status::Damaged;
        }
        return Status::Read;
    }

    // A stream's length; false for one beyond what a version 3 file can say.
    bool EntrySize(const unsigned char* entry, uint64_t& size) const
    {
        const uint32_t high = U32(entry + 0x7C);
        if (high != 0 && !v4_)
            return false;
        size = (uint64_t(high) << 32) | U32(entry + 0x78);
        return true;
    }

    // Whether an entry is named `name`, as freexl compares: the characters
    // its name length gives, up to the first NUL.
    static bool NameIs(const unsigned char* entry, const char* name)
    {
        const uint16_t bytes = U16(entry + 0x40);
        if (bytes % 2 != 0 || bytes > 64)
            return false;
        std::size_t i = 0;
        for (; i < bytes / 2u; ++i) {
            const uint16_t unit = U16(entry + 2 * i);
            if (unit == 0)
                break;
            if (name[i] == '\0' || unit != uint16_t(static_cast<unsigned char>(name[i])))
                return false;
        }
        return name[i] == '\0';
    }

    uint64_t Offset(uint32_t sector) const { return (uint64_t(sector) + 1) * sectorBytes_; }
    bool ReadSector(uint32_t s, unsigned char* out) const
    {
        return s < sectorCount_ && file_.Read(Offset(s), sectorBytes_, out);
    }

    File file_;
    std::size_t sectorBytes_ = 512;
    bool v4_ = false;
    uint64_t sectorCount_ = 0;
    std::vector<uint32_t> fat_;
    std::vector<Owner> owners_;
};

} // namespace

WorkbookStream ReadWorkbookStream(const char* path, uint64_t maxBytes) { return Container(path).Read(maxBytes); }

} // namespace vq::xlsscan
