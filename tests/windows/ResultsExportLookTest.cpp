// A results grid exported as a workbook shows there as on the screen: each
// number with the decimals the grid shows, bold where the grid is bold.
#include "platform/grid/VaSpread.h"
#include "support/WorkbookLooks.h"
#include "windows/ResultsFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace vq {
namespace {

using test::CellLook;
using test::CellLooks;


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
