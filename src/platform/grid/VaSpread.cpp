#include "platform/grid/VaSpread.h"

#include "platform/basic/CellNumber.h"
#include "platform/basic/Convert.h"
#include "platform/basic/MessageLines.h"
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/Progress.h"
#include "platform/files/GridFile.h"
#include "platform/grid/GridCellsBlock.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/GridRunOn.h"
#include "platform/grid/GridStore.h"
#include "platform/grid/GridTsv.h"
#include "platform/grid/TextWidths.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QHash>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace vq {

namespace {

// How far to the left an empty cell looks for a text running into it.
constexpr int kOverflowReach = 60;

// The contrast of two colours: 1 (none) to 21 (black on white), from their
// relative luminance as the web's accessibility guidelines reckon it.
double Contrast(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A disabled grid (its window's input is closed while long work runs)
// draws its texts in the disabled grey, which stays readable on the grid's
// own white but would vanish on a cell's grey of its own (the names row's):
// there a text that the grey would show less clearly than on the grid's
// white keeps the colour it has when the grid is enabled.
void KeepTextReadable(QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (option.state & QStyle::State_Enabled)
        return;
    const QVariant back = index.data(Qt::BackgroundRole);
    if (!back.canConvert<QBrush>())
        return;
    const QColor grey = option.palette.color(QPalette::Disabled, QPalette::Text);
    const QColor base = option.palette.color(QPalette::Disabled, QPalette::Base);
    if (Contrast(grey, back.value<QBrush>().color()) < Contrast(grey, base))
        option.palette.setColor(QPalette::Disabled, QPalette::Text,
                                option.palette.color(QPalette::Active, QPalette::Text));
}

// Draws picture cells, texts that run on into empty cells to their right
// when the grid allows it, and the grid lines: each cell its right and
// bottom edge, except a right edge that a running text crosses.
class GridDelegate : public QStyledItemDelegate {
public:
    GridDelegate(VaSpread* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem readable = option;
        KeepTextReadable(readable, index);
        const bool crossed = PaintCell(painter, readable, index);
        PaintGridLines(painter, readable, !crossed);
    }

private:
    // The cell's look; true when its text runs on across its right edge.
    bool PaintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
    {
        const int col = index.column() + 1;
        const int row = index.row() + 1;
        const QImage picture = grid_->CellPicture(col, row);
        if (!picture.isNull()) {
            QStyledItemDelegate::paint(painter, option, index);
            const QRect r = option.rect.adjusted(1, 1, -2, -2);
            const QSize size = picture.size().scaled(r.size(), Qt::KeepAspectRatio);
            const QRect target(r.left() + (r.width() - size.width()) / 2, r.top() + (r.height() - size.height()) / 2,
                               size.width(), size.height());
            painter->drawImage(target, picture);
            return false;
        }
        const bool hasData = grid_->CellHasData(col, row);
        if (hasData && ShowsNumber(index)) {
            PaintNumber(painter, option, index);
            return false;
        }
        if (!grid_->AllowCellOverflow()) {
            QStyledItemDelegate::paint(painter, option, index);
            return false;
        }
        // Background and selection without the text, then the text unclipped
        // to the right but drawn only inside this cell.
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

        int sourceCol = col;
        QString sourceText = text;
        QFont font = opt.font;
        if (!hasData) {
            sourceCol = 0;
            for (int c = col - 1; c >= 1 && c >= col - kOverflowReach; --c) {
                if (grid_->CellHasData(c, row)) {
                    if (!grid_->CellIsNumber(c, row) && grid_->CellPicture(c, row).isNull()) {
                        sourceCol = c;
                        sourceText = grid_->CellText(c, row);
                        font = grid_->CellFont(c, row);
                    }
                    break;
                }
            }
            if (sourceCol == 0)
                return false;
        }
        if (sourceText.isEmpty())
            return false;
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const int x = grid_->columnViewportPosition(sourceCol - 1) + margin;
        const QFontMetrics fm(font);
        const int width = fm.horizontalAdvance(sourceText) + 2;
        if (x + width <= option.rect.left())
            return false;
        painter->save();
        painter->setClipRect(option.rect);
        painter->setFont(font);
        const bool selected = hasData && (option.state & QStyle::State_Selected);
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(QRect(x, option.rect.top(), width, option.rect.height()),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, sourceText);
        painter->restore();
        // The text goes on into the next column where that is empty.
        return x + width > option.rect.right() && RunOnEnd(*grid_, col, row, col + 1) > col;
    }

    bool ShowsNumber(const QModelIndex& index) const
    {
        return grid_->CellShowsNumber(index.column() + 1, index.row() + 1);
    }

    // A number as it is, or "###" across the cell when it is wider than the
    // cell: a number is never shown cut (10000.491 as "10000...." would read
    // as 10000). The whole number shows on hover. What ShownNumber says fits
    // is drawn whole: the style does not elide it.
    void PaintNumber(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        opt.text = ShownNumber(opt.text, QFontMetricsF(opt.font), TextRoom(opt));
        opt.textElideMode = Qt::ElideNone;
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    }

    // The width the cell's text has: the text's place less the margin the
    // style keeps on either side of it.
    static int TextRoom(const QStyleOptionViewItem& opt)
    {
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        return style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget).width() - 2 * margin;
    }

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override
    {
        if (event->type() == QEvent::ToolTip && index.isValid() && ShowsNumber(index)) {
            QStyleOptionViewItem opt = option;
            initStyleOption(&opt, index);
            if (ShownNumber(opt.text, QFontMetricsF(opt.font), TextRoom(opt)) != opt.text) {
                QToolTip::showText(event->globalPos(), opt.text, view);
                return true;
            }
        }
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }

    // The grid's lines along the cell's right and bottom edges, in the
    // style's colour, as the table view draws them.
    void PaintGridLines(QPainter* painter, const QStyleOptionViewItem& option, bool rightEdge) const
    {
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        const QColor colour =
            QColor::fromRgba(static_cast<QRgb>(style->styleHint(QStyle::SH_Table_GridLineColor, &option, widget)));
        const QRect r = option.rect;
        painter->save();
        painter->setPen(QPen(colour, 0, grid_->gridStyle()));
        if (rightEdge)
            painter->drawLine(r.right(), r.top(), r.right(), r.bottom());
        painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        painter->restore();
    }

    VaSpread* grid_;
};

// A grid's header, which measures the text of a section once for every grid
// of the program: a table measures its headers' first and last hundred
// sections (each a shaping of the text) whenever a grid is made or its
// headers change, and the size of "123" in one font, style and resolution
// never changes. A section whose model gives it a size, font or picture of
// its own, or a header under a style sheet, is measured as ever.
class GridHeader : public QHeaderView {
public:
    explicit GridHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent)
    {
        // As the table view makes its own headers.
        setSectionsClickable(true);
        setHighlightSections(true);
    }

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        const QAbstractItemModel* m = model();
        const Qt::Orientation o = orientation();
        // A style sheet can size a header by rules of its own: measured as ever.
        if (!m || style()->inherits("QStyleSheetStyle") || m->headerData(logicalIndex, o, Qt::SizeHintRole).isValid()
            || m->headerData(logicalIndex, o, Qt::FontRole).isValid()
            || m->headerData(logicalIndex, o, Qt::DecorationRole).isValid())
            return QHeaderView::sectionSizeFromContents(logicalIndex);
        ensurePolished();
        const QString key = MeasureKey() + m->headerData(logicalIndex, o, Qt::DisplayRole).toString();
        static QHash<QString, QSize> measured;
        const auto it = measured.constFind(key);
        if (it != measured.cend())
            return *it;
        const QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
        if (measured.size() >= 100000)
            measured.clear();
        measured.insert(key, size);
        return size;
    }

private:
    // What the size of a section's text depends on besides the text: font,
    // style, resolution and the sort indicator. A font's key is long to
    // make, and a header measures up to two hundred sections at a time: the
    // key is made again only when one of them has changed.
    const QString& MeasureKey() const
    {
        const QFont f = font();
        const QStyle* s = style();
        const int dpiX = logicalDpiX();
        const int dpiY = logicalDpiY();
        const bool sorted = isSortIndicatorShown();
        if (measureKey_.isEmpty() || !(f == keyFont_) || f.resolveMask() != keyFont_.resolveMask() || s != keyStyle_
            || dpiX != keyDpiX_ || dpiY != keyDpiY_ || sorted != keySorted_) {
            keyFont_ = f;
            keyStyle_ = s;
            keyDpiX_ = dpiX;
            keyDpiY_ = dpiY;
            keySorted_ = sorted;
            measureKey_ = QStringLiteral("%1|%2|%3|%4|%5|")
                              .arg(f.key())
                              .arg(quintptr(s))
                              .arg(dpiX)
                              .arg(dpiY)
                              .arg(sorted ? 1 : 0);
        }
        return measureKey_;
    }

