#include "platform/grid/TextWidths.h"

#include <algorithm>

#include <QByteArray>
#include <QHash>
#include <QMutex>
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
    // The font (family, size, style) and the characters' widths at the
    // resolution measured on tell whether pairs kern: checked once for each,
    // its 289 pairs being most of what a results window's layout measures.
    QByteArray key = font.key().toUtf8();
    for (QChar c : kNumberChars) {
        const double w = metrics_.horizontalAdvance(c);
        advance_[c.unicode()] = w;
        key.append(reinterpret_cast<const char*>(&w), sizeof w);
    }
    static QMutex lock;
    static QHash<QByteArray, bool> checked;
    {
        const QMutexLocker locked(&lock);
        const auto it = checked.constFind(key);
        if (it != checked.cend()) {
            additive_ = *it;
            return;
        }
    }
    for (QChar a : kNumberChars)
        for (QChar b : kNumberChars)
            additive_ = additive_
                        && metrics_.horizontalAdvance(QString(a) + b) == advance_[a.unicode()] + advance_[b.unicode()];
    const QMutexLocker locked(&lock);
    if (checked.size() >= 1000)
        checked.clear();
    checked.insert(key, additive_);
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
