#pragma once
// The polynomial regression options dialog frmPolynRegO: the X and Y
// columns, the degree (first to fifth), the outlier limit, an optional X
// value at which the polynomial is evaluated, the table of values and the
// t95 band. OK reads the two columns, orders the pairs by x, runs the
// analysis, writes frmPolynReg, fills frmPolynRegPlot and frmPolynResPlot,
// shows the set and hides the dialog, which keeps its entries and its data
// for "&Select Options".
#include "platform/runtime/BoxRules.h"
#include "platform/runtime/Forms.h"
#include "polyreg/calc/PolynomialRegression.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vq {

class PolynomialRegressionDialog : public VbForm {
    Q_OBJECT
public:
    static constexpr const char* kWindowName = "frmPolynRegO";
    // The boxes the run reads, by what they hold.
    static constexpr const char* kXColumnBox = "Text1";
    static constexpr const char* kXColumnLabel = "Label1";
    static constexpr const char* kYColumnBox = "Text2";
    static constexpr const char* kYColumnLabel = "Label2";
    static constexpr const char* kOutlierLimitBox = "Text3";
    static constexpr const char* kOutlierLimitLabel = "Label5";
    static constexpr const char* kXValueBox = "Text4";
    static constexpr const char* kXValueLabel = "Label6";
    static constexpr const char* kValueTableCheck = "Check1";
    static constexpr const char* kBandCheck = "Check2";

    // The boxes OK checks, in screen order: the two columns (the readers'
    // own message for one outside 1 to 500), the outlier limit above 0 and
    // the optional X value for Yest (read in double precision).
    static BoxDeclaration Boxes();
    PolynomialRegressionDialog();

    // Load: the caption.
    void Form_Load() override;
    // OK: the run.
    void cmdOK_Click();
    // Cancel: unloads the dialog.
    void cmdCancelCommand1_Click();

    // The choices, read from the controls.
    PolynomialRegressionOptions Options() const;

    // The data of the last OK: column numbers, names, start rows, counts and
    // the values (1-based; after a run the pairs in ascending order of x).
    int16_t colX = 0, colY = 0;
    std::string nameX, nameY;
    int16_t startRowX = 0, startRowY = 0;
    int16_t countX = 0, countY = 0;
    std::vector<double> X, Y;

private:
    // The run; returns the message of a refusal ("" when the run went on:
    // a failure after it started is its one box, shown by the run).
    QString Run();
    // Reads both columns into X and Y; returns the message to stop with
    // (empty: stop without one), or nothing when both were read.
    std::optional<QString> ReadPairs();
    // The line naming why no polynomial of `degree` fits the x values.
    std::string NoFitCause(int degree) const;

    // The value of the two columns farthest from 0, for the line that names
    // a step that overflowed.
    ColumnValue farthest_;
};

} // namespace vq