    mutable QString measureKey_;
    mutable QFont keyFont_;
    mutable const QStyle* keyStyle_ = nullptr;
    mutable int keyDpiX_ = 0;
    mutable int keyDpiY_ = 0;
    mutable bool keySorted_ = false;
};

} // namespace

struct VaSpread::Impl {
    GridStore store{kMaxCols, kMaxRows};
    GridModel* model = nullptr;
    int col = 1;
    int row = 1;
    bool blockMode = false;
    int rowEnd = 0;
    int colEnd = 0;
    bool allowOverflow = false;
    GridFigures figures = GridFigures::Results; // a data grid's: Spreadsheet
    bool sizing = false; // the program is setting section sizes
    GridPrintSettings print;
    std::vector<GridSideBlock> sideBlocks;

    // The cells a setter acts on: the cursor cell, or the block.
    struct Target {
        int c1, c2, r1, r2; // -1 in c1 / r1: all
    };
    Target Block() const
    {
        Target t{col, col, row, row};
        if (blockMode) {
            if (col != -1 && colEnd > 0) {
                t.c1 = std::min(col, colEnd);
                t.c2 = std::max(col, colEnd);
            }
            if (row != -1 && rowEnd > 0) {
                t.r1 = std::min(row, rowEnd);
                t.r2 = std::max(row, rowEnd);
            }
        }
        if (t.c1 == -1)
            t.c2 = -1;
        if (t.r1 == -1)
            t.r2 = -1;
        return t;
    }
    // The block as concrete, clipped bounds; false when it is empty.
    bool Bounds(const Target& t, int& c1, int& c2, int& r1, int& r2) const
    {
        c1 = t.c1 == -1 ? 1 : std::max(t.c1, 1);
        c2 = t.c1 == -1 ? store.MaxCols() : std::min(t.c2, store.MaxCols());
        r1 = t.r1 == -1 ? 1 : std::max(t.r1, 1);
        r2 = t.r1 == -1 ? store.MaxRows() : std::min(t.r2, store.MaxRows());
        return t.c1 >= -1 && t.r1 >= -1 && c1 <= c2 && r1 <= r2;
    }
    // Sets one attribute on the block.
    void Apply(const GridStyle& s, uint8_t mask)
    {
        const Target t = Block();
        int c1, c2, r1, r2;
        if (!Bounds(t, c1, c2, r1, r2))
            return;
        store.ApplyStyle(t.c1 == -1 ? -1 : c1, c2, t.r1 == -1 ? -1 : r1, r2, s, mask);
        model->CellsChanged(c1, r1, c2, r2);
    }
    // The cell the getters read.
    int ReadCol() const { return col == -1 ? 1 : col; }
    int ReadRow() const { return row == -1 ? 1 : row; }
};

