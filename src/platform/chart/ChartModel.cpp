// The chart's model: the members of the old chart control and the scaling
// of its axes. No drawing here (see Chart2D.cpp).
#include "platform/chart/Chart2D.h"

#include "platform/basic/VbError.h"
#include "platform/runtime/ProgramFault.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vq {

namespace {

// "Invalid property value" of the old controls.
constexpr int kErrInvalidPropertyValue = 380;
// A chart holds at most this many points per series; more is an overflow.
constexpr int kMaxPoints = 10'000'000;
// Series numbers a style may be asked for.
constexpr int kMaxStyles = 100'000;

// Parts without an owner, such as the temporary styles of a design, change silently; owned parts
// raise the model's revision and call its handler.
void Notify(ChartModel* owner)
{
    if (owner)
        owner->Changed();
}

// Colours of series whose design gives none.
long PaletteColour(int series)
{
    static const long colours[] = {
        VbRgb(0, 0, 255),   VbRgb(255, 0, 0),   VbRgb(0, 128, 0),   VbRgb(128, 0, 128),
        VbRgb(255, 128, 0), VbRgb(0, 128, 128), VbRgb(128, 64, 0),  VbRgb(0, 0, 0),
    };
    const int n = static_cast<int>(sizeof colours / sizeof colours[0]);
    // Colours repeat by series number: with 8 entries, series 9 takes the colour of series 1.
    // Callers pass series numbers from 1.
    return colours[(series - 1) % n];
}

// A tick step of 1, 2 or 5 times a power of ten giving about five steps.
double NiceStep(double range)
{
    if (!(range > 0) || !std::isfinite(range))
        return 1;
    // Example: a range of 8.9 gives raw 1.27, magnitude 1 and a factor rounded up to 2, so a step
    // of 2. A range of 10 gives raw 1.43 and again a step of 2. A range that is not positive, or
    // is NaN or infinite, gives 1.
    const double raw = range / 7;
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    const double f = raw / mag;
    const double nice = f <= 1 ? 1 : f <= 2 ? 2 : f <= 5 ? 5 : 10;
    return nice * mag;
}

} // namespace

// ---- styles ----

void ChartLineStyle::SetPattern(int pattern)
{
    // Each setter checks its value first: a value out of range raises VbError with the
    // invalid-property code and leaves the old value in place.
    if (pattern < kPatternFirst || pattern > kPatternLast)
        throw VbError(kErrInvalidPropertyValue, "line pattern");
    pattern_ = pattern;
    Notify(owner_);
}

void ChartLineStyle::SetColor(long color)
{
    // Colours run from 0 to 0xFFFFFF, the range VbRgb produces; a negative or larger value is
    // rejected before it is stored.
    if (color < 0 || color > 0xFFFFFF)
        throw VbError(kErrInvalidPropertyValue, "colour");
    color_ = color;
    Notify(owner_);
}

void ChartLineStyle::SetWidth(int width)
{
    if (width < 0 || width > 100)
        throw VbError(kErrInvalidPropertyValue, "line width");
    width_ = width;
    Notify(owner_);
}

void ChartSymbolStyle::SetShape(int shape)
{
    if (shape < kShapeFirst || shape > kShapeLast)
        throw VbError(kErrInvalidPropertyValue, "symbol shape");
    shape_ = shape;
    Notify(owner_);
}

void ChartSymbolStyle::SetSize(int size)
{
    if (size < 0 || size > 100)
        throw VbError(kErrInvalidPropertyValue, "symbol size");
    size_ = size;
    Notify(owner_);
}

void ChartSymbolStyle::SetColor(long color)
{
    if (color < 0 || color > 0xFFFFFF)
        throw VbError(kErrInvalidPropertyValue, "colour");
    color_ = color;
    Notify(owner_);
}

void ChartStyle::Assign(const ChartStyle& other)
{
    // The fields are written directly, with no range check and no notification. The owner pointers
    // are not touched, so a style copied into the model keeps the model as its owner, and a style
    // copied out keeps none.
    line_.pattern_ = other.line_.pattern_;
    line_.color_ = other.line_.color_;
    line_.width_ = other.line_.width_;
    symbol_.shape_ = other.symbol_.shape_;
    symbol_.size_ = other.symbol_.size_;
    symbol_.color_ = other.symbol_.color_;
}

void ChartStyle::SetOwner(ChartModel* owner)
{
    line_.owner_ = owner;
    symbol_.owner_ = owner;
}

