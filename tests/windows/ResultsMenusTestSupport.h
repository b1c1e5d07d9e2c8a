#pragma once
// What the tests of the results windows' File and Help menus share: real
// results and plot windows of the program, filled by a stub run in place of
// the analysis, stub options dialogs where the real ones are not built into
// the program, and the PDF tools (poppler-utils) to read prints back.
#include "app/AppState.h"
#include "platform/chart/Chart2D.h"
#include "platform/runtime/Forms.h"
#include "platform/print/PrintTarget.h"
#include "platform/print/PrintTestPdf.h"
#include "platform/grid/VaSpread.h"
#include "support/TestEnv.h"
#include "windows/PlotWindow.h"
#include "windows/ResultsGrid.h"
#include "windows/ResultsWindow.h"
#include "windows/WindowSets.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <optional>
#include <stdexcept>

namespace vq::test {

// An options dialog standing in for one that the program does not have
// yet. Its unload fails while its name is in Failing().
class StubResultsDialog : public VbForm {
public:
    explicit StubResultsDialog(const QString& name) : VbForm(name) {}
    void Form_Load() override { ++Loads()[Name()]; }
    void Form_Unload(int& cancel) override
    {
        (void)cancel;
        if (Failing().contains(Name()))
            throw std::runtime_error("unload failed");
    }
    static QHash<QString, int>& Loads()
    {
        static QHash<QString, int> loads;
        return loads;
    }
    static QSet<QString>& Failing()
    {
        static QSet<QString> failing;
        return failing;
    }
};

// True when `name` is a stub (the program has no window of that name).
inline bool EnsureDialog(const QString& name)
{
    static QSet<QString> stubs;
    if (stubs.contains(name))
        return true;
    if (Forms::HasFactory(name))
        return false;
    Forms::RegisterFactory(name, [name] { return static_cast<VbForm*>(new StubResultsDialog(name)); });
    stubs.insert(name);
    return true;
}

// Switches off the analysis that the load of a results window runs, for
// the life of the guard: the stub run fills the window instead.
class NoAnalysis {
public:
    explicit NoAnalysis(const QString& window) : window_(window)
    {
        if (const ResultsAnalysis* a = FindResultsAnalysis(window))
            saved_ = *a;
        SetResultsAnalysis(window, ResultsAnalysis());
    }
    ~NoAnalysis() { SetResultsAnalysis(window_, saved_ ? *saved_ : ResultsAnalysis()); }

private:
    QString window_;
    std::optional<ResultsAnalysis> saved_;
};

// Points in series 1 of a plot window's chart (the window is loaded).
inline void DrawPlot(const QString& plot, double slope = 1.0)
{
    Chart2D* chart = &PlotChart(plot);
    ASSERT_NE(chart, nullptr) << plot.toStdString();
    // Headed by its window's name, so that a print shows which chart it is.
    chart->Header().SetText(plot);
    ChartData& d = chart->ChartGroups(1).Data();
    d.SetNumSeries(1);
    d.SetNumPoints(1, 5);
    for (int i = 1; i <= 5; ++i) {
        d.SetX(1, i, i);
        d.SetY(1, i, slope * i + 0.5);
    }
}

// The figures the stub run writes (and the tests look for).
struct StubFigures {
    QString title = "Stub regression results";
    QString project = "Trial 7";
    double slope = 1.0234;
    double intercept = -0.5617;
    int n = 12;
};

// A run of the window's set as an options dialog's OK makes it: the dialog
// loaded (hidden), the results window loaded anew and filled, the plot
// windows `drawn` filled, and the set shown. `filled` false: a run that
// stopped with its message before its first figure, which leaves the
// earlier run's window. Returns the set's results window afterwards.
inline ResultsWindow* StubRun(const QString& window, const QStringList& drawn, bool filled = true,
                              const StubFigures& f = StubFigures())
{
    const ResultsWindowConfig* config = FindResultsConfig(window);
    if (!config)
        return nullptr;
    if (!config->dialogs.isEmpty()) {
        EnsureDialog(config->dialogs.front());
        Forms::Load(config->dialogs.front());
    }
    ResultsWindow* w = BeginRun(window);
    if (!w)
        return nullptr;
    VaSpread& g = *w->vaSpread1;
    ClearResultsGrid(g);
    WriteResultText(g, 1, 2, f.title, true);
    WriteResultText(g, 1, 3, "  Project:");
    WriteResultText(g, 2, 3, f.project);
    if (filled) {
        WriteResultText(g, 1, 5, "  Slope:");
        WriteResultNumber(g, 2, 5, ResultFigure::AsHeld(f.slope));
        WriteResultText(g, 1, 6, "  Intercept:");
        WriteResultNumber(g, 2, 6, ResultFigure::AsHeld(f.intercept));
        WriteResultText(g, 1, 7, "  n:");
        WriteResultValue(g, 2, 7, HeldValue::Count(f.n));
        for (const QString& p : drawn)
            DrawPlot(p);
    }
    w->SetRunFilled(filled);
    ShowRunResults(w, drawn);
    return qobject_cast<ResultsWindow*>(Forms::Find(window));
}

// Every cell of a grid as "col,row=text|type|bold" lines (comparing two
// grids, or one grid before and after a command).
inline QStringList GridDump(const VaSpread& g)
{
    QStringList out;
    const int cols = std::max(g.DataColCnt(), 1);
    const int rows = g.DataRowCnt() + 3;
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= cols; ++c) {
            if (!g.CellHasData(c, r))
                continue;
            out << QString("%1,%2=%3|%4|%5|%6")
                       .arg(c)
                       .arg(r)
                       .arg(g.CellText(c, r))
                       .arg(g.CellTypeAt(c, r))
                       .arg(g.CellFontBold(c, r))
                       .arg(g.CellValue(c, r).toString());
        }
    }
    out << QString("rows=%1 cols=%2").arg(g.DataRowCnt()).arg(g.DataColCnt());
    return out;
}

// The charts DrawPlot drew as a print shows them, in order down the pages:
// each by its header (its plot window's name), printed as text, and the
// height of that text's box in points.
struct PrintedChart {
    int page = 0;
    QString window;
    double height = 0;
};
inline std::vector<PrintedChart> PrintedCharts(const QString& pdf)
{
    std::vector<PrintedChart> charts;
    const QStringList windows = PlotWindowNames();
    for (const PdfWord& w : PdfWordBoxes(pdf).words) {
        if (windows.contains(w.text))
            charts.push_back({w.page, w.text, w.yMax - w.yMin});
    }
    return charts;
}
inline QStringList PrintedChartWindows(const QString& pdf)
{
    QStringList out;
    for (const PrintedChart& c : PrintedCharts(pdf))
        out << c.window;
    return out;
}

// Every test starts from no window, no message, no queued answer and prints
// to a fresh PDF file.
class ResultsMenusFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        UnloadAllForms();
        Dialogs().ClearQueue();
        Dialogs().ClearShown();
        StubResultsDialog::Failing().clear();
        dir_ = TempDir();
        pdf_ = dir_ + "/print.pdf";
        SetPrintToFile(pdf_);
        savedState_ = State();
        State().projectTitle = "Project 1 ";
    }
    void TearDown() override
    {
        SetPrintToFile(QString());
        StubResultsDialog::Failing().clear();
        UnloadAllForms();
        State() = savedState_;
    }
    // The message boxes shown (texts), and whether any box at all was.
    static QStringList Messages() { return Dialogs().Messages(); }

    QString dir_;
    QString pdf_;
    AppState savedState_;
};

} // namespace vq::test
