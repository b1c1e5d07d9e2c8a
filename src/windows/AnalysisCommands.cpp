#include "windows/AnalysisCommands.h"

#include "platform/runtime/Forms.h"
#include "platform/runtime/ProgramFault.h"

#include <QHash>

namespace vq {

namespace {

QHash<QString, AnalysisCommand>& StartCommands()
{
    static QHash<QString, AnalysisCommand> commands;
    return commands;
}

} // namespace

void SetAnalysisCommand(const QString& menuItem, AnalysisCommand command)
{
    StartCommands().insert(menuItem, std::move(command));
}

void SetAnalysisWindow(const QString& menuItem, const QString& window)
{
    SetAnalysisCommand(menuItem, [window] {
        if (VbForm* f = Forms::Load(window))
            f->Show();
    });
}

void RunAnalysisCommand(const QString& menuItem)
{
    const auto it = StartCommands().constFind(menuItem);
    if (it == StartCommands().constEnd() || !*it)
        throw ProgramFault(QStringLiteral("no analysis registered a command for the menu item %1").arg(menuItem));
    (*it)();
}

bool HasAnalysisCommand(const QString& menuItem)
{
    const auto it = StartCommands().constFind(menuItem);
    return it != StartCommands().constEnd() && *it;
}

} // namespace vq