// ---- point styles ----

ChartStyle& ChartPointStyles::Add(int series, int point)
{
    // A bad series number is a ProgramFault, but a bad point number is a VbError subscript error.
    // The point need not exist in the data yet.
    if (series < 1 || series > kMaxStyles)
        throw ProgramFault(QStringLiteral("the chart has no series %1 to style").arg(series));
    if (point < 1 || point > kMaxPoints)
        throw VbError(kErrSubscript, "point style");
    // The deque keeps references returned earlier valid while more styles are added; RemoveAll
    // invalidates them.
    items_.push_back(ChartPointStyle{series, point, ChartStyle()});
    ChartStyle& st = items_.back().style;
    // The new style starts from the series' style, which Styles may create at this point from the
    // design.
    if (group_)
        st.Assign(group_->Styles(series));
    st.SetOwner(owner_);
    Notify(owner_);
    return st;
}

const ChartPointStyle& ChartPointStyles::Item(int i) const
{
    if (i < 1 || i > Count())
        throw ProgramFault(QStringLiteral("the chart has no point style %1 (it has %2)").arg(i).arg(Count()));
    return items_[static_cast<size_t>(i - 1)];
}

const ChartStyle* ChartPointStyles::Find(int series, int point) const
{
    // The search runs from the newest entry, so a later Add for the same point overrides an
    // earlier one without removing it.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (it->series == series && it->point == point)
            return &it->style;
    }
    return nullptr;
}

void ChartPointStyles::RemoveAll()
{
    // Clearing an empty list sends no change.
    if (items_.empty())
        return;
    items_.clear();
    Notify(owner_);
}

// ---- data ----

void ChartData::SetNumSeries(int n)
{
    if (n < 0)
        throw VbError(kErrInvalidPropertyValue, "number of series");
    if (n > kMaxStyles)
        throw VbError(kErrOverflow, "number of series");
    // Growing adds series with no points, and shrinking drops the last series with their data.
    // Styles and labels are kept apart from the data and stay.
    series_.resize(static_cast<size_t>(n));
    Notify(owner_);
}

const ChartData::Series& ChartData::At(int series) const
{
    if (series < 1 || series > NumSeries())
        throw ProgramFault(QStringLiteral("the chart has no series %1 (it has %2)").arg(series).arg(NumSeries()));
    return series_[static_cast<size_t>(series - 1)];
}

ChartData::Series& ChartData::At(int series)
{
    if (series < 1 || series > NumSeries())
        throw ProgramFault(QStringLiteral("the chart has no series %1 (it has %2)").arg(series).arg(NumSeries()));
    return series_[static_cast<size_t>(series - 1)];
}

void ChartData::CheckPoint(const Series& s, int point) const
{
    // x and y are always resized together, so the size of x bounds both.
    if (point < 1 || point > static_cast<int>(s.x.size()))
        throw VbError(kErrSubscript, "point");
}

int ChartData::NumPoints(int series) const { return static_cast<int>(At(series).x.size()); }

void ChartData::SetNumPoints(int series, int n)
{
    // The series is checked first, so a bad series is a ProgramFault even when n is also bad.
    Series& s = At(series);
    if (n < 0)
        throw VbError(kErrInvalidPropertyValue, "number of points");
    if (n > kMaxPoints)
        throw VbError(kErrOverflow, "number of points");
    // New points are holes in both coordinates: raising 3 points to 5 leaves points 4 and 5 at
    // kChartHole, which DataExtent ignores. Shrinking drops the last points.
    s.x.resize(static_cast<size_t>(n), kChartHole);
    s.y.resize(static_cast<size_t>(n), kChartHole);
    Notify(owner_);
}

double ChartData::X(int series, int point) const
{
    const Series& s = At(series);
    CheckPoint(s, point);
    return s.x[static_cast<size_t>(point - 1)];
}

double ChartData::Y(int series, int point) const
{
    const Series& s = At(series);
    CheckPoint(s, point);
    return s.y[static_cast<size_t>(point - 1)];
}

void ChartData::SetX(int series, int point, double value)
{
    Series& s = At(series);
    CheckPoint(s, point);
    s.x[static_cast<size_t>(point - 1)] = value;
    Notify(owner_);
}

void ChartData::SetY(int series, int point, double value)
{
    Series& s = At(series);
    CheckPoint(s, point);
    s.y[static_cast<size_t>(point - 1)] = value;
    Notify(owner_);
}

