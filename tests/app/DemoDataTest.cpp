// The demonstration data loads: every set's texts, first and last cells and
// used area (figures as the sets list them), the question before the
// worksheet is replaced, the project path, the shading of the linearity set.
#include "app/AppState.h"
#include "app/MainCommands.h"
#include "app/ProjectFiles.h"
#include "windows/ReaderSources.h"
#include "app/WorksheetTestSupport.h"
#include "app/ApplicationWindow.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Forms.h"
#include "platform/grid/VaSpread.h"
#include "platform/basic/Convert.h"
#include "stats/Readers.h"
#include "support/TestEnv.h"

#include <QColor>
#include <QVariant>
#include <vector>

namespace vq {
namespace {

const QString kQuestion = QStringLiteral("Notice that existing project data and results are lost, Still proceed?");

struct Cell {
    int col, row;
    QVariant expected; // a double, or a text
};

struct DemoCase {
    const char* label;
    void (*load)();
    QString title, note, caption;
    int lastCol, lastRow, usedCells;
    std::vector<Cell> cells; // first and last cells, and a few between
};

std::vector<DemoCase> Cases()
{
    const QString c5 = QStringLiteral("   Vorqel5  Main Menu   ");
    return {
        {"single diagnostic test", LoadDemoDiaTestSingle, "Demo Single Diagnostic Test",
         "Demo single diagnostic test example , N=25 for non-diseased and diseased groups.",
         c5 + "Demo Single Diagnostic Test", 3, 26, 52,
         {{2, 1, "Non-dis."}, {3, 1, "Diseased"}, {2, 2, 2.521}, {2, 26, 7.63}, {3, 2, 12.362}, {3, 26, 17.653}}},
        {"paired diagnostic tests", LoadDemoDiaTestPaired, "Demo Paired Comparison of two diagnostic tests",
         "Demo two diagnostic test example, N=25 for all groups.",
         c5 + "Demo Paired Comparison of two diagnostic tests", 5, 26, 104,
         {{2, 1, "Non-dis. 1"}, {3, 1, "Dis. 1"}, {4, 1, "Non-dis 2"}, {5, 1, "Dis. 2"}, {2, 2, 2.521},
          {3, 2, 12.397}, {4, 2, 2.362}, {5, 2, 17.376}, {5, 23, 7.994}, {3, 26, 17.421}, {5, 26, 22.77}}},
        {"polynomial", LoadDemoPolynomial, "Demo Polynomial regression Project", "Demo Polynomial regression Project",
         c5 + "Demo Polynomial regression Project", 3, 9, 18,
         {{2, 1, "x"}, {3, 1, "y"}, {2, 2, 6.0}, {3, 2, 0.029}, {2, 9, 13.0}, {3, 9, 0.738}}},
        {"linearity", LoadDemoLinearity, "Demo Linearity Example", "Demo linearity example",
         c5 + "Demo Linearity Example", 5, 6, 25,
         {{1, 2, "x"}, {1, 6, "y4"}, {2, 1, "Level 1"}, {5, 1, "Level 4"}, {2, 2, 2.459}, {2, 5, 2.6},
          {4, 2, 4.2745}, {4, 4, 4.655}, {5, 6, 7.05}}},
        {"precision profile", LoadDemoPrecisionProfile, "Demo Precision Profile",
         "Demo precision profile example: 3 levels ", c5 + "Demo Precision Profile", 4, 9, 22,
         {{2, 1, "Level 1"}, {4, 1, "Level 3"}, {2, 2, 1.0}, {2, 7, 0.99}, {3, 6, 6.4}, {4, 9, 10.9}}},
        {"control chart", LoadDemoControlChart, "Demo Control Chart project", "",
         c5 + "Demo Control Chart project", 6, 9, 23,
         {{2, 1, "Ass. mean"}, {5, 1, "Values"}, {2, 2, 10.2}, {3, 2, 0.8}, {4, 2, "02/08/04"}, {4, 9, "02/16/04"},
          {5, 2, 10.5}, {5, 5, -1.0}, {6, 5, "Missing value"}, {5, 9, 11.5}}},
        {"duplicate", LoadDemoXYDuplicate, "Demo Regression Project (dupl)",
         "Demo regression example with duplicate set of data, N=25.", c5 + "Demo Regression Project (dupl)", 5, 26,
         104,
         {{2, 1, "x1"}, {5, 1, "y2"}, {2, 2, 2.521}, {3, 2, 2.397}, {4, 2, 2.362}, {5, 2, 2.376}, {2, 26, 7.63},
          {5, 26, 7.77}}},
        {"single", LoadDemoXYSingle, "Demo XY Regression Project (single)",
         "Demo regression example with single set of data, N=25.", c5 + "Demo XY Regression Project (single)", 3, 26,
         52, {{2, 1, "x"}, {3, 1, "y"}, {2, 2, 2.521}, {3, 2, 2.362}, {2, 26, 7.63}, {3, 26, 7.653}}},
        {"reference interval", LoadDemoReferenceInterval, "Demo Ref. Project",
         "Demo example with reference interval data (S-Carbamide mmol/L example), N=158.",
         "   Vorqel  Main Menu   Demo Ref. Project", 2, 159, 159,
         {{2, 1, "Carbamide"}, {2, 2, 3.1}, {2, 3, 6.0}, {2, 158, 5.1}, {2, 159, 5.6}}},
        {"detection limit", LoadDemoDetectionLimit, "Demo Detection Limit Project", "Demo Detection Limit Project.",
         c5 + "Demo Detection Limit Project", 7, 21, 48,
         {{2, 1, "Blanks"}, {7, 1, "S5"}, {2, 2, 7.33}, {2, 21, 4.5}, {3, 2, 15.47}, {3, 5, 18.96}, {7, 5, 19.81},
          {3, 7, "S1-S5 represent five samples with low amounts of analyte"},
          {3, 8, "that have been measured four times each"}}},
    };
}

int UsedCells(const VaSpread& grid)
{
    int used = 0;
    for (int r = 1; r <= grid.DataRowCnt(); ++r) {
        for (int c = 1; c <= grid.DataColCnt(); ++c)
            used += grid.CellText(c, r).isEmpty() ? 0 : 1;
    }
    return used;
}

void ExpectCell(const VaSpread& grid, const Cell& cell)
{
    SCOPED_TRACE("column " + std::to_string(cell.col) + ", row " + std::to_string(cell.row));
    const QVariant v = grid.CellValue(cell.col, cell.row);
    if (cell.expected.typeId() == QMetaType::Double) {
        // The number itself, unrounded, shown as its shortest decimal.
        ASSERT_EQ(v.typeId(), QMetaType::Double);
        EXPECT_EQ(v.toDouble(), cell.expected.toDouble());
        EXPECT_EQ(grid.CellText(cell.col, cell.row).toStdString(), ShortestText(cell.expected.toDouble()));
    } else {
        EXPECT_EQ(grid.CellText(cell.col, cell.row), cell.expected.toString());
    }
}

class DemoData : public test::MainWindowTest {};

TEST_F(DemoData, EverySetOnAnEmptyWorksheet)
{
    for (const DemoCase& c : Cases()) {
        SCOPED_TRACE(c.label);
        SetUp();
        State().projectNote = QStringLiteral("a note from before");
        c.load();
        EXPECT_TRUE(test::Dialogs().Messages().isEmpty()) << "no question on an empty worksheet";
        EXPECT_EQ(State().projectTitle, c.title);
        EXPECT_EQ(ControlText(main, QStringLiteral("Text1")), c.title);
        EXPECT_EQ(State().projectNote, c.note);
        EXPECT_EQ(main->Caption(), c.caption);
        EXPECT_EQ(State().projectPath, DefaultProjectPath());
        EXPECT_EQ(grid->DataColCnt(), c.lastCol);
        EXPECT_EQ(grid->DataRowCnt(), c.lastRow);
        EXPECT_EQ(UsedCells(*grid), c.usedCells);
        for (const Cell& cell : c.cells)
            ExpectCell(*grid, cell);
        TearDown();
    }
}

TEST_F(DemoData, EverySetAsksBeforeReplacingAWorksheet)
{
    // The reference-interval set asks as every other set does.
    for (const DemoCase& c : Cases()) {
        SCOPED_TRACE(c.label);
        ExpectCommandChangesNothing(QStringLiteral("/projects/mine.vqr"), {QStringLiteral("No")}, c.load);
        EXPECT_EQ(test::Dialogs().Messages(), QStringList{kQuestion});
        const ShownBox& box = test::Dialogs().Shown().front();
        EXPECT_EQ(box.style, vbYesNo + vbCritical);
        EXPECT_EQ(box.title, QStringLiteral("Vorqel5"));
        TearDown();
    }
}

TEST_F(DemoData, NamesOnlyAreEnoughToAsk)
{
    grid->SetCellText(2, 1, QStringLiteral("name"));
    test::Dialogs().Queue(QStringLiteral("Yes"));
    LoadDemoPolynomial();
    EXPECT_EQ(test::Dialogs().Messages(), QStringList{kQuestion});
    EXPECT_EQ(grid->CellText(2, 1), QStringLiteral("x"));
}

TEST_F(DemoData, YesReplacesTheWholeUsedAreaAndTheProjectFile)
{
    // A user's project: a later Save must not write the demonstration data
    // over it.
    test::FillSampleWorksheet(*grid);
    State().projectPath = QStringLiteral("/projects/mine.vqr");
    test::Dialogs().Queue(QStringLiteral("Yes"));
    LoadDemoReferenceInterval();
    EXPECT_EQ(State().projectPath, DefaultProjectPath());
    EXPECT_EQ(grid->DataColCnt(), 2);
    EXPECT_EQ(grid->DataRowCnt(), 159);
    EXPECT_EQ(UsedCells(*grid), 159);
}

TEST_F(DemoData, ASmallerSetClearsALargerOne)
{
    LoadDemoDiaTestSingle();
    test::Dialogs().Queue(QStringLiteral("Yes"));
    LoadDemoPolynomial();
    EXPECT_EQ(grid->DataRowCnt(), 9);
    for (int r = 10; r <= 26; ++r) {
        EXPECT_TRUE(grid->CellText(2, r).isEmpty());
        EXPECT_TRUE(grid->CellText(3, r).isEmpty());
    }
    for (int r = 1; r <= 26; ++r)
        EXPECT_TRUE(grid->CellText(1, r).isEmpty());

    test::Dialogs().Queue(QStringLiteral("Yes"));
    LoadDemoDetectionLimit();
    test::Dialogs().Queue(QStringLiteral("Yes"));
    LoadDemoXYSingle();
    EXPECT_EQ(grid->DataColCnt(), 3);
    for (int c = 4; c <= 7; ++c) {
        for (int r = 1; r <= 5; ++r)
            EXPECT_TRUE(grid->CellText(c, r).isEmpty());
    }
    EXPECT_EQ(grid->CellValue(3, 7).toDouble(), 6.494); // no text of the detection-limit set left
}

TEST_F(DemoData, LoadingASetTwiceEndsInTheSameState)
{
    LoadDemoControlChart();
    const test::CellMap first = test::Snapshot(*grid);
    const test::ProjectView project = test::CurrentProject();
    test::Dialogs().Queue(QStringLiteral("Yes"));
    LoadDemoControlChart();
    EXPECT_EQ(test::Dialogs().Messages(), QStringList{kQuestion});
    test::ExpectSameCells(first, test::Snapshot(*grid));
    EXPECT_TRUE(test::CurrentProject() == project);
}

TEST_F(DemoData, SingleSetEqualsTheFirstReplicatesOfTheDuplicateSet)
{
    LoadDemoXYDuplicate();
    std::vector<QVariant> x1, y1;
    for (int r = 2; r <= 26; ++r) {
        x1.push_back(grid->CellValue(2, r));
        y1.push_back(grid->CellValue(4, r));
    }
    test::Dialogs().Queue(QStringLiteral("Yes"));
    LoadDemoXYSingle();
    for (int r = 2; r <= 26; ++r) {
        EXPECT_EQ(grid->CellValue(2, r), x1[static_cast<size_t>(r - 2)]);
        EXPECT_EQ(grid->CellValue(3, r), y1[static_cast<size_t>(r - 2)]);
    }
}

TEST_F(DemoData, LinearitySetShadesTheNamesRow)
{
    LoadDemoLinearity();
    for (int c = 1; c <= 30; ++c) {
        EXPECT_EQ(grid->CellBackColor(c, 1), QColor(0xC0, 0xC0, 0xC0)) << c;
        EXPECT_EQ(grid->CellTypeAt(c, 1), kCellText) << c;
    }
    EXPECT_TRUE(grid->CellText(1, 1).isEmpty());
    EXPECT_EQ(grid->CellTypeAt(2, 2), kCellGeneral);
}

TEST_F(DemoData, DetectionLimitColumnEndsAtItsGap)
{
    LoadDemoDetectionLimit();
    std::string name;
    std::vector<double> values;
    int16_t n = 0, errorFlag = 0;
    ASSERT_TRUE(ReadWorksheetColumn(WorksheetCells(), 3, name, values, n, errorFlag));
    EXPECT_EQ(name, "S1");
    ASSERT_EQ(n, 4);
    EXPECT_EQ(values, (std::vector<double>{values[0], 15.47, 15.08, 10.26, 18.96}));
}

} // namespace
} // namespace vq
