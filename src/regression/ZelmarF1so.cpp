/*
 * Builds the ordinary least-squares options dialog and responds to its buttons. The constructor
 * lays out the controls on a fixed-size grey area, sets the focus order, and connects the option
 * buttons, OK, Cancel, Enter and Esc to the click handlers. Option1_Click and Option2_Click
 * relabel the column boxes and show or hide the second pair through ShowDataKind. Command1_Click
 * checks the column and outlier boxes and reports the first refusal through CheckFailed. If all
 * checks pass, it starts a run into a results window and hides the dialog; Command2_Click unloads
 * it.
 */
#include "regression/ZelmarF1so.h"

#include "platform/runtime/Controls.h"
#include "platform/runtime/Dialogs.h"
#include "platform/basic/Convert.h"
#include "platform/basic/VbError.h"
#include "regression/OrdinaryRegression.h"
#include "windows/ResultsWindow.h"

#include <QCheckBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

namespace vq {

namespace {

// Makes a new font of the named family rather than changing the widget's own, so every styled
// control ends up in that family whatever its parent's font.
QFont DialogFont(double points, bool bold)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Returns the widget it was given, so a control can be styled in the same expression that creates
// it.
template <class W>
W* Styled(W* w, double points, bool bold)
{
    w->setFont(DialogFont(points, bold));
    return w;
}

// A check of OK failed: the message shown and the handler ended.
struct CheckFailed {
    // Points at a string literal, so it stays valid after the throw unwinds the handler.
    const char* message;
};

// A column box: a 16-bit whole number of at least 1.
void CheckColumn(const VbForm* form, const char* box)
{
    // Text such as "0" or "-3" is refused with the column message. If the conversion itself throws
    // VbError, Command1_Click shows the incompatible-values message instead.
    if (CInt(ControlText(form, box).toStdString()) < 1)
        throw CheckFailed{"Selected column no. not allowed!"};
}

// The column labels and boxes of single or duplicate data; the captions of
// the y1 and y2 labels never change.
void ShowDataKind(VbForm* form, bool duplicate)
{
    SetControlText(form, "Label12", duplicate ? "x1:" : "x:");
    SetControlText(form, "Label13", duplicate ? "x2:" : "y:");
    // Each of the four controls is looked up by name; one that is missing or is not a widget is
    // skipped.
    for (const char* name : {"Label14", "Text12", "Label15", "Text13"})
        if (auto* w = qobject_cast<QWidget*>(form->Control(name)))
            w->setVisible(duplicate);
}

} // namespace

ZelmarF1so::ZelmarF1so() : VbForm(QStringLiteral("ZelmarF1so"))
{
    // Together with setFixedSize below, this keeps the dialog from being resized.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    QWidget* area = DesignArea(this);
    area->setAutoFillBackground(true);
    QPalette palette = area->palette();
    palette.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    area->setPalette(palette);
    setFixedSize(TwipsToPixels(8055), TwipsToPixels(6135));

    Styled(AddLabel(area, "Label5", "Options for Ordinary Least-Squares regression analysis", 120, 120, 6975, 375),
           12, true);

    QGroupBox* frame1 = Styled(AddFrame(area, "Frame1", "Select:", 120, 720, 2055, 1215), 9.75, true);
    Styled(AddOptionButton(frame1, "Option1", "Single (x, y)", true, 120, 360, 1695, 255), 8.25, true);
    Styled(AddOptionButton(frame1, "Option2", "Duplicate (x, y)", false, 120, 720, 1695, 375), 8.25, true);

    QGroupBox* frame2 = Styled(AddFrame(area, "Frame2", "Select data columns:", 2640, 720, 4695, 1575), 9.75, true);
    Styled(AddLabel(frame2, "Label8", "(Optional:) ID.:", 360, 360, 1455, 255), 8.25, true);
    AddTextBox(frame2, "Text9", "1", 1920, 360, 495, 285);
    Styled(AddLabel(frame2, "Label12", "x:", 1320, 720, 495, 255), 8.25, true);
    AddTextBox(frame2, "Text10", "2", 1920, 720, 495, 285);
    Styled(AddLabel(frame2, "Label13", "y:", 1320, 1080, 375, 255), 8.25, true);
    AddTextBox(frame2, "Text11", "3", 1920, 1080, 495, 285);
    // The y1 and y2 pair starts hidden here because Option1 starts chosen and its toggled signal
    // is connected only later, so Option1_Click never runs during construction.
    Styled(AddLabel(frame2, "Label14", "y1:", 2880, 720, 495, 255), 8.25, true)->setVisible(false);
    AddTextBox(frame2, "Text12", "4", 3480, 720, 495, 285)->setVisible(false);
    Styled(AddLabel(frame2, "Label15", "y2:", 2880, 1080, 615, 255), 8.25, true)->setVisible(false);
    AddTextBox(frame2, "Text13", "5", 3480, 1080, 495, 285)->setVisible(false);

    AddLabel(area, "Label3", "Specify number of standard deviations as outlier rejection limit:", 120, 2160, 1335,
             975);
    auto* text3 = AddTextBox(area, "Text3", "4", 1680, 2880, 495, 285);
    Styled(AddLabel(area, "Label1", "Optional:", 120, 3240, 1215, 375), 12, true);
    AddLabel(area, "Label10", "Select critical value (Xc1):", 120, 3720, 1215, 375);
    AddLabel(area, "Label11", "Select critical value (Xc2):", 1920, 3720, 1095, 375);
    AddTextBox(area, "Text7", "", 120, 4200, 1335, 315);
    AddTextBox(area, "Text8", "", 1800, 4200, 1335, 285);
    AddCheckBox(area, "Check1", "Show 95%-confidence bands in plot", 1, 120, 4680, 3135, 495);
    AddCheckBox(area, "CheckConfPoints", "Display coordinates of 95%-confidence bands (at 11 positions)", 0, 120,
                5280, 3135, 375);
    AddCheckBox(area, "CheckResiduals", "Display x, y and residual values (y-(a0+bx))", 0, 120, 5760, 3135, 375);
    auto* cancel = AddButton(area, "Command2", "Cancel", 5400, 5640, 1095, 375);
    auto* ok = AddButton(area, "Command1", "OK", 6600, 5640, 1215, 375);
    ok->setDefault(true);

    // Focus order, Text3 first.
    const char* const order[] = {"Text3",  "Command1", "Command2", "Text7",  "Text8",  "Option1",
                                 "Option2", "Text9",   "Text10",   "Text11", "Text12", "Text13",
                                 "Check1",  "CheckConfPoints", "CheckResiduals"};
    QWidget* previous = nullptr;
    for (const char* name : order) {
        auto* w = qobject_cast<QWidget*>(Control(name));
        // A name that finds no widget breaks the chain: the next widget found starts a new chain
        // instead of following the last good one.
        if (previous && w)
            setTabOrder(previous, w);
        previous = w;
    }
    text3->setFocus();

    // toggled also fires for the button being turned off; acting only on true runs one handler per
    // switch.
    connect(qobject_cast<QRadioButton*>(Control("Option1")), &QRadioButton::toggled, this,
            [this](bool on) { if (on) Option1_Click(); });
    connect(qobject_cast<QRadioButton*>(Control("Option2")), &QRadioButton::toggled, this,
            [this](bool on) { if (on) Option2_Click(); });
    connect(ok, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { Command2_Click(); });
    // Enter is OK and Esc is Cancel anywhere in the dialog.
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter})
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, [this] { Command1_Click(); });
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            [this] { Command2_Click(); });
}

