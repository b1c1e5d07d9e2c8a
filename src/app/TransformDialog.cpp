#include "app/TransformDialog.h"

#include "windows/ReaderSources.h"
#include "app/WorksheetTools.h"
#include "app/calc/ColumnTransform.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/DeclaredBoxes.h"
#include "platform/runtime/DialogButtons.h"
#include "platform/runtime/ProgramFault.h"
#include "stats/LibMessage.h"
#include "stats/Readers.h"

#include <QGroupBox>
#include <QKeySequence>
#include <QPushButton>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vq {

namespace {

// The option buttons in the order they are tested, with the boxes of their
// constants and the boxes' captions (the option's caption up to its colon).
struct TransformOption {
    const char* option;
    TransformKind kind;
    const char* constantBox;
    const char* caption;
    const char* constantBBox;
    const char* captionB;
};

const TransformOption kOptions[] = {
    {TransformDialog::kLogOption, TransformKind::Log, nullptr, nullptr, nullptr, nullptr},
    {TransformDialog::kLogPlusConstantOption, TransformKind::LogPlusConstant, TransformDialog::kLogConstantBox,
     "Logarithmic plus constant:", nullptr, nullptr},
    {TransformDialog::kSquareRootOption, TransformKind::SquareRoot, nullptr, nullptr, nullptr, nullptr},
    {TransformDialog::kPowerOption, TransformKind::Power, TransformDialog::kExponentBox,
     "Power with exponent:", nullptr, nullptr},
    {TransformDialog::kExponentialOption, TransformKind::Exponential, TransformDialog::kExponentialConstantBox,
     "Exponential with constant:", nullptr, nullptr},
    {TransformDialog::kMultiplyOption, TransformKind::Multiply, TransformDialog::kFactorBox,
     "Constant (y= c * x):", nullptr, nullptr},
    {TransformDialog::kLinearOption, TransformKind::Linear, TransformDialog::kInterceptBox, "Linear (y= a + b * x); a",
     TransformDialog::kSlopeBox, "Linear (y= a + b * x); b"},
};

// The caption of the column box (its frame's).
const char* const kColumnCaption = "Select Data Column:";

} // namespace

TransformDialog::TransformDialog() : VbForm(QString::fromLatin1(kWindowName))
{
    QWidget* area = DesignArea(this);
    QGroupBox* frame1 =
        AddFrame(area, QStringLiteral("Frame1"), QString::fromLatin1(kColumnCaption), 240, 120, 2535, 735);
    AddTextBox(frame1, QString::fromLatin1(kColumnBox), QStringLiteral("2"), 240, 300, 735, 285);

    QGroupBox* frame2 = AddFrame(area, QStringLiteral("Frame2"), QStringLiteral(" Select Transformation:"), 240, 1020,
                                 6975, 4095);
    const double optionLeft = 240, optionWidth = 4095, boxLeft = 4440, boxWidth = 855;
    AddOptionButton(frame2, QString::fromLatin1(kLogOption), QStringLiteral("Logarithmic (natural)"), true, optionLeft,
                    360, optionWidth, 375);
    AddOptionButton(frame2, QString::fromLatin1(kLogPlusConstantOption), QStringLiteral("Logarithmic plus constant:"),
                    false, optionLeft, 840, optionWidth, 375);
    AddTextBox(frame2, QString::fromLatin1(kLogConstantBox), QString(), boxLeft, 840, boxWidth, 285);
    AddOptionButton(frame2, QString::fromLatin1(kSquareRootOption), QStringLiteral("Square root"), false, optionLeft,
                    1320, optionWidth, 375);
    AddOptionButton(frame2, QString::fromLatin1(kPowerOption), QStringLiteral("Power with exponent:   (Box and Cox)"),
                    false, optionLeft, 1800, optionWidth, 375);
    AddTextBox(frame2, QString::fromLatin1(kExponentBox), QString(), boxLeft, 1800, boxWidth, 285);
    AddOptionButton(frame2, QString::fromLatin1(kExponentialOption),
                    QStringLiteral("Exponential with constant:  (Manly) "), false, optionLeft, 2280, optionWidth, 375);
    AddTextBox(frame2, QString::fromLatin1(kExponentialConstantBox), QString(), boxLeft, 2280, boxWidth, 285);
    AddOptionButton(frame2, QString::fromLatin1(kMultiplyOption), QStringLiteral("Constant (y= c * x):"), false,
                    optionLeft, 2760, optionWidth, 375);
    AddTextBox(frame2, QString::fromLatin1(kFactorBox), QString(), boxLeft, 2760, boxWidth, 285);
    AddOptionButton(frame2, QString::fromLatin1(kLinearOption), QStringLiteral("Linear (y= a + b * x);  a ="), false,
                    optionLeft, 3240, optionWidth, 375);
    AddTextBox(frame2, QString::fromLatin1(kInterceptBox), QString(), boxLeft, 3240, boxWidth, 285);
    AddLabel(frame2, QStringLiteral("Label2"), QStringLiteral("b ="), 5400, 3240, 495, 285);
    AddTextBox(frame2, QString::fromLatin1(kSlopeBox), QString(), 5880, 3240, boxWidth, 285);

    QPushButton* cancel = AddButton(area, QStringLiteral("Command2"), QStringLiteral("Cancel"), 4560, 5280, 1215, 375);
    QPushButton* ok = AddButton(area, QStringLiteral("Command1"), QStringLiteral("OK"), 6000, 5280, 1215, 375);
    WireOkCancel(this, ok, cancel, [this] { Command1_Click(); }, [this] { Command2_Click(); });
    resize(TwipsToPixels(7500), TwipsToPixels(6195));
    DeclareBoxes(Boxes());
}

