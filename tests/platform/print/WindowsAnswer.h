#pragma once
// Whether the windows answer while a long piece of work runs: a timer of
// the windows' thread ticks, and a window asked to repaint repaints.
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace vq::test {

class WindowsAnswer : public QObject {
public:
    explicit WindowsAnswer(QWidget* window) : window_(window)
    {
        window_->installEventFilter(this);
        QObject::connect(&tick_, &QTimer::timeout, this, [this] {
            ++ticks;
            if (window_)
                window_->update();
        });
        tick_.start(10);
    }
    ~WindowsAnswer() override
    {
        if (window_)
            window_->removeEventFilter(this);
    }
    int ticks = 0;
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::Paint)
            ++paints;
        return false;
    }

private:
    QPointer<QWidget> window_;
    QTimer tick_;
};

} // namespace vq::test
