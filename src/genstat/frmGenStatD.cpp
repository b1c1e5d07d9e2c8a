#include "genstat/frmGenStatD.h"

namespace vq {

namespace {
QList<BoxDesign> Boxes()
{
    return QList<BoxDesign>{
        {QStringLiteral("Text1"), QStringLiteral("First Sample:"), QStringLiteral("2")},
        {QStringLiteral("Text2"), QStringLiteral("Second Sample:"), QStringLiteral("3")},
    };
}
} // namespace

frmGenStatD::frmGenStatD()
    : PendingOptionsDialog(QStringLiteral("frmGenStatD"), QStringLiteral("General Statistics   Two Samples"), 300, Boxes())
{
}

} // namespace vq