VaSpread::VaSpread(QWidget* parent) : QTableView(parent), d(std::make_unique<Impl>())
{
    d->model = new GridModel(&d->store, this);
    d->model->SetBaseFont(font());
    setHorizontalHeader(new GridHeader(Qt::Horizontal, this));
    setVerticalHeader(new GridHeader(Qt::Vertical, this));
    // The sections' sizes before the sections: set after them, each of the
    // ten thousand rows would be resized, and announced, one by one.
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setDefaultSectionSize(ColWidthPixels(0));
    verticalHeader()->setDefaultSectionSize(RowHeightPixels(0));
    setModel(d->model);
    setItemDelegate(new GridDelegate(this));
    // The cells draw the grid's lines themselves, so that a label running
    // on hides the lines it crosses.
    setShowGrid(false);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    connect(d->model, &GridModel::userEdited, this, [this] { emit cellsChanged(); });
    // A size the user drags becomes the column's or row's own.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int index, int, int size) {
        if (d->sizing)
            return;
        const double chars = std::max(0.0, (size - 6) / QFontMetricsF(font()).horizontalAdvance(QLatin1Char('0')));
        d->store.SetColWidth(index + 1, std::round(chars * 100) / 100);
    });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int index, int, int size) {
        if (d->sizing)
            return;
        const double points = size * 72.0 / logicalDpiY();
        d->store.SetRowHeight(index + 1, std::round(points * 100) / 100);
    });
}

VaSpread::~VaSpread() = default;

// ---- Capacity -------------------------------------------------------------

int VaSpread::MaxCols() const { return d->store.MaxCols(); }
int VaSpread::MaxRows() const { return d->store.MaxRows(); }

void VaSpread::SetMaxCols(int n)
{
    if (n < 1 || n == MaxCols())
        return;
    d->model->BeginCapacityChange();
    d->store.Resize(n, MaxRows());
    d->model->EndCapacityChange();
}

void VaSpread::SetMaxRows(int n)
{
    if (n < 1 || n == MaxRows())
        return;
    d->model->BeginCapacityChange();
    d->store.Resize(MaxCols(), n);
    d->model->EndCapacityChange();
}

// ---- Cursor and block mode ------------------------------------------------

int VaSpread::Col() const { return d->col; }
void VaSpread::SetCol(int col) { d->col = col; }
int VaSpread::Row() const { return d->row; }
void VaSpread::SetRow(int row) { d->row = row; }
bool VaSpread::GridBlockMode() const { return d->blockMode; }
void VaSpread::SetGridBlockMode(bool on) { d->blockMode = on; }
int VaSpread::GridRowEnd() const { return d->rowEnd; }
void VaSpread::SetGridRowEnd(int row) { d->rowEnd = row; }
int VaSpread::GridColEnd() const { return d->colEnd; }
void VaSpread::SetGridColEnd(int col) { d->colEnd = col; }

// ---- Active cell ----------------------------------------------------------

QString VaSpread::Text() const { return CellText(d->ReadCol(), d->ReadRow()); }
QVariant VaSpread::Value() const { return CellValue(d->ReadCol(), d->ReadRow()); }

void VaSpread::SetText(const QString& text)
{
    int c1, c2, r1, r2;
    if (!d->Bounds(d->Block(), c1, c2, r1, r2))
        return;
    for (int r = r1; r <= r2; ++r) {
        for (int c = c1; c <= c2; ++c) {
            const int type = d->store.Effective(c, r).type;
            d->store.Modify(c, r, [&](GridCell& cell) { GridAssignText(cell, type, text); });
        }
    }
    d->model->CellsChanged(c1, r1, c2, r2);
}

void VaSpread::SetValue(const QVariant& value)
{
    GridCheckValue(value);
    int c1, c2, r1, r2;
    if (!d->Bounds(d->Block(), c1, c2, r1, r2))
        return;
    for (int r = r1; r <= r2; ++r) {
        for (int c = c1; c <= c2; ++c)
            d->store.Modify(c, r, [&](GridCell& cell) { GridAssignValue(cell, value); });
    }
    d->model->CellsChanged(c1, r1, c2, r2);
}

int VaSpread::CellType() const { return CellTypeAt(d->ReadCol(), d->ReadRow()); }
int VaSpread::TypeNumberDecPlaces() const { return CellDecPlaces(d->ReadCol(), d->ReadRow()); }
bool VaSpread::FontBold() const { return CellFontBold(d->ReadCol(), d->ReadRow()); }
bool VaSpread::FontItalic() const { return CellFontItalic(d->ReadCol(), d->ReadRow()); }
QColor VaSpread::BackColor() const { return CellBackColor(d->ReadCol(), d->ReadRow()); }
QImage VaSpread::TypePictPicture() const { return CellPicture(d->ReadCol(), d->ReadRow()); }

void VaSpread::SetCellType(int type)
{
    GridStyle s;
    s.type = static_cast<int16_t>(std::clamp(type, -32768, 32767));
    d->Apply(s, GridStyle::kType);
}

void VaSpread::SetTypeNumberDecPlaces(int decimals)
{
    GridStyle s;
    s.decimals = static_cast<int8_t>(std::clamp(decimals, 0, kGridMaxDecimals));
    d->Apply(s, GridStyle::kDecimals);
}

bool VaSpread::TypeNumberScientific() const { return CellNumberScientific(d->ReadCol(), d->ReadRow()); }

void VaSpread::SetTypeNumberScientific(bool scientific)
{
    GridStyle s;
    s.scientific = scientific;
    d->Apply(s, GridStyle::kScientific);
}

void VaSpread::SetFontBold(bool bold)
{
    GridStyle s;
    s.bold = bold;
    d->Apply(s, GridStyle::kBold);
}

void VaSpread::SetFontItalic(bool italic)
{
    GridStyle s;
    s.italic = italic;
    d->Apply(s, GridStyle::kItalic);
}

