#include "platform/grid/TextWidths.h"

#include <algorithm>
#include <mutex>

#include <QPaintDevice>

namespace vq {

namespace {
QFontMetricsF MetricsOn(const QFont& font, const QPaintDevice* device)
{
    return device ? QFontMetricsF(font, device) : QFontMetricsF(font);
}

// The widths of the characters of numbers in a font, and whether they add
// up (no kerning between any two of them).
struct NumberWidths {
    std::map<char16_t, double> advance;
    bool additive = true;
};

// The characters' widths of a font as measured on a device: measured once
// (every pair of characters shaped, a few hundred shapings) and kept for
// every later grid in that font; the font's key, its height and the width
// of a 0 in it, and the device's resolution tell one font as measured from
// another.
NumberWidths WidthsOf(const QFont& font, const QPaintDevice* device, const QFontMetricsF& metrics)
{
    static std::mutex lock;
    static std::map<QString, NumberWidths> measured;
    const QString key = font.key() + QLatin1Char('|') + QString::number(metrics.height(), 'g', 17) + QLatin1Char('|')
                        + QString::number(metrics.horizontalAdvance(QLatin1Char('0')), 'g', 17) + QLatin1Char('|')
                        + (device ? QString::number(device->logicalDpiX()) + QLatin1Char(',')
                                        + QString::number(device->logicalDpiY())
                                  : QString());
    const std::lock_guard<std::mutex> hold(lock);
    const auto known = measured.find(key);
    if (known != measured.end())
        return known->second;
    static const QString kNumberChars = QStringLiteral("0123456789.,-+eE ");
    NumberWidths widths;
    for (QChar c : kNumberChars)
        widths.advance[c.unicode()] = metrics.horizontalAdvance(c);
    for (QChar a : kNumberChars)
        for (QChar b : kNumberChars)
            widths.additive = widths.additive
                              && metrics.horizontalAdvance(QString(a) + b)
                                     == widths.advance[a.unicode()] + widths.advance[b.unicode()];
    return measured.emplace(key, widths).first->second;
}
} // namespace

TextWidths::TextWidths(const QFont& font, const QPaintDevice* device) : metrics_(MetricsOn(font, device))
{
    NumberWidths widths = WidthsOf(font, device, metrics_);
    advance_ = std::move(widths.advance);
    additive_ = widths.additive;
}

double TextWidths::Width(const QString& text) const
{
    if (!additive_)
        return metrics_.horizontalAdvance(text);
    double w = 0;
    for (QChar c : text) {
        const auto it = advance_.find(c.unicode());
        if (it == advance_.end())
            return metrics_.horizontalAdvance(text);
        w += it->second;
    }
    return w;
}

QString ShownNumber(const QString& text, const QFontMetricsF& metrics, qreal room)
{
    if (metrics.horizontalAdvance(text) <= room)
        return text;
    const qreal hash = std::max(qreal(1), metrics.horizontalAdvance(QLatin1Char('#')));
    // As many as the room holds whole, measured as they are drawn.
    QString hashes(std::max(1, static_cast<int>(std::max(qreal(0), room) / hash)), QLatin1Char('#'));
    while (hashes.size() > 1 && metrics.horizontalAdvance(hashes) > room)
        hashes.chop(1);
    return hashes;
}

} // namespace vq
