/*
 * Builds the points text of a chart by walking groups 1 and 2, then each series and each point in
 * order, and writes it through WriteWholeFile. The points path keeps the picture's directory and
 * complete base name.
 */
#include "platform/chart/ChartPoints.h"

#include "platform/chart/Chart2D.h"
#include "platform/files/ReplacingFile.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <cmath>

namespace vq {

namespace {

QString Number(double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); }

} // namespace

QString ChartPointsPath(const QString& picturePath)
{
    const QFileInfo info(picturePath);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".points.txt"));
}

QByteArray ChartPointsBytes(const ChartModel& model)
{
    QString text = QStringLiteral("series\tpoint\tx\ty\n");
    // Offset added to series numbers so group 2 follows group 1: with 3 series in group 1, group
    // 2's series 1 is written as 4.
    int first = 0;
    for (int g = 1; g <= 2; ++g) {
        const ChartGroup& group = model.ChartGroups(g);
        const ChartData& data = group.Data();
        for (int s = 1; s <= data.NumSeries(); ++s) {
            for (int p = 1; p <= data.NumPoints(s); ++p) {
                double x = data.X(s, p);
                const double y = data.Y(s, p);
                // A column without x of its own stands at the first series' x.
                if (group.Type() == ChartType::Bar && ChartData::IsHole(x) && s > 1 && p <= data.NumPoints(1))
                    x = data.X(1, p);
                // A point with a hole or a non-finite coordinate is skipped, but the next point
                // keeps its own index p, so the point column can have gaps.
                if (ChartData::IsHole(x) || ChartData::IsHole(y) || !std::isfinite(x) || !std::isfinite(y))
                    continue;
                text += QString::number(first + s) + '\t' + QString::number(p) + '\t' + Number(x) + '\t' + Number(y)
                        + '\n';
            }
        }
        first += data.NumSeries();
    }
    return text.toUtf8();
}

bool WriteChartPoints(const ChartModel& model, const QString& path, QString* error)
{
    return WriteWholeFile(path, ChartPointsBytes(model), error);
}

} // namespace vq