void VaSpread::SetBackColor(const QColor& color)
{
    GridStyle s;
    s.back = color.isValid() && color.alpha() > 0 ? color.rgba() : kGridNoColor;
    d->Apply(s, GridStyle::kBack);
}

void VaSpread::SetTypePictPicture(const QImage& picture)
{
    int c1, c2, r1, r2;
    if (!d->Bounds(d->Block(), c1, c2, r1, r2))
        return;
    for (int r = r1; r <= r2; ++r) {
        for (int c = c1; c <= c2; ++c)
            d->store.SetPicture(c, r, picture);
    }
    d->model->CellsChanged(c1, r1, c2, r2);
}

// ---- Whole grid -----------------------------------------------------------

bool VaSpread::AllowCellOverflow() const { return d->allowOverflow; }

bool VaSpread::DataGrid() const { return d->figures == GridFigures::Spreadsheet; }

void VaSpread::SetDataGrid(bool data)
{
    d->figures = data ? GridFigures::Spreadsheet : GridFigures::Results;
    d->model->SetFigures(d->figures);
    viewport()->update();
}

void VaSpread::SetAllowCellOverflow(bool allow)
{
    if (allow == d->allowOverflow)
        return;
    d->allowOverflow = allow;
    viewport()->update();
}

int VaSpread::DataColCnt() const { return d->store.LastCol(); }
int VaSpread::DataRowCnt() const { return d->store.LastRow(); }

void VaSpread::ClearRange(int col1, int row1, int col2, int row2, bool dataOnly)
{
    if ((col1 != -1 && col2 < col1) || (row1 != -1 && row2 < row1))
        return;
    d->store.Clear(col1, row1, col2, row2, dataOnly);
    auto& sides = d->sideBlocks;
    sides.erase(std::remove_if(sides.begin(), sides.end(),
                               [&](const GridSideBlock& b) {
                                   return (col1 == -1 || (col1 <= b.col1 && b.col2 <= col2))
                                          && (row1 == -1 || (row1 <= b.row1 && b.row2 <= row2));
                               }),
                sides.end());
    d->model->CellsChanged(col1 == -1 ? 1 : col1, row1 == -1 ? 1 : row1, col1 == -1 ? MaxCols() : col2,
                           row1 == -1 ? MaxRows() : row2);
}

namespace {
// Brings the header sections of the listed columns and rows to their sizes
// in the grid (after the sizes have changed behind the headers' back).
void ResizeSections(VaSpread& grid, bool& sizing, const std::map<int, double>& widths,
                    const std::map<int, double>& heights)
{
    sizing = true;
    for (const auto& e : widths)
        grid.horizontalHeader()->resizeSection(e.first - 1, grid.ColWidthPixels(e.first));
    for (const auto& e : heights)
        grid.verticalHeader()->resizeSection(e.first - 1, grid.RowHeightPixels(e.first));
    sizing = false;
}

// Sets the width of a column or the height of a row (-1: all of them).
void SetSizes(VaSpread& grid, GridStore& store, bool& sizing, bool columns, int index, double size)
{
    const int max = columns ? store.MaxCols() : store.MaxRows();
    const int first = index == -1 ? 1 : index;
    const int last = index == -1 ? max : index;
    if (!std::isfinite(size) || size < 0 || first < 1 || last > max)
        return;
    std::map<int, double> changed;
    for (int i = first; i <= last; ++i) {
        if (columns)
            store.SetColWidth(i, size);
        else
            store.SetRowHeight(i, size);
        changed[i] = size;
    }
    ResizeSections(grid, sizing, columns ? changed : std::map<int, double>{}, columns ? std::map<int, double>{} : changed);
}
} // namespace

void VaSpread::ClearAll()
{
    const auto widths = d->store.ColWidths();
    const auto heights = d->store.RowHeights();
    d->store.ClearAll();
    d->sideBlocks.clear();
    ResizeSections(*this, d->sizing, widths, heights);
    d->model->AllChanged();
}

void VaSpread::AddSideBlock(const GridSideBlock& block) { d->sideBlocks.push_back(block); }

const std::vector<GridSideBlock>& VaSpread::SideBlocks() const { return d->sideBlocks; }

double VaSpread::ColWidth(int col) const
{
    const double w = d->store.ColWidth(col);
    return w < 0 ? kDefaultColWidth : w;
}

void VaSpread::SetColWidth(int col, double width)
{
    SetSizes(*this, d->store, d->sizing, true, col, width);
}

double VaSpread::RowHeight(int row) const
{
    const double h = d->store.RowHeight(row);
    return h < 0 ? kDefaultRowHeight : h;
}

void VaSpread::SetRowHeight(int row, double height)
{
    SetSizes(*this, d->store, d->sizing, false, row, height);
}

int VaSpread::ColWidthPixels(int col) const
{
    const double chars = col >= 1 ? ColWidth(col) : kDefaultColWidth;
    if (chars <= 0)
        return 0;
    const double px = chars * QFontMetricsF(font()).horizontalAdvance(QLatin1Char('0')) + 6;
    return static_cast<int>(std::min(px, 32000.0) + 0.5);
}

int VaSpread::RowHeightPixels(int row) const
{
    const double points = row >= 1 ? RowHeight(row) : kDefaultRowHeight;
    const double px = points * logicalDpiY() / 72.0;
    return static_cast<int>(std::min(px, 32000.0) + 0.5);
}

int VaSpread::RowHeaderOffset() const { return d->model->RowHeaderOffset(); }
void VaSpread::SetRowHeaderOffset(int offset) { d->model->SetRowHeaderOffset(offset); }
QString VaSpread::RowHeaderText(int row) const { return QString::number(row + RowHeaderOffset()); }
QString VaSpread::ColHeaderText(int col) const { return QString::number(col); }

// ---- Direct cell access ---------------------------------------------------

