// Fitting a window's controls to their texts, and finding the controls that
// still cut their texts.
#include "platform/runtime/Controls.h"

#include "platform/runtime/Forms.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <climits>
#include <utility>

namespace vq {

namespace {

// Controls that share less than this many pixels each way do not cover
// each other (a check box's empty lower edge over a button's upper edge).
constexpr int kTouch = 3;
// A control pushed aside keeps its design distance, at most this much.
constexpr int kMaxGap = 8;
// Room around a button's caption and a frame's title.
constexpr int kButtonPadding = 12;
constexpr int kFrameTitlePadding = 20;

bool ShowsText(const QWidget* w)
{
    if (auto* l = qobject_cast<const QLabel*>(w))
        return !l->text().isEmpty() && l->pixmap().isNull();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return !b->text().isEmpty();
    if (auto* g = qobject_cast<const QGroupBox*>(w))
        return !g->title().isEmpty();
    return false;
}

// Frames and plain panels hold controls placed on them.
bool HoldsControls(const QWidget* w)
{
    return qobject_cast<const QGroupBox*>(w) || w->metaObject() == &QWidget::staticMetaObject
        || w->metaObject() == &QFrame::staticMetaObject;
}

QList<QWidget*> PlacedChildren(const QWidget* parent)
{
    QList<QWidget*> out;
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && !w->isWindow())
            out << w;
    }
    return out;
}

int LabelExtraWidth(const QLabel* l)
{
    const QMargins m = l->contentsMargins();
    return m.left() + m.right() + 2 * l->margin() + std::max(0, l->indent()) + 2;
}

int LabelExtraHeight(const QLabel* l)
{
    const QMargins m = l->contentsMargins();
    return m.top() + m.bottom() + 2 * l->margin();
}

int LongestWord(const QFontMetrics& fm, const QString& text)
{
    // Made once: every label is measured on every fit.
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    int longest = 0;
    for (const QString& word : text.split(blanks, Qt::SkipEmptyParts))
        longest = std::max(longest, fm.horizontalAdvance(word));
    return longest;
}

// A wrapping label's text height at a given width.
int WrappedHeight(const QLabel* l, int width)
{
    const QFontMetrics fm(l->font());
    const int inner = std::max(1, width - LabelExtraWidth(l));
    return fm.boundingRect(QRect(0, 0, inner, INT_MAX / 4), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, l->text())
               .height()
        + LabelExtraHeight(l);
}

bool Covers(const QRect& a, const QRect& b)
{
    const QRect i = a.intersected(b);
    return i.width() > kTouch && i.height() > kTouch;
}

QRect Extent(const QList<QWidget*>& controls)
{
    QRect r;
    for (const QWidget* w : controls)
        r = r.isNull() ? w->geometry() : r.united(w->geometry());
    return r;
}

// Moves the controls that a grown control now covers out of its way, right
// or down as they stood to it in `design` (the way it grew, else the shorter
// way), and so on for those they cover in turn. Pairs that covered each other before the growth stay as they are.
void PushAside(const QList<QWidget*>& controls, const QHash<QWidget*, QRect>& design)
{
    QSet<QPair<QWidget*, QWidget*>> designOverlaps;
    for (QWidget* a : controls)
        for (QWidget* b : controls)
            if (a != b && Covers(design[a], design[b]))
                designOverlaps.insert(qMakePair(a, b));
    for (int pass = 0; pass < 4 * controls.size() + 4; ++pass) {
        bool moved = false;
        for (QWidget* a : controls) {
            for (QWidget* b : controls) {
                if (a == b || designOverlaps.contains(qMakePair(a, b)))
                    continue;
                const QRect ra = a->geometry();
                const QRect rb = b->geometry();
                if (!Covers(ra, rb))
                    continue;
                const QRect& da = design[a];
                const QRect& db = design[b];
                const bool right = db.left() > da.right() - kTouch;
                const bool below = db.top() > da.bottom() - kTouch;
                if (!right && !below)
                    continue;
                const int gapH = std::clamp(db.left() - da.right() - 1, 0, kMaxGap);
                const int gapV = std::clamp(db.top() - da.bottom() - 1, 0, kMaxGap);
                const int byRight = right ? ra.right() + 1 + gapH - rb.left() : INT_MAX;
                const int byDown = below ? ra.bottom() + 1 + gapV - rb.top() : INT_MAX;
                // A control that grew wider pushes to the right, one that
                // grew taller pushes down.
                const bool wider = ra.width() > da.width();
                const bool taller = ra.height() > da.height();
                const bool toRight = right && (!below || (wider && !taller) || (wider == taller && byRight <= byDown));
                if (toRight)
                    b->move(rb.x() + byRight, rb.y());
                else
                    b->move(rb.x(), rb.y() + byDown);
                moved = true;
            }
        }
        if (!moved)
            break;
    }
}

