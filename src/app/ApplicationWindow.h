#pragma once
// The start-up window: the worksheet, the project title and decimals boxes,
// menus, toolbar and status bar. It lives as long as the program; closing it
// closes every other window and ends the program.
#include "app/NamesRow.h"
#include "app/ProjectWindow.h"
#include "platform/runtime/BoxRules.h"
#include "platform/runtime/Forms.h"

#include <QHash>
#include <QString>
#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QStatusBar;
class QTimer;
class QToolBar;

namespace vq {

class VaSpread;

// The fixed beginnings of the main window's caption; the project title
// follows directly.
QString MainMenuCaption();   // "  Vorqel5  Main Menu    "
QString MainWindowCaption(); // "  Vorqel5  Main Window    "

// Data > Clear Worksheet: clears values and formatting of the used area,
// names row included, and shades the names row again. Asks nothing and
// leaves the application state as it is.
void ClearWorksheet();

// Runs a command; a failure that escapes it is reported in a message box
// ("Error") instead of ending the program.
void RunCommand(const std::function<void()>& command);

class ApplicationWindow : public VbForm, public ProjectWindow {
    Q_OBJECT
public:
    using ProjectWindow::kWindowName;
    // The box of the number of decimal places of result numbers.
    static constexpr const char* kDecimalsBox = "textNDec";
    static constexpr const char* kDecimalsLabel = "LabelNDec";
    // The box of the project's title.
    static constexpr const char* kProjectTitleBox = "Text1";
    // Its rule: a whole number from 0 to 15, the one conversion of the check
    // at an analysis's OK and of the results that read it.
    static BoxRule DecimalsBox();

    ApplicationWindow();

    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    // What the project's file commands need of it.
    VaSpread* Grid() const override { return vaSpread1_; }
    void ClearSheet() override { ClearWorksheet(); }
    void ShowTitle(const QString& title) override;
    int TitleCapacity() const override;
    void ShowFreshCaption(const QString& title) override { SetCaption(MainMenuCaption() + title); }
    void EnableSave(bool enabled) override;
    QToolBar* ToolBar() const { return tbToolBar_; }
    QStatusBar* StatusBar() const { return sbStatusBar_; }
    QMenu* MouseMenu() const { return mnuMouse_; }

    // The toolbar's click handler, by the button's key ("New", "Open",
    // "Save", "Print", "Cut", "Copy", "Paste"); any other key does nothing.
    void tbToolBar_ButtonClick(const QString& key);
    // Replaces the command behind a toolbar key (tests use it to make a
    // command fail).
    void SetToolCommand(const QString& key, std::function<void()> command);

    // The worksheet's mouse-button handler: the right button (2) pops up
    // the Edit menu of the worksheet at the pointer.
    void ShowMouseMenu(int button, int shift, float x, float y);

    void mnuViewToolbar_Click();
    void mnuViewStatusBar_Click();
    void mnuFileExit_Click();

protected:
    // No context menu of the bars (their visibility is the View menu's).
    QMenu* createPopupMenu() override { return nullptr; }

private:
    void BuildControls();
    void BuildMenus();
    void BuildToolBar();
    void BuildStatusBar();
    void UpdateClock();
    void Text1_Change();
    void textNDec_Change();

    VaSpread* vaSpread1_ = nullptr;
    QLineEdit* Text1_ = nullptr;
    QLineEdit* textNDec_ = nullptr;
    QToolBar* tbToolBar_ = nullptr;
    QStatusBar* sbStatusBar_ = nullptr;
    QLabel* panelDate_ = nullptr;
    QLabel* panelTime_ = nullptr;
    QTimer* clock_ = nullptr;
    QMenu* mnuMouse_ = nullptr;
    QAction* mnuViewToolbar_ = nullptr;
    QAction* mnuViewStatusBar_ = nullptr;
    QHash<QString, std::function<void()>> toolCommands_;
};

} // namespace vq
