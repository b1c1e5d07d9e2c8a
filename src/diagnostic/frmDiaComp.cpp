/*
 * Builds the dialog that compares two tests' ROC curves. It has four boxes, one for each sample of
 * each test, with starting texts "2" to "5". The pending-options base shows them at width 300.
 */
#include "diagnostic/frmDiaComp.h"

namespace vq {

namespace {
QList<BoxDesign> Boxes()
{
    return QList<BoxDesign>{
        {QStringLiteral("Text1"), QStringLiteral("Test 1, First Sample (non-diseased):"), QStringLiteral("2")},
        {QStringLiteral("Text2"), QStringLiteral("Test 1, Second Sample (diseased):"), QStringLiteral("3")},
        {QStringLiteral("Text3"), QStringLiteral("Test 2, First Sample (non-diseased):"), QStringLiteral("4")},
        {QStringLiteral("Text4"), QStringLiteral("Test 2, Second Sample (diseased):"), QStringLiteral("5")},
    };
}
} // namespace

frmDiaComp::frmDiaComp()
    : PendingOptionsDialog(QStringLiteral("frmDiaComp"), QStringLiteral("Diagnostic test Evaluation: Comparison of ROC-Curves of two tests"), 300, Boxes())
{
}

} // namespace vq
