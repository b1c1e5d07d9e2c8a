/*
 * Builds the polynomial regression options dialog and runs the analysis when OK is pressed. The
 * constructor lays the controls out in twips and declares the checks OK applies to the boxes, and
 * Options reads the choices back. Run, called inside RunDialogOk, reads the options first.
 * ReadPairs then reads and checks both worksheet columns into the 1-based X and Y members, records
 * the value farthest from zero and sorts the pairs by x. Run then analyses, writes the table,
 * fills the plots and shows the results set. Refusals before the results start come back as
 * messages; failures after that stop the run through StopRun.
 */
#include "polyreg/PolynomialRegressionDialog.h"

#include "windows/ReaderSources.h"
#include "platform/basic/Convert.h"
#include "platform/basic/VbError.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/DeclaredBoxes.h"
#include "platform/runtime/DialogButtons.h"
#include "platform/runtime/RunStop.h"
#include "polyreg/PolynomialRegressionGrid.h"
#include "polyreg/PolynomialRegressionPlots.h"
#include "windows/ControlFont.h"
#include "stats/LibMessage.h"
#include "stats/Readers.h"
#include "windows/ResultsWindow.h"
#include "windows/WindowSets.h"
#include "windows/ResultDecimalsBox.h"
#include "polyreg/PolyRegWindows.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <numeric>

namespace vq {

namespace {

// The captions of the column boxes, naming the columns in messages.
const char* const kXCaption = "X values  Col no.:";
const char* const kYCaption = "Y values  Col. no.:";
// The caption that names the box of the x at which y is estimated.
const char* const kXValueCaption = "Optional entry of X value for computation of Yest";
// The plot windows, in the order they are shown (the curve plot last, in
// front).
const QStringList kPolyPlots = {QString::fromLatin1(kPolynomialResidualPlotWindow),
                                QString::fromLatin1(kPolynomialCurvePlotWindow)};

// Orders the pairs by ascending x; pairs with equal x keep their order.
void OrderPairsByX(int n, std::vector<double>& x, std::vector<double>& y)
{
    // Indices start at 1 because x and y are 1-based, and element 0 holds no pair.
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 1);
    // stable_sort keeps equal x values in row order. Example: x = 3, 1, 3 gives order 2, 1, 3 and
    // xs = 1, 3, 3, with each y moving with its x.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return x[a] < x[b]; });
    // Element 0, and any element past n, stays 0.
    std::vector<double> xs(x.size(), 0.0), ys(y.size(), 0.0);
    for (int i = 1; i <= n; ++i) {
        xs[i] = x[order[i - 1]];
        ys[i] = y[order[i - 1]];
    }
    x.swap(xs);
    y.swap(ys);
}

} // namespace

