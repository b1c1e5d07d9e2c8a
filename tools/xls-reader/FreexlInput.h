#pragma once
// The file freexl opens: never the workbook file itself, but a compound
// file written here that holds nothing but the workbook data as read and
// checked (CompoundFile.h), laid out the one way freexl reads without
// fault. freexl follows the file's own tables and directory as they are
// (a chain in a circle, a workbook later in the mini stream, a stream's
// length in bits it ignores), so a field the check misjudged or did not
// look at could hand freexl other bytes than those checked; here it reads
// the checked bytes or none.
#include "CompoundFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vq::xlsscan {

// Writes to `fd` the compound file (version 3, 512-byte sectors) that holds
// the one stream `name` (ASCII) with `data`: a stream shorter than 4,096
// bytes in the mini stream, from its start; a longer one in sectors of its
// own. Either way the data lies in one piece, from `dataAt` on. False when
// a write fails.
bool WriteSingleStreamFile(int fd, const std::string& name, const std::vector<unsigned char>& data,
                           uint64_t& dataAt);

class FreexlInput {
public:
    // Writes the stream's data, with the bytes of `patches` (data position,
    // new byte) changed, to a file in memory.
    FreexlInput(const WorkbookStream& stream, const std::vector<std::pair<std::size_t, unsigned char>>& patches);
    ~FreexlInput();
    FreexlInput(const FreexlInput&) = delete;
    FreexlInput& operator=(const FreexlInput&) = delete;

    // The path to give freexl; empty when the file could not be written.
    const std::string& Path() const { return path_; }

private:
    int fd_ = -1;
    std::string path_;
};

} // namespace vq::xlsscan
