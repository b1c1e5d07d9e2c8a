#include "platform/print/GridPrint.h"
#include "platform/print/FigureLines.h"
#include "platform/print/NumberLikeText.h"
#include "platform/print/TableHeadings.h"

#include "platform/grid/GridRunOn.h"
#include "platform/grid/TextWidths.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Progress.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <map>
#include <set>

namespace vq {

// ---- The program's print settings ----

GridPrintSettings PlotPrintSettings()
{
    GridPrintSettings s;
    s.abortMsg = QStringLiteral("Printing - Click Cancel to quit");
    s.jobName = QStringLiteral("Vorqel");
    s.header.clear();
    s.footer.clear();
    s.border = false;
    s.colHeaders = false;
    s.color = true;
    s.grid = false;
    s.marginTop = 1440;
    s.marginBottom = 1440;
    s.marginLeft = 720;
    s.marginRight = 720;
    s.type = 0;
    s.rowHeaders = false;
    s.shadows = false;
    return s;
}

GridPrintSettings TitledPrintSettings(const QString& title)
{
    GridPrintSettings s = PlotPrintSettings();
    s.header = QStringLiteral("/c") + title + QStringLiteral("/rPage #/p/n");
    s.footer = QStringLiteral("/cVorqel/rPage #/p/n");
    s.border = true;
    s.grid = true;
    return s;
}

// ---- Header and footer codes ----

std::vector<PrintHeaderLine> ParsePrintHeader(const QString& codes, int page)
{
    std::vector<PrintHeaderLine> lines;
    PrintHeaderLine line;
    QString* part = &line.left;
    bool open = false; // the line holds something not yet ended by "/n"
    for (int i = 0; i < codes.size(); ++i) {
        const QChar ch = codes[i];
        if (ch != '/' || i + 1 >= codes.size()) {
            part->append(ch);
            open = true;
            continue;
        }
        const QChar code = codes[i + 1].toLower();
        if (code == 'l') {
            part = &line.left;
        } else if (code == 'c') {
            part = &line.centre;
        } else if (code == 'r') {
            part = &line.right;
        } else if (code == 'p') {
            part->append(QString::number(page));
        } else if (code == 'n') {
            lines.push_back(line);
            line = PrintHeaderLine();
            part = &line.left;
            open = false;
            ++i;
            continue;
        } else if (code == '/') {
            part->append('/');
        } else {
            part->append(ch); // not a code: the slash prints
            open = true;
            continue;
        }
        open = true;
        ++i;
    }
    if (open)
        lines.push_back(line);
    return lines;
}

QString PrintSheetSource::ColHeader(int col) const
{
    // A, B, ..., Z, AA, AB, ...
    QString name;
    for (int n = col; n > 0; n = (n - 1) / 26)
        name.prepend(QChar('A' + (n - 1) % 26));
    return name;
}

QFont PrintSheetSource::Font() const
{
    QFont font(App::FontFamily());
    font.setPointSizeF(10);
    return font;
}

// ---- Layout ----

namespace {

// Every measure of one sheet on one printer, in device units.
struct SheetLayout {
    QRectF content;            // inside the margins
    QFont pageFont;            // of header and footer
    double pageLineHeight = 0;
    double lineHeight = 0;     // of cell text
    double pad = 0;            // inside a cell
    double headerHeight = 0;   // page header block, gap included
    double footerHeight = 0;
    double colHeaderHeight = 0; // 0 when column headers are not printed
    double rowHeaderWidth = 0;  // 0 when row headers are not printed
    std::vector<double> colWidth; // index = column; 0 = hidden
    std::vector<double> rowHeight;
    // The columns of each page across, and the room each page's table adds
    // right of its last column for the labels that run on beyond it.
    std::vector<std::pair<int, int>> colBands;
    std::vector<double> bandTail;
    // The label column that each page after the first across repeats at its
    // left (0: none), and the blocks beside the table, labelled by their own
    // first columns.
    int repeated = 0;
    std::vector<GridSideBlock> sides;
    // The cells whose texts do not fit the room they may run into: they
    // wrap there, and the painter wraps them (no other text does).
    std::set<std::pair<int, int>> wrapped;
    // The wrapped cells written in lines whose wrap would outgrow a page:
    // each written line stands whole on a line of its own, shrunk where it
    // is wider than the room (WrapWrittenLinesWhole).
    std::set<std::pair<int, int>> writtenLinesWhole;
    QFont font; // of the cells, at the table's scale
    // The four faces a cell prints in (FaceOf), made once for the sheet.
    std::array<QFont, 4> faces;
    // For each row the row of headings of the block of figures it belongs
    // to (0: none), repeated by a page that begins there.
    std::vector<int> headings;
    // The wrapped texts' lines: for each, after which of its lines a line
    // it was written in ends (the last among them).
    std::map<std::pair<int, int>, std::vector<int>> writtenEnds;
    // The rows whose wrapped texts take more lines than a page holds, with
    // the lines each of the row's pages holds of each of its texts: a text
    // goes on over the pages at the ends of its written lines where it can,
    // as many lines on each as the page holds.
    std::map<int, std::vector<int>> tallRows; // row: lines of each part
    std::map<std::pair<int, int>, std::vector<int>> partStarts; // cell: first line of each part

    // The lines of the text wrapped last on paper: a tall row's text is
    // painted on each of its pages, and wrapped once for them all (a long
    // text wrapped anew on each page made its print grow with the square of
    // its length).
    struct PaintedWrap {
        QString text, fontKey;
        const QPaintDevice* device = nullptr;
        double width = -1;
        bool writtenLinesWhole = false;
        QStringList lines;
    };
    mutable PaintedWrap paintedWrap;

    // The tall row among rows row1..row2 (0: none). A tall row takes a
    // page's height: a page holds one at most.
    int TallRowIn(int row1, int row2) const
    {
        const auto tall = tallRows.lower_bound(row1);
        return tall != tallRows.end() && tall->first <= row2 ? tall->first : 0;
    }
    // The number of pages a row takes (1 but for a tall row).
    int RowParts(int row) const
    {
        const auto tall = tallRows.find(row);
        return tall == tallRows.end() ? 1 : static_cast<int>(tall->second.size());
    }
    // The height of a row on a page that holds part `part` of it.
    double RowHeightOn(int row, int part) const
    {
        const auto tall = tallRows.find(row);
        if (tall == tallRows.end())
            return rowHeight[static_cast<size_t>(row)];
        return std::max(1, tall->second[static_cast<size_t>(part)]) * lineHeight + pad;
    }
    // The lines [first, end) of the cell's text that part `part` of its
    // tall row holds; empty where the text has ended before it (a text that
    // fits a page: on the first part, whole).
    std::pair<int, int> PartLines(int col, int row, int part) const
    {
        const auto it = partStarts.find({col, row});
        if (it == partStarts.end())
            return {0, part == 0 ? std::numeric_limits<int>::max() : 0};
        if (part + 1 >= static_cast<int>(it->second.size()))
            return {0, 0};
        return {it->second[static_cast<size_t>(part)], it->second[static_cast<size_t>(part) + 1]};
    }

