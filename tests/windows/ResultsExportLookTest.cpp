// A results grid exported as a workbook shows there as on the screen: each
// number with the decimals the grid shows, bold where the grid is bold.
#include "platform/grid/VaSpread.h"
#include "windows/ResultsFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <map>
#include <vector>
#include <zip.h>

namespace vq {
namespace {

QByteArray ZipPart(const QString& path, const char* name)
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
};

// The look of every cell of the first sheet, by its reference ("B2"),
// read from the sheet's style indexes and the workbook's styles.
std::map<QString, CellLook> CellLooks(const QString& path)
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
        CellLook look{QStringLiteral("General"), false};
        if (s < xfs.size()) {
            look.format = formatCodes.count(xfs[s].first) ? formatCodes[xfs[s].first] : QStringLiteral("?");
            look.bold = size_t(xfs[s].second) < fontBold.size() && fontBold[size_t(xfs[s].second)];
        }
        looks[a.value("r").toString()] = look;
    }
    return looks;
}

void WriteNumber(VaSpread& g, int col, int row, double v, int decimals, bool bold)
{
    g.SetCol(col);
    g.SetRow(row);
    if (decimals >= 0) {
        g.SetCellType(kCellNumber);
        g.SetTypeNumberDecPlaces(decimals);
    }
    g.SetFontBold(bold);
    g.SetValue(QVariant(v));
}

TEST(ResultsExportLook, NumbersKeepTheirShownDecimalsAndBold)
{
    VaSpread g;
    g.SetCol(1);
    g.SetRow(1);
    g.SetFontBold(true);
    g.SetText(QStringLiteral("Slope"));
    WriteNumber(g, 2, 1, 0.974439375, 4, false);
    WriteNumber(g, 3, 1, 12.5, 0, false);
    WriteNumber(g, 2, 2, -3.14159, 2, true);
    WriteNumber(g, 3, 2, 7.25, -1, false); // a number as typed: no fixed decimals
    g.SetCol(1);
    g.SetRow(3);
    g.SetText(QStringLiteral("0.500")); // a number written as its text
    ASSERT_EQ(g.CellText(2, 1).toStdString(), "0.9744");

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("results.xlsx"));
    QString error;
    ASSERT_TRUE(ExportResultsFile(g, path, QStringLiteral("Results"), &error)) << error.toStdString();
    const std::map<QString, CellLook> looks = CellLooks(path);
    struct Case {
        const char* cell;
        const char* format;
        bool bold;
    };
    const Case cases[] = {
        {"A1", "General", true}, {"B1", "0.0000", false}, {"C1", "0", false},
        {"B2", "0.00", true},    {"C2", "General", false}, {"A3", "0.000", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        const auto it = looks.find(QString::fromLatin1(c.cell));
        ASSERT_NE(it, looks.end());
        EXPECT_EQ(it->second.format.toStdString(), c.format);
        EXPECT_EQ(it->second.bold, c.bold);
    }
}

} // namespace
} // namespace vq
