// The plot windows as the analyses declared them (AddPlotWindow), and the
// one that two analyses share. Every window is a PlotWindow made by its
// factory.
#include "windows/PlotDesigns.h"
#include "windows/PlotWindow.h"

#include <deque>
#include <stdexcept>

namespace vq {

namespace {

// The declared layouts, in the order of their declaration; a deque, so
// that the factories' pointers stay valid as windows are added.
std::deque<PlotWindowLayout>& DeclaredPlotLayouts()
{
    static std::deque<PlotWindowLayout> layouts;
    return layouts;
}

// The detection limit plot: the several samples of the general statistics
// and the limit of detection of the method evaluation draw it.
PlotWindowLayout DetectionDotPlotLayout()
{
    using namespace plotdesign;
    PlotWindowLayout s = PlotLayout("frmDotDetplot", "Detection limit plot", 7000, 800, 7170, 6915, 240, 480);
    s.labels = {Label("Label1", "Left col: Blanks with LoB (bar); Following col(s): Low sample values", 240, 6600, 6735,
                      255)};
    s.design = Design({Points(kBlue), Points(kRed)}, kPatternNone, kShapeCircle);
    return s;
}

} // namespace

void AddPlotWindow(const PlotWindowLayout& layout)
{
    if (FindPlotWindowLayout(layout.name))
        throw std::logic_error("plot window declared twice: " + layout.name.toStdString());
    DeclaredPlotLayouts().push_back(layout);
    const PlotWindowLayout* declared = &DeclaredPlotLayouts().back();
    Forms::RegisterFactory(declared->name, [declared] { return static_cast<VbForm*>(new PlotWindow(*declared)); });
}

void RegisterPlotWindows() { AddPlotWindow(DetectionDotPlotLayout()); }

QStringList PlotWindowNames()
{
    QStringList names;
    for (const PlotWindowLayout& s : DeclaredPlotLayouts())
        names << s.name;
    return names;
}

const PlotWindowLayout* FindPlotWindowLayout(const QString& name)
{
    for (const PlotWindowLayout& s : DeclaredPlotLayouts()) {
        if (s.name == name)
            return &s;
    }
    return nullptr;
}

} // namespace vq
