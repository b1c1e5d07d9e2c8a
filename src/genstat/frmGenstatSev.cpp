#include "genstat/frmGenstatSev.h"

namespace vq {

namespace {
QList<BoxDesign> Boxes()
{
    return QList<BoxDesign>{
        {QStringLiteral("Text6"), QStringLiteral("Compute means and SD from       Data Column No.(start):"), QStringLiteral("")},
        {QStringLiteral("Text7"), QStringLiteral("Data Column No. (last):"), QStringLiteral("")},
        {QStringLiteral("Text3"), QStringLiteral("No. of SD units as outlier rejection limit:"), QStringLiteral("4")},
    };
}
} // namespace

frmGenstatSev::frmGenstatSev()
    : PendingOptionsDialog(QStringLiteral("frmGenstatSev"), QStringLiteral("Vorqel     General Statistics Several Groups   "), 2000, Boxes())
{
}

} // namespace vq
