#pragma once
// Building windows as the old designer laid them out: controls placed in
// twips on a window's central area, named as their design names them, and
// menus whose items are named actions. The old control kinds map to Qt:
// TextBox QLineEdit (or QTextEdit when multi-line), Label QLabel,
// CommandButton QPushButton, CheckBox QCheckBox, OptionButton QRadioButton,
// Frame QGroupBox, PictureBox QLabel. A control array element is named
// "name_index".
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QObject;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTextEdit;
class QWidget;

namespace vq {

class VbForm;

// The area controls are placed on (the window's central widget, created on
// first use).
QWidget* DesignArea(VbForm* form);

// Control-array element name: ArrayName("Option1", 0) == "Option1_0".
QString ArrayName(const QString& name, int index);

// Controls at Left, Top, Width, Height in twips on `parent` (a window's
// design area or a frame).
QLineEdit* AddTextBox(QWidget* parent, const QString& name, const QString& text, double left, double top,
                      double width, double height);
QTextEdit* AddMultiLineTextBox(QWidget* parent, const QString& name, const QString& text, double left,
                               double top, double width, double height);
QLabel* AddLabel(QWidget* parent, const QString& name, const QString& caption, double left, double top,
                 double width, double height);
// An option button's Click: `click` runs each time the button becomes set,
// by the user or by code setting its value (while `context` lives).
void OnOptionClick(QRadioButton* button, QObject* context, std::function<void()> click);
// A label in 12 point bold: a dialog's heading.
QLabel* AddHeading(QWidget* parent, const QString& name, const QString& caption, double left, double top,
                   double width, double height);
QPushButton* AddButton(QWidget* parent, const QString& name, const QString& caption, double left,
                       double top, double width, double height);
QCheckBox* AddCheckBox(QWidget* parent, const QString& name, const QString& caption, int value, double left,
                       double top, double width, double height);
QRadioButton* AddOptionButton(QWidget* parent, const QString& name, const QString& caption, bool value,
                              double left, double top, double width, double height);
QGroupBox* AddFrame(QWidget* parent, const QString& name, const QString& caption, double left, double top,
                    double width, double height);

// A label whose caption is meant to stand on one line: where this
// platform's font needs more room than the design width gives, the label
// widens to its text, to the right, or to the left when keepRightEdge (its
// right edge stays). Its height becomes one line of text, at most the design
// height, so that it does not reach over the controls below it.
void KeepLabelOnOneLine(QLabel* label, bool keepRightEdge = false);

// Whole texts. Controls are placed at their design sizes, which were made
// for a narrower font than this platform's; FitControlsToText makes every
// label, check box, option button, button and frame caption of a window
// show its whole text while keeping the design's arrangement: a control
// grows (a wrapping label downwards, once it is as wide as its longest
// word; the others to the right), a control it would then cover moves right
// or down (whichever is less), frames grow to hold their controls and the
// window to hold its area. Every window runs it each time it is shown, and
// SetControlText after a caption changes, so a window needs nothing of its
// own for it. Controls that overlapped in the design are left overlapping.
void FitControlsToText(VbForm* form);
// A dialog larger than the room its screen gives it: its design area
// scrolls within that room, and its bottom row of buttons (OK, Cancel)
// stays whole below it; the Tab order is kept. Every dialog is fitted so
// once as it is first shown, and its window moved onto the screen.
void FitToScreen(VbForm* form);
// The same for a room given in screen coordinates, the window's frame
// taking `frame` around it.
void FitToRoom(VbForm* form, const QRect& room, const QMargins& frame);
// Where a window of outer size `size` (its frame included) opens beside
// another whose outer rectangle is `other`, within the screen's `room`
// (all in screen coordinates): to its right, else to its left, below it
// or above it, wherever it covers none of it (aligned with its top or left
// edge, kept within the room); where every place covers some of it, where
// it covers least of `keep` (the rectangles that must stay in view: the
// other window's OK and Cancel), then least of `rather` (what had better
// stay in view: its other buttons), then least of the other window. Beside
// the places round the other window it tries those round what must stay in
// view, so that where the room allows any place clear of `keep` one is
// found. The top left corner of the outer rectangle.
QPoint BesidePlace(const QSize& size, const QRect& other, const std::vector<QRect>& keep,
                   const std::vector<QRect>& rather, const QRect& room);
// The window's design area (the central widget, or the area a fitted
// dialog scrolls).
QWidget* FormArea(const QMainWindow* form);
// The least size that shows the control's whole text (its present size
// where it has no text to show).
QSize TextRoom(const QWidget* control);
// The least size that shows a wrapping label's whole text at `width`: as
// wide as that, or as its longest word where that is wider, and as high as
// its lines there.
QSize LabelTextRoom(const QLabel* label, int width);
// The names of the window's controls that cut their text (too small for it,
// or reaching out of the frame or window area that holds them), in the
// order of the window's object tree. Hidden controls count: they are shown
// by the window's own options.
QStringList ClippedControls(const VbForm* form);

// A grid (or any control) that follows its window's size: its top-left
// stays, its right and bottom edges keep their room to the window's edges;
// the controls below it move down with its bottom edge, those to its right
// (and those above it that end where it ends) move right with its right
// edge. It is laid out whenever its parent is shown or resized.
// Its window is of any size the user gives it: fitting the texts does not
// grow it (its parent holds the property kFollowsWindowSize).
void FollowWindowSize(QWidget* control);
extern const char* const kFollowsWindowSize;

// The text a caption shows: "&&" shows "&", a single "&" marks the access
// key and is not shown.
QString ShownCaption(QString caption);

// Menus: a top-level menu and its items; the action's objectName is the
// item's name and the caption keeps its "&" accelerator.
QMenu* AddMenu(VbForm* form, const QString& name, const QString& caption);
QAction* AddMenuItem(QMenu* menu, const QString& name, const QString& caption, const QString& shortcut = {});

// Reading and setting controls by name. A window that is not there (nullptr)
// reads as empty / 0 and setting it does nothing; a name the window does not
// have, or a control of another kind, is a program fault (ProgramFault).
QString ControlText(const VbForm* form, const QString& name);
// The same text as UTF-8, as the computations without Qt take it.
std::string ControlString(const VbForm* form, const char* name);
// A text box set so shows its text from the beginning.
void SetControlText(VbForm* form, const QString& name, const QString& text);
// Check box values.
constexpr int kUnchecked = 0;
constexpr int kChecked = 1;
constexpr int kGrayed = 2;
int CheckValue(const VbForm* form, const QString& name);
void SetCheckValue(VbForm* form, const QString& name, int value);
// Option button.
bool OptionValue(const VbForm* form, const QString& name);
void SetOptionValue(VbForm* form, const QString& name, bool value);
// What the first option button of `table` that is set stands for; `none`
// when none of them is.
template <class T, std::size_t N>
T SelectedOption(const VbForm* form, const std::pair<const char*, T> (&table)[N], T none)
{
    for (const auto& [name, value] : table)
        if (OptionValue(form, QString::fromLatin1(name)))
            return value;
    return none;
}

} // namespace vq
