#pragma once
// Wrapping a cell's text on paper without parting a figure: "WBC 7.5 ×
// 10^9/L" wraps as "WBC" over "7.5 × 10^9/L", never as "WBC 7.5" over
// "× 10^9/L", whose first line would read as another figure; a name such as
// "Beta-2-microglobulin", "HbA1c-IFCC", "K+" or "25(OH)D3" wraps as any word
// does, and the figure after it begins a line of its own where the two do
// not fit one ("K+" over "3.5-5.1 mmol/L"). The lines a cell's text was
// written in (Alt+Enter in a spreadsheet) each begin a line on paper.
#include <QString>
#include <QStringList>
#include <QStringView>

class QFontMetricsF;

namespace vq {

// Whether the text holds a line break: a line feed, a carriage return, a
// vertical tab, a form feed, U+0085, U+2028 or U+2029.
bool HoldsLineBreak(QStringView text);

// The lines the text was written in, their line breaks left out ("\r\n"
// ends one line); a text without a line break is one line.
QStringList WrittenLines(const QString& text);

// The lines of `text` wrapped to `width` (in the units of `metrics`): each
// line the text was written in begins a line; within it, lines end at the
// text's own break opportunities (after a blank before a word or a figure,
// after hyphens, between ideographs), and anywhere within a word wider than
// a line; never inside a figure (FigureSpans in NumberLikeText.h), nor
// between a figure and its unit where the two are no wider than
// `figureWidth` (the widest a line may be that is shrunk into `width` on
// paper). A word that holds a figure and is wider than the line stands
// whole on a line of its own where it is no wider than `figureWidth`;
// wider still, it is cut outside its figures, and a figure wider than the
// line stands whole on a line of its own; a figure wider than
// `figureWidth` ends lines between its parts, each part whole: at the
// blanks between its groups of thousands, no-break ones too ("250 262 248
// 255 ...", which a list of results may be), at the blank before its power
// of ten ("249" over "x10^9/L"), and after the marks that join its figures
// ("5.1/5.3/5.2/..."). A dash between blanks that ends a range ("0.27 -
// 4.2", "0.27 – 4.2") stays on the line of the range's first end.
// The lines keep every character of the text, blanks and line breaks at
// their ends included: joined they give the text again. The time it takes
// grows in proportion to the text's length.
QStringList WrapKeepingFigures(const QString& text, const QFontMetricsF& metrics, double width, double figureWidth);

// The lines of `text` in fewer lines than WrapKeepingFigures gives, for a
// cell whose wrap would not fit a page: each line the text was written in
// stands whole on one line where it is no wider than `figureWidth` (it is
// shrunk into `width` on paper), and is wrapped as WrapKeepingFigures wraps
// it where it is wider. The lines keep every character of the text.
QStringList WrapWrittenLinesWhole(const QString& text, const QFontMetricsF& metrics, double width, double figureWidth);

} // namespace vq
