#include "platform/print/FigureLines.h"
#include "platform/print/NumberLikeText.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <utility>
#include <vector>

namespace vq {

namespace {

bool IsLineBreak(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\n' || u == u'\r' || u == 0x000B || u == 0x000C || u == 0x0085 || u == 0x2028 || u == 0x2029;
}

// The end of the line break at `i` ("\r\n" is one), or `i` where none
// stands there.
qsizetype LineBreakEnd(QStringView text, qsizetype i)
{
    if (i >= text.size() || !IsLineBreak(text[i]))
        return i;
    return text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n' ? i + 2 : i + 1;
}

// A blank after which a line may end: a tab, or a space other than the
// no-break ones (U+00A0, the figure space U+2007, U+202F).
bool IsBreakingBlank(QChar c)
{
    if (c == u'\t')
        return true;
    return c.category() == QChar::Separator_Space && c != QChar(0x00A0) && c != QChar(0x2007)
           && c != QChar(0x202F);
}

// A dash that may stand between the two ends of a range: a hyphen, a
// minus, or the figure, en and em dashes.
bool IsRangeDash(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'-' || u == 0x2010 || u == 0x2012 || u == 0x2013 || u == 0x2014 || u == 0x2212;
}

// The sign before a figure's power of ten ("249 x10^9", "7.5 × 10^9").
bool IsTimesSign(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'x' || u == u'X' || u == u'*' || u == 0x00D7 || u == 0x00B7 || u == 0x22C5;
}

// A stretch of the text no line ends inside: [first, second).
using Stretch = std::pair<qsizetype, qsizetype>;

} // namespace

bool HoldsLineBreak(QStringView text) { return std::any_of(text.begin(), text.end(), IsLineBreak); }

QStringList WrittenLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype end = LineBreakEnd(text, i);
        if (end == i) {
            ++i;
            continue;
        }
        lines << text.mid(start, i - start);
        start = i = end;
    }
    lines << text.mid(start);
    return lines;
}

