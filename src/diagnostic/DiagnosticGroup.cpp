#include "diagnostic/DiagnosticGroup.h"

#include "stats/Readers.h"
#include "windows/ReaderSources.h"

#include <utility>

namespace vq {

bool ReadDiagnosticGroup(int16_t column, bool nonDiseased, DiagnosticGroup& group, QString& stop,
                         const char* caption)
{
    TypedColumn read;
    if (!ReadTypedColumn(column, nonDiseased, read, caption)) {
        stop = QString::fromStdString(ReadFailureMessage("Error", read.failure));
        return false;
    }
    group.column = read.column;
    group.count = read.count;
    group.name = read.name;
    group.values = std::move(read.values);
    return true;
}

} // namespace vq
