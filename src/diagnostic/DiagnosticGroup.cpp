/*
 * Two steps of reading a diagnostic group, each reporting failure by returning false with the
 * dialog's message in `stop`: one refuses boxes that name one column, the other reads a column
 * into a DiagnosticGroup.
 */
#include "diagnostic/DiagnosticGroup.h"

#include "platform/basic/Convert.h"
#include "stats/DescriptiveDetail.h"
#include "stats/LibMessage.h"
#include "stats/Readers.h"
#include "windows/ReaderSources.h"

#include <utility>

namespace vq {

bool DistinctGroupColumns(const std::vector<GroupColumn>& columns, QString& stop)
{
    std::vector<NamedColumn> named;
    for (const GroupColumn& c : columns)
        named.push_back({c.caption, c.column});
    // An empty line means no two columns repeat.
    const std::string same = RepeatedColumnLine(named, "a group cannot be compared with itself");
    if (same.empty())
        return true;
    stop = QString::fromStdString(WithCause("Error", same));
    return false;
}

bool ReadDiagnosticGroup(int16_t column, bool nonDiseased, DiagnosticGroup& group, QString& stop,
                         const char* caption)
{
    TypedColumn read;
    if (!ReadTypedColumn(column, nonDiseased, read, caption)) {
        stop = QString::fromStdString(ReadFailureMessage("Error", read.failure));
        return false;
    }
    // Fields are set only after a successful read, so a failure leaves `group` unchanged.
    group.column = read.column;
    group.count = read.count;
    group.name = read.name;
    group.values = std::move(read.values);
    // Computed from the held doubles, so values that differ as typed count as varying even where
    // single precision makes them equal; fewer than 2 values never vary.
    group.variesAsHeld = read.count >= 2 && !AllValuesEqual(read.count, read.held);
    group.held = std::move(read.held);
    return true;
}

} // namespace vq
