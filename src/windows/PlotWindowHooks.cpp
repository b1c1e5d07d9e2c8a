#include "platform/runtime/Forms.h"
#include "windows/PlotWindow.h"
#include "windows/WindowSets.h"

#include <QMetaObject>

namespace vq {

void ClearPlotWindow(const QString& name)
{
    VbForm* form = Forms::Find(name);
    if (!form)
        return;
    if (qobject_cast<PlotWindow*>(form)) {
        ClearPlotChart(name);
        return;
    }
    // Any other window with a chart offers its clearing as an invokable
    // ClearChart().
    if (form->metaObject()->indexOfMethod("ClearChart()") >= 0)
        QMetaObject::invokeMethod(form, "ClearChart", Qt::DirectConnection);
}

} // namespace vq
