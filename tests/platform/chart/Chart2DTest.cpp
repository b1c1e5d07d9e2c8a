#include "platform/chart/Chart2D.h"

#include "platform/basic/VbError.h"
#include "platform/chart/ChartDrawing.h"
#include "platform/runtime/ProgramFault.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <functional>

namespace vq {
namespace {

int ErrorNumber(const std::function<void()>& f)
{
    try {
        f();
    } catch (const VbError& e) {
        return e.number();
    }
    return 0;
}

// The pixel colours of an image, counted coarsely (a blank picture has one).
int ColourCount(const QImage& img)
{
    QSet<QRgb> colours;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2)
            colours.insert(img.pixel(x, y) & 0xF0F0F0);
    return colours.size();
}

// A small x-y chart: points, a fitted line, a dotted identity line.
void FillXY(Chart2D& c)
{
    ChartGroup& g = c.ChartGroups(1);
    ChartData& d = g.Data();
    d.SetNumSeries(3);
    d.SetNumPoints(1, 5);
    d.SetNumPoints(2, 2);
    d.SetNumPoints(3, 2);
    const double x[] = {1, 2, 3, 4, 5}, y[] = {1.2, 1.9, 3.2, 3.8, 5.1};
    for (int i = 1; i <= 5; ++i) {
        d.SetX(1, i, x[i - 1]);
        d.SetY(1, i, y[i - 1]);
    }
    d.SetX(2, 1, 1);
    d.SetY(2, 1, 1.1);
    d.SetX(2, 2, 5);
    d.SetY(2, 2, 5.0);
    d.SetX(3, 1, 1);
    d.SetY(3, 1, 1);
    d.SetX(3, 2, 5);
    d.SetY(3, 2, 5);
    g.Styles(1).Line().SetPattern(kPatternNone);
    g.Styles(1).Symbol().SetShape(kShapeCircle);
    g.Styles(2).Symbol().SetShape(kShapeNone);
    g.Styles(3).Line().SetPattern(kPatternDotted);
    g.Styles(3).Symbol().SetShape(kShapeNone);
    c.Axis("X").SetTitle("x");
    c.Axis("Y").SetTitle("y");
}

TEST(Chart2DModel, FilledThroughTheMembersReadsBack)
{
    Chart2D c;
    FillXY(c);
    ChartGroup& g = c.ChartGroups(1);
    EXPECT_EQ(g.Data().NumSeries(), 3);
    EXPECT_EQ(g.Data().NumPoints(1), 5);
    EXPECT_EQ(g.Data().NumPoints(3), 2);
    EXPECT_EQ(g.Data().X(1, 3), 3.0);
    EXPECT_EQ(g.Data().Y(1, 5), 5.1);
    EXPECT_EQ(g.Styles(1).Line().Pattern(), kPatternNone);
    EXPECT_EQ(g.Styles(1).Symbol().Shape(), 10);
    EXPECT_EQ(g.Styles(3).Line().Pattern(), 4);
    g.Styles(2).Line().SetColor(8040);
    g.Styles(2).Line().SetWidth(2);
    EXPECT_EQ(g.Styles(2).Line().Color(), 8040);
    EXPECT_EQ(g.Styles(2).Line().Width(), 2);
    EXPECT_EQ(VbRgb(104, 31, 0), 8040); // &H1F68
    EXPECT_EQ(c.ChartArea().Axes("x").Title(), "x");
    c.Header().SetText("True values");
    EXPECT_EQ(c.Header().Text(), "True values");
    EXPECT_TRUE(g.Data().ChartDataSaved());
    g.Data().SetChartDataSaved(false);
    EXPECT_FALSE(g.Data().ChartDataSaved());

    // Counts first: a larger count adds holes, a smaller drops points.
    g.Data().SetNumPoints(1, 7);
    EXPECT_TRUE(ChartData::IsHole(g.Data().X(1, 7)));
    EXPECT_EQ(g.Data().X(1, 5), 5.0);
    g.Data().SetNumPoints(1, 2);
    EXPECT_EQ(g.Data().NumPoints(1), 2);
    g.Data().SetNumPoints(1, 3);
    EXPECT_TRUE(ChartData::IsHole(g.Data().Y(1, 3)));
}

TEST(Chart2DModel, StylesKeepTheirLookWhenTheSeriesCountChanges)
{
    Chart2D c;
    ChartStyleDesign design;
    ChartStyle red;
    red.Line().SetPattern(kPatternNone);
    red.Symbol().SetColor(VbRgb(255, 0, 0));
    design.styles = {red};
    design.otherPattern = kPatternShortDash;
    design.otherShape = kShapeNone;
    ChartGroup& g = c.ChartGroups(1);
    g.SetStyleDesign(design);
    g.Data().SetNumSeries(4);
    g.Styles(2).Symbol().SetShape(kShapeDot);
    g.Data().SetNumSeries(1);
    g.Data().SetNumSeries(5);
    EXPECT_EQ(g.Styles(1).Symbol().Color(), VbRgb(255, 0, 0));
    EXPECT_EQ(g.Styles(1).Line().Pattern(), kPatternNone);
    EXPECT_EQ(g.Styles(2).Symbol().Shape(), kShapeDot); // as a filler left it
    EXPECT_EQ(g.Styles(5).Line().Pattern(), kPatternShortDash);
    EXPECT_EQ(g.Styles(5).Symbol().Shape(), kShapeNone);
}

TEST(Chart2DModel, WrongIndexesAndCodesRaiseTheOldErrors)
{
    Chart2D c;
    ChartData& d = c.ChartGroups(1).Data();
    d.SetNumSeries(2);
    d.SetNumPoints(1, 3);
    struct Case {
        const char* what;
        std::function<void()> f;
        int error;
    };
    const Case cases[] = {
        {"point 4", [&] { d.SetX(1, 4, 1.0); }, 9},
        {"point 0", [&] { d.Y(1, 0); }, 9},
        {"empty series", [&] { d.SetY(2, 1, 1.0); }, 9},
        {"point style at point 0", [&] { c.ChartGroups(1).PointStyles().Add(1, 0); }, 9},
        {"negative series", [&] { d.SetNumSeries(-1); }, 380},
        {"negative points", [&] { d.SetNumPoints(1, -2); }, 380},
        {"pattern 0", [&] { c.ChartGroups(1).Styles(1).Line().SetPattern(0); }, 380},
        {"pattern 8", [&] { c.ChartGroups(1).Styles(1).Line().SetPattern(8); }, 380},
        {"shape 14", [&] { c.ChartGroups(1).Styles(1).Symbol().SetShape(14); }, 380},
        {"axis min NaN", [&] { c.Axis("X").SetMin(std::nan("")); }, 380},
    };
    for (const Case& k : cases)
        EXPECT_EQ(ErrorNumber(k.f), k.error) << k.what;
    EXPECT_EQ(d.NumPoints(1), 3) << "a refused setting changes nothing";
}

// A series, style or group index is written in the code, never read from
// the data: one outside its range is a fault of the program, not the old
// run-time error that a filler's handler would show as "Error".
TEST(Chart2DModel, ASeriesStyleOrGroupIndexOutOfRangeIsAProgramFault)
{
    Chart2D c;
    ChartData& d = c.ChartGroups(1).Data();
    d.SetNumSeries(2);
    d.SetNumPoints(1, 3);
    const Chart2D& constChart = c;
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"the chart has no group 3", [&] { c.ChartGroups(3); }},
        {"the chart has no group 0", [&] { constChart.Model().ChartGroups(0); }},
        {"the chart has no series 3 (it has 2)", [&] { d.SetNumPoints(3, 1); }},
        {"the chart has no series 0 (it has 2)", [&] { d.NumPoints(0); }},
        {"the chart has no style 0", [&] { c.ChartGroups(1).Styles(0); }},
        {"the chart has no series 0 to style", [&] { c.ChartGroups(1).PointStyles().Add(0, 1); }},
        {"the chart has no point style 1 (it has 0)", [&] { c.ChartGroups(1).PointStyles().Item(1); }},
        {"the chart has no series -1 to label", [&] { c.ChartGroups(1).SetSeriesLabel(-1, "a"); }},
        {"the chart has no series 0 to label", [&] { c.ChartGroups(2).SeriesLabel(0); }},
    };
    for (const auto& [expected, f] : cases) {
        QString fault;
        try {
            f();
        } catch (const ProgramFault& e) {
            fault = e.Text();
        } catch (const VbError&) {
            fault = QStringLiteral("(VbError)");
        }
        EXPECT_EQ(fault.toStdString(), expected);
    }
    EXPECT_EQ(d.NumSeries(), 2) << "a refused setting changes nothing";
    EXPECT_EQ(d.NumPoints(1), 3);
}

