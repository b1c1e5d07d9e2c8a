#include "app/Startup.h"
#include "app/WindowRegistry.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Forms.h"
#include "platform/runtime/GuardedApplication.h"

#include <QApplication>

int main(int argc, char** argv)
{
    vq::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(vq::App::Title());
    QApplication::setApplicationVersion(vq::App::Version());
    vq::RegisterAllWindows();
    vq::App::UseProgramFont();
    vq::App::KeepNoPictureCache();
    vq::InstallLibraryMessageSink();
    if (!vq::StartMainWindow())
        return 1;
    return app.exec();
}
