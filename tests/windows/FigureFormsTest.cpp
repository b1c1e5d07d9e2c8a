// The same data in other units, runs of the analyses of each way results are
// written (a list of figures, the regression grid, a listing of pairs, a
// reference-interval table): every figure shows the digits of the run in the
// base unit, in every unit and at 4 and 15 decimals; a figure that is 0 in
// exact arithmetic (the difference of two equal means) shows 0 in every
// unit; more decimals never show fewer digits; the figures of one column of
// a table show one form. The workbook exported from a window and its
// results file opened again show every figure as the window does.
#include "app/AppState.h"
#include "diffplot/DifferencePlotDialog.h"
#include "genstat/OneSampleDialog.h"
#include "platform/grid/GridStore.h"
#include "platform/grid/VaSpread.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Forms.h"
#include "refint/ReferenceIntervalDialog.h"
#include "regression/OrdinaryLeastSquaresDialog.h"
#include "support/RunTest.h"
#include "support/WorkbookLooks.h"
#include "windows/ResultsFile.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

namespace vq {
namespace {

using test::Dialogs;

// Creatinine in µmol/L (24 values), x and y of a method comparison, the
// duplicates of 12 samples (the first pair's means equal: 96.2 and 96.2),
// and 120 GGT values of 7 to 86.5: the base unit of every run.
const std::vector<double> kCreatinineUmol = {59.3, 61.2, 64.8, 66.1, 68.0, 70.4, 72.9, 74.2, 75.5,  77.8,  79.3,  80.6,
                                         81.7, 83.0, 84.4, 86.1, 88.9, 90.3, 92.6, 95.0, 97.7, 100.2, 102.8, 104.7};
const std::vector<double> kComparisonX = {12.1, 15.4, 18.2, 22.9, 25.3, 28.8, 31.0, 35.6, 38.1, 41.7, 44.0, 47.5,
                                50.2, 53.9, 57.1, 60.4, 63.3, 66.8, 70.5, 73.2, 77.9, 80.1, 84.6, 88.0};
const std::vector<double> kComparisonY = {12.6, 15.1, 19.0, 23.5, 25.0, 30.1, 31.8, 36.9, 38.0, 43.2, 45.1, 48.9,
                                51.0, 55.8, 58.0, 62.7, 64.1, 69.0, 71.9, 75.8, 79.0, 82.9, 86.1, 90.9};
const std::vector<double> kDuplicateX1 = {93.8, 162.4, 272.6, 109.9, 205.6, 231.0, 232.8, 221.9, 80.9, 183.2, 223.0, 365.8};
const std::vector<double> kDuplicateX2 = {98.6, 167.3, 272.8, 111.1, 206.2, 231.5, 231.2, 221.0, 82.1, 183.8, 223.7, 364.7};
const std::vector<double> kDuplicateY1 = {97.0, 160.4, 273.9, 114.3, 202.4, 230.8, 229.6, 218.7, 83.7, 180.1, 225.0, 360.5};
const std::vector<double> kDuplicateY2 = {95.4, 165.4, 270.6, 114.1, 201.9, 230.6, 228.3, 219.2, 83.3, 181.3, 224.0, 362.0};

std::vector<double> GgtValues()
{
    std::vector<double> v;
    for (int i = 0; i < 120; ++i)
        v.push_back(7.0 + 0.5 * ((i * 37) % 160));
    return v;
}

std::vector<double> InUnit(const std::vector<double>& values, double unit)
{
    std::vector<double> out;
    for (double v : values)
        out.push_back(v * unit);
    return out;
}

// The significant digits a figure's text shows, and the size of a unit of
// its last digit; 0 digits for a text that shows none.
struct ShownFigure {
    int digits = 0;
    double lastDigit = 0;
    double value = 0;
};

ShownFigure ShownDigits(const QString& text)
{
    ShownFigure s;
    const qsizetype e = text.indexOf(QLatin1Char('E'));
    const QString mantissa = e < 0 ? text : text.left(e);
    const int exponent = e < 0 ? 0 : text.mid(e + 1).toInt();
    const qsizetype point = mantissa.indexOf(QLatin1Char('.'));
    const int decimals = point < 0 ? 0 : int(mantissa.size() - point - 1);
    bool begun = false;
    for (const QChar ch : mantissa) {
        if (!ch.isDigit())
            continue;
        begun = begun || ch != QLatin1Char('0');
        s.digits += begun ? 1 : 0;
    }
    s.lastDigit = std::pow(10.0, exponent - decimals);
    s.value = text.toDouble();
    return s;
}

bool IsFigureCell(const VaSpread& g, int col, int row)
{
    return g.CellTypeAt(col, row) == kCellNumber && g.CellIsNumber(col, row);
}

// One analysis: the worksheet's columns in a unit, then its run.
struct UnitRunAnalysis {
    const char* name;
    const char* window;
    std::function<void(double unit)> fill;
    std::function<void()> run;
    // The large unit of its runs.
    double large = 1e14;
    // Whether it runs at 15 decimals too.
    bool atFifteen = false;
    // What its run in `unit` shows besides.
    std::function<void(const VaSpread& g, double unit)> check = [](const VaSpread&, double) {};
};

class FigureForms : public test::RunTest {
protected:
    // The run of `a` in `unit` at `decimals`: its results grid.
    static VaSpread& Run(const UnitRunAnalysis& a, double unit, int decimals)
    {
        test::UnloadAllForms();
        Worksheet()->ClearAll();
        Dialogs().ClearShown();
        State().decimalsText = QString::number(decimals);
        a.fill(unit);
        a.run();
        EXPECT_TRUE(Dialogs().Messages().isEmpty()) << a.name << ": " << Messages().toStdString();
        ResultsWindow* w = Results(a.window);
        EXPECT_TRUE(w) << a.name;
        return *w->vaSpread1;
    }

