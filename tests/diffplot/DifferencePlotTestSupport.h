#pragma once
// The fixture of the difference-plot window tests: a clean worksheet and
// windows, the worked examples in the worksheet, the dialogs and what the
// runs leave in grids, charts and plot windows.
#include "app/AppState.h"
#include "app/MainCommands.h"
#include "diffplot/frmBAOpt.h"
#include "diffplot/frmBASupplOpt.h"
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

class DifferencePlotTest : public ::testing::Test {
public:
    void SetUp() override
    {
        test::UnloadAllForms();
        Dialogs().ClearShown();
        Dialogs().ClearQueue();
        Worksheet()->ClearAll();
        State().gProjectTitle = "Project 1";
        State().gNDec = "4";
    }
    void TearDown() override { test::UnloadAllForms(); }

    static void Column(int col, const std::vector<QString>& values)
    {
        Worksheet()->SetCellText(col, 1, QString("c%1").arg(col));
        for (size_t i = 0; i < values.size(); ++i)
            Worksheet()->SetCellText(col, static_cast<int>(i) + 2, values[i]);
    }
    static void Numbers(int col, const std::vector<double>& values)
    {
        std::vector<QString> texts;
        for (double v : values)
            texts.push_back(QString::number(v, 'g', 17));
        Column(col, texts);
    }
    static void DuplicateExample()
    {
        Column(1, {"S1", "S2", "S3", "S4", "S5", "S6"});
        Numbers(2, {10.1, 12.4, 15.2, 17.9, 20.2, 24.8});
        Numbers(3, {10.3, 12.6, 15.0, 18.1, 20.4, 24.6});
        Numbers(4, {10.8, 12.2, 16.1, 18.8, 21.7, 25.3});
        Numbers(5, {11.0, 12.0, 15.9, 19.0, 21.9, 25.1});
    }
    static void SingleExample()
    {
        Numbers(2, {10.2, 12.5, 15.1, 18.0, 20.3, 24.7, 30.1, 35.6});
        Numbers(3, {10.9, 12.1, 16.0, 18.9, 21.8, 25.2, 31.9, 36.8});
    }
    static frmBAOpt* Dialog(bool duplicate = false)
    {
        auto* d = Forms::Get<frmBAOpt>();
        d->Show();
        if (duplicate)
            SetOptionValue(d, "Option2", true);
        return d;
    }
    static frmBASupplOpt* Suppl() { return Forms::Get<frmBASupplOpt>(); }
    static ResultsWindow* Results(const char* name) { return qobject_cast<ResultsWindow*>(Forms::Find(name)); }
    static QString Cell(const char* w, int col, int row) { return Results(w)->vaSpread1->CellText(col, row); }
    static bool Shown(const char* plot)
    {
        VbForm* f = Forms::Find(plot);
        return f && f->isVisible();
    }
    static ChartData& Data(const char* plot) { return PlotChart(plot)->ChartGroups(1).Data(); }
    static QString Legend(const char* plot) { return ControlText(Forms::Find(plot), "Label1"); }
};

} // namespace vq::test
