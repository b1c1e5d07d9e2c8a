/*
 * Learns, for each cell format in a workbook's styles part, how many decimals it shows, whether in
 * scientific form, and whether it shows a date. ReadCellFormatDecimals finds the styles part
 * through the workbook's relationships. It fills a table of format codes by id, seeded with
 * built-ins 1, 2 and 11, from each <numFmt> as it is read. It then looks up each <cellXfs> entry's
 * id in that table, so <numFmt> entries must come before <cellXfs>.
 */
#include "platform/files/ExcelXlsxStyles.h"

#include "platform/basic/NumberFormatDates.h"

#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace vq::excel {

ShownDecimals FormatCodeDecimals(const QString& code)
{
    // Group 2 holds the zeros after the point and group 3 the exponent: "0.000E+00" gives 3
    // decimals, scientific; "0" gives 0. A one-digit exponent "0.0E+0" does not match and stays
    // -1.
    static const QRegularExpression plain(QStringLiteral("^0(\\.(0+))?([Ee]\\+00)?$"));
    const QRegularExpressionMatch m = plain.match(code);
    if (!m.hasMatch())
        return {};
    return {int(m.capturedLength(2)), m.capturedLength(3) > 0};
}

std::vector<ShownDecimals> ReadCellFormatDecimals(Package& package, const QString& workbookPart, int mostDecimals)
{
    QHash<QString, Relationship> rels;
    if (!ReadRelationships(package, workbookPart, rels))
        return {};
    QString stylesPart;
    for (const auto& r : rels) {
        if (r.type == QLatin1String("styles"))
            stylesPart = r.target;
    }
    if (stylesPart.isEmpty())
        return {};
    auto dev = OpenPart(package, stylesPart);
    if (!dev)
        return {};
    // The built-in formats "0", "0.00" and "0.00E+00"; the workbook's own
    // by their id.
    QHash<int, ShownDecimals> decimalsOfFormat{{1, {0, false}}, {2, {2, false}}, {11, {2, true}}};
    std::vector<ShownDecimals> decimals;
    QXmlStreamReader xml(dev.get());
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        // Ending the flag here keeps <xf> elements after <cellXfs>, such as those of
        // <cellStyleXfs>, from being counted.
        if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs"))
            inCellXfs = false;
        if (!xml.isStartElement())
            continue;
        const auto attrs = xml.attributes();
        if (xml.name() == QLatin1String("numFmt")) {
            bool ok = false;
            const int id = attrs.value(QLatin1String("numFmtId")).toInt(&ok);
            if (ok) {
                const QString code = attrs.value(QLatin1String("formatCode")).toString();
                ShownDecimals shown = FormatCodeDecimals(code);
                shown.date = NumberFormatShowsDate(id, code.toStdString());
                decimalsOfFormat.insert(id, shown);
            }
        } else if (xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = true;
        } else if (inCellXfs && xml.name() == QLatin1String("xf")) {
            bool ok = false;
            const int id = attrs.value(QLatin1String("numFmtId")).toInt(&ok);
            ShownDecimals shown = ok ? decimalsOfFormat.value(id) : ShownDecimals();
            // An id with no code known keeps -1 decimals, but a built-in date id still marks the
            // format as a date.
            if (ok && !decimalsOfFormat.contains(id))
                shown.date = NumberFormatShowsDate(id, {});
            if (shown.decimals > mostDecimals)
                shown = ShownDecimals{-1, false, shown.date};
            // The vector's position is the cell's style index `s`.
            decimals.push_back(shown);
        }
    }
    // Any read failure discards every format, so numbers show as general.
    if (xml.hasError() || dev->Failed() != ZipEntryDevice::Failure::None)
        return {};
    return decimals;
}

} // namespace vq::excel
