// The same data in other units, runs of the analyses of each way results are
// written (a list of figures, the regression grid, a listing of pairs, a
// reference-interval table): every figure shows the digits of the run in the
// base unit, in every unit and at 4 and 15 decimals; a figure that is 0 in
// exact arithmetic (the difference of two equal means) shows 0 in every
// unit; more decimals never show fewer digits. The workbook exported from a
// window and its results file opened again show every figure as the window
// does.
#include "app/AppState.h"
#include "diagnostic/DiagnosticComparisonDialog.h"
#include "diffplot/DifferencePlotDialog.h"
#include "genstat/OneSampleDialog.h"
#include "genstat/SeveralSamplesDialog.h"
#include "genstat/TwoSamplesDialog.h"
#include "methodeval/DetectionLimitDialog.h"
#include "methodeval/LinearityDialog.h"
#include "methodeval/PrecisionDialog.h"
#include "regression/PassingBablokDialog.h"
#include "platform/grid/GridStore.h"
#include "platform/grid/VaSpread.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Forms.h"
#include "polyreg/PolynomialRegressionDialog.h"
#include "refint/ReferenceIntervalDialog.h"
#include "regression/DemingDialog.h"
#include "regression/OrdinaryLeastSquaresDialog.h"
#include "regression/WeightedDemingDialog.h"
#include "regression/WeightedLeastSquaresDialog.h"
#include "support/RunTest.h"
#include "support/WorkbookLooks.h"
#include "windows/ResultsFile.h"

#include <QAbstractButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <tuple>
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
    // The small unit of its runs.
    double small = 1e-15;
    // How closely a figure agrees with the base unit's, beside its shown
    // digits: weighted fits sum in single precision, whose rounding moves
    // the fifth digit of a t or an SE with the unit.
    double agreement = 1e-5;
};

// A weighted regression's run: the dialog, its weighting exponent and the
// data kind (duplicates) set, then OK.
template <class Dialog>
std::function<void()> WeightedRun(const char* exponent, bool duplicate = false)
{
    return [exponent, duplicate] {
        auto* d = Forms::Get<Dialog>();
        d->Show();
        SetControlText(d, Dialog::kExponentBox, exponent);
        if (duplicate)
            SetOptionValue(d, "Option2", true);
        d->Command1_Click();
    };
}

void ComparisonColumns(double unit)
{
    test::RunTest::Column(2, InUnit(kComparisonX, unit), "x");
    test::RunTest::Column(3, InUnit(kComparisonY, unit), "y");
}

