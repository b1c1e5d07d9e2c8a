#pragma once
// The fixture of the window tests that run an analysis: a clean worksheet,
// no windows loaded, the scripted dialogs' log and queue empty and the
// project's title and decimals as a new project has them; columns typed into
// the worksheet; what a run left in results grids, charts and windows.
#include "app/AppState.h"
#include "app/MainCommands.h"
#include "platform/chart/Chart2D.h"
#include "platform/grid/VaSpread.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Forms.h"
#include "support/TestEnv.h"
#include "windows/PlotWindow.h"
#include "windows/ResultsWindow.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace vq::test {

class RunTest : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // Column col: its name in row 1, the texts from row 2 down.
    static void TextColumn(int col, const QString& name, const std::vector<QString>& cells);
    // Column col: its name in row 1, the numbers (to the last digit) from row 2 down.
    static void Column(int col, const std::vector<double>& values, const QString& name = "Value");
    // Column col named "c<col>", the numbers from row 2 down.
    static void Numbers(int col, const std::vector<double>& values);
    // The whole numbers from `to` down to `from` (descending: a run that sorts
    // has work to do).
    static std::vector<double> Range(int from, int to);

    static ResultsWindow* Results(const char* window);
    // No window loaded, x and y in the worksheet's columns 2 and 3, `run`
    // run: the results window `window` it shows.
    static ResultsWindow* RunOnXY(const std::function<void()>& run, const char* window, const std::vector<double>& x,
                                  const std::vector<double>& y);
    // The cells (column, row) whose text, blanks aside, is `text`, row by row.
    static std::vector<std::pair<int, int>> CellsReading(const VaSpread& grid, const QString& text);
    static QString Cell(const char* window, int col, int row);
    static double Value(const char* window, int col, int row);
    static bool Bold(const char* window, int col, int row);
    static ChartGroup& Group(const char* plot);
    static ChartData& Data(const char* plot);
    // The window is loaded and visible.
    static bool Shown(const char* window);
    // The messages shown so far, joined by "|".
    static QString Messages();
    // What the windows of a run show, as texts to compare before and after:
    // the results window (whether shown, the cells of rows 1 to 60, columns 1
    // to 5), then each plot window (whether shown, the points of its chart).
    static QStringList ShownRun(const char* results, const std::vector<const char*>& plots);
    // The run just made showed one progress dialog and no box: cancelled in
    // it, with `dialog` still open and its pointer back to the default; or
    // gone through to its end.
    static void ExpectCancelledInItsProgress(const VbForm* dialog);
    static void ExpectCompletedInItsProgress();

    // The dialog shown (loaded where it is not).
    template <class DialogT>
    static DialogT* ShownDialog()
    {
        auto* d = Forms::Get<DialogT>();
        d->Show();
        return d;
    }
    // Clicks the window's button (its OK, "Command1", where none is named).
    static void ClickButton(const char* window, const char* button = "Command1");
    // A regression of the worksheet's columns 2 and 3 with its residual
    // table, from its dialog.
    template <class DialogT>
    static void RunWithResidualTable()
    {
        SetCheckValue(ShownDialog<DialogT>(), "CheckResiduals", 1);
        ClickButton(DialogT::kWindowName);
    }
};

} // namespace vq::test
