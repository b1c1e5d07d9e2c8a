#pragma once
// The chart control of the plot windows. The analyses fill it through the
// members of the old chart control, by their names: chart groups with their
// series data and styles, the axes, the header; the plot windows copy it to
// the clipboard and save it as a picture. The right mouse button over the
// chart opens its own menu: Copy, and Save... (a picture, and with
// ChartDataSaved the plotted points beside it).
//
//   Chart2D& c = ...;
//   c.ChartGroups(1).Data().SetNumSeries(2);
//   c.ChartGroups(1).Data().SetNumPoints(1, n);
//   c.ChartGroups(1).Data().SetX(1, i, x);          // series and points from 1
//   c.ChartGroups(1).Styles(1).Symbol().SetShape(kShapeCircle);
//   c.ChartGroups(1).Styles(2).Line().SetPattern(kPatternDotted);
//   c.Axis("X").SetMin(3);                           // = ChartArea().Axes("X")
//   c.Header().SetText("...");
//
// The model keeps the old codes so that they read back as written; the view
// (a QCustomPlot, see ChartPlot.h) is rebuilt from the model after a batch
// of changes, not per point. A point outside its series, a code the chart
// does not know or a negative count raises VbError as the old control did,
// so that a filler's failure path runs. A series, style or group index
// outside its range, like an axis name the chart does not have, is written
// in the code, never read from the data: a fault of the program
// (ProgramFault).
#include <QString>
#include <QPicture>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QImage;
class QMenu;

