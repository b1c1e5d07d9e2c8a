#pragma once
// A method-evaluation run test: a clean worksheet and windows, columns of
// numbers, and what the run left in its results grid, charts and messages.
#include "app/AppState.h"
#include "app/MainCommands.h"
#include "platform/chart/Chart2D.h"
#include "platform/grid/VaSpread.h"
#include "platform/runtime/Forms.h"
#include "support/TestEnv.h"
#include "windows/PlotWindow.h"
#include "windows/ResultsWindow.h"

#include <vector>

namespace vq::test {

class MethodEvalRunTest : public ::testing::Test {
protected:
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

    // Row 1 the name, the values from row 2 down.
    static void Column(int col, const std::vector<double>& values)
    {
        VaSpread* ws = Worksheet();
        ws->SetCellText(col, 1, "Level");
        for (std::size_t i = 0; i < values.size(); ++i)
            ws->SetCellText(col, static_cast<int>(i) + 2, QString::number(values[i], 'g', 17));
    }
    static ResultsWindow* ResultsOf(const char* name) { return qobject_cast<ResultsWindow*>(Forms::Find(name)); }
    static ChartData& Data(const char* window) { return PlotChart(window)->ChartGroups(1).Data(); }
    static bool Shown(const char* window)
    {
        VbForm* f = Forms::Find(window);
        return f && f->Visible();
    }
    static QString Messages() { return Dialogs().Messages().join("|"); }
};

} // namespace vq::test
