// A chart's picture saved onto a full disk, on a small file system the test
// mounts for itself (skipped, saying why, where none can be made): in every
// format, with and without its points file, a failed save names the picture
// and says "No space left on device", leaves the old picture and the old
// points file byte for byte and nothing beside them.
#include "platform/chart/Chart2D.h"
#include "platform/files/ExcelTestSupport.h"
#include "platform/files/SmallFileSystem.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>

#include <cerrno>

namespace vq {
namespace {

const QByteArray kOldPicture = "old file, keep me....\n";

void WriteOldPicture(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(kOldPicture), kOldPicture.size());
}

QStringList PictureFolder(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Five points and a line, with the points saved beside the picture.
void FillFivePoints(Chart2D& c)
{
    c.SetWidth(7280);
    c.SetHeight(5780);
    ChartData& d = c.ChartGroups(1).Data();
    d.SetNumSeries(1);
    d.SetNumPoints(1, 5);
    for (int i = 1; i <= 5; ++i) {
        d.SetX(1, i, i);
        d.SetY(1, i, i * 1.5 - 0.25);
    }
}

TEST(ChartFullDisk, AFailedPictureKeepsTheOldPictureAndPointsAndSaysWhy)
{
    VQ_SMALL_FILE_SYSTEM(fs, 1 << 20);
    const QString full = qt_error_string(ENOSPC);
    Chart2D chart;
    FillFivePoints(chart);
    struct Case {
        const char* picture;
        bool menu;   // through the chart's menu (PNG, SVG, PDF), else its save
        bool points; // the points file saved too (an old one beside it)
    };
    const Case cases[] = {
        {"c.png", true, false}, {"c.svg", true, false}, {"c.pdf", true, false},
        {"c.bmp", false, false}, {"c.png", true, true},  {"c.pdf", true, true},
    };
    for (const Case& k : cases) {
        for (const qint64 free : {0, 4096}) {
            SCOPED_TRACE(std::string(k.picture) + (k.points ? " with points, " : ", ") + std::to_string(free));
            fs.RemoveAllBut({});
            const QString picture = fs.Path() + "/" + k.picture;
            const QString points = fs.Path() + "/c.points.txt";
            WriteOldPicture(picture);
            QStringList expected{"filler", k.picture};
            if (k.points) {
                WriteOldPicture(points);
                expected << "c.points.txt";
            }
            expected.sort();
            chart.ChartGroups(1).Data().SetChartDataSaved(k.points);
            ASSERT_TRUE(fs.Fill(free));
            test::Dialogs().ClearShown();
            if (k.menu) {
                test::Dialogs().Queue(picture);
                EXPECT_FALSE(chart.SaveFromMenu());
                EXPECT_EQ(test::Dialogs().Messages(),
                          QStringList{QStringLiteral("The chart could not be saved as %1: %2").arg(picture, full)});
            } else {
                QString error;
                EXPECT_FALSE(chart.ChartSaveBitmap(picture, 1, &error));
                EXPECT_EQ(error, full);
            }
            EXPECT_EQ(test::FileBytes(picture), kOldPicture) << "the picture changed";
            if (k.points) {
                EXPECT_EQ(test::FileBytes(points), kOldPicture) << "the points file changed";
            }
            EXPECT_EQ(PictureFolder(fs.Path()), expected);
        }
    }
    // Room for the picture but not for its points file: neither replaces
    // its old file.
    fs.RemoveAllBut({});
    ASSERT_TRUE(chart.ChartSaveBitmap(fs.Path() + "/size.png"));
    const qint64 pages = (QFile(fs.Path() + "/size.png").size() + 4095) / 4096;
    fs.RemoveAllBut({});
    WriteOldPicture(fs.Path() + "/c.png");
    WriteOldPicture(fs.Path() + "/c.points.txt");
    chart.ChartGroups(1).Data().SetChartDataSaved(true);
    ASSERT_TRUE(fs.Fill(pages * 4096));
    test::Dialogs().ClearShown();
    test::Dialogs().Queue(fs.Path() + "/c.png");
    EXPECT_FALSE(chart.SaveFromMenu());
    EXPECT_EQ(test::Dialogs().Messages(),
              QStringList{QStringLiteral("The points of the chart could not be saved as %1: %2")
                              .arg(fs.Path() + "/c.points.txt", full)});
    EXPECT_EQ(test::FileBytes(fs.Path() + "/c.png"), kOldPicture) << "the picture changed";
    EXPECT_EQ(test::FileBytes(fs.Path() + "/c.points.txt"), kOldPicture) << "the points file changed";
    EXPECT_EQ(PictureFolder(fs.Path()), (QStringList{"c.png", "c.points.txt", "filler"}));

    // With room, the same saves work.
    fs.RemoveAllBut({});
    chart.ChartGroups(1).Data().SetChartDataSaved(true);
    test::Dialogs().Queue(fs.Path() + "/c.png");
    EXPECT_TRUE(chart.SaveFromMenu());
    EXPECT_TRUE(test::FileBytes(fs.Path() + "/c.png").startsWith("\x89PNG"));
    EXPECT_TRUE(test::FileBytes(fs.Path() + "/c.points.txt").startsWith("series\tpoint\tx\ty\n"));
    test::Dialogs().ClearShown();
    test::Dialogs().ClearQueue();
}

} // namespace
} // namespace vq
