#pragma once
// Helpers of the project-file and Excel-transfer tests: a fresh main window,
// a sample worksheet and snapshots of the worksheet and the project state.
#include <QString>
#include <QVariant>
#include <gtest/gtest.h>
#include <map>
#include <utility>

namespace vq {
class VaSpread;
class VbForm;
}

namespace vq::test {

// Unloads every window, clears the scripted dialogs and loads the main
// window afresh (start-up state). Returns it.
VbForm* FreshMainWindow();

// A worksheet such as a user keeps: names in row 1, numbers below with
// empty cells between them, texts, and numbers whose every digit counts.
// The last used row is 26, its only cell in column 1.
void FillSampleWorksheet(VaSpread& grid);

// Every used cell of the grid: (col, row) -> (text, value).
using CellMap = std::map<std::pair<int, int>, std::pair<QString, QVariant>>;
CellMap Snapshot(const VaSpread& grid);

// The project's state as the user sees it.
struct ProjectView {
    QString title, titleBox, note, path, caption;
    bool saveEnabled = true;
    bool operator==(const ProjectView& o) const
    {
        return title == o.title && titleBox == o.titleBox && note == o.note && path == o.path
            && caption == o.caption && saveEnabled == o.saveEnabled;
    }
};
ProjectView CurrentProject();

// Same cells: equal texts, and numbers equal bit for bit.
void ExpectSameCells(const CellMap& expected, const CellMap& actual);

// A test on a fresh main window and its worksheet; SetUp may be called
// again inside a test to start over.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Types into the title box.
    void SetTitle(const QString& title);
    // Starts over with the sample worksheet, the title "Keep", a note and
    // the project path `path`; then answers the dialogs with `answers` and
    // runs `command`; expects worksheet and project as they were.
    void ExpectCommandChangesNothing(const QString& path, const QStringList& answers, void (*command)());
    // Titles of the message boxes shown so far.
    QStringList MessageTitles() const;

    VbForm* main = nullptr;
    VaSpread* grid = nullptr;
};

} // namespace vq::test