    // The column whose cell labels `row` on a page across that begins at
    // column `col1`: the table's label column, or the first column of the
    // block beside the table the page begins in; 0 where that column is on
    // the page itself.
    int LabelOf(int col1, int row) const
    {
        for (const GridSideBlock& side : sides) {
            if (side.col1 <= col1 && col1 <= side.col2 && side.row1 <= row && row <= side.row2)
                return side.col1 < col1 ? side.col1 : 0;
        }
        return repeated;
    }

    QRectF GridArea() const
    {
        return QRectF(content.left(), content.top() + headerHeight, content.width(),
                      content.height() - headerHeight - footerHeight);
    }
};

// The laying out of a print's pages, which a Cancel stops within moments
// however large the sheet and however long its texts: asked at every cell,
// and after every text wrapped, it asks the progress every few hundred
// cells' work, a long text counting as many cells as it holds lines' worth
// of characters.
class LayoutStop {
public:
    // `progress`: the print's (none: the layout is not stopped).
    explicit LayoutStop(WorkProgress* progress) : progress_(progress) {}
    // False once the user has cancelled: the layout then ends as it stands.
    // `cells`: the work done since the last call, in cells.
    bool GoOn(qint64 cells = 1)
    {
        constexpr qint64 kCellsBetweenAsks = 256;
        if (!progress_ || stopped_)
            return !stopped_;
        cells_ += std::max<qint64>(1, cells);
        if (cells_ >= kCellsBetweenAsks) {
            cells_ = 0;
            stopped_ = !progress_->Report(0, 1);
        }
        return !stopped_;
    }
    // The work of wrapping `text`, in cells.
    static qint64 WrapWork(const QString& text)
    {
        constexpr qint64 kCharactersACell = 64;
        return 1 + text.size() / kCharactersACell;
    }
    bool Stopped() const { return stopped_; }

private:
    WorkProgress* progress_;
    qint64 cells_ = 0;
    bool stopped_ = false;
};

double TwipsToDevice(double twips, int dpi) { return std::max(0.0, twips) / 1440.0 * dpi; }

// Whether a text of this width fits a room formed for it. The room is summed
// from column edges that are no whole numbers of device units, so a room made
// exactly as wide as its text may come out a rounding error narrower; a
// hundredth of a device unit (invisible at any printer's resolution) is
// allowed for that, so such a text stays on one line.
bool FitsRoom(double textWidth, double room) { return textWidth <= room + 0.01; }

int HeaderLineCount(const QString& codes)
{
    // The number of lines does not depend on the page number.
    return static_cast<int>(ParsePrintHeader(codes, 1).size());
}

// Splits the visible items 1..n of `sizes` into bands that fit `room`; an
// item larger than the room gets a band of its own (it is clipped). A band
// after the first that begins at item i first gives `lead(i)` of its room
// to what it repeats there.
std::vector<std::pair<int, int>> Bands(const std::vector<double>& sizes, double room,
                                       const std::function<double(int)>& lead = {})
{
    std::vector<std::pair<int, int>> bands;
    const int n = static_cast<int>(sizes.size()) - 1;
    int first = 0;
    int last = 0;
    double used = 0;
    for (int i = 1; i <= n; ++i) {
        if (sizes[i] <= 0)
            continue; // hidden
        if (first > 0 && used + sizes[i] > room) {
            bands.push_back({first, last});
            first = 0;
        }
        if (first == 0) {
            first = i;
            used = !bands.empty() && lead ? lead(i) : 0.0;
        }
        last = i;
        used += sizes[i];
    }
    if (first > 0)
        bands.push_back({first, last});
    return bands;
}

// The face a cell prints in: 0 plain, 1 bold, 2 italic, 3 both.
int FaceOf(const PrintSheetSource& sheet, int col, int row)
{
    return (sheet.Bold(col, row) ? 1 : 0) + (sheet.Italic(col, row) ? 2 : 0);
}

void MakeFaces(SheetLayout& l)
{
    for (int face = 0; face < static_cast<int>(l.faces.size()); ++face) {
        QFont& font = l.faces[static_cast<size_t>(face)];
        font = l.font;
        font.setBold((face & 1) != 0);
        font.setItalic((face & 2) != 0);
    }
}

const QFont& CellFont(const SheetLayout& l, const PrintSheetSource& sheet, int col, int row)
{
    return l.faces[static_cast<size_t>(FaceOf(sheet, col, row))];
}

bool IsText(const PrintSheetSource& sheet, int col, int row)
{
    return !sheet.IsNumber(col, row) && sheet.CellType(col, row) != kCellPicture && !sheet.Text(col, row).isEmpty();
}

bool CellIsEmpty(const PrintSheetSource& sheet, int col, int row)
{
    return sheet.CellType(col, row) != kCellPicture && sheet.Text(col, row).isEmpty();
}

// The last column up to which a text cell runs on: the empty cells to its
// right up to `last`; its own column when it stays in its cell.
int SheetRunOnEnd(const PrintSheetSource& sheet, int col, int row, int last)
{
    if (!sheet.AllowOverflow() || !IsText(sheet, col, row))
        return col;
    return RunOnEnd(col, last, [&](int c) { return CellIsEmpty(sheet, c, row); });
}

// The least size a number kept to its column, or a figure in a text, is
// shrunk to (small print, still legible on paper); below it the cell prints
// "###", the figure is cut with a mark.
constexpr double kLeastNumberPoints = 5;

// The width of a text's widest written line, each measured by `measure`.
template <class Measure>
double WidestLine(const QString& text, const Measure& measure)
{
    if (!HoldsLineBreak(text))
        return measure(text);
    double widest = 0;
    for (const QString& line : WrittenLines(text))
        widest = std::max(widest, measure(line));
    return widest;
}

// The widest a line may be that is shrunk into `width` down to the least
// size (text does not shrink quite in proportion to its size: a little
// kept).
double ShrunkWidth(const QFont& font, double width)
{
    return width * std::max(1.0, 0.98 * font.pointSizeF() / kLeastNumberPoints);
}

// The lines of a text wrapped to a width, each figure whole on one line,
// with its unit where it is shrunk into the width with it; or, with
// `writtenLinesWhole`, each line the text was written in whole on a line
// where it fits the width shrunk.
QStringList WrappedLines(const QString& text, const QFont& font, QPaintDevice* device, double width,
                         bool writtenLinesWhole = false)
{
    width = std::max(1.0, width);
    const QFontMetricsF metrics(font, device);
    const double shrunk = ShrunkWidth(font, width);
    return writtenLinesWhole ? WrapWrittenLinesWhole(text, metrics, width, shrunk)
                             : WrapKeepingFigures(text, metrics, width, shrunk);
}

// Whether wrapped lines show a text whole: more than one line, each fitting
// `width` shrunk, so that none is cut with a mark.
bool WrapShowsWhole(const QStringList& lines, const QFont& font, QPaintDevice* device, double width)
{
    const QFontMetricsF metrics(font, device);
    const double shrunk = ShrunkWidth(font, std::max(1.0, width));
    return lines.size() > 1 && std::all_of(lines.begin(), lines.end(), [&](const QString& line) {
               return FitsRoom(metrics.horizontalAdvance(line.trimmed()), shrunk);
           });
}

// Every text whole on the page, inside the table's frame: a column widens
// to its widest number; a page's table widens (as far as the printable
// width lets it) for the labels that run on beyond its last column; a text
// that still does not fit where it may run wraps, and its row grows to hold
// its lines.
void FitTexts(SheetLayout& l, const PrintSheetSource& sheet, QPaintDevice* device, LayoutStop& stop)
{
    const int cols = static_cast<int>(l.colWidth.size()) - 1;
    const int rows = static_cast<int>(l.rowHeight.size()) - 1;
    // The widths in the four faces a cell may print in.
    std::map<int, TextWidths> faces;
    const auto width = [&](int col, int row, const QString& text) {
        const int face = FaceOf(sheet, col, row);
        auto it = faces.find(face);
        if (it == faces.end())
            it = faces.emplace(face, TextWidths(l.faces[static_cast<size_t>(face)], device)).first;
        const TextWidths& widths = it->second;
        return WidestLine(text, [&widths](const QString& line) { return widths.Width(line); });
    };
    for (int c = 1; c <= cols; ++c) {
        if (l.colWidth[c] <= 0)
            continue;
        for (int r = 1; r <= rows; ++r) {
            if (!stop.GoOn())
                return;
            if (l.rowHeight[r] <= 0 || !sheet.IsNumber(c, r) || sheet.KeepsNumberToColumn(c, r))
                continue;
            const QString text = sheet.Text(c, r);
            if (!text.isEmpty())
                l.colWidth[c] = std::max(l.colWidth[c], width(c, r, text) + 2 * l.pad);
        }
    }
    const double room = std::max(1.0, l.GridArea().width() - l.rowHeaderWidth);
    l.colBands = Bands(l.colWidth, room);
    // Split across its columns, the table repeats its label column on each
    // page after the first, where it leaves the page room for others.
    const int label = sheet.LabelColumn();
    l.repeated = 0;
    l.sides.clear();
    if (l.colBands.size() > 1 && label == l.colBands.front().first && l.colWidth[label] > 0
        && l.colWidth[label] < room / 2) {
        // A block beside the table begins a page across, and its rows' own
        // labels print where the table's do: the label column is as wide as
        // the widest of them.
        std::vector<int> starts;
        for (const GridSideBlock& side : sheet.SideBlocks()) {
            if (side.col1 > label && side.col1 <= cols && side.row1 <= side.row2 && side.col1 <= side.col2) {
                l.sides.push_back(side);
                starts.push_back(side.col1);
                l.colWidth[label] = std::max(l.colWidth[label], l.colWidth[side.col1]);
            }
        }
        std::sort(starts.begin(), starts.end());
        starts.push_back(cols + 1);
        // Each stretch between two starts in bands of its own; the first
        // band of the table has the page's whole room.
        l.colBands.clear();
        int from = 1;
        for (int next : starts) {
            if (next <= from)
                continue;
            std::vector<double> stretch(l.colWidth.size(), 0.0);
            for (int c = from; c < next; ++c)
                stretch[c] = l.colWidth[c];
            if (l.colBands.empty()) {
                const auto firsts = Bands(stretch, room);
                if (!firsts.empty()) {
                    l.colBands.push_back(firsts.front());
                    for (int c = from; c <= firsts.front().second; ++c)
                        stretch[c] = 0;
                }
            }
            const auto more = Bands(stretch, room - l.colWidth[label]);
            l.colBands.insert(l.colBands.end(), more.begin(), more.end());
            from = next;
        }
        l.repeated = label;
    }
    l.bandTail.assign(l.colBands.size(), 0.0);
    // The height a row may take on a page: the page's, less the headings it
    // repeats above it (FitRowsToPage).
    const double pageRoom = std::max(1.0, l.GridArea().height() - l.colHeaderHeight);
    const auto rowRoom = [&l, pageRoom](int r) {
        const int heading = l.headings[static_cast<size_t>(r)];
        const double lead = heading > 0 ? l.rowHeight[static_cast<size_t>(heading)] : 0.0;
        return lead > pageRoom / 2 ? pageRoom : pageRoom - lead;
    };
    struct TextCell {
        int col, row, end;
        QString text;
    };
    for (size_t b = 0; b < l.colBands.size(); ++b) {
        // Plain copies: a lambda below takes them (clang before 16 refuses
        // to capture a structured binding).
        const int first = l.colBands[b].first, last = l.colBands[b].second;
        // A continuation page's columns stand right of its label column.
        const double labels = b > 0 && l.repeated > 0 ? l.colWidth[l.repeated] : 0.0;
        std::vector<double> left(static_cast<size_t>(last - first + 2), labels);
        for (int c = first; c <= last; ++c)
            left[static_cast<size_t>(c - first + 1)] = left[static_cast<size_t>(c - first)] + l.colWidth[c];
        const double band = left.back();
        const auto leftOf = [&left, from = first](int c) { return left[static_cast<size_t>(c - from)]; };
        // The texts of the page's columns, and how far each may run on.
        std::vector<TextCell> texts;
        for (int r = 1; r <= rows; ++r) {
            if (l.rowHeight[r] <= 0)
                continue;
            for (int c = first; c <= last; ++c) {
                if (!stop.GoOn())
                    return;
                if (l.colWidth[c] <= 0 || sheet.IsNumber(c, r) || sheet.KeepsNumberToColumn(c, r))
                    continue;
                QString text = sheet.Text(c, r);
                if (!text.isEmpty() && sheet.CellType(c, r) != kCellPicture)
                    texts.push_back({c, r, SheetRunOnEnd(sheet, c, r, last), std::move(text)});
            }
        }
        // Labels that run on past the last column widen the page's table.
        double tail = 0;
        if (sheet.AllowOverflow()) {
            for (const TextCell& t : texts) {
                if (!stop.GoOn())
                    return;
                if (t.end == last)
                    tail = std::max(tail, leftOf(t.col) + width(t.col, t.row, t.text) + 2 * l.pad - band);
            }
        }
        l.bandTail[b] = std::clamp(tail, 0.0, std::max(0.0, room - band));
        // What still does not fit wraps within its room.
        for (const TextCell& t : texts) {
            if (!stop.GoOn())
                return;
            const bool toFrame = sheet.AllowOverflow() && t.end == last;
            const double textRoom = leftOf(t.end + 1) - leftOf(t.col) + (toFrame ? l.bandTail[b] : 0.0);
            // A text written in lines prints them all, each beginning a line
            // of its own.
            const bool written = HoldsLineBreak(t.text);
            if (!written && FitsRoom(width(t.col, t.row, t.text) + 2 * l.pad, textRoom))
                continue;
            // A text that reads as a figure stays on one line, shrunk to its
            // room or cut with a mark, unless one line cannot hold it even
            // at the least size and its lines show it whole (digits grouped
            // by blanks, a list of results).
            const QFont& font = CellFont(l, sheet, t.col, t.row);
            const double lineRoom = textRoom - 2 * l.pad;
            const bool figure = !written && LooksLikeNumber(t.text);
            if (figure
                && (std::none_of(t.text.begin(), t.text.end(), [](QChar c) { return c.isSpace(); })
                    || FitsRoom(width(t.col, t.row, t.text), lineRoom * font.pointSizeF() / kLeastNumberPoints)))
                continue;
            QStringList lines = WrappedLines(t.text, font, device, lineRoom);
            if (figure && !WrapShowsWhole(lines, font, device, lineRoom)) {
                if (!stop.GoOn(LayoutStop::WrapWork(t.text)))
                    return;
                continue;
            }
            // Wrapped taller than a page, a text written in lines keeps them
            // on paper: each whole on a line, shrunk as a figure is, where
            // that takes fewer lines.
            if (written && lines.size() * l.lineHeight + l.pad > rowRoom(t.row)) {
                QStringList whole = WrappedLines(t.text, font, device, lineRoom, true);
                if (whole.size() < lines.size()) {
                    lines = std::move(whole);
                    l.writtenLinesWhole.insert({t.col, t.row});
                }
            }
            l.wrapped.insert({t.col, t.row});
            l.rowHeight[t.row] = std::max(l.rowHeight[t.row], lines.size() * l.lineHeight + l.pad);
            std::vector<int>& ends = l.writtenEnds[{t.col, t.row}];
            for (int i = 0; i < lines.size(); ++i) {
                if (i + 1 == lines.size() || HoldsLineBreak(lines[i]))
                    ends.push_back(i + 1);
            }
            if (!stop.GoOn(LayoutStop::WrapWork(t.text)))
                return;
        }
    }
}

// Every row on paper: a row taller than a page (its height set so, or a
// text wrapped into more lines than a page holds) prints at the page's
// height, under the headings the page repeats, and shows what fits there
// (its text, a picture shrunk to the room); a row whose wrapped text takes
// more lines than the page holds goes on over further pages, as many of
// its lines on each as the page holds, its other cells on the first of
// them. Headings that would take more than half a page print once, where
// they stand, and are not repeated: a page under them would hold little
// else.
void FitRowsToPage(SheetLayout& l)
{
    const double room = std::max(1.0, l.GridArea().height() - l.colHeaderHeight);
    std::vector<double> natural = l.rowHeight;
    for (double& height : l.rowHeight)
        height = std::min(height, room);
    for (size_t r = 1; r < l.headings.size(); ++r) {
        const int heading = l.headings[r];
        if (heading <= 0)
            continue;
        const double lead = l.rowHeight[static_cast<size_t>(heading)];
        if (lead > room / 2)
            l.headings[r] = 0;
        else
            l.rowHeight[r] = std::min(l.rowHeight[r], room - lead);
    }
    l.tallRows.clear();
    l.partStarts.clear();
    for (const auto& [cell, ends] : l.writtenEnds) {
        const size_t r = static_cast<size_t>(cell.second);
        const int lines = ends.back();
        if (natural[r] <= l.rowHeight[r] || lines * l.lineHeight + l.pad <= l.rowHeight[r])
            continue;
        const int perPage = std::max(1, static_cast<int>((l.rowHeight[r] - l.pad) / l.lineHeight + 0.01));
        if (lines <= perPage)
            continue;
        // A page ends at the end of a written line where one ends on it.
        std::vector<int> starts{0};
        size_t e = 0;
        while (starts.back() < lines) {
            const int from = starts.back();
            int to = std::min(lines, from + perPage);
            while (e < ends.size() && ends[e] <= from)
                ++e;
            int lastEnd = 0;
            for (size_t k = e; k < ends.size() && ends[k] <= to; ++k)
                lastEnd = ends[k];
            if (lastEnd > from)
                to = lastEnd;
            starts.push_back(to);
        }
        std::vector<int>& parts = l.tallRows[cell.second];
        parts.resize(std::max(parts.size(), starts.size() - 1), 0);
        for (size_t k = 0; k + 1 < starts.size(); ++k)
            parts[k] = std::max(parts[k], starts[k + 1] - starts[k]);
        l.partStarts[cell] = std::move(starts);
    }
    // A tall row keeps the page's whole height: the rows after it begin on
    // the page after its last part.
}

// The least size a table's text is shrunk to, so that it stays readable.
constexpr double kLeastTablePoints = 7;

// The sheet laid out on the printer's pages with its table's text and sizes
// at `scale`.
SheetLayout MeasureSheetAt(QPrinter& printer, const PrintSheetSource& sheet, const GridPrintSettings& settings,
                           double scale, LayoutStop& stop)
{
    SheetLayout l;
    const int dpiX = printer.resolution();
    const int dpiY = printer.resolution();
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const double left = TwipsToDevice(settings.marginLeft, dpiX);
    const double right = TwipsToDevice(settings.marginRight, dpiX);
    const double top = TwipsToDevice(settings.marginTop, dpiY);
    const double bottom = TwipsToDevice(settings.marginBottom, dpiY);
    l.content = QRectF(paper.left() + left, paper.top() + top, std::max(1.0, paper.width() - left - right),
                       std::max(1.0, paper.height() - top - bottom));

    l.pageFont = App::WithoutLigatures(sheet.Font());
    if (l.pageFont.pointSizeF() <= 0)
        l.pageFont.setPointSizeF(10);
    l.pageLineHeight = QFontMetricsF(l.pageFont, &printer).height();
    l.font = l.pageFont;
    l.font.setPointSizeF(l.pageFont.pointSizeF() * scale);
    MakeFaces(l);
    const QFontMetricsF fm(l.font, &printer);
    l.lineHeight = fm.height();
    l.pad = fm.horizontalAdvance(QLatin1Char('0')) * 0.3;
    const double charWidth = fm.horizontalAdvance(QLatin1Char('0'));

    const int headerLines = HeaderLineCount(settings.header);
    const int footerLines = HeaderLineCount(settings.footer);
    l.headerHeight = headerLines > 0 ? (headerLines + 0.5) * l.pageLineHeight : 0;
    l.footerHeight = footerLines > 0 ? (footerLines + 0.5) * l.pageLineHeight : 0;
    // Never let header and footer take the whole page.
    const double maxBlocks = l.content.height() * 0.5;
    if (l.headerHeight + l.footerHeight > maxBlocks) {
        const double shrink = maxBlocks / (l.headerHeight + l.footerHeight);
        l.headerHeight *= shrink;
        l.footerHeight *= shrink;
    }

    const double minRow = l.lineHeight + 2 * (l.pad * 0.5);
    if (settings.colHeaders)
        l.colHeaderHeight = minRow;
    const int cols = std::max(0, sheet.Cols());
    const int rows = std::max(0, sheet.Rows());
    if (settings.rowHeaders)
        l.rowHeaderWidth = fm.horizontalAdvance(sheet.RowHeader(std::max(1, rows))) + 2 * l.pad + charWidth;

    l.colWidth.assign(cols + 1, 0.0);
    for (int c = 1; c <= cols; ++c) {
        const double chars = sheet.ColWidth(c);
        if (chars > 0)
            l.colWidth[c] = chars * charWidth + 2 * l.pad;
    }
    l.rowHeight.assign(rows + 1, 0.0);
    for (int r = 1; r <= rows; ++r) {
        const double points = sheet.RowHeight(r);
        if (points > 0)
            l.rowHeight[r] = std::max(points / 72.0 * dpiY * scale, minRow);
    }
    // The headings ask only which rows and columns are shown, which fitting
    // the texts leaves as it stands.
    l.headings = HeadingRows(sheet, l.rowHeight, l.colWidth);
    FitTexts(l, sheet, &printer, stop);
    if (stop.Stopped())
        return l;
    FitRowsToPage(l);
    return l;
}

// The width the table's columns take on the page.
double TableWidth(const SheetLayout& l)
{
    double width = l.rowHeaderWidth;
    for (size_t c = 1; c < l.colWidth.size(); ++c)
        width += l.colWidth[c];
    return width;
}

// The sheet laid out on the printer's pages. A table wider than the page
// is shrunk to the page's width, down to a readable size, so that a row
// keeps its label and its figures on one page; a table wider still is
// split across its columns too, at its own size.
SheetLayout MeasureSheet(QPrinter& printer, const PrintSheetSource& sheet, const GridPrintSettings& settings,
                         LayoutStop& stop)
{
    const SheetLayout natural = MeasureSheetAt(printer, sheet, settings, 1.0, stop);
    const double least = std::min(1.0, kLeastTablePoints / natural.pageFont.pointSizeF());
    if (stop.Stopped() || natural.colBands.size() <= 1 || TableWidth(natural) * least > natural.content.width())
        return natural;
    // Text does not shrink quite in proportion to its size: a few steps.
    SheetLayout l = natural;
    double scale = 1;
    for (int step = 0; step < 4 && l.colBands.size() > 1 && scale > least && !stop.Stopped(); ++step) {
        scale = std::max(least, scale * std::min(0.99, l.content.width() / TableWidth(l)));
        l = MeasureSheetAt(printer, sheet, settings, scale, stop);
    }
    return l.colBands.size() > 1 ? natural : l;
}

// Whether the block of cells holds anything to print.
bool BlockHoldsSomething(const PrintSheetSource& sheet, const SheetLayout& l, int col1, int col2, int row1, int row2,
                         LayoutStop& stop)
{
    for (int r = row1; r <= row2; ++r) {
        if (l.rowHeight[r] <= 0)
            continue;
        for (int c = col1; c <= col2; ++c) {
            if (!stop.GoOn())
                return false;
            if (l.colWidth[c] > 0 && !CellIsEmpty(sheet, c, r))
                return true;
        }
    }
    return false;
}

// Whether a later part of a tall row holds a line of a text in the columns.
bool PartHoldsSomething(const PrintSheetSource& sheet, const SheetLayout& l, int col1, int col2, int row, int part)
{
    for (int col = col1; col <= col2; ++col) {
        const auto [first, end] = l.PartLines(col, row, part);
        if (l.colWidth[col] > 0 && end > first && !CellIsEmpty(sheet, col, row))
            return true;
    }
    return false;
}

std::vector<PrintPage> Paginate(const SheetLayout& l, const PrintSheetSource& sheet, LayoutStop& stop)
{
    const QRectF area = l.GridArea();
    const auto& colBands = l.colBands;
    // A page that begins inside a block of figures under a row of headings
    // holds that row above its own.
    const auto rowBands = Bands(l.rowHeight, std::max(1.0, area.height() - l.colHeaderHeight),
                                [&l](int r) { return l.headings[r] > 0 ? l.rowHeight[l.headings[r]] : 0.0; });
    std::vector<PrintPage> pages;
    if (colBands.empty() || rowBands.empty()) {
        // Nothing to print: one page with its header and footer.
        pages.push_back(PrintPage{1, 0, -1, 0, -1});
        return pages;
    }
    for (const auto& cb : colBands) {
        for (const auto& rb : rowBands) {
            // A block of empty cells prints no page (its repeated labels alone
            // say nothing).
            if (!BlockHoldsSomething(sheet, l, cb.first, cb.second, rb.first, rb.second, stop))
                continue;
            const int heading = rb.first > rowBands.front().first ? l.headings[rb.first] : 0;
            pages.push_back(PrintPage{static_cast<int>(pages.size()) + 1, cb.first, cb.second, rb.first, rb.second,
                                      heading});
            // A tall row goes on over pages of its own, under the headings
            // it stands under (those of its parts that hold something of
            // the page's columns).
            const int tall = l.TallRowIn(rb.first, rb.second);
            for (int part = 1; tall > 0 && part < l.RowParts(tall); ++part) {
                if (PartHoldsSomething(sheet, l, cb.first, cb.second, tall, part))
                    pages.push_back(PrintPage{static_cast<int>(pages.size()) + 1, cb.first, cb.second, tall, tall,
                                              l.headings[tall], part});
            }
        }
    }
    if (pages.empty())
        pages.push_back(PrintPage{1, colBands.front().first, colBands.front().second, rowBands.front().first,
                                  rowBands.front().second});
    return pages;
}

// ---- Painting ----

void PaintHeaderLines(QPainter& p, const SheetLayout& l, const QString& codes, int page, double top)
{
    const auto lines = ParsePrintHeader(codes, page);
    p.setPen(Qt::black);
    double y = top;
    for (const auto& line : lines) {
        p.setFont(App::WithoutLigatures(l.pageFont, line.left + line.centre + line.right));
        const QRectF row(l.content.left(), y, l.content.width(), l.pageLineHeight);
        if (!line.left.isEmpty())
            p.drawText(row, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, line.left);
        if (!line.centre.isEmpty())
            p.drawText(row, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextDontClip, line.centre);
        if (!line.right.isEmpty())
            p.drawText(row, Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip, line.right);
        y += l.pageLineHeight;
    }
}

void PaintCellBackground(QPainter& p, const PrintSheetSource& sheet, const GridPrintSettings& settings, int col,
                         int row, const QRectF& rect)
{
    if (!settings.color)
        return;
    const QColor back = sheet.BackColor(col, row);
    if (back.isValid() && back != Qt::white)
        p.fillRect(rect, back);
}

// A picture cell's drawing, at `at` within `room` (device units); false when
// the cell has none, or where the page could not be laid out at the
// drawing's resolution (a printer that keeps its own): the drawing's text
// would not keep its size there, and the cell's picture prints instead.
bool PaintDrawing(QPainter& p, const PrintSheetSource& sheet, int col, int row, const QPointF& at,
                  const QSizeF& room)
{
    const int dpi = sheet.DrawingResolution();
    if (dpi <= 0 || p.device()->logicalDpiX() != dpi || p.device()->logicalDpiY() != dpi)
        return false;
    const QPicture drawing = sheet.Drawing(col, row, room);
    if (drawing.isNull())
        return false;
    p.drawPicture(at - QPointF(drawing.boundingRect().topLeft()), drawing);
    return true;
}

// A text in `room` device units on one line: whole in `font`, else shrunk
// until it fits (text does not shrink quite in proportion to its size: a
// few steps), down to the least size; false where even that does not hold
// it.
bool FontForRoom(const QString& text, QFont& font, QPaintDevice* device, double room)
{
    double width = QFontMetricsF(font, device).horizontalAdvance(text);
    if (FitsRoom(width, room))
        return true;
    QFont shrunk = font;
    for (int step = 0; step < 4 && room > 0 && width > 0; ++step) {
        // The least size is tried too where a step would pass it.
        const double points = std::max(kLeastNumberPoints, shrunk.pointSizeF() * std::min(0.99, room / width));
        if (points >= shrunk.pointSizeF())
            break;
        shrunk.setPointSizeF(points);
        width = QFontMetricsF(shrunk, device).horizontalAdvance(text);
        if (FitsRoom(width, room)) {
            font = shrunk;
            return true;
        }
    }
    return false;
}

// A number kept to its column, in `room` device units: whole, or shrunk to
// fit, else "###" across the cell in the cell's font.
std::pair<QFont, QString> NumberInColumn(const QString& text, const QFont& font, QPaintDevice* device, double room)
{
    QFont fitted = font;
    if (FontForRoom(text, fitted, device, room))
        return {fitted, text};
    return {font, ShownNumber(text, QFontMetrics(font, device), static_cast<int>(std::max(0.0, room)))};
}

// A text that reads as a figure, in `room` device units: whole, or shrunk
// to fit, else cut with a mark at its end ("29,379,3…"), as the worksheet
// shows a text too wide for its cell.
std::pair<QFont, QString> NumberLikeInRoom(const QString& text, const QFont& font, QPaintDevice* device, double room)
{
    QFont fitted = font;
    if (FontForRoom(text, fitted, device, room))
        return {fitted, text};
    return {font, QFontMetricsF(font, device).elidedText(text, Qt::ElideRight, std::max(0.0, room))};
}

// A cell's picture or text. `textRect` is where a text may run: the cell,
// or the cell and the empty cells to its right that it runs on into (the
// table's frame at most); a text wider than that wraps there.
void PaintCellContent(QPainter& p, const SheetLayout& l, const PrintSheetSource& sheet, int col, int row,
                      const QRectF& rect, const QRectF& textRect, int part = -1)
{
    const int type = sheet.CellType(col, row);
    if (type == kCellPicture) {
        // The whole picture on the page: within its row's height and the
        // printable width, however wide its column.
        const QSizeF room(std::max(0.0, std::min(rect.width(), l.content.right() - rect.left())), rect.height());
        if (PaintDrawing(p, sheet, col, row, rect.topLeft(), room))
            return;
        const QImage picture = sheet.Picture(col, row);
        if (!picture.isNull())
            p.drawImage(QRectF(rect.topLeft(), QSizeF(picture.size()).scaled(room, Qt::KeepAspectRatio)), picture);
        return;
    }
    const QString text = sheet.Text(col, row);
    if (text.isEmpty())
        return;
    // Measured without ligatures; a right-to-left text prints as its font
    // has it (App::WithoutLigatures).
    const QFont font = App::WithoutLigatures(CellFont(l, sheet, col, row), text);
    p.setFont(font);
    p.setPen(Qt::black);
    const Qt::Alignment align = (sheet.IsNumber(col, row) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    const QRectF inner = textRect.adjusted(l.pad, 0, -l.pad, 0);
    p.save();
    p.setClipRect(textRect);
    // A number's column holds it whole, or it is shrunk to its column (or
    // "###") where it keeps to it; a text wraps where the layout found its
    // room too narrow for it.
    if (sheet.KeepsNumberToColumn(col, row)) {
        const auto [numberFont, shown] = NumberInColumn(text, font, p.device(), inner.width());
        p.setFont(numberFont);
        p.drawText(inner, align | Qt::TextSingleLine, shown);
    } else if (!l.wrapped.count({col, row})) {
        const auto [textFont, shown] = LooksLikeNumber(text)
                                           ? NumberLikeInRoom(text, font, p.device(), inner.width())
                                           : std::pair<QFont, QString>{font, text};
        p.setFont(textFont);
        p.drawText(inner, align | Qt::TextSingleLine, shown);
    } else {
        const bool whole = l.writtenLinesWhole.count({col, row}) > 0;
        SheetLayout::PaintedWrap& wrap = l.paintedWrap;
        if (wrap.device != p.device() || wrap.width != inner.width() || wrap.writtenLinesWhole != whole
            || wrap.fontKey != font.key() || wrap.text != text)
            wrap = {text, font.key(), p.device(), inner.width(), whole,
                    WrappedLines(text, font, p.device(), inner.width(), whole)};
        QStringList lines = wrap.lines;
        // A part of a tall row: its lines (RowHeightOn), from its top. A row
        // cut to the page: the lines that fit, the last cut with a mark (the
        // line breaks in what it stands for read as blanks).
        const int fit = std::max(1, static_cast<int>((rect.height() - l.pad) / l.lineHeight + 0.01));
        if (part >= 0) {
            const auto [first, end] = l.PartLines(col, row, part);
            lines = lines.mid(first, end - first);
        } else if (lines.size() > fit) {
            const QString rest = WrittenLines(lines.mid(fit - 1).join(QString())).join(QLatin1Char(' '));
            lines = lines.mid(0, fit - 1);
            lines << QFontMetricsF(font, p.device()).elidedText(rest, Qt::ElideRight, inner.width());
        }
        double y = part >= 0 ? rect.top() + l.pad / 2 : rect.center().y() - lines.size() * l.lineHeight / 2;
        for (const QString& line : lines) {
            // A line wider than the cell holds a figure that is never
            // parted: shrunk to the cell, or cut with a mark.
            const auto [lineFont, shown] = NumberLikeInRoom(line.trimmed(), font, p.device(), inner.width());
            p.setFont(lineFont);
            p.drawText(QRectF(inner.left(), y, inner.width(), l.lineHeight), align, shown);
            y += l.lineHeight;
        }
    }
    p.restore();
}

void PaintPage(QPainter& p, const SheetLayout& l, const PrintSheetSource& sheet, const GridPrintSettings& settings,
               const PrintPage& page)
{
    PaintHeaderLines(p, l, settings.header, page.number, l.content.top());
    const int footerLines = HeaderLineCount(settings.footer);
    if (footerLines > 0)
        PaintHeaderLines(p, l, settings.footer, page.number, l.content.bottom() - footerLines * l.pageLineHeight);
    if (page.col2 < page.col1 || page.row2 < page.row1)
        return;

    const QRectF area = l.GridArea();
    const double x0 = area.left();
    const double y0 = area.top();
    // Column edges and row edges of the block, clipped to the page.
    std::vector<std::pair<int, double>> xs; // column, left edge
    double x = x0 + l.rowHeaderWidth;
    // A continuation page across repeats the label column at its left.
    const bool labels = l.repeated > 0 && page.col1 > l.repeated;
    if (labels) {
        xs.push_back({l.repeated, x});
        x += l.colWidth[l.repeated];
    }
    for (int c = page.col1; c <= page.col2; ++c) {
        if (l.colWidth[c] <= 0)
            continue;
        xs.push_back({c, x});
        x += l.colWidth[c];
    }
    // The room the page's table adds for the labels that run on beyond its
    // last column (column 0 here: no cell of the sheet's).
    for (size_t b = 0; b < l.colBands.size(); ++b) {
        if (l.colBands[b].first == page.col1 && l.bandTail[b] > 0 && x < area.right()) {
            xs.push_back({0, x});
            x += l.bandTail[b];
        }
    }
    const double right = std::min(x, area.right());
    std::vector<std::pair<int, double>> ys;
    double y = y0 + l.colHeaderHeight;
    // A page down a block of figures repeats the block's headings first.
    if (page.headingRow > 0 && page.headingRow < page.row1 && l.rowHeight[page.headingRow] > 0) {
        ys.push_back({page.headingRow, y});
        y += l.rowHeight[page.headingRow];
    }
    // A tall row's part the page holds (PrintPage::rowPart): its height.
    const int tall = l.TallRowIn(page.row1, page.row2);
    const auto height = [&l, &page, tall](int r) {
        return r == tall ? l.RowHeightOn(r, page.rowPart) : l.rowHeight[static_cast<size_t>(r)];
    };
    for (int r = page.row1; r <= page.row2; ++r) {
        if (l.rowHeight[r] <= 0)
            continue;
        ys.push_back({r, y});
        y += height(r);
    }
    const double bottom = std::min(y, area.bottom());

    p.save();
    p.setClipRect(QRectF(x0, y0, right - x0, bottom - y0).adjusted(0, 0, 1, 1));

    // Headers of the grid.
    if (settings.colHeaders) {
        for (const auto& [c, cx] : xs) {
            const QRectF rect(cx, y0, l.colWidth[c], l.colHeaderHeight);
            p.setFont(l.font);
            p.drawText(rect, Qt::AlignCenter, sheet.ColHeader(c));
        }
    }
    if (settings.rowHeaders) {
        for (const auto& [r, ry] : ys) {
            const QRectF rect(x0, ry, l.rowHeaderWidth, height(r));
            p.setFont(l.font);
            p.drawText(rect, Qt::AlignCenter, sheet.RowHeader(r));
        }
    }
    // The cell a page's column shows in a row: its own, or in the repeated
    // label column the row's label (LabelOf; 0: none).
    const auto cellOf = [&l, &page, labels](size_t i, int c, int r) {
        return labels && i == 0 ? l.LabelOf(page.col1, r) : c;
    };
    // Cells: every background first, so that a text running on into the
    // next cells is not painted over.
    for (const auto& [r, ry] : ys) {
        for (size_t i = 0; i < xs.size(); ++i) {
            const auto [c, cx] = xs[i];
            const int cell = cellOf(i, c, r);
            if (c > 0 && cell > 0)
                PaintCellBackground(p, sheet, settings, cell, r, QRectF(cx, ry, l.colWidth[c], height(r)));
        }
    }
    // Column edges that a running text crosses, by (column, row; -1 the
    // right-hand edge of the block): no grid line is drawn there.
    std::set<std::pair<int, int>> covered;
    for (const auto& rowAt : ys) {
        // Plain copies, as above: a lambda below takes the row.
        const int r = rowAt.first;
        const double ry = rowAt.second;
        for (size_t i = 0; i < xs.size(); ++i) {
            const int cell = cellOf(i, xs[i].first, r);
            const double cx = xs[i].second;
            if (cell == 0)
                continue;
            // A later part of a tall row holds the next lines of its wrapped
            // texts, and nothing else.
            const int part = r == tall ? page.rowPart : -1;
            if (part > 0 && l.PartLines(cell, r, part).second == 0)
                continue;
            const QRectF rect(cx, ry, l.colWidth[xs[i].first], height(r));
            QRectF textRect = rect;
            if (sheet.AllowOverflow() && IsText(sheet, cell, r)) {
                // A repeated label runs on into the page's empty cells.
                const int end = labels && i == 0
                                    ? RunOnEnd(page.col1 - 1, page.col2,
                                               [&sheet, row = r](int k) { return CellIsEmpty(sheet, k, row); })
                                    : SheetRunOnEnd(sheet, cell, r, page.col2);
                // As far as the next cell that holds something, or the frame.
                double limit = right;
                for (size_t j = i + 1; j < xs.size(); ++j) {
                    if (xs[j].first > end) {
                        limit = xs[j].second;
                        break;
                    }
                }
                const QFontMetricsF metrics(CellFont(l, sheet, cell, r), p.device());
                const double need = cx
                                    + WidestLine(sheet.Text(cell, r),
                                                 [&metrics](const QString& line) {
                                                     return metrics.horizontalAdvance(line);
                                                 })
                                    + 2 * l.pad;
                const double textRight = std::max(rect.right(), std::min(need, limit));
                for (size_t j = i + 1; j < xs.size() && xs[j].second < textRight; ++j)
                    covered.insert({xs[j].first, r});
                textRect.setRight(textRight);
            }
            PaintCellContent(p, l, sheet, cell, r, rect, textRect, part);
        }
    }

    // Grid lines and border.
    const double thin = std::max(1.0, l.pageLineHeight / 60.0);
    if (settings.grid) {
        p.setPen(QPen(QColor(96, 96, 96), thin));
        const double gx0 = x0;
        const double gy0 = y0;
        auto verticalLine = [&](int key, double lx) {
            if (settings.colHeaders)
                p.drawLine(QPointF(lx, gy0), QPointF(lx, ys.empty() ? bottom : ys.front().second));
            for (size_t k = 0; k < ys.size(); ++k) {
                const auto [r, ry] = ys[k];
                if (covered.count({key, r}))
                    continue;
                const double next = k + 1 < ys.size() ? ys[k + 1].second : bottom;
                p.drawLine(QPointF(lx, ry), QPointF(lx, std::min(next, bottom)));
            }
        };
        for (const auto& [c, cx] : xs)
            verticalLine(c, cx);
        verticalLine(-1, right);
        if (settings.colHeaders)
            p.drawLine(QPointF(gx0, gy0), QPointF(right, gy0));
        for (const auto& [r, ry] : ys)
            p.drawLine(QPointF(gx0, ry), QPointF(right, ry));
        p.drawLine(QPointF(gx0, bottom), QPointF(right, bottom));
        if (settings.rowHeaders)
            p.drawLine(QPointF(gx0, gy0), QPointF(gx0, bottom));
    }
    p.restore();
    if (settings.border) {
        p.setPen(QPen(Qt::black, thin * 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(x0, y0, right - x0, bottom - y0));
    }
}

} // namespace

std::vector<PrintPage> PaginateSheet(QPrinter& printer, const PrintSheetSource& sheet,
                                     const GridPrintSettings& settings)
{
    printer.setFullPage(true);
    LayoutStop unstopped(nullptr);
    return Paginate(MeasureSheet(printer, sheet, settings, unstopped), sheet, unstopped);
}

std::vector<std::pair<int, int>> WrappedSheetTexts(QPrinter& printer, const PrintSheetSource& sheet,
                                                   const GridPrintSettings& settings)
{
    printer.setFullPage(true);
    LayoutStop unstopped(nullptr);
    const SheetLayout layout = MeasureSheet(printer, sheet, settings, unstopped);
    return {layout.wrapped.begin(), layout.wrapped.end()};
}

PrintStatus PrintSheet(const PrintSheetSource& sheet, const GridPrintSettings& settings, QString* error)
{
    PrintJob job;
    PrintStatus status = job.Begin(settings.jobName);
    if (status == PrintStatus::Printed) {
        QPrinter& printer = job.Printer();
        printer.setFullPage(true);
        if (sheet.DrawingResolution() > 0)
            printer.setResolution(sheet.DrawingResolution());
        // Laid out and painted away from the windows: a large sheet takes
        // its time in both.
        const QString text = settings.abortMsg.isEmpty() ? QStringLiteral("Printing") : settings.abortMsg;
        status = job.Paint(text, [&](QPainter& painter, WorkProgress& progress, QString& failure) {
            // The layout too stops at a Cancel, a large sheet's within moments.
            LayoutStop stop(&progress);
            const SheetLayout layout = MeasureSheet(printer, sheet, settings, stop);
            if (stop.Stopped())
                return false;
            const std::vector<PrintPage> pages = Paginate(layout, sheet, stop);
            if (stop.Stopped())
                return false;
            const qint64 total = static_cast<qint64>(pages.size()) * job.SelfCopies();
            qint64 done = 0;
            for (int copy = 1; copy <= job.SelfCopies(); ++copy) {
                for (const PrintPage& page : pages) {
                    if (done > 0 && !printer.newPage()) {
                        failure = QStringLiteral("The printer did not take a new page.");
                        return false;
                    }
                    PaintPage(painter, layout, sheet, settings, page);
                    if (!progress.Report(++done, total))
                        return false;
                }
            }
            return true;
        });
    }
    if (status != PrintStatus::Printed && error)
        *error = job.Error();
    return status;
}

// ---- The grid as a sheet ----

int GridSheetSource::Cols() const { return grid_.DataColCnt(); }
int GridSheetSource::Rows() const { return grid_.DataRowCnt(); }
QString GridSheetSource::Text(int col, int row) const { return grid_.CellText(col, row); }
int GridSheetSource::CellType(int col, int row) const { return grid_.CellTypeAt(col, row); }
bool GridSheetSource::IsNumber(int col, int row) const { return grid_.CellIsNumber(col, row); }
bool GridSheetSource::KeepsNumberToColumn(int col, int row) const
{
    // Where texts stay in their cells, numbers do too, as on the screen.
    return !grid_.AllowCellOverflow() && grid_.CellShowsNumber(col, row);
}
bool GridSheetSource::Bold(int col, int row) const { return grid_.CellFontBold(col, row); }
bool GridSheetSource::Italic(int col, int row) const { return grid_.CellFontItalic(col, row); }
bool GridSheetSource::AllowOverflow() const { return grid_.AllowCellOverflow(); }
QColor GridSheetSource::BackColor(int col, int row) const { return grid_.CellBackColor(col, row); }
QImage GridSheetSource::Picture(int col, int row) const { return grid_.CellPicture(col, row); }
double GridSheetSource::ColWidth(int col) const { return grid_.ColWidth(col); }
double GridSheetSource::RowHeight(int row) const { return grid_.RowHeight(row); }
QString GridSheetSource::ColHeader(int col) const { return grid_.ColHeaderText(col); }
QString GridSheetSource::RowHeader(int row) const { return grid_.RowHeaderText(row); }

QFont GridSheetSource::Font() const
{
    QFont font = grid_.font();
    if (font.pointSizeF() <= 0)
        font.setPointSizeF(10);
    return font;
}

PrintStatus PrintSheet(const VaSpread& grid, QString* error)
{
    return PrintSheet(GridSheetSource(grid), grid.PrintSettings(), error);
}

} // namespace vq
