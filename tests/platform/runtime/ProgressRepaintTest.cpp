// Work that outlasts its first moment disables every window, and enables
// it again after, without repainting it for that: a window of results, its
// grid of thousands of cells among them, costs more to paint twice than
// short work itself. A window that paints meanwhile for a reason of its own
// paints that part again once enabled, in its enabled look.
#include "platform/runtime/Progress.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace vq {
namespace {

using test::Dialogs;

// A control that counts its paints and the enabled state each saw.
class CountedPaints : public QWidget {
public:
    CountedPaints() { setMinimumSize(120, 60); }
    std::vector<bool> paints; // enabled at each paint

protected:
    void paintEvent(QPaintEvent*) override { paints.push_back(isEnabled()); }
};

// A window of two counted controls.
class PaintedWindow : public QWidget {
public:
    PaintedWindow()
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(first = new CountedPaints);
        layout->addWidget(second = new CountedPaints);
        layout->addWidget(new QLabel(QStringLiteral("Results")));
        resize(300, 200);
    }
    CountedPaints* first = nullptr;
    CountedPaints* second = nullptr;
};

// Shows the window and serves its events until it has painted.
bool ShownAndPainted(PaintedWindow& window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    for (int i = 0; i < 50 && (window.first->paints.empty() || window.second->paints.empty()); ++i)
        QTest::qWait(10);
    return !window.first->paints.empty() && !window.second->paints.empty();
}

// Work that reports its share as it goes; `during` runs on the windows'
// thread `at` ms into it (beyond the work's first moment, before any dialog
// shows), and the work ends a paint's time after. Without `during`, work
// that ends at once.
void Work(int at = -1, const std::function<void()>& during = {})
{
    ProgressScope progress(QStringLiteral("T"), QStringLiteral("Working..."));
    QTimer timer;
    timer.setSingleShot(true);
    std::atomic<bool> ran{!during};
    if (during) {
        QObject::connect(&timer, &QTimer::timeout, [&] {
            during();
            ran = true;
        });
        timer.start(at);
    }
    progress.Run([&] {
        // (A minute at most, on a starved machine.)
        for (int i = 0; i < 60000 && !ran; ++i) {
            progress.Report(std::min(i, 199), 200);
            QThread::msleep(1);
        }
        if (during)
            QThread::msleep(20);
    });
}

// Serves the events that the work's end left, the paints among them.
void SettleAfterWork()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(10);
    }
}

TEST(ProgressRepaint, WindowsDisabledForWorkAreNotRepaintedForIt)
{
    PaintedWindow window;
    ASSERT_TRUE(ShownAndPainted(window));
    window.first->paints.clear();
    window.second->paints.clear();
    bool disabledMeanwhile = false;
    Work(100, [&] { disabledMeanwhile = !window.isEnabled(); });
    SettleAfterWork();
    EXPECT_TRUE(disabledMeanwhile) << "the work outlasted its first moment";
    EXPECT_TRUE(window.isEnabled());
    EXPECT_TRUE(window.first->isEnabled());
    EXPECT_EQ(window.first->paints.size(), 0u);
    EXPECT_EQ(window.second->paints.size(), 0u);
    Dialogs().ClearShown();
}

TEST(ProgressRepaint, WhatPaintedWhileDisabledPaintsAgainEnabled)
{
    PaintedWindow window;
    ASSERT_TRUE(ShownAndPainted(window));
    window.first->paints.clear();
    window.second->paints.clear();
    // The first control changes in the middle of the work and paints.
    Work(100, [&] { window.first->repaint(); });
    SettleAfterWork();
    std::string seen;
    for (bool enabled : window.first->paints)
        seen += enabled ? 'E' : 'D';
    ASSERT_EQ(window.first->paints.size(), 2u) << seen;
    EXPECT_FALSE(window.first->paints[0]) << "painted while disabled";
    EXPECT_TRUE(window.first->paints[1]) << "painted again once enabled";
    EXPECT_EQ(window.second->paints.size(), 0u);
    // Work that ends at once neither disables nor paints.
    window.first->paints.clear();
    Work(0);
    SettleAfterWork();
    EXPECT_EQ(window.first->paints.size(), 0u);
    Dialogs().ClearShown();
}

} // namespace
} // namespace vq