void ZelmarF1so::Form_Load()
{
    SetTop(2000);
    SetCaption(QStringLiteral("  Ordinary Least-Squares Regression Analysis"));
}

void ZelmarF1so::Option1_Click() { ShowDataKind(this, false); }

void ZelmarF1so::Option2_Click() { ShowDataKind(this, true); }

void ZelmarF1so::Command1_Click()
{
    // The pointer is 11 while checking and running, and goes back to 0 on success and in each
    // catch.
    SetMousePointer(11);
    try {
        CheckColumn(this, "Text10");
        CheckColumn(this, "Text11");
        // The y1 and y2 boxes count only for duplicate data; with Option1 their hidden values are
        // not checked.
        if (OptionValue(this, "Option2")) {
            CheckColumn(this, "Text12");
            CheckColumn(this, "Text13");
        }
        // Zero is refused as well as negatives, under the same message: "0" or "-1" stops here,
        // while "0.5" passes.
        if (CSng(ControlText(this, "Text3").toStdString()) <= 0)
            throw CheckFailed{"Negative value for Outlier limit not allowed!"};

        // Every OK computes afresh into a fresh results window.
        ResultsWindow* results = BeginRun(QString::fromLatin1(kOrdinaryResultsWindow));
        ShowRunResults(results, OrdinaryPlotWindows());
        // The dialog is hidden, not unloaded, so its boxes and their values remain.
        Hide();
        SetMousePointer(0);
    } catch (const CheckFailed& failed) {
        SetMousePointer(0);
        MsgBox(QString::fromLatin1(failed.message));
    } catch (const VbError&) {
        SetMousePointer(0);
        MsgBox(QStringLiteral("Incompatible option value(s)"));
    }
}

void ZelmarF1so::Command2_Click() { Forms::Unload(this); }

} // namespace vq
