#pragma once
// The application object of the old runtime, and the places the program
// keeps its files.
#include <QFont>
#include <QString>
#include <QStringView>

namespace vq::App {

// "Vorqel5": the title of every message box and the settings' name.
QString Title();
// "5.1.2"
QString Version();
int Major();
int Minor();
int Revision();
// The program folder (where the executable lies). Read-only on Linux.
QString Path();
// A writable folder of the program's for the files the program writes on
// its own (chart pictures for printing, the outlier picture). Created on
// first use. Tests point it elsewhere with SetDataPath.
QString DataPath();
void SetDataPath(const QString& path);
// The one font family of windows and print, "DejaVu Sans" (from
// fonts-dejavu-core, which the set-up installs), so that layout and printed
// pages are the same on every machine.
QString FontFamily();
// Makes it the application's font (9 points), and the family that the old
// font names the windows and printing ask for ("MS Sans Serif", "Arial")
// stand for. Called once the application object exists.
void UseProgramFont();
// Keeps Qt's cache of pictures (QPixmapCache) empty, so that it holds
// nothing from one run to the next. The style caches the pictures of the
// parts of controls (a grid's header sections and scroll bars, buttons)
// under names that hold the control's palette; a window whose area has a
// colour of its own (every results window) gives each of its controls a
// new palette, and every run makes its results window anew. Qt 6 keeps
// each such name, even once its picture has been dropped and the cache
// cleared, until the very name is asked for again: the names of windows
// long closed stay for as long as the program runs (about 30 kB for each
// results window, 160 kB for a round of 24 analyses), and the cache itself
// fills up to its 10 MB. Without it the style draws those parts afresh,
// which costs a fraction of a millisecond a screen. Called once the
// application object exists.
void KeepNoPictureCache();
// The font as text goes on paper and into vector pictures: without the
// optional ligatures of a font ("ffi" as one sign in "coefficient"), so
// that text copied from a printed PDF, or searched for there, reads as
// written. Ligatures a script needs (Arabic's joining forms and lam-alef)
// stay. Given the text, a text that holds a letter of a right-to-left
// script (Arabic, Hebrew) keeps the font as it is: a PDF's text would read
// its words in pieces otherwise.
QFont WithoutLigatures(QFont font);
QFont WithoutLigatures(QFont font, QStringView text);
// Why a print or a chart picture is refused where the system has no font to
// draw text with (windows, prints and pictures would draw their lines and no
// text): "No font was found on this system, so the print would hold no
// text. ..."; empty where a font is found.
QString NoFontRefusal();

// The folder of the help documents shipped with the program.
QString HelpPath();

} // namespace vq::App
