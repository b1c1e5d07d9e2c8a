/*
 * Builds and runs the acceptance-limits window of the difference plots. The constructor lays out
 * three option buttons with their boxes and declares the rules from Boxes(). OK checks the boxes
 * of the kind chosen and hides the window, so the values survive for Choice(); Cancel unloads it.
 * Choice() maps the selected option button to a LimitKind and takes its numbers from the checked
 * boxes. With no button selected it returns a choice that is not chosen, which stands for
 * estimated limits.
 */
#include "diffplot/AcceptanceLimitsDialog.h"
#include "diffplot/DifferencePlotDialog.h"

#include "platform/basic/VbError.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/DeclaredBoxes.h"
#include "platform/runtime/DialogButtons.h"
#include "platform/runtime/Dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <exception>


namespace vq {

namespace {
// One text serves as both refusals of every rule below.
const char* const kIncompatible = "Incompatible option value(s)";
} // namespace

AcceptanceLimitsDialog::AcceptanceLimitsDialog() : VbForm(QString::fromLatin1(kWindowName))
{
    QWidget* area = DesignArea(this);
    // Every position and size in this constructor is given in twips and converted to pixels.
    area->setFixedSize(TwipsToPixels(6495), TwipsToPixels(4575));
    QLabel* title = AddLabel(area, "Label1", "Setting acceptance limits for agreement", 120, 120, 6135, 315);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(9.75);
    title->setFont(bold);
    AddLabel(area, "Label2", "(replaces estimated 95%-limits for differences on plots)", 120, 480, 6135, 255);

    // One group of three, none chosen.
    AddOptionButton(area, kConstantOption, "A: Constant limits +/-", false, 120, 960, 2895, 315);
    AddTextBox(area, kConstantBox, "", 3240, 960, 975, 285);
    AddOptionButton(area, kPercentageOption, "B: Percentage limits +/-", false, 120, 1440, 2895, 315);
    AddTextBox(area, kPercentageBox, "", 3240, 1440, 975, 285);
    // The caption runs over two lines.
    QRadioButton* mixedOption = AddOptionButton(
        area, kMixedOption,
        "C: Constant limits (from min to division point) followed by\npercentage limits (from division point to max)",
        false, 120, 1920, 6135, 495);
    // Keeps the full two-line height of the option's caption.
    mixedOption->setMinimumHeight(TwipsToPixels(495));
    AddLabel(area, kMixedConstantLabel, "Constant limits: +/- ", 480, 2520, 2535, 255);
    AddTextBox(area, kMixedConstantBox, "", 3240, 2520, 975, 285);
    AddLabel(area, kMixedPercentageLabel, "Percentage limits: +/-", 480, 2880, 2535, 255);
    AddTextBox(area, kMixedPercentageBox, "", 3240, 2880, 975, 285);
    AddLabel(area, kDivisionPointLabel, "Division point:", 480, 3240, 2535, 255);
    AddTextBox(area, kDivisionPointBox, "", 3240, 3240, 975, 285);

    QPushButton* cancel = AddButton(area, "Command2", "Cancel", 3960, 3960, 1095, 375);
    QPushButton* ok = AddButton(area, "Command1", "OK", 5160, 3960, 1095, 375);
    connect(ok, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { Command2_Click(); });
    adjustSize();
    DeclareBoxes(Boxes());
    // Not modal: it opens beside the difference-plot dialog, whose OK and
    // "Suppl. options" stay in view, so that both stay usable side by side.
    SetOpensBesideOwner(true);
}

BoxDeclaration AcceptanceLimitsDialog::Boxes()
{
    // The three kinds: the boxes of the kind chosen are read; those of the
    // others are left as they are, for the user to come back to.
    const std::vector<std::string> kinds = {kConstantOption, kPercentageOption, kMixedOption};
    // Each limit must be a number of at least 0, is read only while its option is selected, and is
    // refused when typed while no kind is chosen.
    const auto limit = [&kinds](const char* box, const char* caption, const char* option) {
        return NumberBox(box, caption).AtLeast(0).When({option}).TypedNeedsChoice(kinds).Refusals(kIncompatible,
                                                                                                   kIncompatible);
    };
    BoxDeclaration d;
    // The mode C limits take their captions from their labels, while A and B take theirs from
    // their option buttons. The division point has no lower bound.
    d.rules = {limit(kConstantBox, kConstantOption, kConstantOption),
               limit(kPercentageBox, kPercentageOption, kPercentageOption),
               limit(kMixedConstantBox, kMixedConstantLabel, kMixedOption),
               limit(kMixedPercentageBox, kMixedPercentageLabel, kMixedOption),
               NumberBox(kDivisionPointBox, kDivisionPointLabel)
                   .When({kMixedOption})
                   .TypedNeedsChoice(kinds)
                   .Refusals(kIncompatible, kIncompatible)};
    return d;
}

void AcceptanceLimitsDialog::Form_Load()
{
    SetCaption(QStringLiteral("Vorqel     Difference plots - Suppl. options "));
    // Moves the difference-plot dialog only when Find returns it.
    if (VbForm* options = Forms::Find(QString::fromLatin1(DifferencePlotDialog::kWindowName)))
        options->SetTop(500);
}

void AcceptanceLimitsDialog::Command1_Click()
{
    // The declared checks run before the lambda. Hiding instead of unloading keeps the typed
    // values for Choice().
    RunOptionsDialogOk(this, [this] { Hide(); });
}

void AcceptanceLimitsDialog::Command2_Click()
{
    // Unloading loses every typed value, so a later Choice() finds nothing chosen.
    UnloadDialog(this);
}

AcceptanceChoice AcceptanceLimitsDialog::Choice() const
{
    // The values as the check of the declared rules read them.
    const BoxValues boxes = CheckedBoxes(this);
    AcceptanceChoice c;
    AcceptanceLimits& l = c.limits;
    // The options are tested in the order A, B, C, and the first one selected decides.
    if (OptionValue(this, kConstantOption)) {
        c.chosen = true;
        l.kind = LimitKind::kConstant;
        l.constant = boxes.Single(kConstantBox);
    } else if (OptionValue(this, kPercentageOption)) {
        c.chosen = true;
        l.kind = LimitKind::kPercentage;
        l.percentage = boxes.Single(kPercentageBox);
    } else if (OptionValue(this, kMixedOption)) {
        c.chosen = true;
        l.kind = LimitKind::kMixed;
        // Mode C fills all three fields: the constant up to the division point and the percentage
        // above it.
        l.constant = boxes.Single(kMixedConstantBox);
        l.percentage = boxes.Single(kMixedPercentageBox);
        l.divisionPoint = boxes.Single(kDivisionPointBox);
    }
    return c;
}

} // namespace vq

#include "moc_AcceptanceLimitsDialog.cpp"