    // A copy of a run's grid, which the next run empties.
    static void Keep(const VaSpread& g, VaSpread& copy)
    {
        copy.SetMaxCols(g.MaxCols());
        copy.SetMaxRows(g.MaxRows());
        copy.TakeStore(GridStore(g.Store()));
    }

    // Every figure of `g` (in `unit`) against the same figure `base` shows
    // in the base unit: a figure in a power of the unit shows the digits of
    // the base figure in that power, to the rounding of single precision
    // (of the figure, or beside the largest figure of its column); every other figure that is
    // not 0 (a t of a slope against 1 where only y changes unit) shows
    // digits; a figure 0 there is 0.
    static void ExpectDigitsOfBase(const VaSpread& g, const VaSpread& base, double unit)
    {
        for (int c = 1; c <= base.DataColCnt(); ++c) {
            double largest = 0;
            for (int r = 1; r <= base.DataRowCnt(); ++r) {
                if (IsFigureCell(base, c, r))
                    largest = std::max(largest, std::fabs(base.CellValue(c, r).toDouble()));
            }
            for (int r = 1; r <= base.DataRowCnt(); ++r) {
                if (!IsFigureCell(base, c, r))
                    continue;
                SCOPED_TRACE(testing::Message() << "row " << r << ", col " << c << ": " << g.CellText(c, r).toStdString()
                                                << " beside " << base.CellText(c, r).toStdString());
                ASSERT_TRUE(IsFigureCell(g, c, r));
                const double b = base.CellValue(c, r).toDouble();
                const ShownFigure s = ShownDigits(g.CellText(c, r));
                if (b == 0) {
                    EXPECT_EQ(s.value, 0.0);
                    continue;
                }
                EXPECT_GE(s.digits, 1);
                const double v = g.CellValue(c, r).toDouble();
                ASSERT_NE(v, 0.0);
                // The power of the unit the figure is in, if any.
                const double power = unit == 1 ? 0 : std::round(std::log10(std::fabs(v / b)) / std::log10(unit));
                const double scale = std::pow(unit, power);
                if (std::fabs(v / scale / b - 1) > 1e-3)
                    continue;
                EXPECT_LE(std::fabs(s.value / scale - b),
                          0.5 * s.lastDigit / scale * 1.0001 + std::max(1e-5 * std::fabs(b), 1e-6 * largest));
            }
        }
    }

    // Each figure shows at 15 decimals at least the digits it shows at 4.
    static void ExpectNoFewerDigits(const VaSpread& more, const VaSpread& fewer)
    {
        for (int r = 1; r <= fewer.DataRowCnt(); ++r) {
            for (int c = 1; c <= fewer.DataColCnt(); ++c) {
                if (IsFigureCell(fewer, c, r)) {
                    EXPECT_GE(ShownDigits(more.CellText(c, r)).digits, ShownDigits(fewer.CellText(c, r)).digits)
                        << "row " << r << ", col " << c << ": " << more.CellText(c, r).toStdString() << " beside "
                        << fewer.CellText(c, r).toStdString();
                }
            }
        }
    }

