#include "app/ApplicationWindow.h"

#include "app/AboutDialog.h"
#include "app/AppState.h"
#include "app/MainCommands.h"
#include "app/NumberFormatDialog.h"
#include "app/ProjectNoteWindow.h"
#include "app/SortDialog.h"
#include "app/SplashWindow.h"
#include "app/TransformDialog.h"
#include "app/ProjectFiles.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/ProgramFault.h"
#include "platform/runtime/HelpViewer.h"
#include "platform/runtime/PaneKeys.h"
#include "platform/runtime/Settings.h"
#include "platform/grid/VaSpread.h"
#include "platform/basic/Convert.h"
#include "platform/basic/VbError.h"
#include "windows/AnalysisCommands.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <exception>

namespace vq {

namespace {

const QString kSection = QStringLiteral("Settings");
// The toolbar stands inside the old client area, 420 twips high; our
// controls sit below it, so their design tops are taken relative to it.
constexpr double kToolBarTwips = 420;

// Loads the window of that name (creating its single instance) and shows it,
// not modal.
void ShowWindow(const QString& name)
{
    if (VbForm* f = Forms::Load(name))
        f->Show();
}

// Cut, Copy and Paste on the worksheet (Edit menu, worksheet menu and
// toolbar alike).
enum class EditAction { Cut, Copy, Paste };

void EditWorksheet(EditAction action)
{
    VaSpread* grid = Worksheet();
    if (!grid)
        return;
    switch (action) {
    case EditAction::Cut: grid->GridCut(); break;
    case EditAction::Copy: grid->GridCopy(); break;
    case EditAction::Paste: grid->GridPaste(); break;
    }
}

// A stored position or size: the text of a single-precision number; a text
// that is not a number gives the default.
float StoredTwips(const QString& key, float defaultValue)
{
    const QString text = Settings::GetSetting(kSection, key, QString::fromStdString(SingleText(defaultValue)));
    try {
        return CSng(text.toStdString());
    } catch (const VbError&) {
        return defaultValue;
    }
}

// The window's place and size in twips, written to the store at once.
void StoreTwips(const std::vector<std::pair<QString, double>>& places)
{
    std::vector<std::pair<QString, QString>> values;
    for (const auto& [key, twips] : places)
        values.emplace_back(key, QString::fromStdString(SingleText(static_cast<float>(twips))));
    Settings::SaveSettings(kSection, values);
}

// A toolbar button's picture: the theme's, else the style's. Read once for
// the application's run (a main window made anew reads no file again); kept
// on the application, so that no picture outlives it.
QIcon ToolIcon(const char* theme, QStyle::StandardPixmap fallback, const QStyle* style)
{
    const QByteArray name = QByteArrayLiteral("vqToolIcon:") + theme;
    const QVariant kept = qApp->property(name.constData());
    if (kept.canConvert<QIcon>())
        return kept.value<QIcon>();
    const QIcon icon = QIcon::fromTheme(QString::fromLatin1(theme), style->standardIcon(fallback));
    qApp->setProperty(name.constData(), QVariant::fromValue(icon));
    return icon;
}

QMenu* AddSubMenu(QMenu* menu, const QString& name, const QString& caption)
{
    QMenu* sub = menu->addMenu(caption);
    sub->setObjectName(name);
    sub->menuAction()->setObjectName(name);
    return sub;
}

void AddSeparator(QMenu* menu, const QString& name) { menu->addSeparator()->setObjectName(name); }

// A menu item whose click runs `handler` through RunCommand.
QAction* AddCommand(QMenu* menu, const QString& name, const QString& caption, std::function<void()> handler,
                    const QString& shortcut = {})
{
    QAction* a = AddMenuItem(menu, name, caption, shortcut);
    QObject::connect(a, &QAction::triggered, a, [handler = std::move(handler)] { RunCommand(handler); });
    return a;
}

QAction* AddWindowItem(QMenu* menu, const QString& name, const QString& caption, const QString& window)
{
    return AddCommand(menu, name, caption, [window] { ShowWindow(window); });
}

// A Statistics item: runs the command its analysis registered under the
// item's name.
QAction* AddAnalysisItem(QMenu* menu, const QString& name, const QString& caption)
{
    return AddCommand(menu, name, caption, [name] { RunAnalysisCommand(name); });
}

} // namespace

QString MainMenuCaption() { return QStringLiteral("  Vorqel5  Main Menu    "); }
QString MainWindowCaption() { return QStringLiteral("  Vorqel5  Main Window    "); }

void ClearWorksheet()
{
    VaSpread* grid = Worksheet();
    if (!grid)
        return;
    const int c = grid->DataColCnt();
    const int r = grid->DataRowCnt();
    grid->ClearRange(1, 1, c, r, false);
    ShadeNamesRow(grid);
}

void RunCommand(const std::function<void()>& command)
{
    try {
        command();
    } catch (...) {
        LogCaught(Q_FUNC_INFO);
        MsgBox(QStringLiteral("Error"));
    }
}

ApplicationWindow::ApplicationWindow() : VbForm(QString::fromLatin1(kWindowName))
{
    BuildToolBar();
    BuildControls();
    BuildMenus();
    BuildStatusBar();
}

void ApplicationWindow::BuildControls()
{
    QWidget* area = DesignArea(this);
    const double dy = -kToolBarTwips;

    vaSpread1_ = new VaSpread(area);
    vaSpread1_->setObjectName(QStringLiteral("vaSpread1"));
    vaSpread1_->setGeometry(TwipsToPixels(240), TwipsToPixels(720 + dy), TwipsToPixels(13215), TwipsToPixels(6855));
    vaSpread1_->SetMaxCols(VaSpread::kMaxCols);
    vaSpread1_->SetMaxRows(VaSpread::kMaxRows);
    // The names row shows as row 0, the first value row as row 1.
    vaSpread1_->SetRowHeaderOffset(-1);
    // The user's data: numbers shown as a spreadsheet shows them, copied
    // as held.
    vaSpread1_->SetDataGrid(true);
    FollowWindowSize(vaSpread1_);
    connect(vaSpread1_, &VaSpread::mouseDown, this,
            [this](int button, int shift, float x, float y) { ShowMouseMenu(button, shift, x, y); });

    QLabel* label1 = AddLabel(area, QStringLiteral("Label1"),
                              QStringLiteral("Numbers start in row 1! (only text in row 0) "), 10080, 480 + dy, 3375,
                              375);
    // One line that ends where the worksheet ends and stays above it: wrapped,
    // its second line would stand over the column headers.
    KeepLabelOnOneLine(label1, true);
    if (label1->geometry().bottom() >= vaSpread1_->geometry().top())
        label1->move(label1->x(), std::max(0, vaSpread1_->geometry().top() - label1->height()));
    // Both captions carry an access key that no menu of the menu bar uses
    // (Alt+R, Alt+N).
    QGroupBox* frame = AddFrame(area, QStringLiteral("Frame1"), QStringLiteral("&Rename project:"), 240, 7800 + dy,
                                6015, 855);
    // The box below the frame's caption, inside the frame.
    Text1_ = AddTextBox(frame, QString::fromLatin1(kProjectTitleBox), QStringLiteral("Project 1"), 120, 360, 5535, 330);
    QLabel* decimalsLabel = AddLabel(area, kDecimalsLabel, QStringLiteral("&No. of decimal places in output:"), 6360,
                                     8040 + dy, 3375, 375);
    textNDec_ = AddTextBox(area, QString::fromLatin1(kDecimalsBox), QStringLiteral("4"), 9960, 8040 + dy, 495, 285);
    decimalsLabel->setBuddy(textNDec_);
    // Tab moves the worksheet's cell; Ctrl+Tab and F6 go round the
    // worksheet and the two boxes.
    for (QWidget* pane : {static_cast<QWidget*>(vaSpread1_), static_cast<QWidget*>(Text1_),
                          static_cast<QWidget*>(textNDec_)})
        LeaveByPaneKeys(pane);

    // The design texts are in place: from now on a change runs the handlers.
    connect(Text1_, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    connect(textNDec_, &QLineEdit::textChanged, this, [this] { textNDec_Change(); });

    // The analyses' dialogs check the box at OK.
    DeclareBoxes({{DecimalsBox()}, {}, {}});
}

BoxRule ApplicationWindow::DecimalsBox()
{
    const char* const decimals = "Error in specifying no. of decimal places for results";
    return WholeNumberBox(kDecimalsBox, kDecimalsLabel, 0, 15).Refusals(decimals, decimals);
}

void ApplicationWindow::BuildMenus()
{
    QMenu* file = AddMenu(this, QStringLiteral("mnuFile"), QStringLiteral("&File"));
    AddCommand(file, QStringLiteral("mnuFileNew"), QStringLiteral("&New Project"), mnuFileNew_Click,
               QStringLiteral("Ctrl+N"));
    AddCommand(file, QStringLiteral("mnuFileOpen"), QStringLiteral("&Open Project"), mnuFileOpen_Click);
    AddSeparator(file, QStringLiteral("mnuFileBar0"));
    AddCommand(file, QStringLiteral("mnuFileSave"), QStringLiteral("&Save Project"), mnuFileSave_Click);
    AddCommand(file, QStringLiteral("mnuFileSaveAs"), QStringLiteral("Save &As Project"), mnuFileSaveAs_Click);
    AddSeparator(file, QStringLiteral("mnuFileBar1"));
    QMenu* import = AddSubMenu(file, QStringLiteral("mnuFileImport"), QStringLiteral("Import File"));
    AddCommand(import, QStringLiteral("mnuFileImportExcel"), QStringLiteral("Excel file"), mnuFileImportExcel_Click);
    QMenu* demo = AddSubMenu(file, QStringLiteral("mnuFileDemo"), QStringLiteral("Import &Demo Data"));
    AddCommand(demo, QStringLiteral("mnuFileDetLimit"), QStringLiteral("Detection Limit Example"),
               LoadDemoDetectionLimit);
    AddCommand(demo, QStringLiteral("mnuFileDemoprecprofile"), QStringLiteral("Precision profile example"),
               LoadDemoPrecisionProfile);
    AddCommand(demo, QStringLiteral("mnuFileDemoLinearity"), QStringLiteral("Evaluation of linearity example"),
               LoadDemoLinearity);
    AddCommand(demo, QStringLiteral("mnuFileDemoControlChart"), QStringLiteral("Control Chart Example"),
               LoadDemoControlChart);
    AddCommand(demo, QStringLiteral("mnuFileDemoXYRegSingle"), QStringLiteral("XY Regression Single"),
               LoadDemoXYSingle);
    AddCommand(demo, QStringLiteral("mnuFileDemoXYRegDupl"), QStringLiteral("XY Regression Duplicate"),
               LoadDemoXYDuplicate);
    AddCommand(demo, QStringLiteral("mnuFileDemoPolyn"), QStringLiteral("Polynomial regression"), LoadDemoPolynomial);
    AddCommand(demo, QStringLiteral("mnuFileDemoRefInt"), QStringLiteral("Reference Interval Example"),
               LoadDemoReferenceInterval);
    AddCommand(demo, QStringLiteral("mnuFileDemoDiatestSingle"),
               QStringLiteral("Evaluation of a single diagnostic test"), LoadDemoDiaTestSingle);
    AddCommand(demo, QStringLiteral("mnuFileDiaComp"), QStringLiteral("Comparison of two diagnostic tests"),
               LoadDemoDiaTestPaired);
    QMenu* exportMenu = AddSubMenu(file, QStringLiteral("mnuFileExport"), QStringLiteral("Export File"));
    AddCommand(exportMenu, QStringLiteral("mnuFileExportExcel"), QStringLiteral("Export Excel file"),
               mnuFileExportExcel_Click);
    AddSeparator(file, QStringLiteral("mnuFileBar2"));
    AddCommand(file, QStringLiteral("mnuFilePrint"), QStringLiteral("&Print..."), mnuFilePrint_Click);
    AddSeparator(file, QStringLiteral("mnuFileBar3"));
    AddWindowItem(file, QStringLiteral("mnuFileNote"), QStringLiteral("Notepage"),
                  QString::fromLatin1(ProjectNoteWindow::kWindowName));
    AddSeparator(file, QStringLiteral("mnuFilebar4"));
    AddCommand(file, QStringLiteral("mnuFileExit"), QStringLiteral("E&xit"), [this] { mnuFileExit_Click(); });

    QMenu* edit = AddMenu(this, QStringLiteral("mnuEdit"), QStringLiteral("&Edit"));
    AddCommand(edit, QStringLiteral("mnuEditCut"), QStringLiteral("Cu&t"), [] { EditWorksheet(EditAction::Cut); },
               QStringLiteral("Ctrl+X"));
    AddCommand(edit, QStringLiteral("mnuEditCopy"), QStringLiteral("&Copy"), [] { EditWorksheet(EditAction::Copy); },
               QStringLiteral("Ctrl+C"));
    AddCommand(edit, QStringLiteral("mnuEditPaste"), QStringLiteral("&Paste"),
               [] { EditWorksheet(EditAction::Paste); }, QStringLiteral("Ctrl+V"));

    QMenu* view = AddMenu(this, QStringLiteral("mnuView"), QStringLiteral("&View"));
    mnuViewToolbar_ = AddCommand(view, QStringLiteral("mnuViewToolbar"), QStringLiteral("&Toolbar"),
                                 [this] { mnuViewToolbar_Click(); });
    mnuViewStatusBar_ = AddCommand(view, QStringLiteral("mnuViewStatusBar"), QStringLiteral("Status &Bar"),
                                   [this] { mnuViewStatusBar_Click(); });
    // Checked in the design; a click inverts the check mark before the
    // handler runs.
    for (QAction* a : {mnuViewToolbar_, mnuViewStatusBar_}) {
        a->setCheckable(true);
        a->setChecked(true);
    }

    QMenu* data = AddMenu(this, QStringLiteral("mnuData"), QStringLiteral("&Data"));
    AddWindowItem(data, QStringLiteral("mnuSort"), QStringLiteral("&Sort"),
                  QString::fromLatin1(SortDialog::kWindowName));
    AddWindowItem(data, QStringLiteral("mnuTrans"), QStringLiteral("&Transform"),
                  QString::fromLatin1(TransformDialog::kWindowName));
    AddWindowItem(data, QStringLiteral("mnuFormat"), QStringLiteral("&Format"),
                  QString::fromLatin1(NumberFormatDialog::kWindowName));
    AddCommand(data, QStringLiteral("mnuClear"), QStringLiteral("Clear &Worksheet"), ClearWorksheet);

    // The items and their order are the main window's; what each does is
    // what its analysis registered (AnalysisCommands.h).
    QMenu* stat = AddMenu(this, QStringLiteral("mnuStatistics"), QStringLiteral("&Statistics"));
    AddSeparator(stat, QStringLiteral("mnuStatSpace0"));
    // An indexed item with the single member 0.
    AddAnalysisItem(stat, ArrayName(QStringLiteral("mnuStatMethod"), 0), QStringLiteral("&Method Evaluation"));
    AddSeparator(stat, QStringLiteral("mnuStatSpace1"));
    AddAnalysisItem(stat, QStringLiteral("mnuStatControl"), QStringLiteral("&Control Chart"));
    AddSeparator(stat, QStringLiteral("mnuStatSpace1a"));
    AddAnalysisItem(stat, QStringLiteral("mnuStatDiff"), QStringLiteral("&Difference Plot (Bland-Altman)"));
    AddSeparator(stat, QStringLiteral("mnuStatSpace2"));
    AddAnalysisItem(stat, QStringLiteral("mnuStatOLR"), QStringLiteral("&Ord. Least Squares Regression Analysis"));
    AddAnalysisItem(stat, QStringLiteral("mnuStatWLR"), QStringLiteral("&Weighted  Least Squares Regression Analysis"));
    AddAnalysisItem(stat, QStringLiteral("mnuStatDeming"), QStringLiteral("D&eming Regression Analysis"));
    AddAnalysisItem(stat, QStringLiteral("mnuStatWDeming"), QStringLiteral("Weighted De&ming Regression Analysis"));
    AddAnalysisItem(stat, QStringLiteral("mnuStatPB"), QStringLiteral("Passing-Bablok regression"));
    AddSeparator(stat, QStringLiteral("mnuStatSpace3"));
    AddAnalysisItem(stat, QStringLiteral("mnuStatPolyn"), QStringLiteral("Polynomial Regression Analysis"));
    AddSeparator(stat, QStringLiteral("mnuStatSpace4"));
    AddAnalysisItem(stat, QStringLiteral("mnuStatRef"), QStringLiteral("&Reference Interval"));
    AddSeparator(stat, QStringLiteral("mnuStatSpace5"));
    AddAnalysisItem(stat, QStringLiteral("mnuStatDia"), QStringLiteral("D&iagnostic test Evaluation"));
    AddAnalysisItem(stat, QStringLiteral("mnuStatDiaComp"), QStringLiteral("&Comparison of Diagnostic tests"));
    AddSeparator(stat, QStringLiteral("mnuStatSpace6"));
    AddAnalysisItem(stat, QStringLiteral("mnuStatGeneral"), QStringLiteral("&General Statistics: One Sample"));
    AddAnalysisItem(stat, QStringLiteral("mnuStatGeneralTwo"),
                    QStringLiteral("General Statistics: &Two Samples (t-test etc)"));
    AddAnalysisItem(stat, QStringLiteral("mnuStatGeneralSev"), QStringLiteral("General Statistics: Several Samples "));
    AddSeparator(stat, QStringLiteral("mnuStatSpace7"));

    QMenu* help = AddMenu(this, QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
    AddCommand(help, QStringLiteral("mnuHelpContents"), QStringLiteral("&Contents"), mnuHelpContents_Click);
    AddCommand(help, QStringLiteral("mnuHelpSearchForHelpOn"), QStringLiteral("&Search For Help On..."),
               mnuHelpSearchForHelpOn_Click);
    AddSeparator(help, QStringLiteral("mnuHelpBar0"));
    AddCommand(help, QStringLiteral("mnuHelpTutorial"), QStringLiteral("&Tutorial"), mnuHelpTutorial_Click);
    AddSeparator(help, QStringLiteral("mnuHelpBar1"));
    AddWindowItem(help, QStringLiteral("mnuHelpAbout"), QStringLiteral("&About "),
                  QString::fromLatin1(AboutDialog::kWindowName));

    // The worksheet's right-button menu: not in the menu bar.
    mnuMouse_ = new QMenu(QStringLiteral("Mouse"), this);
    mnuMouse_->setObjectName(QStringLiteral("mnuMouse"));
    mnuMouse_->menuAction()->setObjectName(QStringLiteral("mnuMouse"));
    AddCommand(mnuMouse_, QStringLiteral("mnuMouseCut"), QStringLiteral("Cut"),
               [] { EditWorksheet(EditAction::Cut); });
    AddCommand(mnuMouse_, QStringLiteral("mnuMouseCopy"), QStringLiteral("Copy"),
               [] { EditWorksheet(EditAction::Copy); });
    AddCommand(mnuMouse_, QStringLiteral("mnuMousePaste"), QStringLiteral("Paste"),
               [] { EditWorksheet(EditAction::Paste); });
}

void ApplicationWindow::BuildToolBar()
{
    tbToolBar_ = addToolBar(QStringLiteral("Toolbar"));
    tbToolBar_->setObjectName(QStringLiteral("tbToolBar"));
    tbToolBar_->setMovable(false);
    tbToolBar_->setFloatable(false);
    tbToolBar_->setFixedHeight(TwipsToPixels(kToolBarTwips));
    tbToolBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    toolCommands_ = {
        {QStringLiteral("New"), mnuFileNew_Click},
        {QStringLiteral("Open"), mnuFileOpen_Click},
        {QStringLiteral("Save"), mnuFileSave_Click},
        {QStringLiteral("Print"), PrintWorksheetNow},
        {QStringLiteral("Cut"), [] { EditWorksheet(EditAction::Cut); }},
        {QStringLiteral("Copy"), [] { EditWorksheet(EditAction::Copy); }},
        {QStringLiteral("Paste"), [] { EditWorksheet(EditAction::Paste); }},
    };

    struct Button {
        const char* key;
        const char* theme;
        QStyle::StandardPixmap fallback;
    };
    const Button buttons[] = {
        {"New", "document-new", QStyle::SP_FileIcon},
        {"Open", "document-open", QStyle::SP_DialogOpenButton},
        {"Save", "document-save", QStyle::SP_DialogSaveButton},
        {"Print", "document-print", QStyle::SP_ComputerIcon},
        {"Cut", "edit-cut", QStyle::SP_DialogDiscardButton},
        {"Copy", "edit-copy", QStyle::SP_FileLinkIcon},
        {"Paste", "edit-paste", QStyle::SP_DialogApplyButton},
    };
    for (const Button& b : buttons) {
        const QString key = QString::fromLatin1(b.key);
        if (key == QLatin1String("Print") || key == QLatin1String("Cut"))
            tbToolBar_->addSeparator();
        QAction* a = tbToolBar_->addAction(ToolIcon(b.theme, b.fallback, style()), key);
        a->setObjectName(QStringLiteral("tbToolBar_") + key);
        a->setData(key);
        a->setToolTip(key);
    }
    connect(tbToolBar_, &QToolBar::actionTriggered, this,
            [this](QAction* a) { tbToolBar_ButtonClick(a->data().toString()); });
}

void ApplicationWindow::BuildStatusBar()
{
    sbStatusBar_ = statusBar();
    sbStatusBar_->setObjectName(QStringLiteral("sbStatusBar"));
    auto* status = new QLabel(QStringLiteral("Status"), sbStatusBar_);
    status->setObjectName(QStringLiteral("sbStatusBar_Panel1"));
    panelDate_ = new QLabel(sbStatusBar_);
    panelDate_->setObjectName(QStringLiteral("sbStatusBar_Panel2"));
    panelTime_ = new QLabel(sbStatusBar_);
    panelTime_->setObjectName(QStringLiteral("sbStatusBar_Panel3"));
    sbStatusBar_->addWidget(status, 1);
    sbStatusBar_->addPermanentWidget(panelDate_);
    sbStatusBar_->addPermanentWidget(panelTime_);
    clock_ = new QTimer(this);
    clock_->setInterval(1000);
    connect(clock_, &QTimer::timeout, this, [this] { UpdateClock(); });
    clock_->start();
    UpdateClock();
}

void ApplicationWindow::UpdateClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    panelDate_->setText(QLocale().toString(now.date(), QLocale::ShortFormat));
    panelTime_->setText(QLocale().toString(now.time(), QLocale::ShortFormat));
}

void ApplicationWindow::Form_Load()
{
    Move(StoredTwips(QStringLiteral("MainLeft"), 1000), StoredTwips(QStringLiteral("MainTop"), 1000),
         StoredTwips(QStringLiteral("MainWidth"), 6500), StoredTwips(QStringLiteral("MainHeight"), 6500));
    try {
        Show();
        SetWindowState(2);
        AppState& s = State();
        s.appPath = App::Path();
        s.projectTitle = QStringLiteral("Project 1");
        s.projectPath = DefaultProjectPath();
        SetCaption(MainMenuCaption() + s.projectTitle);
        s.projectNote.clear();
        s.decimalsText = textNDec_->text();
        // The names row: grey and of the text cell type.
        ShadeNamesRow(vaSpread1_);
        RememberProjectAsSaved();
        ShowWindow(QString::fromLatin1(SplashWindow::kWindowName));
    } catch (...) {
        LogCaught(Q_FUNC_INFO);
        MsgBox(QStringLiteral("Error"));
        // Closed once the load has returned: the close runs the shut-down.
        QTimer::singleShot(0, this, [this] { close(); });
    }
}

void ApplicationWindow::Form_Unload(int& cancel)
{
    cancel = 0;
    // A changed note is stored or dropped first (its question may cancel
    // the exit), so that the project's question counts a stored note.
    if (!Forms::Unload(QString::fromLatin1(ProjectNoteWindow::kWindowName))) {
        cancel = 1;
        return;
    }
    if (!AskToSaveChanges()) {
        cancel = 1;
        return;
    }
    // Every other window, the most recently opened first. A window that
    // takes others with it as it closes leaves them closed; each window is
    // asked once, so one that refuses to close cannot hold the shut-down.
    QSet<VbForm*> asked;
    for (;;) {
        VbForm* next = nullptr;
        const QList<VbForm*> loaded = Forms::Loaded();
        for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) {
            if (*it != this && !asked.contains(*it)) {
                next = *it;
                break;
            }
        }
        if (!next)
            break;
        asked.insert(next);
        Forms::Unload(next);
    }
    // The help window is no window of the registry; it goes with the program.
    if (HelpViewer* help = HelpViewer::Instance(false))
        help->close();
    if (WindowState() == 1)
        return;
    StoreTwips({{QStringLiteral("MainLeft"), Left()},
                {QStringLiteral("MainTop"), Top()},
                {QStringLiteral("MainWidth"), Width()},
                {QStringLiteral("MainHeight"), Height()}});
}

void ApplicationWindow::ShowTitle(const QString& title) { SetControlText(this, kProjectTitleBox, title); }

int ApplicationWindow::TitleCapacity() const { return Text1_->maxLength(); }

void ApplicationWindow::EnableSave(bool enabled)
{
    if (auto* item = qobject_cast<QAction*>(Control(QStringLiteral("mnuFileSave"))))
        item->setEnabled(enabled);
}

void ApplicationWindow::Text1_Change()
{
    State().projectTitle = Text1_->text();
    SetCaption(MainWindowCaption() + State().projectTitle);
}

void ApplicationWindow::textNDec_Change()
{
    // Kept as typed; whoever needs the number of decimals asks NDecPlaces().
    State().decimalsText = textNDec_->text();
}

void ApplicationWindow::mnuViewToolbar_Click()
{
    tbToolBar_->setVisible(mnuViewToolbar_->isChecked());
}

void ApplicationWindow::mnuViewStatusBar_Click()
{
    sbStatusBar_->setVisible(mnuViewStatusBar_->isChecked());
}

void ApplicationWindow::mnuFileExit_Click() { close(); }

void ApplicationWindow::tbToolBar_ButtonClick(const QString& key)
{
    const auto it = toolCommands_.constFind(key);
    if (it != toolCommands_.constEnd())
        RunCommand(*it);
}

void ApplicationWindow::SetToolCommand(const QString& key, std::function<void()> command)
{
    toolCommands_.insert(key, std::move(command));
}

void ApplicationWindow::ShowMouseMenu(int button, int shift, float x, float y)
{
    (void)shift;
    (void)x;
    (void)y;
    if (button == 2)
        mnuMouse_->popup(QCursor::pos());
}

VaSpread* Worksheet()
{
    auto* main = qobject_cast<ApplicationWindow*>(Forms::Load(QString::fromLatin1(ApplicationWindow::kWindowName)));
    return main ? main->Grid() : nullptr;
}

} // namespace vq

#include "moc_ApplicationWindow.cpp"
