#pragma once
// The plotted points of a chart as a tab-separated text file: a header line
// "series<TAB>point<TAB>x<TAB>y", then one line per point drawn (holes are
// left out). The series of group 1 are numbered from 1, those of group 2
// follow on; numbers are written in full (shortest exact form).
#include <QByteArray>
#include <QString>

namespace vq {

class ChartModel;

// The points file beside a picture: "plot.png" -> "plot.points.txt".
QString ChartPointsPath(const QString& picturePath);
// The points file's text.
QByteArray ChartPointsBytes(const ChartModel& model);
// False with the reason in `error` when the file could not be written.
bool WriteChartPoints(const ChartModel& model, const QString& path, QString* error = nullptr);

} // namespace vq
