// A worksheet of the largest width (500 columns) and 1,000 rows: open,
// import, paste, save and export run to their end under a progress dialog,
// and Cancel in that dialog, early, midway or at the very end, leaves the
// worksheet, the project and the files exactly as they were, without a
// message. The inputs are made at build time
// (tests/data/import/make_large_worksheets.py); the full 10,000 rows are the
// benchmarks' (bench/LargestSheetBench.cpp, bench/largest-sheet-end-to-end.sh).
#include "TestPaths.h"
#include "app/AppState.h"
#include "app/ApplicationWindow.h"
#include "app/MainCommands.h"
#include "app/WorksheetTestSupport.h"
#include "platform/files/ExcelTestSupport.h"
#include "platform/files/GridFile.h"
#include "platform/grid/GridStore.h"
#include "platform/grid/VaSpread.h"
#include "support/TestEnv.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace vq {
namespace {

using test::Dialogs;
using test::FileBytes;

// The rows of the inputs (names row included), and their cells.
constexpr int kRows = 1000;
constexpr int kSheetCells = 500 * kRows;

QString Large(const char* name) { return QStringLiteral(VORQEL_LARGE_TEST_DATA "/") + QLatin1String(name); }

// Everything of the worksheet a file keeps (cells, their values to the last
// bit, attributes, sizes), as a digest.
QByteArray Digest(const VaSpread& grid)
{
    return QCryptographicHash::hash(GridFileBytes(grid.Store(), {}), QCryptographicHash::Sha256);
}

// The shares of the work at which the tests cancel.
const char* const kCancelAt[] = {"Cancel at 0%", "Cancel at 50%", "Cancel at 100%"};

class LargeWorksheet : public test::MainWindowTest {
protected:
    void SetUp() override
    {
        test::MainWindowTest::SetUp();
        for (const char* name : {"full_numbers.vqr", "full_numbers.xlsx", "full_texts.xlsx", "full_block.tsv",
                                 "columns_1M.vqr"}) {
            if (!QFile::exists(Large(name)))
                GTEST_SKIP() << "made at build time with Python: " << name;
        }
    }

    // The sample worksheet of a user, titled, with a project file.
    void UsersProject()
    {
        test::FillSampleWorksheet(*grid);
        SetTitle(QStringLiteral("Keep"));
        State().projectNote = QStringLiteral("kept note");
        State().projectPath = test::TempDir() + "/keep.vqr";
        Dialogs().ClearShown();
    }