// An axis is named in the code, never by the data: a name the chart does not
// have is a fault of the program (like a misspelt control), not the old
// run-time error that a filler's handler would turn into a failed plot.
TEST(Chart2DModel, AnAxisNameThatDoesNotExistIsAProgramFault)
{
    Chart2D c;
    FillXY(c);
    c.Render(QSize(400, 300));
    const Chart2D& constChart = c;
    const std::pair<const char*, std::function<void(const QString&)>> uses[] = {
        {"Axis", [&](const QString& n) { c.Axis(n); }},
        {"const Axis", [&](const QString& n) { constChart.Model().Axis(n); }},
        {"ChartArea().Axes", [&](const QString& n) { c.ChartArea().Axes(n); }},
        {"DrawnAxisRange", [&](const QString& n) { DrawnAxisRange(c, n); }},
    };
    for (const auto& [use, f] : uses) {
        for (const char* name : {"Z", "XX", "Y3", "X1", ""}) {
            SCOPED_TRACE(std::string(use) + " \"" + name + "\"");
            QString fault;
            try {
                f(QString::fromLatin1(name));
            } catch (const ProgramFault& e) {
                fault = e.Text();
            } catch (const VbError&) {
                fault = QStringLiteral("(VbError)");
            }
            EXPECT_EQ(fault.toStdString(), std::string("the chart has no axis ") + name);
        }
        // The names that exist, in any case.
        for (const char* name : {"X", "y", "Y2", "x"})
            EXPECT_NO_THROW(f(QString::fromLatin1(name))) << use << " " << name;
    }
}

