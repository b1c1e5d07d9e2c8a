#pragma once
// The real message box behind MsgBox: the old style's icon and buttons, and
// a width that lets the window's title bar show the whole title, however
// short the text ("Error" under a title such as "Regression Result").
#include <QString>
#include <memory>

class QMessageBox;
class QWidget;

namespace vq {

// The text is laid out so that no line ends at a hyphen inside a word (a
// file name stays whole) and a path may end a line after a slash; what is
// copied from it is the text as given.
std::unique_ptr<QMessageBox> BuildMessageBox(QWidget* parent, const QString& title, const QString& text, int style);

// The width a title bar needs to show `title` whole: its text in the title
// font with room for the window's icon and its frame buttons.
int TitleBarWidth(const QString& title);

} // namespace vq