// Fits the controls placed on `parent`, frames first (their content), then
// texts, then clears the way; returns how far the controls' extent grew.
QSize FitPlaced(QWidget* parent)
{
    const QList<QWidget*> controls = PlacedChildren(parent);
    if (controls.isEmpty())
        return {};
    QHash<QWidget*, QRect> design;
    for (QWidget* w : controls)
        design.insert(w, w->geometry());
    const QRect before = Extent(controls);
    for (QWidget* w : controls) {
        if (!HoldsControls(w))
            continue;
        const QSize grown = FitPlaced(w);
        if (grown.width() > 0 || grown.height() > 0)
            w->resize(w->width() + std::max(0, grown.width()), w->height() + std::max(0, grown.height()));
    }
    for (QWidget* w : controls) {
        if (!ShowsText(w))
            continue;
        const QSize room = TextRoom(w);
        if (room.width() > w->width() || room.height() > w->height())
            w->resize(std::max(w->width(), room.width()), std::max(w->height(), room.height()));
    }
    PushAside(controls, design);
    const QRect after = Extent(controls);
    return {std::max(0, after.right() - before.right()), std::max(0, after.bottom() - before.bottom())};
}

void AddClipped(const QWidget* parent, QStringList& out)
{
    const QRect inside(QPoint(0, 0), parent->size());
    for (QWidget* w : PlacedChildren(parent)) {
        if (ShowsText(w)) {
            const QSize room = TextRoom(w);
            if (room.width() > w->width() || room.height() > w->height() || !inside.contains(w->geometry()))
                out << w->objectName();
        }
        if (HoldsControls(w))
            AddClipped(w, out);
    }
}

// Places the window's area at the window's present size, shown or not.
void LayOut(const QWidget* window)
{
    if (QLayout* layout = window ? window->layout() : nullptr) {
        layout->invalidate();
        layout->activate();
    }
}

} // namespace

QString ShownCaption(QString caption)
{
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return caption;
}

QSize TextRoom(const QWidget* control)
{
    if (!control || !ShowsText(control))
        return control ? control->size() : QSize();
    if (auto* l = qobject_cast<const QLabel*>(control)) {
        const QFontMetrics fm(l->font());
        if (l->wordWrap())
            return LabelTextRoom(l, l->width());
        const QRect text = fm.boundingRect(QRect(0, 0, INT_MAX / 4, INT_MAX / 4), Qt::AlignLeft | Qt::AlignTop, l->text());
        return {text.width() + LabelExtraWidth(l), text.height() + LabelExtraHeight(l)};
    }
    if (qobject_cast<const QCheckBox*>(control) || qobject_cast<const QRadioButton*>(control)) {
        const QFontMetrics fm(control->font());
        return {control->sizeHint().width(), fm.height()};
    }
    if (auto* b = qobject_cast<const QAbstractButton*>(control)) {
        const QFontMetrics fm(b->font());
        return {fm.horizontalAdvance(ShownCaption(b->text())) + kButtonPadding, fm.height() + 4};
    }
    if (auto* g = qobject_cast<const QGroupBox*>(control)) {
        const QFontMetrics fm(g->font());
        return {fm.horizontalAdvance(ShownCaption(g->title())) + kFrameTitlePadding, fm.height() + 4};
    }
    return control->size();
}

QSize LabelTextRoom(const QLabel* label, int width)
{
    const int w = std::max(width, LongestWord(QFontMetrics(label->font()), label->text()) + LabelExtraWidth(label));
    return {w, WrappedHeight(label, w)};
}

void FitControlsToText(VbForm* form)
{
    QWidget* area = FormArea(form);
    if (!area)
        return;
    LayOut(form); // the area at the window's present size
    const QSize grown = FitPlaced(area);
    // A dialog fitted to its screen keeps its size: its area scrolls.
    if (area->property(kFollowsWindowSize).toBool() || area != form->centralWidget())
        return;
    // The area holds every control with a text, whatever its design size.
    QRect texts;
    for (QWidget* w : PlacedChildren(area)) {
        if (ShowsText(w) || (HoldsControls(w) && !PlacedChildren(w).isEmpty()))
            texts = texts.isNull() ? w->geometry() : texts.united(w->geometry());
    }
    const int dw = std::max(grown.width(), texts.isNull() ? 0 : texts.right() + 1 - area->width());
    const int dh = std::max(grown.height(), texts.isNull() ? 0 : texts.bottom() + 1 - area->height());
    if (dw <= 0 && dh <= 0)
        return;
    const QSize size = form->size() + QSize(std::max(0, dw), std::max(0, dh));
    if (form->minimumSize() == form->maximumSize())
        form->setFixedSize(size);
    else if (!form->isMaximized() && !form->isFullScreen())
        form->resize(size);
    LayOut(form);
}

QStringList ClippedControls(const VbForm* form)
{
    QStringList out;
    LayOut(form);
    if (const QWidget* area = FormArea(form))
        AddClipped(area, out);
    return out;
}

} // namespace vq