TEST(Chart2DAxes, SetRangesReadBackAndAutomaticRangesCoverTheData)
{
    Chart2D c;
    FillXY(c);
    ChartAxis& x = c.Axis("X");
    // Automatic: whole steps around the data 1..5.
    EXPECT_LE(x.Min(), 1.0);
    EXPECT_GE(x.Max(), 5.0);
    EXPECT_EQ(x.DataMin(), 1.0);
    EXPECT_EQ(x.DataMax(), 5.0);
    EXPECT_TRUE(x.IsMinAuto());
    const double step = x.TickStep();
    EXPECT_NEAR(std::remainder(x.Min(), step), 0.0, 1e-9);
    EXPECT_NEAR(std::remainder(x.Max(), step), 0.0, 1e-9);

    // Extending a series to the shown ends keeps the shown range.
    const double lo = x.Min(), hi = x.Max();
    c.ChartGroups(1).Data().SetX(3, 1, lo);
    c.ChartGroups(1).Data().SetX(3, 2, hi);
    EXPECT_EQ(x.Min(), lo);
    EXPECT_EQ(x.Max(), hi);

    // Set: exactly as set (the dot plots set 3 and 7 and read them back).
    x.SetMin(3);
    x.SetMax(7);
    EXPECT_EQ(x.Min(), 3.0);
    EXPECT_EQ(x.Max(), 7.0);
    EXPECT_FALSE(x.IsMinAuto());
    x.SetMinAuto();
    EXPECT_TRUE(x.IsMinAuto());
    EXPECT_LE(x.Min(), 1.0);
}