QString VaSpread::CellText(int col, int row) const
{
    const std::optional<GridCell> cell = d->store.Find(col, row);
    return GridDisplayText(cell ? &*cell : nullptr, d->store.EffectiveWith(col, row, cell ? cell->style : GridStyle()),
                           d->figures);
}

void VaSpread::SetCellText(int col, int row, const QString& text)
{
    if (!d->store.InRange(col, row))
        return;
    const int type = d->store.Effective(col, row).type;
    d->store.Modify(col, row, [&](GridCell& cell) { GridAssignText(cell, type, text); });
    d->model->CellsChanged(col, row, col, row);
}

QVariant VaSpread::CellValue(int col, int row) const
{
    const std::optional<GridCell> cell = d->store.Find(col, row);
    return GridCellValue(cell ? &*cell : nullptr, d->store.EffectiveWith(col, row, cell ? cell->style : GridStyle()));
}

void VaSpread::SetCellValue(int col, int row, const QVariant& value)
{
    GridCheckValue(value);
    if (!d->store.InRange(col, row))
        return;
    d->store.Modify(col, row, [&](GridCell& cell) { GridAssignValue(cell, value); });
    d->model->CellsChanged(col, row, col, row);
}

void VaSpread::MoveColumnCells(int col, int firstRow, const std::vector<int>& fromRows)
{
    if (fromRows.empty())
        return;
    d->store.MoveColumnCells(col, firstRow, fromRows);
    d->model->CellsChanged(col, firstRow, col, firstRow + static_cast<int>(fromRows.size()) - 1);
}

void VaSpread::SetCellNumber(int col, int row, double number, int decimals, bool scientific)
{
    if (!d->store.InRange(col, row))
        return;
    d->store.WriteNumber(col, row, number, std::clamp(decimals, 0, kGridMaxDecimals), scientific);
    d->model->CellsChanged(col, row, col, row);
}

namespace {
// Writes cells of `store` while `write(col, row)` writes one (false after
// the last) and tells `model` once of the block they span, also when a
// write throws.
template <class Write>
void WriteCellsAndAnnounce(GridModel& model, const GridStore& store, Write&& write)
{
    int c1 = store.MaxCols() + 1, r1 = store.MaxRows() + 1, c2 = 0, r2 = 0;
    const auto announce = [&] {
        if (c2 > 0)
            model.CellsChanged(c1, r1, c2, r2);
    };
    int col = 0, row = 0;
    try {
        while (write(col, row)) {
            if (!store.InRange(col, row))
                continue;
            c1 = std::min(c1, col);
            r1 = std::min(r1, row);
            c2 = std::max(c2, col);
            r2 = std::max(r2, row);
        }
    } catch (...) {
        announce();
        throw;
    }
    announce();
}
} // namespace

void VaSpread::SetCellValues(const std::function<bool(int& col, int& row, QVariant& value)>& next)
{
    QVariant value;
    WriteCellsAndAnnounce(*d->model, d->store, [&](int& col, int& row) {
        if (!next(col, row, value))
            return false;
        GridCheckValue(value);
        d->store.Modify(col, row, [&](GridCell& cell) { GridAssignValue(cell, value); });
        return true;
    });
}

void VaSpread::SetCellNumbersAndTexts(
    const std::function<bool(int& col, int& row, double& number, const QString*& text)>& next, size_t texts)
{
    d->store.ReserveTexts(texts);
    double number = 0;
    const QString* text = nullptr;
    WriteCellsAndAnnounce(*d->model, d->store, [&](int& col, int& row) {
        text = nullptr;
        if (!next(col, row, number, text))
            return false;
        if (text)
            d->store.WriteText(col, row, *text);
        else
            d->store.WriteNumber(col, row, number);
        return true;
    });
}

int VaSpread::CellTypeAt(int col, int row) const { return d->store.Effective(col, row).type; }
int VaSpread::CellDecPlaces(int col, int row) const { return d->store.Effective(col, row).decimals; }
bool VaSpread::CellFontBold(int col, int row) const { return d->store.Effective(col, row).bold; }
bool VaSpread::CellFontItalic(int col, int row) const { return d->store.Effective(col, row).italic; }
bool VaSpread::CellNumberScientific(int col, int row) const
{
    return d->store.Effective(col, row).scientific;
}

QColor VaSpread::CellBackColor(int col, int row) const
{
    const QRgb c = d->store.Effective(col, row).back;
    return c == kGridNoColor ? QColor() : QColor::fromRgba(c);
}

QImage VaSpread::CellPicture(int col, int row) const
{
    const std::optional<GridCell> cell = d->store.Find(col, row);
    return cell && cell->picture ? d->store.Picture(col, row) : QImage();
}

bool VaSpread::CellHasData(int col, int row) const
{
    const std::optional<GridCell> cell = d->store.Find(col, row);
    return cell && cell->HasData();
}

bool VaSpread::CellIsNumber(int col, int row) const
{
    const std::optional<GridCell> cell = d->store.Find(col, row);
    return GridShowsNumber(cell ? &*cell : nullptr, d->store.EffectiveWith(col, row, cell ? cell->style : GridStyle()));
}

bool VaSpread::CellShowsNumber(int col, int row) const
{
    if (CellIsNumber(col, row))
        return true;
    return !AllowCellOverflow() && CellPicture(col, row).isNull() && ReadCellNumber(CellText(col, row).toStdString()).IsNumber();
}

QFont VaSpread::CellFont(int col, int row) const
{
    const GridStyle s = d->store.Effective(col, row);
    QFont f = font();
    f.setBold(s.bold);
    f.setItalic(s.italic);
    return f;
}

// ---- Active cell and selection --------------------------------------------

int VaSpread::ActiveCol() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() + 1 : 1;
}

int VaSpread::ActiveRow() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + 1 : 1;
}

void VaSpread::SetActiveCell(int col, int row)
{
    if (!d->store.InRange(col, row))
        return;
    selectionModel()->setCurrentIndex(d->model->index(row - 1, col - 1), QItemSelectionModel::NoUpdate);
}