PolynomialRegressionDialog::PolynomialRegressionDialog() : VbForm(QString::fromLatin1(kWindowName))
{
    QWidget* area = DesignArea(this);
    area->setFixedSize(TwipsToPixels(7215), TwipsToPixels(7410));

    WithFont(AddLabel(area, "Label7", "Input:", 360, 120, 1455, 375), 12, true);
    WithFont(AddLabel(area, kXColumnLabel, "X values  Col no.: ", 360, 600, 2055, 285), 9.75, true);
    // The defaults read X from column 2 and Y from column 3.
    AddTextBox(area, kXColumnBox, "2", 2520, 600, 615, 285);
    WithFont(AddLabel(area, kYColumnLabel, "Y values  Col. no.:", 360, 1200, 2055, 285), 9.75, true);
    AddTextBox(area, kYColumnBox, "3", 2520, 1200, 615, 285);
    QLabel* rule = AddLabel(area, "Label4", "", 240, 1680, 6735, 15);
    rule->setFrameShape(QFrame::HLine);

    QGroupBox* frame = WithFont(AddFrame(area, "Frame1", "Polynomium order:", 240, 1800, 6735, 3135), 8.25, true);
    const char* const degrees[] = {
        "First degree (Y = b0 + b1 X)",
        "Second degree (Y = b0 + b1 X + b2 X^2)",
        "Third degree (Y = b0 + b1 X + b2 X^2 + b3 X^3)",
        "Fourth degree (Y = b0 + b1 X + b2X^2 + b3  X^3 + b4 X^4)",
        "Fifth degree (Y = b0 + b1 X + b2 X^2 + b3 X^3 + b4 X^4 + b5 X^5)",
    };
    const double degreeTops[] = {360, 720, 1320, 1920, 2520};
    for (int d = 1; d <= 5; ++d) {
        // Second degree starts selected (d == 2).
        WithFont(AddOptionButton(frame, QStringLiteral("Option%1").arg(d), degrees[d - 1], d == 2, 240,
                               degreeTops[d - 1], 6255, 285),
               8.25, false);
    }

    WithFont(AddLabel(area, kOutlierLimitLabel, "No. of SD units for outlier:", 240, 5280, 2655, 285), 8.25, true);
    AddTextBox(area, kOutlierLimitBox, "4", 3000, 5280, 615, 285);
    QPushButton* cancel = WithFont(AddButton(area, "cmdCancelCommand1", "Cancel", 5160, 5280, 975, 375), 8.25, true);
    QPushButton* ok = WithFont(AddButton(area, "cmdOK", "OK", 6240, 5280, 855, 375), 8.25, true);
    WithFont(AddCheckBox(area, kValueTableCheck, "Show X, Y, Y estimated (Yest) and (Y-Yest)", 0, 240, 5760, 6735, 285), 8.25,
           true);
    WithFont(AddCheckBox(area, kBandCheck, "Show polynomium+/-t-95% SDy.x", 0, 240, 6120, 6735, 285), 8.25, true);
    QLabel* label6 = AddLabel(area, kXValueLabel,
                              "Optional entry of X value for computation of Yest (this does not influence the "
                              "estimation of the polynomium)",
                              240, 6600, 6735, 435);
    label6->setWordWrap(true);
    WithFont(label6, 8.25, false);
    AddTextBox(area, kXValueBox, "", 240, 7080, 1575, 285);

    // OK and Cancel call the click handlers defined below.
    WireOkCancel(this, ok, cancel, [this] { cmdOK_Click(); }, [this] { cmdCancelCommand1_Click(); });
    adjustSize();
    // The box rules gain the result decimals box before they are declared.
    DeclareBoxes(WithResultDecimals(Boxes()));
}

BoxDeclaration PolynomialRegressionDialog::Boxes()
{
    const auto column = [](const char* box, const char* label) {
        // Accepts a column number up to kReaderMaxColumn. A number out of range is refused with
        // the readers' own range message.
        return ColumnBox(box, label, kReaderMaxColumn).Refusals("Error", ReaderColumnRangeMessage());
    };
    BoxDeclaration d;
    // The rules are in screen order. The outlier limit must be above 0. The X value may be empty;
    // it is read as a double and is named in messages by kXValueCaption.
    d.rules = {column(kXColumnBox, kXColumnLabel), column(kYColumnBox, kYColumnLabel),
               NumberBox(kOutlierLimitBox, kOutlierLimitLabel)
                   .Above(0)
                   .Refusals("Error", "Incompatible option value(s)"),
               NumberBox(kXValueBox, kXValueLabel)
                   .Optional()
                   .Double()
                   .Captioned(kXValueCaption)
                   .Refusals("Error", "Error")};
    return d;
}

void PolynomialRegressionDialog::Form_Load() { SetCaption(QStringLiteral("Polynomial regression")); }

PolynomialRegressionOptions PolynomialRegressionDialog::Options() const
{
    PolynomialRegressionOptions o;
    // The last checked option wins. With none checked, degree keeps the default of
    // PolynomialRegressionOptions.
    for (int d = 1; d <= 5; ++d) {
        if (OptionValue(this, QStringLiteral("Option%1").arg(d)))
            o.degree = d;
    }
    // CheckedBoxes gives the values as the declared rules read them.
    const BoxValues boxes = CheckedBoxes(this);
    o.outlierLimit = boxes.Single(kOutlierLimitBox);
    // An empty X value box leaves xValue unset.
    if (boxes.Holds(kXValueBox))
        o.xValue = boxes.Number(kXValueBox);
    o.valueTable = CheckValue(this, kValueTableCheck) == kChecked;
    o.band = CheckValue(this, kBandCheck) == kChecked;
    return o;
}

