#pragma once
// The detection-limit options dialog (frmMethDetLimOpt): procedure A, the
// detection limit and limit of quantitation as multiples of the SD of a low
// sample each, or procedure B, the limit of blank and limit of detection
// with both error types given (CLSI EP17). OK checks the column numbers and
// the outlier limit of the chosen procedure and runs it into a fresh
// results window, whose load reads the options from this dialog; the
// dialog then hides itself and stays loaded.
#include "methodeval/calc/DetectionLimitOptions.h"
#include "platform/runtime/BoxRules.h"
#include "platform/runtime/Forms.h"

namespace vq {

// The captions beside procedure A's number boxes (UTF-8), which name a box
// in a message.
inline constexpr const char* kDlMultipleCaption = "No. of SD\u00b4s of low/zero sample as DL:";
inline constexpr const char* kLoqMultipleCaption = "No. of SD\u00b4s as LOQ:";
inline constexpr const char* kSdOutlierCaption = "Specify number of standard deviations as outlier limit:";
// The caption beside both sample columns' boxes, and the names of the two
// boxes in a message: each by its frame.
inline constexpr const char* kSdColumnCaption = "Compute SD from Data Column No.:";
inline constexpr const char* kDlColumnCaption = "DL: Compute SD from Data Column No.:";
inline constexpr const char* kLoqColumnCaption = "LOQ: Compute SD from Data Column No.:";
// Procedure B's blank column.
inline constexpr const char* kBlankColumnCaption = "Blank measurements from Data Column No.:";
// Procedure B's type I error, as its label shows it.
inline constexpr const char* kAlphaCaption = "Type I error (alpha, %): (LoB = Perc(1-alpha)";

class DetectionLimitDialog : public VbForm {
    Q_OBJECT
public:
    static constexpr const char* kWindowName = "frmMethDetLimOpt";
    // The controls the runs read, by what they hold.
    static constexpr const char* kSdProcedureOption = "Option1";
    static constexpr const char* kBlankProcedureOption = "Option2";
    static constexpr const char* kDlMultipleBox = "Text2";
    static constexpr const char* kDlColumnBox = "Text4";
    static constexpr const char* kLoqMultipleBox = "Text5";
    static constexpr const char* kLoqColumnBox = "Text7";
    static constexpr const char* kSdOutlierLimitBox = "Text3";
    static constexpr const char* kBlankColumnBox = "TextBlankColNo";
    static constexpr const char* kAlphaBox = "TextAlpha";
    static constexpr const char* kFirstSampleBox = "TextSampleColStart";
    static constexpr const char* kLastSampleBox = "TextSampleColFinish";
    static constexpr const char* kBlankOutlierLimitBox = "TextOutlier";
    static constexpr const char* kBetaOnePercentOption = "Option1perc";
    static constexpr const char* kBetaFivePercentOption = "Option5perc";

    // The boxes OK checks, in screen order. Procedure A: the multiples of
    // the SD of the DL and the LOQ, above 0, then the DL and the LOQ column
    // (from 1 to 30, the columns the computation reads), then the outlier
    // limit above 0. Procedure B: the column of the blanks, the type I error
    // alpha in percent (above 0 and below 100: the LoB of 0 % or 100 % lies
    // outside every sample; the analysis's message), the first and the last
    // column of the low samples (from 1 to 500, the last not before the
    // first) and the outlier limit above 0. An empty column box has its own
    // message.
    static BoxDeclaration Boxes();

    DetectionLimitDialog();

    // Top 2000 twips, the caption, Text3 "4".
    void Form_Load() override;
    // OK: the declared boxes of the chosen procedure checked, then its run.
    void Command1_Click();
    // Cancel: unloads the dialog.
    void Command2_Click();

    // The options of each procedure, as the check of the boxes read them.
    DetectionLimitSDOptions SDOptions() const;
    LimitOfDetectionOptions LoDOptions() const;

private:
    // Both procedures: the run into the fresh results window and its plots.
    void Run(const char* results, const QStringList& plots);
};

// The dialog when it is loaded, else nullptr.
const DetectionLimitDialog* LoadedDetectionLimitDialog();

} // namespace vq
