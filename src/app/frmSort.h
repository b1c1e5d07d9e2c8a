#pragma once
// Data > Sort: sorts one worksheet column ascending in place, or a key
// column ascending with a second column carried along row by row.
#include "platform/runtime/Forms.h"

namespace vq {

class frmSort : public VbForm {
    Q_OBJECT
public:
    frmSort();

    // OK: the selected sort, then the dialog closes whatever the outcome.
    void Command1_Click();

private:
    void SortSingleColumn();
    void SortPairedColumns();
};

} // namespace vq
