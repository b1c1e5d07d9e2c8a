#pragma once
// Names shared by project files and results files.
#include <QString>

namespace vq {

// The names of the file's fields that carry the title and the note.
QString ProjectTitleField(); // "projectTitle"
QString ProjectNoteField();  // "projectNote"

// A name typed without an extension is given `ext` ("vqr", "xlsx").
QString WithExtension(const QString& name, const QString& ext);

} // namespace vq
