#pragma once
// The widths of texts in one font, for laying out grids on the screen and
// on paper. Measuring a text shapes it, which costs; where the font sets
// the characters of numbers without kerning between any two of them
// (checked pair by pair, once for each font at each resolution), a number's width is the sum of its characters'
// widths, exactly what measuring it whole gives, at a fraction of the cost
// for thousands of cells. Other texts are measured whole.
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QString>
#include <map>

class QPaintDevice;

namespace vq {

class TextWidths {
public:
    // On the screen, or on `device` (a printer).
    explicit TextWidths(const QFont& font, const QPaintDevice* device = nullptr);
    double Width(const QString& text) const;

private:
    QFontMetricsF metrics_;
    std::map<char16_t, double> advance_;
    bool additive_ = true;
};

// What a number cell shows in `room` pixels of text: the number, or "#"
// repeated across the room where the number does not fit whole, as
// spreadsheets show it: a number is never shown cut ("10000...." would read
// as 10000). The number is measured to the fraction of a pixel, as a text
// is laid out when it is drawn: what this says fits is drawn whole, and the
// one who draws it must not cut it either (no eliding). The grid's painter
// and its tooltip ask this one rule.
QString ShownNumber(const QString& text, const QFontMetricsF& metrics, qreal room);

} // namespace vq