void DuplicateColumns(double unit)
{
    test::RunTest::Column(2, InUnit(kDuplicateX1, unit), "X1");
    test::RunTest::Column(3, InUnit(kDuplicateX2, unit), "X2");
    test::RunTest::Column(4, InUnit(kDuplicateY1, unit), "Y1");
    test::RunTest::Column(5, InUnit(kDuplicateY2, unit), "Y2");
}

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
    static void ExpectDigitsOfBase(const VaSpread& g, const VaSpread& base, double unit, double agreement = 1e-5)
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
                          0.5 * s.lastDigit / scale * 1.0001 + std::max(agreement * std::fabs(b), 1e-6 * largest));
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
    // (fixed or scientific): taken to 15 significant digits ("%.14E"), then
    // rounded half away from zero to its decimals, or, where the decimals
    // would show more than 15 digits, the digits after them zeros.
    static QString SpreadsheetText(double v, int decimals, bool scientific)
    {
        char printed[400];
        if (v == 0) {
            std::snprintf(printed, sizeof printed, "%.*f", decimals, v);
            return QString::fromLatin1(printed);
        }
        std::snprintf(printed, sizeof printed, "%.14E", v);
        const QString text = QString::fromLatin1(printed);
        const bool negative = text.startsWith(QLatin1Char('-'));
        const qsizetype e = text.indexOf(QLatin1Char('E'));
        const QString digits = text.left(e).remove(QLatin1Char('-')).remove(QLatin1Char('.'));
        int power = text.mid(e + 1).toInt();
        const int keep = scientific ? decimals + 1 : power + 1 + decimals;
        if (keep < 15) {
            // The digits kept, as a whole number, and half away from zero.
            long long kept = keep > 0 ? digits.left(keep).toLongLong() : 0;
            if (keep >= 0 && digits[keep] >= QLatin1Char('5'))
                ++kept;
            QString whole = QString::number(kept);
            if (scientific) {
                if (whole.size() > keep) {
                    whole.chop(1);
                    ++power;
                }
                QString shown = whole.left(1) + (decimals > 0 ? QLatin1Char('.') + whole.mid(1) : QString());
                shown += QStringLiteral("E%1%2")
                             .arg(power < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(std::abs(power), 2, 10, QLatin1Char('0'));
                return negative ? QLatin1Char('-') + shown : shown;
            }
            whole = whole.rightJustified(decimals + 1, QLatin1Char('0'));
            if (decimals > 0)
                whole.insert(whole.size() - decimals, QLatin1Char('.'));
            return negative ? QLatin1Char('-') + whole : whole;
        }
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
     // At 1e12 the total range's 7E12 (held as 6999999774720 in single
     // precision, listed as typed) beside 8.5E13 and above the median, all
     // below 1e15: the fixed form, 15 digits at most, whatever the decimals.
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
         EXPECT_EQ(g.CellText(2, 10), "7000000000000.0000");
     }},
    // Weighted regressions: SDy.x has no unit with exponent 2 and that of
    // the root of y with 1; SE b, SDy.x and SE a0 show their digits from
    // 1e-3 to 1e9 (white-cell counts per litre: 7650000000).
    {"WLS, exponent 2", "ZelmarF2s", ComparisonColumns, WeightedRun<WeightedLeastSquaresDialog>("2"), 1e9, false,
     [](const VaSpread& g, double) {
         for (const int row : {15, 20, 24})
             EXPECT_NE(g.CellValue(2, row).toDouble(), 0.0) << "row " << row;
     },
     1e-3, 2e-4},
    {"WLS, exponent 1", "ZelmarF2s", ComparisonColumns, WeightedRun<WeightedLeastSquaresDialog>("1"), 1e9, false,
     [](const VaSpread& g, double) {
         for (const int row : {15, 20, 24})
             EXPECT_NE(g.CellValue(2, row).toDouble(), 0.0) << "row " << row;
     },
     1e-3, 2e-4},
    {"weighted Deming, single", "ZelmarF4s", ComparisonColumns, WeightedRun<WeightedDemingDialog>("2"), 1e9, false,
     [](const VaSpread& g, double) {
         for (const int row : {12, 17, 21})
             EXPECT_NE(g.CellValue(2, row).toDouble(), 0.0) << "row " << row;
     },
     1e-3, 2e-4},
    {"weighted Deming, duplicate", "ZelmarF4s", DuplicateColumns, WeightedRun<WeightedDemingDialog>("1", true), 1e9,
     false,
     [](const VaSpread& g, double) {
         for (const int row : {12, 17, 21})
             EXPECT_NE(g.CellValue(2, row).toDouble(), 0.0) << "row " << row;
     },
     1e-3, 2e-4},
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
        for (const double unit : {a.small, a.large}) {
            SCOPED_TRACE(testing::Message() << "unit " << unit);
            const VaSpread& g = Run(a, unit, 4);
            ExpectDigitsOfBase(g, base, unit, a.agreement);
            ExpectExportAndFileAsWindow(g);
            if (unit == a.small)
                Keep(g, small);
            a.check(g, unit);
        }
        if (!a.atFifteen)
            continue;
        SCOPED_TRACE("15 decimals");
        const VaSpread& fifteen = Run(a, a.small, 15);
        ExpectDigitsOfBase(fifteen, base, a.small, a.agreement);
        ExpectNoFewerDigits(fifteen, small);
    }
}

// Data whose figures are 0 in exact arithmetic, which their computation
// leaves as binary rounding (2.0186E-17, -3.9014E-07 in single precision,
// -1.8E-15): each such figure shows 0, in fixed form, and its neighbours
// the form of their own digits. By hand: the bias values and the blanks sum
// to 0, the X and Y columns (and the duplicates' X1 + X2 and Y1 + Y2) have
// equal sums, the symmetric values have no skewness, a group of one value
// repeated no SD; the nine pairs' upper intercept limit is exactly 0
// (tests/regression/calc/ref/passing_bablok_verdicts.R). The neighbours'
// figures: numpy (mean, SD with n - 1, SEM) on the same values.
struct ZeroRun {
    const char* name;
    const char* window;
    std::function<void()> fill;
    std::function<void()> run;
    std::vector<std::pair<int, int>> zeros;              // (col, row)
    std::vector<std::tuple<int, int, const char*>> texts; // (col, row, text)
};

const std::vector<double> kBias = {0.1, 0.2, -0.3, 0.4, -0.4, 0.7, -0.7, 1.1, -1.1, 0.05, -0.05};
const std::vector<double> kEqualSumsX = {5.1, 6.2, 7.3, 8.4, 9.5, 10.6, 11.7, 12.8, 13.9, 15.0, 16.1};
const std::vector<double> kEqualSumsY = {5.2, 6.4, 7.0, 8.8, 9.1, 11.3, 11.0, 13.9, 12.8, 15.05, 16.05};

void RunOneSample()
{
    auto* d = Forms::Get<OneSampleDialog>();
    d->Show();
    d->Command1_Click();
}

