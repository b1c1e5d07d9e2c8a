#include "app/Startup.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Forms.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vorqel5"));
    QApplication::setApplicationVersion(QStringLiteral("5.1.2"));
    vq::App::UseProgramFont();
    vq::InstallLibraryMessageSink();
    if (!vq::StartMainWindow())
        return 1;
    return app.exec();
}
