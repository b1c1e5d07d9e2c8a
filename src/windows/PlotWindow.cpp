#include "windows/PlotWindow.h"

#include "platform/runtime/App.h"
#include "platform/chart/Chart2D.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/ProgramFault.h"
#include "platform/basic/Convert.h"
#include "windows/PlotPlacement.h"
#include "windows/WindowSets.h"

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
        AddTextBox(area, "Text1", "Text1", 0, 840, 375, 285)->setVisible(false);
        AddTextBox(area, "Text2", " ", 0, 1200, 375, 285)->setVisible(false);
    }

    chart_ = new Chart2D(area);
    chart_->move(TwipsToPixels(layout_.chartLeft), TwipsToPixels(layout_.chartTop));
    if (layout_.design)
        layout_.design(*chart_);
    chart_->Refresh();

    QPushButton* copy = AddButton(area, "Command2", "Copy", layout_.copyLeft, layout_.copyTop, layout_.copyWidth, 255);
    QRadioButton* option2 = AddOptionButton(area, "Option2", layout_.option2Caption, false, layout_.option2Left,
                                            layout_.option2Top, layout_.option2Width, 255);
    QRadioButton* option1 =
        AddOptionButton(area, "Option1", "Save complete chart (right-click mouse over chart)", true,
                        layout_.option1Left, layout_.option1Top, layout_.option1Width, 255);
    connect(copy, &QPushButton::clicked, this, [this] { CopyChart(); });
    connect(option1, &QRadioButton::clicked, this, [this] { SetChartSaveMode(true); });
    connect(option2, &QRadioButton::clicked, this, [this] { SetChartSaveMode(false); });
    strip_.Add(copy);
    strip_.Add(option2);
    strip_.Add(option1);
    if (layout_.regressionLines) {
        QPushButton* redraw = AddButton(area, "Command5", "Redraw lines", 6840, 0, 1095, 255);
        connect(redraw, &QPushButton::clicked, this, [this] { RedrawLines(); });
        strip_.Add(redraw);
    }

    // An option button whose caption is wider than designed takes the room
    // up to the next control on its line (or the window's edge).
    const int clientWidth = std::max(1, TwipsToPixels(layout_.clientWidth));
    const QList<QWidget*> strip = area->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QRadioButton* option : {option2, option1}) {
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

    resize(clientWidth, std::max(1, TwipsToPixels(layout_.clientHeight)));
    // A window that is never shown still has its chart at the designed size
    // (print plots may save it).
    FitChartToWindow();
}

void PlotWindow::Form_Load() { PlacePlotWindow(); }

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

std::pair<float, float> PlotWindow::FitChartSize(float clientWidth, float clientHeight) const
{
    constexpr double kBottomMargin = 120, kLabelGap = 60;
    double bottom = clientHeight - kBottomMargin;
    // A label under the chart (a legend line, say) stays readable.
    for (const PlotLabelLayout& l : layout_.labels) {
        if (LabelBelowChart(l))
            bottom = std::min(bottom, LabelTopAt(l, clientHeight) - kLabelGap);
    }
    const double w = clientWidth - 2 * layout_.chartLeft;
    const double h = bottom - layout_.chartTop - PixelsToTwips(ChartDrop(TwipsToPixels(clientWidth)));
    return {static_cast<float>(std::max(0.0, w)), static_cast<float>(std::max(0.0, h))};
}

QSize PlotWindow::DesignedClientSize() const
{
    QSize size(TwipsToPixels(layout_.clientWidth), TwipsToPixels(layout_.clientHeight));
    for (const QWidget* c : centralWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (c == chart_ || !c->isVisibleTo(this))
            continue;
        QRect g = strip_.HomeOf(c);
        // A label under the chart counts where it was designed, not where
        // the window's present height has moved it.
        for (const PlotLabelLayout& l : layout_.labels) {
            if (l.name == c->objectName() && LabelBelowChart(l))
                g.moveTop(TwipsToPixels(l.top));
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
    chart_->move(chart_->x(), TwipsToPixels(layout_.chartTop) + ChartDrop(TwipsToPixels(clientWidth)));
    const auto [w, h] = FitChartSize(clientWidth, clientHeight);
    chart_->SetWidth(w);
    chart_->SetHeight(h);
    // The labels under the chart keep their distance from the bottom edge:
    // a window made smaller than designed would cut them off, a larger one
    // would have the chart cover them.
    for (const PlotLabelLayout& l : layout_.labels) {
        if (!LabelBelowChart(l))
            continue;
        if (auto* label = centralWidget()->findChild<QLabel*>(l.name, Qt::FindDirectChildrenOnly))
            label->move(label->x(), TwipsToPixels(LabelTopAt(l, clientHeight)));
    }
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
    if (!TryParseDouble(ControlText(this, "Text1").toStdString(), a) ||
        !TryParseDouble(ControlText(this, "Text2").toStdString(), b))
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

bool SavePlotPicture(const QString& windowName, const QString& fileName)
{
    return PlotChart(windowName).ChartSaveBitmap(ChartPicturePath(fileName), 1);
}

} // namespace vq