void RunDifferencePlot(bool duplicate)
{
    auto* d = Forms::Get<DifferencePlotDialog>(DifferencePlotDialog::kWindowName);
    d->Show();
    SetOptionValue(d, duplicate ? "Option2" : "Option1", true);
    SetOptionValue(d, "Option3", true);
    SetControlText(d, "Text3", "4");
    d->Command1_Click();
}

// No form open, an empty sheet, no message shown, 4 decimals.
void FreshSheetAtFourDecimals()
{
    test::UnloadAllForms();
    Worksheet()->ClearAll();
    Dialogs().ClearShown();
    State().decimalsText = QStringLiteral("4");
}

struct CellText {
    int col, row;
    const char* text;
};

// The texts of cells of a results grid.
void ExpectTexts(const VaSpread& g, const std::vector<CellText>& cells)
{
    for (const CellText& c : cells)
        EXPECT_EQ(g.CellText(c.col, c.row).toStdString(), c.text) << "row " << c.row << ", col " << c.col;
}

// The duplicate difference plot of X1, X2, Y1, Y2 at 4 decimals, on a
// sheet of nothing else; its results window.
ResultsWindow* DuplicatePlotOf(const std::vector<double>& x1, const std::vector<double>& x2,
                               const std::vector<double>& y1, const std::vector<double>& y2)
{
    FreshSheetAtFourDecimals();
    test::RunTest::Column(2, x1, "X1");
    test::RunTest::Column(3, x2, "X2");
    test::RunTest::Column(4, y1, "Y1");
    test::RunTest::Column(5, y2, "Y2");
    RunDifferencePlot(true);
    return test::RunTest::Results("frmBAd");
}

// Presses a dialog's button as the user does.
void Press(const char* window, const char* button)
{
    Forms::Find(QString::fromLatin1(window))->findChild<QAbstractButton*>(QString::fromLatin1(button))->click();
}

// Two lots whose means are both 4.4 as typed (their singles' means differ
// by 1.7E-08).
const std::vector<double> kLotP = {1.1, 2.2, 3.3, 4.4, 5.5, 6.6, 7.7};
const std::vector<double> kLotQ = {1.2, 2.1, 3.3, 4.5, 5.4, 6.7, 7.6};

// 58 pairs whose second half is the first with x and y swapped: the exact
// Deming and weighted Deming line is y = x, with intercept 0.
const std::vector<double> kHalfX = {50.9, 67.6, 67.1, 100.1, 56.3, 26.8, 207.8, 1485.0, 268.7, 62.6,
                                    41.8, 85.9, 58.1, 81.8,  70.2, 79.3, 205.6, 47.1,  67.6,  120.2,
                                    131.3, 48.2, 149.3, 58.2, 85.0, 120.7, 71.4, 59.5, 69.1};
const std::vector<double> kHalfY = {58.5, 76.5, 61.4, 103.7, 56.5, 28.9, 240.3, 1580.0, 282.6, 70.0,
                                    43.7, 89.1, 59.3, 86.5,  73.8, 88.8, 220.9, 47.1,   68.8,  109.4,
                                    134.8, 54.3, 160.3, 55.7, 84.3, 125.7, 72.7, 67.3, 82.4};

void SwappedHalves()
{
    std::vector<double> x = kHalfX, y = kHalfY;
    x.insert(x.end(), kHalfY.begin(), kHalfY.end());
    y.insert(y.end(), kHalfX.begin(), kHalfX.end());
    test::RunTest::Column(2, x, "X");
    test::RunTest::Column(3, y, "Y");
}

void TwoSampleRun(const char* option)
{
    auto* d = Forms::Get<TwoSamplesDialog>();
    d->Show();
    SetControlText(d, "Text1", "2");
    SetControlText(d, "Text2", "3");
    SetOptionValue(d, option, true);
    d->Command1_Click();
}

template <class Dialog>
void RegressionRun()
{
    auto* d = Forms::Get<Dialog>(Dialog::kWindowName);
    d->Show();
    d->Command1_Click();
}