    // Runs `command` with `answers`, cancelled as `cancel` says; expects the
    // worksheet and the project as they were, no message and the progress
    // dialog's outcome.
    void ExpectCancelChangesNothing(const QStringList& answers, const char* cancel, void (*command)())
    {
        SCOPED_TRACE(cancel);
        UsersProject();
        const QByteArray before = Digest(*grid);
        const test::ProjectView project = test::CurrentProject();
        for (const QString& a : answers)
            Dialogs().Queue(a);
        Dialogs().Queue(QString::fromLatin1(cancel));
        command();
        EXPECT_EQ(Dialogs().Pending(), 0u);
        EXPECT_EQ(Digest(*grid), before);
        EXPECT_TRUE(test::CurrentProject() == project);
        ASSERT_EQ(Dialogs().Progresses().size(), 1u);
        EXPECT_TRUE(Dialogs().Progresses()[0].outcome.startsWith(QLatin1String("cancelled at")));
        for (const QString& m : Dialogs().Messages())
            EXPECT_EQ(m, QStringLiteral("Notice that existing project data and results are lost, Still proceed?"));
    }
};

// One suite a command, so that the suite's runs go side by side.
using LargeOpen = LargeWorksheet;
using LargeImport = LargeWorksheet;
using LargePaste = LargeWorksheet;
using LargeSaveExport = LargeWorksheet;
using LargeRoundTrip = LargeWorksheet;

// r + c / 1000 as the generator writes it ("7.003").
double Expected(int col, int row) { return QStringLiteral("%1.%2").arg(row).arg(col, 3, 10, QLatin1Char('0')).toDouble(); }

TEST_F(LargeOpen, OpensWhole)
{
    Dialogs().Queue(Large("full_numbers.vqr"));
    mnuFileOpen_Click();
    EXPECT_TRUE(Dialogs().Messages().isEmpty()) << Dialogs().Messages().join('|').toStdString();
    EXPECT_EQ(grid->DataRowCnt(), kRows);
    EXPECT_EQ(grid->DataColCnt(), 500);
    EXPECT_EQ(grid->Store().DataCount(), kSheetCells);
    for (const auto& [c, r] : {std::pair{1, 1}, {3, 7}, {500, kRows}, {250, kRows / 2}})
        EXPECT_EQ(grid->CellValue(c, r).toDouble(), Expected(c, r)) << c << "," << r;
    EXPECT_EQ(State().projectTitle, QStringLiteral("Largest"));
    ASSERT_EQ(Dialogs().Progresses().size(), 1u);
    EXPECT_EQ(Dialogs().Progresses()[0].text, QStringLiteral("Opening the project full_numbers.vqr..."));
    EXPECT_EQ(Dialogs().Progresses()[0].outcome, QStringLiteral("completed"));
}

TEST_F(LargeOpen, CancelledOpenChangesNothing)
{
    for (const char* cancel : kCancelAt)
        ExpectCancelChangesNothing({"Yes", Large("full_numbers.vqr")}, cancel, mnuFileOpen_Click);
}

TEST_F(LargeImport, ImportsNumbersAndTexts)
{
    Dialogs().Queue(Large("full_numbers.xlsx"));
    mnuFileImportExcel_Click();
    EXPECT_EQ(Dialogs().Messages().last(), QStringLiteral("Import complete."));
    EXPECT_EQ(grid->Store().DataCount(), kSheetCells);
    EXPECT_EQ(grid->CellValue(500, kRows).toDouble(), kRows + 0.5);
    EXPECT_EQ(grid->CellValue(17, 3).toDouble(), 3.5);

    Dialogs().ClearShown();
    Dialogs().Queue(QStringLiteral("Yes"));
    Dialogs().Queue(Large("full_texts.xlsx"));
    mnuFileImportExcel_Click();
    EXPECT_EQ(Dialogs().Messages().last(), QStringLiteral("Import complete."));
    EXPECT_EQ(grid->Store().DataCount(), kSheetCells);
    // Row 1 is the names row (text cells): its texts stay texts too.
    for (const auto& [c, r] : {std::pair{1, 1}, {2, 1}, {500, kRows}, {123, 456}})
        EXPECT_EQ(grid->CellText(c, r), QStringLiteral("%1").arg((r - 1) * 500 + c - 1, 30, 10, QLatin1Char('0')));
    ASSERT_EQ(Dialogs().Progresses().size(), 1u);
    EXPECT_EQ(Dialogs().Progresses()[0].outcome, QStringLiteral("completed"));
}

TEST_F(LargeImport, CancelledImportChangesNothing)
{
    for (const char* cancel : kCancelAt)
        ExpectCancelChangesNothing({"Yes", Large("full_numbers.xlsx")}, cancel, mnuFileImportExcel_Click);
    ExpectCancelChangesNothing({"Yes", Large("full_texts.xlsx")}, "Cancel at 50%", mnuFileImportExcel_Click);
    // Past the reading (the first 80%), while the cells go into the
    // worksheet.
    for (const char* workbook : {"full_numbers.xlsx", "full_texts.xlsx"})
        ExpectCancelChangesNothing({"Yes", Large(workbook)}, "Cancel at 90%", mnuFileImportExcel_Click);
}

TEST_F(LargePaste, PastesWholeOrNothing)
{
    QFile f(Large("full_block.tsv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString block = QString::fromLatin1(f.readAll());
    for (const char* cancel : kCancelAt) {
        SCOPED_TRACE(cancel);
        UsersProject();
        const QByteArray before = Digest(*grid);
        Dialogs().Queue(QString::fromLatin1(cancel));
        QString why = QStringLiteral("unchanged");
        EXPECT_FALSE(grid->PasteText(1, 2, block, &why));
        EXPECT_TRUE(why.isEmpty()) << why.toStdString();
        EXPECT_EQ(Digest(*grid), before);
    }
    QString why;
    ASSERT_TRUE(grid->PasteText(1, 2, block, &why)) << why.toStdString();
    EXPECT_EQ(grid->DataRowCnt(), kRows);
    EXPECT_EQ(grid->DataColCnt(), 500);
    // Pasted into general cells, the numbers stay the texts they were.
    EXPECT_EQ(grid->CellText(500, kRows), QStringLiteral("%1.500").arg(kRows));
    EXPECT_EQ(grid->CellText(3, 2), QStringLiteral("2.003"));
    EXPECT_EQ(grid->CellText(1, 1), QStringLiteral("Method A")); // the names row stays
}

// A save or an export cancelled leaves the file there as it was, and no
// temporary file beside it.
TEST_F(LargeSaveExport, CancelledSaveAndExportLeaveTheFiles)
{
    Dialogs().Queue(Large("full_numbers.vqr"));
    mnuFileOpen_Click();
    ASSERT_EQ(grid->Store().DataCount(), kSheetCells);
    const QString folder = test::TempDir();
    const QString project = folder + "/old.vqr";
    const QString workbook = folder + "/old.xlsx";
    for (const QString& path : {project, workbook}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the old file");
    }
    const QByteArray digest = Digest(*grid);
    const test::ProjectView before = test::CurrentProject();
    // Midway, and once all is written (before the file takes its name).
    for (const char* cancel : {"Cancel at 50%", "Cancel at 100%"}) {
        SCOPED_TRACE(cancel);
        Dialogs().ClearShown();
        Dialogs().Queue(project);
        Dialogs().Queue(QString::fromLatin1(cancel));
        mnuFileSaveAs_Click();
        EXPECT_EQ(Dialogs().Messages(), QStringList{QStringLiteral("Cancelled file save")});
        Dialogs().ClearShown();
        Dialogs().Queue(workbook);
        Dialogs().Queue(QString::fromLatin1(cancel));
        mnuFileExportExcel_Click();
        EXPECT_TRUE(Dialogs().Messages().isEmpty()) << Dialogs().Messages().join('|').toStdString();
        EXPECT_EQ(FileBytes(project), QByteArray("the old file"));
        EXPECT_EQ(FileBytes(workbook), QByteArray("the old file"));
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), (QStringList{"old.vqr", "old.xlsx"}));
        EXPECT_EQ(Digest(*grid), digest);
        EXPECT_TRUE(test::CurrentProject() == before);
    }
}

// Every value to the last bit, every attribute: saved and opened again, and
// exported and imported again, the worksheet comes back the same.
TEST_F(LargeRoundTrip, RoundTripsBitForBit)
{
    // Names in row 1; below, values of every kind of bits, numbers of
    // single precision, texts, number cells with decimals, bold cells, a
    // coloured row.
    uint64_t bits = 0x9E3779B97F4A7C15ULL;
    grid->SetCellValues([&](int& col, int& row, QVariant& value) {
        if (row == kRows && col == 500)
            return false;
        if (++col > 500 || row == 0) {
            col = 1;
            ++row;
        }
        if (row == 1) {
            value = QStringLiteral("Method %1").arg(col);
            return true;
        }
        bits ^= bits << 13;
        bits ^= bits >> 7;
        bits ^= bits << 17;
        double d;
        std::memcpy(&d, &bits, sizeof d);
        if (!std::isfinite(d))
            d = double(bits % 1000003) / 7.0;
        if (col % 50 == 7)
            value = QStringLiteral("text %1").arg(bits % 1000);
        else if (col % 50 == 9)
            value = QVariant(float(d / 3.0e300));
        else
            value = d;
        return true;
    });
    grid->SetGridBlockMode(true);
    grid->SetCol(3);
    grid->SetRow(-1);
    grid->SetCellType(kCellNumber);
    grid->SetTypeNumberDecPlaces(4);
    grid->SetFontBold(true);
    grid->SetCol(-1);
    grid->SetRow(77);
    grid->SetGridRowEnd(77);
    grid->SetBackColor(QColor(0x12, 0x34, 0x56));
    grid->SetGridBlockMode(false);
    // As opening a project leaves it: the names row shaded over all.
    ShadeNamesRow(grid);
    ASSERT_EQ(grid->Store().DataCount(), kSheetCells);
    const QByteArray digest = Digest(*grid);
    // What a workbook gives back of each cell: a number as a double (a
    // single-precision number as the double of its shortest text), a text.
    struct Value {
        int col, row;
        bool isText;
        double number;
        QString text;
    };
    std::vector<Value> values;
    values.reserve(kSheetCells);
    grid->Store().ForEach([&](int col, int row, const GridCell& cell) {
        if (cell.kind == GridValueKind::String) {
            values.push_back({col, row, true, 0, cell.text});
        } else if (cell.kind == GridValueKind::Float) {
            char shortest[32];
            const auto end = std::to_chars(shortest, shortest + sizeof shortest, float(cell.number)).ptr;
            values.push_back({col, row, false, std::strtod(std::string(shortest, end).c_str(), nullptr), {}});
        } else if (cell.kind == GridValueKind::Double) {
            values.push_back({col, row, false, cell.number, {}});
        }
    });
    ASSERT_EQ(values.size(), size_t{kSheetCells});

    const QString project = test::TempDir() + "/full.vqr";
    Dialogs().Queue(project);
    mnuFileSaveAs_Click();
    ASSERT_TRUE(Dialogs().Messages().isEmpty()) << Dialogs().Messages().join('|').toStdString();
    Dialogs().Queue(QStringLiteral("Yes"));
    mnuFileNew_Click();
    ASSERT_EQ(grid->DataRowCnt(), 0);
    Dialogs().Queue(project);
    mnuFileOpen_Click();
    EXPECT_EQ(Digest(*grid), digest);

    // A workbook holds values and texts, not the worksheet's attributes:
    // what comes back is every cell's value, numbers bit for bit.
    const QString workbook = test::TempDir() + "/full.xlsx";
    Dialogs().ClearShown();
    Dialogs().Queue(workbook);
    mnuFileExportExcel_Click();
    ASSERT_EQ(Dialogs().Messages(), QStringList{QStringLiteral("Export complete.")});
    Dialogs().Queue(QStringLiteral("Yes"));
    Dialogs().Queue(workbook);
    mnuFileImportExcel_Click();
    ASSERT_EQ(Dialogs().Messages().last(), QStringLiteral("Import complete."));
    size_t at = 0, wrong = 0;
    grid->Store().ForEach([&](int col, int row, const GridCell& cell) {
        if (!cell.HasData())
            return;
        if (at >= values.size()) {
            ++wrong;
            return;
        }
        const Value& v = values[at++];
        const bool same = v.col == col && v.row == row
                          && (v.isText ? cell.kind == GridValueKind::String && cell.text == v.text
                                       : cell.kind == GridValueKind::Double
                                             && std::memcmp(&v.number, &cell.number, sizeof v.number) == 0);
        if (!same && ++wrong < 10)
            ADD_FAILURE() << col << "," << row << ": " << cell.number << " " << cell.text.toStdString()
                          << " instead of " << v.number << " " << v.text.toStdString();
    });
    EXPECT_EQ(at, values.size());
    EXPECT_EQ(wrong, 0u);
}

TEST_F(LargeOpen, AMillionColumnSettingsOpen)
{
    Dialogs().Queue(Large("columns_1M.vqr"));
    mnuFileOpen_Click();
    EXPECT_TRUE(Dialogs().Messages().isEmpty()) << Dialogs().Messages().join('|').toStdString();
    EXPECT_TRUE(grid->CellFontBold(1, 2));
    EXPECT_FALSE(grid->CellFontBold(2, 2));
    EXPECT_EQ(grid->CellValue(1, 2).toDouble(), 1.5);
}

} // namespace
} // namespace vq
