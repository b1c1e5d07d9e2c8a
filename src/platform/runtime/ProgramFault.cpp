#include "platform/runtime/ProgramFault.h"

#include "platform/basic/VbError.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Dialogs.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <exception>

namespace vq {

namespace {

FaultObserver& Observer()
{
    static FaultObserver observer;
    return observer;
}

} // namespace

QString FailureLogPath() { return App::DataPath() + QStringLiteral("/vorqel.log"); }

void LogFailure(const QString& where, const QString& what)
{
    const QString line = where + QStringLiteral(": ") + what;
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
    QFile log(FailureLogPath());
    QDir().mkpath(QFileInfo(log).absolutePath());
    if (log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        QTextStream out(&log);
        out << QDateTime::currentDateTime().toString(Qt::ISODate) << ' ' << line << '\n';
    }
}

QString CurrentExceptionText()
{
    try {
        throw;
    } catch (const ProgramFault& fault) {
        return QStringLiteral("program fault: ") + fault.Text();
    } catch (const VbError& error) {
        return QStringLiteral("error %1: %2").arg(error.number()).arg(QString::fromStdString(error.what()));
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("an exception of unknown type");
    }
}

void LogCaught(const QString& where)
{
    LogFailure(where, CurrentExceptionText());
    try {
        throw;
    } catch (const ProgramFault&) {
        throw;
    } catch (...) {
    }
}

void HandleEscapedException(const QString& where)
{
    const QString what = CurrentExceptionText();
    LogFailure(where, what);
    bool fault = false;
    QString faultText;
    try {
        throw;
    } catch (const ProgramFault& f) {
        fault = true;
        faultText = f.Text();
    } catch (...) {
    }
    if (fault && Observer()) {
        Observer()(faultText);
        return;
    }
    try {
        MsgBox(QStringLiteral("Error"));
    } catch (...) {
        // The box itself failed: the log holds the cause.
        LogFailure(where, QStringLiteral("the Error box could not be shown"));
    }
}

FaultObserver SetFaultObserver(FaultObserver observer)
{
    FaultObserver previous = std::move(Observer());
    Observer() = std::move(observer);
    return previous;
}

} // namespace vq