const ZeroRun kZeroRuns[] = {
    {"one sample of bias values averaging 0", "frmGenSDisplay", [] { test::RunTest::Column(2, kBias, "Bias"); },
     RunOneSample, {{2, 9}}, {{2, 8, "0.0500"}, {2, 10, "0.6217"}, {2, 11, "0.1874"}}},
    {"one sample of values symmetric about 0", "frmGenSDisplay",
     [] { test::RunTest::Column(2, {-3.7, -1.2, -0.9, -0.4, 0.4, 0.9, 1.2, 3.7}, "Bias"); }, RunOneSample,
     {{2, 9}, {2, 12}}, {{2, 8, "0.0000"}}},
    {"duplicate difference plot, equal sums of X and Y", "frmBAd",
     [] {
         test::RunTest::Column(2, kEqualSumsX, "X1");
         test::RunTest::Column(3, {5.2, 6.4, 7.0, 8.8, 9.1, 11.3, 11.0, 13.9, 12.8, 15.05, 16.05}, "X2");
         test::RunTest::Column(4, {5.3, 6.1, 7.2, 8.5, 9.4, 10.7, 11.6, 12.9, 13.8, 15.1, 16.0}, "Y1");
         test::RunTest::Column(5, {5.0, 6.6, 7.1, 8.6, 9.3, 11.1, 11.2, 13.7, 12.9, 15.0, 16.1}, "Y2");
     },
     [] { RunDifferencePlot(true); }, {{2, 22}, {2, 23}}, {}},
    {"single difference plot, equal means of X and Y", "frmBAs",
     [] {
         test::RunTest::Column(2, kEqualSumsX, "X");
         test::RunTest::Column(3, kEqualSumsY, "Y");
     },
     [] { RunDifferencePlot(false); }, {{2, 18}, {2, 20}}, {{3, 18, "0.1874"}, {3, 22, "0.6217"}}},
    {"paired t-test, equal means", "frmGenDDisplay",
     [] {
         test::RunTest::Column(2, kEqualSumsX, "X");
         test::RunTest::Column(3, kEqualSumsY, "Y");
     },
     [] {
         auto* d = Forms::Get<TwoSamplesDialog>();
         d->Show();
         SetOptionValue(d, TwoSamplesDialog::kPairedTOption, true);
         d->Command1_Click();
     },
     {{2, 12}, {2, 16}}, {{2, 13, "0.6217"}, {2, 14, "0.1874"}}},
    {"several samples, one value repeated", "frmGenStatSevDisplay",
     [] {
         test::RunTest::Column(2, {5.1, 6.2, 7.3}, "A");
         test::RunTest::Column(3, {5.1, 5.1, 5.1}, "B");
     },
     [] {
         auto* d = Forms::Get<SeveralSamplesDialog>();
         d->Show();
         SetControlText(d, SeveralSamplesDialog::kFirstColumnBox, "2");
         SetControlText(d, SeveralSamplesDialog::kLastColumnBox, "3");
         d->Command1_Click();
     },
     {{4, 16}}, {{3, 16, "5.1000"}, {3, 15, "6.2000"}, {4, 15, "1.1000"}}},
    {"detection limit, blanks averaging 0", "frmMethDetLim",
     [] {
         test::RunTest::Column(3, {0.012, -0.008, 0.004, -0.011, 0.007, -0.004, 0.009, -0.009, 0.003, -0.003,
                                   0.006, -0.006, 0.010, -0.010, 0.001, -0.001, 0.005, -0.005, 0.002, -0.002},
                               "Blank");
         test::RunTest::Column(5, {0.21, 0.19, 0.23, 0.20, 0.22, 0.18, 0.24, 0.21, 0.20, 0.22}, "LOQ");
     },
     [] {
         auto* d = qobject_cast<DetectionLimitDialog*>(Forms::Load(DetectionLimitDialog::kWindowName));
         d->Show();
         SetControlText(d, DetectionLimitDialog::kDlColumnBox, "3");
         SetControlText(d, DetectionLimitDialog::kLoqColumnBox, "5");
         d->Command1_Click();
     },
     // The blanks' SD of 0.0070 has 2 digits in fixed form: a figure not as
     // nothing beside its data shows 3 at least, as its fixed form shows
     // them from 5 decimals on ("0.00697").
     {{2, 8}}, {{4, 8, "6.97E-03"}}},
    {"single-run precision of bias values", "frmMethPrecision", [] { test::RunTest::Column(2, kBias, "Bias"); },
     [] {
         auto* d = Forms::Get<PrecisionDialog>();
         d->Show();
         SetControlText(d, "Text1", "2");
         Press("frmMethPrecisionOpt", "Command1");
     },
     {{2, 7}}, {{2, 8, "0.6217"}}},
    {"Passing-Bablok, upper intercept limit 0", "ZelmarF5s",
     [] {
         test::RunTest::Column(2, {4.75, 2.98, 8.03, 3.19, 5.74, 3.58, 5.18, 5.17, 1.92}, "x");
         test::RunTest::Column(3, {4.73, 2.96, 8.03, 3.18, 5.77, 3.59, 5.21, 5.17, 1.89}, "y");
     },
     [] {
         auto* d = Forms::Get<PassingBablokDialog>();
         d->Show();
         d->Command1_Click();
     },
     {{3, 21}}, {{2, 12, "1.0000"}, {3, 12, "1.0241"}, {2, 21, "-0.0948"},
                 {2, 22, "Intercept not significantly different from zero"}}},
    // Skewness -2.0709E-14 in double: the replicates are symmetric about
    // 2.36; kurtosis -0.6849112 (figure_zero_cases.py).
    {"one sample of replicates symmetric about their mean", "frmGenSDisplay",
     [] { test::RunTest::Column(2, {2.31, 2.35, 2.36, 2.37, 2.41}, "K"); }, RunOneSample, {{2, 12}},
     {{2, 13, "-0.6849"}}},
    // Values symmetric about 5.0, read in single precision: the skewness of
    // the singles is -7.0E-08, that of the values as typed 0; the excess
    // kurtosis -1.2038462 beside it keeps its fixed form.
    {"parametric reference interval of symmetric values", "frmRefDisplay",
     [] {
         std::vector<double> v;
         for (int k = 0; k < 25; ++k)
             v.push_back((38 + k) / 10.0);
         test::RunTest::Column(2, v, "R");
     },
     [] {
         auto* d = Forms::Get<ReferenceIntervalDialog>(ReferenceIntervalDialog::kWindowName);
         d->Show();
         SetControlText(d, "Text1", "2");
         SetOptionValue(d, ReferenceIntervalDialog::kDirectOption, true);
         d->Command1_Click();
     },
     {{2, 12}}, {{2, 13, "-1.2038"}, {2, 11, "5.0000"}}},
    // The lots' means are both 4.4 as typed: mean difference and t 0; the
    // pooled SE 1.2645345 (numpy).
    {"unpaired t-test of two lots with equal means", "frmGenDDisplay",
     [] {
         test::RunTest::Column(2, kLotP, "p");
         test::RunTest::Column(3, kLotQ, "q");
     },
     [] { TwoSampleRun(TwoSamplesDialog::kUnpairedTOption); }, {{2, 19}, {2, 22}}, {{2, 20, "1.2645"}}},
    // The paired differences sum to 0: SD 0.1, SEM 0.0377964 (numpy).
    {"paired t-test of two lots with equal means", "frmGenDDisplay",
     [] {
         test::RunTest::Column(2, kLotP, "p");
         test::RunTest::Column(3, kLotQ, "q");
     },
     [] { TwoSampleRun(TwoSamplesDialog::kPairedTOption); }, {{2, 12}, {2, 16}},
     {{2, 13, "0.1000"}, {2, 14, "0.0378"}}},
    // The residuals -0.4 0.7 0.7 0.8 -4.6 2.8 sum to 0 and are orthogonal
    // to x: the exact line is y = x; the single-precision Sxx leaves the
    // intercept 2.3E-06. r 0.99320413 (numpy).
    {"ordinary least squares, exact line y = x", "ZelmarF1s",
     [] {
         test::RunTest::Column(2, {12.5, 20.1, 33.7, 41.2, 55.9, 68.4}, "x");
         test::RunTest::Column(3, {12.1, 20.8, 34.4, 42.0, 51.3, 71.2}, "y");
     },
     RegressionRun<OrdinaryLeastSquaresDialog>, {{2, 15}, {2, 19}, {2, 23}}, {{2, 16, "0.9932"}}},
    // The exact line is y = 1.1 x: intercept -4.4E-16 in double. SE a0
    // 0.19148542 and the limits -/+ 3.182 x SE a0 (numpy; t975 of 3 df from
    // the table).
    {"ordinary least squares, exact line y = 1.1 x", "ZelmarF1s",
     [] {
         test::RunTest::Column(2, {1, 2, 3, 4, 5}, "x");
         test::RunTest::Column(3, {1.2, 2.0, 3.3, 4.6, 5.4}, "y");
     },
     RegressionRun<OrdinaryLeastSquaresDialog>, {{2, 19}, {2, 23}},
     {{2, 20, "0.1915"}, {2, 21, "-0.6093"}, {3, 21, "0.6093"}}},
    // Weights 1/x^2: the residuals -0.1 0.4 0 0.4 0.64 -2.6 sum to 0
    // weighted by 1/x^2 and by 1/x, so the exact weighted line is y = x.
    {"weighted least squares, exact line y = x", "ZelmarF2s",
     [] {
         test::RunTest::Column(2, {1, 2, 4, 5, 8, 10}, "x");
         test::RunTest::Column(3, {0.9, 2.4, 4.0, 5.4, 8.64, 7.4}, "y");
     },
     RegressionRun<WeightedLeastSquaresDialog>, {{2, 18}, {2, 23}, {2, 27}}, {}},
    // The swapped halves: slope 1 and intercept 0 exactly (single-precision
    // noise 1E-06); r 0.99726534 (numpy); the intercept's limits -/+ the
    // same figure.
    {"Deming of x and y swapped halves", "ZelmarF3s", SwappedHalves, RegressionRun<DemingDialog>,
     {{2, 15}, {2, 20}, {2, 24}}, {{2, 16, "0.9973"}}},
    {"weighted Deming of x and y swapped halves", "ZelmarF4s", SwappedHalves, RegressionRun<WeightedDemingDialog>,
     {{2, 15}, {2, 20}, {2, 24}}, {}},
    // Each test's diseased values are its healthy ones in another order:
    // both areas are 1/2 as counted, their single-precision sums are not.
    {"two diagnostic tests of equal areas", "frmDiaDisplay",
     [] {
         std::vector<double> h1, d1, h2, d2;
         const int order[] = {3, 7, 1, 10, 5, 0, 8, 2, 9, 4, 6, 12, 11};
         for (int i = 0; i < 13; ++i) {
             h1.push_back(1.1 * (i + 1));
             h2.push_back(0.7 * (i + 1) + 0.3);
         }
         for (int i = 0; i < 13; ++i) {
             d1.push_back(h1[static_cast<std::size_t>(order[i])]);
             d2.push_back(h2[static_cast<std::size_t>(order[(i + 5) % 13])]);
         }
         test::RunTest::Column(2, h1, "h1");
         test::RunTest::Column(3, d1, "d1");
         test::RunTest::Column(4, h2, "h2");
         test::RunTest::Column(5, d2, "d2");
     },
     [] {
         auto* d = Forms::Get<DiagnosticComparisonDialog>(DiagnosticComparisonDialog::kWindowName);
         d->Show();
         SetCheckValue(d, "Check1", kChecked);
         d->Command1_Click();
     },
     {{2, 24}}, {{2, 14, "0.5000"}, {2, 23, "0.5000"}}},
    // y symmetric about its mean along x: the line's slope is 0 exactly,
    // and with it the regression's sum and mean square (2.8E-32 in double),
    // its F and R; the residual sum of squares 0.02572 (by hand: the
    // squared deviations of y from 0.254).
    {"polynomial regression of degree 1 with a slope of 0", "frmPolynReg",
     [] {
         test::RunTest::Column(2, {0.1, 0.2, 0.3, 0.4, 0.5}, "x");
         test::RunTest::Column(3, {0.21, 0.34, 0.17, 0.34, 0.21}, "y");
     },
     [] {
         auto* d = Forms::Get<PolynomialRegressionDialog>(PolynomialRegressionDialog::kWindowName);
         d->Show();
         SetOptionValue(d, "Option1", true);
         d->cmdOK_Click();
     },
     {{2, 7}, {4, 15}, {4, 16}, {4, 23}, {4, 29}}, {{2, 6, "0.2540"}}},
};

