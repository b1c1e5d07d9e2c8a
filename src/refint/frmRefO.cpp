#include "refint/frmRefO.h"

namespace vq {

namespace {
QList<BoxDesign> Boxes()
{
    return QList<BoxDesign>{
        {QStringLiteral("Text1"), QStringLiteral("x:"), QStringLiteral("2")},
        {QStringLiteral("Text2"), QStringLiteral("ID: (Optional)"), QStringLiteral("")},
        {QStringLiteral("Text5"), QStringLiteral("Outlier detection limit (SD)"), QStringLiteral("4")},
        {QStringLiteral("Text6"), QStringLiteral("No. of class divisions in plots: User specified:"), QStringLiteral("")},
    };
}
} // namespace

frmRefO::frmRefO()
    : PendingOptionsDialog(QStringLiteral("frmRefO"), QStringLiteral("Vorqel Reference Interval "), 2000, Boxes())
{
}

} // namespace vq
