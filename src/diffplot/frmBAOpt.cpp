#include "diffplot/frmBAOpt.h"

#include "platform/runtime/Controls.h"

#include <QPushButton>

namespace vq {

namespace {
QList<BoxDesign> Boxes()
{
    QList<BoxDesign> boxes = XYColumnBoxes(QStringLiteral("ID:"));
    boxes.append({QStringLiteral("Text3"), QStringLiteral("Specify number of standard deviations as outlier limit:"),
                  QStringLiteral("4")});
    return boxes;
}
} // namespace

frmBAOpt::frmBAOpt()
    : PendingOptionsDialog(QStringLiteral("frmBAOpt"), QStringLiteral("Vorqel     Difference plots   "), 500, Boxes())
{
    QPushButton* suppl =
        AddButton(DesignArea(this), QStringLiteral("cmdSupplOpt"), QStringLiteral("Suppl. options"), 240,
                  ButtonRowTop(), 1695, 375);
    connect(suppl, &QPushButton::clicked, this, [this] { cmdSupplOpt_Click(); });
}

void frmBAOpt::Form_Load()
{
    PendingOptionsDialog::Form_Load();
    SetControlText(this, QStringLiteral("Text3"), QStringLiteral("4"));
}

void frmBAOpt::cmdSupplOpt_Click()
{
    if (VbForm* suppl = Forms::Load(QStringLiteral("frmBASupplOpt")))
        suppl->Show();
}

} // namespace vq
