#include "refint/ReferenceIntervalDialog.h"
#include "refint/NonparametricOptionsDialog.h"
#include "refint/RefIntWindows.h"

#include "windows/ReaderSources.h"
#include "platform/grid/VaSpread.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/DeclaredBoxes.h"
#include "platform/runtime/DialogButtons.h"
#include "platform/runtime/Dialogs.h"
#include "refint/RefIntervalNonpar.h"
#include "refint/ParametricReport.h"
#include "refint/RefIntervalCharts.h"
#include "windows/DistributionCharts.h"
#include "refint/calc/ParametricInterval.h"
#include "stats/Descriptive.h"
#include "stats/LibMessage.h"
#include "stats/Readers.h"
#include "windows/ResultsWindow.h"
#include "windows/WindowSets.h"
#include "windows/ResultDecimalsBox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <algorithm>


namespace vq {

namespace {

// The frame around the column boxes, which names the column box.
const char* const kColumnCaption = "Select Column No.:";
// The frame around the outlier limit's box, which names the box.
const char* const kOutlierFrameCaption = "Outlier detection limit (SD)";
const QStringList kSetPlots = {kReferenceHistogramWindow, kReferenceCumulativeWindow, kTransformedHistogramWindow,
                               kTransformedCumulativeWindow};

// The procedure options, in the order the run tests them.
const std::pair<const char*, RefProcedure> kProcedures[] = {
    {ReferenceIntervalDialog::kNonparametricOption, RefProcedure::kNonparametric},
    {ReferenceIntervalDialog::kDirectOption, RefProcedure::kDirect},
    {ReferenceIntervalDialog::kLogOption, RefProcedure::kLog},
    {ReferenceIntervalDialog::kPowerOption, RefProcedure::kPower},
    {ReferenceIntervalDialog::kExponentialOption, RefProcedure::kExponential},
    {ReferenceIntervalDialog::kPowerModulusOption, RefProcedure::kPowerModulus},
    {ReferenceIntervalDialog::kExpoModulusOption, RefProcedure::kExpoModulus},
};

// The plot windows a run draws, in the order they are shown (frmRefHisto
// last, in front).
QStringList RunPlots(const RefOptions& o)
{
    if (IsTransformation(o.procedure))
        return {kTransformedCumulativeWindow, kTransformedHistogramWindow, kReferenceHistogramWindow};
    if (o.procedure == RefProcedure::kDirect && o.showGauss)
        return {kReferenceCumulativeWindow, kReferenceHistogramWindow};
    return {kReferenceHistogramWindow};
}

} // namespace

ReferenceIntervalDialog::ReferenceIntervalDialog() : VbForm(QString::fromLatin1(kWindowName))
{
    QWidget* area = DesignArea(this);
    area->setFixedSize(TwipsToPixels(8040), TwipsToPixels(5400));

    QGroupBox* columns = AddFrame(area, "Frame1", "Select Column No.:", 120, 120, 3735, 1215);
    AddLabel(columns, "Label4", "x:", 240, 360, 1575, 255);
    AddTextBox(columns, kColumnBox, "2", 1920, 330, 615, 285);
    AddLabel(columns, kIdColumnLabel, "ID: (Optional)", 240, 780, 1575, 255);
    AddTextBox(columns, kIdColumnBox, "", 1920, 750, 615, 285);

    QGroupBox* limits = AddFrame(area, "Frame2", "Reference interval limits (percentiles):", 3975, 120, 3945, 1215);
    AddLabel(limits, "Label2", "Lower: 2.5", 240, 300, 3500, 255);
    AddLabel(limits, "Label3", "Upper: 97.5", 240, 570, 3500, 255);
    AddLabel(limits, "Label6", "Confidence interval widths: 90%", 240, 840, 3500, 255);

    QGroupBox* procedure = AddFrame(area, "Frame3", "Procedure:", 120, 1440, 7800, 2055);
    AddOptionButton(procedure, kNonparametricOption, "Nonparametric", true, 240, 300, 2535, 285);
    QPushButton* options = AddButton(procedure, "Command3", "Options", 2880, 270, 1095, 345);
    AddOptionButton(procedure, kDirectOption, "Parametric Direct", false, 240, 660, 3135, 285);
    AddOptionButton(procedure, kLogOption, "Parametric Log-transformed", false, 240, 990, 3135, 285);
    AddOptionButton(procedure, kPowerOption, "Parametric Power-transformed", false, 240, 1320, 3135, 285);
    AddOptionButton(procedure, kExponentialOption, "Parametric Exponential-transf.", false, 240, 1650, 3135, 285);
    AddOptionButton(procedure, kPowerModulusOption, "Two-stage Power-Modulus", false, 4440, 660, 3135, 285);
    AddOptionButton(procedure, kExpoModulusOption, "Two-stage Exponential-Modulus", false, 4440, 990, 3135, 285);

    AddCheckBox(area, kGaussCheck, "Show gaussian distribution where relevant", 1, 120, 3600, 5000, 315);

    QGroupBox* outliers = AddFrame(area, "Frame4", kOutlierFrameCaption, 120, 4020, 2775, 855);
    AddTextBox(outliers, kOutlierLimitBox, "4", 240, 360, 735, 285);

    QGroupBox* classes = AddFrame(area, "Frame5", "No. of class divisions in plots:", 3015, 4020, 2895, 1215);
    AddOptionButton(classes, kDefaultClassesOption, "Default", true, 240, 330, 2400, 285);
    AddOptionButton(classes, kUserClassesOption, "User specified:", false, 240, 720, 1695, 285);
    AddTextBox(classes, kClassesBox, "", 1980, 720, 735, 285);

    QPushButton* ok = AddButton(area, "Command1", "OK", 6480, 4140, 1215, 375);
    QPushButton* cancel = AddButton(area, "Command2", "Cancel", 6480, 4680, 1215, 375);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(options, &QPushButton::clicked, this, [this] { Command3_Click(); });
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter)})
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, [this] { Command1_Click(); });
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            [this] { Command2_Click(); });
    adjustSize();
    DeclareBoxes(WithResultDecimals(Boxes()));
}

