#include "FuzzSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace vq::fuzz {

void EnsureApp()
{
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "vorqel-fuzz";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv); // lives as long as the process
}

namespace {
const QString& ScratchDir()
{
    // In memory where the system has a folder for it.
    static const std::unique_ptr<QTemporaryDir> dir = std::make_unique<QTemporaryDir>(
        QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/vorqel-fuzz-XXXXXX")
                                                  : QDir::tempPath() + QStringLiteral("/vorqel-fuzz-XXXXXX"));
    static const QString path = dir->path();
    return path;
}
} // namespace

QString ScratchFile(const uint8_t* data, std::size_t size, int slot)
{
    const QString path = ScratchDir() + QStringLiteral("/input") + QString::number(slot);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || f.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        Fault("cannot write the scratch file");
    return path;
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Fault(const char* what)
{
    std::fprintf(stderr, "fuzz target: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

} // namespace vq::fuzz
