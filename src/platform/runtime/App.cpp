#include "platform/runtime/App.h"
#include "platform/runtime/SourceDir.h"
#include "platform/runtime/Version.h"

#include <QApplication>
#include <QPixmapCache>
#include <QCoreApplication>
#include <QFont>
#include <QFontInfo>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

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

void KeepNoPictureCache()
{
    // A picture that costs more than the limit is not kept, nor is its name.
    QPixmapCache::setCacheLimit(0);
    QPixmapCache::clear();
}

QFont WithoutLigatures(QFont font)
{
    // Qt shapes a font with letter spacing without the optional ligatures
    // ("liga", "clig", "dlig", "hlig"), and keeps what a script requires:
    // a spacing of a 64th of a device pixel (the least it keeps, invisible
    // at any resolution) leaves them out.
    if (font.letterSpacingType() != QFont::AbsoluteSpacing || font.letterSpacing() == 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0 / 64);
    return font;
}

QFont WithoutLigatures(QFont font, QStringView text)
{
    // The spacing makes Qt place each sign of a right-to-left run apart, and
    // a PDF's reader then finds blanks inside its words.
    const bool rightToLeft = std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.direction() == QChar::DirR || c.direction() == QChar::DirAL;
    });
    if (!rightToLeft)
        return WithoutLigatures(font);
    if (font.letterSpacingType() == QFont::AbsoluteSpacing && font.letterSpacing() == 1.0 / 64)
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    return font;
}

QString NoFontRefusal()
{
    if (!QFontInfo(QApplication::font()).family().isEmpty())
        return QString();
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