BoxDeclaration ReferenceIntervalDialog::Boxes()
{
    const std::string fewValues = " N < 20: No data analysis! ";
    const char* const histogram = "Error in histogram display";
    BoxDeclaration d;
    d.rules = {ColumnBox(kColumnBox, "Frame1", kReaderMaxColumn).Refusals(fewValues, ReaderColumnRangeMessage()),
               // The identifiers' box is no count of values: a text that is
               // no column number is refused with the reader's range message.
               ColumnBox(kIdColumnBox, kIdColumnLabel, kReaderMaxColumn)
                   .Optional()
                   .NoneBelowOne()
                   .Refusals(ReaderColumnRangeMessage(), ReaderColumnRangeMessage()),
               NumberBox(kOutlierLimitBox, "Frame4")
                   .Above(0)
                   .When({kDirectOption, kLogOption, kPowerOption, kExponentialOption, kPowerModulusOption,
                          kExpoModulusOption})
                   .Refusals("Error", "Outlier detection limit should be a positive number of SD\u00B4s"),
               WholeNumberBox(kClassesBox, "Frame5", 1, 32767)
                   .Optional()
                   .When({kUserClassesOption})
                   .Refusals(histogram, histogram)};
    d.linked = {{NonparametricOptionsDialog::kWindowName, {{kNonparametricOption}}, "Behind \"Options\": "}};
    return d;
}

void ReferenceIntervalDialog::Form_Load()
{
    SetTop(2000);
    SetCaption(QStringLiteral("Vorqel Reference Interval "));
}

