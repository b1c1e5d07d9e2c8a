#pragma once
// The splash window: the product name and a miniature x-y plot, shown at
// start-up beside the main window; it closes itself after five seconds.
#include "platform/runtime/Forms.h"

#include <QImage>
#include <QSize>
#include <vector>

class QLabel;
class QTimer;

namespace vq {

// The splash picture in its own user scale (y grows upwards).
struct SplashPicture {
    struct Line {
        float x1, y1, x2, y2;
    };
    struct Circle {
        float x, y, radius; // radius in x units
    };
    float scaleLeft = 0, scaleRight = 0, scaleTop = 0, scaleBottom = 0;
    std::vector<Line> axes;
    std::vector<Line> ticks;
    std::vector<Circle> circles;
    Line fittedLine{};
};

// The scatter of 25 points with axes, ticks and the fitted straight line.
SplashPicture SplashScatter();
// Draws the picture into an image of the given size in pixels, every
// element in one colour on white.
QImage DrawSplashPicture(const SplashPicture& picture, QSize pixels);

class SplashWindow : public VbForm {
    Q_OBJECT
public:
    static constexpr const char* kWindowName = "ZlstartF";

    SplashWindow();
    void Form_Load() override;
    // The timer's tick: the splash window unloads itself.
    void Timer1_Timer();

private:
    QLabel* Picture1_ = nullptr;
    QTimer* Timer1_ = nullptr;
};

} // namespace vq
