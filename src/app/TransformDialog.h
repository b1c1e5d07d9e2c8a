#pragma once
// Data > Transform: replaces the values of one worksheet column by a
// transformation of them (logarithm, logarithm plus constant, square root,
// power, exponential, multiplication, linear).
#include "platform/runtime/Forms.h"

#include <QString>

namespace vq {

class TransformDialog : public VbForm {
    Q_OBJECT
public:
    static constexpr const char* kWindowName = "frmTrans";

    TransformDialog();
    void Form_Load() override;

    // OK: reads, checks, transforms and writes back; closes on success and
    // stays open, with its entries, on any refusal or failure.
    void Command1_Click();
    // Cancel: closes without changing anything.
    void Command2_Click();

private:
    // The one message of an OK that wrote nothing: empty when the
    // transformation was written, or when the column reader has shown its
    // own message.
    struct TransformStep {
        bool done = false;
        QString message;
    };
    TransformStep RunTransformation();
};

} // namespace vq
