/*
 * Builds the two-sample diagnostic-test dialog from five named boxes, each with its caption and
 * starting text. The pending-options base lays them out at width 300, and other code reads them by
 * these names.
 */
#include "diagnostic/frmDia.h"

namespace vq {

namespace {
QList<BoxDesign> Boxes()
{
    return QList<BoxDesign>{
        {QStringLiteral("Text1"), QStringLiteral("First Sample:"), QStringLiteral("2")},
        {QStringLiteral("Text2"), QStringLiteral("Second Sample:"), QStringLiteral("3")},
        {QStringLiteral("Text3"), QStringLiteral("Cut off value:"), QStringLiteral("")},
        {QStringLiteral("Text4"), QStringLiteral("Cut off as percentile of first sample:"), QStringLiteral("90")},
        {QStringLiteral("Text5"), QStringLiteral("No. in non-diseased group: (the same class width is used for the non-diseased group)"), QStringLiteral("")},
    };
}
} // namespace

frmDia::frmDia()
    : PendingOptionsDialog(QStringLiteral("frmDia"), QStringLiteral("Diagnostic test Evaluation: Two Samples"), 300, Boxes())
{
}

} // namespace vq