namespace vq {

// Colours are the old runtime's long colour values &H00BBGGRR.
constexpr long VbRgb(int r, int g, int b) { return long(r & 255) | (long(g & 255) << 8) | (long(b & 255) << 16); }

// Line patterns (Styles(s).Line.Pattern).
enum LinePattern : int {
    kPatternNone = 1,       // no line: points only
    kPatternSolid = 2,
    kPatternLongDash = 3,
    kPatternDotted = 4,
    kPatternShortDash = 5,  // fine dashes, read as "dotted" or "dashed" lines
    kPatternLongShortShort = 6,
    kPatternDashDot = 7,
};
constexpr int kPatternFirst = 1, kPatternLast = 7;

// Symbol shapes (Styles(s).Symbol.Shape).
enum SymbolShape : int {
    kShapeNone = 1,
    kShapeDot = 2,          // filled disc
    kShapeBox = 3,          // filled square
    kShapeTriangle = 4,     // filled, point up
    kShapeDiamond = 5,      // filled
    kShapeStar = 6,
    kShapeVerticalLine = 7,
    kShapeHorizontalLine = 8,
    kShapeCross = 9,        // diagonal cross
    kShapeCircle = 10,      // open circle
    kShapeSquare = 11,      // open square
    kShapeOpenTriangle = 12,
    kShapeOpenDiamond = 13,
};
constexpr int kShapeFirst = 1, kShapeLast = 13;

// How a chart group draws its series.
enum class ChartType {
    Plot, // x-y plot: lines and symbols
    Bar,  // columns from zero, the series of one point side by side
};

// Coordinates equal to this value are holes: the point is not drawn and a
// line is broken there. Points that a larger NumPoints adds start as holes.
constexpr double kChartHole = 3.0e38;

class ChartModel;
class ChartGroup;

class ChartLineStyle {
public:
    int Pattern() const { return pattern_; }
    void SetPattern(int pattern);
    long Color() const { return color_; }
    void SetColor(long color);
    int Width() const { return width_; }
    void SetWidth(int width);

private:
    friend class ChartModel;
    friend class ChartStyle;
    ChartModel* owner_ = nullptr;
    int pattern_ = kPatternSolid;
    long color_ = 0;
    int width_ = 1;
};

class ChartSymbolStyle {
public:
    int Shape() const { return shape_; }
    void SetShape(int shape);
    int Size() const { return size_; }
    void SetSize(int size);
    long Color() const { return color_; }
    void SetColor(long color);

private:
    friend class ChartModel;
    friend class ChartStyle;
    ChartModel* owner_ = nullptr;
    int shape_ = kShapeCircle;
    int size_ = 7;
    long color_ = 0;
};

// The look of one series (or of one point, as a point style).
class ChartStyle {
public:
    ChartLineStyle& Line() { return line_; }
    const ChartLineStyle& Line() const { return line_; }
    ChartSymbolStyle& Symbol() { return symbol_; }
    const ChartSymbolStyle& Symbol() const { return symbol_; }
    // Copies the look only (for designs).
    void Assign(const ChartStyle& other);
    void SetOwner(ChartModel* owner);

private:
    ChartLineStyle line_;
    ChartSymbolStyle symbol_;
};

// A style given to one point of a series; it replaces the series' style
// for that point's symbol.
struct ChartPointStyle {
    int series = 0;
    int point = 0;
    ChartStyle style;
};

class ChartPointStyles {
public:
    // Adds a style for point `point` of series `series` (both from 1),
    // starting from the series' style, and returns it.
    ChartStyle& Add(int series, int point);
    int Count() const { return static_cast<int>(items_.size()); }
    // The i-th style added (from 1).
    const ChartPointStyle& Item(int i) const;
    // The style that applies to the point, or nullptr (the last added wins).
    const ChartStyle* Find(int series, int point) const;
    void RemoveAll();

private:
    friend class ChartModel;
    friend class ChartGroup;
    ChartModel* owner_ = nullptr;
    ChartGroup* group_ = nullptr;
    std::deque<ChartPointStyle> items_;
};

// The data of one chart group.
class ChartData {
public:
    int NumSeries() const { return static_cast<int>(series_.size()); }
    void SetNumSeries(int n);
    int NumPoints(int series) const;
    void SetNumPoints(int series, int n);
    double X(int series, int point) const;
    double Y(int series, int point) const;
    void SetX(int series, int point, double value);
    void SetY(int series, int point, double value);
    double Hole() const { return kChartHole; }
    static bool IsHole(double v) { return v == kChartHole; }
    // Whether the chart's own save keeps the data (true) or only settings.
    bool ChartDataSaved() const { return dataSaved_; }
    void SetChartDataSaved(bool saved);
    // Sets every series to no points and no series.
    void Clear();

private:
    friend class ChartModel;
    struct Series {
        std::vector<double> x, y;
    };
    const Series& At(int series) const;
    Series& At(int series);
    void CheckPoint(const Series& s, int point) const;
    ChartModel* owner_ = nullptr;
    std::vector<Series> series_;
    bool dataSaved_ = true;
};

// The design of a group's series styles: explicit styles for the first
// series, and a rule for the others.
struct ChartStyleDesign {
    std::vector<ChartStyle> styles;
    // For series beyond `styles`: pattern and shape of all of them, colours
    // from the default palette.
    int otherPattern = kPatternSolid;
    int otherShape = kShapeCircle;
};

class ChartGroup {
public:
    ChartData& Data() { return data_; }
    const ChartData& Data() const { return data_; }
    // The style of series s (from 1). Styles exist for any series number,
    // whether or not the series holds data, and keep their look when
    // NumSeries changes.
    ChartStyle& Styles(int series);
    const ChartStyle& Styles(int series) const;
    ChartPointStyles& PointStyles() { return pointStyles_; }
    const ChartPointStyles& PointStyles() const { return pointStyles_; }

    ChartType Type() const { return type_; }
    void SetChartType(ChartType type);
    // The group is drawn against the second y axis (Y2).
    bool UsesY2() const { return usesY2_; }
    void SetUsesY2(bool y2);
    // Columns: the width of a cluster of columns in percent of the distance
    // 1 on the x axis.
    int ClusterWidth() const { return clusterWidth_; }
    void SetClusterWidth(int percent);

    // The design of the styles: applied to existing styles and used for the
    // styles of series not yet styled.
    void SetStyleDesign(const ChartStyleDesign& design);

