/*
 * Builds the ordinary least-squares options dialog as a fixed-size grey form: the data-kind option
 * buttons, the column boxes, the outlier limit, two critical value boxes, three check boxes, and
 * OK and Cancel. The constructor wires the option buttons to show the single or duplicate column
 * boxes, sets the focus order, and declares the rules from Boxes after passing them through
 * WithResultDecimals. OK hands the dialog and the results window name to the shared regression
 * run, and Cancel unloads the dialog. Options reads the values back through the shared reader, so
 * it relies on the boxes declared here.
 */
#include "regression/OrdinaryLeastSquaresDialog.h"

#include "platform/runtime/Controls.h"
#include "platform/runtime/Dialogs.h"
#include "platform/basic/Convert.h"
#include "platform/basic/VbError.h"
#include "regression/OrdinaryLeastSquaresResults.h"
#include "regression/RegressionDialogCommon.h"
#include "windows/ResultsWindow.h"
#include "windows/ResultDecimalsBox.h"
#include "regression/RegressionWindows.h"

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

// The dialog's top edge below the top of the screen, in twips.
constexpr int kOlsDialogTop = 2000;


// Builds the dialog's typeface at a given size and weight. Controls not passed through Styled keep
// their default font, such as the outlier caption and the critical value labels.
QFont DialogFont(double points, bool bold)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Returns the same pointer it styled, so an Add... call can be wrapped inline and its result still
// used. Frame1 and frame2 are kept this way to become the parents of their option buttons and
// boxes.
template <class W>
W* Styled(W* w, double points, bool bold)
{
    w->setFont(DialogFont(points, bold));
    return w;
}

} // namespace

OrdinaryLeastSquaresDialog::OrdinaryLeastSquaresDialog() : VbForm(QString::fromLatin1(kWindowName))
{
    // The fixed-size dialog hint, together with setFixedSize below, keeps the form from being
    // resized.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    QWidget* area = DesignArea(this);
    area->setAutoFillBackground(true);
    QPalette palette = area->palette();
    // The palette's Window colour is painted only because autoFillBackground was turned on just
    // before.
    palette.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    area->setPalette(palette);
    // The form's size is 8055 by 6375 twips, converted to pixels by TwipsToPixels.
    setFixedSize(TwipsToPixels(8055), TwipsToPixels(6375));

    Styled(AddLabel(area, "Label5", "Options for Ordinary Least-Squares regression analysis", 120, 120, 6975, 375),
           12, true);

    QGroupBox* frame1 = Styled(AddFrame(area, "Frame1", "Select:", 120, 720, 2055, 1215), 9.75, true);
    // Single data starts selected (true here, false on the next line). The constructor never calls
    // Option1_Click, so the initial visibility comes from the setVisible calls on the y1 and y2
    // controls.
    Styled(AddOptionButton(frame1, kSingleDataOption, "Single (x, y)", true, 120, 360, 1695, 255), 8.25, true);
    Styled(AddOptionButton(frame1, kDuplicateDataOption, "Duplicate (x, y)", false, 120, 720, 1695, 375), 8.25, true);

    QGroupBox* frame2 = Styled(AddFrame(area, "Frame2", "Select data columns:", 2640, 720, 4695, 1575), 9.75, true);
    Styled(AddLabel(frame2, "Label8", "(Optional:) ID.:", 360, 360, 1455, 255), 8.25, true);
    // The defaults are ID column 1, x 2 and y 3, and 4 and 5 for the duplicate-only boxes.
    AddTextBox(frame2, kIdColumnBox, "1", 1920, 360, 495, 285);
    Styled(AddLabel(frame2, "Label12", "x:", 1320, 720, 495, 255), 8.25, true);
    AddTextBox(frame2, kDataColumnBoxes[0], "2", 1920, 720, 495, 285);
    Styled(AddLabel(frame2, "Label13", "y:", 1320, 1080, 375, 255), 8.25, true);
    AddTextBox(frame2, kDataColumnBoxes[1], "3", 1920, 1080, 495, 285);
    // The y1 and y2 labels and boxes start hidden to match the single-data selection.
    // Option2_Click shows them through ShowDataKind.
    Styled(AddLabel(frame2, "Label14", "y1:", 2880, 720, 495, 255), 8.25, true)->setVisible(false);
    AddTextBox(frame2, kDataColumnBoxes[2], "4", 3480, 720, 495, 285)->setVisible(false);
    Styled(AddLabel(frame2, "Label15", "y2:", 2880, 1080, 615, 255), 8.25, true)->setVisible(false);
    AddTextBox(frame2, kDataColumnBoxes[3], "5", 3480, 1080, 495, 285)->setVisible(false);

    // The outlier limit's caption on one or two lines with its box beside
    // it; the two critical values side by side, their boxes in one row.
    AddLabel(area, "Label3", "Specify number of standard deviations as outlier rejection limit:", 120, 2400, 4695,
             495);
    // This pointer is kept so the box can take the initial focus after the tab chain is built. Its
    // default of 4 is meant to pass the Above(0) rule declared in Boxes.
    auto* outlierLimitBox = AddTextBox(area, kOutlierLimitBox, "4", 4920, 2460, 495, 285);
    Styled(AddLabel(area, "Label1", "Optional:", 120, 3240, 1215, 375), 12, true);
    AddLabel(area, "Label10", "Select critical value (Xc1):", 120, 3720, 1695, 375);
    AddLabel(area, "Label11", "Select critical value (Xc2):", 1920, 3720, 1695, 375);
    // Both critical value boxes start empty; the label above marks them as optional.
    AddTextBox(area, kCriticalX1Box, "", 120, 4200, 1335, 285);
    AddTextBox(area, kCriticalX2Box, "", 1920, 4200, 1335, 285);
    // The band-in-plot switch starts checked (1), and the two table switches start unchecked (0).
    AddCheckBox(area, kBandInPlotCheck, "Show 95%-confidence bands in plot", 1, 120, 4680, 3135, 495);
    AddCheckBox(area, kBandTableCheck, "Display coordinates of 95%-confidence bands (at 11 positions)", 0, 120, 5280,
                3135, 375);
    AddCheckBox(area, kResidualTableCheck, "Display x, y and residual values (y-(a0+bx))", 0, 120, 5760, 3135, 375);
    auto* cancel = AddButton(area, "Command2", "Cancel", 5400, 5640, 1095, 375);
    auto* ok = AddButton(area, "Command1", "OK", 6600, 5640, 1215, 375);
    // The helper connects the buttons to Command1_Click and Command2_Click, so those members hold
    // the actual OK and Cancel actions.
    WireOkCancel(this, ok, cancel, [this] { Command1_Click(); }, [this] { Command2_Click(); });

    // Focus order, the outlier limit first.
    const char* const order[] = {kOutlierLimitBox,    "Command1",          "Command2",           kCriticalX1Box,
                                 kCriticalX2Box,      kSingleDataOption,   kDuplicateDataOption, kIdColumnBox,
                                 kDataColumnBoxes[0], kDataColumnBoxes[1], kDataColumnBoxes[2],  kDataColumnBoxes[3],
                                 kBandInPlotCheck,    kBandTableCheck,     kResidualTableCheck};
    // Links each named control to the next one. A missing or non-widget control gives null, which
    // skips the links into and out of it, so the chain resumes unlinked at the next widget found.
    QWidget* previous = nullptr;
    for (const char* name : order) {
        auto* w = qobject_cast<QWidget*>(Control(name));
        if (previous && w)
            setTabOrder(previous, w);
        previous = w;
    }
    // Focus is set after the tab chain is built, so typing begins in the outlier limit.
    outlierLimitBox->setFocus();

    // The radio buttons are looked up by name once they exist, and each click shows or hides the
    // duplicate-data boxes.
    OnOptionClick(qobject_cast<QRadioButton*>(Control(kSingleDataOption)), this, [this] { Option1_Click(); });
    OnOptionClick(qobject_cast<QRadioButton*>(Control(kDuplicateDataOption)), this, [this] { Option2_Click(); });
    // The declared rules are the ones OK checks before any run starts.
    DeclareBoxes(WithResultDecimals(Boxes()));
}