    // A number as a spreadsheet shows it in a number format of `decimals`
    // (fixed or scientific): rounded to its decimals, or to 15 significant
    // digits where the decimals would show more, the digits after them
    // zeros.
    static QString SpreadsheetText(double v, int decimals, bool scientific)
    {
        char printed[400];
        const int exponent = v == 0 ? 0 : int(std::floor(std::log10(std::fabs(v))));
        if ((scientific ? 1 : exponent + 1) + decimals <= 15) {
            std::snprintf(printed, sizeof printed, scientific ? "%.*E" : "%.*f", decimals, v);
            return QString::fromLatin1(printed);
        }
        std::snprintf(printed, sizeof printed, "%.14E", v);
        const QString text = QString::fromLatin1(printed);
        const bool negative = text.startsWith(QLatin1Char('-'));
        const qsizetype e = text.indexOf(QLatin1Char('E'));
        const QString digits = text.left(e).remove(QLatin1Char('-')).remove(QLatin1Char('.'));
        const int power = text.mid(e + 1).toInt();
        QString shown;
        if (scientific) {
            shown = digits.left(1) + QLatin1Char('.') + digits.mid(1).leftJustified(decimals, QLatin1Char('0')) +
                    text.mid(e);
        } else if (power >= 0) {
            const QString whole = digits.left(power + 1).leftJustified(power + 1, QLatin1Char('0'));
            shown = whole + QLatin1Char('.') + digits.mid(power + 1).leftJustified(decimals, QLatin1Char('0'));
        } else {
            shown = QStringLiteral("0.") +
                    (QString(-power - 1, QLatin1Char('0')) + digits).leftJustified(decimals, QLatin1Char('0'));
        }
        if (decimals == 0 && shown.endsWith(QLatin1Char('.')))
            shown.chop(1);
        return negative ? QLatin1Char('-') + shown : shown;
    }