    // The name of series s (from 1) in the legend. When any series of group
    // 1 has a name, the legend lists the named series only; otherwise it
    // lists every series by its number.
    QString SeriesLabel(int series) const;
    void SetSeriesLabel(int series, const QString& text);
    // Removes every series name.
    void ClearSeriesLabels();

private:
    friend class ChartModel;
    std::vector<QString> labels_;
    ChartStyle DesignStyle(int series) const;
    ChartModel* owner_ = nullptr;
    ChartData data_;
    mutable std::deque<ChartStyle> styles_;
    ChartPointStyles pointStyles_;
    ChartStyleDesign design_;
    ChartType type_ = ChartType::Plot;
    bool usesY2_ = false;
    int clusterWidth_ = 80;
};

class ChartAxis {
public:
    QString Name() const { return name_; }
    QString Title() const { return title_; }
    void SetTitle(const QString& title);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

    // The range the axis shows: as set, or (automatic) the data range
    // widened to whole tick steps.
    double Min() const;
    double Max() const;
    void SetMin(double v);
    void SetMax(double v);
    bool IsMinAuto() const { return !minSet_; }
    bool IsMaxAuto() const { return !maxSet_; }
    void SetMinAuto();
    void SetMaxAuto();

    // The range of the data the axis is scaled to: as set, or (automatic)
    // the smallest and largest value on the axis. A set data range is shown
    // exactly.
    double DataMin() const;
    double DataMax() const;
    void SetDataMin(double v);
    void SetDataMax(double v);
    bool IsDataMinAuto() const { return !dataMinSet_; }
    bool IsDataMaxAuto() const { return !dataMaxSet_; }
    void SetDataMinAuto();
    void SetDataMaxAuto();

    // The distance between ticks of the shown range.
    double TickStep() const;

    // Texts standing at given values in place of numbered ticks (a plot of
    // groups names them). Empty: numbered ticks.
    struct ValueLabel {
        double at;
        QString text;
    };
    const std::vector<ValueLabel>& ValueLabels() const { return valueLabels_; }
    void SetValueLabels(std::vector<ValueLabel> labels);

private:
    friend class ChartModel;
    struct Range {
        double lo, hi, step;
    };
    Range Shown() const;
    ChartModel* owner_ = nullptr;
    QString name_;
    QString title_;
    bool visible_ = true;
    bool minSet_ = false, maxSet_ = false, dataMinSet_ = false, dataMaxSet_ = false;
    double min_ = 0, max_ = 0, dataMin_ = 0, dataMax_ = 0;
    std::vector<ValueLabel> valueLabels_;
};

class ChartText {
public:
    QString Text() const { return text_; }
    void SetText(const QString& text);
    bool IsShowing() const { return showing_; }
    void SetIsShowing(bool showing);

private:
    friend class ChartModel;
    ChartModel* owner_ = nullptr;
    QString text_;
    bool showing_ = true;
};

class ChartArea {
public:
    explicit ChartArea(ChartModel* owner) : owner_(owner) {}
    // "X", "Y" or "Y2" (any case); another name is a ProgramFault.
    ChartAxis& Axes(const QString& name);

private:
    ChartModel* owner_;
};

// Everything the chart shows, without the drawing.
class ChartModel {
public:
    ChartModel();
    ChartModel(const ChartModel&) = delete;
    ChartModel& operator=(const ChartModel&) = delete;

    // Groups 1 and 2; another index is a ProgramFault.
    ChartGroup& ChartGroups(int group);
    const ChartGroup& ChartGroups(int group) const;
    class ChartArea& ChartArea() { return area_; }
    ChartAxis& Axis(const QString& name);
    const ChartAxis& Axis(const QString& name) const;
    ChartText& Header() { return header_; }
    const ChartText& Header() const { return header_; }
    ChartText& Footer() { return footer_; }
    const ChartText& Footer() const { return footer_; }
    // The legend lists the series of group 1 (hidden unless showing).
    ChartText& Legend() { return legend_; }
    const ChartText& Legend() const { return legend_; }

    // Empties the data of both groups and removes every point style; styles,
    // titles, axes and header stay.
    void ClearData();

    // Called after every change (the view schedules a redraw).
    void SetChangedHandler(std::function<void()> handler) { changed_ = std::move(handler); }
    void Changed()
    {
        ++revision_;
        if (changed_)
            changed_();
    }
    unsigned long Revision() const { return revision_; }

