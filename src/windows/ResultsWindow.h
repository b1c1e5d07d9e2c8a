#pragma once
// A results window: the grid vaSpread1 at its fixed place, a File and a Help
// menu (frmLinPolynReg also an Edit menu), and the grid's right-button popup
// mnuMouse with Cut, Copy and Paste. One class, configured per window from
// the table of WindowSets.h; how an analysis uses it is described there.
#include "platform/runtime/Forms.h"
#include "stats/Outlier.h"
#include "windows/WindowSets.h"

#include <QStringList>

class QMenu;

namespace vq {

class VaSpread;

class ResultsWindow : public VbForm {
    Q_OBJECT
public:
    // The hidden boxes some windows carry (WindowSets.h): the marker of the
    // dialog that produced the results (kExtraHiddenText1), and the
    // precision windows' standard deviation and mean (kExtraHiddenPrecision).
    static constexpr const char* kProducerMarkerBox = "Text1";
    static constexpr const char* kHiddenSdBox = "TextxSD";
    static constexpr const char* kHiddenMeanBox = "Textxm";

    explicit ResultsWindow(const ResultsWindowConfig& config);
    ~ResultsWindow() override;

    const ResultsWindowConfig& Config() const { return config_; }

    // The results grid; the analyses write it from outside the window.
    VaSpread* vaSpread1 = nullptr;
    QMenu* mnuMouse() const { return mnuMouse_; }

    // Load: caption, the analysis when the window runs one, header row grey.
    void Form_Load() override;
    // Unload: closes the rest of the set (CloseResults) unless discarded.
    void Form_Unload(int& cancel) override;

    // Caption of the table (for the regressions chosen by the dialog's
    // Option1) and the grey header row.
    void InitResultsWindow();
    QString DesignCaption() const;

    // The grid's mouse-button event: the right button (2) pops up mnuMouse
    // at the pointer; any other button does nothing.
    void ShowMouseMenu(int button, int shift, float x, float y);
    // The popup's items (and frmLinPolynReg's Edit menu): 0 cut, 1 copy,
    // 2 paste on the grid's selection; another index does nothing.
    void MouseEdit(int index);

    // Whether the last run filled the window set.
    bool RunFilled() const { return runFilled_; }
    void SetRunFilled(bool filled) { runFilled_ = filled; }

    // The plot windows the last run filled, recorded when the run showed
    // its results (ShowRunResults; empty after a failed run). The File menu
    // prints and shows again only these. Not known for a window that no run
    // has shown through ShowRunResults.
    bool RunPlotsKnown() const { return runPlotsKnown_; }
    const QStringList& RunPlots() const { return runPlots_; }
    void SetRunPlots(const QStringList& plots)
    {
        runPlots_ = plots;
        runPlotsKnown_ = true;
    }

    // The outlier state of the window's last run that evaluated outliers:
    // its values, limit, flags and count stay readable until the next one.
    OutlierState& RunOutliers() { return runOutliers_; }
    const OutlierState& RunOutliers() const { return runOutliers_; }

    // The next unload leaves the rest of the set open (BeginRun).
    void SetDiscarding(bool discarding) { discarding_ = discarding; }

    // A File or Help menu item was chosen (its objectName).
    void MenuItemChosen(const QString& item);

private:
    void BuildControls();
    void BuildMenus();
    void BuildPopup();

    ResultsWindowConfig config_;
    QMenu* mnuMouse_ = nullptr;
    bool runFilled_ = false;
    bool discarding_ = false;
    QStringList runPlots_;
    bool runPlotsKnown_ = false;
    OutlierState runOutliers_;
};

} // namespace vq
