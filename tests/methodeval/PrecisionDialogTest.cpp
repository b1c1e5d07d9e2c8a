// The precision options dialog: its frames, the OK checks and how the
// method-evaluation window opens it.
#include "app/AppState.h"
#include "app/MainCommands.h"
#include "methodeval/PrecisionDialog.h"
#include "platform/grid/VaSpread.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Forms.h"
#include "support/RunTest.h"
#include "windows/ResultsWindow.h"

#include <QAbstractButton>
#include <QGroupBox>

namespace vq::test {
namespace {

class PrecisionDialogTest : public RunTest {
public:
    static PrecisionDialog* Dialog()
    {
        auto* d = Forms::Get<PrecisionDialog>();
        d->Show();
        return d;
    }
    static QGroupBox* Frame(VbForm* d, const char* name) { return d->findChild<QGroupBox*>(name); }
    static void Ok(VbForm* d) { d->findChild<QAbstractButton*>("Command1")->click(); }
};

TEST_F(PrecisionDialogTest, LoadShowsTheSingleRunFrameWithTheStartValues)
{
    PrecisionDialog* d = Dialog();
    EXPECT_EQ(d->Caption(), "Vorqel     Precision Options   ");
    EXPECT_NEAR(d->Top(), 2000, kTwipsPerPixel);
    EXPECT_TRUE(OptionValue(d, "Option1"));
    EXPECT_FALSE(OptionValue(d, "Option2"));
    EXPECT_TRUE(Frame(d, "Frame1")->isVisible());
    EXPECT_FALSE(Frame(d, "Frame2")->isVisible());
    const PrecisionOptions o = d->Options();
    EXPECT_TRUE(o.singleRun);
    EXPECT_EQ(o.column, 2);
    EXPECT_EQ(o.limit, 4.0f);
    EXPECT_TRUE(o.showMeans);
    EXPECT_EQ(ControlText(d, "Text6"), "");
    EXPECT_EQ(ControlText(d, "Text7"), "");
    EXPECT_EQ(ControlText(d, "Text3"), "4");
    EXPECT_EQ(ControlText(d, "Label5"), "Options for Precision  Determination");
    EXPECT_EQ(ControlText(d, "Option2"), "Precision from several runs ");
}

TEST_F(PrecisionDialogTest, Frame2MovesToFrame1sPlaceAndStaysThere)
{
    PrecisionDialog* d = Dialog();
    const int frame1Top = Frame(d, "Frame1")->y();
    SetOptionValue(d, "Option2", true);
    EXPECT_FALSE(Frame(d, "Frame1")->isVisible());
    EXPECT_TRUE(Frame(d, "Frame2")->isVisible());
    EXPECT_EQ(Frame(d, "Frame2")->y(), frame1Top);
    SetControlText(d, "Text6", "2");
    SetControlText(d, "Text7", "4");
    const PrecisionOptions runs = d->Options();
    EXPECT_FALSE(runs.singleRun);
    EXPECT_EQ(runs.firstColumn, 2);
    EXPECT_EQ(runs.lastColumn, 4);
    EXPECT_EQ(runs.runsLimit, 4.0f);
    SetOptionValue(d, "Option1", true);
    EXPECT_TRUE(Frame(d, "Frame1")->isVisible());
    EXPECT_FALSE(Frame(d, "Frame2")->isVisible());
    EXPECT_EQ(Frame(d, "Frame2")->y(), frame1Top);
    SetOptionValue(d, "Option2", true);
    EXPECT_TRUE(Frame(d, "Frame2")->isVisible());
    EXPECT_EQ(Frame(d, "Frame2")->y(), frame1Top);
}

TEST_F(PrecisionDialogTest, RefusedBoxesKeepTheDialogOpenAndShowNoWindow)
{
    struct Case {
        bool several;
        const char* box;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {false, "Text1", "0",
         "Selected column no. < 1 or > 500!\nx values from Data Column No.: \"0\" lies outside 1 to 500."},
        {false, "Text1", "501",
         "Selected column no. < 1 or > 500!\nx values from Data Column No.: \"501\" lies outside 1 to 500."},
        {false, "Text1", "abc", "Incompatible option value(s)\nx values from Data Column No.: \"abc\" is not a number."},
        {false, "Text1", "40000",
         "Incompatible option value(s)\nx values from Data Column No.: \"40000\" lies outside 1 to 500."},
        {false, "Text2", "0",
         "Incompatible option value(s)\nNo. of SD units as outlier rejection limit: \"0\" is not above 0."},
        {false, "Text2", "-1",
         "Incompatible option value(s)\nNo. of SD units as outlier rejection limit: \"-1\" is not above 0."},
        {true, "Text7", "3", // Text6 still empty
         "Incompatible option value(s)\nCompute means and SD from Data Column No.(start): \"\" is not a number."},
        // The runs are read from columns 1 to 30.
        {true, "Text6", "0",
         "Selected column no. < 1 or > 30!\nCompute means and SD from Data Column No.(start): \"0\" lies outside 1 "
         "to 30."},
    };
    for (const Case& c : cases) {
        UnloadAllForms();
        Dialogs().ClearShown();
        PrecisionDialog* d = Dialog();
        if (c.several)
            SetOptionValue(d, "Option2", true);
        SetControlText(d, c.box, c.text);
        Ok(d);
        EXPECT_EQ(Dialogs().Messages(), QStringList{c.message}) << c.box << " " << c.text;
        EXPECT_TRUE(d->isVisible()) << c.box << " " << c.text;
        EXPECT_EQ(d->MousePointer(), kDefaultPointer);
        EXPECT_FALSE(Forms::IsLoaded("frmMethPrecision")) << c.box << " " << c.text;
    }
}

TEST_F(PrecisionDialogTest, SeveralRunsGoToTheirEvaluation)
{
    PrecisionDialog* d = Dialog();
    // The single-run boxes are not read for several runs.
    SetControlText(d, "Text1", "");
    SetControlText(d, "Text2", "x");
    SetOptionValue(d, "Option2", true);
    SetControlText(d, "Text6", "2");
    SetControlText(d, "Text7", "4");
    Ok(d);
    // Accepted: the evaluation of several runs finds no data in the empty
    // worksheet and stops before its first figure; no window opens.
    EXPECT_FALSE(Dialogs().Messages().isEmpty());
    EXPECT_FALSE(Dialogs().Messages().contains("Incompatible option value(s)"));
    EXPECT_FALSE(Forms::IsLoaded("frmMethPrecision"));
    EXPECT_TRUE(d->isVisible());
}

TEST_F(PrecisionDialogTest, EnterShowsTheHiddenDialogWithItsLastValues)
{
    Forms::Load("frmMethodEval")->Show();
    VbForm* eval = Forms::Find("frmMethodEval");
    eval->findChild<QAbstractButton*>("Command2")->click();
    auto* d = qobject_cast<PrecisionDialog*>(Forms::Find(QString::fromLatin1(PrecisionDialog::kWindowName)));
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    SetControlText(d, "Text1", "3");
    SetControlText(d, "Text2", "2.5");
    d->Hide();
    eval->findChild<QAbstractButton*>("Command2")->click();
    EXPECT_EQ(Forms::Find("frmMethPrecisionOpt"), d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(ControlText(d, "Text1"), "3");
    EXPECT_EQ(ControlText(d, "Text2"), "2.5");

    // Exit leaves the dialog open and usable.
    eval->findChild<QAbstractButton*>("Command4")->click();
    EXPECT_FALSE(Forms::IsLoaded("frmMethodEval"));
    EXPECT_TRUE(d->isVisible());
    SetControlText(d, "Text1", "0");
    Ok(d);
    EXPECT_EQ(Dialogs().Messages(),
              QStringList{"Selected column no. < 1 or > 500!\nx values from Data Column No.: \"0\" lies outside 1 to 500."});
}

TEST_F(PrecisionDialogTest, CancelUnloadsTheDialog)
{
    PrecisionDialog* d = Dialog();
    SetControlText(d, "Text1", "7");
    d->findChild<QAbstractButton*>("Command2")->click();
    EXPECT_FALSE(Forms::IsLoaded("frmMethPrecisionOpt"));
    EXPECT_EQ(ControlText(Dialog(), "Text1"), "2");
}

} // namespace
} // namespace vq::test
