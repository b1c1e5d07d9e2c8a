#pragma once
// Data > Transform: replaces the values of one worksheet column by a
// transformation of them (logarithm, logarithm plus constant, square root,
// power, exponential, multiplication, linear).
#include "platform/runtime/BoxRules.h"
#include "platform/runtime/Forms.h"

#include <QString>

namespace vq {

class TransformDialog : public VbForm {
    Q_OBJECT
public:
    static constexpr const char* kWindowName = "frmTrans";
    // The boxes the run reads, by what they hold.
    static constexpr const char* kColumnBox = "Text1";
    static constexpr const char* kLogConstantBox = "Text2";
    static constexpr const char* kExponentBox = "Text3";
    static constexpr const char* kExponentialConstantBox = "Text4";
    static constexpr const char* kFactorBox = "Text5";
    static constexpr const char* kInterceptBox = "Text6";
    static constexpr const char* kSlopeBox = "Text7";
    // The transformation options, by the transformation they choose.
    static constexpr const char* kLogOption = "Option1";
    static constexpr const char* kLogPlusConstantOption = "Option2";
    static constexpr const char* kSquareRootOption = "Option3";
    static constexpr const char* kPowerOption = "Option4";
    static constexpr const char* kExponentialOption = "Option5";
    static constexpr const char* kMultiplyOption = "Option6";
    static constexpr const char* kLinearOption = "Option7";

    // The boxes OK checks, in screen order: the column ("Select Data
    // Column:", the readers' message for one outside 1 to 500, "Error" for a
    // text that is no 16-bit whole number), then the constant of the
    // transformation chosen (double precision; its failure message for a
    // text that is no number): c of the logarithm plus constant (empty means
    // 0), lambda of the power, c of the exponential (not 0: the refusal
    // message), c of the multiplication, a and b of the linear
    // transformation.
    static BoxDeclaration Boxes();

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