RefOptions ReferenceIntervalDialog::Options() const
{
    const BoxValues boxes = CheckedBoxes(this);
    RefOptions o;
    o.procedure = SelectedOption(this, kProcedures, o.procedure);
    o.showGauss = CheckValue(this, kGaussCheck) == kChecked;
    // The parametric procedures read the outlier limit.
    if (boxes.Holds(kOutlierLimitBox))
        o.outlierLimit = boxes.Single(kOutlierLimitBox);
    // The user's number of classes, when the box holds one; else the
    // default rule.
    o.classes.useDefault = !boxes.Holds(kClassesBox);
    if (!o.classes.useDefault)
        o.classes.count = boxes.Whole(kClassesBox);
    return o;
}

void ReferenceIntervalDialog::Command2_Click() { UnloadDialog(this); }

void ReferenceIntervalDialog::Command3_Click()
{
    if (!OptionValue(this, kNonparametricOption))
        return;
    ShowModal(Forms::Load(QString::fromLatin1(NonparametricOptionsDialog::kWindowName)));
}

void ReferenceIntervalDialog::Command1_Click()
{
    RunDialogOk(this, [this] { return Run(); });
}

std::optional<QString> ReferenceIntervalDialog::ReadReferenceValues()
{
    RefNormalityText.clear();
    RefVariableName.clear();
    RefCount = 0;
    RefTyped.clear();
    const GridCells sheet = WorksheetCells();
    const BoxValues boxes = CheckedBoxes(this);
    const int16_t col = boxes.Whole(kColumnBox);
    int16_t n = 0, err = 0;
    std::vector<std::string> ids;
    std::string name;
    // Each cell read once: its single for the analysis, its value as held
    // for what is listed.
    std::vector<HeldSingle> read;
    ReadFailure failure;
    failure.caption = kColumnCaption;
    std::string readCause;
    if (!ReadColumnWithLabels(sheet, col, boxes.WholeOr(kIdColumnBox, 0), ids, name, read, n, err, &failure)) {
        // Say what stopped the reading rather than that there are fewer
        // than 20 values; after the reader's own message, nothing more.
        if (failure.shown)
            return QString();
        if (failure.cause == ReadCause::kNotANumber)
            return QString::fromStdString(WithCause("The column holds a cell that is not a number: No data analysis!",
                                                    ReadFailureLine(failure)));
        if (failure.cause == ReadCause::kBeyondSingle || failure.cause == ReadCause::kBeyondDouble)
            return QString::fromStdString(WithCause(
                "The column holds a number beyond single precision: No data analysis!", ReadFailureLine(failure)));
        if (failure.cause == ReadCause::kBelowSingle)
            return QString::fromStdString(WithCause(
                "The column holds a number below single precision: No data analysis!", ReadFailureLine(failure)));
        // Anything else that reads nothing: the count's message names it.
        readCause = ReadFailureLine(failure);
        n = 0;
    } else {
        RefVariableName = QString::fromStdString(name);
    }
    RefColumn = col;
    RefCount = n;
    read.resize(static_cast<std::size_t>(n) + 1);
    SplitHeld(read, RefValues, RefTyped);
    if (RefCount < 20)
        return QString::fromStdString(WithCause(
            " N < 20: No data analysis! ", readCause.empty() ? TooFewValuesLine({kColumnCaption, col}, n, 20, FirstGapRow(sheet, col)) : readCause));
    std::vector<float> copy = RefValues;
    float mean = 0, sd = 0, lo = 0, hi = 0;
    OverflowStep overflow;
    if (!DescriptiveStatsNamingOverflow(RefCount, copy, mean, sd, lo, hi, overflow)) {
        // Values too large for the single-precision sums: the step and the
        // value farthest from 0.
        ColumnValue farthest;
        KeepFarthestFromZero({kColumnCaption, col}, RefCount, copy, farthest);
        return QString::fromStdString(WithCause("Error occurred", OverflowLine(farthest, overflow)));
    }
    if (lo == hi)
        return QString::fromStdString(
            WithCause("No dispersion of reference values",
                      NoDispersionLine({kColumnCaption, col}, lo, ColumnVariesAsHeld(col, RefCount))));
    RefSmallestRow = static_cast<int>(std::min_element(RefValues.begin() + 1, RefValues.end()) - RefValues.begin());
    // Rounding to single precision keeps the order, so the i-th smallest
    // as typed is the i-th smallest single.
    RefTyped[0] = 0;
    std::sort(RefValues.begin() + 1, RefValues.end());
    std::sort(RefTyped.begin() + 1, RefTyped.end());
    return {};
}

