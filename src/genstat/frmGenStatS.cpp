#include "genstat/frmGenStatS.h"

namespace vq {

namespace {
QList<BoxDesign> Boxes()
{
    return QList<BoxDesign>{
        {QStringLiteral("Text1"), QStringLiteral("Select Data Column No.:"), QStringLiteral("2")},
        {QStringLiteral("Text2"), QStringLiteral("Percentile (0 - 100):"), QStringLiteral("")},
        {QStringLiteral("Text3"), QStringLiteral("Percentile (0 - 100):"), QStringLiteral("")},
        {QStringLiteral("Text4"), QStringLiteral("Outlier limit (SD)  (assuming normality)"), QStringLiteral("4")},
        {QStringLiteral("Text5"), QStringLiteral("No. of class divisions in rel. freq. histogram: User specified:"), QStringLiteral("")},
        {QStringLiteral("Text6"), QStringLiteral("No. of class divisions in abs. no. histogram: User specified:"), QStringLiteral("")},
    };
}
} // namespace

frmGenStatS::frmGenStatS()
    : PendingOptionsDialog(QStringLiteral("frmGenStatS"), QStringLiteral("General Statistics   One Sample"), 300, Boxes())
{
}

} // namespace vq
