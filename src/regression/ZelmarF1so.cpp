#include "regression/ZelmarF1so.h"

namespace vq {

namespace {
QList<BoxDesign> Boxes()
{
    return XYColumnBoxes(QStringLiteral("(Optional:) ID.:")) + QList<BoxDesign>{
        {QStringLiteral("Text3"), QStringLiteral("Specify number of standard deviations as outlier rejection limit:"), QStringLiteral("4")},
        {QStringLiteral("Text7"), QStringLiteral("Select critical value (Xc1):"), QStringLiteral("")},
        {QStringLiteral("Text8"), QStringLiteral("Select critical value (Xc2):"), QStringLiteral("")},
    };
}
} // namespace

ZelmarF1so::ZelmarF1so()
    : PendingOptionsDialog(QStringLiteral("ZelmarF1so"), QStringLiteral("  Ordinary Least-Squares Regression Analysis"), 2000, Boxes())
{
}

} // namespace vq

VQ_REGISTER_FORM(ZelmarF1so)
