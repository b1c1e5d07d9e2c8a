/*
 * Helpers for the tests that drive the program's analyses. SetUp and TearDown return the forms,
 * the scripted dialogs, the worksheet and the shared State() to a known start. The column writers
 * type numbers into the worksheet as text, the way a user does. The readers find results windows
 * and plots by name and read their cells, values, bold flags and chart points. RunOnXY links
 * these: it clears, types x and y, calls the run and returns the named results window. Readers
 * give empty text, 0 or false for a window that is not open, so ShownRun snapshots can be compared
 * even after a run that stopped early.
 */
#include "support/RunTest.h"

#include <QAbstractButton>

namespace vq::test {

// Every test starts from the same place: no forms loaded, no dialog answers queued or shown, an
// empty worksheet, and the title and decimals the checks expect.
void RunTest::SetUp()
{
    UnloadAllForms();
    Dialogs().ClearShown();
    Dialogs().ClearQueue();
    Worksheet()->ClearAll();
    State().projectTitle = "Project 1";
    State().decimalsText = "4";
}

// The decimals go back to the program's own, so that a test of another
// fixture after this one sees results as the program first shows them.
void RunTest::TearDown()
{
    UnloadAllForms();
    State().decimalsText = "4";
}

void RunTest::TextColumn(int col, const QString& name, const std::vector<QString>& cells)
{
    VaSpread* ws = Worksheet();
    ws->SetCellText(col, 1, name);
    for (std::size_t i = 0; i < cells.size(); ++i)
        ws->SetCellText(col, static_cast<int>(i) + 2, cells[i]);
}

// Each value is typed with 17 significant digits, enough for its text to read back as the same
// double.
void RunTest::Column(int col, const std::vector<double>& values, const QString& name)
{
    std::vector<QString> texts;
    texts.reserve(values.size());
    for (double v : values)
        texts.push_back(QString::number(v, 'g', 17));
    TextColumn(col, name, texts);
}

void RunTest::Numbers(int col, const std::vector<double>& values) { Column(col, values, QString("c%1").arg(col)); }

// Counts down from `to` to `from`, so Range(1, 3) is 3, 2, 1, and a `from` greater than `to` gives
// an empty vector.
std::vector<double> RunTest::Range(int from, int to)
{
    std::vector<double> v;
    for (int i = to; i >= from; --i)
        v.push_back(i);
    return v;
}

ResultsWindow* RunTest::Results(const char* window) { return qobject_cast<ResultsWindow*>(Forms::Find(window)); }

// Forms and worksheet are cleared so the run sees only this x in column 2 and this y in column 3;
// the result is null when the run opened no window of that name.
ResultsWindow* RunTest::RunOnXY(const std::function<void()>& run, const char* window, const std::vector<double>& x,
                                const std::vector<double>& y)
{
    UnloadAllForms();
    Worksheet()->ClearAll();
    Numbers(2, x);
    Numbers(3, y);
    run();
    return Results(window);
}

// Returns the cells whose trimmed text equals `text` within the grid's data extent, listed row by
// row and left to right within each row.
std::vector<std::pair<int, int>> RunTest::CellsReading(const VaSpread& grid, const QString& text)
{
    std::vector<std::pair<int, int>> cells;
    for (int row = 1; row <= grid.DataRowCnt(); ++row) {
        for (int col = 1; col <= grid.DataColCnt(); ++col) {
            if (grid.CellText(col, row).trimmed() == text)
                cells.push_back({col, row});
        }
    }
    return cells;
}

// A results window that is not open (a run stopped before its first
// figure opens none) holds nothing.
QString RunTest::Cell(const char* window, int col, int row)
{
    const ResultsWindow* w = Results(window);
    return w ? w->vaSpread1->CellText(col, row) : QString();
}

// A window that is not open gives 0, and so does a cell whose value does not convert to a number.
double RunTest::Value(const char* window, int col, int row)
{
    const ResultsWindow* w = Results(window);
    return w ? w->vaSpread1->CellValue(col, row).toDouble() : 0.0;
}

bool RunTest::Bold(const char* window, int col, int row)
{
    const ResultsWindow* w = Results(window);
    return w && w->vaSpread1->CellFontBold(col, row);
}

// The named plot's first chart group.
ChartGroup& RunTest::Group(const char* plot) { return PlotChart(plot).ChartGroups(1); }

ChartData& RunTest::Data(const char* plot) { return Group(plot).Data(); }

bool RunTest::Shown(const char* window)
{
    VbForm* f = Forms::Find(window);
    return f && f->Visible();
}

QString RunTest::Messages() { return Dialogs().Messages().join("|"); }

// A cancelled run shows no message box and reports exactly one progress, whose outcome begins with
// "cancelled". It also leaves its dialog visible, with MousePointer 0.
void RunTest::ExpectCancelledInItsProgress(const VbForm* dialog)
{
    EXPECT_TRUE(Dialogs().Messages().isEmpty()) << Messages().toStdString();
    ASSERT_EQ(Dialogs().Progresses().size(), 1u);
    EXPECT_TRUE(Dialogs().Progresses()[0].outcome.startsWith("cancelled"))
        << Dialogs().Progresses()[0].outcome.toStdString();
    EXPECT_TRUE(dialog->Visible());
    EXPECT_EQ(dialog->MousePointer(), 0);
}

void RunTest::ExpectCompletedInItsProgress()
{
    EXPECT_TRUE(Dialogs().Messages().isEmpty()) << Messages().toStdString();
    ASSERT_EQ(Dialogs().Progresses().size(), 1u);
    EXPECT_EQ(Dialogs().Progresses()[0].outcome, "completed");
}

// Builds a snapshot that two runs can be compared by: whether each window shows, the text of the
// first 60 rows by 5 columns of results, and each plot series as x,y pairs at 17 digits. A plot
// that is not open adds only its shown line.
QStringList RunTest::ShownRun(const char* results, const std::vector<const char*>& plots)
{
    QStringList texts;
    texts << QString("%1 shown: %2").arg(results).arg(Shown(results));
    for (int row = 1; row <= 60; ++row)
        for (int col = 1; col <= 5; ++col)
            texts << Cell(results, col, row);
    for (const char* plot : plots) {
        texts << QString("%1 shown: %2").arg(plot).arg(Shown(plot));
        if (!Forms::Find(plot))
            continue;
        ChartData& data = Data(plot);
        for (int series = 1; series <= data.NumSeries(); ++series) {
            QStringList points;
            for (int i = 1; i <= data.NumPoints(series); ++i)
                points << QString::number(data.X(series, i), 'g', 17) + "," +
                              QString::number(data.Y(series, i), 'g', 17);
            texts << points.join(" ");
        }
    }
    return texts;
}

// Finds the button among the window's children by object name and clicks it as a user would.
void RunTest::ClickButton(const char* window, const char* button)
{
    Forms::Find(window)->findChild<QAbstractButton*>(button)->click();
}

} // namespace vq::test
