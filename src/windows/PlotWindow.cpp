#include "windows/PlotWindow.h"

#include "platform/runtime/App.h"
#include "platform/chart/Chart2D.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/ProgramFault.h"
#include "platform/basic/Convert.h"
#include "windows/PlotPlacement.h"
#include "windows/WindowSets.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

namespace vq {

PlotWindow::PlotWindow(const PlotWindowLayout& layout) : VbForm(layout.name), layout_(layout)
{
    // Designed caption: the window's name, replaced on load.
    setWindowTitle(layout_.name);
    // The strip and the labels are laid out for an 8-point dialog font;
    // the system's larger default font would cut their texts off.
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);
    QWidget* area = DesignArea(this);

    // Labels first: where the enlarged chart covers one, the chart is in front.
    for (const PlotLabelLayout& l : layout_.labels) {
        QLabel* label = AddLabel(area, l.name, l.text, l.left, l.top, l.width, l.height);
        QFont f = label->font();
        f.setBold(l.bold);
        label->setFont(f);
        label->setVisible(l.visible);
    }
    if (layout_.regressionLines) {
        // A new box shows its own name, which is no number: no lines are
        // drawn until a fit writes the intercept.
        AddTextBox(area, kInterceptBox, kInterceptBox, 0, 840, 375, 285)->setVisible(false);
        AddTextBox(area, kSlopeBox, " ", 0, 1200, 375, 285)->setVisible(false);
    }

    chart_ = new Chart2D(area);
    chart_->move(TwipsToPixels(layout_.chartLeft), TwipsToPixels(layout_.chartTop));
    if (layout_.design)
        layout_.design(*chart_);
    chart_->Refresh();

    QPushButton* copy = AddButton(area, "Command2", "Copy", layout_.copyLeft, layout_.copyTop, layout_.copyWidth, 255);
    QRadioButton* settingsOnly = AddOptionButton(area, kSettingsOnlyOption, layout_.option2Caption, false,
                                                 layout_.option2Left, layout_.option2Top, layout_.option2Width, 255);
    QRadioButton* completeChart =
        AddOptionButton(area, kCompleteChartOption, "Save complete chart (right-click mouse over chart)", true,
                        layout_.option1Left, layout_.option1Top, layout_.option1Width, 255);
    connect(copy, &QPushButton::clicked, this, [this] { CopyChart(); });
    connect(completeChart, &QRadioButton::clicked, this, [this] { SetChartSaveMode(true); });
    connect(settingsOnly, &QRadioButton::clicked, this, [this] { SetChartSaveMode(false); });
    strip_.Add(copy);
    strip_.Add(settingsOnly);
    strip_.Add(completeChart);
    if (layout_.regressionLines) {
        QPushButton* redraw = AddButton(area, "Command5", "Redraw lines", 6840, 0, 1095, 255);
        connect(redraw, &QPushButton::clicked, this, [this] { RedrawLines(); });
        strip_.Add(redraw);
    }

    // An option button whose caption is wider than designed takes the room
    // up to the next control on its line (or the window's edge).
    const int clientWidth = std::max(1, TwipsToPixels(layout_.clientWidth));
    const QList<QWidget*> strip = area->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QRadioButton* option : {settingsOnly, completeChart}) {
        option->setToolTip(option->text());
        const QRect r = option->geometry();
        int limit = clientWidth;
        for (QWidget* other : strip) {
            const QRect o = other->geometry();
            if (other != option && other != chart_ && o.left() > r.left() && o.top() < r.bottom() &&
                o.bottom() > r.top())
                limit = std::min(limit, o.left() - 4);
        }
        const int wanted = std::min(option->sizeHint().width(), limit - r.left());
        if (wanted > r.width())
            option->resize(wanted, r.height());
    }

    // Esc closes the window as its close box does.
    SetEscCloses(true);

    resize(clientWidth, std::max(1, TwipsToPixels(layout_.clientHeight)));
    // A window that is never shown still has its chart at the designed size
    // (print plots may save it).
    FitChartToWindow();
}

void PlotWindow::Form_Load() { PlacePlotWindow(); }

