/*
 * Sets up the nonparametric regression options dialog: the x/y column boxes and two empty
 * critical-value boxes, handed to PendingOptionsDialog with its name, caption and the number 2000.
 */
#include "regression/ZelmarF5so.h"

namespace vq {

namespace {
QList<BoxDesign> Boxes()
{
    return XYColumnBoxes(QStringLiteral("(Optional:) ID.:")) + QList<BoxDesign>{
        {QStringLiteral("Text7"), QStringLiteral("Select critical value (Xc1):"), QStringLiteral("")},
        {QStringLiteral("Text8"), QStringLiteral("Select critical value (Xc2):"), QStringLiteral("")},
    };
}
} // namespace

ZelmarF5so::ZelmarF5so()
    : PendingOptionsDialog(QStringLiteral("ZelmarF5so"), QStringLiteral("  Nonparametric Regression Analysis (Bablok & Passing)"), 2000, Boxes())
{
}

} // namespace vq
