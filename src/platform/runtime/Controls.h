#pragma once
// Building windows as the old designer laid them out: controls placed in
// twips on a window's central area, named as their design names them, and
// menus whose items are named actions. The old control kinds map to Qt:
// TextBox QLineEdit (or QTextEdit when multi-line), Label QLabel,
// CommandButton QPushButton, CheckBox QCheckBox, OptionButton QRadioButton,
// Frame QGroupBox, PictureBox QLabel. A control array element is named
// "name_index".
#include <QString>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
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

// Menus: a top-level menu and its items; the action's objectName is the
// item's name and the caption keeps its "&" accelerator.
QMenu* AddMenu(VbForm* form, const QString& name, const QString& caption);
QAction* AddMenuItem(QMenu* menu, const QString& name, const QString& caption, const QString& shortcut = {});
void AddMenuSeparator(QMenu* menu);

// Reading and setting controls by name. A window that is not there (nullptr)
// reads as empty / 0 and setting it does nothing; a name the window does not
// have, or a control of another kind, is a program fault (ProgramFault).
QString ControlText(const VbForm* form, const QString& name);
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

} // namespace vq
