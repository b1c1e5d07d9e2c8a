#include "methodeval/LinearityDialog.h"

#include "windows/ReaderSources.h"
#include "methodeval/EvaluationBoxes.h"
#include "methodeval/LinearityCharts.h"
#include "methodeval/LinearityReport.h"
#include "methodeval/calc/LinearityLackOfFit.h"
#include "platform/chart/Chart2D.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/DeclaredBoxes.h"
#include "platform/runtime/DialogButtons.h"
#include "platform/runtime/RunStop.h"
#include "stats/LibMessage.h"
#include "windows/ResultsWindow.h"
#include "windows/WindowSets.h"
#include "windows/ResultDecimalsBox.h"
#include "methodeval/MethodEvalWindows.h"

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

namespace vq {

namespace {

const char* const kAnalysisFailure = "Error occurred in Linearity analysis";
// The captions of the columns and the outlier limit.
const char* const kFirstCaption = "Reading x and y values from column No. (Start):";
const char* const kLastCaption = "Column No. (Last):";
const char* const kLimitCaption = "Outlier limit: No. of SD units:";

template <class W>
W* LinearityBold(W* w, double points = 0)
{
    QFont f = w->font();
    if (points > 0)
        f.setPointSizeF(points);
    f.setBold(true);
    w->setFont(f);
    return w;
}

void SetVisible(VbForm* form, const char* name, bool visible)
{
    if (auto* w = qobject_cast<QWidget*>(form->Control(QString::fromLatin1(name))))
        w->setVisible(visible);
}

void SetEnabled(VbForm* form, const char* name, bool enabled)
{
    if (auto* w = qobject_cast<QWidget*>(form->Control(QString::fromLatin1(name))))
        w->setEnabled(enabled);
}

} // namespace

LinearityDialog::LinearityDialog() : VbForm(QString::fromLatin1(kWindowName))
{
    QWidget* area = DesignArea(this);
    const QFont plain = area->font();

    QGroupBox* input = LinearityBold(AddFrame(area, "Frame1", "Input values:", 120, 120, 4575, 1455));
    AddLabel(input, "Label6", kFirstCaption, 120, 360, 3375, 255);
    QLineEdit* firstColumnBox = AddTextBox(input, kFirstColumnBox, "", 3600, 330, 735, 285);
    AddLabel(input, "Label2", "To", 3840, 690, 375, 255);
    AddLabel(input, "Label12", kLastCaption, 120, 1020, 3375, 255);
    QLineEdit* lastColumnBox = AddTextBox(input, kLastColumnBox, "", 3600, 990, 735, 285);
    for (QLabel* l : input->findChildren<QLabel*>())
        l->setFont(plain);

    AddLabel(area, "Label13",
             "Notice:For a given column, the x value (dilution value) constitutes the first numeric variable value  "
             "(row 1). The y values constitute the following consecutive series of row values (see demo example). ",
             4800, 120, 4395, 1095)
        ->setWordWrap(true);
    AddLabel(area, "Label1", "x values should be in ascending order from start to last column", 4800, 1260, 4395, 435)
        ->setWordWrap(true);
    AddLabel(area, "Label11",
             "Linearity evaluation presupposes at least two y measurements at the x levels (dilution levels).", 4800,
             1740, 4395, 615)
        ->setWordWrap(true);

    LinearityBold(AddLabel(area, "Label3",
                  "Linearity evaluation on the basis of polynomial fit (recommended NCCLS EP6 A procedure)", 120, 2340,
                  9075, 495),
         9.75)
        ->setWordWrap(true);
    QRadioButton* secondDegreeOption = LinearityBold(
        AddOptionButton(area, kSecondDegreeOption, "Second degree polynomial fit", true, 240, 2940, 3375, 285));
    QRadioButton* thirdDegreeOption = LinearityBold(
        AddOptionButton(area, kThirdDegreeOption, "Third degree polynomial fit", false, 240, 3300, 3375, 285));
    QGroupBox* goal = LinearityBold(AddFrame(area, "FrameLinGoal", "Linearity goal:", 3840, 2880, 5355, 1035));
    QRadioButton* percentGoalOption = LinearityBold(
        AddOptionButton(goal, kPercentGoalOption, "Maximum percent deviation:", true, 120, 300, 2895, 285));
    QLineEdit* percentGoalBox = AddTextBox(goal, kPercentGoalBox, "5", 3120, 270, 855, 285);
    QRadioButton* absoluteGoalOption = LinearityBold(
        AddOptionButton(goal, kAbsoluteGoalOption, "Maximum abs. deviation:", false, 120, 660, 2895, 285));
    QLineEdit* absoluteGoalBox = AddTextBox(goal, kAbsoluteGoalBox, "", 3120, 630, 855, 285);
    goal->setVisible(false);

    auto* line = new QFrame(area);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(TwipsToPixels(120), TwipsToPixels(4035), TwipsToPixels(9075), 2);

    QLabel* heading = LinearityBold(AddLabel(area, "Label5",
                                    "Options for Linearity Evaluation (Within-Method) on the basis of an F-test (Lack "
                                    "of fit principle)",
                                    120, 4140, 9075, 495),
                           9.75);
    heading->setWordWrap(true);
    heading->setAutoFillBackground(true);
    QPalette grey = heading->palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    heading->setPalette(grey);
    QRadioButton* ordinaryOption = LinearityBold(AddOptionButton(
        area, kOrdinaryOption, "Linearity evaluation on the basis of Ordinary Least-Squares Regression Analysis (OLR)",
        false, 240, 4740, 8835, 285));
    QRadioButton* weightedOption = LinearityBold(AddOptionButton(
        area, kWeightedOption, "Linearity evaluation on the basis of Weighted Least-Squares Regression Analysis (WLR)",
        false, 240, 5100, 8835, 285));
    QGroupBox* weighting = LinearityBold(AddFrame(area, "Frame2", " ", 2760, 5460, 6435, 1095));
    AddLabel(weighting, "Label14", "Truncation of weighting at lower limit:", 120, 300, 5040, 255)->setFont(plain);
    QLineEdit* truncationBox = AddTextBox(weighting, kTruncationBox, "0", 5400, 270, 735, 285);
    AddLabel(weighting, "Label15", "Weighting exponent (0 - 2; 2 corr. to proportional weighting)", 120, 660, 5040,
             255)
        ->setFont(plain);
    QLineEdit* exponentBox = AddTextBox(weighting, kExponentBox, "2", 5400, 630, 735, 285);
    weighting->setVisible(false);

    AddLabel(area, "Label9", kLimitCaption, 120, 6900, 2655, 255);
    QLineEdit* outlierLimitBox = AddTextBox(area, kOutlierLimitBox, "4", 2880, 6870, 615, 285);
    QPushButton* cancel = AddButton(area, "Command2", "Cancel", 6600, 6960, 1215, 375);
    QPushButton* ok = AddButton(area, "Command1", "OK", 7920, 6960, 1215, 375);
    WireOkCancel(this, ok, cancel, [this] { Command1_Click(); }, [this] { Command2_Click(); });

    // The click of an option button also comes when its value is set.
    const std::pair<QRadioButton*, void (LinearityDialog::*)()> clicks[] = {
        {ordinaryOption, &LinearityDialog::Option1_Click},     {weightedOption, &LinearityDialog::Option2_Click},
        {secondDegreeOption, &LinearityDialog::Option3_Click}, {thirdDegreeOption, &LinearityDialog::Option4_Click},
        {percentGoalOption, &LinearityDialog::Option5_Click},  {absoluteGoalOption, &LinearityDialog::Option6_Click}};
    for (const auto& [button, handler] : clicks)
        OnOptionClick(button, this, [this, handler = handler] { (this->*handler)(); });

    const QList<QWidget*> order = {firstColumnBox,
                                   lastColumnBox,
                                   secondDegreeOption,
                                   thirdDegreeOption,
                                   percentGoalOption,
                                   percentGoalBox,
                                   absoluteGoalOption,
                                   absoluteGoalBox,
                                   ordinaryOption,
                                   weightedOption,
                                   truncationBox,
                                   exponentBox,
                                   outlierLimitBox,
                                   cancel,
                                   ok};
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
    // The client area as designed; showing widens it where a text needs it.
    resize(TwipsToPixels(9315), TwipsToPixels(7545));
    DeclareBoxes(WithResultDecimals(Boxes()));
}

BoxDeclaration LinearityDialog::Boxes()
{
    const auto goal = [](const char* box, const char* caption, const char* option) {
        return NumberBox(box, "")
            .Captioned(caption)
            .Optional()
            .When({kSecondDegreeOption, kThirdDegreeOption})
            .When({option})
            .Refusals("Error", "Error");
    };
    const auto weighting = [](const char* box, const char* caption) {
        return NumberBox(box, "").Captioned(caption).When({kWeightedOption}).Refusals(kAnalysisFailure,
                                                                                       kAnalysisFailure);
    };
    BoxDeclaration d;
    d.rules = {EvaluationColumnBox(kFirstColumnBox, kFirstCaption, kLinearityMaxColumn),
               EvaluationColumnBox(kLastColumnBox, kLastCaption, kLinearityMaxColumn),
               goal(kPercentGoalBox, "Linearity goal: Maximum percent deviation:", kPercentGoalOption),
               goal(kAbsoluteGoalBox, "Linearity goal: Maximum abs. deviation:", kAbsoluteGoalOption),
               weighting(kTruncationBox, "Truncation of weighting at lower limit:"),
               weighting(kExponentBox, "Weighting exponent (0 - 2; 2 corr. to proportional weighting)"),
               OutlierLimitBox(kOutlierLimitBox, kLimitCaption)};
    d.orders = {{kFirstColumnBox, kLastColumnBox, true}};
    return d;
}

void LinearityDialog::Form_Load()
{
    SetTop(2000);
    SetCaption(QStringLiteral("Vorqel     Linearity Options   "));
    SetControlText(this, kOutlierLimitBox, "4");
    SetVisible(this, "FrameLinGoal", true);
    SetEnabled(this, kAbsoluteGoalBox, false);
}

void LinearityDialog::Option1_Click()
{
    SetVisible(this, "Frame2", false);
    SetVisible(this, "FrameLinGoal", false);
}

void LinearityDialog::Option2_Click()
{
    SetVisible(this, "Frame2", true);
    SetVisible(this, "FrameLinGoal", false);
}

void LinearityDialog::Option3_Click()
{
    SetVisible(this, "Frame2", false);
    SetVisible(this, "FrameLinGoal", true);
}

void LinearityDialog::Option4_Click() { Option3_Click(); }

void LinearityDialog::Option5_Click()
{
    SetEnabled(this, kPercentGoalBox, true);
    SetEnabled(this, kAbsoluteGoalBox, false);
}

void LinearityDialog::Option6_Click()
{
    SetEnabled(this, kPercentGoalBox, false);
    SetEnabled(this, kAbsoluteGoalBox, true);
}

LinearityOptions LinearityDialog::Options() const
{
    const BoxValues boxes = CheckedBoxes(this);
    LinearityOptions o;
    o.first = boxes.Whole(kFirstColumnBox);
    o.last = boxes.Whole(kLastColumnBox);
    o.outlierLimit = boxes.Single(kOutlierLimitBox);
    if (OptionValue(this, kOrdinaryOption))
        o.method = LinearityMethod::kOrdinary;
    else if (OptionValue(this, kWeightedOption))
        o.method = LinearityMethod::kWeighted;
    else if (OptionValue(this, kThirdDegreeOption))
        o.method = LinearityMethod::kThirdDegree;
    else
        o.method = LinearityMethod::kSecondDegree;
    if (o.method == LinearityMethod::kWeighted) {
        o.exponent = boxes.Single(kExponentBox);
        o.truncation = boxes.Single(kTruncationBox);
    }
    o.goal.percent = !OptionValue(this, kAbsoluteGoalOption);
    const char* const goal = o.goal.percent ? kPercentGoalBox : kAbsoluteGoalBox;
    if (boxes.Holds(goal))
        o.goal.limit = boxes.Number(goal);
    return o;
}

void LinearityDialog::Command2_Click() { UnloadDialog(this); }

void LinearityDialog::Tell(const std::string& text) { StopRun(*this, text); }

void LinearityDialog::Command1_Click()
{
    RunDialogOk(this, [this]() -> QString {
        const LinearityOptions o = Options();
        if (o.method == LinearityMethod::kOrdinary || o.method == LinearityMethod::kWeighted) {
            if (RunLinearityLackOfFit(o))
                Hide();
        } else {
            RunPolynomialLinearity(o);
        }
        return {};
    });
}

bool LinearityDialog::RunLinearityLackOfFit(const LinearityOptions& o)
{
    const bool weighted = o.method == LinearityMethod::kWeighted;
    ResultsWindow* results = nullptr;
    bool filled = false;
    LinearityLevels levels;
    std::string refusal;
    if (!ReadLinearityLevels(WorksheetCells(), o.first, o.last, levels, refusal)) {
        Tell(refusal);
    } else {
        LackOfFitOptions options;
        options.weighted = weighted;
        options.exponent = o.exponent;
        options.truncation = o.truncation;
        options.outlierLimit = o.outlierLimit;
        const LackOfFitResult r = EvaluateLinearityLackOfFit(levels, options);
        results = BeginRun(QString::fromLatin1(kLinearityResultsWindow));
        if (r.status == LackOfFitStatus::kDone && results) {
            results->RunOutliers() = r.outliers;
            WriteLackOfFitTable(*results->vaSpread1, levels, r, weighted, o.outlierLimit);
            const QString level = QStringLiteral("x values (dilutions)");
            LinearityChartLook solidLine{{{2, kPatternSolid}}, true, level, QStringLiteral("Measured values")};
            const LinearityChartLook within{{}, true, level, QStringLiteral("Stand. residual")};
            const LinearityChartLook means{{}, true, level, QStringLiteral("Stand. residual of mean")};
            filled = FillLinearityChart(kLinearityPlotWindow, LinearityLineSeries(levels, r), solidLine) &&
                     FillLinearityChart(kResidualsWithinSetsPlotWindow, LinearityWithinSeries(levels, r), within) &&
                     FillLinearityChart(kResidualsOfMeansPlotWindow, LinearityMeansSeries(levels, r), means);
            if (!filled)
                Tell("Error in linearity evaluation");
        } else {
            // One failure, one box: the evaluation's message, else the
            // analysis's, with the step that overflowed named under it.
            const int refused = r.refusedLevel;
            const std::string cause =
                r.overflow.Named() ? OverflowLine(FarthestLevelValue(levels), r.overflow)
                : refused > 0 ? NotAboveZeroLine({{{}, levels.first + refused - 1}, 1, levels.x[static_cast<std::size_t>(refused)]})
                              : r.cause;
            Tell(WithCause(r.message.empty() ? std::string(kAnalysisFailure) : r.message, cause));
        }
    }
    if (!results)
        return false;
    results->SetRunFilled(filled);
    return ShowRunResults(results);
}

} // namespace vq

#include "moc_LinearityDialog.cpp"
