#pragma once
// The plot windows: one class, configured per window. A plot window holds
// one chart (`Chart2D1`) below a strip with the "Copy" button (`Command2`)
// and the two save-mode option buttons (`Option2`, `Option1`), and keeps the
// chart fitted to the window (and the strip whole: PlotButtonStrip.h). The
// analyses fill the chart; the results windows show, print and unload the
// windows by name through the window registry ("frmXY1s", "frmRes1s", ...).
#include "platform/runtime/Forms.h"
#include "windows/PlotButtonStrip.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

class QContextMenuEvent;
class QKeyEvent;

namespace vq {

class Chart2D;

struct PlotLabelLayout {
    QString name;
    QString text;
    double left, top, width, height;
    bool visible = true;
    bool bold = false;
};

// Everything that differs between the plot windows.
struct PlotWindowLayout {
    QString name;
    // Set on load; empty: the window keeps its designed caption (its name).
    QString caption;
    double left = 0, top = 0;
    double clientWidth = 7980, clientHeight = 7020;
    double chartLeft = 240, chartTop = 360;
    // The strip: Copy button, then Option2 and Option1 (Left, Top, Width).
    double copyLeft = 120, copyTop = 0, copyWidth = 615;
    QString option2Caption = QStringLiteral("Save chart settings only");
    double option2Left = 1320, option2Top = 0, option2Width = 2175;
    double option1Left = 3840, option1Top = 0, option1Width = 3855;
    // Chart groups whose ChartDataSaved the option buttons set.
    std::vector<int> saveModeGroups{1};
    std::vector<PlotLabelLayout> labels;
    // The label that holds the chart's title where a filler sets it (empty:
    // none); the window's caption follows that title.
    QString titleLabel;
    // The regression x-y window: hidden boxes for intercept and slope and
    // the "Redraw lines" button.
    bool regressionLines = false;
    // The chart as designed for this window (styles, chart types, titles).
    std::function<void(Chart2D&)> design;
};

class PlotWindow : public VbForm {
    Q_OBJECT
public:
    // The regression x-y window's hidden boxes: the fitted line's intercept
    // and slope, which "Redraw lines" reads.
    static constexpr const char* kInterceptBox = "Text1";
    static constexpr const char* kSlopeBox = "Text2";
    // The save-mode options of the strip.
    static constexpr const char* kCompleteChartOption = "Option1";
    static constexpr const char* kSettingsOnlyOption = "Option2";

    explicit PlotWindow(const PlotWindowLayout& layout);

    const PlotWindowLayout& Layout() const { return layout_; }
    Chart2D& Chart() const { return *chart_; }

    void Form_Load() override;
    void Form_Resize() override;
    // Shown again (after a print, by a later run), the window keeps the
    // size it had: only its first showing fits it to its controls' texts.
    void setVisible(bool visible) override;

    // Load: the window's place and caption.
    void PlacePlotWindow();
    // Resize: the chart fills the window below the strip (lower by the rows
    // a narrow window adds to the strip). From its designed place it reaches
    // the right edge less a margin as wide as its left one, and the bottom
    // edge less 120 twips or the top of the highest label designed below it
    // less 60 (twips; 0 when there is no room). The
    // labels designed below the chart keep their distance from the bottom
    // edge, so that they show at any height. A label that would reach past
    // the window's right edge less that margin wraps within it (a legend
    // line under the chart wraps, or starts a line of its own below the
    // labels before it where it would need more lines than designed; the
    // lines grow upwards, the chart's bottom above them); a label beside
    // the strip that would then cover the strip's controls stands across
    // the window below the strip instead, the chart's top below it.
    void FitChartToWindow();
    void FitChartToWindow(float clientWidth, float clientHeight);
    std::pair<float, float> FitChartSize(float clientWidth, float clientHeight) const;
    // Before a picture of the chart is made (Print Plots): a window whose
    // client area leaves its chart no room (shrunk to nothing in the
    // middle of its placement: the window manager has not yet carried out
    // the size asked of it) lays the chart out at its designed client size,
    // as a window never shown has it, so that the picture keeps the chart's
    // shape; the window keeps its own size, and its next resize fits the
    // chart to it again.
    void SizeChartForPicture();
    // The client area as designed (pixels), wider where the strip's
    // controls have grown to their texts.
    QSize DesignedClientSize() const;
    // The least client area (pixels) at which the window stays readable: at
    // least kReadablePlotWidth x kReadablePlotHeight, and a chart at least
    // kReadableChartWidth x kReadableChartHeight (PlotPlacement.h).
    QSize ReadableClientSize() const;
    // Command2 "Copy": the chart's picture to the clipboard. False when the
    // clipboard took no picture (nothing is reported to the user).
    bool CopyChart();
    // Option1 (true: complete chart) and Option2 (false: settings only).
    void SetChartSaveMode(bool complete);
    // Command5 "Redraw lines" of the regression x-y window: the fitted line
    // (series 3) and the identity line (series 4) across the x axis, from
    // the intercept in Text1 and the slope in Text2. Does nothing unless
    // both boxes hold numbers and the chart holds those series.
    void RedrawLines();
    // Empties the chart's data (an analysis starts a run).
    void ClearChart();
    // A filler's title of the chart: into the title label, and the caption
    // (an empty title leaves the caption as it is). A window without a
    // title label takes it as its caption only.
    void SetChartTitle(const QString& title);

