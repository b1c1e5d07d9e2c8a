#include "diagnostic/DiagnosticGroup.h"

#include "app/ReaderSources.h"
#include "platform/basic/Convert.h"
#include "stats/Readers.h"

#include <algorithm>

namespace vq {

bool ReadDiagnosticGroup(const QString& typed, bool nonDiseased, DiagnosticGroup& group)
{
    const int16_t column = CInt(typed.toStdString());
    std::vector<float> values;
    std::string name;
    int16_t start = 0, n = 0, err = 0;
    const GridCells sheet = WorksheetCells();
    const bool read = nonDiseased ? ReadColumnX(sheet, column, start, name, values, n, err)
                                  : ReadColumnY(sheet, column, start, name, values, n, err);
    if (!read)
        return false;
    group.column = column;
    group.count = n;
    group.name = QString::fromStdString(name);
    group.values.assign(values.begin(), values.begin() + std::min<std::size_t>(values.size(), n + 1u));
    group.values.resize(static_cast<std::size_t>(n) + 1, 0.0f);
    return true;
}

} // namespace vq
