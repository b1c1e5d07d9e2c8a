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
    std::vector<HeldSingle> values;
    std::string name;
    int16_t start = 0, n = 0, err = 0;
    const GridCells sheet = WorksheetCells();
    const bool read = first ? ReadColumnX(sheet, out.column, start, name, values, n, err, &out.failure)
                            : ReadColumnY(sheet, out.column, start, name, values, n, err, &out.failure);
    if (!read)
        return false;
    out.count = n;
    out.name = QString::fromStdString(name);
    values.resize(static_cast<std::size_t>(n) + 1);
    SplitHeld(values, out.values, out.held);
    return true;
}

bool ColumnVariesAsHeld(int16_t column, int n)
{
    std::vector<double> held;
    std::string name;
    int16_t start = 0, count = 0, err = 0;
    if (!ReadColumnX(WorksheetCells(), column, start, name, held, count, err) || n < 2 || count < n)
        return false;
    return !AllValuesEqual(n, held);
}

void SplitHeld(const std::vector<HeldSingle>& read, std::vector<float>& single, std::vector<double>& held)
{
    single.assign(read.size(), 0.0f);
    held.assign(read.size(), 0.0);
    for (std::size_t i = 1; i < read.size(); ++i) {
        single[i] = read[i].single;
        held[i] = read[i].held;
    }
}

HeldPoints HeldPointsOf(int n, const std::vector<double>& x, const std::vector<double>& y)
{
    return {TypedValues(n, x), TypedValues(n, y)};
}

HeldPoints HeldPointsOf(int n, const std::vector<double>& x1, const std::vector<double>& x2,
                        const std::vector<double>& y1, const std::vector<double>& y2)
{
    return {TypedPairMeanValues(n, TypedValues(n, x1), TypedValues(n, x2)),
            TypedPairMeanValues(n, TypedValues(n, y1), TypedValues(n, y2))};
}

} // namespace vq
