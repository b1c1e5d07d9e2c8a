#include "genstat/OneSampleDialog.h"

#include "windows/ReaderSources.h"
#include "genstat/DotPlots.h"
#include "genstat/OneSamplePlots.h"
#include "genstat/OneSampleReport.h"
#include "platform/basic/Convert.h"
#include "platform/chart/Chart2D.h"
#include "platform/grid/VaSpread.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/RunStop.h"
#include "platform/runtime/DeclaredBoxes.h"
#include "platform/runtime/DialogButtons.h"
#include "platform/runtime/Dialogs.h"
#include "stats/LibMessage.h"
#include "stats/PercentileRange.h"
#include "windows/DistributionCharts.h"
#include "stats/Readers.h"
#include "windows/PlotWindow.h"
#include "windows/ResultsWindow.h"
#include "windows/WindowSets.h"
#include "windows/ResultDecimalsBox.h"
#include "windows/WatchedComputation.h"
#include "genstat/GenStatWindows.h"

#include <QCheckBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <vector>


namespace vq {

namespace {
// The caption of the column box (its frame's).
const char* const kOneSampleColumnCaption = "Select Data Column No.:";
// The names of the percentile boxes, which share their label's caption.
const char* const kFirstPercentileCaption = "First Percentile (0 - 100):";
const char* const kSecondPercentileCaption = "Second Percentile (0 - 100):";
const char* const kError = "Error";
// The message of the step that reads the outlier limit.
const char* const kSectionFailure = "Error General Statistics Section";

// The set's plot windows, in the order they are shown (the dot plot last,
// in front).
const QStringList kPlots = {kCumulativeGaussPlotWindow, kRelativeFrequencyPlotWindow, kHistogramPlotWindow,
                            kDotPlotWindow};
} // namespace

OneSampleDialog::OneSampleDialog() : VbForm(QString::fromLatin1(kWindowName))
{
    QWidget* area = DesignArea(this);
    area->setFixedSize(TwipsToPixels(9600), TwipsToPixels(7560));
    QLabel* intro = AddLabel(area, "Label1",
                             "Descriptive Statistics: Mean, Median, SD, SEM, Coeff. of kurtosis, Coeff. of Skewness, "
                             "Minimum and Maximum. Test of Normality. Optional Computation of Percentiles.",
                             120, 120, 9360, 495);
    intro->setWordWrap(true);

    QGroupBox* column = AddFrame(area, "Frame1", kOneSampleColumnCaption, 120, 720, 2895, 735);
    AddTextBox(column, kColumnBox, "2", 240, 330, 735, 285);

    QGroupBox* outliers = AddFrame(area, "Frame3", "Outlier Detection:", 3135, 720, 6345, 735);
    AddLabel(outliers, kOutlierLimitLabel, "Outlier limit (SD)  (assuming normality)", 240, 360, 4200, 255);
    AddTextBox(outliers, kOutlierLimitBox, "4", 4560, 330, 735, 285);

    QGroupBox* percentiles = AddFrame(area, "Frame2", " Percentiles (optional):", 120, 1560, 9360, 1575);
    QCheckBox* percentilesCheck =
        AddCheckBox(percentiles, kPercentilesCheck,
                    "Display 10 - 90-Percentiles and (optional) user-defined percentiles", 0, 240, 300, 8900, 285);
    QFont bold = percentilesCheck->font();
    bold.setBold(true);
    percentilesCheck->setFont(bold);
    AddLabel(percentiles, "Label2", "Percentile (0 - 100):", 480, 720, 2200, 255);
    AddTextBox(percentiles, kFirstPercentileBox, "", 2760, 690, 855, 285);
    AddCheckBox(percentiles, kFirstBootstrapCheck, "Include bootstrap SE", 0, 3840, 690, 3000, 285);
    AddLabel(percentiles, "Label3", "Percentile (0 - 100):", 480, 1140, 2200, 255);
    AddTextBox(percentiles, kSecondPercentileBox, "", 2760, 1110, 855, 285);
    AddCheckBox(percentiles, kSecondBootstrapCheck, "Include bootstrap SE", 0, 3840, 1110, 3000, 285);

    QGroupBox* relative =
        AddFrame(area, "Frame4", "No. of class divisions in rel. freq. histogram: ", 120, 3240, 4620, 1095);
    AddOptionButton(relative, kRelativeDefaultOption, "Default", true, 240, 300, 2400, 285);
    AddOptionButton(relative, kRelativeUserOption, "User specified:", false, 240, 660, 1900, 285);
    AddTextBox(relative, kRelativeClassesBox, "", 2280, 630, 735, 285);

    QGroupBox* absolute =
        AddFrame(area, "Frame5", "No. of class divisions in abs. no. histogram:", 4860, 3240, 4620, 1095);
    AddOptionButton(absolute, kAbsoluteDefaultOption, "Default", true, 240, 300, 2400, 285);
    AddOptionButton(absolute, kAbsoluteUserOption, "User specified:", false, 240, 660, 1900, 285);
    AddTextBox(absolute, kAbsoluteClassesBox, "", 2280, 630, 735, 285);

    AddLabel(area, "Label5", "Plots: ", 120, 4500, 1000, 255);
    AddLabel(area, "Label6", "Dot plot with median (bar)", 360, 4800, 8900, 255);
    QLabel* label7 = AddLabel(area, "Label7",
                              "Histogram of rel. frequencies with optional display of Gauss distribution and two "
                              "user-defined percentiles",
                              360, 5100, 8900, 495);
    label7->setWordWrap(true);
    AddLabel(area, "Label8", "Cumulative distribution with Gauss", 360, 5640, 8900, 255);
    AddLabel(area, "Label9", "Histogram of absolute numbers", 360, 5940, 8900, 255);

    QPushButton* cancel = AddButton(area, "Command2", "Cancel", 6840, 6840, 1215, 375);
    QPushButton* ok = AddButton(area, "Command1", "OK", 8160, 6840, 1215, 375);
    WireOkCancel(this, ok, cancel, [this] { Command1_Click(); }, [this] { Command2_Click(); });
    adjustSize();
    DeclareBoxes(WithResultDecimals(Boxes()));
}

BoxDeclaration OneSampleDialog::Boxes()
{
    const auto percentile = [](const char* box, const char* caption) {
        return NumberBox(box, "")
            .Captioned(caption)
            .Optional()
            .AtLeast(0)
            .AtMost(100)
            .When({kPercentilesCheck})
            .Refusals(kError, kError);
    };
    const auto classes = [](const char* box, const char* frame, const char* option, const char* failed) {
        return WholeNumberBox(box, frame, 1, 32767).Optional().When({option}).Refusals(failed, failed);
    };
    BoxDeclaration d;
    d.rules = {
        ColumnBox(kColumnBox, "Frame1", kReaderMaxColumn).Refusals(kError, ReaderColumnRangeMessage()),
        NumberBox(kOutlierLimitBox, kOutlierLimitLabel).Above(0).Refusals(kSectionFailure, kSectionFailure),
        percentile(kFirstPercentileBox, kFirstPercentileCaption),
        percentile(kSecondPercentileBox, kSecondPercentileCaption),
        classes(kRelativeClassesBox, "Frame4", kRelativeUserOption, "Error in histogram display with gauss distribution"),
        classes(kAbsoluteClassesBox, "Frame5", kAbsoluteUserOption, "Error in histogram abs. no. display")};
    return d;
}

void OneSampleDialog::Form_Load()
{
    SetTop(300);
    SetCaption(QStringLiteral("General Statistics   One Sample"));
}

OneSampleOptions OneSampleDialog::Options() const
{
    const BoxValues boxes = CheckedBoxes(this);
    const auto percentile = [&](const char* box, const char* bootstrap) {
        PercentileRequest r;
        if (boxes.Holds(box))
            r.percent = boxes.Single(box);
        r.bootstrap = CheckValue(this, bootstrap) == kChecked;
        return r;
    };
    const auto classes = [&](const char* box) {
        // The default rule, or the user's number when the box holds one.
        ClassChoice c;
        c.useDefault = !boxes.Holds(box);
        if (!c.useDefault)
            c.count = boxes.Whole(box);
        return c;
    };
    OneSampleOptions o;
    o.outlierLimit = boxes.Single(kOutlierLimitBox);
    o.percentiles = CheckValue(this, kPercentilesCheck) == kChecked;
    o.first = percentile(kFirstPercentileBox, kFirstBootstrapCheck);
    o.second = percentile(kSecondPercentileBox, kSecondBootstrapCheck);
    o.relativeClasses = classes(kRelativeClassesBox);
    o.absoluteClasses = classes(kAbsoluteClassesBox);
    return o;
}

void OneSampleDialog::Command2_Click() { UnloadDialog(this); }

void OneSampleDialog::Command1_Click()
{
    RunDialogOk(this, [this] { return Run(); });
}

QString OneSampleDialog::Run()
{
    const OneSampleOptions o = Options();
    UserPercentile1Valid = UserPercentile2Valid = 0;
    UserPercentile1Value = UserPercentile1Se = UserPercentile2Value = UserPercentile2Se = 0;
    colName.clear();

    std::string name;
    std::vector<double> values;
    int16_t n = 0, err = 0;
    ReadFailure failure;
    failure.caption = kOneSampleColumnCaption;
    col = CheckedBoxes(this).Whole(kColumnBox);
    int16_t startRow = 0;
    if (!ReadColumnX(WorksheetCells(), col, startRow, name, values, n, err, &failure))
        return QString::fromStdString(ReadFailureMessage("Error", failure));
    colName = QString::fromStdString(name);
    if (n < 3) {
        StopRun(*this,
                WithCause(" N < 3: No General Statistics! ", TooFewValuesLine({kOneSampleColumnCaption, col}, n, 3, FirstGapRow(WorksheetCells(), col))));
        return {};
    }
    // A user percentile this column's ranks cannot give.
    if (o.percentiles) {
        for (const auto& [request, box, caption] :
             {std::tuple{o.first, kFirstPercentileBox, kFirstPercentileCaption},
              std::tuple{o.second, kSecondPercentileBox, kSecondPercentileCaption}}) {
            if (request.percent && !UserPercentileInRange(n, *request.percent))
                return QString::fromStdString(WithCause(
                    kError, PercentileOutsideLine(caption, ControlText(this, QString::fromLatin1(box)).toStdString(), n)));
        }
        // The 10- to 90-percentiles need a rank of 1 to n for each: 5 values.
        if (n < kFewestForPercentiles)
            return QString::fromStdString(WithCause(
                kError, TooFewValuesForLine({kOneSampleColumnCaption, col}, n,
                                            "the 10- to 90-percentiles need at least " +
                                                std::to_string(kFewestForPercentiles))));
    }
    std::vector<double> x(values.begin(), values.begin() + n + 1);
    x[0] = 0;
    std::sort(x.begin() + 1, x.end());
    // The percentiles before any window: their bootstrap SEs take long at
    // large data, and a Cancel stops the run before its first figure. What
    // the library tells of them is told after the table, as ever.
    PercentileBlock block;
    bool percentilesComputed = false;
    std::vector<std::string> percentileMessages;
    if (o.percentiles) {
        const HeldLibraryMessages messages;
        const auto compute = [&] { percentilesComputed = ComputePercentiles(n, x, o.first, o.second, block); };
        const bool resampled = o.first.bootstrap || o.second.bootstrap;
        if (!resampled)
            compute();
        else if (!RunWatchedComputation(QStringLiteral("Computing the bootstrap SEs of the percentiles..."), compute))
            return {};
        percentileMessages = messages.Messages();
        // A failure is told before the first figure: the library's message
        // names its cause under the run's "Error".
        if (!percentilesComputed) {
            for (const std::string& message : percentileMessages)
                LibraryMessage(message);
            return QStringLiteral("Error");
        }
    }
    // Values that are all equal fail the outlier screen, the normality
    // test, skewness, kurtosis and the plots without classes or curve, each
    // with its message: one box tells them all, before the windows.
    std::optional<HeldMessageBoxes> held;
    if (x[1] == x[static_cast<size_t>(n)])
        held.emplace();

    const float limit = o.outlierLimit;

    const FilledRun results(QString::fromLatin1(kOneSampleResultsWindow));
    if (!results)
        return QStringLiteral("Error");
    OneSampleFigures figures;
    const NamedColumn column{kOneSampleColumnCaption, col};
    DescribeOneSample(n, x, limit, results->RunOutliers(), figures, &column, &values);
    WriteOneSampleTable(*results->vaSpread1, colName, n, x, figures, results->RunOutliers());
    if (o.percentiles) {
        for (const std::string& message : percentileMessages)
            LibraryMessage(message);
        UserPercentile1Valid = block.first.valid ? 1 : 0;
        UserPercentile1Value = block.first.value;
        UserPercentile1Se = block.first.se;
        UserPercentile2Valid = block.second.valid ? 1 : 0;
        UserPercentile2Value = block.second.value;
        UserPercentile2Se = block.second.se;
        // Each percentile's text as typed stands beside its figures.
        WritePercentileBlock(*results->vaSpread1, block, ControlText(this, kFirstPercentileBox), o.first.bootstrap,
                             ControlText(this, kSecondPercentileBox), o.second.bootstrap,
                             std::max(std::fabs(figures.minimum), std::fabs(figures.maximum)));
    }

    // The plot windows drawn; one whose filler failed is not shown.
    QStringList drawn;
    int16_t plotErr = 0;
    PlotDotMedian(n, x, figures.median, err, colName);
    auto draw = [&](const QString& window, auto fill) {
        plotErr = 0;
        fill(plotErr);
        if (plotErr == 0)
            drawn << window;
    };
    draw(kHistogramPlotWindow, [&](int16_t& e) { PlotHistogramCounts(n, x, o.absoluteClasses, e); });
    const PercentileMarkState marks{UserPercentile1Value, UserPercentile1Se, UserPercentile2Value,
                                    UserPercentile2Se};
    draw(kRelativeFrequencyPlotWindow, [&](int16_t& e) {
        const ClassChoice& classes = o.relativeClasses;
        if (UserPercentile1Valid == 1 && UserPercentile2Valid == 1)
            PlotHistogramGaussBoth(n, x, classes, marks, e);
        else if (UserPercentile1Valid == 1)
            PlotHistogramGaussFirst(n, x, classes, marks, e);
        else if (UserPercentile2Valid == 1)
            PlotHistogramGaussSecond(n, x, classes, marks, e);
        else
            PlotHistogramGaussPlain(n, x, classes, e);
    });
    draw(kCumulativeGaussPlotWindow,
         [&](int16_t& e) { PlotCumulative(QString::fromLatin1(kCumulativeGaussPlotWindow), n, x, e); });
    // The histograms' values are the sample's: its column names them.
    if (!colName.trimmed().isEmpty()) {
        for (const char* histogram : {kHistogramPlotWindow, kRelativeFrequencyPlotWindow})
            if (drawn.contains(histogram))
                PlotChart(QString::fromLatin1(histogram)).Axis("X").SetTitle(colName);
    }
    drawn << kDotPlotWindow;

    if (held) {
        const QStringList texts = held->Texts();
        held.reset();
        // The run goes on: a note of what the results leave out.
        std::string leftOut = "skewness, kurtosis, the normality test, the outlier test";
        const std::pair<const char*, const char*> plots[] = {
            {kHistogramPlotWindow, "the histogram"},
            {kRelativeFrequencyPlotWindow, "the rel. frequency plot"},
            {kCumulativeGaussPlotWindow, "the cumulative distribution"}};
        for (const auto& [window, what] : plots)
            if (!drawn.contains(QString::fromLatin1(window)))
                leftOut += std::string(", ") + what;
        leftOut.replace(leftOut.rfind(", "), 2, " and ");
        if (!texts.isEmpty())
            ShowRunNote(RunNote(leftOut, NoDispersionLine(NamedColumn{kOneSampleColumnCaption, col}, x[1])));
    }
    QStringList shown;
    for (const QString& plot : kPlots)
        if (drawn.contains(plot))
            shown << plot;
    results.Show(true, shown);
    for (const QString& plot : kPlots)
        if (!shown.contains(plot))
            Forms::Unload(plot);
    Hide();
    return {};
}

} // namespace vq

#include "moc_OneSampleDialog.cpp"
