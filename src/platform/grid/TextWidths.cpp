#include "platform/grid/TextWidths.h"

#include <algorithm>

#include <QPaintDevice>

namespace vq {

namespace {
QFontMetricsF MetricsOn(const QFont& font, const QPaintDevice* device)
{
    return device ? QFontMetricsF(font, device) : QFontMetricsF(font);
}
} // namespace

TextWidths::TextWidths(const QFont& font, const QPaintDevice* device) : metrics_(MetricsOn(font, device))
{
    static const QString kNumberChars = QStringLiteral("0123456789.,-+eE ");
    for (QChar c : kNumberChars)
        advance_[c.unicode()] = metrics_.horizontalAdvance(c);
    for (QChar a : kNumberChars)
        for (QChar b : kNumberChars)
            additive_ = additive_
                        && metrics_.horizontalAdvance(QString(a) + b) == advance_[a.unicode()] + advance_[b.unicode()];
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

QString ShownNumber(const QString& text, const QFontMetrics& metrics, int room)
{
    if (metrics.horizontalAdvance(text) <= room)
        return text;
    const int hash = std::max(1, metrics.horizontalAdvance(QLatin1Char('#')));
    return QString(std::max(1, room / hash), QLatin1Char('#'));
}

} // namespace vq
