#include "regression/ZelmarF2so.h"

namespace vq {

namespace {
QList<BoxDesign> Boxes()
{
    return XYColumnBoxes(QStringLiteral("(Optional:) ID.:")) + QList<BoxDesign>{
        {QStringLiteral("Text1"), QStringLiteral("Lower limit of truncation:"), QStringLiteral("0")},
        {QStringLiteral("Text2"), QStringLiteral("Weighting exponent (0 - 2): (2 corresponds to proportional weighting)"), QStringLiteral("2")},
        {QStringLiteral("Text3"), QStringLiteral("Specify number of standard deviations as outlier rejection limit:"), QStringLiteral("4")},
        {QStringLiteral("Text7"), QStringLiteral("Select critical value (Xc1):"), QStringLiteral("")},
        {QStringLiteral("Text8"), QStringLiteral("Select critical value (Xc2):"), QStringLiteral("")},
    };
}
} // namespace

ZelmarF2so::ZelmarF2so()
    : PendingOptionsDialog(QStringLiteral("ZelmarF2so"), QStringLiteral("  Weighted Least-Squares Regression Analysis"), 500, Boxes())
{
}

} // namespace vq

VQ_REGISTER_FORM(ZelmarF2so)
