#pragma once
// The OK of a method-evaluation options dialog (control chart, precision):
// with the hourglass, the dialog's declared boxes checked; a refusal shows
// its message and the dialog stays as it is. Otherwise a fresh run of the results window,
// whose load computes, then the results window maximized with the plot
// windows the run drew, and the dialog hidden (it stays loaded: the load
// reads its options). After a run that stopped no plot window is on screen:
// one still open from an earlier run is hidden with its cleared chart.
#include <QString>
#include <QStringList>

namespace vq {

class VbForm;

void RunMethodEvalOk(VbForm* dialog, const QString& results, const QStringList& plots);

} // namespace vq
