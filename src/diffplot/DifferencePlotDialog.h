#pragma once
// The options dialog of the difference plots (frmBAOpt): single or
// duplicate data, the worksheet columns, the scale of the relative
// differences, the outlier limit and the table of the values. "Suppl.
// options" shows the acceptance-limits dialog (single data only). OK checks
// the entries, runs the analysis in the results window of single (frmBAs)
// or duplicate data (frmBAd), shows it with the plot windows the run filled
// and hides the dialog, which stays loaded with its entries.
#include "diffplot/calc/SingleDifferences.h"
#include "platform/runtime/BoxRules.h"
#include "platform/runtime/Forms.h"

#include <cstdint>

namespace vq {

// Everything a difference-plot run takes from the two dialogs, as their
// checks read it.
struct DifferencePlotOptions {
    bool single = true;           // "Single (x, y)"
    int16_t idColumn = 0;          // below 1: none
    int16_t columns[4] = {0, 0, 0, 0}; // x and y; for duplicate data x1, x2, y1, y2
    DiffOptions diff;             // scale, outlier limit, table
    AcceptanceChoice acceptance;  // the acceptance limits (single data)
};

class DifferencePlotDialog : public VbForm {
    Q_OBJECT
public:
    static constexpr const char* kWindowName = "frmBAOpt";
    // The controls the run reads, by what they hold.
    static constexpr const char* kSingleOption = "Option1";
    static constexpr const char* kDuplicateOption = "Option2";
    static constexpr const char* kIdColumnBox = "Text9";
    static constexpr const char* kIdColumnLabel = "Label12";
    static constexpr const char* kXColumnBox = "Text10";  // x, or x1
    static constexpr const char* kXColumnLabel = "Label8";
    static constexpr const char* kYColumnBox = "Text11";  // y, or x2
    static constexpr const char* kYColumnLabel = "Label10";
    static constexpr const char* kY1ColumnBox = "Text12"; // duplicate data
    static constexpr const char* kY1ColumnLabel = "Label4";
    static constexpr const char* kY2ColumnBox = "Text13";
    static constexpr const char* kY2ColumnLabel = "Label6";
    static constexpr const char* kOutlierLimitBox = "Text3";
    static constexpr const char* kOutlierLimitLabel = "Label3";
    static constexpr const char* kFractionOption = "Option3";
    static constexpr const char* kPercentageOption = "Option4";
    static constexpr const char* kTableCheck = "Check1";

    // The boxes OK checks, in screen order: the ID column (optional; below 1
    // it names none), x and y (for duplicate data x1, y1, x2, y2), the
    // outlier limit above 0; for single data the acceptance limits chosen
    // behind "Suppl. options".
    static BoxDeclaration Boxes();

    DifferencePlotDialog();

    // Load: 500 twips below the top of the screen, the caption, "4" as the
    // outlier limit.
    void Form_Load() override;
    // Option1 "Single (x, y)": labels x and y, the y1 and y2 boxes hidden,
    // "Suppl. options" enabled.
    void Option1_Click();
    // Option2 "Duplicate (x, y)": labels x1 and x2, the y1 and y2 boxes
    // shown, "Suppl. options" disabled.
    void Option2_Click();
    // "Suppl. options": the acceptance-limits dialog, not modal.
    void cmdSupplOpt_Click();
    // OK: the declared boxes checked in their fixed order (the acceptance
    // limits' too, for single data), then the run.
    void Command1_Click();
    // Cancel: unloads the dialog.
    void Command2_Click();

    // The options as the checks of the boxes read them, the
    // acceptance-limits dialog's included (it is loaded, hidden and empty,
    // when it is not).
    DifferencePlotOptions Options() const;

private:
    void ShowDuplicateBoxes(bool duplicate);
};

} // namespace vq