void ChartData::SetChartDataSaved(bool saved)
{
    dataSaved_ = saved;
    Notify(owner_);
}

void ChartData::Clear()
{
    // Removes the series themselves, so NumSeries becomes 0; point styles and series styles stay.
    series_.clear();
    Notify(owner_);
}

// ---- groups ----

ChartStyle ChartGroup::DesignStyle(int series) const
{
    // A style past the explicit list is built through the setters, so an out-of-range otherPattern
    // or otherShape raises VbError here. The style has no owner, so nobody is notified.
    if (series >= 1 && series <= static_cast<int>(design_.styles.size()))
        return design_.styles[static_cast<size_t>(series - 1)];
    ChartStyle st;
    st.Line().SetPattern(design_.otherPattern);
    st.Line().SetColor(PaletteColour(series));
    st.Symbol().SetShape(design_.otherShape);
    st.Symbol().SetColor(PaletteColour(series));
    return st;
}

ChartStyle& ChartGroup::Styles(int series)
{
    if (series < 1 || series > kMaxStyles)
        throw ProgramFault(QStringLiteral("the chart has no style %1").arg(series));
    // Styles are made on demand up to the number asked for, each from the design at its own
    // position: asking for series 4 on an empty list creates styles 1 to 4. Creating them sends no
    // change, and the deque keeps earlier references valid as it grows.
    while (static_cast<int>(styles_.size()) < series) {
        styles_.emplace_back();
        const int s = static_cast<int>(styles_.size());
        styles_.back().Assign(DesignStyle(s));
        styles_.back().SetOwner(owner_);
    }
    return styles_[static_cast<size_t>(series - 1)];
}

const ChartStyle& ChartGroup::Styles(int series) const
{
    // The const overload can still create styles, which is why styles_ is mutable.
    return const_cast<ChartGroup*>(this)->Styles(series);
}

void ChartGroup::SetChartType(ChartType type)
{
    type_ = type;
    Notify(owner_);
}

void ChartGroup::SetUsesY2(bool y2)
{
    usesY2_ = y2;
    Notify(owner_);
}

void ChartGroup::SetClusterWidth(int percent)
{
    if (percent < 1 || percent > 100)
        throw VbError(kErrInvalidPropertyValue, "cluster width");
    clusterWidth_ = percent;
    Notify(owner_);
}

void ChartGroup::SetStyleDesign(const ChartStyleDesign& design)
{
    design_ = design;
    // The new design overwrites the look of every style already made, including changes set
    // through Styles; styles made later take the design when first asked for. Point styles keep
    // their look.
    for (size_t i = 0; i < styles_.size(); ++i)
        styles_[i].Assign(DesignStyle(static_cast<int>(i) + 1));
    Notify(owner_);
}

QString ChartGroup::SeriesLabel(int series) const
{
    if (series < 1 || series > kMaxStyles)
        throw ProgramFault(QStringLiteral("the chart has no series %1 to label").arg(series));
    // A series beyond the stored labels has an empty name.
    return series <= static_cast<int>(labels_.size()) ? labels_[static_cast<size_t>(series - 1)] : QString();
}

void ChartGroup::SetSeriesLabel(int series, const QString& text)
{
    if (series < 1 || series > kMaxStyles)
        throw ProgramFault(QStringLiteral("the chart has no series %1 to label").arg(series));
    // Setting the label of a high series pads the list with empty names.
    if (static_cast<int>(labels_.size()) < series)
        labels_.resize(static_cast<size_t>(series));
    labels_[static_cast<size_t>(series - 1)] = text;
    Notify(owner_);
}

void ChartGroup::ClearSeriesLabels()
{
    labels_.clear();
    Notify(owner_);
}

// ---- texts ----

void ChartText::SetText(const QString& text)
{
    text_ = text;
    Notify(owner_);
}

void ChartText::SetIsShowing(bool showing)
{
    showing_ = showing;
    Notify(owner_);
}

// ---- axes ----

void ChartAxis::SetTitle(const QString& title)
{
    title_ = title;
    Notify(owner_);
}

void ChartAxis::SetValueLabels(std::vector<ValueLabel> labels)
{
    valueLabels_ = std::move(labels);
    Notify(owner_);
}

void ChartAxis::SetVisible(bool visible)
{
    visible_ = visible;
    Notify(owner_);
}

