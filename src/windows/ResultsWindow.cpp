#include "windows/ResultsWindow.h"

#include "platform/runtime/Controls.h"
#include "platform/runtime/DeclaredBoxes.h"
#include "platform/runtime/Dialogs.h"
#include "platform/grid/VaSpread.h"
#include "platform/runtime/ProgramFault.h"
#include "windows/ResultsGrid.h"
#include "windows/ResultsMenus.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <exception>

namespace vq {

ResultsWindow::ResultsWindow(const ResultsWindowConfig& config) : VbForm(config.name), config_(config)
{
    BuildControls();
    BuildMenus();
    BuildPopup();
    // Room for the grid at its place; the dialog maximizes the window anyway.
    resize(TwipsToPixels(config_.gridLeft + config_.gridWidth + 240),
           TwipsToPixels(config_.gridTop + config_.gridHeight + 900));
}

ResultsWindow::~ResultsWindow() = default;

void ResultsWindow::BuildControls()
{
    QWidget* area = DesignArea(this);
    if (!config_.systemBackground) {
        QPalette pal = area->palette();
        pal.setColor(QPalette::Window, QColor::fromRgb(kResultsGrey));
        area->setPalette(pal);
        area->setAutoFillBackground(true);
    }

    vaSpread1 = new VaSpread(area);
    vaSpread1->setObjectName("vaSpread1");
    vaSpread1->setGeometry(TwipsToPixels(config_.gridLeft), TwipsToPixels(config_.gridTop),
                           TwipsToPixels(config_.gridWidth), TwipsToPixels(config_.gridHeight));
    connect(vaSpread1, &VaSpread::mouseDown, this,
            [this](int button, int shift, float x, float y) { ShowMouseMenu(button, shift, x, y); });

    const double left = config_.gridLeft;
    const double top = config_.gridTop;
    if (config_.extras & kExtraRegressionLabel)
        AddLabel(area, "Label2", "Regression estimates", left, std::max(0.0, top - 360), 3000, 255);
    if (config_.extras & (kExtraOutlierButton | kExtraOutlierButtonHidden)) {
        QPushButton* b = AddButton(area, "Command2", "Outlier rejection", left + 3240, std::max(0.0, top - 420),
                                   1815, 375);
        if (config_.extras & kExtraOutlierButtonHidden)
            b->hide();
    }
    // The duplicate-data window's button has no command: it stays hidden.
    if (config_.extras & kExtraDiffPlotsButton)
        AddButton(area, "Command1", "Show X2-X1 and Y2-Y1 diff. plots", left, top + config_.gridHeight + 120, 3255,
                  375)
            ->hide();
    if (config_.extras & kExtraHiddenText1)
        AddTextBox(area, kProducerMarkerBox, "", left, top, 495, 285)->hide();
    if (config_.extras & kExtraHiddenPrecision) {
        AddTextBox(area, kHiddenSdBox, "", left, top, 495, 285)->hide();
        AddTextBox(area, kHiddenMeanBox, "", left, top, 495, 285)->hide();
        AddLabel(area, "Picture1", "", left, top, 495, 495)->hide();
        AddLabel(area, "Picture2", "", left, top, 495, 495)->hide();
    }
    FollowWindowSize(vaSpread1);
}

void ResultsWindow::BuildMenus()
{
    for (const ResultsMenu& m : config_.menus) {
        QMenu* menu = AddMenu(this, m.name, m.caption);
        for (const ResultsMenuItem& item : m.items) {
            QAction* a = AddMenuItem(menu, item.name, item.caption, item.shortcut);
            if (item.name.startsWith("mnuEdit_")) {
                // The Edit menu runs the popup's grid commands.
                const int index = item.name.section('_', 1).toInt();
                connect(a, &QAction::triggered, this, [this, index] { MouseEdit(index); });
            } else {
                const QString name = item.name;
                connect(a, &QAction::triggered, this, [this, name] { MenuItemChosen(name); });
            }
        }
    }
}

void ResultsWindow::BuildPopup()
{
    mnuMouse_ = new QMenu("Mouse", this);
    mnuMouse_->setObjectName("mnuMouse");
    for (int i = 0; i < config_.popupItems.size() && i < config_.popupCaptions.size(); ++i) {
        QAction* a = mnuMouse_->addAction(config_.popupCaptions[i]);
        a->setObjectName(config_.popupItems[i]);
        connect(a, &QAction::triggered, this, [this, i] { MouseEdit(i); });
    }
}

QString ResultsWindow::DesignCaption() const
{
    if (!config_.captionDuplicate.isEmpty() && !config_.singleDataOption.isEmpty() && !config_.dialogs.isEmpty()) {
        // The regression windows: single data unless the dialog says otherwise.
        VbForm* dialog = Forms::Find(config_.dialogs.front());
        if (dialog && qobject_cast<QRadioButton*>(dialog->FindControl(config_.singleDataOption)) &&
            !OptionValue(dialog, config_.singleDataOption))
            return config_.captionDuplicate;
    }
    return config_.caption;
}

void ResultsWindow::InitResultsWindow()
{
    SetCaption(DesignCaption());
    ShadeHeaderRow(*vaSpread1);
}

void ResultsWindow::Form_Load()
{
    try {
        InitResultsWindow();
    } catch (const std::exception&) {
        LogCaught(Q_FUNC_INFO);
        MsgBox("Error");
        return;
    }
    const ResultsAnalysis* analysis = FindResultsAnalysis(Name());
    if (!analysis)
        return;
    // The analysis reads its dialog's boxes: loaded other than by the
    // dialog's OK, the window refuses them as OK does.
    if (!config_.dialogs.isEmpty()) {
        const QString name = config_.producingDialog ? config_.producingDialog(*this) : config_.dialogs.front();
        if (const VbForm* dialog = Forms::Find(name)) {
            const QString refusal = DeclaredBoxesRefusal(dialog);
            if (!refusal.isEmpty()) {
                MsgBox(refusal);
                return;
            }
        }
    }
    try {
        runFilled_ = (*analysis)(*this);
    } catch (const std::exception&) {
        LogCaught(Q_FUNC_INFO);
        // The analyses take their own failure paths; this is the last guard.
        runFilled_ = false;
        MsgBox("Error occurred");
    }
    ShadeHeaderRow(*vaSpread1);
}

void ResultsWindow::Form_Unload(int& cancel)
{
    cancel = 0;
    if (discarding_)
        return;
    CloseResults(*this);
}

void ResultsWindow::ShowMouseMenu(int button, int shift, float x, float y)
{
    (void)shift;
    (void)x;
    (void)y;
    if (button == 2)
        mnuMouse_->popup(QCursor::pos());
}

void ResultsWindow::MouseEdit(int index)
{
    // What the grid returns is not examined (nothing selected, an empty
    // clipboard); only a failure inside it shows "Error", and only where
    // the window reports one.
    try {
        switch (index) {
        case 0: vaSpread1->GridCut(); break;
        case 1: vaSpread1->GridCopy(); break;
        case 2: vaSpread1->GridPaste(); break;
        default: return;
        }
    } catch (const std::exception&) {
        LogCaught(Q_FUNC_INFO);
        if (config_.popupReportsFailure)
            MsgBox("Error");
    }
}

void ResultsWindow::MenuItemChosen(const QString& item)
{
    try {
        if (!config_.exitItem.isEmpty() && item == config_.exitItem) {
            ExitResults(*this); // the window is gone afterwards
            return;
        }
        ResultsMenuCommand(*this, item);
    } catch (const std::exception&) {
        LogCaught(Q_FUNC_INFO);
        MsgBox("Error");
    }
}

} // namespace vq

#include "moc_ResultsWindow.cpp"
