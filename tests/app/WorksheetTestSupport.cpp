/*
 * Provides the shared fixture for the worksheet and project tests. FreshMainWindow resets forms
 * and scripted dialogs, and FillSampleWorksheet writes a known grid. Snapshot and CurrentProject
 * capture the used cells and the visible project state, and ExpectSameCells and ProjectView
 * equality compare them before and after a command. ExpectCommandChangesNothing chains all of
 * these: restart, seed, queue answers, run, compare.
 */
#include "app/WorksheetTestSupport.h"

#include "app/AppState.h"
#include "app/MainCommands.h"
#include "platform/files/ExcelTestSupport.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Forms.h"
#include "platform/grid/VaSpread.h"
#include "support/TestEnv.h"

#include <QAction>

namespace vq::test {

VbForm* FreshMainWindow()
{
    UnloadAllForms();
    // Emptying the queue stops answers left by an earlier test from being used while frmMain
    // loads.
    Dialogs().ClearQueue();
    VbForm* main = Forms::Load(QStringLiteral("frmMain"));
    // Boxes shown during loading are dropped, so MessageTitles sees only those of the test.
    Dialogs().ClearShown();
    return main;
}

void FillSampleWorksheet(VaSpread& grid)
{
    grid.SetCellText(1, 1, QStringLiteral("Method A"));
    grid.SetCellText(2, 1, QStringLiteral("Method B"));
    grid.SetCellText(4, 1, QStringLiteral("Sample"));
    for (int r = 2; r <= 25; ++r) {
        grid.SetCellValue(1, r, QVariant(r * 0.1 + 1.0 / 3.0));
        // Rows 5, 10, 15, 20 and 25 stay empty in column 2.
        if (r % 5 != 0) // gaps in column 2
            grid.SetCellValue(2, r, QVariant(r * 1.05 - 0.2));
        // Zero-padded to three digits: row 2 gives "S-002".
        grid.SetCellText(4, r, QStringLiteral("S-%1").arg(r, 3, 10, QLatin1Char('0')));
    }
    grid.SetCellValue(3, 7, QVariant(0.1 + 0.2));
    grid.SetCellValue(3, 8, QVariant(-1.5e-12));
    grid.SetCellValue(3, 9, QVariant(123456789012345.67));
    grid.SetCellText(5, 3, QStringLiteral("  note with blanks "));
    grid.SetCellValue(1, 26, QVariant(99.875)); // the last used row
}

CellMap Snapshot(const VaSpread& grid)
{
    CellMap cells;
    // Bounds come from the grid's data counts, with columns and rows starting at 1.
    for (int r = 1; r <= grid.DataRowCnt(); ++r) {
        for (int c = 1; c <= grid.DataColCnt(); ++c) {
            const QString text = grid.CellText(c, r);
            const QVariant value = grid.CellValue(c, r);
            // Cells with neither text nor a valid value are left out, so untouched cells never
            // count toward the size check.
            if (!text.isEmpty() || value.isValid())
                cells[{c, r}] = {text, value};
        }
    }
    return cells;
}

ProjectView CurrentProject()
{
    ProjectView v;
    const AppState& s = State();
    v.title = s.projectTitle;
    v.note = s.projectNote;
    v.path = s.projectPath;
    if (VbForm* main = Forms::Find(QStringLiteral("frmMain"))) {
        v.titleBox = ControlText(main, QStringLiteral("Text1"));
        v.caption = main->Caption();
        if (auto* save = qobject_cast<QAction*>(main->Control(QStringLiteral("mnuFileSave"))))
            v.saveEnabled = save->isEnabled();
    }
    return v;
}

namespace {
bool IsNumber(const QVariant& v)
{
    const int t = v.typeId();
    return t == QMetaType::Double || t == QMetaType::Float || t == QMetaType::Int || t == QMetaType::LongLong;
}
} // namespace

void ExpectSameCells(const CellMap& expected, const CellMap& actual)
{
    // The loop below walks only expected, so this size check is what catches extra cells in
    // actual.
    EXPECT_EQ(actual.size(), expected.size());
    for (const auto& [place, cell] : expected) {
        SCOPED_TRACE("column " + std::to_string(place.first) + ", row " + std::to_string(place.second));
        const auto it = actual.find(place);
        // A missing cell ends the comparison here.
        ASSERT_NE(it, actual.end()) << "missing";
        EXPECT_EQ(it->second.first.toStdString(), cell.first.toStdString());
        // Text and number cells must match in kind; numbers are then compared through DoubleBits,
        // so 0.1 + 0.2 differs from 0.3.
        ASSERT_EQ(IsNumber(it->second.second), IsNumber(cell.second));
        if (IsNumber(cell.second)) {
            EXPECT_EQ(DoubleBits(it->second.second.toDouble()), DoubleBits(cell.second.toDouble()));
        }
    }
}

void MainWindowTest::SetUp()
{
    main = FreshMainWindow();
    ASSERT_TRUE(main);
    grid = Worksheet();
    ASSERT_TRUE(grid);
}

void MainWindowTest::TearDown()
{
    Dialogs().ClearQueue();
    UnloadAllForms();
}

void MainWindowTest::SetTitle(const QString& title) { SetControlText(main, QStringLiteral("Text1"), title); }

void MainWindowTest::ExpectCommandChangesNothing(const QString& path, const QStringList& answers, void (*command)())
{
    // Restarts the fixture, unloading whatever the test did before.
    SetUp();
    FillSampleWorksheet(*grid);
    SetTitle(QStringLiteral("Keep"));
    State().projectNote = QStringLiteral("kept note");
    State().projectPath = path;
    const CellMap before = Snapshot(*grid);
    const ProjectView project = CurrentProject();
    for (const QString& a : answers)
        Dialogs().Queue(a);
    command();
    ExpectSameCells(before, Snapshot(*grid));
    EXPECT_TRUE(CurrentProject() == project);
    // Every queued answer must have been consumed by the command.
    EXPECT_EQ(Dialogs().Pending(), 0u);
}

QStringList MainWindowTest::MessageTitles() const
{
    QStringList t;
    for (const ShownBox& b : Dialogs().Shown()) {
        // Only entries of kind "msgbox" count.
        if (b.kind == QLatin1String("msgbox"))
            t << b.title;
    }
    return t;
}

} // namespace vq::test
