#include "platform/print/FigureLines.h"
#include "platform/print/NumberLikeText.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <utility>
#include <vector>

namespace vq {

QStringList WrapKeepingFigures(const QString& text, const QFontMetricsF& metrics, double width, double figureWidth)
{
    const qsizetype n = text.size();
    // Whether text[from, to) fits `room`, the blanks at its end left out
    // (they print as nothing at the end of a line). A hundredth of a unit is
    // allowed for the rounding of the widths summed into the room.
    const auto fitsRoom = [&](qsizetype from, qsizetype to, double room) {
        QStringView line = QStringView(text).sliced(from, to - from);
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
        return metrics.horizontalAdvance(line.toString()) <= room + 0.01;
    };
    const auto fits = [&](qsizetype from, qsizetype to) { return fitsRoom(from, to, width); };
    // The stretches no line ends inside: each figure with its unit, or the
    // figure alone where with a unit after a blank it would not fit a line
    // even shrunk; the unit then may begin the next line. A unit written on
    // to the figure ("10^9/L", "5mg") is part of its word.
    std::vector<std::pair<qsizetype, qsizetype>> whole;
    for (const FigureSpan& f : FigureSpans(text)) {
        const bool apart = f.end > f.numberEnd && text[f.numberEnd].isSpace()
                           && !fitsRoom(f.begin, f.end, std::max(width, figureWidth));
        whole.push_back({f.begin, apart ? f.numberEnd : f.end});
    }
    const auto insideFigure = [&whole](qsizetype at) {
        return std::any_of(whole.begin(), whole.end(), [at](const auto& s) { return s.first < at && at < s.second; });
    };
    const auto holdsFigure = [&whole](qsizetype from, qsizetype to) {
        return std::any_of(whole.begin(), whole.end(),
                           [from, to](const auto& s) { return s.first < to && from < s.second; });
    };
    // Where a line may end: the text's break opportunities outside figures.
    std::vector<qsizetype> breaks;
    QTextBoundaryFinder lineBreaks(QTextBoundaryFinder::Line, text);
    for (qsizetype at = lineBreaks.toNextBoundary(); at > 0; at = lineBreaks.toNextBoundary()) {
        if (!insideFigure(at))
            breaks.push_back(at);
    }
    if (breaks.empty() || breaks.back() != n)
        breaks.push_back(n);

    QStringList lines;
    qsizetype start = 0;
    size_t next = 0; // the first break after `start`
    while (start < n) {
        while (next < breaks.size() && breaks[next] <= start)
            ++next;
        // As many words as fit.
        qsizetype end = -1;
        for (size_t k = next; k < breaks.size() && fits(start, breaks[k]); ++k)
            end = breaks[k];
        if (end < 0) {
            // The next word alone is wider than the line: a word holding a
            // figure stays whole; any other is cut where the line ends, at
            // least one character to a line.
            end = breaks[next];
            if (!holdsFigure(start, end)) {
                QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
                characters.setPosition(start);
                qsizetype cut = characters.toNextBoundary();
                for (qsizetype at = cut; at > 0 && at < end && fits(start, at); at = characters.toNextBoundary())
                    cut = at;
                end = std::min(end, std::max(cut, start + 1));
            }
        }
        lines << text.mid(start, end - start);
        start = end;
    }
    return lines;
}

} // namespace vq