    // The exported workbook shows each figure as the window does: its value
    // in its number format, as a spreadsheet shows it; the results file
    // opened again shows every cell as the window.
    static void ExpectExportAndFileAsWindow(const VaSpread& g)
    {
        QTemporaryDir dir;
        const QString book = dir.filePath(QStringLiteral("r.xlsx"));
        const QString file = dir.filePath(QStringLiteral("r.vqr"));
        QString error;
        ASSERT_TRUE(ExportResultsFile(g, book, QStringLiteral("Results"), &error)) << error.toStdString();
        ASSERT_TRUE(SaveResultsFile(g, file, &error)) << error.toStdString();
        const std::map<QString, test::CellLook> looks = test::CellLooks(book);
        static const QRegularExpression format(QStringLiteral("^0(?:\\.(0+))?(E\\+00)?$"));
        VaSpread reopened;
        reopened.SetMaxRows(g.MaxRows());
        reopened.SetMaxCols(g.MaxCols());
        ASSERT_TRUE(reopened.GridLoadFile(file, nullptr, &error)) << error.toStdString();
        for (int r = 1; r <= g.DataRowCnt(); ++r) {
            for (int c = 1; c <= g.DataColCnt(); ++c) {
                const QString shown = g.CellText(c, r);
                EXPECT_EQ(reopened.CellText(c, r).toStdString(), shown.toStdString()) << "row " << r << ", col " << c;
                if (!IsFigureCell(g, c, r))
                    continue;
                const QString ref = QStringLiteral("%1%2").arg(QChar(u'A' + (c - 1))).arg(r);
                const auto it = looks.find(ref);
                ASSERT_NE(it, looks.end()) << ref.toStdString();
                const QRegularExpressionMatch m = format.match(it->second.format);
                ASSERT_TRUE(m.hasMatch()) << ref.toStdString() << " " << it->second.format.toStdString();
                const int decimals = int(m.captured(1).size());
                const double v = it->second.value.toDouble();
                QString text = SpreadsheetText(v, decimals, !m.captured(2).isEmpty());
                if (QString(text).remove(QRegularExpression(QStringLiteral("[-0.E+]"))).isEmpty())
                    text.remove(QLatin1Char('-'));
                EXPECT_EQ(text.toStdString(), shown.toStdString()) << ref.toStdString();
                // A figure shows 15 significant digits at most, zeros after
                // them.
                static const QRegularExpression beyond(QStringLiteral("^-?[0.]*+(?:[0-9][.]?){15}[.0]*[1-9]"));
                EXPECT_FALSE(beyond.match(shown.left(shown.indexOf(QLatin1Char('E')))).hasMatch())
                    << ref.toStdString() << " " << shown.toStdString();
            }
        }
    }
};

const UnitRunAnalysis kUnitRuns[] = {
    {"one sample", "frmGenSDisplay", [](double unit) { test::RunTest::Column(2, InUnit(kCreatinineUmol, unit), "Crea"); },
     [] {
         auto* d = Forms::Get<OneSampleDialog>();
         d->Show();
         d->Command1_Click();
     }},
    {"OLS, y in another unit than x", "ZelmarF1s",
     [](double unit) {
         test::RunTest::Column(2, kComparisonX, "x");
         test::RunTest::Column(3, InUnit(kComparisonY, unit), "y");
     },
     [] {
         auto* d = Forms::Get<OrdinaryLeastSquaresDialog>(OrdinaryLeastSquaresDialog::kWindowName);
         d->Show();
         d->Command1_Click();
     },
     1e14, true},
    {"duplicate difference plot with its listing", "frmBAd",
     [](double unit) {
         test::RunTest::Column(2, InUnit(kDuplicateX1, unit), "X1");
         test::RunTest::Column(3, InUnit(kDuplicateX2, unit), "X2");
         test::RunTest::Column(4, InUnit(kDuplicateY1, unit), "Y1");
         test::RunTest::Column(5, InUnit(kDuplicateY2, unit), "Y2");
     },
     [] {
         auto* d = Forms::Get<DifferencePlotDialog>(DifferencePlotDialog::kWindowName);
         d->Show();
         SetOptionValue(d, "Option2", true);
         SetOptionValue(d, "Option3", true);
         SetControlText(d, "Text3", "4");
         SetCheckValue(d, "Check1", 1);
         d->Command1_Click();
     },
     1e14, false,
     // The first pair's means are equal: its Y-X and relative difference
     // are 0 in every unit, though single precision leaves the difference a
     // step from 0 at 1e14 (-1073741824).
     [](const VaSpread& g, double) {
         EXPECT_EQ(g.CellText(3, 54), "0.0000");
         EXPECT_EQ(g.CellText(4, 54), "0.0000");
     }},
    {"nonparametric reference interval", "frmRefDisplay", [](double unit) { test::RunTest::Column(2, InUnit(GgtValues(), unit), "GGT"); },
     [] {
         auto* d = Forms::Get<ReferenceIntervalDialog>();
         d->Show();
         d->Command1_Click();
     },
     // One form per column of a table: at 1e12 the total range's 7E12
     // (6999999774720 in single precision) beside 8.5E13 and above the
     // median, all below 1e15: the fixed form, 15 digits at most, whatever
     // the decimals.
     1e12, true,
     [](const VaSpread& g, double unit) {
         if (unit != 1e12)
             return;
         for (const int row : {10, 11}) {
             for (const int col : {2, 3}) {
                 if (IsFigureCell(g, col, row)) {
                     EXPECT_FALSE(g.CellText(col, row).contains(QLatin1Char('E')))
                         << "row " << row << ", col " << col << ": " << g.CellText(col, row).toStdString();
                 }
             }
         }
         EXPECT_EQ(g.CellText(2, 10), "6999999774720.0000");
     }},
};

// The base run (4 decimals) is the reference of every other: each shows
// its figures' digits at 1e-15 and at a large unit (4 decimals), and at
// 1e-15 with 15 decimals, no fewer than with 4. The exported workbook and
// the results file of the runs in other units show what the window shows.
TEST_F(FigureForms, EveryUnitShowsTheDigitsOfTheBaseUnit)
{
    for (const UnitRunAnalysis& a : kUnitRuns) {
        SCOPED_TRACE(a.name);
        VaSpread base, small;
        Keep(Run(a, 1, 4), base);
        for (const double unit : {1e-15, a.large}) {
            SCOPED_TRACE(testing::Message() << "unit " << unit);
            const VaSpread& g = Run(a, unit, 4);
            ExpectDigitsOfBase(g, base, unit);
            ExpectExportAndFileAsWindow(g);
            if (unit == 1e-15)
                Keep(g, small);
            a.check(g, unit);
        }
        if (!a.atFifteen)
            continue;
        SCOPED_TRACE("15 decimals");
        const VaSpread& fifteen = Run(a, 1e-15, 15);
        ExpectDigitsOfBase(fifteen, base, 1e-15);
        ExpectNoFewerDigits(fifteen, small);
    }
}

} // namespace
} // namespace vq
