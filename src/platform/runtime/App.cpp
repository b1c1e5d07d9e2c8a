#include "platform/runtime/App.h"
#include "platform/runtime/SourceDir.h"
#include "platform/runtime/Version.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFont>
#include <QFontInfo>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vq::App {

namespace {
QString& DataOverride()
{
    static QString path;
    return path;
}
} // namespace

QString Title() { return QStringLiteral("Vorqel5"); }
QString Version() { return QStringLiteral(VORQEL_VERSION); }
int Major() { return VORQEL_VERSION_MAJOR; }
int Minor() { return VORQEL_VERSION_MINOR; }
int Revision() { return VORQEL_VERSION_PATCH; }

QString Path()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString DataPath()
{
    QString path = DataOverride();
    if (path.isEmpty()) {
        path = QString::fromLocal8Bit(qgetenv("VORQEL_DATA_DIR"));
    }
    if (path.isEmpty()) {
        path = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
        if (path.isEmpty())
            path = QDir::homePath() + "/.local/share/Vorqel5";
    }
    QDir().mkpath(path);
    return path;
}

void SetDataPath(const QString& path) { DataOverride() = path; }

QString FontFamily() { return QStringLiteral("DejaVu Sans"); }

void UseProgramFont()
{
    for (const char* old : {"MS Sans Serif", "Arial", "Helvetica", "Sans Serif"})
        QFont::insertSubstitution(QString::fromLatin1(old), FontFamily());
    QFont font(FontFamily());
    font.setPointSizeF(9);
    QApplication::setFont(font);
}

bool FontFound() { return !QFontInfo(QApplication::font()).family().isEmpty(); }

QString NoFontMessage()
{
    return QStringLiteral("No font was found on this system, so the print would hold no text. Install a font "
                          "(the program uses %1) and print again.")
        .arg(FontFamily());
}

QString HelpPath()
{
    const QString beside = Path() + "/help";
    if (QFileInfo(beside).isDir())
        return beside;
    return QStringLiteral(VORQEL_SOURCE_DIR) + "/help";
}

} // namespace vq::App
