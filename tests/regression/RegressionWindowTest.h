#pragma once
// The fixture of the regression windows' tests: a clean worksheet and
// message log, the worksheet columns written from numbers, the options
// dialog `DialogT` shown, and its results window (the dialog's name without
// its trailing "o": ZelmarF3so runs ZelmarF3s).
#include "app/AppState.h"
#include "app/MainCommands.h"
#include "platform/grid/VaSpread.h"
#include "platform/runtime/Forms.h"
#include "support/TestEnv.h"
#include "windows/ResultsWindow.h"

#include <QString>
#include <QWidget>
#include <vector>

namespace vq::test {

template <class DialogT>
class RegressionWindowTest : public ::testing::Test {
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

    // Column col: a name in row 1, then values[1..] from row 2 (values[0]
    // is not used).
    static void Column(int col, const std::vector<double>& values)
    {
        VaSpread* ws = Worksheet();
        ws->SetCellText(col, 1, QString("c%1").arg(col));
        for (size_t i = 1; i < values.size(); ++i)
            ws->SetCellText(col, static_cast<int>(i) + 1, QString::number(values[i], 'g', 17));
    }
    static DialogT* Dialog()
    {
        auto* d = Forms::Get<DialogT>(QString::fromLatin1(DialogT::kWindowName));
        d->Show();
        return d;
    }
    static QString ResultsName() { return QString::fromLatin1(DialogT::kWindowName).chopped(1); }
    static ResultsWindow* Results() { return qobject_cast<ResultsWindow*>(Forms::Find(ResultsName())); }
    static QString Cell(int col, int row) { return Results()->vaSpread1->CellText(col, row); }
    static bool Visible(VbForm* form, const char* name)
    {
        return qobject_cast<QWidget*>(form->Control(QString::fromLatin1(name)))->isVisible();
    }
};

} // namespace vq::test