TEST_F(FigureForms, FiguresZeroInExactArithmeticShowZero)
{
    for (const ZeroRun& z : kZeroRuns) {
        SCOPED_TRACE(z.name);
        FreshSheetAtFourDecimals();
        z.fill();
        z.run();
        EXPECT_TRUE(Dialogs().Messages().isEmpty()) << Messages().toStdString();
        ResultsWindow* w = Results(z.window);
        if (!w) {
            ADD_FAILURE() << "no results"; // the next runs still run
            continue;
        }
        const VaSpread& g = *w->vaSpread1;
        for (const auto& [col, row] : z.zeros) {
            EXPECT_TRUE(IsFigureCell(g, col, row)) << "row " << row << ", col " << col;
            EXPECT_EQ(g.CellText(col, row).toStdString(), "0.0000") << "row " << row << ", col " << col;
            EXPECT_EQ(g.CellValue(col, row).toDouble(), 0.0);
        }
        for (const auto& [col, row, text] : z.texts)
            EXPECT_EQ(g.CellText(col, row).toStdString(), text) << "row " << row << ", col " << col;
        // No figure of the run shows binary rounding.
        for (int r = 1; r <= g.DataRowCnt(); ++r) {
            for (int c = 1; c <= g.DataColCnt(); ++c) {
                if (IsFigureCell(g, c, r) && g.CellValue(c, r).toDouble() != 0) {
                    EXPECT_GT(std::fabs(g.CellValue(c, r).toDouble()), 1e-12) << "row " << r << ", col " << c;
                }
            }
        }
    }
}