    // Where the chart and the labels stand in a client area of the given
    // size (twips): each label whole inside the window, clear of the chart
    // and of the strip's controls (see FitChartToWindow).
    struct Arrangement {
        double chartTop = 0, chartWidth = 0, chartHeight = 0;
        // Each label's place.
        struct Place {
            QString name;
            double left, top, width, height;
        };
        std::vector<Place> labels;
    };
    Arrangement Arrange(float clientWidth, float clientHeight) const;

protected:
    // Keys: Shift+F10 and the Menu key open the chart's menu (Copy,
    // Save...) wherever the focus is in the window, as the right mouse
    // button does over the chart; Esc closes the window as its close box.
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // A label designed in the lower half of the area below the strip.
    bool LabelBelowChart(const PlotLabelLayout& label) const;
    // The client height (twips) that holds such labels as designed.
    double LabelsRoomHeight() const;
    // Such a label's top (twips) in a client area `clientHeight` high.
    double LabelTopAt(const PlotLabelLayout& label, float clientHeight) const;
    // A label where it was designed, as large as its text needs there (as
    // fitting the window's texts to this platform's font makes it).
    Arrangement::Place DesignedLabelPlace(const PlotLabelLayout& label) const;

    // How many pixels lower than designed the chart begins at that width.
    int ChartDrop(int clientWidth) const;

    PlotWindowLayout layout_;
    Chart2D* chart_ = nullptr;
    PlotButtonStrip strip_;
    bool shownBefore_ = false;
    // The strip follows the window's width once it has been fitted to its
    // texts (a window never shown keeps its designed strip and chart).
    bool stripFitted_ = false;
};

// Declares a plot window and registers its window name. Each analysis
// declares its own in its folder's registration function (the parts are in
// PlotDesigns.h). A name declared twice is a program fault
// (std::logic_error).
void AddPlotWindow(const PlotWindowLayout& layout);
// The names of the plot windows, in the order of their declaration.
QStringList PlotWindowNames();
// The configuration of a plot window by name, or nullptr.
const PlotWindowLayout* FindPlotWindowLayout(const QString& name);

// The plot window by name, loaded (not shown) when it is not loaded. A name
// that is no plot window's is a program fault (ProgramFault), like a
// misspelt control.
PlotWindow& LoadPlotWindow(const QString& windowName);
// Its chart, the same way.
Chart2D& PlotChart(const QString& windowName);
// Empties the chart of a loaded plot window (a window not loaded is empty
// anyway and stays unloaded).
void ClearPlotChart(const QString& windowName);
void ClearPlotCharts(const QStringList& windowNames);
// Whether the plot window is loaded and its chart holds a point.
bool PlotWindowHasData(const QString& windowName);

// Where chart pictures for printing are written: the program's writable
// data folder joined with the picture's name (" Chart2D1.bmp", also given
// with a leading backslash as "\ Chart2D1.bmp").
QString ChartPicturePath(const QString& fileName);
// Saves the chart of a plot window (loaded when needed) as that picture;
// false when the picture could not be made (`made` false, `reason` says
// why) or not written (`made` true, the system's reason in `reason` where
// there is one).
bool SavePlotPicture(const QString& windowName, const QString& fileName, QString* reason = nullptr,
                     bool* made = nullptr);

} // namespace vq
