#include "refint/NonparametricOptionsDialog.h"

#include "platform/basic/VbError.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/DeclaredBoxes.h"
#include "platform/runtime/DialogButtons.h"
#include "platform/runtime/Dialogs.h"

#include <QFrame>
#include <QGroupBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <exception>


namespace vq {

NonparametricOptionsDialog::NonparametricOptionsDialog() : VbForm(QString::fromLatin1(kWindowName))
{
    QWidget* area = DesignArea(this);
    area->setFixedSize(TwipsToPixels(7200), TwipsToPixels(4200));
    QGroupBox* frame =
        AddFrame(area, "Frame1", "Nonparametric Percentile Estimation:", 120, 120, 6960, 3240);
    AddLabel(frame, "Label1", "Simple:", 120, 300, 1500, 255);
    AddOptionButton(frame, kSimpleHalfOption, "Percentiles as (2.5/100)N+0.5 and (97.5/100)N+0.5", true, 240, 600, 6500,
                    285);
    AddOptionButton(frame, kSimplePlusOneOption, "Percentiles as (2.5/100)(N+1) and (97.5/100)(N+1)", false, 240, 900,
                    6500, 285);
    auto* line = new QFrame(frame);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(TwipsToPixels(120), TwipsToPixels(1290), TwipsToPixels(6720), 2);
    AddLabel(frame, "Label2", "Bootstrap:", 120, 1440, 1500, 255);
    AddOptionButton(frame, kBootstrapHalfOption, "Bootstrap percentiles as (2.5/100)N+0.5 and (97.5/100)N+0.5", false,
                    240, 1740, 6500, 285);
    AddOptionButton(frame, kBootstrapPlusOneOption, "Bootstrap percentiles as (2.5/100)(N+1) and (97.5/100)(N+1)",
                    false, 240, 2040, 6500, 285);
    AddLabel(frame, kReplicationsLabel, "No. of bootstrap replications", 240, 2520, 3000, 255);
    AddTextBox(frame, kReplicationsBox, "200", 3360, 2480, 855, 285);

    QPushButton* cancel = AddButton(area, "Command2", "Cancel", 4560, 3600, 1095, 375);
    QPushButton* ok = AddButton(area, "Command1", "OK", 5880, 3600, 1095, 375);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { Command2_Click(); });
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter)})
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, [this] { Command1_Click(); });
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            [this] { Command2_Click(); });
    adjustSize();

    DeclareBoxes(Boxes());
}

BoxDeclaration NonparametricOptionsDialog::Boxes()
{
    BoxDeclaration d;
    d.rules = {WholeNumberBox(kReplicationsBox, kReplicationsLabel, 5, 32767)
                   .When({kBootstrapHalfOption, kBootstrapPlusOneOption})
                   .Refusals("Error", "No. of bootstrap replications < 5: No analysis!")
                   .IfAbove("No. of bootstrap replications > 32767: No analysis!")};
    return d;
}

void NonparametricOptionsDialog::Form_Load() { SetCaption(QStringLiteral("Nonparametric Reference Interval Options")); }

void NonparametricOptionsDialog::Command1_Click()
{
    RunOptionsDialogOk(this, [this] { Hide(); });
}

void NonparametricOptionsDialog::Command2_Click()
{
    UnloadDialog(this);
}

NonparOptions NonparametricOptionsDialog::Options() const
{
    NonparOptions o;
    if (OptionValue(this, kSimpleHalfOption))
        o.variant = NonparVariant::kSimpleHalf;
    else if (OptionValue(this, kSimplePlusOneOption))
        o.variant = NonparVariant::kSimplePlusOne;
    else if (OptionValue(this, kBootstrapHalfOption))
        o.variant = NonparVariant::kBootstrapHalf;
    else
        o.variant = NonparVariant::kBootstrapPlusOne;
    const BoxValues boxes = CheckedBoxes(this);
    o.replications = boxes.WholeOr(kReplicationsBox, 200);
    return o;
}

} // namespace vq

#include "moc_NonparametricOptionsDialog.cpp"