void VaSpread::SetSelection(int col1, int row1, int col2, int row2)
{
    col1 = std::clamp(col1, 1, MaxCols());
    col2 = std::clamp(col2, 1, MaxCols());
    row1 = std::clamp(row1, 1, MaxRows());
    row2 = std::clamp(row2, 1, MaxRows());
    const QModelIndex tl = d->model->index(std::min(row1, row2) - 1, std::min(col1, col2) - 1);
    const QModelIndex br = d->model->index(std::max(row1, row2) - 1, std::max(col1, col2) - 1);
    selectionModel()->setCurrentIndex(tl, QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(tl, br), QItemSelectionModel::ClearAndSelect);
}

bool VaSpread::SelectionRange(int& col1, int& row1, int& col2, int& row2) const
{
    const QItemSelection sel = selectionModel()->selection();
    if (sel.isEmpty())
        return false;
    col1 = row1 = INT32_MAX;
    col2 = row2 = 0;
    for (const QItemSelectionRange& r : sel) {
        col1 = std::min(col1, r.left() + 1);
        row1 = std::min(row1, r.top() + 1);
        col2 = std::max(col2, r.right() + 1);
        row2 = std::max(row2, r.bottom() + 1);
    }
    return col2 >= col1 && row2 >= row1;
}

void VaSpread::ResetView()
{
    clearSelection();
    selectionModel()->setCurrentIndex(d->model->index(0, 0), QItemSelectionModel::NoUpdate);
    scrollToTop();
    horizontalScrollBar()->setValue(0);
}

// ---- Clipboard ------------------------------------------------------------

QString VaSpread::CopyText(int col1, int row1, int col2, int row2) const
{
    std::vector<QStringList> rows;
    col1 = std::max(col1, 1);
    row1 = std::max(row1, 1);
    col2 = std::min(col2, MaxCols());
    row2 = std::min(row2, MaxRows());
    if (col1 > col2 || row1 > row2)
        return QString();
    rows.reserve(static_cast<size_t>(row2 - row1 + 1));
    const bool held = DataGrid();
    for (int r = row1; r <= row2; ++r) {
        QStringList cells;
        cells.reserve(col2 - col1 + 1);
        for (int c = col1; c <= col2; ++c) {
            const std::optional<GridCell> cell = held ? d->store.Find(c, r) : std::nullopt;
            const GridStyle style = cell ? d->store.EffectiveWith(c, r, cell->style) : GridStyle();
            cells << (cell && GridShowsNumber(&*cell, style) ? GridHeldNumberText(*cell, style) : CellText(c, r));
        }
        rows.push_back(std::move(cells));
    }
    return GridTsvFormat(rows);
}

namespace {
// The selection cut down to the used area (a whole selected column does not
// put 10000 lines on the clipboard); at least its first cell.
void TrimToUsed(const VaSpread& g, int c1, int r1, int& c2, int& r2)
{
    c2 = std::max(c1, std::min(c2, g.DataColCnt()));
    r2 = std::max(r1, std::min(r2, g.DataRowCnt()));
}

// A paste refused: its reason in `error`, or in a message box where no
// `error` is given (none for the empty reason of a cancel).
bool PasteRefused(const QString& why, QString* error)
{
    if (error)
        *error = why;
    else if (!why.isEmpty())
        MsgBox(why, vbExclamation);
    return false;
}

// Puts the block on the clipboard: its text for other programs, its cells
// for a paste in the program.
void PutOnClipboard(const VaSpread& g, int c1, int r1, int c2, int r2)
{
    auto* mime = new QMimeData;
    mime->setText(g.CopyText(c1, r1, c2, r2));
    mime->setData(kGridCellsMimeType, GridCellsBlockData(g.Store(), c1, r1, c2, r2));
    QApplication::clipboard()->setMimeData(mime);
}
} // namespace

bool VaSpread::GridCopy()
{
    int c1, r1, c2, r2;
    if (!SelectionRange(c1, r1, c2, r2))
        return false;
    TrimToUsed(*this, c1, r1, c2, r2);
    PutOnClipboard(*this, c1, r1, c2, r2);
    return true;
}

bool VaSpread::GridCut()
{
    int c1, r1, c2, r2;
    if (!SelectionRange(c1, r1, c2, r2))
        return false;
    int tc2 = c2, tr2 = r2;
    TrimToUsed(*this, c1, r1, tc2, tr2);
    PutOnClipboard(*this, c1, r1, tc2, tr2);
    ClearRange(c1, r1, c2, r2, true);
    emit cellsChanged();
    return true;
}

bool VaSpread::GridPaste(QString* error)
{
    // The cells a Cut or Copy of the program put there, duplicated.
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    GridCellsBlock cells;
    if (mime && mime->hasFormat(kGridCellsMimeType) && ReadGridCellsBlock(mime->data(kGridCellsMimeType), cells)) {
        const int col = ActiveCol(), row = ActiveRow();
        const QString why = d->store.InRange(col, row) ? BlockFitError(col, row, cells.Rows(), cells.cols)
                                                       : QStringLiteral("Cannot paste outside the grid.");
        if (!why.isEmpty())
            return PasteRefused(why, error);
        WriteGridCellsBlock(d->store, col, row, cells);
        d->model->CellsChanged(col, row, col + cells.cols - 1, row + cells.Rows() - 1);
        emit cellsChanged();
        return true;
    }
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty())
        return PasteRefused(QStringLiteral("The clipboard holds no text to paste."), error);
    return PasteAt(ActiveCol(), ActiveRow(), text, error);
}

bool VaSpread::PasteAt(int col, int row, const QString& tsv, QString* error)
{
    QString why, note;
    if (PasteText(col, row, tsv, &why, &note)) {
        emit cellsChanged();
        // The paste stands; the note says what the user may not expect.
        if (!note.isEmpty())
            MsgBox(note, vbOKOnly + vbInformation);
        return true;
    }
    return PasteRefused(why, error);
}