void PolynomialRegressionDialog::cmdCancelCommand1_Click() { UnloadDialog(this); }

void PolynomialRegressionDialog::cmdOK_Click()
{
    // RunDialogOk frames the run, and the message Run returns is the one the run stops with.
    RunDialogOk(this, [this] { return Run(); });
}

std::optional<QString> PolynomialRegressionDialog::ReadPairs()
{
    // Joins a stop message with the line that names its cause.
    const auto stop = [](const char* message, const std::string& cause) {
        return QString::fromStdString(WithCause(message, cause));
    };
    const GridCells sheet = WorksheetCells();
    std::vector<double> values;
    // The column readers fill n and err, and n counts the values read.
    int16_t n = 0, err = 0;
    const BoxValues boxes = CheckedBoxes(this);
    colX = boxes.Whole(kXColumnBox);
    ReadFailure failure;
    failure.caption = kXCaption;
    // A reader failure is described in failure, which carries the X box's caption.
    if (!ReadColumnX(sheet, colX, startRowX, nameX, values, n, err, &failure))
        return QString::fromStdString(ReadFailureMessage("Error", failure));
    // At least three x values are needed. The cause line names the column and its first gap row.
    if (n < 3)
        return stop(" N < 3: No analysis ", TooFewValuesLine({kXCaption, colX}, n, 3, FirstGapRow(sheet, colX)));
    countX = n;
    // X takes elements 0 to n, so the values stay 1-based.
    X.assign(values.begin(), values.begin() + n + 1);

    colY = boxes.Whole(kYColumnBox);
    // Using the same column for X and Y is refused before Y is read.
    if (colY == colX)
        return stop("Error", SameColumnLine({kXCaption, colX}, {kYCaption, colY}, "every y would equal its x"));
    values.clear();
    n = 0;
    // failure is reset so nothing from the X read carries into the Y message.
    failure = ReadFailure();
    failure.caption = kYCaption;
    if (!ReadColumnY(sheet, colY, startRowY, nameY, values, n, err, &failure))
        return QString::fromStdString(ReadFailureMessage("Error", failure));
    // An empty Y column stops with the same heading as too few x values.
    if (n == 0)
        return stop(" N < 3: No analysis ", EmptyColumnLine({kYCaption, colY}));
    if (n != countX)
        return stop(" Unequal numbers of x and y values: No analysis",
                    UnequalCountsLine({{{kXCaption, colX}, countX, FirstGapRow(sheet, colX)},
                                       {{kYCaption, colY}, n, FirstGapRow(sheet, colY)}}));
    // No curve passes through x values that are all the same: the fit
    // would divide by zero.
    if (AllValuesEqual(countX, X))
        return stop("Error", NoDispersionLine({kXCaption, colX}, X[1]));
    // If every y equals its x, the pair is refused as a copied column. The comparison runs from
    // element 1 over countX values, since n == countX at this point, and DifferAsTyped goes into
    // the cause line.
    if (std::equal(X.begin() + 1, X.end(), values.begin() + 1))
        return stop("Error", CopiedValuesLine({{{kXCaption, colX}, countX}, {{kYCaption, colY}, n}},
                                              DifferAsTyped(sheet, &colX, &colY, 1, n)));
    countY = n;
    Y.assign(values.begin(), values.begin() + n + 1);
    X[0] = Y[0] = 0;
    // Before the pairs are ordered: each value still in its row.
    farthest_ = ColumnValue{};
    // farthest_ is reset, then takes the value farthest from 0 across both columns, with its
    // column, for the overflow and no-fit lines.
    KeepFarthestFromZero({kXCaption, colX}, countX, X, farthest_);
    KeepFarthestFromZero({kYCaption, colY}, countY, Y, farthest_);
    // Sorting comes last, so the farthest value has already been recorded from its own cell, and
    // each y stays paired with its x.
    OrderPairsByX(countX, X, Y);
    return {};
}

