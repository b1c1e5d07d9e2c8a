// The filter every XML part of an .xlsx workbook passes as it unpacks
// (XmlPartFilter): the same part given whole and in blocks of a few bytes
// stops for the same reason, or not at all and then hands on the same bytes.
// The input's first two bytes choose the bound of a run (16 to 79 bytes) and
// of the depth (1 to 16), the third the blocks' sizes; the rest is the part.
#include "FuzzSupport.h"

#include "platform/files/ExcelXmlFilter.h"

#include <algorithm>

using namespace vq;
using excel::XmlPartFilter;

namespace {

struct Verdict {
    bool ok = false;
    XmlPartFilter::Stop stop = XmlPartFilter::Stop::None;
    bool notXml = false;
    QByteArray out;
};

// `block` 0: the part whole; otherwise blocks of 1 to `block` bytes.
Verdict Filter(const char* part, qint64 size, qint64 maxRun, int maxDepth, int block)
{
    XmlPartFilter filter(maxRun, maxDepth);
    Verdict v;
    v.ok = true;
    unsigned state = unsigned(block) * 2654435761u + 1;
    for (qint64 at = 0; at < size && v.ok;) {
        qint64 n = size - at;
        if (block > 0) {
            state = state * 1103515245u + 12345u;
            n = std::min<qint64>(n, 1 + qint64((state >> 16) % unsigned(block)));
        }
        v.ok = filter.Take(part + at, n, v.out);
        at += n;
    }
    v.ok = v.ok && filter.Finish(v.out);
    v.stop = filter.Stopped();
    v.notXml = filter.NotXml();
    return v;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const qint64 maxRun = 16 + data[0] % 64;
    const int maxDepth = 1 + data[1] % 16;
    const int block = 1 + data[2] % 24;
    const char* part = reinterpret_cast<const char*>(data + 3);
    const qint64 n = qint64(size - 3);
    const Verdict whole = Filter(part, n, maxRun, maxDepth, 0);
    const Verdict blocks = Filter(part, n, maxRun, maxDepth, block);
    if (whole.ok != blocks.ok || whole.stop != blocks.stop)
        fuzz::Fault("the part stops otherwise in blocks than whole");
    if (whole.notXml != blocks.notXml)
        fuzz::Fault("the part is XML whole and not in blocks, or the other way");
    if (whole.ok && whole.out != blocks.out)
        fuzz::Fault("the part is handed on otherwise in blocks than whole");
    return 0;
}
