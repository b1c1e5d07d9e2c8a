#pragma once
// The two-sample options dialog frmGenStatD and its run: two columns and
// one of five tests (unpaired or paired t-test, F-test, Mann-Whitney,
// Wilcoxon). OK reads both columns (single precision, widened), sorts them
// for the unpaired tests, writes the test's results into frmGenDDisplay,
// draws frmDotplot, shows both and hides the dialog, which keeps its entries.
#include "platform/runtime/Forms.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace vq {

enum class TwoSampleTest { kUnpairedT, kPairedT, kFTest, kMannWhitney, kWilcoxon };

// The choices, as the dialog's check read them.
struct TwoSampleOptions {
    int16_t firstColumn = 2, secondColumn = 3;
    TwoSampleTest test = TwoSampleTest::kUnpairedT;
};

class TwoSamplesDialog : public VbForm {
    Q_OBJECT
public:
    static constexpr const char* kWindowName = "frmGenStatD";
    // The test options, by the test they choose.
    static constexpr const char* kUnpairedTOption = "Option1";
    static constexpr const char* kPairedTOption = "Option2";
    static constexpr const char* kFTestOption = "Option5";
    static constexpr const char* kMannWhitneyOption = "Option3";
    static constexpr const char* kWilcoxonOption = "Option4";

    TwoSamplesDialog();

    // Load: top edge 300 twips, the caption.
    void Form_Load() override;
    void Command1_Click();
    void Command2_Click();

    TwoSampleOptions Options() const;

    // The two samples of the last run (1-based).
    int16_t col1 = 0, count1 = 0, col2 = 0, count2 = 0;
    std::vector<double> x1, x2;
    QString name1, name2;

private:
    // The run; returns the message to stop with, or "".
    QString Run();
};

} // namespace vq
