#pragma once
// The workbook data of a binary workbook: the "Workbook" (or "Book") stream
// of the compound file that holds it, read as freexl reads it and checked
// more strictly than freexl does.
//
// A compound file is a small file system of sectors: a table (the FAT)
// gives each sector's successor, a directory names the streams and their
// first sectors. freexl follows whatever chain the table gives, so a chain
// that runs in a circle, into the directory or into the table itself, or
// that ends before the stream's length, gives it other data than the
// workbook's, which it reads without a word. Here every chain read must be
// whole and its own: such a file is damaged.
//
// The stream taken is freexl's: the first entry of the directory named
// "Workbook" or "Book". A stream shorter than the file's cut-off lives in
// the mini stream (64-byte sectors inside the root's stream); freexl reads
// such a workbook from the start of the mini stream, whatever its own
// chain says, so one that does not start there in order is one freexl
// cannot read.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vq::xlsscan {

struct WorkbookStream {
    enum class Status {
        Read,        // `data` holds the workbook's data
        NoContainer, // not a compound file (an older workbook, or no workbook)
        NoWorkbook,  // a compound file without a workbook stream
        Damaged,     // a chain or a table of the file is broken
        Unreadable,  // whole, but freexl would read other bytes than the stream's
        TooLarge,    // the stream is longer than the bound given
    };
    Status status = Status::NoContainer;
    std::vector<unsigned char> data;
    // The file offset of each sector of the stream, in order, and their
    // size: data[pos] lies at FileOffset(pos).
    std::vector<uint64_t> sectors;
    std::size_t sectorBytes = 512;

    uint64_t FileOffset(std::size_t pos) const { return sectors[pos / sectorBytes] + pos % sectorBytes; }
};

// Reads the workbook stream of the compound file at `path`, of at most
// `maxBytes`.
WorkbookStream ReadWorkbookStream(const char* path, uint64_t maxBytes);

} // namespace vq::xlsscan