std::string PolynomialRegressionDialog::NoFitCause(int degree) const
{
    // The ending shared by both cause lines.
    const std::string tail = " differ by more than rounding; no polynomial of degree " + std::to_string(degree) +
                             " fits them.";
    // One x far from the others, beside which they round together: its cell.
    if (farthest_.named.column == colX) {
        std::vector<double> others;
        for (int i = 1; i <= countX; ++i)
            if (X[static_cast<std::size_t>(i)] != farthest_.value &&
                std::find(others.begin(), others.end(), X[static_cast<std::size_t>(i)]) == others.end())
                others.push_back(X[static_cast<std::size_t>(i)]);
        if (static_cast<int>(others.size()) >= degree + 1)
            return CellValueLine(farthest_, "so far from the others that, beside it, fewer than " +
                                                std::to_string(degree + 1) + " of the x values" +
                                                tail.substr(0, tail.size() - 1));
    }
    // Otherwise the X column as a whole is named.
    return ColumnLineStart({kXCaption, colX}) + ": fewer than " + std::to_string(degree + 1) + " of its values" + tail;
}

QString PolynomialRegressionDialog::Run()
{
    // The options are read before the columns.
    const PolynomialRegressionOptions o = Options();
    if (const std::optional<QString> refusal = ReadPairs())
        return *refusal;

    const FilledRun results(QString::fromLatin1(kPolynomialRegressionResultsWindow));
    // The run stops with "Error" when results is false.
    if (!results)
        return QStringLiteral("Error");
    // Passed so that the analysis can name the Y column.
    const NamedColumn yColumn{kYCaption, colY};
    const PolynomialRegressionResult r = AnalysePolynomialRegression(countX, X, Y, o, &yColumn);
    // An x typed where the fitted polynomial has no value in double
    // precision: refused before the first figure.
    if (r.status == PolynomialStatus::kXValueOutOfReach)
        return QString::fromStdString(
            WithCause("Error", BoxLine(kXValueCaption, ControlText(this, kXValueBox).toStdString(),
                                       "lies where the fitted polynomial overflows (beyond about 1.8E+308).")));
    // A degree too high for the count of x values, which must be at least degree + 2 (7 for degree
    // 5), shows a note and the run goes on.
    if (r.status == PolynomialStatus::kDegreeTooHigh)
        ShowRunNote(WithCause(kDegreeTooHighMessage, TooFewValuesLine({kXCaption, colX}, countX, o.degree + 2)));
    // The table is written whatever stage the analysis reached.
    WritePolynomialRegressionTable(*results->vaSpread1, r, o);
    // Outliers are kept only once the screening stage was reached.
    if (r.stage >= PolynomialStage::kScreened)
        results->RunOutliers() = r.outliers;

    // err starts from the analysis's own flag, and the plot fills may set it to 1.
    int16_t err = r.errorFlag ? 1 : 0;
    bool drawn = false;
    if (r.stage >= PolynomialStage::kCurve)
        FillCurvePlot(r, o.band, err);
    // One failure, one box: a run-time failure of the analysis (unless its
    // cause was told already), or a failure of the F-tests or of a plot,
    // each "Error" with the line that names its cause. What the run wrote
    // and drew is shown.
    const std::string cause = !r.cause.empty()     ? r.cause
                              : r.overflow.Named() ? OverflowLine(farthest_, r.overflow)
                              : r.noFit            ? NoFitCause(r.degree)
                                                   : std::string();
    bool failed = false;
    // An analysis failure stops with a new box only when its cause has not been shown yet.
    if (r.status == PolynomialStatus::kError) {
        failed = !r.causeShown;
    } else if (r.stage == PolynomialStage::kComplete) {
        FillResidualsPlot(r, err);
        drawn = err == 0;
    }
    // A failure not yet shown, or an error flagged by the analysis or a plot, stops with "Error"
    // and its cause.
    if (failed || err == 1)
        StopRun(WithCause("Error", cause));
    else if (r.status == PolynomialStatus::kError)
        StopRun(""); // the run ends with the box its failure showed

    // Show is told whether the plots were drawn and gets the plot windows in showing order. The
    // dialog hides only when Show returns true, and it keeps its entries for Select Options.
    if (results.Show(drawn, kPolyPlots))
        Hide();
    // An empty return means either the run went on or its stop has already been shown.
    return {};
}

} // namespace vq

#include "moc_PolynomialRegressionDialog.cpp"
