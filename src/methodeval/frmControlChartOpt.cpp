#include "methodeval/frmControlChartOpt.h"

namespace vq {

namespace {
QList<BoxDesign> Boxes()
{
    return QList<BoxDesign>{
        {QStringLiteral("Text2"), QStringLiteral("x values from col no.:"), QStringLiteral("5")},
        {QStringLiteral("Text4"), QStringLiteral("Assigned mean of control from col no (row 1):"), QStringLiteral("2")},
        {QStringLiteral("Text3"), QStringLiteral("Assigned SD of control from col no. (row 1):"), QStringLiteral("3")},
        {QStringLiteral("Text1"), QStringLiteral("Optional date from col no.:"), QStringLiteral("4")},
    };
}
} // namespace

frmControlChartOpt::frmControlChartOpt()
    : PendingOptionsDialog(QStringLiteral("frmControlChartOpt"), QStringLiteral("Vorqel     Control Chart Options   "), 2000, Boxes())
{
}

} // namespace vq