QString ReferenceIntervalDialog::Run()
{
    const RefOptions o = Options();
    if (const std::optional<QString> refused = ReadReferenceValues())
        return *refused;
    const bool parametric = o.procedure != RefProcedure::kNonparametric;
    if (parametric && NeedsPositiveValues(o.procedure) && !(RefValues[1] > 0))
        // The cell as the worksheet shows it (as typed), not as single
        // precision holds it ("-1e-40", not "-9.999946E-41").
        return QString::fromStdString(WithCause(
            "Transformation not possible on non-positive numbers!",
            std::string(kColumnCaption) + " the smallest value of column " + std::to_string(RefColumn) + ", in row " +
                std::to_string(RefSmallestRow) + ", is " +
                WorksheetCells().CellText(RefColumn, RefSmallestRow + 1) + ", not above 0."));

    const FilledRun results(QString::fromLatin1(kReferenceIntervalResultsWindow));
    if (!results)
        return QStringLiteral("Error");
    VaSpread& grid = *results->vaSpread1;
    grid.SetAllowCellOverflow(true);
    int16_t err = 0;
    RefLimits limits;
    ParametricResult fit;
    if (!parametric) {
        RefIntervalNonpar(grid, RefVariableName, {kColumnCaption, RefColumn}, RefCount, RefValues, RefTyped, limits,
                          err);
        if (err == 1)
            return QString(); // it has shown its message, or was cancelled
    } else if (RefIntervalParametric(o.procedure, RefCount, RefValues, o.outlierLimit, fit)) {
        // Written only once every figure is computed.
        WriteParametricReport(grid, o.procedure, RefVariableName, RefCount, RefValues, RefTyped, fit);
        limits = fit.limits;
        RefNormalityText = QString::fromStdString(fit.normalityText);
    } else {
        return QString(); // it has shown its message, which names the cause
    }

    PlotHistogram(RefCount, RefValues, limits, o.classes, err);
    if (err == 1)
        return QStringLiteral("Error");
    if (o.procedure == RefProcedure::kDirect && o.showGauss) {
        PlotHistogramGauss(RefCount, RefValues, limits, o.classes, err);
        if (err == 1)
            return QStringLiteral("Error");
        PlotCumulative(QString::fromLatin1(kReferenceCumulativeWindow), RefCount, RefValues, err);
        if (err == 1)
            return QStringLiteral("Error");
    }
    if (IsTransformation(o.procedure)) {
        const std::vector<double> transformed(fit.transformed.begin(), fit.transformed.end());
        PlotHistogramTransformed(RefCount, transformed, o.classes, o.showGauss, err);
        if (err == 1)
            return QStringLiteral("Error");
        PlotCumulativeTransformed(RefCount, transformed, err);
        if (err == 1)
            return QStringLiteral("Error");
    }

    const QStringList plots = RunPlots(o);
    results.Show(true, plots);
    // The set's plot windows that this run did not draw do not stay open.
    for (const QString& plot : kSetPlots)
        if (!plots.contains(plot))
            Forms::Unload(plot);
    Forms::Unload(QString::fromLatin1(NonparametricOptionsDialog::kWindowName));
    Hide();
    return {};
}

} // namespace vq

#include "moc_ReferenceIntervalDialog.cpp"
