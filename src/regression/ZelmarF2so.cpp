/*
 * Builds the weighted least-squares options dialog, checks its entries and starts a run from them.
 * The constructor lays out the controls, connects the option buttons, OK, Cancel, Enter and
 * Escape, sets the focus order and hides the duplicate-data boxes. Refusal reads the boxes in a
 * fixed order and returns the first message that applies, or an empty string. Command1_Click shows
 * that message or, when it is empty, begins a run into a results window and hides the dialog.
 * Options packages the box texts unparsed, and SingleData tells which kind of data is chosen.
 */
#include "regression/ZelmarF2so.h"

#include "platform/runtime/Controls.h"
#include "platform/runtime/Dialogs.h"
#include "platform/basic/Convert.h"
#include "windows/ResultsWindow.h"
#include "windows/WindowSets.h"

#include <QCheckBox>
#include <QFont>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <exception>

namespace vq {

namespace {

const char* const kCaption = "  Weighted Least-Squares Regression Analysis";
const char* const kIncompatible = "Incompatible option value(s)";

// Starts from the widget's current font, so the family and anything inherited stay and only size
// and weight change; the result therefore depends on the font the widget holds when called.
template <class W>
W* WithFont(W* w, double points, bool bold)
{
    QFont f = w->font();
    f.setPointSizeF(points);
    f.setBold(bold);
    w->setFont(f);
    return w;
}

// Every check and option reads its control through this lookup by name; toStdString gives the text
// as UTF-8.
std::string Box(const VbForm* form, const char* name)
{
    return ControlText(form, QString::fromLatin1(name)).toStdString();
}

} // namespace

ZelmarF2so::ZelmarF2so() : VbForm(QStringLiteral("ZelmarF2so"))
{
    QWidget* area = DesignArea(this);
    area->setFixedSize(TwipsToPixels(8055), TwipsToPixels(7845));

    WithFont(AddLabel(area, "Label5", "Options for Weighted Least-Squares regression analysis", 120, 120, 7335, 375),
             12, true);

    QGroupBox* frame1 = WithFont(AddFrame(area, "Frame1", "Select:", 120, 720, 2055, 1215), 9.75, true);
    QRadioButton* option1 =
        WithFont(AddOptionButton(frame1, "Option1", "Single (x, y)", true, 120, 360, 1695, 255), 8.25, true);
    QRadioButton* option2 =
        WithFont(AddOptionButton(frame1, "Option2", "Duplicate (x, y)", false, 120, 720, 1695, 375), 8.25, true);
    // The click of an option button also comes when its value is set to True.
    connect(option1, &QRadioButton::toggled, this, [this](bool on) {
        // toggled also fires for the button being turned off; only the one turned on runs its
        // handler, so each switch relabels once.
        if (on)
            Option1_Click();
    });
    connect(option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option2_Click();
    });

    QGroupBox* frame2 =
        WithFont(AddFrame(area, "Frame2", "Select data columns:", 2640, 720, 4695, 1575), 9.75, true);
    WithFont(AddLabel(frame2, "Label8", "(Optional:) ID.:", 360, 360, 1455, 255), 8.25, true);
    QLineEdit* text9 = AddTextBox(frame2, "Text9", "1", 1920, 360, 495, 285);
    WithFont(AddLabel(frame2, "Label12", "x:", 1320, 720, 495, 255), 8.25, true);
    QLineEdit* text10 = AddTextBox(frame2, "Text10", "2", 1920, 720, 495, 285);
    WithFont(AddLabel(frame2, "Label13", "y:", 1320, 1080, 495, 255), 8.25, true);
    QLineEdit* text11 = AddTextBox(frame2, "Text11", "3", 1920, 1080, 495, 285);
    WithFont(AddLabel(frame2, "Label14", "y1:", 2880, 720, 495, 255), 8.25, true);
    QLineEdit* text12 = AddTextBox(frame2, "Text12", "4", 3480, 720, 495, 285);
    WithFont(AddLabel(frame2, "Label15", "y2:", 2880, 1080, 615, 255), 8.25, true);
    QLineEdit* text13 = AddTextBox(frame2, "Text13", "5", 3480, 1080, 495, 285);
    // findChildren searches all descendants of frame2, but only the line edits change. Without
    // this they would take frame2's bold 9.75-point font, because Qt passes a parent's font to
    // children that have not set their own.
    for (QWidget* w : frame2->findChildren<QWidget*>()) {
        // The boxes keep the dialog's plain font.
        if (qobject_cast<QLineEdit*>(w))
            WithFont(w, 8.25, false);
    }

