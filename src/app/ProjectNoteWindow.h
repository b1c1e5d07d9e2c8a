#pragma once
// The project note window: the project's title and file name (shown, not
// edited: they change in the main window and through the project's files),
// and a free text note that the user edits, prints as a note page and
// stores in the application state (from where the project file carries
// it). The page opens with the focus in the note.
#include "platform/runtime/Forms.h"

class QLineEdit;
class QTextEdit;

namespace vq {

class ProjectNoteWindow : public VbForm {
    Q_OBJECT
public:
    static constexpr const char* kWindowName = "frmNote";
    static constexpr const char* kProjectTitleBox = "Text1";
    static constexpr const char* kProjectFileBox = "Text2";
    static constexpr const char* kNoteBox = "Text3";

    ProjectNoteWindow();
    void Form_Load() override;
    // Closing a page whose note has changed since it was shown or stored
    // asks first (Esc, the close box, the program's exit): Yes stores the
    // note, No drops it, Cancel keeps the page open.
    void Form_Unload(int& cancel) override;

    // File menu: 0 print the note page, 1 store the note and close.
    void mnuFile_Click(int index);
    // Edit menu: 0 cut, 1 copy, 2 paste, 3 clear the note.
    void mnuEdit_Click(int index);

private:
    void PrintNotePage();
    void StoreNote();

    QLineEdit* Text1 = nullptr; // project title
    QLineEdit* Text2 = nullptr; // project file
    QTextEdit* Text3 = nullptr; // the note
    // The note as last shown or stored: what closing keeps unasked.
    QString keptNote_;
};

} // namespace vq
