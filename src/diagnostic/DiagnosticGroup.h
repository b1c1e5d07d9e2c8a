#pragma once
// One group of a diagnostic-test dialog (a non-diseased or a diseased
// group) as OK reads it from the worksheet: the column number, the values
// in single precision (1-based), their count and the column's name.
#include <QString>
#include <cstdint>
#include <vector>

namespace vq {

struct DiagnosticGroup {
    int16_t column = 0;
    int count = 0;
    std::vector<float> values; // 1..count
    // Whether the values as the worksheet holds them are not all one
    // (values single precision holds as one may differ as typed).
    bool variesAsHeld = false;
    // The values as the worksheet holds them (1..count), from the same
    // reading of each cell as `values`.
    std::vector<double> held;
    QString name;
};

// The smallest group a diagnostic test is evaluated on.
constexpr int kMinDiagnosticGroup = 10;

// Reads the column of a column box into `group` (ReadColumnX for a
// non-diseased group, ReadColumnY for a diseased one). False when the reader
// failed, with `stop` set to the message to show ("Error" and the line that
// names the cause; empty when the reader has shown its own); `group` is then
// unchanged; the line names the column by `caption`, its box's caption. The
// dialogs' OK has checked the box.
// Groups whose boxes name one column are refused before any is read: the
// groups' column numbers with their boxes' captions give `stop` ("Error" and
// the line naming the two boxes) and false when two name one column.
struct GroupColumn {
    int16_t column;
    const char* caption;
};
[[nodiscard]] bool DistinctGroupColumns(const std::vector<GroupColumn>& columns, QString& stop);

[[nodiscard]] bool ReadDiagnosticGroup(int16_t column, bool nonDiseased, DiagnosticGroup& group,
                                       QString& stop, const char* caption);

} // namespace vq
