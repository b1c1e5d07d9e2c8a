#include "windows/ReaderSources.h"

#include "windows/ApplicationContext.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Forms.h"
#include "platform/basic/Convert.h"
#include "platform/basic/DecimalRounding.h"
#include "platform/basic/VbError.h"
#include "stats/ColumnCause.h"
#include "stats/TypedFigures.h"

#include <utility>

namespace vq {

std::string GridCells::ValueText(const QVariant& value, Singles singles)
{
    switch (value.typeId()) {
    case QMetaType::Float: {
        const float f = value.toFloat();
        if (singles == Singles::AsTheyStand)
            return ShortestText(SingleDecimalValue(f));
        // A single-precision cell reads as the old runtime showed it ("0.1"
        // for 0.1f), with more digits only where that would not read back.
        std::string text = SingleText(f);
        if (CSng(text) != f)
            text = CFormat("%.9g", static_cast<double>(f));
        return text;
    }
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return ShortestText(value.toDouble());
    default:
        return value.isValid() ? value.toString().toStdString() : std::string();
    }
}

const VaSpread* WorksheetGrid()
{
    const VbForm* main = Forms::Find(Application().MainWindowName());
    return main ? main->findChild<const VaSpread*>(QStringLiteral("vaSpread1")) : nullptr;
}

bool ReadTypedColumn(int16_t column, bool first, TypedColumn& out, const std::string& caption)
{
    out.column = column;
    out.failure.caption = caption;
    std::vector<float> values;
    std::string name;
    int16_t start = 0, n = 0, err = 0;
    const GridCells sheet = WorksheetCells();
    const bool read = first ? ReadColumnX(sheet, out.column, start, name, values, n, err, &out.failure)
                            : ReadColumnY(sheet, out.column, start, name, values, n, err, &out.failure);
    if (!read)
        return false;
    out.count = n;
    out.name = QString::fromStdString(name);
    values.resize(static_cast<std::size_t>(n) + 1, 0.0f);
    out.values = std::move(values);
    return true;
}

bool ReadColumnAsHeld(int16_t column, bool first, std::vector<double>& values)
{
    std::vector<double> read;
    std::string name;
    int16_t start = 0, n = 0, err = 0;
    const GridCells sheet = WorksheetCells();
    const bool ok = first ? ReadColumnX(sheet, column, start, name, read, n, err)
                          : ReadColumnY(sheet, column, start, name, read, n, err);
    if (!ok)
        return false;
    read.resize(static_cast<std::size_t>(n) + 1, 0.0);
    values = std::move(read);
    return true;
}

HeldPoints ReadPointsAsHeld(const int16_t (&columns)[4], bool duplicate, int16_t idColumn, int n)
{
    std::vector<std::string> ids;
    int16_t read = 0, flag = 0;
    ReadFailure none;
    try {
        if (!duplicate) {
            std::vector<double> x, y;
            if (ReadSingleXY(WorksheetCells(), columns[0], columns[1], idColumn, ids, x, y, read, flag, &none) &&
                flag != 1 && read == n)
                return {TypedValues(n, x), TypedValues(n, y)};
        } else {
            std::vector<double> x1, x2, y1, y2;
            if (ReadDuplicateXY(WorksheetCells(), columns[0], columns[1], columns[2], columns[3], idColumn, ids, x1, x2,
                                y1, y2, read, flag, &none) &&
                flag != 1 && read == n)
                return {TypedPairMeanValues(n, TypedValues(n, x1), TypedValues(n, x2)),
                        TypedPairMeanValues(n, TypedValues(n, y1), TypedValues(n, y2))};
        }
    } catch (const VbError&) {
    }
    return {};
}

bool ColumnVariesAsHeld(int16_t column, int n)
{
    std::vector<double> held;
    if (!ReadColumnAsHeld(column, true, held) || n < 2 || held.size() < static_cast<std::size_t>(n) + 1)
        return false;
    return !AllValuesEqual(n, held);
}

} // namespace vq
