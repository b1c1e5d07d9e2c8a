#include "app/SplashWindow.h"

#include "platform/runtime/App.h"
#include "platform/runtime/Controls.h"

#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <cmath>

namespace vq {

namespace {

// The scatter of the splash picture (x, y), single precision.
constexpr float kPoints[25][2] = {
    {2.521f, 2.362f},   {3.341f, 3.548f},   {4.388f, 4.528f},   {5.252f, 4.923f},   {6.422f, 6.443f},
    {7.443f, 6.494f},   {8.285f, 8.275f},   {9.253f, 9.623f},   {10.621f, 9.646f},  {10.405f, 11.542f},
    {11.874f, 10.251f}, {13.444f, 11.866f}, {13.343f, 13.388f}, {16.402f, 17.666f}, {19.108f, 17.379f},
    {19.25f, 21.089f},  {20.917f, 21.296f}, {23.409f, 23.983f}, {5.583f, 5.42f},    {5.063f, 6.369f},
    {6.272f, 7.899f},   {7.469f, 8.619f},   {10.176f, 11.247f}, {6.581f, 7.526f},   {7.63f, 7.653f},
};

constexpr int kSplashMillis = 5000;

QFont LabelFont(double points, bool bold, bool italic)
{
    QFont f;
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

} // namespace

SplashPicture SplashScatter()
{
    const int xmax = 25;
    const int ymax = 25;
    const int n = 25;
    SplashPicture p;
    p.scaleLeft = static_cast<float>(-xmax / 5.0);
    p.scaleRight = static_cast<float>(1.2 * xmax);
    p.scaleTop = static_cast<float>(1.2 * ymax);
    p.scaleBottom = static_cast<float>(-ymax / 5.0);

    p.axes.push_back({0, 0, static_cast<float>(xmax), 0});
    p.axes.push_back({0, 0, 0, static_cast<float>(ymax)});
    for (int k = 0; k <= 9; ++k) {
        const auto t = static_cast<float>((1 - k / 10.0) * xmax);
        p.ticks.push_back({t, 0, t, static_cast<float>(ymax / 50.0)});
        const auto u = static_cast<float>((1 - k / 10.0) * ymax);
        p.ticks.push_back({0, u, static_cast<float>(xmax / 50.0), u});
    }
    const auto radius = static_cast<float>(xmax / 100.0);
    for (int i = 0; i < n; ++i)
        p.circles.push_back({kPoints[i][0], kPoints[i][1], radius});
    p.fittedLine = {0, static_cast<float>(-0.0247), static_cast<float>(xmax), static_cast<float>(25.59)};
    return p;
}

QImage DrawSplashPicture(const SplashPicture& picture, QSize pixels)
{
    QImage image(pixels, QImage::Format_ARGB32);
    image.fill(Qt::white);
    const double sx = pixels.width() / double(picture.scaleRight - picture.scaleLeft);
    const double sy = pixels.height() / double(picture.scaleTop - picture.scaleBottom);
    auto at = [&](float x, float y) {
        return QPointF((x - picture.scaleLeft) * sx, (picture.scaleTop - y) * sy);
    };
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    auto line = [&](const SplashPicture::Line& l) { painter.drawLine(at(l.x1, l.y1), at(l.x2, l.y2)); };
    for (const auto& l : picture.axes)
        line(l);
    for (const auto& l : picture.ticks)
        line(l);
    for (const auto& c : picture.circles) {
        // A round circle whose radius is measured along the x axis.
        const double r = c.radius * sx;
        painter.drawEllipse(at(c.x, c.y), r, r);
    }
    line(picture.fittedLine);
    return image;
}

SplashWindow::SplashWindow() : VbForm(QString::fromLatin1(kWindowName))
{
    // A splash: no frame, never the keyboard's; the main window is usable
    // while it shows.
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    QWidget* area = DesignArea(this);
    QLabel* l1 = AddLabel(area, QStringLiteral("Label1"), QStringLiteral("Vorqel5   "), 240, 120, 4000, 420);
    l1->setFont(LabelFont(12, true, false));
    l1->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
    QLabel* l2 = AddLabel(area, QStringLiteral("Label2"),
                          QStringLiteral("A program for statistical analysis in clinical biochemistry"), 240, 720,
                          6600, 600);
    l2->setFont(LabelFont(9.75, true, true));
    Picture1_ = AddLabel(area, QStringLiteral("Picture1"), QString(), 600, 1560, 2895, 2415);
    QLabel* l3 = AddLabel(area, QStringLiteral("Label3"), QStringLiteral("Vorqel version %1.%2").arg(App::Major()).arg(App::Minor()), 3840, 2520, 3000, 420);
    l3->setFont(LabelFont(9.75, true, false));
    l3->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
    resize(TwipsToPixels(7200), TwipsToPixels(4500));

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    Timer1_->setSingleShot(true);
    Timer1_->setInterval(kSplashMillis);
    connect(Timer1_, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void SplashWindow::Form_Load()
{
    SetCaption(QStringLiteral("Vorqel5  "));
    if (const QScreen* s = screen()) {
        QRect place = rect();
        place.moveCenter(s->availableGeometry().center());
        move(place.topLeft());
    }
    // Kept as a picture, so that it survives repainting.
    Picture1_->setPixmap(QPixmap::fromImage(DrawSplashPicture(SplashScatter(), Picture1_->size())));
    Timer1_->start();
}

void SplashWindow::Timer1_Timer() { Forms::Unload(this); }

} // namespace vq

#include "moc_SplashWindow.cpp"
