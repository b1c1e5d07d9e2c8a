#pragma once
// The fixture of the method-evaluation window tests: a clean worksheet and
// windows, columns typed into the worksheet, and what a run leaves in the
// results grid, the charts and the plot windows.
#include "app/AppState.h"
#include "app/MainCommands.h"
#include "platform/chart/Chart2D.h"
#include "platform/grid/VaSpread.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Forms.h"
#include "support/TestEnv.h"
#include "windows/PlotWindow.h"
#include "windows/ResultsWindow.h"

#include <QAbstractButton>
#include <vector>

namespace vq::test {

class MethodEvalTest : public ::testing::Test {
public:
    void SetUp() override
    {
        UnloadAllForms();
        Dialogs().ClearShown();
        Dialogs().ClearQueue();
        Worksheet()->ClearAll();
        State().gProjectTitle = "Project 1";
        State().gNDec = "4";
    }
    void TearDown() override { UnloadAllForms(); }

    // Column `col`: its name in row 1, the texts from row 2.
    static void Column(int col, const QString& name, const std::vector<QString>& values)
    {
        Worksheet()->SetCellText(col, 1, name);
        for (size_t i = 0; i < values.size(); ++i)
            Worksheet()->SetCellText(col, static_cast<int>(i) + 2, values[i]);
    }
    static void Numbers(int col, const std::vector<double>& values)
    {
        std::vector<QString> texts;
        for (double v : values)
            texts.push_back(QString::number(v, 'g', 17));
        Column(col, QString("c%1").arg(col), texts);
    }
    static void Click(const char* window, const char* button)
    {
        Forms::Find(window)->findChild<QAbstractButton*>(button)->click();
    }
    static ResultsWindow* Results(const char* name) { return qobject_cast<ResultsWindow*>(Forms::Find(name)); }
    static QString Cell(const char* w, int col, int row) { return Results(w)->vaSpread1->CellText(col, row); }
    static bool Bold(const char* w, int col, int row) { return Results(w)->vaSpread1->CellFontBold(col, row); }
    // Every non-empty cell as "row,col:text", row by row.
    static QStringList Cells(const char* w)
    {
        QStringList out;
        VaSpread* g = Results(w)->vaSpread1;
        for (int r = 1; r <= g->DataRowCnt(); ++r)
            for (int c = 1; c <= g->DataColCnt(); ++c)
                if (!g->CellText(c, r).isEmpty())
                    out << QString("%1,%2:%3").arg(r).arg(c).arg(g->CellText(c, r));
        return out;
    }
    static bool Shown(const char* name)
    {
        VbForm* f = Forms::Find(name);
        return f && f->isVisible();
    }
    static ChartGroup& Group(const char* plot) { return PlotChart(plot)->ChartGroups(1); }
    static ChartData& Data(const char* plot) { return Group(plot).Data(); }
};

} // namespace vq::test