// Figures that are small but real: exact differences of whole numbers up to
// 224436 (duplicates that agree but for two second y replicates one above;
// tests/diffplot/calc/ref/whole_number_duplicates.R) show their digits, and
// the t and interval follow them, however large the table's values.
TEST_F(FigureForms, SmallRealFiguresShowTheirDigits)
{
    const std::vector<double> v = {5,      12,     48,     97,     150,    233,    390,    512,    777,    1024,
                                   1500,   2311,   3020,   4096,   5555,   7001,   8192,   9999,   12000,  15125,
                                   18000,  22222,  27000,  31415,  40000,  48000,  55555,  65536,  77777,  88888,
                                   99999,  110000, 125000, 140000, 155555, 170000, 185000, 200000, 212121, 224436};
    std::vector<double> y2 = v;
    y2[5] += 1;
    y2[30] += 1;
    ResultsWindow* w = DuplicatePlotOf(v, v, v, y2);
    ASSERT_TRUE(w);
    ExpectTexts(*w->vaSpread1, {{2, 22, "0.0250"}, {4, 22, "0.1104"}, {6, 22, "0.0174"}, {2, 23, "1.4327"}});
}

// The intercept of the swapped halves is 0 as typed: its limits are one
// figure -/+ (the Deming and weighted Deming runs of the table above).
TEST_F(FigureForms, ZeroInterceptHasLimitsOfOneSize)
{
    for (const ZeroRun& z : kZeroRuns) {
        if (std::string(z.name).find("swapped halves") == std::string::npos)
            continue;
        SCOPED_TRACE(z.name);
        FreshSheetAtFourDecimals();
        z.fill();
        z.run();
        ResultsWindow* w = Results(z.window);
        ASSERT_TRUE(w);
        const VaSpread& g = *w->vaSpread1;
        EXPECT_EQ(g.CellText(2, 22).toStdString(), "-" + g.CellText(3, 22).toStdString());
        EXPECT_EQ(g.CellValue(2, 22).toDouble(), -g.CellValue(3, 22).toDouble());
        EXPECT_FALSE(g.CellText(3, 22).contains(QLatin1Char('E')));
    }
}