TEST(Chart2DAxes, SetDataRangeIsShownExactlyOnBothYAxes)
{
    // Trueness profile: true values 100 and 200, means 98 and 205, SEMs 1
    // and 2; the y range is 0 to 207 on Y and Y2.
    Chart2D c;
    ChartGroup& cols = c.ChartGroups(1);
    cols.SetChartType(ChartType::Bar);
    ChartGroup& dots = c.ChartGroups(2);
    dots.SetUsesY2(true);
    cols.Data().SetNumSeries(2);
    cols.Data().SetNumPoints(1, 2);
    cols.Data().SetNumPoints(2, 2);
    dots.Data().SetNumSeries(1);
    dots.Data().SetNumPoints(1, 2);
    for (const char* axis : {"Y", "Y2"}) {
        c.ChartArea().Axes(axis).SetDataMin(0);
        c.ChartArea().Axes(axis).SetDataMax(207);
    }
    const double t[] = {100, 200}, m[] = {98, 205}, sem[] = {1, 2};
    for (int i = 1; i <= 2; ++i) {
        cols.Data().SetX(1, i, i);
        cols.Data().SetY(1, i, t[i - 1]);
        cols.Data().SetY(2, i, m[i - 1]);
        dots.Data().SetX(1, i, i + 0.125);
        dots.Data().SetY(1, i, m[i - 1] + sem[i - 1]);
    }
    for (const char* axis : {"Y", "Y2"}) {
        EXPECT_EQ(c.Axis(axis).Min(), 0.0) << axis;
        EXPECT_EQ(c.Axis(axis).Max(), 207.0) << axis;
    }
    // Columns stand on the x axis from half a unit left of the first level.
    EXPECT_LE(c.Axis("X").Min(), 0.5);
    EXPECT_GE(c.Axis("X").Max(), 2.5);
    EXPECT_GT(ColourCount(c.Render(QSize(400, 300))), 4);
    // Kept for a look: red and blue columns on Y, black dots on Y2.
    c.SetWidth(6000);
    c.SetHeight(4500);
    c.Axis("Y").SetTitle("Y");
    c.Axis("Y2").SetTitle("Y2");
    const QString dir = QCoreApplication::applicationDirPath() + "/../test-pictures";
    QDir().mkpath(dir);
    EXPECT_TRUE(c.ChartSaveBitmap(dir + "/columns.png"));
}

TEST(Chart2DPointStyles, AddedStyleReplacesTheSeriesSymbolForItsPoint)
{
    Chart2D c;
    ChartGroup& g = c.ChartGroups(1);
    g.Data().SetNumSeries(1);
    g.Data().SetNumPoints(1, 3);
    g.Styles(1).Symbol().SetShape(kShapeCircle);
    g.PointStyles().Add(1, 2).Symbol().SetShape(kShapeDot);
    g.PointStyles().Add(1, 3).Symbol().SetShape(kShapeNone);
    ASSERT_EQ(g.PointStyles().Count(), 2);
    EXPECT_EQ(g.PointStyles().Item(1).point, 2);
    EXPECT_EQ(g.PointStyles().Find(1, 2)->Symbol().Shape(), kShapeDot);
    EXPECT_EQ(g.PointStyles().Find(1, 3)->Symbol().Shape(), kShapeNone);
    EXPECT_EQ(g.PointStyles().Find(1, 1), nullptr);
    c.Model().ClearData();
    EXPECT_EQ(g.PointStyles().Count(), 0);
    EXPECT_EQ(g.Data().NumSeries(), 0);
    EXPECT_EQ(g.Styles(1).Symbol().Shape(), kShapeCircle) << "styles stay";
}

TEST(Chart2DView, ChangesRedrawOnceAfterTheBatch)
{
    Chart2D c;
    QApplication::processEvents();
    const int before = c.RebuildCount();
    FillXY(c);
    EXPECT_TRUE(c.RefreshPending());
    EXPECT_EQ(c.RebuildCount(), before) << "no redraw per point";
    QApplication::processEvents();
    EXPECT_EQ(c.RebuildCount(), before + 1);
    EXPECT_FALSE(c.RefreshPending());
}

TEST(Chart2DView, TenThousandPointsDrawInOnePass)
{
    // A worksheet of 10000 samples: drawing the scatter and a line through
    // it must not cost a redraw of the series for every point.
    Chart2D c;
    c.SetWidth(7000);
    c.SetHeight(5000);
    ChartData& d = c.ChartGroups(1).Data();
    const int n = 10000;
    d.SetNumSeries(2);
    d.SetNumPoints(1, n);
    d.SetNumPoints(2, n);
    for (int p = 1; p <= n; ++p) {
        d.SetX(1, p, p);
        d.SetY(1, p, (p * 7919) % 1000);
        d.SetX(2, p, p);
        d.SetY(2, p, p / 10.0);
    }
    c.ChartGroups(1).Styles(1).Symbol().SetShape(kShapeCircle);
    c.ChartGroups(1).Styles(2).Line().SetPattern(kPatternSolid);
    c.Refresh();
    QApplication::processEvents();
    // Both series are drawn whole: the symbols of the first and the line of
    // the second each hold all n points, up to the last.
    bool first = false, second = false;
    for (const QVector<QPointF>& curve : DrawnCurves(c)) {
        if (curve.size() != n)
            continue;
        const QPointF& last = curve.back();
        first = first || (last.x() == n && last.y() == (n * 7919) % 1000);
        second = second || (last.x() == n && last.y() == n / 10.0);
    }
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
}

