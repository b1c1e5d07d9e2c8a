#include "windows/ApplicationContext.h"

#include "platform/runtime/ProgramFault.h"

namespace vq {

namespace {
const ApplicationContext*& Current()
{
    static const ApplicationContext* context = nullptr;
    return context;
}
} // namespace

const ApplicationContext& Application()
{
    if (!Current())
        throw ProgramFault(QStringLiteral("the application's state was not handed to the windows"));
    return *Current();
}

void SetApplicationContext(const ApplicationContext* context) { Current() = context; }

} // namespace vq
