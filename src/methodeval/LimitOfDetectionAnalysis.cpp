#include "methodeval/LimitOfDetectionAnalysis.h"

#include "windows/ProjectHeader.h"
#include "windows/ReaderSources.h"
#include "methodeval/DetectionDotPlotWindow.h"
#include "methodeval/DetectionLimitDialog.h"
#include "platform/runtime/RunStop.h"
#include "methodeval/calc/DetectionLimitSD.h"
#include "methodeval/calc/LimitOfBlank.h"
#include "methodeval/calc/LimitOfDetection.h"
#include "platform/basic/Convert.h"
#include "platform/basic/MessageLines.h"
#include "platform/runtime/Controls.h"
#include "platform/grid/VaSpread.h"
#include "stats/Descriptive.h"
#include "stats/LibMessage.h"
#include "stats/Readers.h"
#include "windows/ResultsGrid.h"
#include "platform/basic/FigureRounding.h"
#include "windows/ResultsWindow.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace vq {

namespace {

void WriteBlankRows(VaSpread& grid, int column, const std::string& name, int n, float alpha,
                    const ResultFigure& lob, const ResultFigure& seLob, double blankSize)
{
    WriteResultText(grid, 1, 2, QStringLiteral(" Limit of Detection with spec. type I and II errors"), true);
    WriteResultText(grid, 6, 2, QStringLiteral("(CLSI EP17)"));
    WriteProjectLine(grid, 3, QStringLiteral(" Project: "), true);
    WriteResultText(grid, 1, 4, QStringLiteral(" Selected Col. for blanks:"));
    WriteResultText(grid, 3, 4, QString::number(column));
    WriteResultText(grid, 1, 5, QStringLiteral("Analyte (blank):"));
    WriteResultText(grid, 3, 5, QString::fromStdString(name));
    WriteResultText(grid, 1, 6, QStringLiteral("No of blank obs:"));
    WriteResultText(grid, 3, 6, QString::number(n));
    WriteResultText(grid, 1, 7, QStringLiteral("Type I error (alpha, % ):"));
    WriteResultText(grid, 3, 7, QString::fromStdString(SingleText(alpha)));
    WriteResultText(grid, 1, 8, QStringLiteral("Limit of blank (LoB):"));
    // A percentile of the blanks, and its SE computed from them.
    WriteResultNumber(grid, 3, 8, lob, DataUnit(blankSize));
    WriteResultText(grid, 4, 8, QStringLiteral("SE of LoB:"));
    WriteResultNumber(grid, 5, 8, seLob, DataUnit(blankSize));
}

void WriteDetectionRows(VaSpread& grid, const LimitOfDetectionOptions& o, int first, int last,
                        const LimitOfDetectionFigures& f, const FigureUnit& unit)
{
    WriteResultText(grid, 1, 10, QStringLiteral("Type II error (beta, %):"));
    if (o.betaOnePercent)
        WriteResultText(grid, 3, 10, QStringLiteral("1"));
    else if (o.betaFivePercent)
        WriteResultText(grid, 3, 10, QStringLiteral("5"));
    WriteResultText(grid, 1, 11, QStringLiteral("Low sample(s) from cols:"));
    WriteResultText(grid, 3, 11, QString::number(first));
    WriteResultText(grid, 4, 11, QString::number(last));
    WriteResultText(grid, 1, 13, QStringLiteral("Pooled low sample SD:"));
    // Formed from the samples' SDs and the LoB, none 0 (a pooled SD of 0
    // stopped the run).
    WriteResultNumber(grid, 3, 13, ResultFigure::Derived(f.pooledSd), unit);
    WriteResultText(grid, 4, 13, QStringLiteral("D. of freedom:"));
    WriteResultText(grid, 5, 13, QString::number(f.df));
    WriteResultText(grid, 1, 14, QStringLiteral("cbeta:"));
    WriteResultNumber(grid, 3, 14, ResultFigure::Derived(f.cbeta));
    WriteResultText(grid, 1, 15, QStringLiteral("Limit of detection (LoD):"));
    WriteResultText(grid, 3, 15, QStringLiteral("LoB+cbeta x SD"));
    WriteResultText(grid, 1, 16, QStringLiteral("Limit of detection (LoD):"));
    WriteResultNumber(grid, 3, 16, ResultFigure::Derived(f.lod), unit);
    WriteResultText(grid, 4, 16, QStringLiteral("SE of LoD:"));
    WriteResultNumber(grid, 5, 16, ResultFigure::Derived(f.seLod), unit);
    const int k = static_cast<int>(f.counts.size()) - 1;
    if (k == 1) {
        if (f.hasOutliers[1])
            WriteResultText(grid, 1, 17, QStringLiteral("Outlier(s) in low sample"));
        return;
    }
    for (int j = 1; j <= k; ++j) {
        if (!f.hasOutliers[j])
            continue;
        WriteResultText(grid, 1, 16 + j, QStringLiteral("Outlier(s) in low sample no.:"));
        WriteResultText(grid, 3, 16 + j, QString::number(j));
    }
}

// The line that names what stopped the low samples (read from column
// `first` on): the cell the reader refused, the sample with fewer than two
// values, or the samples whose values are all equal.
std::string LowSamplesCause(const std::vector<LowSample>& samples, int first, const ReadFailure& failure,
                            const LimitOfDetectionFigures& f)
{
    if (samples.empty())
        return {};
    if (f.overflow.Named()) {
        // The value farthest from 0 of the sample, or of all of them.
        ColumnValue farthest;
        for (std::size_t j = 0; j < samples.size(); ++j)
            if (f.overflowSample == 0 || f.overflowSample == static_cast<int>(j) + 1)
                KeepFarthestFromZero({{}, first + static_cast<int>(j)}, samples[j].n, samples[j].values, farthest);
        return OverflowLine(farthest, f.overflow);
    }
    const LowSample& last = samples.back();
    const int lastColumn = first + static_cast<int>(samples.size()) - 1;
    if (last.readFailed)
        return ReadFailureLine(failure);
    if (last.n < 2)
        return TooFewValuesLine(NamedColumn{{}, lastColumn}, last.n, 2);
    std::vector<ConstantColumn> constant;
    for (std::size_t j = 0; j < samples.size(); ++j)
        if (AllValuesEqual(samples[j].n, samples[j].values))
            constant.push_back({NamedColumn{{}, first + static_cast<int>(j)}, ValueText(samples[j].values[1])});
    return NoDispersionLine(constant);
}

} // namespace

