#include "windows/ProjectFields.h"

#include <QFileInfo>

namespace vq {

QString ProjectTitleField() { return QStringLiteral("projectTitle"); }
QString ProjectNoteField() { return QStringLiteral("projectNote"); }

QString WithExtension(const QString& name, const QString& ext)
{
    return QFileInfo(name).suffix().isEmpty() ? name + QLatin1Char('.') + ext : name;
}

} // namespace vq
