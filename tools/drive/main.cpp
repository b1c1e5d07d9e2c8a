// vorqel-drive SCRIPT: runs the real program from a script (offscreen unless
// QT_QPA_PLATFORM names another platform) and prints what it is asked for as
// plain TSV. vorqel-drive --serve runs many scripts in one process, each
// from the program's starting state (tools/drive/README.md).
#include "Driver.h"
#include "ProgramRun.h"

#include "app/WindowRegistry.h"
#include "app/Startup.h"
#include "platform/runtime/App.h"
#include "platform/runtime/GuardedApplication.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>
#include <QThreadPool>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

constexpr const char* kUsage =
    "usage: vorqel-drive SCRIPT | vorqel-drive --serve\n"
    "Runs the program offscreen (or on the platform QT_QPA_PLATFORM names) from the\n"
    "script SCRIPT and prints what it asks for as plain TSV. --serve reads script\n"
    "paths from its input, one a line, and runs each from the program's starting\n"
    "state. The commands: tools/drive/README.md.\n";

// Runs the script at `path` in the run; 2 when it cannot be read.
int RunScriptFile(const QString& path, vq::drive::ProgramRun& run, QTextStream& out, QTextStream& err)
{
    if (!run.Started()) {
        err << "the main window does not load\n";
        return 2;
    }
    QFile script(path);
    if (!script.open(QIODevice::ReadOnly)) {
        err << "cannot read " << script.fileName() << '\n';
        return 2;
    }
    const int rc = vq::drive::RunScript(QString::fromUtf8(script.readAll()), QFileInfo(path).absolutePath(),
                                        run.Dialogs(), out, err);
    out.flush();
    err.flush();
    return rc;
}

// Reads script paths from the input, one a line, and runs each from the
// program's starting state: what it prints goes to the file PATH.out, what
// it reports on stderr (the program's own warnings among them) to PATH.err
// (or to the files a line names after the path: PATH<TAB>OUT<TAB>ERR), and
// its exit status is printed on a line of its own. Ends at the end of
// the input, after a script whose status is not 0 (a fault may have left
// the program in a state no user could reach), and when the program cannot
// be brought back to its starting state after a script: then it prints 3 in
// place of the script's status, and the reason on stderr.
int Serve()
{
    std::string line;
    while (std::getline(std::cin, line)) {
        const QStringList fields = QString::fromLocal8Bit(line.c_str()).trimmed().split('\t');
        const QString path = fields[0];
        if (path.isEmpty())
            continue;
        QFile outFile(fields.size() == 3 ? fields[1] : path + ".out");
        QFile errFile(fields.size() == 3 ? fields[2] : path + ".err");
        if (!outFile.open(QIODevice::WriteOnly) || !errFile.open(QIODevice::WriteOnly)) {
            std::cerr << "cannot write the output of " << line << '\n';
            return 2;
        }
        std::fflush(stderr);
        const int savedErr = dup(STDERR_FILENO);
        dup2(errFile.handle(), STDERR_FILENO);
        QTextStream out(&outFile);
        QTextStream err(stderr);
        int rc = 0;
        QString left;
        {
            vq::drive::ProgramRun run;
            rc = RunScriptFile(path, run, out, err);
            left = run.End();
        }
        err.flush();
        std::fflush(stderr);
        dup2(savedErr, STDERR_FILENO);
        close(savedErr);
        outFile.close();
        errFile.close();
        if (!left.isEmpty()) {
            std::cerr << "the program cannot start afresh: " << left.toStdString() << std::endl;
            std::cout << 3 << std::endl;
            return 3;
        }
        std::cout << rc << std::endl;
        if (rc != 0)
            return 0;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc != 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Offscreen unless a platform is named (xcb: a real X screen, for
    // pictures with a window manager's frames).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    vq::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vorqel5"));
    // Qt's raster painting hands each fill taller than about 96 pixel rows
    // to its global thread pool, one piece for every 64 rows, and waits for
    // them. The tables of scripts run many drivers side by side, each
    // painting its windows offscreen: the hand-offs between threads cost
    // more than the fills (on eight cores, a sixth of the processor time of
    // the table of data faults). One thread of the pool takes the pieces
    // one after another: the same pixels, far fewer hand-offs. The program
    // itself uses no thread of this pool.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    QTextStream out(stdout);
    QTextStream err(stderr);
    vq::RegisterAllWindows();
    vq::App::UseProgramFont();
    vq::App::KeepNoPictureCache();
    vq::InstallLibraryMessageSink();
    if (QString::fromLocal8Bit(argv[1]) == QLatin1String("--serve"))
        return Serve();
    vq::drive::ProgramRun run;
    return RunScriptFile(QString::fromLocal8Bit(argv[1]), run, out, err);
}
