#pragma once
// The fixed numbers of a compound file (of version 3, as freexl reads it):
// the marks of its sector table, the sizes of its sectors and directory
// entries, and the cut-off below which a stream lives in the mini stream.
// The reader (CompoundFile.h) and the copy it hands to freexl
// (FreexlInput.h) take them from here.
#include <cstddef>
#include <cstdint>

namespace vq::xlsscan {

// Marks in the sector tables in place of a sector's successor.
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;  // the chain's last sector
constexpr uint32_t kFree = 0xFFFFFFFF;        // a sector of no chain
constexpr uint32_t kTableSector = 0xFFFFFFFD; // a sector of the table itself
constexpr uint32_t kDifatSector = 0xFFFFFFFC; // a sector of the table's own list
// A directory entry's sibling or child that is not there.
constexpr uint32_t kNoEntry = 0xFFFFFFFF;

constexpr std::size_t kSectorBytes = 512;              // a sector (and the header)
constexpr std::size_t kTableEntries = kSectorBytes / 4; // successors in a sector of the table
constexpr std::size_t kHeaderTable = 109;              // table sectors the header lists
constexpr std::size_t kEntryBytes = 128;               // a directory entry
constexpr std::size_t kMiniBytes = 64;                 // a sector of the mini stream
constexpr uint32_t kMiniCutoff = 4096;                 // streams shorter live in the mini stream

} // namespace vq::xlsscan
