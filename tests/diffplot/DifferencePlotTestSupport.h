#pragma once
// The fixture of the difference-plot window tests: a clean worksheet and
// windows, the worked examples in the worksheet, the dialogs and what the
// runs leave in grids, charts and plot windows.
#include "diffplot/AcceptanceLimitsDialog.h"
#include "diffplot/DifferencePlotDialog.h"
#include "platform/runtime/Controls.h"
#include "support/RunTest.h"

#include <QAbstractButton>
#include <vector>

namespace vq::test {

class DifferencePlotTest : public RunTest {
public:
    static void Column(int col, const std::vector<QString>& values) { TextColumn(col, QString("c%1").arg(col), values); }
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
    static DifferencePlotDialog* Dialog(bool duplicate = false)
    {
        auto* d = Forms::Get<DifferencePlotDialog>();
        d->Show();
        if (duplicate)
            SetOptionValue(d, "Option2", true);
        return d;
    }
    // A fresh run of duplicate data x1, x2, y1, y2 (columns 2 to 5) from
    // the dialog's OK, no window left from an earlier one.
    static void RunDuplicate(const std::vector<double>& x1, const std::vector<double>& x2,
                             const std::vector<double>& y1, const std::vector<double>& y2)
    {
        UnloadAllForms();
        Numbers(2, x1);
        Numbers(3, x2);
        Numbers(4, y1);
        Numbers(5, y2);
        Dialogs().ClearShown();
        Dialog(true)->Command1_Click();
    }
    static AcceptanceLimitsDialog* Suppl()
    {
        return Forms::Get<AcceptanceLimitsDialog>();
    }
    static QString Legend(const char* plot) { return ControlText(Forms::Find(plot), "Label1"); }
};

} // namespace vq::test