BoxDeclaration TransformDialog::Boxes()
{
    BoxDeclaration d;
    d.rules = {ColumnBox(kColumnBox, "", kReaderMaxColumn).Captioned(kColumnCaption).Refusals(
        "Error", ReaderColumnRangeMessage())};
    for (const TransformOption& o : kOptions) {
        const std::string failed = TransformFailureMessage(o.kind);
        for (const auto& [box, caption] : {std::pair{o.constantBox, o.caption}, std::pair{o.constantBBox, o.captionB}}) {
            if (!box)
                continue;
            BoxRule rule = NumberBox(box, "").Captioned(caption).Double().When({o.option}).Refusals(failed, failed);
            if (o.kind == TransformKind::LogPlusConstant)
                rule = rule.Optional();
            if (o.kind == TransformKind::Exponential)
                rule = rule.NotZero().Refusals(failed, TransformRefusalMessage(o.kind));
            d.rules.push_back(rule);
        }
    }
    return d;
}

void TransformDialog::Form_Load()
{
    SetTop(300);
    SetCaption(QStringLiteral("Transform Data"));
}

void TransformDialog::Command1_Click()
{
    bool done = false;
    RunDialogOk(this, [this, &done] {
        const TransformStep step = RunTransformation();
        done = step.done;
        return step.message;
    });
    if (done)
        Forms::Unload(this);
}

TransformDialog::TransformStep TransformDialog::RunTransformation()
{
    const auto stop = [](const std::string& message) { return TransformStep{false, QString::fromStdString(message)}; };
    try {
        int16_t col = 0, n = 0, errorFlag = 0;
        std::string name;
        std::vector<double> x;
        ReadFailure failure;
        failure.caption = kColumnCaption;
        failure.anyDouble = true; // a transformation takes any number (its result is checked)
        const BoxValues boxes = CheckedBoxes(this);
        col = boxes.Whole(kColumnBox);
        int16_t startRow = 0;
        // The values as the cells show them, which the column is written
        // back with: single-precision cells of an older file as the numbers
        // they stand for, so that a factor 1 changes nothing.
        const GridCells cells(WorksheetGrid(), GridCells::Singles::AsTheyStand);
        if (!ReadColumnX(cells, col, startRow, name, x, n, errorFlag, &failure) || errorFlag != 0) {
            // One box: the reader's own message, or "Error" with the cell
            // or the column box that could not be read.
            return stop(ReadFailureMessage("Error", failure));
        }
        if (n < 1)
            return stop(WithCause(" N < 1: No transformation ", EmptyColumnLine({kColumnCaption, col})));
        for (const TransformOption& o : kOptions) {
            if (!OptionValue(this, QString::fromLatin1(o.option)))
                continue;
            std::optional<double> constant;
            if (o.constantBox && boxes.Holds(o.constantBox))
                constant = boxes.Number(o.constantBox);
            const double constantB = o.constantBBox ? boxes.Number(o.constantBBox) : 0;
            const TransformResult r = TransformValues(o.kind, {kColumnCaption, col}, x, n, constant, constantB);
            if (r.outcome != TransformOutcome::Done)
                return stop(r.message);
            try {
                WriteWorksheetColumn(col, r.y, n);
            } catch (const std::exception&) {
                LogCaught(Q_FUNC_INFO);
                return stop(TransformFailureMessage(o.kind));
            }
            break;
        }
        return {true, QString()};
    } catch (const std::exception&) {
        LogCaught(Q_FUNC_INFO);
        return stop("Error");
    }
}

void TransformDialog::Command2_Click() { Forms::Unload(this); }

} // namespace vq

#include "moc_TransformDialog.cpp"