void PlotWindow::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Menu && mods == Qt::NoModifier)
        || (event->key() == Qt::Key_F10 && mods == Qt::ShiftModifier)) {
        event->accept();
        chart_->OpenContextMenuByKeys();
        return;
    }
    VbForm::keyPressEvent(event);
}

void PlotWindow::contextMenuEvent(QContextMenuEvent* event)
{
    // The window system's own request from the keyboard (the Menu key);
    // the mouse's is the chart's, over the chart.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        event->accept();
        chart_->OpenContextMenuByKeys();
        return;
    }
    VbForm::contextMenuEvent(event);
}

void PlotWindow::Form_Resize() { FitChartToWindow(); }

void PlotWindow::setVisible(bool visible)
{
    const bool showing = visible && !isVisible();
    const bool again = showing && shownBefore_;
    const QSize kept = size();
    // The strip is fitted to its texts at its designed places.
    if (showing) {
        strip_.GoHome();
        stripFitted_ = true;
    }
    VbForm::setVisible(visible);
    if (visible)
        shownBefore_ = true;
    if (again && size() != kept)
        resize(kept);
    if (showing)
        FitChartToWindow();
}

void PlotWindow::PlacePlotWindow()
{
    Move(layout_.left, layout_.top);
    if (!layout_.caption.isEmpty())
        SetCaption(layout_.caption);
}

bool PlotWindow::LabelBelowChart(const PlotLabelLayout& label) const
{
    return label.top > layout_.chartTop + (layout_.clientHeight - layout_.chartTop) / 2;
}

double PlotWindow::LabelsRoomHeight() const
{
    double room = layout_.clientHeight;
    for (const PlotLabelLayout& l : layout_.labels) {
        if (LabelBelowChart(l))
            room = std::max(room, l.top + l.height);
    }
    return room;
}

double PlotWindow::LabelTopAt(const PlotLabelLayout& label, float clientHeight) const
{
    // Up with the bottom edge below the designed height; down with it above
    // the height that holds the labels (some are designed to reach beyond
    // the window's designed bottom, which grows to hold them).
    return label.top + std::min(0.0, clientHeight - layout_.clientHeight)
           + std::max(0.0, clientHeight - LabelsRoomHeight());
}

