#include "diffplot/frmBASupplOpt.h"

namespace vq {

namespace {
QList<BoxDesign> Boxes()
{
    return {
        {QStringLiteral("Text1"), QStringLiteral("A: Constant limits +/-"), QString()},
        {QStringLiteral("Text2"), QStringLiteral("B: Percentage limits +/-"), QString()},
        {QStringLiteral("Text4"), QStringLiteral("C: Constant limits: +/- "), QString()},
        {QStringLiteral("Text5"), QStringLiteral("C: Percentage limits: +/-"), QString()},
        {QStringLiteral("Text3"), QStringLiteral("C: Division point:"), QString()},
    };
}
} // namespace

frmBASupplOpt::frmBASupplOpt()
    : PendingOptionsDialog(QStringLiteral("frmBASupplOpt"),
                           QStringLiteral("Vorqel     Difference plots - Suppl. options "), -1, Boxes())
{
}

void frmBASupplOpt::Form_Load()
{
    PendingOptionsDialog::Form_Load();
    if (VbForm* options = Forms::Find(QStringLiteral("frmBAOpt")))
        options->SetTop(500);
}

} // namespace vq
