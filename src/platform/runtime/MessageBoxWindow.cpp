#include "platform/runtime/MessageBoxWindow.h"

#include "platform/runtime/Dialogs.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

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
    box->setText(text);
    SetIcon(*box, style);
    SetButtons(*box, style);
    FitTitle(*box, title);
    return box;
}

} // namespace vq
