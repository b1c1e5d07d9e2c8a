/*
 * Sets up the Deming regression options dialog from a list of box designs handed to
 * PendingOptionsDialog with its name, caption and the number 2000.
 */
#include "regression/ZelmarF3so.h"

namespace vq {

namespace {
// The x/y column boxes come first, followed by the ratio, outlier-limit and two critical-value
// boxes, each given as name, caption and default text; the critical values start empty.
QList<BoxDesign> Boxes()
{
    return XYColumnBoxes(QStringLiteral("(Optional)  ID.:")) + QList<BoxDesign>{
        {QStringLiteral("Text1"), QStringLiteral("Enter x/y analytical standard deviation ratio (lSDax/SDay):"), QStringLiteral("1")},
        {QStringLiteral("Text3"), QStringLiteral("Specify number of standard deviations as outlier rejection limit:"), QStringLiteral("4")},
        {QStringLiteral("Text7"), QStringLiteral("Select critical value (Xc1):"), QStringLiteral("")},
        {QStringLiteral("Text8"), QStringLiteral("Select critical value (Xc2):"), QStringLiteral("")},
    };
}
} // namespace

ZelmarF3so::ZelmarF3so()
    : PendingOptionsDialog(QStringLiteral("ZelmarF3so"), QStringLiteral("  Deming Regression Analysis"), 2000, Boxes())
{
}

} // namespace vq
