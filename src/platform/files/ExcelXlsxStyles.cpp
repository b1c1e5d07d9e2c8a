#include "platform/files/ExcelXlsxStyles.h"

#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace vq::excel {

int FixedFormatDecimals(const QString& code)
{
    static const QRegularExpression fixed(QStringLiteral("^0(\\.(0+))?$"));
    const QRegularExpressionMatch m = fixed.match(code);
    return m.hasMatch() ? int(m.capturedLength(2)) : -1;
}

std::vector<int> ReadCellFormatDecimals(Package& package, const QString& workbookPart, int mostDecimals)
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
    // The built-in formats "0" and "0.00"; the workbook's own by their id.
    QHash<int, int> decimalsOfFormat{{1, 0}, {2, 2}};
    std::vector<int> decimals;
    QXmlStreamReader xml(dev.get());
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs"))
            inCellXfs = false;
        if (!xml.isStartElement())
            continue;
        const auto attrs = xml.attributes();
        if (xml.name() == QLatin1String("numFmt")) {
            bool ok = false;
            const int id = attrs.value(QLatin1String("numFmtId")).toInt(&ok);
            if (ok)
                decimalsOfFormat.insert(id, FixedFormatDecimals(attrs.value(QLatin1String("formatCode")).toString()));
        } else if (xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = true;
        } else if (inCellXfs && xml.name() == QLatin1String("xf")) {
            bool ok = false;
            const int id = attrs.value(QLatin1String("numFmtId")).toInt(&ok);
            const int shown = ok ? decimalsOfFormat.value(id, -1) : -1;
            decimals.push_back(shown <= mostDecimals ? shown : -1);
        }
    }
    if (xml.hasError() || dev->Failed() != ZipEntryDevice::Failure::None)
        return {};
    return decimals;
}

} // namespace vq::excel
