#pragma once
// What the project's file commands (ProjectFiles.cpp) need of the main
// window, and all they know of it: its worksheet, its title box, its
// caption and its Save item. The main window (ApplicationWindow) is one.
#include <QString>

namespace vq {

class VaSpread;

class ProjectWindow {
public:
    static constexpr const char* kWindowName = "frmMain";
    // The main window, loaded on first use as every window is; null where
    // it cannot be loaded.
    static ProjectWindow* Load();
    // The main window where it is loaded; null where not.
    static ProjectWindow* Find();

    // The worksheet.
    virtual VaSpread* Grid() const = 0;
    // Data > Clear Worksheet's clearing: values and formatting of the used
    // area, the names row shaded again.
    virtual void ClearSheet() = 0;
    // Shows `title` in the title box, whose change handler then runs (the
    // project's title and the caption follow it).
    virtual void ShowTitle(const QString& title) = 0;
    // The most characters the title box holds.
    virtual int TitleCapacity() const = 0;
    // The caption of a fresh project: "Main Menu" and `title`.
    virtual void ShowFreshCaption(const QString& title) = 0;
    // File > Save on or off.
    virtual void EnableSave(bool enabled) = 0;

protected:
    ~ProjectWindow() = default;
};

} // namespace vq
