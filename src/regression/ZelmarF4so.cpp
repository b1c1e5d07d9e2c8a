/*
 * Sets up the weighted Deming regression options dialog from a list of box designs handed to
 * PendingOptionsDialog with its name, caption and the number 500.
 */
#include "regression/ZelmarF4so.h"

namespace vq {

namespace {
// Adds, after the x/y column boxes and in this order, the truncation limit, weighting exponent, SD
// ratio, outlier limit and two critical-value boxes, each given as name, caption and default; the
// weighting boxes default to 0 and 2.
QList<BoxDesign> Boxes()
{
    return XYColumnBoxes(QStringLiteral("(Optional) ID.:")) + QList<BoxDesign>{
        {QStringLiteral("Text2"), QStringLiteral("Specify weighting : Lower truncation limit:"), QStringLiteral("0")},
        {QStringLiteral("Text6"), QStringLiteral("Weighting exponent  (range 0 - 2)  (default 2: proportional weighting)"), QStringLiteral("2")},
        {QStringLiteral("Text1"), QStringLiteral("Enter x/y analytical standard deviation ratio (SDax/SDay):"), QStringLiteral("1")},
        {QStringLiteral("Text3"), QStringLiteral("Specify number of standard deviations as outlier rejection limit:"), QStringLiteral("4")},
        {QStringLiteral("Text7"), QStringLiteral("Select critical value (Xc1):"), QStringLiteral("")},
        {QStringLiteral("Text8"), QStringLiteral("Select critical value (Xc2):"), QStringLiteral("")},
    };
}
} // namespace

ZelmarF4so::ZelmarF4so()
    : PendingOptionsDialog(QStringLiteral("ZelmarF4so"), QStringLiteral("Options      Weighted Deming Regression Analysis"), 500, Boxes())
{
}

} // namespace vq
