#pragma once
// The strip of buttons above a plot window's chart ("Copy", the two
// save-mode option buttons, "Redraw lines"). Where the window is as wide as
// the strip's designed places need, the buttons stand there; in a narrower
// window they flow left to right in as many rows as the width asks for, so
// that every caption shows whole, and the chart moves down by the rows
// added.
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <vector>

namespace vq {

class PlotButtonStrip {
public:
    // The strip's controls, in the order they flow.
    void Add(QWidget* control);
    bool Holds(const QWidget* control) const;

    // Puts the controls back at their designed places, to be fitted to their
    // texts there; the next Arrange takes the places they then have as the
    // designed ones.
    void GoHome();
    // Lays the controls out for a client area `width` pixels wide.
    void Arrange(int width);
    // How many pixels lower than designed the strip ends at that width.
    int AddedHeight(int width) const;
    // The control's designed place (as fitted to its text).
    QRect HomeOf(const QWidget* control) const;
    // The controls' places at that width, in the order they were added.
    std::vector<QRect> PlacesAt(int width) const;

private:
    struct Item {
        QPointer<QWidget> control;
        QRect home;
    };
    void TakeHomes();

    std::vector<Item> items_;
    bool homesTaken_ = false;
};

} // namespace vq
