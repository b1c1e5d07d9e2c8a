// The main window's demonstration data loads (File > Import Demo Data).
#include "app/AppState.h"
#include "app/DemoSets.h"
#include "app/MainCommands.h"
#include "app/ProjectFiles.h"
#include "app/ApplicationWindow.h"
#include "platform/runtime/Controls.h"
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/Forms.h"
#include "platform/runtime/ProgramFault.h"
#include "platform/grid/VaSpread.h"

#include <QColor>
#include <QVariant>
#include <exception>

namespace vq {

namespace {

// The columns whose names row the linearity set shades.
constexpr int kShadedColumns = 30;

void WriteCell(VaSpread* grid, const DemoCell& cell)
{
    grid->SetCol(cell.col);
    grid->SetRow(cell.row);
    if (cell.isNumber)
        grid->SetValue(QVariant(cell.number));
    else if (cell.member == DemoMember::Value)
        grid->SetValue(QVariant(QString::fromStdString(cell.text)));
    else
        grid->SetText(QString::fromStdString(cell.text));
}

// Replaces the worksheet with the set: asks first when the worksheet holds
// anything, gives the project the set's title and note and the default
// project file (a later Save never overwrites the project the user had
// before), clears the used area and writes the set's cells.
void LoadDemoSet(DemoSetId id)
{
    const DemoSet& set = GetDemoSet(id);
    try {
        VaSpread* grid = Worksheet();
        if (!grid)
            return;
        if (!ConfirmDiscardWorksheet())
            return;

        AppState& s = State();
        VbForm* main = Forms::Find(QString::fromLatin1(ApplicationWindow::kWindowName));
        s.projectTitle = QString::fromStdString(set.title);
        if (main)
            SetControlText(main, ApplicationWindow::kProjectTitleBox, s.projectTitle); // its change handler may run
        s.projectNote = QString::fromStdString(set.note);
        s.projectPath = DefaultProjectPath();
        if (main)
            main->SetCaption(QString::fromStdString(set.captionPrefix) + s.projectTitle);

        const int cols = grid->DataColCnt();
        const int rows = grid->DataRowCnt();
        grid->ClearRange(1, 1, cols, rows, false);
        ShadeNamesRow(grid);

        if (set.shadeNamesRow) {
            for (int col = 1; col <= kShadedColumns; ++col) {
                grid->SetCol(col);
                grid->SetRow(1);
                grid->SetBackColor(QColor(0xC0, 0xC0, 0xC0));
                grid->SetCellType(kCellText);
            }
        }

        for (const DemoCell& cell : set.cells)
            WriteCell(grid, cell);
    } catch (const std::exception&) {
        LogCaught(Q_FUNC_INFO);
        MsgBox(QString::fromStdString(set.failureMessage));
    }
}

} // namespace

void LoadDemoDetectionLimit() { LoadDemoSet(DemoSetId::DetectionLimit); }
void LoadDemoPrecisionProfile() { LoadDemoSet(DemoSetId::PrecisionProfile); }
void LoadDemoLinearity() { LoadDemoSet(DemoSetId::Linearity); }
void LoadDemoControlChart() { LoadDemoSet(DemoSetId::ControlChart); }
void LoadDemoXYSingle() { LoadDemoSet(DemoSetId::XYSingle); }
void LoadDemoXYDuplicate() { LoadDemoSet(DemoSetId::XYDuplicate); }
void LoadDemoPolynomial() { LoadDemoSet(DemoSetId::Polynomial); }
void LoadDemoReferenceInterval() { LoadDemoSet(DemoSetId::ReferenceInterval); }
void LoadDemoDiaTestSingle() { LoadDemoSet(DemoSetId::DiaTestSingle); }
void LoadDemoDiaTestPaired() { LoadDemoSet(DemoSetId::DiaTestPaired); }

} // namespace vq