bool AnalyseLimitOfDetection(ResultsWindow& window)
{
    window.SetMousePointer(kHourglassPointer);
    const DetectionLimitDialog* dialog = LoadedDetectionLimitDialog();
    if (!dialog)
        return StopRun(window, kDetLimError);
    const LimitOfDetectionOptions o = dialog->LoDOptions();
    const GridCells sheet = WorksheetCells();

    // The blanks.
    const int16_t blankColumn = static_cast<int16_t>(o.blankColumn);
    const NamedColumn blankNamed{kBlankColumnCaption, blankColumn};
    // The low samples' columns (their order checked with the boxes), none of
    // them the blanks'.
    const int first = o.sampleStart, last = o.sampleFinish;
    if (blankColumn >= first && blankColumn <= last)
        return StopRun(window, WithCause(kDetLimError, ColumnLineStart(blankNamed) +
                                                           " is also one of the low samples' columns (" +
                                                           std::to_string(first) + " to " + std::to_string(last) +
                                                           ")."));
    std::string blankName;
    std::vector<double> blanks;
    int16_t nBlanks = 0, err = 0;
    ReadFailure failure;
    failure.caption = blankNamed.caption;
    if (!ReadWorksheetColumn(sheet, blankColumn, blankName, blanks, nBlanks, err, &failure))
        return StopRun(window, ReadFailureMessage(kDetLimError, failure));
    if (nBlanks < 2)
        return StopRun(window, WithCause(kDetLimSampleSize, TooFewValuesLine(blankNamed, nBlanks, 2)));
    double mean = 0, sd = 0, lo = 0, hi = 0;
    OverflowStep overflow;
    if (!DescriptiveStatsNamingOverflow(nBlanks, blanks, mean, sd, lo, hi, overflow)) {
        // A sum that overflows: its step and the blanks' value farthest from 0.
        ColumnValue farthest;
        KeepFarthestFromZero(blankNamed, nBlanks, blanks, farthest);
        return StopRun(window, WithCause(kDetLimError, OverflowLine(farthest, overflow)));
    }
    if (lo == hi)
        return StopRun(window, WithCause(kDetLimNoDispersion, NoDispersionLine(blankNamed, lo)));

    // The limit of blank, on a copy that comes back sorted for the plot.
    std::vector<double> sorted(blanks.begin(), blanks.begin() + nBlanks + 1);
    ResultFigure lob, seLob;
    std::string message;
    if (!ComputeLimitOfBlank(nBlanks, sorted, o.alpha, lob, seLob, message)) {
        // Too few blanks for the percentile: named by their column and count;
        // a percentile that no count of blanks gives (alpha so near 0 that
        // single precision makes it 100, or so near 100 that it is almost
        // 0): named by the alpha box, as typed.
        if (message == kLoBTooExtreme && LeastBlanksForPercentile(o.alpha) > 0)
            message = TooFewBlanksLine(blankNamed, nBlanks, o.alpha);
        else if (message == kLoBTooExtreme) {
            const float percentile = 100.0f - o.alpha;
            message = BoxLine(kAlphaCaption,
                              ControlText(dialog, DetectionLimitDialog::kAlphaBox).trimmed().toStdString(),
                              "makes the LoB the percentile " + SingleText(percentile) +
                                  (percentile == 100.0f ? " in single precision" : "") +
                                  ", which no count of blanks up to 32767 gives.");
        }
        return StopRun(window, WithCause(kDetLimError, message));
    }

    // The low samples, one column each: all read and computed before the
    // first cell is written.
    std::vector<LowSample> samples;
    failure.caption.clear(); // a low sample is named by its column alone
    // The plot's columns: the blanks, then the low samples.
    std::vector<QString> columnNames{QString::fromStdString(blankName)};
    for (int column = first; column <= last; ++column) {
        LowSample s;
        s.column = column;
        std::string name;
        int16_t n = 0, readErr = 0;
        s.readFailed =
            !ReadWorksheetColumn(sheet, static_cast<int16_t>(column), name, s.values, n, readErr, &failure);
        columnNames.push_back(QString::fromStdString(name));
        s.n = s.readFailed ? 0 : n;
        const bool stops = s.readFailed || s.n < 2;
        samples.push_back(std::move(s));
        // The samples after one that stops are not read.
        if (stops)
            break;
    }
    const float outlierLimit = o.outlierLimit;
    LimitOfDetectionFigures f;
    std::string refusal;
    if (!ComputeLimitOfDetection(samples, lob, seLob, o.betaOnePercent, outlierLimit, window.RunOutliers(), f,
                                 refusal))
        return StopRun(window, WithCause(refusal, LowSamplesCause(samples, first, failure, f)));
    VaSpread& grid = *window.vaSpread1;
    ClearResultsGrid(grid);
    // The figures of the low samples and the blanks are in one unit.
    const double blankSize = std::max(std::fabs(lo), std::fabs(hi));
    double size = blankSize;
    int count = nBlanks;
    for (const LowSample& sample : samples) {
        size = std::max(size, LargestSize(sample.values.data(), std::min<int>(sample.n, int(sample.values.size()) - 1)));
        count += sample.n;
    }
    WriteBlankRows(grid, blankColumn, blankName, nBlanks, o.alpha, lob, seLob, blankSize);
    WriteDetectionRows(grid, o, first, last, f, DataUnit(size));

    std::vector<int> counts(f.counts.begin(), f.counts.end());
    int16_t plotErr = 0;
    const bool drawn = PlotBlanksAndLowSamples(nBlanks, sorted, lob, f.allValues, counts, plotErr, columnNames);
    if (plotErr == 1)
        return StopRun(window, kDetLimError);
    ShowRunNote(f.note);
    window.SetMousePointer(kDefaultPointer);
    return drawn;
}

} // namespace vq