namespace {

// Twips between the chart and the bottom edge, and between the chart and a
// label above or below it.
constexpr double kBottomMargin = 120, kLabelGap = 60;

// Pixels two rectangles may share and still not cover each other.
constexpr int kTouch = 3;

QRect TwipsRect(double left, double top, double width, double height)
{
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

} // namespace

PlotWindow::Arrangement::Place PlotWindow::DesignedLabelPlace(const PlotLabelLayout& l) const
{
    Arrangement::Place p{l.name, l.left, l.top, l.width, l.height};
    if (const QLabel* label = centralWidget()->findChild<QLabel*>(l.name, Qt::FindDirectChildrenOnly)) {
        const QSize need = LabelTextRoom(label, TwipsToPixels(l.width));
        p.width = std::max(p.width, PixelsToTwips(need.width()));
        p.height = std::max(p.height, PixelsToTwips(need.height()));
    }
    return p;
}

PlotWindow::Arrangement PlotWindow::Arrange(float clientWidth, float clientHeight) const
{
    Arrangement a;
    // Labels keep the chart's margin from the right edge.
    const double right = clientWidth - layout_.chartLeft;
    QWidget* area = centralWidget();
    const auto labelNamed = [&](const QString& name) {
        return area ? area->findChild<QLabel*>(name, Qt::FindDirectChildrenOnly) : nullptr;
    };
    // The least room (twips) showing a label's text within `width`.
    const auto room = [&](const QLabel* label, double width) {
        const QSize need = LabelTextRoom(label, std::max(1, TwipsToPixels(std::max(0.0, width))));
        return QSizeF(PixelsToTwips(need.width()), PixelsToTwips(need.height()));
    };
    // The strip's controls where they stand at this width (as designed in
    // a window not shown yet).
    std::vector<QRect> strip;
    if (stripFitted_) {
        strip = strip_.PlacesAt(TwipsToPixels(clientWidth));
    } else if (area) {
        for (const QWidget* w : area->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (strip_.Holds(w))
                strip.push_back(w->geometry());
        }
    }
    double stripBottom = 0;
    for (const QRect& r : strip)
        stripBottom = std::max(stripBottom, PixelsToTwips(r.bottom() + 1));
    const auto coversStrip = [&](const QRect& r) {
        for (const QRect& c : strip) {
            const QRect i = r.intersected(c);
            if (i.width() > kTouch && i.height() > kTouch)
                return true;
        }
        return false;
    };

    // Beside the strip: wrapped within the window where that leaves the
    // strip clear, else across the window below the strip.
    a.chartTop = layout_.chartTop + PixelsToTwips(ChartDrop(TwipsToPixels(clientWidth)));
    for (const PlotLabelLayout& l : layout_.labels) {
        if (LabelBelowChart(l))
            continue;
        const QLabel* label = labelNamed(l.name);
        Arrangement::Place p = DesignedLabelPlace(l);
        if (label && l.left + l.width > right) {
            const QSizeF need = room(label, right - l.left);
            p = {l.name, l.left, l.top, need.width(), std::max(l.height, need.height())};
            if (l.left + need.width() > right || coversStrip(TwipsRect(p.left, p.top, p.width, p.height))) {
                const QSizeF across = room(label, right - layout_.chartLeft);
                p = {l.name, layout_.chartLeft, stripBottom + kLabelGap, across.width(), across.height()};
            }
        }
        if (p.top < a.chartTop)
            a.chartTop = std::max(a.chartTop, p.top + p.height + kLabelGap);
        a.labels.push_back(p);
    }

    // Under the chart: the designed lines of labels, top to bottom, each
    // flowed into as many lines as the width needs.
    std::vector<const PlotLabelLayout*> below;
    for (const PlotLabelLayout& l : layout_.labels) {
        if (LabelBelowChart(l))
            below.push_back(&l);
    }
    std::stable_sort(below.begin(), below.end(), [](const PlotLabelLayout* x, const PlotLabelLayout* y) {
        return x->top != y->top ? x->top < y->top : x->left < y->left;
    });
    struct Flowed {
        const PlotLabelLayout* label;
        Arrangement::Place place; // top: from its designed line's top
        size_t line;              // the designed line
    };
    std::vector<Flowed> flowed;
    std::vector<double> growth; // of each designed line
    for (size_t i = 0; i < below.size();) {
        size_t j = i;
        while (j < below.size() && below[j]->top == below[i]->top)
            ++j;
        const size_t line = growth.size();
        const double lineLeft = below[i]->left;
        double designedHeight = 0, rowTop = 0, rowHeight = 0, cursor = -1;
        for (size_t k = i; k < j; ++k) {
            const PlotLabelLayout& l = *below[k];
            const QLabel* label = labelNamed(l.name);
            const Arrangement::Place atDesign = DesignedLabelPlace(l);
            Arrangement::Place p = atDesign;
            designedHeight = std::max(designedHeight, atDesign.height);
            if (label && l.left + l.width > right) {
                QSizeF need = room(label, right - l.left);
                p = {l.name, l.left, 0, need.width(), std::max(l.height, need.height())};
                const bool first = cursor < 0;
                if (!first && (need.height() > atDesign.height || l.left + need.width() > right)) {
                    // A line of its own below.
                    rowTop += rowHeight;
                    rowHeight = 0;
                    need = room(label, right - lineLeft);
                    p = {l.name, lineLeft, 0, need.width(), std::max(l.height, need.height())};
                }
            }
            p.top = rowTop;
            rowHeight = std::max(rowHeight, p.height);
            cursor = p.left + p.width;
            flowed.push_back({&l, p, line});
        }
        growth.push_back(std::max(0.0, rowTop + rowHeight - designedHeight));
        i = j;
    }
    // The lines grow upwards: the bottom of the last stays where the
    // designed one is at this height, inside the window.
    double lowest = 0;
    for (Flowed& f : flowed) {
        double above = 0;
        for (size_t g = f.line; g < growth.size(); ++g)
            above += growth[g];
        f.place.top += LabelTopAt(*f.label, clientHeight) - above;
        lowest = std::max(lowest, f.place.top + f.place.height);
    }
    const double up = std::max(0.0, lowest - clientHeight);
    double chartBottom = clientHeight - kBottomMargin;
    for (Flowed& f : flowed) {
        f.place.top -= up;
        chartBottom = std::min(chartBottom, f.place.top - kLabelGap);
        a.labels.push_back(f.place);
    }
    a.chartWidth = std::max(0.0, clientWidth - 2 * layout_.chartLeft);
    a.chartHeight = std::max(0.0, chartBottom - a.chartTop);
    return a;
}

std::pair<float, float> PlotWindow::FitChartSize(float clientWidth, float clientHeight) const
{
    const Arrangement a = Arrange(clientWidth, clientHeight);
    return {static_cast<float>(a.chartWidth), static_cast<float>(a.chartHeight)};
}

QSize PlotWindow::DesignedClientSize() const
{
    QSize size(TwipsToPixels(layout_.clientWidth), TwipsToPixels(layout_.clientHeight));
    for (const QWidget* c : centralWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (c == chart_ || !c->isVisibleTo(this))
            continue;
        QRect g = strip_.HomeOf(c);
        // A label counts where it was designed, not where the window's
        // present size has moved it.
        for (const PlotLabelLayout& l : layout_.labels) {
            if (l.name == c->objectName()) {
                const Arrangement::Place p = DesignedLabelPlace(l);
                g = TwipsRect(p.left, p.top, p.width, p.height);
            }
        }
        size = size.expandedTo(QSize(g.right() + 1, g.bottom() + 1));
    }
    return size;
}

QSize PlotWindow::ReadableClientSize() const
{
    int w = kReadablePlotWidth;
    int h = kReadablePlotHeight;
    const auto [chartW, chartH] = FitChartSize(static_cast<float>(PixelsToTwips(w)), static_cast<float>(PixelsToTwips(h)));
    w += std::max(0, kReadableChartWidth - TwipsToPixels(chartW));
    h += std::max(0, kReadableChartHeight - TwipsToPixels(chartH));
    return {w, h};
}

void PlotWindow::FitChartToWindow()
{
    FitChartToWindow(static_cast<float>(PixelsToTwips(width())), static_cast<float>(PixelsToTwips(height())));
}

int PlotWindow::ChartDrop(int clientWidth) const { return stripFitted_ ? strip_.AddedHeight(clientWidth) : 0; }

void PlotWindow::FitChartToWindow(float clientWidth, float clientHeight)
{
    if (stripFitted_)
        strip_.Arrange(TwipsToPixels(clientWidth));
    const Arrangement a = Arrange(clientWidth, clientHeight);
    chart_->move(TwipsToPixels(layout_.chartLeft), TwipsToPixels(a.chartTop));
    chart_->SetWidth(static_cast<float>(a.chartWidth));
    chart_->SetHeight(static_cast<float>(a.chartHeight));
    // The labels under the chart keep their distance from the bottom edge:
    // a window made smaller than designed would cut them off, a larger one
    // would have the chart cover them.
    for (const Arrangement::Place& p : a.labels) {
        if (auto* label = centralWidget()->findChild<QLabel*>(p.name, Qt::FindDirectChildrenOnly))
            label->setGeometry(TwipsRect(p.left, p.top, p.width, p.height));
    }
}

void PlotWindow::SizeChartForPicture()
{
    if (TwipsToPixels(chart_->Width()) > 0 && TwipsToPixels(chart_->Height()) > 0)
        return;
    // A chart given no size while its window has room for one keeps it (a
    // picture of it is refused, saying so).
    const auto [chartWidth, chartHeight] =
        FitChartSize(static_cast<float>(PixelsToTwips(width())), static_cast<float>(PixelsToTwips(height())));
    if (TwipsToPixels(chartWidth) > 0 && TwipsToPixels(chartHeight) > 0)
        return;
    FitChartToWindow(static_cast<float>(layout_.clientWidth), static_cast<float>(layout_.clientHeight));
}

bool PlotWindow::CopyChart() { return chart_->ChartCopy(1); }

void PlotWindow::SetChartSaveMode(bool complete)
{
    for (int g : layout_.saveModeGroups)
        chart_->ChartGroups(g).Data().SetChartDataSaved(complete);
}

void PlotWindow::RedrawLines()
{
    if (!layout_.regressionLines)
        return;
    double a = 0, b = 0;
    if (!TryParseDouble(ControlText(this, kInterceptBox).toStdString(), a) ||
        !TryParseDouble(ControlText(this, kSlopeBox).toStdString(), b))
        return;
    ChartGroup& group = chart_->ChartGroups(1);
    ChartData& data = group.Data();
    if (data.NumSeries() < 4)
        return;
    const ChartAxis& axis = chart_->Axis("X");
    const double x1 = axis.Min();
    const double x2 = axis.Max();
    const double y1 = a + b * x1, y2 = a + b * x2;
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(y1) || !std::isfinite(y2))
        return;
    data.SetNumPoints(3, 2);
    data.SetNumPoints(4, 2);
    group.Styles(3).Line().SetPattern(kPatternSolid);
    data.SetX(3, 1, x1);
    data.SetY(3, 1, y1);
    data.SetX(3, 2, x2);
    data.SetY(3, 2, y2);
    group.Styles(4).Line().SetPattern(kPatternDotted);
    data.SetX(4, 1, x1);
    data.SetY(4, 1, x1);
    data.SetX(4, 2, x2);
    data.SetY(4, 2, x2);
}

