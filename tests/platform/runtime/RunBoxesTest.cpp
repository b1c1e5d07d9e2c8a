/*
 * Tests that boxes raised during a run are held until the run's RunBoxes tells them, and which
 * boxes survive that. A library failure with a note form becomes one note, however often it
 * repeats. A stop shows alone, and a stop with a one-line text borrows the cause of the failure
 * before it. Questions, and boxes outside any run, show at once. A run inside another is told by
 * the outer one, and a box that throws leaves the dialog backend as it was.
 */
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/RunStop.h"
#include "support/TestEnv.h"

#include <functional>
#include <new>
#include <vector>

namespace vq {
namespace {

using test::Dialogs;

// The boxes a run shows, each as its text and whether it is a note.
struct Told {
    QString text;
    bool note = false;
    bool operator==(const Told& o) const { return text == o.text && note == o.note; }
};

// Clears the shown boxes before the run so only this run's boxes are compared, then checks that
// nothing appears before Tell.
std::vector<Told> ToldBy(const std::function<void()>& run)
{
    Dialogs().ClearShown();
    RunBoxes boxes;
    run();
    // Nothing is shown while the run lasts.
    EXPECT_TRUE(Dialogs().Shown().empty());
    boxes.Tell();
    std::vector<Told> told;
    for (const ShownBox& box : Dialogs().Shown())
        told.push_back({box.text, (box.style & vbInformation) == vbInformation});
    return told;
}

const QString kOutliers = QStringLiteral("Error in outlier evaluation");
const QString kCell = QStringLiteral("Column 2, row 4 holds 3E+38; the outlier screening's sum overflows.");
// The second argument of ShowLibraryMessage, used in place of the message when the run goes on.
const QString kNote = QStringLiteral("Left out: the outlier test.\n") + kCell;

struct RunCase {
    const char* what;
    std::function<void()> run;
    std::vector<Told> expected;
};

TEST(RunBoxes, OneFailureOneBoxByTheRule)
{
    const std::vector<RunCase> cases = {
        {"a run without boxes", [] {}, {}},
        {"a library failure the run goes on past becomes its note",
         [] { ShowLibraryMessage(kOutliers + "\n" + kCell, kNote); },
         {{kNote, true}}},
        {"the same failure in several columns: one note",
         [] {
             // Three identical failures, one in each column, collapse to the single note expected
             // below.
             for (int k = 0; k < 3; ++k)
                 ShowLibraryMessage(kOutliers + "\n" + kCell, kNote);
         },
         {{kNote, true}}},
        {"a library message without a note form stays as it is",
         [] { ShowLibraryMessage("Error in something", {}); },
         {{"Error in something", false}}},
        {"a stop alone, whatever the steps before it showed",
         [] {
             // The first stop's text is the only box: the library message and note before it, and
             // the second stop after it, are all dropped.
             ShowLibraryMessage(kOutliers, kNote);
             ShowRunNote(kNote);
             StopRun("Error occurred\nx: column 2 holds no values.");
             StopRun("Error occurred in the next step");
         },
         {{"Error occurred\nx: column 2 holds no values.", false}}},
        {"a stop without a cause takes that of the failure that led to it",
         [] {
             ShowLibraryMessage(kOutliers + "\n" + kCell, kNote);
             // The stop's one line gains the failure's second line, giving "Error occurred in
             // Difference Plot analysis\n" + kCell.
             StopRun("Error occurred in Difference Plot analysis");
         },
         {{"Error occurred in Difference Plot analysis\n" + kCell, false}}},
        {"a step that showed its own message and stopped: that message",
         [] {
             ShowLibraryMessage("Error occurred\n" + kCell, {});
             // An empty stop shows the message its own step already raised.
             StopRun("");
         },
         {{"Error occurred\n" + kCell, false}}},
        {"notes of a run that goes on, each once",
         [] {
             ShowRunNote(kNote);
             ShowRunNote(kNote);
             ShowRunNote("Left out: the frequency polygons.");
         },
         {{kNote, true}, {"Left out: the frequency polygons.", true}}},
    };
    for (const RunCase& c : cases)
        EXPECT_EQ(ToldBy(c.run), c.expected) << c.what;
}

// A box that fails as it is told: the frame's guard takes the failure, and
// the run's boxes leave the backend as they found it.
TEST(RunBoxes, ABoxThatFailsLeavesTheBackendAsItWas)
{
    struct Failing : ScriptedDialogs {
        int MessageBox(const QString&, const QString&, int) override { throw std::bad_alloc(); }
    } failing;
    // Keeps the previous backend so it can be restored below.
    DialogBackend* const before = SetDialogBackend(&failing);
    {
        RunBoxes boxes;
        StopRun("Error occurred");
        EXPECT_THROW(boxes.Tell(), std::bad_alloc);
    }
    // Even though Tell threw, the backend set before the run is still current after the boxes'
    // scope ends.
    EXPECT_EQ(CurrentDialogBackend(), &failing);
    SetDialogBackend(before);
}

TEST(RunBoxes, QuestionsAndBoxesOutsideARunShowAtOnce)
{
    Dialogs().ClearShown();
    {
        RunBoxes boxes;
        // A yes/no question is shown at once, even inside a run.
        MsgBox("Replace it?", vbYesNo);
        EXPECT_EQ(Dialogs().Messages(), QStringList{"Replace it?"});
        boxes.Tell();
    }
    Dialogs().ClearShown();
    StopRun("Error");
    ShowLibraryMessage(kOutliers, kNote);
    // Outside a run, the library message shows its full text at once, not its note.
    EXPECT_EQ(Dialogs().Messages(), (QStringList{"Error", kOutliers}));
}

TEST(RunBoxes, ARunWithinARunIsToldByTheOuterOne)
{
    Dialogs().ClearShown();
    RunBoxes outer;
    {
        RunBoxes inner;
        StopRun("Error occurred");
        // The inner Tell shows nothing while the outer run is open.
        inner.Tell();
    }
    EXPECT_TRUE(Dialogs().Shown().empty());
    outer.Tell();
    EXPECT_EQ(Dialogs().Messages(), QStringList{"Error occurred"});
}

} // namespace
} // namespace vq
