#pragma once
// The program's help: HTML documents shipped in the help folder, shown in
// one help window (a text browser with contents, back, forward and a
// search box). The old help file names map to the documents by their base
// name: "REVOVIZAR.hlp" (the program's help) -> revovizar.html,
// "Tutorial.hlp" -> tutorial.html; the keyword search opens index.html.
#include <QMainWindow>
#include <QString>
#include <QUrl>

class QLineEdit;
class QTextBrowser;

namespace vq {

// The commands of the old help viewer that the program gives.
enum HelpCommand : int {
    kHelpContents = 3,     // the document's table of contents
    kHelpFinder = 9,       // the document at its default topic (kept when already shown)
    kHelpPartialKey = 261, // the keyword index and search
};

// The help document's base names.
inline constexpr const char* kAppHelpFile = "REVOVIZAR.hlp";
inline constexpr const char* kTutorialHelpFile = "Tutorial.hlp";

// The folder of the help documents (App::HelpPath() unless tests set
// another; an empty path returns to it).
QString HelpFolder();
void SetHelpFolder(const QString& path);

// The document for a help file name, with or without a folder and
// extension ("C:\Prog\Tutorial.hlp", "tutorial"); empty when there is no
// such document.
QString HelpDocument(const QString& helpFile);

// Shows the help file in the help window with the command. Returns false,
// showing nothing, when the document (or for kHelpPartialKey the index) is
// missing; the caller reports that with its own message.
bool ShowHelp(const QString& helpFile, int command = kHelpFinder);

// The help window (one for the program, outside the window registry).
class HelpViewer : public QMainWindow {
    Q_OBJECT
public:
    // The window, created on first use unless create is false.
    static HelpViewer* Instance(bool create = true);

    void Open(const QUrl& url);
    // Puts the cursor in the search box.
    void FocusSearch();
    QUrl Source() const;
    QTextBrowser* Browser() const { return browser_; }
    // Lists the sections of every help document that hold all the words.
    void Search(const QString& words);
    // The HTML of a search's result list.
    static QString SearchResults(const QString& folder, const QString& words);

private:
    HelpViewer();
    QTextBrowser* browser_ = nullptr;
    QLineEdit* search_ = nullptr;
};

} // namespace vq
