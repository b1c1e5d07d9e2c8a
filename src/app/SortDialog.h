#pragma once
// Data > Sort: sorts one worksheet column ascending in place, or a key
// column ascending with a second column carried along row by row. The
// cells move, each value as held (a single-precision number stays the
// number it stands for) with its own number format and look.
#include "platform/runtime/BoxRules.h"
#include "platform/runtime/Forms.h"

namespace vq {

class SortDialog : public VbForm {
    Q_OBJECT
public:
    static constexpr const char* kWindowName = "frmSort";
    // The controls the sort reads, by what they hold.
    static constexpr const char* kSingleOption = "Option1";
    static constexpr const char* kColumnBox = "Text1";
    static constexpr const char* kPairedOption = "Option2";
    static constexpr const char* kKeyColumnBox = "Text2";
    static constexpr const char* kKeyColumnLabel = "Label1";
    static constexpr const char* kSecondColumnBox = "Text3";
    static constexpr const char* kSecondColumnLabel = "Label2";

    // The boxes OK checks, in screen order: the column of the single sort,
    // or the key and the second column of the paired sort: columns 1 to
    // 500.
    static BoxDeclaration Boxes();

    SortDialog();

    // OK: the boxes of the selected sort checked, then the sort; the dialog
    // closes when it is done and stays, with what was typed, after a
    // refusal (the box, the cell or the column named).
    void Command1_Click();

private:
    // Each returns the message to stop with, "" when the column is sorted.
    QString SortSingleColumn();
    QString SortPairedColumns();
};

} // namespace vq
