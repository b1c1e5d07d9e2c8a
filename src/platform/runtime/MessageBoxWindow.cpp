#include "platform/runtime/MessageBoxWindow.h"

#include "platform/runtime/Dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QTextDocument>

#include <vector>

namespace vq {

namespace {
// The window's icon at the left of the title bar, and minimize, maximize
// and close at the right, with the frame's own margins.
constexpr int kTitleBarDecorations = 160;

void SetIcon(QMessageBox& box, int style)
{
    switch (style & 0x70) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
}

// The buttons in their order, the one the style names the default (the
// first where it names none, or one past the last). Escape presses Cancel
// where there is one (QMessageBox's own rule).
void SetButtons(QMessageBox& box, int style)
{
    std::vector<QMessageBox::StandardButton> buttons;
    switch (style & 7) {
    case vbOKCancel: buttons = {QMessageBox::Ok, QMessageBox::Cancel}; break;
    case vbYesNoCancel: buttons = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}; break;
    case vbYesNo: buttons = {QMessageBox::Yes, QMessageBox::No}; break;
    case vbRetryCancel: buttons = {QMessageBox::Retry, QMessageBox::Cancel}; break;
    case vbAbortRetryIgnore: buttons = {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore}; break;
    default: buttons = {QMessageBox::Ok}; break;
    }
    QMessageBox::StandardButtons all;
    for (const QMessageBox::StandardButton button : buttons)
        all |= button;
    box.setStandardButtons(all);
    const size_t index = size_t((style >> 8) & 3);
    box.setDefaultButton(buttons[index < buttons.size() ? index : 0]);
}

// QMessageBox sizes itself to its text and buttons; a spacer across the
// bottom of its grid keeps it at least as wide as its title needs.
void FitTitle(QMessageBox& box, const QString& title)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    grid->addItem(new QSpacerItem(TitleBarWidth(title), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}
// Invisible marks that steer where a line of the box may end: none after
// a hyphen inside a word (a file name such as ".p.vqr.vorqel-kept" stays
// whole, as the user is to type it), and one after each slash inside a
// path, so that a long path ends a line between its folders rather than
// inside a name.
constexpr QChar kWordJoiner(0x2060);
constexpr QChar kBreakHere(0x200B);

bool InWord(const QString& text, qsizetype at)
{
    return at > 0 && at + 1 < text.size() && !text[at - 1].isSpace() && !text[at + 1].isSpace();
}

QString LaidOut(const QString& text)
{
    // (A text the box would take for rich text keeps its marks' places to
    // its markup.)
    if (Qt::mightBeRichText(text))
        return text;
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == QLatin1Char('-') && InWord(text, i))
            out += kWordJoiner;
        else if (text[i] == QLatin1Char('/') && InWord(text, i))
            out += kBreakHere;
    }
    return out;
}

// Text selected in the box and copied (to the clipboard, or as the
// selection a middle click pastes) is the text as given, without the marks.
void CopiesWithoutMarks(QMessageBox& box)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    QObject::connect(clipboard, &QClipboard::changed, &box, [clipboard](QClipboard::Mode mode) {
        const QString copied = clipboard->text(mode);
        if (!copied.contains(kWordJoiner) && !copied.contains(kBreakHere))
            return;
        QString plain = copied;
        plain.remove(kWordJoiner);
        plain.remove(kBreakHere);
        clipboard->setText(plain, mode);
    });
}
} // namespace

int TitleBarWidth(const QString& title)
{
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + kTitleBarDecorations;
}

std::unique_ptr<QMessageBox> BuildMessageBox(QWidget* parent, const QString& title, const QString& text, int style)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(title);
    box->setText(LaidOut(text));
    CopiesWithoutMarks(*box);
    SetIcon(*box, style);
    SetButtons(*box, style);
    FitTitle(*box, title);
    return box;
}

} // namespace vq