// 3,000 duplicate samples (X of one decimal from 50 to 401, Y - X whole
// numbers from -30 to 30, 0.1 more in the first 2,790) whose mean
// difference of the replicate means is exactly 0.005: the mean, its t and
// the interval show their digits (figure_zero_cases.py: SD 17.6381398,
// t 0.0155267, interval -34.5657540 to 34.5757540), though the sum of the
// differences carries (n + 1) single-precision steps of the largest of them
// (0.0054) in the worst case.
TEST_F(FigureForms, MeanDifferenceOfManySamplesShowsItsDigits)
{
    std::vector<double> x1, x2, y1, y2;
    for (int i = 1; i <= 3000; ++i) {
        const double x = (500 + (i * 37) % 3500 + i % 10) / 10.0;
        const double d = (i % 61) - 30 + (i <= 2790 ? 0.1 : 0.0);
        x1.push_back(x - 0.1);
        x2.push_back(x + 0.1);
        y1.push_back(x + d - 0.2);
        y2.push_back(x + d + 0.2);
    }
    ResultsWindow* w = DuplicatePlotOf(x1, x2, y1, y2);
    ASSERT_TRUE(w);
    ExpectTexts(*w->vaSpread1, {{2, 22, "0.0050"},
                                {4, 22, "17.6381"},
                                {2, 23, "0.0155"},
                                {2, 24, "-34.5658"},
                                {3, 24, "34.5758"}});
}

// An interface check: 40 results from 0.72 to 151,604.44 and the laboratory
// system's copy, identical but for four low results that differ by 0.01.
// No line passes within their rounding (none as typed; in single precision
// some 1e-7 each): every regression gives its figures and takes the four
// for what they are, however large the results beside them. Ordinary least
// squares: the exact slope is 1 - 0.313 / Sxx (by hand: 0.01 (-1.64 + 0.90
// - 54.66 + 24.10) over Sxx of about 1e11), its t about -3E-04, within what
// the single-precision Sxx moves the slope by (6E-08 of it, some 3.5 SE):
// t 0 and not significant, and so the intercept. A copy that differs in one
// large result only (151,604.45) under weighted least squares: the exact t
// of the slope's deviation from 1 is 1.05, that of the intercept -0.35
// (figure_zero_cases.py), and the single-precision sums move them by 6 and
// 2 (-4.94 and 1.67 as computed): 0 within that error, not significant.
TEST_F(FigureForms, InterfaceCheckIsNoLine)
{
    const std::vector<double> instrument = {
        1.64,     28.06,   0.90,     29785.48, 151604.44, 54.66,    4.31,     11082.68, 123571.23, 53.00,
        120139.83, 1359.16, 2227.97,  440.45,   112302.35, 2175.95,  60420.32, 24.10,    4338.15,   6202.55,
        0.92,     76505.90, 94533.37, 2258.78,  24412.51,  2279.01,  10.73,    111.69,   8092.87,   14531.30,
        12255.58, 18424.80, 14418.26, 60115.59, 0.72,      1359.40,  38620.86, 527.87,   2344.02,   176.57};
    std::vector<double> copy = instrument;
    copy[0] = 1.63;
    copy[2] = 0.91;
    copy[5] = 54.65;
    copy[17] = 24.11;
    std::vector<double> oneLarge = instrument;
    oneLarge[4] = 151604.45;
    const struct {
        const char* name;
        const char* window;
        const std::vector<double>& y;
        std::function<void()> run;
        int seRow;
        std::vector<CellText> texts;
    } runs[] = {
        {"ordinary least squares", "ZelmarF1s", copy, RegressionRun<OrdinaryLeastSquaresDialog>, 12,
         {{2, 15, "0.00"}, {3, 15, " n.s."}, {2, 19, "0.00"}}},
        {"weighted least squares", "ZelmarF2s", copy, RegressionRun<WeightedLeastSquaresDialog>, 15, {}},
        {"weighted least squares, one large result", "ZelmarF2s", oneLarge,
         RegressionRun<WeightedLeastSquaresDialog>, 15, {{2, 18, "0.00"}, {3, 18, " n.s."}, {2, 27, "0.00"}}},
        {"Deming", "ZelmarF3s", copy, RegressionRun<DemingDialog>, 12, {}},
        {"weighted Deming", "ZelmarF4s", copy, RegressionRun<WeightedDemingDialog>, 12, {}},
    };
    for (const auto& r : runs) {
        SCOPED_TRACE(r.name);
        FreshSheetAtFourDecimals();
        State().decimalsText = QStringLiteral("2");
        test::RunTest::Column(2, instrument, "X");
        test::RunTest::Column(3, r.y, "Y");
        r.run();
        EXPECT_FALSE(Messages().contains(QStringLiteral("the points lie exactly on a line"))) << Messages().toStdString();
        ResultsWindow* w = Results(r.window);
        if (!w) {
            ADD_FAILURE() << "no results"; // the next runs still run
            continue;
        }
        const VaSpread& g = *w->vaSpread1;
        ASSERT_TRUE(IsFigureCell(g, 2, r.seRow));
        EXPECT_GT(g.CellValue(2, r.seRow).toDouble(), 0.0);
        ExpectTexts(g, r.texts);
    }
}

