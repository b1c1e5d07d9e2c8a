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
// The stream taken is the first entry of the directory named "Workbook" or
// "Book" that the root storage holds itself (a stream of that name inside
// an embedded object's storage is the object's); one shorter than the file's cut-off lives in
// the mini stream (64-byte sectors inside the root's stream). What cannot
// be judged here is refused, never passed on: freexl reads a copy that
// holds the stream as read here (FreexlInput.h), not the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vq::xlsscan {

struct WorkbookStream {
    enum class Status {
        Read,        // `data` holds the workbook's data
        NoContainer, // not a compound file (an older workbook, or no workbook)
        NoWorkbook,  // a compound file without a workbook stream
        Encrypted,   // a compound file of an encrypted package (a workbook protected by a password)
        Damaged,     // a chain, a table or a field of the file is broken
        TooLarge,    // the stream is longer than the bound given
    };
    Status status = Status::NoContainer;
    std::string name; // "Workbook" or "Book"
    std::vector<unsigned char> data;
};

// Reads the workbook stream of the compound file at `path`, of at most
// `maxBytes`.
WorkbookStream ReadWorkbookStream(const char* path, uint64_t maxBytes);

} // namespace vq::xlsscan
