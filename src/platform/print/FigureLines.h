#pragma once
// Wrapping a cell's text on paper without parting a figure: "WBC 7.5 ×
// 10^9/L" wraps as "WBC" over "7.5 × 10^9/L", never as "WBC 7.5" over
// "× 10^9/L", whose first line would read as another figure; a name such as
// "Beta-2-microglobulin" or "HbA1c-IFCC" holds no figure and wraps as any
// word does.
#include <QString>
#include <QStringList>

class QFontMetricsF;

namespace vq {

// The lines of `text` wrapped to `width` (in the units of `metrics`): at
// the text's own break opportunities (blanks, after hyphens, between
// ideographs), and anywhere within a word wider than a line; never inside a
// figure (FigureSpans in NumberLikeText.h), nor between a figure and its
// unit where the two are no wider than `figureWidth` (the widest a line
// may be that is shrunk into `width` on paper). A word that holds a figure
// and is wider than the line stands whole on a line of its own, wider than
// `width`. The lines keep every character of the text, blanks at their ends
// included: joined they give the text again.
QStringList WrapKeepingFigures(const QString& text, const QFontMetricsF& metrics, double width, double figureWidth);

} // namespace vq
