#include "app/ReaderSources.h"

#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/basic/Convert.h"

namespace vq {

std::string FormBoxes::BoxText(const std::string& name) const
{
    return ControlText(form_, QString::fromStdString(name)).toStdString();
}

std::string GridCells::ValueText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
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
    const VbForm* main = Forms::Find(QStringLiteral("frmMain"));
    return main ? main->findChild<const VaSpread*>(QStringLiteral("vaSpread1")) : nullptr;
}

} // namespace vq