// Polynomial linearity of five levels 25000.025 to 25000.25 whose
// replicates are typed with 7 to 10 significant digits (held in double):
// the two fits' predictions differ by -0.0016, 0.0008, 0.0018, 0.0006 and
// -0.0019 (their predictions as shown: 25000.0271 and 25000.0255, ...),
// where four single-precision steps of the predictions are 0.006.
TEST_F(FigureForms, DeviationsFromLinearityOfNearConstantLevelsShowTheirDigits)
{
    FreshSheetAtFourDecimals();
    const std::vector<std::vector<double>> levels = {
        {25000.025, 25000.02566, 25000.02475, 25000.02535, 25000.02562},
        {25000.075, 25000.07502, 25000.07715, 25000.07635, 25000.07595},
        {25000.1375, 25000.13421, 25000.13521, 25000.13627, 25000.13504},
        {25000.2, 25000.1943, 25000.19752, 25000.19467},
        {25000.25, 25000.23526, 25000.23998, 25000.24256}};
    for (std::size_t k = 0; k < levels.size(); ++k)
        test::RunTest::Column(2 + static_cast<int>(k), levels[k], QStringLiteral("D%1").arg(k + 1));
    auto* d = Forms::Get<LinearityDialog>(LinearityDialog::kWindowName);
    d->Show();
    SetOptionValue(d, "Option3", true);
    SetControlText(d, "Text4", "2");
    SetControlText(d, "Text2", "6");
    d->Command1_Click();
    ResultsWindow* w = Results("frmLinPolynReg");
    ASSERT_TRUE(w);
    const VaSpread& g = *w->vaSpread1;
    const char* const differences[] = {"-0.0016", "0.0008", "0.0018", "0.0006", "-0.0019"};
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(g.CellText(5, 53 + k).toStdString(), differences[k - 1]) << "level " << k;
}

// Points on a line but for the rounding of their reading (y = 10 x of
// values typed with one decimal): the standard errors are 0, as for a line
// exact in binary, and the run stops on it before any t or class.
TEST_F(FigureForms, PointsOnALineButForRoundingHaveNoStandardError)
{
    FreshSheetAtFourDecimals();
    test::RunTest::Column(2, {13.6, 17.7, 16.1, 8.8, 16.6, 14.6, 7.7, 8.3, 9.2, 10.6}, "x");
    test::RunTest::Column(3, {136, 177, 161, 88, 166, 146, 77, 83, 92, 106}, "y");
    auto* d = Forms::Get<OrdinaryLeastSquaresDialog>(OrdinaryLeastSquaresDialog::kWindowName);
    d->Show();
    d->Command1_Click();
    EXPECT_TRUE(Messages().contains(QStringLiteral("The standard error of the slope is 0"))) << Messages().toStdString();
    // So do the Deming and weighted Deming regressions, which hold the
    // values in single precision (13.6 as 13.6000003814697266).
    for (const std::function<void()>& run : {std::function<void()>(RegressionRun<DemingDialog>),
                                             std::function<void()>(RegressionRun<WeightedDemingDialog>)}) {
        Dialogs().ClearShown();
        run();
        EXPECT_TRUE(Messages().contains(QStringLiteral("The standard error of the slope is 0")))
            << Messages().toStdString();
    }
}

} // namespace
} // namespace vq
