#pragma once
// How the cells of an exported workbook show: read from its sheet's XML
// and its styles, as a spreadsheet program reads them.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QXmlStreamReader>
#include <map>
#include <vector>
#include <zip.h>

namespace vq::test {

inline QByteArray ZipPart(const QString& path, const char* name)
{
    int err = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!zip)
        return {};
    QByteArray bytes;
    zip_stat_t st;
    if (zip_stat(zip, name, 0, &st) == 0) {
        bytes.resize(qsizetype(st.size));
        zip_file_t* f = zip_fopen(zip, name, 0);
        if (!f || zip_fread(f, bytes.data(), st.size) != zip_int64_t(st.size))
            bytes.clear();
        if (f)
            zip_fclose(f);
    }
    zip_close(zip);
    return bytes;
}

// How a cell of the workbook shows: its number format code ("General" for
// none) and whether its font is bold.
struct CellLook {
    QString format;
    bool bold = false;
    QString value; // the text of its <v>: a number as written
};

// The look of every cell of the first sheet, by its reference ("B2"),
// read from the sheet's style indexes and the workbook's styles.
inline std::map<QString, CellLook> CellLooks(const QString& path)
{
    std::map<int, QString> formatCodes = {{0, QStringLiteral("General")}, {1, QStringLiteral("0")},
                                          {2, QStringLiteral("0.00")}};
    std::vector<bool> fontBold;
    std::vector<std::pair<int, int>> xfs; // numFmtId, fontId
    QXmlStreamReader styles(ZipPart(path, "xl/styles.xml"));
    QString section;
    while (!styles.atEnd()) {
        if (!styles.readNextStartElement())
            continue;
        const QStringView n = styles.name();
        const auto a = styles.attributes();
        if (n == u"numFmt")
            formatCodes[a.value("numFmtId").toInt()] = a.value("formatCode").toString();
        else if (n == u"fonts" || n == u"cellXfs" || n == u"cellStyleXfs")
            section = n.toString();
        else if (n == u"font" && section == u"fonts")
            fontBold.push_back(false);
        else if (n == u"b" && section == u"fonts" && !fontBold.empty())
            fontBold.back() = true;
        else if (n == u"xf" && section == u"cellXfs")
            xfs.emplace_back(a.value("numFmtId").toInt(), a.value("fontId").toInt());
    }
    std::map<QString, CellLook> looks;
    QXmlStreamReader sheet(ZipPart(path, "xl/worksheets/sheet1.xml"));
    while (!sheet.atEnd()) {
        if (!sheet.readNextStartElement() || sheet.name() != u"c")
            continue;
        const auto a = sheet.attributes();
        const size_t s = a.hasAttribute("s") ? size_t(a.value("s").toInt()) : 0;
        CellLook look{QStringLiteral("General"), false, QString()};
        if (s < xfs.size()) {
            look.format = formatCodes.count(xfs[s].first) ? formatCodes[xfs[s].first] : QStringLiteral("?");
            look.bold = size_t(xfs[s].second) < fontBold.size() && fontBold[size_t(xfs[s].second)];
        }
        const QString ref = a.value("r").toString();
        while (!sheet.atEnd() && !(sheet.isEndElement() && sheet.name() == u"c")) {
            sheet.readNext();
            if (sheet.isStartElement() && sheet.name() == u"v")
                look.value = sheet.readElementText();
        }
        looks[ref] = look;
    }
    return looks;
}

} // namespace vq::test