TEST(Chart2DPictures, SavedPictureHasTheChartSizeAndIsNotBlank)
{
    Chart2D c;
    c.SetWidth(7280); // twips: 485 x 385 pixels
    c.SetHeight(5780);
    EXPECT_EQ(c.Width(), 7280.0f);
    FillXY(c);
    const QString dir = test::TempDir();
    struct Case {
        QString file;
        const char* format;
    };
    for (const Case& k : {Case{"chart.png", "PNG"}, Case{" Chart2D1.bmp", "BMP"}, Case{"noext", "BMP"}}) {
        const QString path = dir + "/" + k.file;
        ASSERT_TRUE(c.ChartSaveBitmap(path, 1)) << k.file.toStdString();
        QImage img;
        ASSERT_TRUE(img.load(path, k.format)) << k.file.toStdString();
        EXPECT_EQ(img.size(), QSize(485, 385));
        EXPECT_GT(ColourCount(img), 6) << "a drawn chart, not a blank picture";
    }
    const QString svg = dir + "/chart.svg";
    ASSERT_TRUE(c.ChartSaveBitmap(svg));
    EXPECT_GT(QFileInfo(svg).size(), 1000);
    // Vector files draw the symbols as shapes (five open circles), never
    // as embedded pictures.
    QFile svgFile(svg);
    ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
    const QString svgText = QString::fromUtf8(svgFile.readAll());
    EXPECT_EQ(svgText.count("<circle"), 5);
    EXPECT_FALSE(svgText.contains("<image"));

    // An empty chart (no data) is still a picture with axes.
    Chart2D empty;
    empty.SetWidth(3000);
    empty.SetHeight(2000);
    EXPECT_GT(ColourCount(empty.Render()), 2);
}

TEST(Chart2DPictures, ALongHeaderBreaksIntoLinesThatFit)
{
    // Drawn on one line the header would run off both edges of a narrow
    // picture; broken into lines it leaves the edges of its band white.
    Chart2D c;
    FillXY(c);
    c.Header().SetText("True values (100%, red cols) and means (%, blue) with SEM (dot) of measured values");
    for (int width : {260, 420}) {
        const QImage img = c.Render(QSize(width, 300)).convertToFormat(QImage::Format_RGB32);
        int darkAtEdges = 0;
        for (int y = 0; y < 30; ++y)
            for (int x : {0, 1, 2, width - 3, width - 2, width - 1})
                darkAtEdges += qGray(img.pixel(x, y)) < 128;
        EXPECT_EQ(darkAtEdges, 0) << width;
    }
    // The model keeps the text as it was given.
    EXPECT_EQ(c.Header().Text(), "True values (100%, red cols) and means (%, blue) with SEM (dot) of measured values");
}

TEST(Chart2DPictures, NoPictureOfAChartWithoutSizeOrPath)
{
    Chart2D c;
    FillXY(c);
    EXPECT_FALSE(c.ChartSaveBitmap(test::TempDir() + "/zero.png"));
    c.SetWidth(3000);
    c.SetHeight(2000);
    EXPECT_FALSE(c.ChartSaveBitmap(""));
    EXPECT_FALSE(c.ChartSaveBitmap(test::TempDir() + "/no/such/folder/x.png"));
}

TEST(Chart2DPictures, CopyPutsThePictureOnTheClipboard)
{
    Chart2D c;
    c.SetWidth(3000);
    c.SetHeight(2250);
    FillXY(c);
    QApplication::clipboard()->clear();
    ASSERT_TRUE(c.ChartCopy(1));
    const QImage img = QApplication::clipboard()->image();
    EXPECT_EQ(img.size(), QSize(200, 150));
    EXPECT_GT(ColourCount(img), 4);
}

} // namespace
} // namespace vq