    QGroupBox* frame3 = WithFont(AddFrame(area, "Frame3", "Weighting function:", 120, 2520, 7215, 1335), 9.75, true);
    WithFont(AddLabel(frame3, "Label1", "Lower limit of truncation:", 120, 360, 4695, 255), 8.25, false);
    // Text1 and Text2 are given their font directly because frame3's bold font would otherwise
    // reach them, as with frame2's boxes.
    QLineEdit* text1 = WithFont(AddTextBox(frame3, "Text1", "0", 5040, 360, 735, 285), 8.25, false);
    WithFont(AddLabel(frame3, "Label2", "Weighting exponent (0 - 2): (2 corresponds to proportional weighting)", 120,
                      720, 4695, 495),
             8.25, false);
    QLineEdit* text2 = WithFont(AddTextBox(frame3, "Text2", "2", 5040, 720, 735, 285), 8.25, false);

    AddLabel(area, "Label3", "Specify number of standard deviations as outlier rejection limit:", 120, 4080, 6375,
             255);
    QLineEdit* text3 = AddTextBox(area, "Text3", "4", 120, 4380, 735, 285);

    WithFont(AddLabel(area, "Label4", "Optional:", 120, 4860, 1215, 285), 9.75, true);
    AddLabel(area, "Label10", "Select critical value (Xc1):", 120, 5220, 2055, 255);
    QLineEdit* text7 = AddTextBox(area, "Text7", "", 2220, 5220, 1095, 285);
    AddLabel(area, "Label11", "Select critical value (Xc2):", 3600, 5220, 2055, 255);
    QLineEdit* text8 = AddTextBox(area, "Text8", "", 5700, 5220, 1095, 285);

    // Check1 starts checked (1) and the other two unchecked (0); of the three, only
    // CheckConfPoints is read later, by Options.
    QCheckBox* check1 = AddCheckBox(area, "Check1", "Show 95%-confidence bands", 1, 120, 5760, 6375, 315);
    QCheckBox* checkConf = AddCheckBox(area, "CheckConfPoints",
                                       "Display coordinates of 95%-confidence band (at 11 positions)", 0, 120,
                                       6120, 6375, 315);
    QCheckBox* checkRes =
        AddCheckBox(area, "CheckResiduals", "Display x, y ,estim. y and residuals", 0, 120, 6480, 6375, 315);

    QPushButton* cancel = AddButton(area, "Command2", "Cancel", 5400, 7200, 1095, 375);
    QPushButton* ok = AddButton(area, "Command1", "OK", 6600, 7200, 1215, 375);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { Command2_Click(); });
    // Enter is OK and Escape Cancel, wherever the focus is.
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter)})
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, [this] { Command1_Click(); });
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            [this] { Command2_Click(); });

    // Each setTabOrder links one entry to the next, so focus runs from text3 through OK and Cancel
    // to checkRes; 17 entries give 16 links.
    const QList<QWidget*> order = {text3,  ok,     cancel, text7,  text8, option1, option2,   text9,   text10,
                                   text11, text12, text13, text1,  text2, check1,  checkConf, checkRes};
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
    text3->setFocus();

    // Option1 starts chosen but its handler runs only on a toggle, so the y1 and y2 controls,
    // created visible above, are hidden here.
    ShowDuplicateBoxes(false);
    // The area has a fixed size, so adjustSize fits the dialog around it.
    adjustSize();
}

void ZelmarF2so::Form_Load()
{
    // A std::exception from placing or captioning ends in a bare message instead of leaving
    // Form_Load.
    try {
        SetTop(500);
        SetCaption(QString::fromLatin1(kCaption));
    } catch (const std::exception&) {
        MsgBox("Error");
    }
}

