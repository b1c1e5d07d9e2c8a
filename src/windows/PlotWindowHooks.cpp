#include "platform/Forms.h"
#include "windows/WindowSets.h"

#include <QMetaObject>

namespace vq {

// A plot window offers its chart's clearing as the invokable ClearChart().
void ClearPlotWindow(const QString& name)
{
    VbForm* form = Forms::Find(name);
    if (!form || form->metaObject()->indexOfMethod("ClearChart()") < 0)
        return;
    QMetaObject::invokeMethod(form, "ClearChart", Qt::DirectConnection);
}

} // namespace vq