void PlotWindow::ClearChart() { chart_->Model().ClearData(); }

void PlotWindow::SetChartTitle(const QString& title)
{
    if (!layout_.titleLabel.isEmpty()) {
        SetControlText(this, layout_.titleLabel, title);
        // The new title's lines at the window's present width.
        FitChartToWindow();
    }
    if (!title.isEmpty())
        SetCaption(title);
}

PlotWindow& LoadPlotWindow(const QString& windowName)
{
    if (!FindPlotWindowLayout(windowName))
        throw ProgramFault(QStringLiteral("No plot window is named ") + windowName);
    // An analysis fetches the window to draw its chart.
    NotePlotWritten(windowName);
    auto* w = qobject_cast<PlotWindow*>(Forms::Load(windowName));
    if (!w)
        throw ProgramFault(QStringLiteral("The window ") + windowName + QStringLiteral(" is no plot window"));
    return *w;
}

Chart2D& PlotChart(const QString& windowName) { return LoadPlotWindow(windowName).Chart(); }

void ClearPlotChart(const QString& windowName)
{
    if (auto* w = qobject_cast<PlotWindow*>(Forms::Find(windowName)))
        w->ClearChart();
}


bool PlotWindowHasData(const QString& windowName)
{
    VbForm* form = Forms::Find(windowName);
    const auto* w = qobject_cast<const PlotWindow*>(form);
    if (!w) {
        // Any other window with a chart answers an invokable HasChartData().
        bool has = false;
        if (form && form->metaObject()->indexOfMethod("HasChartData()") >= 0)
            QMetaObject::invokeMethod(form, "HasChartData", Qt::DirectConnection, Q_RETURN_ARG(bool, has));
        return has;
    }
    const ChartModel& model = w->Chart().Model();
    for (int g = 1; g <= 2; ++g) {
        const ChartData& data = model.ChartGroups(g).Data();
        for (int s = 1; s <= data.NumSeries(); ++s) {
            if (data.NumPoints(s) > 0)
                return true;
        }
    }
    return false;
}

void ClearPlotCharts(const QStringList& windowNames)
{
    for (const QString& n : windowNames)
        ClearPlotChart(n);
}

QString ChartPicturePath(const QString& fileName)
{
    QString name = fileName;
    while (name.startsWith('\\') || name.startsWith('/'))
        name.remove(0, 1);
    return App::DataPath() + "/" + name;
}

bool SavePlotPicture(const QString& windowName, const QString& fileName, QString* reason, bool* made)
{
    return PlotChart(windowName).ChartSaveBitmap(ChartPicturePath(fileName), 1, reason, made);
}

} // namespace vq

#include "moc_PlotWindow.cpp"