BoxDeclaration OrdinaryLeastSquaresDialog::Boxes()
{
    // Starts from the shared data-column rules, then adds the outlier limit rule and the shared
    // critical value rules in the dialog's layout order. The limit's message is the one shown when
    // the limit fails its Above(0) check.
    BoxDeclaration d{DataColumnBoxes(false), {}, {}};
    d.rules.push_back(
        OptionValueBox(kOutlierLimitBox, kOutlierLimitLabel, "Negative value for Outlier limit not allowed!").Above(0));
    for (const BoxRule& rule : CriticalValueBoxes())
        d.rules.push_back(rule);
    return d;
}

void OrdinaryLeastSquaresDialog::Form_Load()
{
    // On each load the form is placed 2000 twips below the screen top.
    SetTop(kOlsDialogTop);
    SetCaption(QStringLiteral("  Ordinary Least-Squares Regression Analysis"));
}

void OrdinaryLeastSquaresDialog::Option1_Click() { ShowDataKind(this, false); }

void OrdinaryLeastSquaresDialog::Option2_Click() { ShowDataKind(this, true); }

// The results window name tells the shared OK handler which analysis to start once the boxes pass
// their checks.
void OrdinaryLeastSquaresDialog::Command1_Click() { RunRegressionDialogOk(this, kOrdinaryResultsWindow); }

void OrdinaryLeastSquaresDialog::Command2_Click() { UnloadDialog(this); }

// Reads the boxes at the time of the call through the shared reader. AnalyseOrdinaryRegression in
// OrdinaryLeastSquaresResults.cpp calls this when the results window runs.
RegressionDialogOptions OrdinaryLeastSquaresDialog::Options() const { return ReadRegressionDialogOptions(this); }

} // namespace vq

#include "moc_OrdinaryLeastSquaresDialog.cpp"
