#include "app/Startup.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Forms.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(vq::App::Title());
    QApplication::setApplicationVersion(vq::App::Version());
    vq::InstallLibraryMessageSink();
    if (!vq::StartMainWindow())
        return 1;
    return app.exec();
}
