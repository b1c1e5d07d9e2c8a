#include "CompoundFile.h"

#include "BiffText.h"
#include "CompoundFileFormat.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace vq::xlsscan {

namespace {

using Status = WorkbookStream::Status;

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
            out.name.clear();
        }
        return out;
    }

private:
    Status ReadInto(WorkbookStream& out, uint64_t maxBytes)
    {
        unsigned char header[kSectorBytes];
        const uint64_t fileSize = file_.Size();
        fileSize_ = fileSize;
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

        // The directory, whole.
        std::vector<uint32_t> dirSectors;
        if (!Chain(U32(header + 0x30), Owner::Directory, dirSectors) || dirSectors.empty())
            return Status::Damaged;
        std::vector<unsigned char> directory(dirSectors.size() * sectorBytes_);
        for (std::size_t i = 0; i < dirSectors.size(); ++i) {
            if (!ReadSector(dirSectors[i], directory.data() + i * sectorBytes_))
                return Status::Damaged;
        }
        const std::size_t entries = directory.size() / kEntryBytes;
        // Only a stream of the root storage itself is the workbook's: one of
        // the same name inside an embedded object's storage is that object's.
        std::vector<bool> ofRoot;
        if (!RootStreams(directory, ofRoot))
            return Status::Damaged;
        std::size_t workbook = entries;
        int roots = 0;
        bool encrypted = false;
        for (std::size_t i = 0; i < entries && workbook == entries; ++i) {
            const unsigned char* e = directory.data() + i * kEntryBytes;
            // A name the entry's length cannot hold is a field changed: no
            // other reader would take the entry for what its characters say.
            const Name name = NameOf(e);
            if (name == Name::Broken)
                return Status::Damaged;
            if (name == Name::Root)
                ++roots;
            if ((name == Name::Workbook || name == Name::Book) && ofRoot[i]) {
                workbook = i;
                out.name = name == Name::Workbook ? "Workbook" : "Book";
            }
            encrypted = encrypted || name == Name::EncryptedPackage;
        }
        if (workbook == entries)
            return encrypted ? Status::Encrypted : Status::NoWorkbook;
        const unsigned char* root = directory.data();
        const unsigned char* entry = directory.data() + workbook * kEntryBytes;
        if (entry[0x42] != 2 || roots != 1 || NameOf(root) != Name::Root || root[0x42] != 5)
            return Status::Damaged;
        const uint64_t size = EntrySize(entry);
        // No stream is longer than the file's sectors hold.
        if (size > fileSize)
            return Status::Damaged;
        if (size > maxBytes)
            return Status::TooLarge;
        const uint32_t start = U32(entry + 0x74);
        if (size == 0)
            return Status::Read;
        // Shorter streams live in the mini stream, where there is one.
        if (U32(header + 0x40) > 0 && size < kMiniCutoff)
            return ReadMini(header, root, start, size, out);

        std::vector<uint32_t> chain;
        const uint64_t needed = (size + sectorBytes_ - 1) / sectorBytes_;
        if (!Chain(start, Owner::Workbook, chain) || chain.size() < needed)
            return Status::Damaged;
        out.data.resize(std::size_t(size));
        for (uint64_t i = 0; i < needed; ++i) {
            const std::size_t at = std::size_t(i) * sectorBytes_;
            const std::size_t n = std::min<std::size_t>(sectorBytes_, std::size_t(size) - at);
            if (!file_.Read(Offset(chain[std::size_t(i)]), n, out.data.data() + at))
                return Status::Damaged;
        }
        return Status::Read;
    }

    // Which entries of the directory the root storage holds itself: the
    // tree of siblings under the root's (the first entry's) child, each
    // entry's left and right sibling, walked without recursion. False when
    // a link leads outside the directory or back to an entry of the tree.
    static bool RootStreams(const std::vector<unsigned char>& directory, std::vector<bool>& ofRoot)
    {
        const std::size_t entries = directory.size() / kEntryBytes;
        ofRoot.assign(entries, false);
        std::vector<uint32_t> toVisit{U32(directory.data() + 0x4C)};
        while (!toVisit.empty()) {
            const uint32_t i = toVisit.back();
            toVisit.pop_back();
            if (i == kNoEntry)
                continue;
            if (i == 0 || i >= entries || ofRoot[i])
                return false;
            ofRoot[i] = true;
            const unsigned char* e = directory.data() + std::size_t(i) * kEntryBytes;
            toVisit.push_back(U32(e + 0x44));
            toVisit.push_back(U32(e + 0x48));
        }
        return true;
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
        const uint64_t rootSize = EntrySize(root);
        if (rootSize < size || rootSize > fileSize_)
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
        out.data.resize(std::size_t(size));
        for (uint64_t i = 0; i < needed; ++i) {
            const uint64_t inRoot = uint64_t(chain[std::size_t(i)]) * kMiniBytes;
            const uint64_t at = Offset(rootChain[std::size_t(inRoot / sectorBytes_)]) + inRoot % sectorBytes_;
            const std::size_t n = std::min<std::size_t>(kMiniBytes, std::size_t(size - i * kMiniBytes));
            if (!file_.Read(at, n, out.data.data() + std::size_t(i * kMiniBytes)))
                return Status::Damaged;
        }
        return Status::Read;
    }

    // A stream's length. A version 3 file's streams are shorter than
    // 2 GiB: its writers may leave the upper 32 bits with anything in them,
    // and they are not read.
    uint64_t EntrySize(const unsigned char* entry) const
    {
        const uint64_t low = U32(entry + 0x78);
        return v4_ ? (uint64_t(U32(entry + 0x7C)) << 32) | low : low;
    }

    // The names the reading looks for.
    enum class Name { Other, Broken, Root, Workbook, Book, EncryptedPackage };

    // An entry's name: its characters up to the first NUL. Broken when the
    // entry is in use and its name length is odd or beyond the 64 bytes of
    // the field, or when the name is one looked for and its length other
    // than its characters and their NUL take.
    static Name NameOf(const unsigned char* entry)
    {
        std::string text;
        std::size_t units = 0;
        for (; units < 32; ++units) {
            const uint16_t unit = U16(entry + 2 * units);
            if (unit == 0)
                break;
            text += unit < 0x80 ? char(unit) : '?';
        }
        const uint16_t bytes = U16(entry + 0x40);
        const bool inUse = entry[0x42] != 0;
        if (inUse && (units == 32 || bytes % 2 != 0 || bytes > 64))
            return Name::Broken;
        const Name name = text == "Root Entry"         ? Name::Root
                          : text == "Workbook"         ? Name::Workbook
                          : text == "Book"             ? Name::Book
                          : text == "EncryptedPackage" ? Name::EncryptedPackage
                                                       : Name::Other;
        if (name != Name::Other && inUse && bytes != 2 * (units + 1))
            return Name::Broken;
        return name;
    }

    uint64_t Offset(uint32_t sector) const { return (uint64_t(sector) + 1) * sectorBytes_; }
    bool ReadSector(uint32_t s, unsigned char* out) const
    {
        return s < sectorCount_ && file_.Read(Offset(s), sectorBytes_, out);
    }

    File file_;
    std::size_t sectorBytes_ = kSectorBytes;
    bool v4_ = false;
    uint64_t sectorCount_ = 0;
    uint64_t fileSize_ = 0;
    std::vector<uint32_t> fat_;
    std::vector<Owner> owners_;
};

} // namespace

WorkbookStream ReadWorkbookStream(const char* path, uint64_t maxBytes) { return Container(path).Read(maxBytes); }

} // namespace vq::xlsscan
