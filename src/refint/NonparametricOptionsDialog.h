#pragma once
// The nonparametric options dialog frmRefNonParO: the four nonparametric
// variants (two simple, two bootstrap rank rules) and the number of
// bootstrap replications. Shown modally by frmRefO's "Options"; OK checks
// the replications and hides it with its choices, Cancel unloads it (the
// next use starts from the defaults); every successful run unloads it.
#include "platform/runtime/BoxRules.h"
#include "platform/runtime/Forms.h"
#include "refint/calc/RefIntervalOptions.h"

namespace vq {

class NonparametricOptionsDialog : public VbForm {
    Q_OBJECT
public:
    static constexpr const char* kWindowName = "frmRefNonParO";
    // The boxes the run reads, by what they hold.
    static constexpr const char* kReplicationsBox = "Text1";
    static constexpr const char* kReplicationsLabel = "Label3";
    // The percentile options, by the percentiles they choose: ranks
    // (p/100)N+0.5 or (p/100)(N+1), simple or bootstrapped.
    static constexpr const char* kSimpleHalfOption = "Option1";
    static constexpr const char* kSimplePlusOneOption = "Option2";
    static constexpr const char* kBootstrapHalfOption = "Option3";
    static constexpr const char* kBootstrapPlusOneOption = "Option4";

    // The box its OK and the reference interval's check: the replications
    // of the bootstrap variants, 5 at least (a 16-bit whole number).
    static BoxDeclaration Boxes();

    NonparametricOptionsDialog();

    void Form_Load() override;
    void Command1_Click();
    void Command2_Click();

    // The choices, as the check of the box read them.
    NonparOptions Options() const;
};

} // namespace vq