namespace {
// "column 3", "columns 1 and 2", "columns 1, 2 and 4": the block's columns
// (0-based) pasted from `col` on.
QString PastedColumnsText(const std::vector<int>& columns, int col)
{
    QStringList numbers;
    for (const int j : columns)
        numbers << QString::number(col + j);
    if (numbers.size() == 1)
        return QStringLiteral("column ") + numbers.front();
    const QString last = numbers.takeLast();
    return QStringLiteral("columns %1 and %2").arg(numbers.join(QStringLiteral(", ")), last);
}

// What a paste at `col` of text whose lines are `lines` says in a note: each
// line went whole into one cell, or numbers written with commas went in as
// texts (and how to have them as numbers), or numbers grouped by points
// beside decimal commas went in as the thousands they are; empty for a
// paste with nothing to say.
QString PastedLinesNote(const GridTsvLines& lines, int col)
{
    const auto quoted = [](const QString& text) { return QString::fromStdString(QuotedText(text.toStdString())); };
    switch (lines.kind) {
    case GridTsvLines::Semicolons:
    case GridTsvLines::Commas:
        return QStringLiteral("Each pasted line went whole into one cell of column %1: its values are separated by "
                              "%2, and a paste takes columns separated by tabs, as spreadsheet programs copy them.")
            .arg(col)
            .arg(lines.kind == GridTsvLines::Semicolons ? QStringLiteral("semicolons") : QStringLiteral("commas"));
    case GridTsvLines::Plain:
        break;
    }
    QStringList notes;
    // A note on the columns `which`, `readings` in its places from %3 on.
    // The example and the readings are numbers as written (digits, points,
    // commas, a sign or a comparison): no "%" in them that a later arg()
    // would take for a place.
    const auto note = [&](const GridTsvColumns& which, const QString& text, const QStringList& readings = {}) {
        if (which.empty())
            return;
        QString line = text.arg(PastedColumnsText(which.columns, col), quoted(which.example));
        for (const QString& reading : readings)
            line = line.arg(reading);
        notes << line;
    };
    note(lines.decimalCommas, QStringLiteral("The pasted values of %1 written with a decimal comma (\"%2\") went in as "
                                             "texts, as the analyses read numbers with a decimal point."));
    note(lines.groupedThousands,
         QStringLiteral("The pasted values of %1 written with commas between groups of three digits (\"%2\") went in "
                        "as texts, as the analyses read numbers without such commas."));
    const QString either = lines.eitherCommas.example;
    note(lines.eitherCommas,
         QStringLiteral("The pasted values of %1 written with a comma before three digits (\"%2\") went in as texts: "
                        "they may be numbers with a decimal comma (%3) or with a comma between thousands (%4), which "
                        "the values do not tell."),
         {QString(either).replace(QLatin1Char(','), QLatin1Char('.')), QString(either).remove(QLatin1Char(','))});
    note(lines.thousandsPoints,
         QStringLiteral("The pasted values of %1 written with points between groups of three digits (\"%2\"), as a "
                        "program that writes decimal commas groups thousands, went in as the whole numbers they "
                        "stand for (%3)."),
         {PointsUngrouped(lines.thousandsPoints.example)});
    const QString points = lines.eitherPoints.example;
    note(lines.eitherPoints,
         QStringLiteral("The pasted values of %1 written with a point before three digits (\"%2\") went in as "
                        "numbers with a decimal point (%3); like the commas beside them, they may be whole numbers "
                        "with a point between thousands (%4)."),
         {QString::fromStdString(ShortestText(ReadCellNumber(points.toStdString()).value)), PointsUngrouped(points)});
    if (!lines.decimalCommas.empty() || !lines.groupedThousands.empty() || !lines.eitherCommas.empty())
        notes << QStringLiteral("To have them as numbers, paste them written with a decimal point and no thousands "
                                "separators, or import the workbook they came from with File > Import File > Excel "
                                "file.");
    return notes.join(QLatin1Char(' '));
}
} // namespace

QString VaSpread::BlockFitError(int col, int row, qsizetype rows, int width) const
{
    const long long lastRow = static_cast<long long>(row) + static_cast<long long>(rows) - 1;
    const long long lastCol = static_cast<long long>(col) + width - 1;
    if (lastRow <= MaxRows() && lastCol <= MaxCols())
        return QString();
    return QStringLiteral("The copied block of %1 rows and %2 columns does not fit at row %3, column %4: "
                          "the grid ends at row %5 and column %6. Nothing was pasted.")
        .arg(rows)
        .arg(width)
        .arg(RowHeaderText(row))
        .arg(col)
        .arg(RowHeaderText(MaxRows()))
        .arg(MaxCols());
}