    // Smallest and largest data value on an axis ("X", "Y", "Y2"); false
    // when the axis has no data.
    bool DataExtent(const QString& axis, double& lo, double& hi) const;

private:
    friend class ChartAxis;
    ChartGroup groups_[2];
    class ChartArea area_;
    ChartAxis axes_[3];
    ChartText header_, footer_, legend_;
    std::function<void()> changed_;
    unsigned long revision_ = 0;
};

class ChartPlot;

// The chart control: the model and its view.
class Chart2D : public QWidget {
    Q_OBJECT
public:
    explicit Chart2D(QWidget* parent = nullptr);
    ~Chart2D() override;

    ChartModel& Model() { return model_; }
    const ChartModel& Model() const { return model_; }
    ChartGroup& ChartGroups(int group) { return model_.ChartGroups(group); }
    class ChartArea& ChartArea() { return model_.ChartArea(); }
    ChartAxis& Axis(const QString& name) { return model_.Axis(name); }
    ChartText& Header() { return model_.Header(); }
    ChartText& Footer() { return model_.Footer(); }
    ChartText& Legend() { return model_.Legend(); }

    // Size in twips (kept as set; the widget takes the nearest pixels).
    float Width() const { return widthTwips_; }
    float Height() const { return heightTwips_; }
    void SetWidth(float twips);
    void SetHeight(float twips);

    // Puts a picture of the chart on the clipboard (the argument is the old
    // format code; every code gives a picture). False when no picture could
    // be made.
    bool ChartCopy(int format = 1);
    // Writes the chart as a picture file; the format follows the extension
    // (.png, .bmp, .svg, .pdf, .jpg; another or none: bitmap). The picture
    // is made in memory and written as a save writes (ReplacingFile): an
    // old file is replaced whole or kept. False when the picture could not
    // be made (`made` false, `error` says why: "The chart has no size (0 ×
    // 480 pixels)") or the file could not be written (`made` true, the
    // system's reason in `error` where there is one).
    [[nodiscard]] bool ChartSaveBitmap(const QString& path, int format = 1, QString* error = nullptr,
                                       bool* made = nullptr);
    // The menu's "Save...": asks for a file (PNG, SVG or PDF) through the
    // dialogs layer and writes the picture; when group 1's ChartDataSaved
    // is set, also the plotted points beside it (PointsPath). False when
    // cancelled or not written (the user is told what failed: "The chart
    // could not be saved as PATH: No space left on device"); a failure of
    // either file keeps both old files.
    bool SaveFromMenu();
    // The right-button menu: "Copy" and "Save...".
    QMenu* ContextMenu() const { return menu_; }
    // The menu opened by keys (Shift+F10, the Menu key): over the chart's
    // middle, its first item chosen, so that Return copies and the arrows
    // move to "Save...". A menu already open stays as it is.
    void OpenContextMenuByKeys();
    // The chart drawn at its size (or at `size` when given).
    QImage Render(QSize size = QSize()) const;
    // The chart laid out at `size` (pixels) as a drawing: lines, shapes and
    // text that stay sharp however large they print. A null picture when
    // the size is empty.
    QPicture Drawing(QSize size) const;
    // The dots an inch of a drawing's pixels, which its fonts are sized for.
    static int DrawingResolution();

    // Redraws the view from the model now (changes otherwise redraw once
    // control returns to the event loop).
    void Refresh();
    bool RefreshPending() const { return pending_; }
    // How many times the view was rebuilt (tests check the batching).
    int RebuildCount() const { return rebuilds_; }

    // The drawing widget (what the drawing shows: ChartDrawing.h).
    QWidget* View() const;

private:
    // The picture file's bytes for `path`'s format; empty when it cannot
    // be made, with the cause in `why`.
    QByteArray PictureBytes(const QString& path, QString* why = nullptr);
    void ScheduleRefresh();
    void Rebuild();
    QSize PixelSize() const;

    ChartModel model_;
    ChartPlot* view_ = nullptr;
    QMenu* menu_ = nullptr;
    float widthTwips_ = 0, heightTwips_ = 0;
    bool pending_ = false;
    unsigned long builtRevision_ = ~0ul;
    int rebuilds_ = 0;
};

} // namespace vq
