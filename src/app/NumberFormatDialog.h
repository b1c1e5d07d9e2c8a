#pragma once
// Data > Format: turns the value cells of one worksheet column into number
// cells with a chosen number of decimal places.
#include "platform/runtime/BoxRules.h"
#include "platform/runtime/Forms.h"

namespace vq {

class NumberFormatDialog : public VbForm {
    Q_OBJECT
public:
    static constexpr const char* kWindowName = "frmFormat";
    // The boxes the format reads, by what they hold.
    static constexpr const char* kColumnBox = "Text2";
    static constexpr const char* kColumnLabel = "Label2";
    static constexpr const char* kDecimalsBox = "Text1";
    static constexpr const char* kDecimalsLabel = "Label1";

    // The boxes OK checks, in screen order: the column, then the number of
    // decimal places a number cell shows.
    static BoxDeclaration Boxes();

    NumberFormatDialog();
    void Form_Load() override;

    // OK: the boxes checked, then the column formatted; the dialog closes
    // when it is done and stays, with what was typed, after a refusal (the
    // box or the cell named).
    void Command1_Click();

private:
    // The message to stop with, "" when the column is formatted.
    QString SetColumnDecimals();
};

} // namespace vq