bool VaSpread::PasteText(int col, int row, const QString& tsv, QString* error, QString* note)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (!d->store.InRange(col, row))
        return fail(QStringLiteral("Cannot paste outside the grid."));
    // The text is read, and its cells checked, on a thread of their own
    // while a progress dialog may show; the worksheet changes only when all
    // of it has been read.
    GridTsvBlock block;
    const auto& rows = block.rows;
    int width = 0;
    qsizetype tooLongRow = -1, tooLongCol = -1;
    ProgressScope progress(AppTitle(), QStringLiteral("Pasting..."));
    progress.Run([&] {
        block = GridTsvRead(tsv, &progress);
        if (!progress.Report(1, 1))
            return;
        for (size_t i = 0; i < rows.size() && tooLongRow < 0; ++i) {
            width = std::max(width, static_cast<int>(rows[i].size()));
            for (size_t j = 0; j < rows[i].size(); ++j) {
                if (rows[i][j].size() > kGridMaxTextLength) {
                    tooLongRow = qsizetype(i);
                    tooLongCol = qsizetype(j);
                    break;
                }
            }
        }
    });
    if (progress.Cancelled())
        return fail(QString());
    if (rows.empty())
        return fail(QStringLiteral("There is nothing to paste."));
    if (tooLongRow >= 0)
        return fail(QStringLiteral("The text for column %1, row %2 is longer than the %3 characters a cell can "
                                   "hold. Nothing was pasted.")
                        .arg(col + tooLongCol)
                        .arg(RowHeaderText(row + static_cast<int>(tooLongRow)))
                        .arg(kGridMaxTextLength));
    if (const QString why = BlockFitError(col, row, static_cast<qsizetype>(rows.size()), width); !why.isEmpty())
        return fail(why);
    const long long lastRow = static_cast<long long>(row) + static_cast<long long>(rows.size()) - 1;
    const long long lastCol = static_cast<long long>(col) + width - 1;
    // Numbers grouped by points beside decimal commas go in as the
    // thousands they are, never as decimals.
    const GridTsvLines lines = GridTsvLinesKind(block);
    GridTsvUngroupPoints(block, lines.thousandsPoints.columns);
    for (size_t i = 0; i < rows.size(); ++i)
        d->store.PasteRow(col, row + static_cast<int>(i), rows[i]);
    d->model->CellsChanged(col, row, static_cast<int>(lastCol), static_cast<int>(lastRow));
    if (note)
        *note = PastedLinesNote(lines, col);
    return true;
}

// ---- Files ----------------------------------------------------------------

bool VaSpread::GridSaveFile(const QString& path, const QVariantMap& extra, QString* error,
                            ProgressScope* progress, SaveCheck* check) const
{
    if (!progress)
        return GridWriteFile(d->store, path, extra, error, nullptr, check);
    bool ok = false;
    progress->Run([&] { ok = GridWriteFile(d->store, path, extra, error, progress, check); });
    return ok && !progress->Cancelled();
}

bool VaSpread::GridLoadFile(const QString& path, QVariantMap* extra, QString* error,
                            const std::function<QString(const QVariantMap&)>& refuse, ProgressScope* progress,
                            ReadCheck* check)
{
    GridStore loaded(MaxCols(), MaxRows());
    QVariantMap fields;
    bool ok = false;
    if (progress)
        progress->Run([&] { ok = GridReadFile(path, loaded, &fields, error, progress, check); });
    else
        ok = GridReadFile(path, loaded, &fields, error, nullptr, check);
    if (!ok || (progress && progress->Cancelled())) {
        if (error && progress && progress->Cancelled())
            error->clear();
        return false;
    }
    if (const QString why = refuse ? refuse(fields) : QString(); !why.isEmpty()) {
        if (error)
            *error = QStringLiteral("%1 was not loaded. %2").arg(path, why);
        return false;
    }
    const auto oldWidths = d->store.ColWidths();
    const auto oldHeights = d->store.RowHeights();
    d->model->BeginCapacityChange();
    d->store = std::move(loaded);
    d->model->EndCapacityChange();
    ResizeSections(*this, d->sizing, oldWidths, oldHeights);
    ResizeSections(*this, d->sizing, d->store.ColWidths(), d->store.RowHeights());
    if (extra)
        *extra = fields;
    return true;
}

void VaSpread::TakeStore(GridStore store)
{
    if (store.MaxCols() != MaxCols() || store.MaxRows() != MaxRows())
        throw std::logic_error("a store of another capacity taken by the grid");
    const auto oldWidths = d->store.ColWidths();
    const auto oldHeights = d->store.RowHeights();
    d->store = std::move(store);
    d->model->AllChanged();
    ResizeSections(*this, d->sizing, oldWidths, oldHeights);
    ResizeSections(*this, d->sizing, d->store.ColWidths(), d->store.RowHeights());
}

// ---- Printing and access ---------------------------------------------------

GridPrintSettings& VaSpread::PrintSettings() { return d->print; }
const GridPrintSettings& VaSpread::PrintSettings() const { return d->print; }
GridModel* VaSpread::gridModel() const { return d->model; }
const GridStore& VaSpread::Store() const { return d->store; }

// ---- Events ---------------------------------------------------------------

void VaSpread::mousePressEvent(QMouseEvent* event)
{
    int button = 0;
    switch (event->button()) {
    case Qt::LeftButton:
        button = 1;
        break;
    case Qt::RightButton:
        button = 2;
        break;
    case Qt::MiddleButton:
        button = 4;
        break;
    default:
        break;
    }
    const Qt::KeyboardModifiers mods = event->modifiers();
    const int shift = ((mods & Qt::ShiftModifier) ? 1 : 0) | ((mods & Qt::ControlModifier) ? 2 : 0)
        | ((mods & Qt::AltModifier) ? 4 : 0);
    // A right click inside the selection keeps it, so that the popup's Cut
    // and Copy take what the user selected.
    const QModelIndex at = indexAt(event->position().toPoint());
    const bool keepSelection = button == 2 && at.isValid() && selectionModel()->isSelected(at);
    if (!keepSelection)
        QTableView::mousePressEvent(event);
    else
        event->accept();
    emit mouseDown(button, shift, static_cast<float>(event->position().x()), static_cast<float>(event->position().y()));
}

void VaSpread::keyPressEvent(QKeyEvent* event)
{
    if (event == QKeySequence::Copy) {
        GridCopy();
        return;
    }
    if (event == QKeySequence::Cut) {
        GridCut();
        return;
    }
    if (event == QKeySequence::Paste) {
        GridPaste();
        return;
    }
    if (event->key() == Qt::Key_Delete && state() != QAbstractItemView::EditingState) {
        int c1, r1, c2, r2;
        if (SelectionRange(c1, r1, c2, r2)) {
            ClearRange(c1, r1, c2, r2, true);
            emit cellsChanged();
        }
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace vq

#include "moc_VaSpread.cpp"
