// Keys pressed at the main window while an export writes the worksheet
// start nothing: New does not ask, Paste does not paste into the worksheet
// the export is reading, and the exported workbook holds the worksheet as
// it was when Export was chosen. The same keys after the export act.
#include "app/MainCommands.h"
#include "app/WorksheetTestSupport.h"
#include "platform/files/ExcelRead.h"
#include "platform/grid/VaSpread.h"
#include "platform/runtime/Forms.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTest>
#include <QTimer>

namespace vq::test {
namespace {

class LongWorkInput : public MainWindowTest {};

TEST_F(LongWorkInput, KeysDuringAnExportStartNoCommand)
{
    FillSampleWorksheet(*grid);
    main->Show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    grid->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("PASTED\tBLOCK"));
    const CellMap before = Snapshot(*grid);
    const QString hold = TempDir() + "/export.hold";
    const QString path = TempDir() + "/keys.xlsx";
    Dialogs().ClearShown();
    Dialogs().Queue(path);
    Dialogs().Queue("Hold " + hold);
    // Once the export holds (its scope has begun, its file is open): New
    // through the window system, Paste to the worksheet and to the window.
    bool sent = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (sent || !QFile::exists(hold))
            return;
        QTest::keyClick(main->windowHandle(), Qt::Key_N, Qt::ControlModifier);
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(main->windowHandle(), Qt::Key_V, Qt::ControlModifier);
        sent = true;
        QFile::remove(hold);
    });
    watch.start(5);
    mnuFileExportExcel_Click();
    watch.stop();
    ASSERT_TRUE(sent);
    EXPECT_EQ(Dialogs().Messages(), QStringList{"Export complete."});
    ExpectSameCells(before, Snapshot(*grid));
    ExcelSheet sheet;
    ASSERT_TRUE(ReadExcelFirstSheet(path, sheet));
    for (const ExcelCell& c : sheet.cells)
        EXPECT_NE(c.text.toStdString(), "PASTED") << "row " << c.row << ", column " << c.col;

    // After the export, the same keys act: New asks first.
    Dialogs().ClearShown();
    Dialogs().Queue("No");
    QTest::keyClick(main->windowHandle(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(Dialogs().Messages(),
              QStringList{"Notice that existing project data and results are lost, Still proceed?"});
}

} // namespace
} // namespace vq::test