namespace vq {
namespace {

QString PicturePath(const QString& name)
{
    const QString dir = QCoreApplication::applicationDirPath() + "/../test-pictures";
    QDir().mkpath(dir);
    return dir + "/" + name;
}

// Every symbol shape and line pattern by its code, a point with a style of
// its own, a hole, header, footer and legend: kept as
// build-test/test-pictures/styles.png for a look. The colour of each series
// shows at its own place.
TEST(Chart2DPictures, EveryShapeAndPatternIsDrawn)
{
    Chart2D c;
    c.SetWidth(9000);
    c.SetHeight(6000);
    ChartGroup& g = c.ChartGroups(1);
    ChartData& d = g.Data();
    const int shapes = kShapeLast - 1, patterns = kPatternLast - 1;
    d.SetNumSeries(shapes + patterns);
    for (int s = 1; s <= shapes; ++s) {
        d.SetNumPoints(s, 3);
        for (int p = 1; p <= 3; ++p) {
            d.SetX(s, p, p);
            d.SetY(s, p, s);
        }
        g.Styles(s).Line().SetPattern(kPatternNone);
        g.Styles(s).Symbol().SetShape(s + 1);
        g.Styles(s).Symbol().SetSize(9);
        g.Styles(s).Symbol().SetColor(VbRgb(0, 0, 200));
    }
    for (int k = 1; k <= patterns; ++k) {
        const int s = shapes + k;
        d.SetNumPoints(s, 3);
        d.SetX(s, 1, 4);
        d.SetY(s, 1, k * 2);
        d.SetX(s, 2, 6); // a hole breaks the line after this point
        d.SetY(s, 2, k * 2);
        d.SetX(s, 3, 9);
        d.SetY(s, 3, k * 2);
        d.SetY(s, 3, kChartHole);
        d.SetNumPoints(s, 4);
        d.SetX(s, 4, 10);
        d.SetY(s, 4, k * 2);
        g.Styles(s).Line().SetPattern(k + 1);
        g.Styles(s).Line().SetColor(VbRgb(200, 0, 0));
        g.Styles(s).Symbol().SetShape(kShapeNone);
    }
    // Point 2 of series 1 in green, as a box.
    ChartStyle& own = g.PointStyles().Add(1, 2);
    own.Symbol().SetShape(kShapeBox);
    own.Symbol().SetColor(VbRgb(0, 160, 0));
    c.Header().SetText("Shapes 2 to 13, patterns 2 to 7");
    c.Footer().SetText("Footer");
    c.Legend().SetIsShowing(true);
    c.Axis("X").SetTitle("x");
    c.Axis("Y").SetTitle("code");
    const QString path = PicturePath("styles.png");
    ASSERT_TRUE(c.ChartSaveBitmap(path));
    QImage img;
    ASSERT_TRUE(img.load(path));
    ASSERT_EQ(img.size(), QSize(600, 400));
    int blue = 0, red = 0, green = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor px = img.pixelColor(x, y);
            blue += px.blue() > 150 && px.red() < 80 && px.green() < 80;
            red += px.red() > 150 && px.blue() < 80 && px.green() < 80;
            green += px.green() > 120 && px.red() < 80 && px.blue() < 80;
        }
    EXPECT_GT(blue, 300);
    EXPECT_GT(red, 300);
    EXPECT_GT(green, 10) << "the point's own style";
    // The legend names the series; every symbol and line is a plottable.
    EXPECT_EQ(DrawnLegendItems(c), shapes + patterns);
}

} // namespace
} // namespace vq