namespace {
double CheckedAxisValue(double v)
{
    // NaN and infinities are rejected, so the range computation never sees them.
    if (!std::isfinite(v))
        throw VbError(kErrInvalidPropertyValue, "axis value");
    return v;
}
} // namespace

void ChartAxis::SetMin(double v)
{
    min_ = CheckedAxisValue(v);
    minSet_ = true;
    Notify(owner_);
}
void ChartAxis::SetMax(double v)
{
    max_ = CheckedAxisValue(v);
    maxSet_ = true;
    Notify(owner_);
}
void ChartAxis::SetMinAuto()
{
    // The stored min_ is kept but no longer read.
    minSet_ = false;
    Notify(owner_);
}
void ChartAxis::SetMaxAuto()
{
    maxSet_ = false;
    Notify(owner_);
}
void ChartAxis::SetDataMin(double v)
{
    dataMin_ = CheckedAxisValue(v);
    dataMinSet_ = true;
    Notify(owner_);
}
void ChartAxis::SetDataMax(double v)
{
    dataMax_ = CheckedAxisValue(v);
    dataMaxSet_ = true;
    Notify(owner_);
}
void ChartAxis::SetDataMinAuto()
{
    dataMinSet_ = false;
    Notify(owner_);
}
void ChartAxis::SetDataMaxAuto()
{
    dataMaxSet_ = false;
    Notify(owner_);
}

double ChartAxis::DataMin() const
{
    if (dataMinSet_)
        return dataMin_;
    double lo = 0, hi = 0;
    // When the axis has no data, the automatic data range is 0 to 1.
    return owner_ && owner_->DataExtent(name_, lo, hi) ? lo : 0.0;
}

double ChartAxis::DataMax() const
{
    if (dataMaxSet_)
        return dataMax_;
    double lo = 0, hi = 0;
    return owner_ && owner_->DataExtent(name_, lo, hi) ? hi : 1.0;
}

ChartAxis::Range ChartAxis::Shown() const
{
    double lo = DataMin();
    double hi = DataMax();
    // A set DataMin above DataMax is swapped, not rejected.
    if (lo > hi)
        std::swap(lo, hi);
    // An end is rounded to whole steps only when neither its shown value (Min or Max) nor its data
    // value (DataMin or DataMax) is set.
    const bool roundLo = !minSet_ && !dataMinSet_;
    const bool roundHi = !maxSet_ && !dataMaxSet_;
    // Example: lo = hi = 5 with both ends automatic pads by 0.5, to 4.5 and 5.5, before the
    // widening below; a single value of 0 pads by 1. When neither end may move, hi is placed one
    // pad above lo.
    if (hi - lo <= 1e-12 * std::max(1.0, std::fabs(lo))) {
        // One value: a range around it.
        const double pad = lo == 0 ? 1.0 : std::fabs(lo) * 0.1;
        if (roundLo)
            lo -= pad;
        if (roundHi)
            hi += pad;
        if (hi <= lo)
            hi = lo + pad;
    }
    // Widen automatic ends to whole steps until the step no longer changes,
    // so that scaling the shown range again gives the same range.
    for (int pass = 0; pass < 8; ++pass) {
        // Example: data from 0.3 to 9.2 gives a step of 2 and a range of 0 to 10. The range 10
        // again gives a step of 2, so the second pass changes nothing and ends the loop. At most 8
        // passes are made.
        const double step = NiceStep(hi - lo);
        const double nlo = roundLo ? std::floor(lo / step + 1e-9) * step : lo;
        const double nhi = roundHi ? std::ceil(hi / step - 1e-9) * step : hi;
        if (nlo == lo && nhi == hi)
            break;
        lo = nlo;
        hi = nhi;
    }
    // A set Min or Max replaces its end last, so that end is shown exactly, and the step is taken
    // from the final range.
    if (minSet_)
        lo = min_;
    if (maxSet_)
        hi = max_;
    return Range{lo, hi, NiceStep(std::fabs(hi - lo))};
}

// Min, Max and TickStep each recompute Shown, which scans every point of both groups through
// DataExtent.
double ChartAxis::Min() const { return minSet_ ? min_ : Shown().lo; }
double ChartAxis::Max() const { return maxSet_ ? max_ : Shown().hi; }
double ChartAxis::TickStep() const { return Shown().step; }

// ---- area and model ----

ChartAxis& ChartArea::Axes(const QString& name) { return owner_->Axis(name); }

