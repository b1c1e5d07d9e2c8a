// vorqel-drive SCRIPT: runs the real program offscreen from a script.
#include "app/Startup.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: vorqel-drive SCRIPT\n");
        return 2;
    }
    return 0;
}
