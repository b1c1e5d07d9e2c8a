#include "diffplot/AcceptanceLimitsDialog.h"
#include "diffplot/DifferencePlotDialog.h"

#include "platform/basic/VbError.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/DialogButtons.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <exception>


namespace vq {

namespace {
const char* const kIncompatible = "Incompatible option value(s)";
} // namespace

AcceptanceLimitsDialog::AcceptanceLimitsDialog() : VbForm(QString::fromLatin1(kWindowName))
{
    QWidget* area = DesignArea(this);
    area->setFixedSize(TwipsToPixels(6495), TwipsToPixels(4575));
    QLabel* title = AddLabel(area, "Label1", "Setting acceptance limits for agreement", 120, 120, 6135, 315);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(9.75);
    title->setFont(bold);
    AddLabel(area, "Label2", "(replaces estimated 95%-limits for differences on plots)", 120, 480, 6135, 255);

    // One group of three, none chosen.
    AddOptionButton(area, "Option1", "A: Constant limits +/-", false, 120, 960, 2895, 315);
    AddTextBox(area, "Text1", "", 3240, 960, 975, 285);
    AddOptionButton(area, "Option2", "B: Percentage limits +/-", false, 120, 1440, 2895, 315);
    AddTextBox(area, "Text2", "", 3240, 1440, 975, 285);
    // The caption runs over two lines.
    QRadioButton* option3 = AddOptionButton(
        area, "Option3",
        "C: Constant limits (from min to division point) followed by\npercentage limits (from division point to max)",
        false, 120, 1920, 6135, 495);
    option3->setMinimumHeight(TwipsToPixels(495));
    AddLabel(area, "Label7", "Constant limits: +/- ", 480, 2520, 2535, 255);
    AddTextBox(area, "Text4", "", 3240, 2520, 975, 285);
    AddLabel(area, "Label8", "Percentage limits: +/-", 480, 2880, 2535, 255);
    AddTextBox(area, "Text5", "", 3240, 2880, 975, 285);
    AddLabel(area, "Label6", "Division point:", 480, 3240, 2535, 255);
    AddTextBox(area, "Text3", "", 3240, 3240, 975, 285);

    QPushButton* cancel = AddButton(area, "Command2", "Cancel", 3960, 3960, 1095, 375);
    QPushButton* ok = AddButton(area, "Command1", "OK", 5160, 3960, 1095, 375);
    connect(ok, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { Command2_Click(); });
    adjustSize();

    // The limits of the kind chosen, as the single-data analysis reads them:
    // the limits from 0, the division point any number. frmBAOpt's OK
    // checks them.
    const auto limit = [](const char* box, const char* caption, const char* option) {
        return NumberBox(box, caption).AtLeast(0).When({option}).Refusals(kIncompatible, kIncompatible);
    };
    DeclareBoxes({{limit("Text1", "Option1", "Option1"), limit("Text2", "Option2", "Option2"),
                   NumberBox("Text3", "Label6").When({"Option3"}).Refusals(kIncompatible, kIncompatible),
                   limit("Text4", "Label7", "Option3"), limit("Text5", "Label8", "Option3")},
                  {},
                  {}});
}

void AcceptanceLimitsDialog::Form_Load()
{
    SetCaption(QStringLiteral("Vorqel     Difference plots - Suppl. options "));
    if (VbForm* options = Forms::Find(QString::fromLatin1(DifferencePlotDialog::kWindowName)))
        options->SetTop(500);
}

void AcceptanceLimitsDialog::Command1_Click() { Hide(); }

void AcceptanceLimitsDialog::Command2_Click()
{
    UnloadDialog(this);
}

AcceptanceChoice AcceptanceLimitsDialog::Choice() const
{
    AcceptanceChoice c;
    const struct {
        const char* option;
        LimitKind kind;
    } options[] = {{"Option1", LimitKind::kConstant}, {"Option2", LimitKind::kPercentage}, {"Option3", LimitKind::kMixed}};
    for (const auto& o : options) {
        if (OptionValue(this, o.option)) {
            c.chosen = true;
            c.kind = o.kind;
        }
    }
    const auto box = [this](const char* name) { return ControlText(this, name).toStdString(); };
    c.text1 = box("Text1");
    c.text2 = box("Text2");
    c.text3 = box("Text3");
    c.text4 = box("Text4");
    c.text5 = box("Text5");
    return c;
}

} // namespace vq
