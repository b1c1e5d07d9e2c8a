#pragma once
// Data > Sort: sorts one worksheet column ascending in place, or a key
// column ascending with a second column carried along row by row.
#include "platform/runtime/Forms.h"

namespace vq {

class SortDialog : public VbForm {
    Q_OBJECT
public:
    static constexpr const char* kWindowName = "frmSort";

    SortDialog();

    // OK: the selected sort, then the dialog closes whatever the outcome.
    void Command1_Click();

private:
    void SortSingleColumn();
    void SortPairedColumns();
};

} // namespace vq
