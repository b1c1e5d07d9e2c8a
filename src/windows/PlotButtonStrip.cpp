#include "windows/PlotButtonStrip.h"

#include "platform/runtime/Controls.h"

#include <algorithm>
#include <climits>

namespace vq {

namespace {

// Between two controls on a row, and between two rows.
constexpr int kControlGap = 8;
constexpr int kRowGap = 3;

} // namespace

void PlotButtonStrip::Add(QWidget* control)
{
    if (control)
        items_.push_back({control, control->geometry()});
}

bool PlotButtonStrip::Holds(const QWidget* control) const
{
    return std::any_of(items_.begin(), items_.end(), [&](const Item& i) { return i.control == control; });
}

void PlotButtonStrip::TakeHomes()
{
    for (Item& i : items_) {
        if (i.control)
            i.home = i.control->geometry();
    }
    homesTaken_ = true;
}

void PlotButtonStrip::GoHome()
{
    if (homesTaken_) {
        for (const Item& i : items_) {
            if (i.control)
                i.control->setGeometry(i.home);
        }
    }
    homesTaken_ = false;
}

QRect PlotButtonStrip::HomeOf(const QWidget* control) const
{
    for (const Item& i : items_) {
        if (i.control == control)
            return homesTaken_ ? i.home : control->geometry();
    }
    return control ? control->geometry() : QRect();
}

std::vector<QRect> PlotButtonStrip::PlacesAt(int width) const
{
    std::vector<QRect> homes;
    for (const Item& i : items_)
        homes.push_back(HomeOf(i.control));
    if (homes.empty())
        return homes;
    bool fits = true;
    for (size_t k = 0; k < items_.size(); ++k) {
        const QWidget* c = items_[k].control;
        fits = fits && homes[k].right() < width && (!c || TextRoom(c).width() <= homes[k].width());
    }
    if (fits)
        return homes;
    // Left to right from the strip's top left corner, a new row where the
    // next control would reach past the margin its left edge mirrors.
    int left = homes.front().left(), top = homes.front().top();
    for (const QRect& r : homes) {
        left = std::min(left, r.left());
        top = std::min(top, r.top());
    }
    const int right = width - left;
    std::vector<QRect> places;
    int x = left, y = top, rowHeight = 0;
    for (size_t k = 0; k < items_.size(); ++k) {
        // Each control as wide as its caption needs, never narrower than
        // designed where the row has the room.
        const QWidget* c = items_[k].control;
        const int needed = c ? TextRoom(c).width() : 0;
        const int w = std::max(needed, std::min(homes[k].width(), right - left));
        if (x > left && x + w > right) {
            x = left;
            y += rowHeight + kRowGap;
            rowHeight = 0;
        }
        places.emplace_back(x, y, w, homes[k].height());
        x += w + kControlGap;
        rowHeight = std::max(rowHeight, homes[k].height());
    }
    return places;
}

int PlotButtonStrip::AddedHeight(int width) const
{
    if (items_.empty())
        return 0;
    const std::vector<QRect> places = PlacesAt(width);
    int designed = INT_MIN, placed = INT_MIN;
    for (size_t k = 0; k < items_.size(); ++k) {
        designed = std::max(designed, HomeOf(items_[k].control).bottom());
        placed = std::max(placed, places[k].bottom());
    }
    return std::max(0, placed - designed);
}

void PlotButtonStrip::Arrange(int width)
{
    if (!homesTaken_)
        TakeHomes();
    const std::vector<QRect> places = PlacesAt(width);
    for (size_t k = 0; k < items_.size(); ++k) {
        if (items_[k].control && items_[k].control->geometry() != places[k])
            items_[k].control->setGeometry(places[k]);
    }
}

} // namespace vq
