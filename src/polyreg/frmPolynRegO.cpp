#include "polyreg/frmPolynRegO.h"

namespace vq {

namespace {
QList<BoxDesign> Boxes()
{
    return QList<BoxDesign>{
        {QStringLiteral("Text1"), QStringLiteral("X values  Col no.: "), QStringLiteral("2")},
        {QStringLiteral("Text2"), QStringLiteral("Y values  Col. no.:"), QStringLiteral("3")},
        {QStringLiteral("Text3"), QStringLiteral("No. of SD units for outlier:"), QStringLiteral("4")},
        {QStringLiteral("Text4"), QStringLiteral("Optional entry of X value for computation of Yest (this does not influence the estimation of the polynomium)"), QStringLiteral("")},
    };
}
} // namespace

frmPolynRegO::frmPolynRegO()
    : PendingOptionsDialog(QStringLiteral("frmPolynRegO"), QStringLiteral("Polynomial regression"), -1, Boxes(), QStringLiteral("cmdOK"), QStringLiteral("cmdCancelCommand1"))
{
}

} // namespace vq