void ZelmarF2so::ShowDuplicateBoxes(bool show)
{
    // Only these four controls change; the x and y boxes stay shown for both kinds of data.
    for (const char* name : {"Label14", "Text12", "Label15", "Text13"}) {
        if (auto* w = qobject_cast<QWidget*>(Control(QString::fromLatin1(name))))
            w->setVisible(show);
    }
}

void ZelmarF2so::Option1_Click()
{
    SetControlText(this, "Label12", "x:");
    SetControlText(this, "Label13", "y:");
    ShowDuplicateBoxes(false);
}

void ZelmarF2so::Option2_Click()
{
    // For duplicate data the x and y labels become x1 and x2, while the y1 and y2 captions stay as
    // they are.
    SetControlText(this, "Label12", "x1:");
    SetControlText(this, "Label13", "x2:");
    ShowDuplicateBoxes(true);
}

// True while Option1 (single data) is chosen; the two option buttons share frame1, so choosing
// Option2 gives false.
bool ZelmarF2so::SingleData() const { return OptionValue(this, "Option1"); }

WlsOptions ZelmarF2so::Options() const
{
    WlsOptions o;
    // The texts are copied as typed, without conversion; Text7 and Text8, which Refusal does not
    // check, reach the run as typed and are empty by default.
    o.exponent = Box(this, "Text2");
    o.truncation = Box(this, "Text1");
    o.criticalX1 = Box(this, "Text7");
    o.criticalX2 = Box(this, "Text8");
    o.outlierLimit = Box(this, "Text3");
    // bandTable is true only for a check value of exactly 1; Check1 and CheckResiduals are not
    // carried.
    o.bandTable = CheckValue(this, "CheckConfPoints") == 1;
    return o;
}

QString ZelmarF2so::Refusal() const
{
    // The checks run in this order and the first failing one decides the message: ID "0" with
    // exponent "3" reports the column message, not the exponent one.
    const QString columnRefused = QStringLiteral("Selected column no. not allowed!");
    const auto refused = [this](const char* name) { return CInt(Box(this, name)) < 1; };
    // The ID column is optional: an empty box passes, but any text in it must read as a whole
    // number of at least 1.
    if (!Box(this, "Text9").empty() && refused("Text9"))
        return columnRefused;
    if (refused("Text10") || refused("Text11"))
        return columnRefused;
    // y1 and y2 count only while Option2 is chosen.
    if (OptionValue(this, "Option2") && (refused("Text12") || refused("Text13")))
        return columnRefused;
    // A limit of 0 or below is reported with the generic incompatible-values text rather than a
    // message of its own.
    if (CSng(Box(this, "Text3")) <= 0)
        return QString::fromLatin1(kIncompatible);
    // A truncation limit of 0 is allowed; only values below 0 are refused.
    if (CSng(Box(this, "Text1")) < 0)
        return QStringLiteral("Negative value for Lower limit of truncation not allowed");
    const float exponent = CSng(Box(this, "Text2"));
    // Both ends count: 0 and 2 pass, while 2.5 or -0.1 stop here.
    if (exponent < 0 || exponent > 2)
        return QStringLiteral("Weighting exponent should be between zero and 2 incl.");
    // An empty string means every check passed.
    return {};
}

void ZelmarF2so::Command1_Click()
{
    // The pointer is 11 while checking and running, and is reset to 0 on each way out: refusal,
    // exception, or success after the try.
    SetMousePointer(11);
    try {
        const QString refusal = Refusal();
        if (!refusal.isEmpty()) {
            SetMousePointer(0);
            MsgBox(refusal);
            return;
        }
        // Every OK computes afresh: the run replaces an open results window.
        ResultsWindow* results = BeginRun(QStringLiteral("ZelmarF2s"));
        ShowRunResults(results, {QStringLiteral("frmXY1s"), QStringLiteral("frmRes1s")});
        // Hidden, not unloaded: the boxes keep what was typed.
        Hide();
    } catch (const std::exception&) {
        SetMousePointer(0);
        MsgBox(QString::fromLatin1(kIncompatible));
        return;
    }
    SetMousePointer(0);
}

void ZelmarF2so::Command2_Click()
{
    try {
        // A std::exception thrown while unloading ends in a bare "Error" message.
        Forms::Unload(this);
    } catch (const std::exception&) {
        MsgBox("Error");
    }
}

} // namespace vq
