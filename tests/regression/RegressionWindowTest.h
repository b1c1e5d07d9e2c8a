#pragma once
// The fixture of the regression windows' tests: a clean worksheet and
// message log, the worksheet columns written from numbers, the options
// dialog `DialogT` shown, and its results window (the dialog's name without
// its trailing "o": ZelmarF3so runs ZelmarF3s).
#include "support/RunTest.h"

#include <QString>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace vq::test {

template <class DialogT>
class RegressionWindowTest : public RunTest {
protected:
    // Column col: a name in row 1, then values[1..] from row 2 (values[0]
    // is not used).
    static void Column(int col, const std::vector<double>& values)
    {
        Numbers(col, std::vector<double>(values.begin() + std::min<std::size_t>(1, values.size()), values.end()));
    }
    static DialogT* Dialog()
    {
        auto* d = Forms::Get<DialogT>();
        d->Show();
        return d;
    }
    static QString ResultsName() { return QString::fromLatin1(DialogT::kWindowName).chopped(1); }
    static ResultsWindow* Results() { return qobject_cast<ResultsWindow*>(Forms::Find(ResultsName())); }
    // A results window that is not open (a run stopped before its first
    // figure opens none) holds nothing.
    static QString Cell(int col, int row) { return Results() ? Results()->vaSpread1->CellText(col, row) : QString(); }
    static double Value(int col, int row) { return Results() ? Results()->vaSpread1->CellValue(col, row).toDouble() : 0; }
    static bool Bold(int col, int row) { return Results() && Results()->vaSpread1->CellFontBold(col, row); }
    static bool Visible(VbForm* form, const char* name)
    {
        return qobject_cast<QWidget*>(form->Control(QString::fromLatin1(name)))->isVisible();
    }
};

} // namespace vq::test