QStringList WrapKeepingFigures(const QString& text, const QFontMetricsF& metrics, double width, double figureWidth)
{
    const qsizetype n = text.size();
    // Whether text[from, to) fits `room`, the blanks and line breaks at its
    // end left out (they print as nothing at the end of a line). A hundredth
    // of a unit is allowed for the rounding of the widths summed into the
    // room.
    const auto fitsRoom = [&](qsizetype from, qsizetype to, double room) {
        while (to > from && text[to - 1].isSpace())
            --to;
        return metrics.horizontalAdvance(text.mid(from, to - from)) <= room + 0.01;
    };
    // The stretches no line ends inside: each figure with its unit, or the
    // figure alone where with a unit after a blank it would not fit a line
    // even shrunk; the unit then may begin the next line. A unit written on
    // to the figure ("10^9/L", "5mg") is part of its word. A figure that
    // does not fit a line even shrunk is a stretch a part, so that lines may
    // end between its parts: at the blanks between its groups of thousands,
    // the no-break ones too ("250 262 248 255 ...", as a list of three-digit
    // results reads too), and after each mark that joins two of its figures
    // ("5.1/5.3/5.2/..."): no part is hidden behind a mark where a line break
    // can show it; likewise at the blank before its power of ten ("249" over
    // "x10^9/L"), so that no figure is cut. In the order of the text, apart
    // from each other.
    // A dash between blanks after a figure ends a range ("3.5 - 5.1", "0.27
    // – 4.2" with an en dash): it stays on the line of the range's first
    // end, so that no line begins with what reads as a sign ("- 5.1").
    std::vector<Stretch> whole;
    std::vector<qsizetype> afterParts; // where such a figure's parts begin
    std::vector<qsizetype> rangeDashes; // where no line may begin
    for (const FigureSpan& f : FigureSpans(text)) {
        const double shrunk = std::max(width, figureWidth);
        const bool apart = f.end > f.numberEnd && text[f.numberEnd].isSpace() && !fitsRoom(f.begin, f.end, shrunk);
        qsizetype from = f.begin;
        const QChar lead = text[f.begin];
        const auto blank = [](QChar c) { return c.isSpace() && !IsLineBreak(c); };
        if (!whole.empty() && f.begin + 2 < f.numberEnd && (lead == u'-' || lead == QChar(0x2212))
            && text[f.begin + 1].isSpace() && f.begin > whole.back().second
            && std::all_of(text.begin() + whole.back().second, text.begin() + f.begin, blank)) {
            rangeDashes.push_back(f.begin);
            from = f.begin + 2;
            afterParts.push_back(from);
        } else if (!whole.empty()) {
            // A dash that is no sign of the figure after it (an en dash,
            // or a hyphen before more than one blank): blanks, the dash and
            // blanks between the range's ends.
            const qsizetype previous = whole.back().second;
            qsizetype at = f.begin;
            while (at > previous && blank(text[at - 1]))
                --at;
            const qsizetype dash = at - 1;
            if (at < f.begin && dash > previous && IsRangeDash(text[dash])
                && std::all_of(text.begin() + previous, text.begin() + dash, blank))
                rangeDashes.push_back(dash);
        }
        if (!fitsRoom(f.begin, f.numberEnd, shrunk)) {
            for (qsizetype at = f.begin + 1; at + 1 < f.numberEnd; ++at) {
                if (!text[at - 1].isDigit() || (!text[at + 1].isDigit() && !IsTimesSign(text[at + 1])))
                    continue;
                if (text[at].isSpace())
                    whole.push_back({from, at});
                else if (IsFigureJoin(text[at]))
                    whole.push_back({from, at + 1});
                else
                    continue;
                from = at + 1;
                afterParts.push_back(from);
            }
        }
        whole.push_back({from, apart ? f.numberEnd : f.end});
    }
    // The stretch that `at` stands strictly inside, or none (end()).
    const auto stretchAround = [&whole](qsizetype at) {
        auto it = std::upper_bound(whole.begin(), whole.end(), at,
                                   [](qsizetype a, const Stretch& s) { return a < s.first; });
        if (it == whole.begin())
            return whole.end();
        --it;
        return it->first < at && at < it->second ? it : whole.end();
    };
    // Whether text[from, to) holds a figure.
    const auto holdsFigure = [&whole](qsizetype from, qsizetype to) {
        auto it = std::upper_bound(whole.begin(), whole.end(), from,
                                   [](qsizetype a, const Stretch& s) { return a < s.second; });
        return it != whole.end() && it->first < to;
    };

    // Where a line must end: after each line break.
    std::vector<qsizetype> hard;
    for (qsizetype i = 0; i < n;) {
        const qsizetype end = LineBreakEnd(text, i);
        if (end > i)
            hard.push_back(end);
        i = std::max(end, i + 1);
    }
    if (hard.empty() || hard.back() != n)
        hard.push_back(n);
    // Where a line may end, outside figures: the text's break opportunities,
    // the line breaks, and the end of the blanks before a word or a figure
    // (the text's own rules may keep "K+ 3.5", "T4 >= 12.5" or "D3 78.5"
    // together; a name that ends in a sign or a digit is a word like any).
    std::vector<qsizetype> candidates(hard);
    const auto joinSorted = [&candidates](std::vector<qsizetype>&& more) {
        const auto middle = static_cast<std::ptrdiff_t>(candidates.size());
        candidates.insert(candidates.end(), more.begin(), more.end());
        std::inplace_merge(candidates.begin(), candidates.begin() + middle, candidates.end());
    };
    {
        std::vector<qsizetype> own;
        QTextBoundaryFinder lineBreaks(QTextBoundaryFinder::Line, text);
        for (qsizetype at = lineBreaks.toNextBoundary(); at > 0; at = lineBreaks.toNextBoundary())
            own.push_back(at);
        joinSorted(std::move(own));
    }
    {
        std::vector<qsizetype> afterBlanks;
        size_t f = 0; // the first stretch that does not begin before `at`
        for (qsizetype at = 1; at < n; ++at) {
            if (!IsBreakingBlank(text[at - 1]) || IsBreakingBlank(text[at]))
                continue;
            while (f < whole.size() && whole[f].first < at)
                ++f;
            const QChar c = text[at];
            const bool figure = f < whole.size() && whole[f].first == at;
            if (figure || c.isLetterOrNumber() || c.category() == QChar::Punctuation_Open
                || c.category() == QChar::Punctuation_InitialQuote)
                afterBlanks.push_back(at);
        }
        joinSorted(std::move(afterBlanks));
    }
    joinSorted(std::move(afterParts));
    std::vector<qsizetype> breaks;
    breaks.reserve(candidates.size());
    size_t k = 0; // the first stretch that does not end before `at`
    for (const qsizetype at : candidates) {
        while (k < whole.size() && whole[k].second < at)
            ++k;
        const bool inside = k < whole.size() && whole[k].first < at && at < whole[k].second;
        const bool beforeDash = std::binary_search(rangeDashes.begin(), rangeDashes.end(), at);
        if (at > 0 && at <= n && !inside && !beforeDash && (breaks.empty() || breaks.back() != at))
            breaks.push_back(at);
    }

    // The boundaries of the text's characters as the reader sees them (a
    // letter with its accents, an emoji whole), 0 and n among them.
    std::vector<qsizetype> graphemes{0};
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = characters.toNextBoundary(); at > 0; at = characters.toNextBoundary())
        graphemes.push_back(at);
    if (graphemes.back() != n)
        graphemes.push_back(n);
    // The furthest character boundary in (from, limit] up to which the text
    // from `from` fits `room`; `from` where not even its first character
    // does. Widths grow with the text: found by doubling the step, then
    // halving it, so that no more than about twice what fits is measured.
    const auto reach = [&](qsizetype from, qsizetype limit, double room) {
        const size_t lo = static_cast<size_t>(
            std::upper_bound(graphemes.begin(), graphemes.end(), from) - graphemes.begin());
        const size_t hi = static_cast<size_t>(
            std::upper_bound(graphemes.begin(), graphemes.end(), limit) - graphemes.begin());
        if (lo >= hi || !fitsRoom(from, graphemes[lo], room))
            return from;
        size_t good = lo, bad = hi;
        for (size_t step = 1; good + step < hi; step *= 2) {
            if (!fitsRoom(from, graphemes[good + step], room)) {
                bad = good + step;
                break;
            }
            good += step;
        }
        while (bad - good > 1) {
            const size_t mid = good + (bad - good) / 2;
            (fitsRoom(from, graphemes[mid], room) ? good : bad) = mid;
        }
        return graphemes[good];
    };

    QStringList lines;
    qsizetype start = 0;
    size_t next = 0;     // the first break after `start`
    size_t nextHard = 0; // the first line break after `start`
    while (start < n) {
        while (next < breaks.size() && breaks[next] <= start)
            ++next;
        while (nextHard < hard.size() && hard[nextHard] <= start)
            ++nextHard;
        const qsizetype lineEnd = hard[nextHard];
        const qsizetype fit = reach(start, lineEnd, width);
        // As many words as fit.
        const auto last = std::upper_bound(breaks.begin() + static_cast<std::ptrdiff_t>(next), breaks.end(), fit);
        qsizetype end = last != breaks.begin() + static_cast<std::ptrdiff_t>(next) ? *(last - 1) : -1;
        if (end < 0) {
            // The next word alone is wider than the line. A word holding a
            // figure stays whole where it fits the line shrunk; any other
            // is cut where the line ends, outside its figures, at least
            // one character to a line; a figure that begins the line and
            // is wider than it stands whole on it.
            const qsizetype word = breaks[next];
            if (holdsFigure(start, word) && reach(start, word, std::max(width, figureWidth)) >= word) {
                end = word;
            } else {
                qsizetype cut = fit;
                for (auto s = stretchAround(cut); s != whole.end(); s = stretchAround(cut))
                    cut = s->first;
                if (cut <= start) {
                    const auto s = stretchAround(start + 1);
                    if (s != whole.end() && s->first == start)
                        cut = s->second;
                    else
                        cut = *std::upper_bound(graphemes.begin(), graphemes.end(), start);
                }
                end = std::min(word, cut);
            }
        }
        lines << text.mid(start, end - start);
        start = end;
    }
    return lines;
}

QStringList WrapWrittenLinesWhole(const QString& text, const QFontMetricsF& metrics, double width, double figureWidth)
{
    const double shrunk = std::max(width, figureWidth);
    const qsizetype n = text.size();
    QStringList lines;
    qsizetype start = 0;
    while (start < n) {
        qsizetype end = start;
        while (end < n && LineBreakEnd(text, end) == end)
            ++end;
        // The written line with its line break.
        const QString written = text.mid(start, LineBreakEnd(text, end) - start);
        if (metrics.horizontalAdvance(text.mid(start, end - start)) <= shrunk + 0.01)
            lines << written;
        else
            lines << WrapKeepingFigures(written, metrics, width, figureWidth);
        start += written.size();
    }
    return lines;
}

} // namespace vq