namespace vq {
namespace {

// Red pixels of a chart with three red squares at (a, a), (5, 5) and (b, b),
// drawn with automatic or with fixed axis ranges of 0 to 10.
int RedPixels(double a, double b, bool fixedRange)
{
    Chart2D c;
    c.resize(400, 300);
    ChartData& d = c.ChartGroups(1).Data();
    d.SetNumSeries(1);
    d.SetNumPoints(1, 3);
    const double at[] = {a, 5, b};
    for (int p = 1; p <= 3; ++p) {
        d.SetX(1, p, at[p - 1]);
        d.SetY(1, p, at[p - 1]);
    }
    ChartStyle& st = c.ChartGroups(1).Styles(1);
    st.Line().SetPattern(kPatternNone);
    st.Symbol().SetShape(kShapeBox);
    st.Symbol().SetSize(12);
    st.Symbol().SetColor(VbRgb(255, 0, 0));
    if (fixedRange) {
        for (const char* axis : {"X", "Y"}) {
            c.Axis(axis).SetMin(0);
            c.Axis(axis).SetMax(10);
        }
    }
    const QImage img = c.Render(QSize(400, 300));
    int red = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor p = img.pixelColor(x, y);
            red += p.red() > 200 && p.green() < 80 && p.blue() < 80;
        }
    return red;
}

// Symbols at the data's extremes (on whole ticks) and at the edges of a
// fixed range show as whole as symbols inside the plot.
TEST(Chart2DFrame, SymbolsAtTheEdgesShowWhole)
{
    for (bool fixedRange : {false, true}) {
        const int inside = RedPixels(2, 8, fixedRange);
        const int edges = RedPixels(0, 10, fixedRange);
        ASSERT_GT(inside, 100) << fixedRange;
        EXPECT_GE(edges, inside * 95 / 100) << "fixed range: " << fixedRange;
    }
}

// Automatic ends leave room inside the frame; ends that are set stay.
TEST(Chart2DFrame, AutomaticEndsLeaveAMargin)
{
    Chart2D c;
    c.resize(400, 300);
    ChartData& d = c.ChartGroups(1).Data();
    d.SetNumSeries(1);
    d.SetNumPoints(1, 2);
    d.SetX(1, 1, 0);
    d.SetY(1, 1, 0);
    d.SetX(1, 2, 10);
    d.SetY(1, 2, 1);
    c.Axis("Y").SetMin(0);
    c.Axis("Y").SetMax(1);
    c.Render(QSize(400, 300));
    const DrawnRange x = DrawnAxisRange(c, "X");
    const DrawnRange y = DrawnAxisRange(c, "Y");
    EXPECT_LT(x.lower, 0);
    EXPECT_GT(x.lower, -1);
    EXPECT_GT(x.upper, 10);
    EXPECT_LT(x.upper, 11);
    EXPECT_EQ(y.lower, 0);
    EXPECT_EQ(y.upper, 1);
    // The model's range is the data's, widened to whole steps only.
    EXPECT_EQ(c.Axis("X").Min(), 0);
    EXPECT_EQ(c.Axis("X").Max(), 10);
}

// Columns with dots over them against the second y axis, both axes scaled
// to the data's range from 0 to the highest dot (the trueness profiles): the
// dot on the top end leaves room above it as an automatic end does, the
// columns keep their base on the frame, and both axes stay on one scale.
TEST(Chart2DFrame, ASymbolOnASetDataEndLeavesRoomAboveIt)
{
    for (const QSize size : {QSize(360, 220), QSize(487, 267), QSize(1200, 800)}) {
        SCOPED_TRACE(QString("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        Chart2D c;
        ChartGroup& columns = c.ChartGroups(1);
        columns.SetChartType(ChartType::Bar);
        ChartData& bars = columns.Data();
        bars.SetNumSeries(1);
        bars.SetNumPoints(1, 3);
        ChartGroup& dots = c.ChartGroups(2);
        dots.SetUsesY2(true);
        dots.Styles(1).Symbol().SetShape(kShapeDot);
        dots.Styles(1).Line().SetPattern(kPatternNone);
        ChartData& d = dots.Data();
        d.SetNumSeries(1);
        d.SetNumPoints(1, 3);
        const double heights[] = {2, 4, 3}, tops[] = {2.5, 4.75, 3.25};
        for (int i = 1; i <= 3; ++i) {
            bars.SetX(1, i, i);
            bars.SetY(1, i, heights[i - 1]);
            d.SetX(1, i, i + 0.125);
            d.SetY(1, i, tops[i - 1]);
        }
        for (const char* axis : {"Y", "Y2"}) {
            c.Axis(axis).SetDataMin(0);
            c.Axis(axis).SetDataMax(4.75);
        }
        c.resize(size);
        c.show();
        QApplication::processEvents();
        const DrawnTicks ticks = DrawnAxisTicks(c, "Y2");
        const DrawnRange y = DrawnAxisRange(c, "Y");
        const DrawnRange y2 = DrawnAxisRange(c, "Y2");
        EXPECT_EQ(y.lower, 0);
        EXPECT_GT(y.upper, 4.75);
        EXPECT_EQ(y2.lower, y.lower);
        EXPECT_EQ(y2.upper, y.upper);
        // The room is the automatic ends' 8 pixels: (upper - 4.75) / upper of
        // the axis's length, whatever the size.
        ASSERT_GE(ticks.values.size(), 2);
        const double perValue = (ticks.pixels.front() - ticks.pixels.back()) / (ticks.values.back() - ticks.values.front());
        EXPECT_NEAR((y2.upper - 4.75) * perValue, 8.0, 0.01);
        // The model keeps the range it was given.
        EXPECT_EQ(c.Axis("Y2").Max(), 4.75);
    }
}

} // namespace
} // namespace vq
