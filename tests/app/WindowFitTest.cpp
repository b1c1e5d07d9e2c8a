// Every window of the program, opened as a user opens it, shows the whole
// text of each label, check box, option button, button and frame caption.
// The windows come from the window registry, so a window added later is
// checked without a change here. CTest runs this file a second time at a
// scale of 1.5 (144 dpi).
#include "platform/runtime/Controls.h"
#include "platform/runtime/Forms.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QWidget>

namespace vq {
namespace {

void Settle()
{
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        Forms::FlushDeletes();
    }
}

QString Describe(const VbForm* form, const QString& control)
{
    const auto* w = form->findChild<QWidget*>(control);
    if (!w)
        return control;
    const QRect g = w->geometry();
    const QSize room = TextRoom(w);
    return QStringLiteral("%1 at %2,%3 %4x%5 needs %6x%7 in %8x%9")
        .arg(control)
        .arg(g.x())
        .arg(g.y())
        .arg(g.width())
        .arg(g.height())
        .arg(room.width())
        .arg(room.height())
        .arg(w->parentWidget()->width())
        .arg(w->parentWidget()->height());
}

// Maximized windows as on the 1600 x 1000 screen the program was tried on
// (the offscreen screen is smaller).
void AsOnTheUsersScreen(VbForm* form)
{
    if (form->WindowState() != 2)
        return;
    form->SetWindowState(0);
    form->resize(QSize(1600, 1000) / form->devicePixelRatioF());
}

TEST(WindowFitTest, EveryWindowShowsWholeTexts)
{
    test::UnloadAllForms();
    VbForm* main = Forms::Load("frmMain");
    ASSERT_NE(main, nullptr);
    main->Show();
    AsOnTheUsersScreen(main);
    QStringList faults;
    int checked = 0;
    for (const QString& name : Forms::FactoryNames()) {
        VbForm* form = Forms::Load(name);
        if (!form)
            continue;
        form->Show();
        AsOnTheUsersScreen(form);
        Settle();
        ++checked;
        for (const QString& control : ClippedControls(form))
            faults << name + ": " + Describe(form, control);
        if (form != main)
            Forms::Unload(form);
        Settle();
    }
    test::Dialogs().ClearQueue();
    test::UnloadAllForms();
    EXPECT_GT(checked, 20);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

// The measure itself: a check box, an option button and a label narrower
// than their texts are clipped; fitted, they are not, and a control they
// would cover moves out of their way.
class FitProbe : public VbForm {
public:
    FitProbe() : VbForm("FitProbe")
    {
        QWidget* area = DesignArea(this);
        AddCheckBox(area, "Check1", "Display coordinates of 95%-confidence bands (at 11 positions)", 0, 120, 120,
                    1500, 255);
        AddButton(area, "Command1", "OK", 1800, 120, 1215, 375);
        AddOptionButton(area, "Option1", "Duplicate (x, y)", false, 120, 600, 600, 255);
        AddLabel(area, "Label1", "Specify number of standard deviations as outlier rejection limit:", 120, 1000,
                 900, 255);
        AddTextBox(area, "Text1", "4", 120, 1300, 495, 285);
        setFixedSize(TwipsToPixels(3200), TwipsToPixels(1800));
    }
};

TEST(WindowFitTest, NarrowControlsAreFoundAndFittedKeepingTheirOrder)
{
    FitProbe probe;
    const QStringList before = ClippedControls(&probe);
    EXPECT_TRUE(before.contains("Check1"));
    EXPECT_TRUE(before.contains("Option1"));
    EXPECT_TRUE(before.contains("Label1"));
    EXPECT_FALSE(before.contains("Command1"));

    FitControlsToText(&probe);
    EXPECT_TRUE(ClippedControls(&probe).isEmpty()) << ClippedControls(&probe).join(' ').toStdString();
    auto* check = probe.findChild<QCheckBox*>("Check1");
    auto* ok = probe.findChild<QWidget*>("Command1");
    auto* label = probe.findChild<QLabel*>("Label1");
    auto* text = probe.findChild<QWidget*>("Text1");
    // The button stays to the right of the check box, the text box below
    // the label, and the design's top-left corners of the first controls.
    EXPECT_GT(ok->x(), check->geometry().right());
    EXPECT_GT(text->y(), label->geometry().bottom());
    EXPECT_EQ(check->pos(), QPoint(TwipsToPixels(120), TwipsToPixels(120)));
    EXPECT_EQ(label->x(), TwipsToPixels(120));
    // The window grew to hold them and stays of fixed size.
    EXPECT_GE(probe.centralWidget()->width(), ok->geometry().right());
    EXPECT_EQ(probe.minimumSize(), probe.maximumSize());
    // A second fit changes nothing.
    const QRect okPlace = ok->geometry();
    FitControlsToText(&probe);
    EXPECT_EQ(ok->geometry(), okPlace);
}

} // namespace
} // namespace vq