// Points every part's owner back at this model, so that its setters can notify it; copying is
// deleted because a copy would keep pointing at the original. The point styles also get their
// group, so that Add can start from the series' style. The legend starts hidden.
ChartModel::ChartModel() : area_(this)
{
    for (ChartGroup& g : groups_) {
        g.owner_ = this;
        g.data_.owner_ = this;
        g.pointStyles_.owner_ = this;
        g.pointStyles_.group_ = &g;
    }
    const char* names[] = {"X", "Y", "Y2"};
    for (int i = 0; i < 3; ++i) {
        axes_[i].owner_ = this;
        // Names are stored in upper case to match the upper-cased names Axis and DataExtent
        // compare.
        axes_[i].name_ = QString::fromLatin1(names[i]);
    }
    header_.owner_ = this;
    footer_.owner_ = this;
    legend_.owner_ = this;
    legend_.showing_ = false;
}

ChartGroup& ChartModel::ChartGroups(int group)
{
    if (group < 1 || group > 2)
        throw ProgramFault(QStringLiteral("the chart has no group %1").arg(group));
    return groups_[group - 1];
}

const ChartGroup& ChartModel::ChartGroups(int group) const
{
    return const_cast<ChartModel*>(this)->ChartGroups(group);
}

ChartAxis& ChartModel::Axis(const QString& name)
{
    // The lookup ignores case and surrounding spaces.
    const QString n = name.trimmed().toUpper();
    for (ChartAxis& a : axes_) {
        if (a.name_ == n)
            return a;
    }
    // A name the code spelt wrong, never one the data chose.
    throw ProgramFault(QStringLiteral("the chart has no axis ") + name);
}

const ChartAxis& ChartModel::Axis(const QString& name) const { return const_cast<ChartModel*>(this)->Axis(name); }

void ChartModel::ClearData()
{
    for (ChartGroup& g : groups_) {
        // The containers are cleared directly, without each part's own notification, so the whole
        // clear sends one change.
        g.data_.series_.clear();
        g.pointStyles_.items_.clear();
    }
    Changed();
}

bool ChartModel::DataExtent(const QString& axis, double& lo, double& hi) const
{
    const QString a = axis.trimmed().toUpper();
    // The range starts empty, so lo <= hi at the end tells whether any value was taken.
    lo = std::numeric_limits<double>::infinity();
    hi = -lo;
    auto take = [&](double v) {
        // Holes and values that are not finite are ignored.
        if (ChartData::IsHole(v) || !std::isfinite(v))
            return;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    };
    bool anyY2 = false;
    // Y2 gets data of its own only when some group on Y2 has series.
    for (const ChartGroup& g : groups_)
        anyY2 = anyY2 || (g.usesY2_ && g.data_.NumSeries() > 0);
    // Y2 without a group of its own follows Y.
    const bool y2FollowsY = a == "Y2" && !anyY2;
    for (const ChartGroup& g : groups_) {
        const bool bar = g.type_ == ChartType::Bar;
        const auto& series = g.data_.series_;
        if (a == "X") {
            for (size_t s = 0; s < series.size(); ++s) {
                for (size_t p = 0; p < series[s].x.size(); ++p) {
                    double x = series[s].x[p];
                    // In a bar group, a hole x in a later series takes series 1's x at the same
                    // point, since the series of one point stand side by side.
                    if (bar && ChartData::IsHole(x) && s > 0 && p < series[0].x.size())
                        x = series[0].x[p];
                    // A bar at x = 3 takes 2.5 and 3.5, so the whole column fits inside the
                    // automatic range.
                    if (bar && !ChartData::IsHole(x) && std::isfinite(x)) {
                        take(x - 0.5);
                        take(x + 0.5);
                    } else {
                        take(x);
                    }
                }
            }
            continue;
        }
        const bool onY2 = g.usesY2_;
        // Y skips the groups on Y2, and Y2 skips the groups on Y. When Y2 follows Y, it skips the
        // groups on Y2 instead and reads the others, as Y does.
        if ((a == "Y" && onY2) || (a == "Y2" && !y2FollowsY && !onY2) || (a == "Y2" && y2FollowsY && onY2))
            continue;
        for (const auto& s : series) {
            for (double y : s.y)
                take(y);
            // Columns rise from zero, so 0 belongs to the extent of any bar series that holds
            // points.
            if (bar && !s.y.empty())
                take(0.0);
        }
    }
    return lo <= hi;
}

} // namespace vq
